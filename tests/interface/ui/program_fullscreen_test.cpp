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
#include "test_set_run.h"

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
    WriteTestSetZip(home);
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

// A monitor aspect the user wrote is kept and used: a 4:3 monitor given on
// a 16:9 desktop draws the pixels wider, and the file keeps the setting.
TEST_P(ScreenRun, AMonitorAspectFromTheSettingsIsKept) {
  if (screen.w != 1920) GTEST_SKIP() << "the wide screen only";
  zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"), "nMonAspectX 4\nnMonAspectY 3\n");
  auto program = Start({"zvtest", "-w"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  const Box b = SettledPicture("window_aspect_4_3", [](const Box& b) { return b.H() > 200; });
  EXPECT_NEAR(b.Aspect(), 16.0 / 9.0, 16.0 / 9.0 * 0.01) << b.W() << " x " << b.H();
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
  const std::string ini = zvshell::ReadFile(home.Path("cfg/zorvane_testset.ini"));
  EXPECT_NE(ini.find("nMonAspectX 4\n"), std::string::npos);
  EXPECT_NE(ini.find("nMonAspectY 3\n"), std::string::npos);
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

// ---- The interface over the full-screen picture ---------------------------

// The interface's light window, menu and bar backgrounds (and their text
// around it is dark): grey or white, never the game's colour.
bool IsLight(uint32_t v) {
  const int r = v >> 16, g = (v >> 8) & 0xFF, b = v & 0xFF;
  return r > 200 && g > 200 && b > 200 && std::abs(r - g) < 24 && std::abs(g - b) < 24;
}

// A button of the interface: its light blue over a window's background, or
// the full blue of the one the keyboard is on.
bool IsButton(uint32_t v) {
  const int r = v >> 16, g = (v >> 8) & 0xFF, b = v & 0xFF;
  return (r >= 160 && r <= 192 && g >= 195 && g <= 224 && b >= 234) || (r >= 55 && r <= 80 && g >= 140 && g <= 160 && b >= 235);
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The buttons shown in a rectangle of the shot (runs of button colour
// grouped into boxes), top to bottom, left to right.
std::vector<Rect> Buttons(const Shot& s, int x0, int y0, int w, int h) {
  std::vector<Rect> found;
  std::vector<uint8_t> seen(static_cast<std::size_t>(s.w) * s.h, 0);
  for (int y = std::max(y0, 0); y < std::min(y0 + h, s.h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, s.w); ++x) {
      if (seen[static_cast<std::size_t>(y) * s.w + x] || !IsButton(s.At(x, y))) continue;
      // Grow a box over the connected button pixels (text inside breaks no row).
      int left = x, right = x, top = y, bottom = y;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[static_cast<std::size_t>(y) * s.w + x] = 1;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= s.w || ny >= s.h) continue;
          uint8_t& m = seen[static_cast<std::size_t>(ny) * s.w + nx];
          if (m || !IsButton(s.At(nx, ny))) continue;
          m = 1;
          todo.emplace_back(nx, ny);
        }
      }
      const Rect r{left, top, right - left + 1, bottom - top + 1};
      if (r.h >= 14 && r.h <= 26 && r.w >= 16) found.push_back(r);
    }
  }
  std::sort(found.begin(), found.end(), [](const Rect& a, const Rect& b) {
    return std::abs(a.y - b.y) > 4 ? a.y < b.y : a.x < b.x;
  });
  return found;
}

enum class Close { Esc, FirstButton, LastButton };

struct Command {
  const char* name;
  std::vector<KeySym> keys;  // what the user types to open it (after Alt: the bar)
  bool alt;                  // Alt first, alone: the bar takes the keyboard
  Close close;
};

class FullScreenUi : public ::testing::TestWithParam<XWm> {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string name;
  static constexpr int kW = 1280, kH = 1024;
  std::string tag;

  void SetUp() override {
    std::string why;
    const char* x = XDisplay("1280x1024x24", GetParam(), &why);
    if (!x) GTEST_SKIP() << "no X server: " << why;
    name = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
    tag = std::string("fsui_") + XWmName(GetParam()) + "_";
    WriteTestSetZip(home);
    std::filesystem::create_directories(home.Path("cheat"));
    zvshell::WriteFile(home.Path("cheat/zvtest.ini"),
                       "cheat \"Infinite lives\"\ntype 0\ndefault 0\n0 \"Off\"\n1 \"On\", 0, 0xFF8123, 0x09\n");
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }

  // A dialog about the middle of the screen (the moving bar alone covers
  // less than 2 % of that area).
  static bool Centre(const Shot& s) { return Share(s, kW / 2 - 150, kH / 2 - 100, 300, 200, IsLight) > 0.08; }

  // Opens the command's dialog, sees it over the picture, answers it, and
  // sees the picture back with the game running.
  void Answer(Program& program, Hands& hands, const Command& c) {
    hands.MoveTo(5, kH - 5);
    // Keys at a calm hand's pace, which waits to see the menu drop before
    // moving in it, and gives a submenu a moment to open.
    if (c.alt) hands.Key(XK_Alt_L);
    bool dropped = false;
    for (KeySym k : c.keys) {
      std::this_thread::sleep_for(150ms);
      hands.Key(k);
      if (c.alt && !dropped && (k == XK_Down || k == XK_Up || k == XK_Return)) {
        const auto menu = [](const Shot& s) { return Share(s, 0, 24, 400, 30, IsLight) > 0.15; };
        EXPECT_TRUE(menu(ShotWhen(display, tag + c.name + "_menu", menu, 10s))) << "no menu dropped";
        dropped = true;
      } else if (dropped && k == XK_Right) {
        std::this_thread::sleep_for(400ms);
      }
    }
    const std::string shot = tag + c.name;
    const Shot open = ShotWhen(display, shot, Centre, 15s);
    ASSERT_TRUE(Centre(open)) << "no dialog over the picture";
    ASSERT_TRUE(program.Running());
    if (c.close == Close::Esc) {
      hands.Key(XK_Escape);
    } else {
      const std::vector<Rect> buttons = Buttons(open, 0, 0, kW, kH);
      ASSERT_FALSE(buttons.empty()) << "no button";
      // The lowest row of buttons holds the dialog's answers.
      std::vector<Rect> row;
      for (const Rect& b : buttons) {
        if (std::abs(b.y - buttons.back().y) <= 4) row.push_back(b);
      }
      const Rect& b = c.close == Close::LastButton ? row.back() : row.front();
      hands.Click(b.x + b.w / 2, b.y + b.h / 2);
      hands.MoveTo(5, kH - 5);
      // A hand that sees the dialog still there after a while clicks again
      // (a sanitizer build on a loaded machine draws a frame in seconds).
      if (Centre(ShotWhen(display, shot + "_closing", [](const Shot& s) { return !Centre(s); }, 6s))) {
        hands.Click(b.x + b.w / 2, b.y + b.h / 2);
        hands.MoveTo(5, kH - 5);
      }
    }
    const auto gone = [&](const Shot& s) { return !Centre(s); };
    EXPECT_TRUE(gone(ShotWhen(display, shot + "_closed", gone, 10s))) << "the dialog stays";
    ASSERT_TRUE(program.Running()) << "the program ended";
    EXPECT_TRUE(Runs(shot + "_runs")) << "the game does not run on";
  }

  // The game runs: the picture below the dialogs changes between two
  // screenshots a little apart (the bar moves; effects may soften it).
  bool Runs(const std::string& shot) {
    const int top = kH / 2 + 250, rows = 100;
    const auto band = [&](const Shot& s) {
      return std::vector<uint32_t>(s.rgb.begin() + static_cast<std::ptrdiff_t>(top) * s.w,
                                   s.rgb.begin() + static_cast<std::ptrdiff_t>(top + rows) * s.w);
    };
    return WaitUntil([&] {
      const Shot a = Screenshot(display, shot);
      std::this_thread::sleep_for(300ms);
      const Shot b = Screenshot(display, shot + "_later");
      return !a.Empty() && !b.Empty() && band(a) != band(b);
    }, 10s);
  }
};

// Every command that opens a menu or a dialog works in full screen: it is
// drawn over the picture, answers Esc or its Cancel (Close, Done, OK)
// button, and the game runs on afterwards; F10 still writes a snapshot.
TEST_P(FullScreenUi, EveryMenuAndDialogShowsOverThePictureAndAnswers) {
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest"});
  ASSERT_NE(WaitForWindow(display, "Zorvane", 10s), 0u) << "no main window";
  Hands hands(display);
  const auto full = [&](const Shot& s) { return PictureBox(s).H() >= kH * 8 / 10; };
  ASSERT_TRUE(full(ShotWhen(display, tag + "start", full, 15s))) << "no full-screen picture";
  ASSERT_TRUE(Runs(tag + "start_runs"));
  const auto centre = Centre;

  const Command commands[] = {
      {"map_inputs", {XK_F4}, false, Close::LastButton},
      {"load_game", {XK_F5}, false, Close::LastButton},
      {"shots_factory", {XK_F8}, false, Close::LastButton},
      {"load_state", {XK_F11}, false, Close::LastButton},
      {"save_state", {XK_F12}, false, Close::LastButton},
      {"save_state_esc", {XK_F12}, false, Close::Esc},
      {"dips", {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}, true, Close::LastButton},
      {"dips_esc", {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}, true, Close::Esc},
      {"replay_input", {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}, true, Close::LastButton},
      {"record_input", {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}, true,
       Close::LastButton},
      {"about", {XK_Left, XK_Down, XK_Up, XK_Return}, true, Close::FirstButton},
      {"cheats", {XK_Right, XK_Right, XK_Right, XK_Down, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up,
                  XK_Return},
       true, Close::LastButton},
      {"wav_log", {XK_Right, XK_Right, XK_Down, XK_Up, XK_Right, XK_Return}, true, Close::LastButton},
      {"gamma", {XK_Right, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Right, XK_Down, XK_Down, XK_Down, XK_Return},
       true, Close::LastButton},
  };
  // The popup menu opens where the picture is clicked, and the bar comes
  // over the picture with Alt; both close with Esc.
  hands.Click(300, 300);
  const auto popup = [&](const Shot& s) { return Share(s, 305, 305, 60, 40, IsLight) > 0.5; };
  EXPECT_TRUE(popup(ShotWhen(display, tag + "popup", popup, 10s))) << "no popup menu";
  hands.Key(XK_Escape);
  EXPECT_FALSE(popup(ShotWhen(display, tag + "popup_closed", [&](const Shot& s) { return !popup(s); }, 10s)));
  ASSERT_TRUE(program.Running());
  EXPECT_TRUE(Runs(tag + "popup_runs"));
  hands.MoveTo(5, kH - 5);
  hands.Key(XK_Alt_L);
  hands.Key(XK_Down);
  const auto bar = [&](const Shot& s) {
    return Share(s, 0, 0, 240, 16, IsLight) > 0.5 && Share(s, 5, 24, 60, 40, IsLight) > 0.5;
  };
  EXPECT_TRUE(bar(ShotWhen(display, tag + "bar", bar, 10s))) << "no bar with its Game menu";
  hands.Key(XK_Escape);
  hands.Key(XK_Escape);
  const auto noBar = [&](const Shot& s) { return Share(s, 0, 0, 240, 16, IsLight) < 0.1; };
  EXPECT_TRUE(noBar(ShotWhen(display, tag + "bar_closed", noBar, 10s))) << "the bar stays";
  ASSERT_TRUE(program.Running());
  EXPECT_TRUE(Runs(tag + "bar_runs"));

  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    Answer(program, hands, c);
    if (HasFatalFailure()) return;
  }
  // F10 still writes a snapshot.
  hands.Key(XK_F10);
  const auto snapshots = [&] {
    int n = 0;
    if (std::filesystem::is_directory(home.Path("sshots"))) {
      for (const auto& e : std::filesystem::directory_iterator(home.Path("sshots"))) n += e.path().extension() == ".png";
    }
    return n;
  };
  EXPECT_TRUE(WaitUntil([&] { return snapshots() == 1; }, 10s)) << "no snapshot";
  // Netplay's lobby stops the game: it shows over the black screen, and
  // its Close leaves the program running.
  hands.Key(XK_F6);
  const Shot lobby = ShotWhen(display, tag + "netplay", centre, 10s);
  ASSERT_TRUE(centre(lobby)) << "no netplay lobby";
  const std::vector<Rect> buttons = Buttons(lobby, 0, 0, kW, kH);
  ASSERT_FALSE(buttons.empty());
  hands.Click(buttons.back().x + buttons.back().w / 2, buttons.back().y + buttons.back().h / 2);
  hands.MoveTo(5, kH - 5);
  const auto noLobby = [&](const Shot& s) { return !centre(s); };
  EXPECT_TRUE(noLobby(ShotWhen(display, tag + "netplay_closed", noLobby, 10s))) << "the lobby stays";
  ASSERT_TRUE(program.Running());
  // A dialog closed with Esc leaves the next Esc to the program, which it
  // ends (a game was named on the command line).
  hands.Key(XK_F5);
  ASSERT_TRUE(centre(ShotWhen(display, tag + "select_esc", centre, 15s))) << "no game-select dialog";
  hands.Key(XK_Escape);
  EXPECT_TRUE(noLobby(ShotWhen(display, tag + "select_esc_closed", noLobby, 10s))) << "Esc left the dialog open";
  ASSERT_TRUE(program.Running());
  hands.Key(XK_Escape);
  EXPECT_EQ(program.Wait(10s), 0) << "Esc did not end the program";
}

// Esc closes a dialog opened from the bar, and the next Esc is the
// program's again: it ends the program, whose game was named on the command
// line.
TEST_P(FullScreenUi, EscClosesADialogAndTheNextEndsTheProgram) {
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest"});
  ASSERT_NE(WaitForWindow(display, "Zorvane", 10s), 0u) << "no main window";
  const auto full = [&](const Shot& s) { return PictureBox(s).H() >= kH * 8 / 10; };
  ASSERT_TRUE(full(ShotWhen(display, tag + "esc_start", full, 15s))) << "no full-screen picture";
  Hands hands(display);
  hands.MoveTo(5, kH - 5);
  // Alt and Return drop the Game menu; a click on Set dipswitches...
  hands.Key(XK_Alt_L);
  std::this_thread::sleep_for(150ms);
  hands.Key(XK_Return);
  const auto menu = [](const Shot& s) { return Share(s, 0, 24, 400, 30, IsLight) > 0.15; };
  ASSERT_TRUE(menu(ShotWhen(display, tag + "esc_menu", menu, 10s))) << "no menu dropped";
  hands.Click(73, 106);
  ASSERT_TRUE(Centre(ShotWhen(display, tag + "esc_dips", Centre, 15s))) << "no DIP dialog";
  std::this_thread::sleep_for(300ms);
  hands.Key(XK_Escape);
  const auto gone = [](const Shot& s) { return !Centre(s); };
  EXPECT_TRUE(gone(ShotWhen(display, tag + "esc_dips_closed", gone, 10s))) << "Esc left the dialog open";
  ASSERT_TRUE(program.Running());
  std::this_thread::sleep_for(300ms);
  hands.Key(XK_Escape);
  EXPECT_EQ(program.Wait(10s), 0) << "the second Esc did not end the program";
}

// A game loaded in full screen whose ROM differs from the one the set names
// shows the ROM report in a box over the picture, centred across it; the
// game then runs in full screen.
TEST_P(FullScreenUi, TheRomReportShowsOverTheFullScreenPicture) {
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest"});
  ASSERT_NE(WaitForWindow(display, "Zorvane", 10s), 0u) << "no main window";
  const auto full = [&](const Shot& s) { return PictureBox(s).H() >= kH * 8 / 10; };
  ASSERT_TRUE(full(ShotWhen(display, tag + "report_start", full, 15s))) << "no full-screen picture";
  // The archive now holds a ROM of other contents.
  std::vector<uint8_t> rom(4096);
  rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
  for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 7);
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
  Hands hands(display);
  hands.MoveTo(5, kH - 5);
  hands.Key(XK_F5);
  const Shot select = ShotWhen(display, tag + "report_select", Centre, 15s);
  ASSERT_TRUE(Centre(select)) << "no game-select dialog";
  const std::vector<Rect> buttons = Buttons(select, 0, 0, kW, kH);
  ASSERT_GE(buttons.size(), 4u);
  const Rect ok = buttons[buttons.size() - 4];  // OK, Rom Dirs..., Rescan Roms, Cancel
  hands.Click(ok.x + 73, ok.y + ok.h / 2 - 391);  // the list's one set
  std::this_thread::sleep_for(300ms);
  Screenshot(display, tag + "report_chosen");
  hands.Click(ok.x + ok.w / 2, ok.y + ok.h / 2);
  const Window box = WaitForWindow(display, "Zorvane Warning", 15s);
  ASSERT_NE(box, 0u) << "no ROM report";
  std::this_thread::sleep_for(500ms);
  const Place p = WindowPlace(display, box);
  const Shot shown = Screenshot(display, tag + "report_box");
  EXPECT_LE(std::abs(p.x + p.w / 2 - kW / 2), 8) << "not centred across: " << p.x << " " << p.w;
  EXPECT_GT(p.y, 0);
  EXPECT_LT(p.y + p.h, kH);
  // The box is on top: its middle is not the game's picture.
  EXPECT_LT(Share(shown, p.x + p.w / 4, p.y + p.h / 4, p.w / 2, p.h / 2, IsPicture), 0.1) << "the box is hidden";
  CloseWindow(display, box);
  EXPECT_TRUE(WaitForNoWindow(display, "Zorvane Warning", 10s));
  ASSERT_TRUE(full(ShotWhen(display, tag + "report_game", full, 15s))) << "the game does not run in full screen";
  EXPECT_TRUE(Runs(tag + "report_runs"));
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

// The other two outputs draw the interface over their full-screen picture
// as well: the popup menu, a tool dialog, a settings dialog and, in the
// OpenGL output, its own settings dialogs (the projection's is the window
// test's below).
TEST_P(FullScreenUi, TheOtherOutputsShowTheInterfaceOverThePicture) {
  struct Output {
    int select;
    const char* name;
    std::vector<Command> own;
  };
  const std::vector<KeySym> options = {XK_Right, XK_Down, XK_Down, XK_Right};  // Video, Blitter options
  auto with = [&](std::vector<KeySym> tail) {
    std::vector<KeySym> k = options;
    k.insert(k.end(), tail.begin(), tail.end());
    return k;
  };
  const Output outputs[] = {
      {1, "opengl",
       {{"scan_intensity", with({XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}), true, Close::LastButton},
        {"feedback", with({XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Return}), true, Close::LastButton}}},
      {2, "soft", {}},
  };
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.name);
    zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"), "nVidSelect " + std::to_string(o.select) + "\n");
    Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest"});
    ASSERT_NE(WaitForWindow(display, "Zorvane", 10s), 0u) << "no main window";
    const auto full = [&](const Shot& s) { return PictureBox(s).H() >= kH * 8 / 10; };
    ASSERT_TRUE(full(ShotWhen(display, tag + o.name, full, 15s))) << "no full-screen picture";
    Hands hands(display);
    hands.Click(300, 300);
    const auto popup = [&](const Shot& s) { return Share(s, 305, 305, 60, 40, IsLight) > 0.5; };
    EXPECT_TRUE(popup(ShotWhen(display, tag + o.name + "_popup", popup, 10s))) << "no popup menu";
    hands.Key(XK_Escape);
    EXPECT_FALSE(popup(ShotWhen(display, tag + o.name + "_popup_closed", [&](const Shot& s) { return !popup(s); }, 10s)));
    std::vector<Command> commands = {
        {"shots_factory", {XK_F8}, false, Close::LastButton},
        {"about", {XK_Left, XK_Down, XK_Up, XK_Return}, true, Close::FirstButton},
    };
    commands.insert(commands.end(), o.own.begin(), o.own.end());
    const std::string saved = tag;
    tag += std::string(o.name) + "_";
    for (const Command& c : commands) {
      SCOPED_TRACE(c.name);
      Answer(program, hands, c);
      if (HasFatalFailure()) return;
    }
    tag = saved;
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s), 0);
  }
}

// In the OpenGL output a centred dialog (the 3D projection settings) lands
// in the middle of the window, whatever the size of the surface the
// interface is drawn on.
TEST_P(FullScreenUi, ADialogOfTheOpenGLOutputIsCentredInTheWindow) {
  zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"), "nVidSelect 1\n");
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest", "-w"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  std::this_thread::sleep_for(1500ms);
  const Window w = WaitForWindow(display, "Zorvane v", 10s);
  ASSERT_NE(w, 0u);
  const auto placed = [&] {
    const Place p = WindowPlace(display, w);
    return p.w > 400 ? p : Place{};
  };
  ASSERT_TRUE(WaitUntil([&] { return placed().w > 0; }));
  Place p = placed();
  Hands hands(display);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h - 5);
  // Video, Blitter options, Set 3D projection properties... (the third
  // item from the end), at a calm hand's pace.
  hands.Key(XK_Alt_L);
  for (KeySym k : {XK_Right, XK_Down, XK_Down, XK_Right, XK_Up, XK_Up, XK_Up, XK_Return}) {
    std::this_thread::sleep_for(150ms);
    hands.Key(k);
  }
  // The dialog's box: the light rows and columns through the window's middle.
  const auto box = [&](const Shot& s) {
    Rect r;
    const int my = p.y + p.h / 2, mx = p.x + p.w / 2;
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = p.x; x < p.x + p.w; ++x) {
      if (IsLight(s.At(x, my - 60)) && left < 0) left = x;
      if (IsLight(s.At(x, my - 60))) right = x;
    }
    for (int y = p.y + 24; y < p.y + p.h; ++y) {
      if (IsLight(s.At(mx - 200, y)) && top < 0) top = y;
      if (IsLight(s.At(mx - 200, y))) bottom = y;
    }
    if (left >= 0 && top >= 0) r = {left, top, right - left + 1, bottom - top + 1};
    return r;
  };
  // The window may still be placed while the dialog opens: both must stand.
  Place p2 = p;
  Rect b;
  ShotWhen(
      display, "opengl_dialog_centred",
      [&](const Shot& s) {
        const Place now = placed();
        p = now;
        const Rect r = box(s);
        const bool still = now.x == p2.x && now.y == p2.y && now.w == p2.w && now.h == p2.h && r.x == b.x && r.w == b.w;
        p2 = now, b = r;
        return still && r.w > 200;
      },
      15s);
  ASSERT_GT(b.w, 200) << "no dialog";
  EXPECT_LE(std::abs((b.x + b.w / 2) - (p.x + p.w / 2)), 4) << "not centred across: " << b.x << " " << b.w;
  EXPECT_LE(std::abs((b.y + b.h / 2) - (p.y + p.h / 2)), 16) << "not centred down: " << b.y << " " << b.h;
  EXPECT_LE(b.x + b.w, p.x + p.w) << "cut off at the right";
  EXPECT_LE(b.y + b.h, p.y + p.h) << "cut off at the bottom";
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Wm, FullScreenUi, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const ::testing::TestParamInfo<XWm>& i) { return std::string(XWmName(i.param)); });

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRun,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(XWm::Bare, XWm::Openbox)),
                         ParamName);

}  // namespace
