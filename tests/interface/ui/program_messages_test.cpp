// What the program tells the user, in the real program on an X server with
// and without a window manager: a set whose zip is missing gives its ROM
// report and then the start error, the first box, once closed, is not left
// drawn behind the second, and the program goes on without a game; Help > View readme hands the installed
// README to the desktop's opener.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

using Messages = WmRun;

// The colour most pixels of a rectangle have, and its share.
std::pair<uint32_t, double> Dominant(const zvtest::Shot& s, const Place& r) {
  std::map<uint32_t, int> count;
  int all = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, s.h); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, s.w); ++x) ++count[s.At(x, y)], ++all;
  }
  std::pair<uint32_t, int> best{0, 0};
  for (const auto& [c, n] : count) {
    if (n > best.second) best = {c, n};
  }
  return {best.first, all ? static_cast<double>(best.second) / all : 0};
}

TEST_P(Messages, AClosedBoxIsNotLeftBehindTheNextOne) {
  // No zip for the set: the ROM report, then the start error.
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest", "-w"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  const Window first = WaitForWindow(display, "Zorvane Error", 10s);
  ASSERT_NE(first, 0u) << "no ROM report";
  std::this_thread::sleep_for(500ms);
  const Place p1 = WindowPlace(display, first);
  const zvtest::Shot before = Screenshot(display, ShotName("box_rom_report"));
  const auto [boxColour, boxShare] = Dominant(before, p1);
  ASSERT_GT(boxShare, 0.5) << "the box has no plain background";
  // OK, as a hand presses it: the button sits in the middle of the box's foot.
  Hands hands(display);
  hands.Click(p1.x + p1.w / 2, p1.y + p1.h - 24);
  // The second box has the same title (and may get the same window id) but
  // another text, so another size.
  Place p2;
  ASSERT_TRUE(WaitUntil([&] {
    const Window second = FindWindow(display, DefaultRootWindow(display), "Zorvane Error");
    if (second == 0) return false;
    p2 = WindowPlace(display, second);
    return p2.w != p1.w || p2.h != p1.h;
  }, 10s)) << "no start error after the report";
  std::this_thread::sleep_for(300ms);
  // Where the first box was and the second is not, its background is gone.
  const auto stale = [&](const zvtest::Shot& s) {
    int n = 0, all = 0;
    for (int y = p1.y; y < p1.y + p1.h && y < s.h; ++y) {
      for (int x = p1.x; x < p1.x + p1.w && x < s.w; ++x) {
        if (x >= p2.x && x < p2.x + p2.w && y >= p2.y && y < p2.y + p2.h) continue;
        n += s.At(x, y) == boxColour, ++all;
      }
    }
    return all ? static_cast<double>(n) / all : 0.0;
  };
  const zvtest::Shot after = ShotWhen(display, ShotName("box_start_error"), [&](const zvtest::Shot& s) { return stale(s) < 0.1; });
  EXPECT_LT(stale(after), 0.1) << "the closed box is still drawn: see " << ShotName("box_start_error") << ".png";
  hands.Click(p2.x + p2.w / 2, p2.y + p2.h - 24);
  // The program goes on without a game.
  EXPECT_TRUE(WaitForNoWindow(display, "Zorvane Error", 10s));
  EXPECT_TRUE(program.Running());
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

TEST_P(Messages, ViewReadmeHandsTheInstalledReadmeToTheDesktop) {
  // A stand-in for xdg-open that writes down what it was given.
  const std::string bin = home.Path("bin");
  const std::string opened = home.Path("opened.txt");
  std::filesystem::create_directories(bin);
  {
    std::ofstream f(bin + "/xdg-open");
    f << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened << "'\n";
  }
  chmod((bin + "/xdg-open").c_str(), 0755);
  const char* path = std::getenv("PATH");
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {},
                  {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}});
  const Window w = WaitForWindow(display, "Zorvane v", 10s);
  ASSERT_NE(w, 0u) << "no main window";
  std::this_thread::sleep_for(800ms);
  const Place p = WindowPlace(display, w);
  Hands hands(display);
  hands.Click(p.x + 215, p.y + 9);  // "Help"
  std::this_thread::sleep_for(400ms);
  Screenshot(display, ShotName("help_menu"));
  hands.Click(p.x + 230, p.y + 19 + 11);  // its first item, "View readme.txt"
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened); }, 10s)) << "nothing was opened";
  std::ifstream f(opened);
  std::string line;
  std::getline(f, line);
  const std::string installed = (std::filesystem::path(ZV_TEST_PROGRAM).parent_path() / "README.md").string();
  EXPECT_EQ(line, installed);
  EXPECT_TRUE(std::filesystem::exists(installed));
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Wm, Messages, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const auto& info) { return std::string(XWmName(info.param)); });

}  // namespace
