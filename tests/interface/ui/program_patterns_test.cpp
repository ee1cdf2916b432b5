// The enhanced (OpenGL) output's RGB masks on a fresh data folder: the
// program makes its pattern files on first start, and a preset's mask shows
// on screen with its pattern's period across each row, with no warning.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

constexpr int kBarHeight = 19;

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
  }
  return true;
}

// The share of the row's pixels equal to the pixel p columns to their right.
double Repeats(const std::vector<uint32_t>& row, int p) {
  int same = 0, all = 0;
  for (std::size_t x = 0; x + p < row.size(); ++x) same += Near(row[x], row[x + p]), ++all;
  return all ? static_cast<double>(same) / all : 0;
}

// The smallest shift at which the row repeats itself (bar and edges aside).
int Period(const std::vector<uint32_t>& row) {
  for (int p = 1; p <= 24; ++p) {
    if (Repeats(row, p) > 0.9) return p;
  }
  return 0;
}

struct MaskCase {
  int preset;
  const char* file;
  int period;
};

class MaskRun : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskRun, APresetShowsItsPatternsPeriodOnAFreshDataFolder) {
  const MaskCase& c = GetParam();
  std::string why;
  const char* x = XDisplay("1280x1024x24", XWm::Bare, &why);
  if (!x) GTEST_SKIP() << "no X server for program tests: " << why;
  ::Display* display = XOpenDisplay(x);
  if (!display) GTEST_SKIP() << "cannot open display " << x;
  SetShotDir(ZV_UI_SHOT_DIR);
  zvshell::HomeScope home;
  WriteTestSetZip(home);
  // The enhanced output with the preset chosen by hand; no pattern folder.
  zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"),
                     "nVidSelect 1\nnVidBlitterOpt[1] " + std::to_string(0x10000 | c.preset) + "\n");
  ASSERT_FALSE(std::filesystem::exists(home.Path("pattern")));
  {
    Program program(ZV_TEST_PROGRAM, x, home.Dir(), {"zvtest", "-w"});
    const Window w = WaitForGameWindow(display);
    ASSERT_NE(w, 0u) << "no main window";
    const Place p = WindowPlace(display, w);
    const std::string shot = "mask_preset_" + std::to_string(c.preset);
    // A row through the picture's middle, from its inner part.
    std::vector<uint32_t> row;
    const Shot s = ShotWhen(display, shot, [&](const Shot& s) {
      row.clear();
      const int y = p.y + kBarHeight + (p.h - kBarHeight) / 2;
      for (int xx = p.x + p.w / 8; xx < p.x + p.w * 7 / 8; ++xx) row.push_back(s.At(xx, y));
      return Period(row) == c.period;
    });
    ASSERT_FALSE(s.Empty());
    EXPECT_EQ(Period(row), c.period) << "see " << shot << ".png";
    // The mask darkens some columns: the row is not flat.
    EXPECT_LT(Repeats(row, 1), 0.9);
    EXPECT_EQ(FindWindow(display, DefaultRootWindow(display), "Zorvane Warning"), 0u) << "a warning showed";
    EXPECT_TRUE(program.Running());
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(home.Path(std::string("pattern/") + c.file)),
            static_cast<std::uintmax_t>(c.period) * (c.preset == 13 ? 1 : c.preset == 2 ? 6 : 8) * 4);
  XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Presets, MaskRun,
                         ::testing::Values(MaskCase{2, "4x6 RGB Pattern.rgb", 4}, MaskCase{3, "6x8 RGB Pattern.rgb", 6},
                                           MaskCase{13, "3x1 Aperture Grille.rgb", 3}),
                         [](const auto& info) { return "Preset" + std::to_string(info.param.preset); });

}  // namespace
