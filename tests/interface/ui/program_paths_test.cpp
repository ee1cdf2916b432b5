// The real program started with a relative ZORVANE_HOME: the data folder is
// taken from the folder it was started in, and stays that folder after the
// program has changed into it (no folder made inside itself).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

using Paths = WmRun;

TEST_P(Paths, ARelativeDataFolderIsTakenFromTheStartFolder) {
  WriteTestSetZip(home);
  // Started in the folder above the data folder, which is named by its last
  // part alone.
  const std::filesystem::path data(home.Dir());
  const std::string relative = data.filename().string();
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(data.parent_path());
  Program program(ZV_TEST_PROGRAM, name, relative, {"zvtest", "-w"});
  std::filesystem::current_path(here);
  const Window w = WaitForGameWindow(display);
  ASSERT_NE(w, 0u) << "no main window: the set did not start from " << relative;
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/zorvane_testset.ini")));
  EXPECT_TRUE(std::filesystem::exists(home.Path("pattern/3x1 Aperture Grille.rgb")));
  // One settings file, in the data folder itself, not in one made inside it.
  int settings = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home.Dir())) {
    settings += e.path().filename() == "zorvane_testset.ini";
  }
  EXPECT_EQ(settings, 1) << "a data folder inside the data folder";
}

INSTANTIATE_TEST_SUITE_P(Wm, Paths, ::testing::Values(XWm::Bare),
                         [](const auto& info) { return std::string(XWmName(info.param)); });

}  // namespace
