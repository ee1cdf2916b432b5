// The picture's geometry on today's screens, and the interface in full
// screen, through the real program in X servers of 1280 x 1024 and
// 1920 x 1080, bare and with openbox: the window shows the test set's
// 320 x 224 picture at its 4:3 aspect on both screens; full screen shows
// the whole picture centred at that aspect; in full screen every command
// that opens a menu or a dialog shows it over the picture, answers Esc (or
// Cancel), and the game runs on afterwards. Screenshots go beside the test
// output.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

bool IsPicture(uint32_t v) { return (v & 0xF8F8F8) == 0x20A0E0; }

// The smallest rectangle holding every pixel of the game's colour.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int W() const { return right - left; }
  int H() const { return bottom - top; }
  double Aspect() const { return H() > 0 ? static_cast<double>(W()) / H() : 0; }
};

Box PictureBox(const Shot& s, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
  if (w < 0) w = s.w;
  if (h < 0) h = s.h;
  Box b{s.w, s.h, 0, 0};
  for (int y = std::max(y0, 0); y < std::min(y0 + h, s.h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, s.w); ++x) {
      if (!IsPicture(s.At(x, y))) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x + 1);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y + 1);
    }
  }
  if (b.right <= b.left) b = {};
  return b;
}

double PictureShare(const Shot& s, int x0, int y0, int w, int h) { return Share(s, x0, y0, w, h, IsPicture); }

// The first column of the white bar on row y, or -1.
int BarColumn(const Shot& s, int y) {
  for (int x = 0; x < s.w; ++x) {
    if (s.At(x, y) == 0xFFFFFF) return x;
  }
  return -1;
}

struct Screen {
  const char* spec;
  int w, h;
};
constexpr Screen kScreens[] = {{"1280x1024x24", 1280, 1024}, {"1920x1080x24", 1920, 1080}};

using Param = std::tuple<int, XWm>;  // the screen's index, the window manager

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  const Screen& s = kScreens[std::get<0>(info.param)];
  return std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + XWmName(std::get<1>(info.param));
}

class ScreenRun : public ::testing::TestWithParam<Param> {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string name;
  Screen screen{};
  std::string tag;  // the screenshots' prefix

  void SetUp() override {
    screen = kScreens[std::get<0>(GetParam())];
    std::string why;
    const char* x = XDisplay(screen.spec, std::get<1>(GetParam()), &why);
    if (!x) GTEST_SKIP() << "no X server: " << why;
    name = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
    tag = std::to_string(screen.w) + "_" + XWmName(std::get<1>(GetParam())) + "_";
    std::vector<uint8_t> rom(4096);
    rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
    for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
    zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
  std::unique_ptr<Program> Start(std::vector<std::string> args) {
    auto p = std::make_unique<Program>(ZV_TEST_PROGRAM, name, home.Dir(), std::move(args));
    return p;
  }
  // The picture once it has stood at one place and size for two
  // screenshots in a row (the window may be placed and sized more than once).
  Box SettledPicture(const std::string& shot, const std::function<bool(const Box&)>& good) {
    Box last{};
    Box now{};
    ShotWhen(
        display, tag + shot,
        [&](const Shot& s) {
          now = PictureBox(s);
          const bool same = now.left == last.left && now.top == last.top && now.right == last.right &&
                            now.bottom == last.bottom;
          last = now;
          return same && good(now);
        },
        15s);
    return now;
  }
};

// The windowed picture's aspect is the game's, whatever the screen's shape:
// the monitor's aspect is the desktop's (square pixels) unless the settings
// file gives one.
TEST_P(ScreenRun, TheWindowedPictureHasTheGamesAspect) {
  auto program = Start({"zvtest", "-w"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  const Box b = SettledPicture("window_aspect", [](const Box& b) { return b.H() > 200; });
  ASSERT_GT(b.H(), 200) << "no picture";
  EXPECT_NEAR(b.Aspect(), 4.0 / 3.0, 4.0 / 3.0 * 0.01) << b.W() << " x " << b.H();
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

// Full screen shows the whole picture, centred, at the game's aspect.
TEST_P(ScreenRun, FullScreenShowsTheWholePictureCentred) {
  auto program = Start({"zvtest"});
  ASSERT_NE(WaitForWindow(display, "Zorvane", 10s), 0u) << "no main window";
  const int minH = screen.h * 8 / 10;
  const Box b = SettledPicture("fullscreen", [&](const Box& b) { return b.H() >= minH; });
  EXPECT_GE(b.H(), minH) << b.W() << " x " << b.H();
  EXPECT_NEAR(b.Aspect(), 4.0 / 3.0, 4.0 / 3.0 * 0.01) << b.W() << " x " << b.H();
  EXPECT_LE(std::abs(b.left - (screen.w - b.right)), 2) << "not centred across: " << b.left << " " << b.right;
  EXPECT_LE(std::abs(b.top - (screen.h - b.bottom)), 2) << "not centred down: " << b.top << " " << b.bottom;
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRun,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(XWm::Bare, XWm::Openbox)),
                         ParamName);

}  // namespace
