// The program as a user runs it (the sets run in a build of it whose driver
// list holds one test set), in an X server of the test's own with
// SDL's dummy audio driver: it opens its window and ends on a quit event,
// runs a set from a ROM folder and shows its frames, and names an unknown
// set in an error box before it ends. Each case writes a screenshot of the
// screen beside the test binary's output.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

// An X server for the life of the test process.
class XServer {
 public:
  static const char* Display(std::string* why) { return XDisplay("1024x768x24", XWm::Bare, why); }
};

class ProgramRun : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string name;
  void SetUp() override {
    std::string why;
    const char* x = XServer::Display(&why);
    if (!x) GTEST_SKIP() << "no X server for program tests: " << why;
    name = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
};

TEST_F(ProgramRun, NoArgumentsOpensTheWindowAndEndsOnAQuitEvent) {
  Program program(ZV_PROGRAM, name, home.Dir(), {});
  const Window w = WaitForWindow(display, "Zorvane v", 10s);
  ASSERT_NE(w, 0u) << "no main window";
  std::this_thread::sleep_for(300ms);
  Screenshot(display, "program_no_game");
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(display, w, &a));
  // Sized for a 320 x 224 picture at 4:3 in a 1024 x 768 work area: double
  // height, the width by the aspect, and the menu bar above.
  EXPECT_EQ(a.width, 597);
  EXPECT_EQ(a.height, 448 + 19);
  program.Signal(SIGTERM);  // SDL turns it into a quit event
  EXPECT_EQ(program.Wait(10s), 0);
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/zorvane.ini")));
  EXPECT_TRUE(std::filesystem::is_directory(home.Path("sshots")));
}

TEST_F(ProgramRun, ASetFromTheRomFolderRunsAndShowsItsFrames) {
  std::vector<uint8_t> rom(4096);
  rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
  for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest", "-w"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  std::this_thread::sleep_for(1500ms);
  // The game's start makes the window anew: look it up once the game runs.
  const Window w = WaitForWindow(display, "Zorvane v", 10s);
  ASSERT_NE(w, 0u) << "no main window once the game runs";
  const Shot first = Screenshot(display, "program_zvtest");
  std::this_thread::sleep_for(200ms);
  const Shot second = Screenshot(display, "program_zvtest_later");
  // The window's centre shows the ROM's colour (16-bit pixels keep the top bits).
  int wx = 0, wy = 0;
  Window child = 0;
  XWindowAttributes a;
  XGetWindowAttributes(display, w, &a);
  XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &wx, &wy, &child);
  ASSERT_FALSE(first.rgb.empty());
  int coloured = 0;
  for (int y = wy; y < wy + a.height; ++y) {
    for (int x = wx; x < wx + a.width; ++x) coloured += (first.At(x, y) & 0xF8F8F8) == 0x20A0E0;
  }
  EXPECT_GT(coloured, a.width * a.height / 2) << "the picture does not fill the window";
  // Frames keep coming: the moving bar changes the picture.
  EXPECT_NE(first.rgb, second.rgb);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

TEST_F(ProgramRun, ASetNamedWithoutWindowedOptionRunsFullScreen) {
  std::vector<uint8_t> rom(4096);
  rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
  for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest"});
  ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
  // The display mode asked for is 640 x 480 (the default); a screen that
  // does not offer it shows the picture scaled into its own mode.
  const auto colouredOf = [](const Shot& s) {
    int n = 0;
    for (const uint32_t v : s.rgb) n += (v & 0xF8F8F8) == 0x20A0E0;
    return n;
  };
  const Shot shot = ShotWhen(display, "program_zvtest_fullscreen",
                             [&](const Shot& s) { return colouredOf(s) > 640 * 448 * 9 / 10; }, 15s);
  ASSERT_FALSE(shot.rgb.empty());
  const int coloured = colouredOf(shot);
  EXPECT_GT(coloured, 640 * 448 * 9 / 10);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

TEST_F(ProgramRun, AnUnknownSetShowsItsMessageAndEnds) {
  Program program(ZV_PROGRAM, name, home.Dir(), {"nosuchset"});
  const Window box = WaitForWindow(display, "Zorvane Error", 10s);
  ASSERT_NE(box, 0u) << "no error box";
  std::this_thread::sleep_for(300ms);
  Screenshot(display, "program_unknown_set");
  CloseWindow(display, box);
  EXPECT_EQ(program.Wait(10s), 0);
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/zorvane.ini")));
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

bool IsPicture(uint32_t v) { return (v & 0xF8F8F8) == 0x20A0E0; }

// Share of a rectangle of the screen that shows the game's colour.
double PictureShare(const Shot& s, int x0, int y0, int w, int h) {
  int n = 0, all = 0;
  for (int y = std::max(y0, 0); y < std::min(y0 + h, s.h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, s.w); ++x) n += IsPicture(s.At(x, y)), ++all;
  }
  return all ? static_cast<double>(n) / all : 0;
}


class MenuRun : public ProgramRun {
 protected:
  void StartSet(std::unique_ptr<Program>* program) {
    std::vector<uint8_t> rom(4096);
    rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
    for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
    zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
    *program = std::make_unique<Program>(ZV_TEST_PROGRAM, name, home.Dir(), std::vector<std::string>{"zvtest", "-w"});
    ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
    std::this_thread::sleep_for(1500ms);
  }
  // The main window once it has been made (again); a full-screen one has no
  // version in its title.
  Window Main(const char* title = "Zorvane v") {
    std::this_thread::sleep_for(800ms);
    return WaitForWindow(display, title, 10s);
  }
};

constexpr int kBarHeight = 19;
// The centres of the bar's five titles, from the window's left.
constexpr int kTitleX[5] = {26, 73, 124, 171, 215};
constexpr const char* kTitleName[5] = {"game", "video", "audio", "misc", "help"};

TEST_F(MenuRun, MenusBarToggleFullScreenPauseAndQuitThroughTheMenu) {
  std::unique_ptr<Program> program;
  StartSet(&program);
  Hands hands(display);
  Window w = Main();
  ASSERT_NE(w, 0u);
  Place p = WindowPlace(display, w);
  ASSERT_GT(p.w, 0);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);

  // Each top-level menu drops below its title, over the picture.
  for (int m = 0; m < 5; ++m) {
    hands.Click(p.x + kTitleX[m], p.y + kBarHeight / 2);
    const auto below = [&](const Shot& s) { return PictureShare(s, p.x + kTitleX[m] - 10, p.y + kBarHeight + 4, 60, 40); };
    const Shot open = ShotWhen(display, std::string("menu_") + kTitleName[m], [&](const Shot& s) { return below(s) < 0.2; });
    ASSERT_FALSE(open.rgb.empty());
    const double under = PictureShare(open, p.x + kTitleX[m] - 10, p.y + kBarHeight + 4, 60, 40);
    EXPECT_LT(under, 0.2) << kTitleName[m] << ": no menu below its title";
    // A modal menu runs no frames: the picture stands still.
    std::this_thread::sleep_for(200ms);
    const Shot still = Screenshot(display, std::string("menu_") + kTitleName[m] + "_later");
    EXPECT_EQ(BarColumn(open, p, p.y + p.h - 10), BarColumn(still, p, p.y + p.h - 10)) << kTitleName[m];
    hands.Key(XK_Escape);
    const Shot closed =
        ShotWhen(display, std::string("menu_") + kTitleName[m] + "_closed", [&](const Shot& s) { return below(s) > 0.9; });
    EXPECT_GT(PictureShare(closed, p.x + kTitleX[m] - 10, p.y + kBarHeight + 4, 60, 40), 0.9) << kTitleName[m];
    ASSERT_EQ(program->Wait(0ms), -1) << "the program ended";
  }

  // A right click on the picture makes the window again without the bar,
  // and a second one brings the bar back.
  hands.Click(p.x + p.w / 2, p.y + p.h / 2, 3);
  w = Main();
  ASSERT_NE(w, 0u);
  p = WindowPlace(display, w);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  Shot shot = ShotWhen(display, "menu_bar_hidden",
                       [&](const Shot& s) { return PictureShare(s, p.x, p.y, p.w, kBarHeight) > 0.9; });
  EXPECT_GT(PictureShare(shot, p.x, p.y, p.w, kBarHeight), 0.9) << "the bar is still there";
  EXPECT_EQ(p.h, 448);
  // Without the bar a click opens the popup menu where it was made...
  hands.Click(p.x + 100, p.y + 100);
  shot = ShotWhen(display, "menu_popup",
                  [&](const Shot& s) { return PictureShare(s, p.x + 105, p.y + 105, 40, 60) < 0.2; });
  EXPECT_LT(PictureShare(shot, p.x + 105, p.y + 105, 40, 60), 0.2) << "no popup menu";
  hands.Key(XK_Escape);
  EXPECT_GT(PictureShare(ShotWhen(display, "menu_popup_closed",
                                  [&](const Shot& s) { return PictureShare(s, p.x + 105, p.y + 105, 40, 60) > 0.9; }),
                         p.x + 105, p.y + 105, 40, 60),
            0.9);
  // ... and a drag moves the window.
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XFlush(display);
  for (int step = 1; step <= 4; ++step) hands.MoveTo(p.x + 100 + step * 10, p.y + 100 + step * 5);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  Place moved = WindowPlace(display, w);
  for (const auto end = std::chrono::steady_clock::now() + 8s;
       moved.x != p.x + 40 && std::chrono::steady_clock::now() < end; moved = WindowPlace(display, w)) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(moved.x, p.x + 40);
  EXPECT_EQ(moved.y, p.y + 20);
  shot = Screenshot(display, "menu_dragged");
  EXPECT_GT(PictureShare(shot, moved.x, moved.y, moved.w, moved.h), 0.9) << "a popup opened after the drag";
  p = moved;
  hands.Click(p.x + p.w / 2, p.y + p.h / 2, 3);
  w = Main();
  ASSERT_NE(w, 0u);
  p = WindowPlace(display, w);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  shot = ShotWhen(display, "menu_bar_shown", [&](const Shot& s) {
    return PictureShare(s, p.x, p.y, p.w, kBarHeight) < 0.1 &&
           PictureShare(s, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight) > 0.9;
  });
  EXPECT_LT(PictureShare(shot, p.x, p.y, p.w, kBarHeight), 0.1) << "no bar";
  EXPECT_GT(PictureShare(shot, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight), 0.9);
  ASSERT_EQ(program->Wait(0ms), -1);

  // F9 goes full screen with the same game; Esc comes back to the window.
  hands.Key(XK_F9);
  w = Main("Zorvane");
  ASSERT_NE(w, 0u);
  shot = ShotWhen(display, "menu_fullscreen", [&](const Shot& s) { return PictureShare(s, 0, 0, 640, 448) > 0.9; });
  Place full = WindowPlace(display, w);
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  EXPECT_GT(PictureShare(shot, 0, 0, 640, 448), 0.9);
  hands.MoveTo(320, 240);
  hands.Key(XK_Escape);
  w = Main();
  ASSERT_NE(w, 0u);
  p = WindowPlace(display, w);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  shot = ShotWhen(display, "menu_windowed_again", [&](const Shot& s) {
    return PictureShare(s, p.x, p.y, p.w, kBarHeight) < 0.1 &&
           PictureShare(s, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight) > 0.9;
  });
  EXPECT_LT(PictureShare(shot, p.x, p.y, p.w, kBarHeight), 0.1);
  EXPECT_GT(PictureShare(shot, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight), 0.9);
  ASSERT_EQ(program->Wait(0ms), -1);

  // Pause stops the picture; Alt+O runs exactly one frame.
  hands.Key(XK_Pause);
  const int row = p.y + p.h - 10;
  const int at = StillColumn(display, "menu_paused", p, row);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(BarColumn(Screenshot(display, "menu_paused_later"), p, row), at);
  hands.Key(XK_o, XK_Alt_L);
  const int advanced = BarColumn(
      ShotWhen(display, "menu_frame_advanced", [&](const Shot& s) { return BarColumn(s, p, row) != at; }), p, row);
  EXPECT_GT(advanced, at);
  EXPECT_LE(advanced, at + 3) << "more than one frame ran";
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(BarColumn(Screenshot(display, "menu_frame_advanced_later"), p, row), advanced);
  ASSERT_EQ(program->Wait(0ms), -1);

  // Making the window again keeps the game, its pause and its picture.
  hands.Click(p.x + p.w / 2, p.y + p.h / 2, 3);
  w = Main();
  ASSERT_NE(w, 0u);
  p = WindowPlace(display, w);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  shot = ShotWhen(display, "menu_paused_bar_hidden",
                  [&](const Shot& s) { return PictureShare(s, p.x, p.y, p.w, p.h) > 0.9; });
  EXPECT_GT(PictureShare(shot, p.x, p.y, p.w, p.h), 0.9);
  EXPECT_EQ(BarColumn(shot, p, p.y + p.h - 10), advanced);
  hands.Click(p.x + p.w / 2, p.y + p.h / 2, 3);
  w = Main();
  ASSERT_NE(w, 0u);
  p = WindowPlace(display, w);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  shot = ShotWhen(display, "menu_paused_bar_shown",
                  [&](const Shot& s) { return PictureShare(s, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight) > 0.9; });
  EXPECT_GT(PictureShare(shot, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight), 0.9);
  EXPECT_EQ(BarColumn(shot, p, row), advanced);
  ASSERT_EQ(program->Wait(0ms), -1);

  // Alt alone gives the bar the keyboard: Down drops "Game", Esc closes it,
  // and Alt+O before showed that Alt with another key does not.
  hands.Key(XK_Alt_L);
  hands.Key(XK_Down);
  const auto underGame = [&](const Shot& s) {
    return PictureShare(s, p.x + kTitleX[0] - 10, p.y + kBarHeight + 4, 60, 40);
  };
  shot = ShotWhen(display, "menu_keyboard_game", [&](const Shot& s) { return underGame(s) < 0.2; });
  EXPECT_LT(PictureShare(shot, p.x + kTitleX[0] - 10, p.y + kBarHeight + 4, 60, 40), 0.2) << "Down dropped no menu";
  hands.Key(XK_Escape);
  hands.Key(XK_Escape);
  shot = ShotWhen(display, "menu_keyboard_closed", [&](const Shot& s) { return underGame(s) > 0.9; });
  EXPECT_GT(PictureShare(shot, p.x + kTitleX[0] - 10, p.y + kBarHeight + 4, 60, 40), 0.9);
  ASSERT_EQ(program->Wait(0ms), -1);

  // Game, Exit emulator: the program ends.
  hands.Click(p.x + kTitleX[0], p.y + kBarHeight / 2);
  ShotWhen(display, "menu_exit_emulator", [&](const Shot& s) { return underGame(s) < 0.2; });
  hands.Key(XK_Up);  // from the top round to the last item
  std::this_thread::sleep_for(200ms);
  Screenshot(display, "menu_exit_emulator");
  hands.Key(XK_Return);
  EXPECT_EQ(program->Wait(10s), 0);
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

TEST_F(MenuRun, TheBarOverTheOpenGLOutput) {
  zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"), "nVidSelect 1\n");
  std::unique_ptr<Program> program;
  StartSet(&program);
  const Window w = Main();
  ASSERT_NE(w, 0u);
  const Place p = WindowPlace(display, w);
  Hands hands(display);
  hands.MoveTo(p.x + p.w / 2, p.y + p.h / 2);
  std::this_thread::sleep_for(300ms);
  Shot shot = Screenshot(display, "menu_opengl");
  EXPECT_LT(PictureShare(shot, p.x, p.y, p.w, kBarHeight), 0.1) << "no bar";
  EXPECT_GT(PictureShare(shot, p.x, p.y + kBarHeight, p.w, p.h - kBarHeight), 0.9);
  hands.Click(p.x + kTitleX[1], p.y + kBarHeight / 2);
  std::this_thread::sleep_for(300ms);
  shot = Screenshot(display, "menu_opengl_video");
  EXPECT_LT(PictureShare(shot, p.x + kTitleX[1] - 10, p.y + kBarHeight + 4, 60, 40), 0.2) << "no menu";
  hands.Key(XK_Escape);
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

TEST_F(MenuRun, AModelessMenuLetsTheGameRunOrPausesItWithAutoPause) {
  struct Case {
    const char* ini;
    bool runs;
  };
  const Case cases[] = {{"bModelessMenu 1\nbAutoPause 0\n", true}, {"bModelessMenu 1\nbAutoPause 1\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"), c.ini);
    std::unique_ptr<Program> program;
    StartSet(&program);
    const Window w = Main();
    ASSERT_NE(w, 0u);
    const Place p = WindowPlace(display, w);
    Hands hands(display);
    hands.Click(p.x + kTitleX[2], p.y + kBarHeight / 2);
    std::this_thread::sleep_for(300ms);
    const int row = p.y + p.h - 10;
    const Shot open = Screenshot(display, c.runs ? "menu_modeless_running" : "menu_modeless_paused");
    EXPECT_LT(PictureShare(open, p.x + kTitleX[2] - 10, p.y + kBarHeight + 4, 60, 40), 0.2) << "no menu";
    std::this_thread::sleep_for(300ms);
    const Shot later = Screenshot(display, "menu_modeless_later");
    EXPECT_EQ(BarColumn(open, p, row) != BarColumn(later, p, row), c.runs);
    // Closing the menu lets an automatic pause go.
    hands.Key(XK_Escape);
    std::this_thread::sleep_for(300ms);
    const Shot closed = Screenshot(display, "menu_modeless_closed");
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(BarColumn(closed, p, row), BarColumn(Screenshot(display, "menu_modeless_closed_later"), p, row));
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(10s), 0);
  }
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

TEST_F(MenuRun, LosingTheFocusPausesAndRegainingItResumes) {
  std::unique_ptr<Program> program;
  StartSet(&program);
  const Window w = Main();
  ASSERT_NE(w, 0u);
  const Place p = WindowPlace(display, w);
  const int row = p.y + p.h - 10;
  auto running = [&](const char* name) {
    const int a = BarColumn(Screenshot(display, name), p, row);
    std::this_thread::sleep_for(300ms);
    return a != BarColumn(Screenshot(display, std::string(name) + "_later"), p, row);
  };
  XSetInputFocus(display, w, RevertToParent, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(running("focus_in"));
  XSetInputFocus(display, None, RevertToNone, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(running("focus_out"));
  XSetInputFocus(display, w, RevertToParent, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(running("focus_back"));
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

}  // namespace

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

// The same program under a window manager: the window is framed and placed
// by openbox, and still shows the game and ends on a quit event.
TEST(ProgramUnderWm, ASetRunsInAFramedWindowAndEnds) {
  std::string why;
  const char* x = XDisplay("1024x768x24", XWm::Openbox, &why);
  if (!x) GTEST_SKIP() << "no X server with a window manager: " << why;
  ::Display* display = XOpenDisplay(x);
  ASSERT_NE(display, nullptr);
  SetShotDir(ZV_UI_SHOT_DIR);
  zvshell::HomeScope home;
  std::vector<uint8_t> rom(4096);
  rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
  for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", rom}});
  {
    Program program(ZV_TEST_PROGRAM, x, home.Dir(), {"zvtest", "-w"});
    ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
    std::this_thread::sleep_for(1500ms);
    const Window w = WaitForWindow(display, "Zorvane v", 10s);
    ASSERT_NE(w, 0u);
    const Place p = WindowPlace(display, w);
    const Shot shot = ShotWhen(display, "program_openbox", [&](const Shot& s) {
      return PictureShare(s, p.x, p.y + 19, p.w, p.h - 19) > 0.9;
    });
    EXPECT_GT(PictureShare(shot, p.x, p.y + 19, p.w, p.h - 19), 0.9);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s), 0);
  }
  XCloseDisplay(display);
}

}  // namespace
