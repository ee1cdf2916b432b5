// Menu commands and dialogs of the real program (the build with the test
// set), driven through the X server as a user drives them, in a bare server
// and under openbox: the Shots Factory's boxes and frame step over the
// paused picture, the file dialogs of states, recordings and the sound log,
// keys typed into a tool dialog during netplay, the pause an open dialog
// holds through a focus change, the menu bar after Esc, the exit code of a
// state whose game cannot start, and settings kept through kill -9.
//
// Dialogs are centred on the window: their controls are found at fixed
// offsets from the client area's centre; menu items at fixed offsets from
// its top-left corner.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

constexpr int kBar = 19;  // the menu bar's height
constexpr int kPicW = 320, kPicH = 224;

bool IsPicture(uint32_t v) { return (v & 0xF8F8F8) == 0x20A0E0; }
bool IsGreen(uint32_t v) { return (v & 0xF8F8F8) == 0x00F800; }
bool IsBlack(uint32_t v) { return (v & 0xF8F8F8) == 0; }
bool IsWhite(uint32_t v) { return (v & 0xF0F0F0) == 0xF0F0F0; }

// A menu item: its title's centre and the item's place below it, from the
// window's top-left corner.
struct MenuItem {
  int titleX, x, y;
};
constexpr MenuItem kSetDips{26, 46, 105};
constexpr MenuItem kReplayInput{26, 46, 126};
constexpr MenuItem kRecordInput{26, 46, 143};
constexpr MenuItem kStopReplay{26, 46, 160};
constexpr int kAudioTitle = 124;
constexpr int kSoundLoggingX = 151, kSoundLoggingY = 143;
constexpr int kLogToFileX = 406, kLogToFileY = 143, kStopLoggingY = 160;

class Commands : public ::testing::TestWithParam<XWm> {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string server;
  std::unique_ptr<Program> program;
  Window main = 0;
  Place p;
  int cx = 0, cy = 0;  // the client area's centre

  void SetUp() override {
    std::string why;
    const char* x = XDisplay("1024x768x24", GetParam(), &why);
    if (!x) GTEST_SKIP() << "no X server (" << XWmName(GetParam()) << "): " << why;
    server = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
  }
  void TearDown() override {
    program.reset();
    if (display) XCloseDisplay(display);
  }

  std::string Name(const std::string& what) const { return std::string("cmd_") + XWmName(GetParam()) + "_" + what; }
  Hands hands() { return Hands(display); }

  void WriteRom() {
    WriteTestSetZip(home);
  }

  // Runs the program; with a game, waits for the window the game's start
  // makes anew. The window gets the pointer and the keyboard.
  void Run(std::vector<std::string> args) {
    program = std::make_unique<Program>(ZV_TEST_PROGRAM, server, home.Dir(), std::move(args));
    ASSERT_NE(WaitForWindow(display, "Zorvane v", 10s), 0u) << "no main window";
    std::this_thread::sleep_for(2000ms);
    main = WaitForWindow(display, "Zorvane v", 10s);
    ASSERT_NE(main, 0u) << "no main window once the game runs";
    p = WindowPlace(display, main);
    cx = p.x + p.w / 2;
    cy = p.y + p.h / 2;
    Focus();
  }
  void Start() {
    WriteRom();
    Run({"zvtest", "-w"});
  }
  void Focus() {
    hands().MoveTo(p.x + p.w / 2, p.y + p.h - 4);
    XSetInputFocus(display, main, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(200ms);
  }

  Shot Snap(const std::string& what) { return Screenshot(display, Name(what)); }
  Shot SnapWhen(const std::string& what, const std::function<bool(const Shot&)>& cond) {
    return ShotWhen(display, Name(what), cond, 10000ms);
  }

  // The bar's first column on the bottom row of the window, or -1.
  int Bar(const Shot& s) const {
    const int y = p.y + p.h - 6;
    for (int x = p.x; x < p.x + p.w && x < s.w; ++x) {
      if (IsWhite(s.At(x, y))) return x - p.x;
    }
    return -1;
  }
  // The bar's column once two screenshots a little apart agree.
  int StillBar(const std::string& what) {
    int last = Bar(Snap(what));
    for (const auto end = std::chrono::steady_clock::now() + 8s; std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(300ms);
      const int now = Bar(Snap(what));
      if (now == last) return now;
      last = now;
    }
    return last;
  }
  bool Moving(const std::string& what) {
    const int a = Bar(Snap(what));
    std::this_thread::sleep_for(400ms);
    return a != Bar(Snap(what + "_later"));
  }

  // A dialog's control, from the client area's centre.
  void Click(int dx, int dy) { hands().Click(cx + dx, cy + dy); }
  void Menu(const MenuItem& m) {
    hands().Click(p.x + m.titleX, p.y + kBar / 2);
    std::this_thread::sleep_for(300ms);
    hands().Click(p.x + m.x, p.y + m.y);
  }

  // The middle of the window shows no picture: a dialog is over it.
  bool DialogOver(const Shot& s, int w, int h) const { return Share(s, cx - w / 2, cy - h / 2, w, h, IsPicture) < 0.05; }
  bool PictureBack(const Shot& s) const { return Share(s, cx - 150, cy - 60, 300, 120, IsPicture) > 0.95; }

  // The names in a folder of the data folder, for a failure's message.
  std::string Listing(const std::string& folder) const {
    std::string names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home.Path(folder), ec)) {
      names += " \"" + e.path().filename().string() + "\"";
    }
    return names.empty() ? " nothing" : names;
  }

  // Types a name into the open file dialog and presses Return: after a click
  // in its name field and a Ctrl+A and Backspace there, or, without the
  // click, straight away (the field has the keyboard, its text selected).
  void PickFile(const std::string& name, bool click = true) {
    Hands h = hands();
    // A loaded machine draws the picker's frames slowly: each step is given
    // a few of them before the next.
    std::this_thread::sleep_for(300ms);
    if (click) {
      h.Click(cx, cy + 116);
      std::this_thread::sleep_for(300ms);
      h.Key(XK_a, XK_Control_L);
      h.Key(XK_BackSpace);
    }
    h.Type(name);
    std::this_thread::sleep_for(300ms);
    h.Key(XK_Return);
  }

  // A part of the picture, in the picture's own coordinates.
  double PicShare(const Shot& s, int x0, int y0, int w, int h, bool (*pred)(uint32_t)) const {
    const int left = p.x + x0 * p.w / kPicW, right = p.x + (x0 + w) * p.w / kPicW;
    const int top = p.y + kBar + y0 * (p.h - kBar) / kPicH, bottom = p.y + kBar + (y0 + h) * (p.h - kBar) / kPicH;
    return Share(s, left, top, right - left, bottom - top, pred);
  }
  // The parts of the test set's picture that the masks switch off: the
  // stripe of layer k (2-4) at the right edge, black when off, below the
  // pause mark; the green square of sprite priority q + 1 at the left edge.
  double Stripe(const Shot& s, int layer) const { return PicShare(s, 296 + 8 * (layer - 1) + 2, 90, 4, 120, IsBlack); }
  double Sprite(const Shot& s, int q) const { return PicShare(s, 5, 40 + 20 * q + 1, 6, 6, IsGreen); }
};

// Every layer and sprite box switches its part of the paused picture off and
// on again, Advance Frame steps one frame, Capture saves it, and the program
// runs on.
TEST_P(Commands, ShotsFactoryEveryBoxAndAdvanceFrameActOnThePausedPicture) {
  Start();
  hands().Key(XK_F8);
  Shot shot = SnapWhen("shots_open", [&](const Shot& s) { return DialogOver(s, 400, 120); });
  ASSERT_TRUE(DialogOver(shot, 400, 120)) << "no Shots Factory";
  const int at = StillBar("shots_paused");
  ASSERT_GE(at, 0);
  for (int q = 0; q < 8; ++q) ASSERT_GT(Sprite(shot, q), 0.9) << "sprite " << q + 1 << " not shown at first";
  for (int k = 1; k <= 3; ++k) ASSERT_LT(Stripe(shot, k), 0.1) << "layer " << k + 1 << " hidden at first";

  struct Box {
    const char* name;
    int dx, dy;
    std::function<bool(const Shot&)> hidden, shown;
  };
  constexpr int kCol[3] = {-203, -91, 59};
  constexpr int kRow[4] = {-32, -9, 14, 37};
  std::vector<Box> boxes;
  boxes.push_back({"all_sprites", kCol[0], kRow[0],
                   [&](const Shot& s) {
                     for (int q = 0; q < 8; ++q) {
                       if (Sprite(s, q) > 0.1) return false;
                     }
                     return true;
                   },
                   [&](const Shot& s) {
                     for (int q = 0; q < 8; ++q) {
                       if (Sprite(s, q) < 0.9) return false;
                     }
                     return true;
                   }});
  for (int k = 1; k <= 3; ++k) {
    boxes.push_back({"layer", kCol[0], kRow[k],
                     [&, k](const Shot& s) {
                       for (int o = 1; o <= 3; ++o) {
                         if ((Stripe(s, o) > 0.9) != (o == k)) return false;
                       }
                       return true;
                     },
                     [&, k](const Shot& s) { return Stripe(s, k) < 0.1; }});
  }
  for (int q = 0; q < 8; ++q) {
    boxes.push_back({"sprite", kCol[1 + q / 4], kRow[q % 4],
                     [&, q](const Shot& s) {
                       for (int o = 0; o < 8; ++o) {
                         if ((Sprite(s, o) < 0.1) != (o == q)) return false;
                       }
                       return true;
                     },
                     [&, q](const Shot& s) { return Sprite(s, q) > 0.9; }});
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const std::string name = "shots_" + std::to_string(i) + "_" + b.name;
    Click(b.dx, b.dy);
    shot = SnapWhen(name + "_off", b.hidden);
    ASSERT_TRUE(program->Running()) << name << ": the program ended";
    EXPECT_TRUE(b.hidden(shot)) << name << ": its part is still shown";
    EXPECT_EQ(Bar(shot), at) << name << ": the paused game moved";
    Click(b.dx, b.dy);
    shot = SnapWhen(name + "_on", b.shown);
    ASSERT_TRUE(program->Running()) << name << ": the program ended";
    EXPECT_TRUE(b.shown(shot)) << name << ": its part did not come back";
  }

  // Advance Frame: one frame further, and the game stays paused.
  int last = at;
  for (int step = 1; step <= 2; ++step) {
    Click(-106, 76);
    shot = SnapWhen("shots_advance_" + std::to_string(step), [&](const Shot& s) { return Bar(s) != last; });
    ASSERT_TRUE(program->Running()) << "the program ended on Advance Frame";
    const int now = Bar(shot);
    EXPECT_GT(now, last) << "Advance Frame showed no new frame";
    EXPECT_LE(now, last + 2) << "more than one frame ran";
    last = now;
  }
  EXPECT_EQ(StillBar("shots_advanced_still"), last);

  // Capture: the paused picture as a snapshot.
  Click(-192, 76);
  const auto pngs = [&] {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home.Path("sshots"), ec)) {
      n += e.path().extension() == ".png" && e.file_size() > 0;
    }
    return n;
  };
  EXPECT_TRUE(WaitUntil([&] { return pngs() == 1; }, 10s)) << "Capture saved no snapshot";
  ASSERT_TRUE(program->Running()) << "the program ended on Capture";

  // Done: the dialog closes and the game runs on.
  Click(-31, 76);
  shot = SnapWhen("shots_done", [&](const Shot& s) { return PictureBack(s); });
  EXPECT_TRUE(PictureBack(shot)) << "the dialog stayed";
  EXPECT_TRUE(Moving("shots_running"));
  ASSERT_TRUE(program->Running());
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

// F12 writes the state under the name typed, and F11 brings the bar back to
// where it was then; the load's name is typed as the dialog opens, without a
// click. Esc closes the dialog and saves nothing.
TEST_P(Commands, StateSavedUnderATypedNameLoadsBack) {
  Start();
  hands().Key(XK_Pause);
  const int saved = StillBar("state_paused");
  ASSERT_GE(saved, 0);
  hands().Key(XK_F12);
  Shot shot = SnapWhen("state_esc_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no Save State dialog";
  std::this_thread::sleep_for(300ms);
  hands().Key(XK_Escape);
  EXPECT_TRUE(PictureBack(SnapWhen("state_esc", [&](const Shot& s) { return PictureBack(s); })))
      << "Esc left the Save State dialog open";
  EXPECT_EQ(Listing("state"), " nothing") << "Esc saved a state";

  hands().Key(XK_F12);
  shot = SnapWhen("state_save_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no Save State dialog";
  PickFile("mystate");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home.Path("state/mystate.zs")); }, 10s))
      << "F12 wrote no state/mystate.zs; state/ holds:" << Listing("state");
  EXPECT_GT(std::filesystem::file_size(home.Path("state/mystate.zs")), 64u);
  EXPECT_TRUE(PictureBack(SnapWhen("state_saved", [&](const Shot& s) { return PictureBack(s); })));

  // Run on, well away from the saved place.
  hands().Key(XK_Pause);
  ASSERT_TRUE(WaitUntil([&] { return std::abs(Bar(Snap("state_running")) - saved) > 60; }, 15s));
  hands().Key(XK_Pause);
  const int later = StillBar("state_paused_later");
  ASSERT_GT(std::abs(later - saved), 40);

  hands().Key(XK_F11);
  shot = SnapWhen("state_load_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no Load State dialog";
  PickFile("mystate", false);
  EXPECT_TRUE(PictureBack(SnapWhen("state_loaded", [&](const Shot& s) { return PictureBack(s); })));
  // One frame on from the loaded state: the bar next to where it was saved.
  hands().Key(XK_o, XK_Alt_L);
  shot = SnapWhen("state_loaded_frame", [&](const Shot& s) { return Bar(s) != later; });
  EXPECT_GT(Bar(shot), saved) << "the loaded state is not the one saved";
  EXPECT_LE(Bar(shot), saved + 2) << "the loaded state is not the one saved";
  ASSERT_TRUE(program->Running());
}

// Record input and Replay input write and read the recording named: the
// replay starts from the state the recording began in.
TEST_P(Commands, RecordingWrittenAndReplayedFromItsName) {
  Start();
  hands().Key(XK_Pause);
  const int begun = StillBar("record_paused");
  Menu(kRecordInput);
  Shot shot = SnapWhen("record_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no Record Input dialog";
  PickFile("myrun");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home.Path("replay/myrun.zr")); }, 10s))
      << "Record input wrote no replay/myrun.zr";
  SnapWhen("record_started", [&](const Shot& s) { return PictureBack(s); });
  hands().Key(XK_Pause);
  ASSERT_TRUE(WaitUntil([&] { return std::abs(Bar(Snap("record_running")) - begun) > 60; }, 15s));
  Menu(kStopReplay);
  std::this_thread::sleep_for(300ms);
  hands().Key(XK_Pause);
  const int later = StillBar("record_stopped");
  const auto size = std::filesystem::file_size(home.Path("replay/myrun.zr"));
  EXPECT_GT(size, 64u);

  Menu(kReplayInput);
  shot = SnapWhen("replay_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no Replay Input dialog";
  PickFile("myrun");
  SnapWhen("replay_started", [&](const Shot& s) { return PictureBack(s); });
  hands().Key(XK_o, XK_Alt_L);
  shot = SnapWhen("replay_frame", [&](const Shot& s) { return Bar(s) != later; });
  EXPECT_GT(Bar(shot), begun) << "the replay did not start from the recording's state";
  EXPECT_LE(Bar(shot), begun + 2) << "the replay did not start from the recording's state";
  EXPECT_EQ(std::filesystem::file_size(home.Path("replay/myrun.zr")), size) << "replaying changed the recording";
  ASSERT_TRUE(program->Running());
}

// Audio > Sound logging > Log to file writes the WAV named, which sox reads
// once logging stops.
TEST_P(Commands, SoundLogWrittenUnderItsNameAndReadBySox) {
  Start();
  const auto soundLogging = [&] {
    hands().Click(p.x + kAudioTitle, p.y + kBar / 2);
    std::this_thread::sleep_for(300ms);
    hands().Click(p.x + kSoundLoggingX, p.y + kSoundLoggingY);
    std::this_thread::sleep_for(300ms);
  };
  soundLogging();
  hands().Click(p.x + kLogToFileX, p.y + kLogToFileY);
  Shot shot = SnapWhen("wav_picker", [&](const Shot& s) { return DialogOver(s, 400, 150); });
  ASSERT_TRUE(DialogOver(shot, 400, 150)) << "no sound log dialog";
  PickFile("mysound");
  const std::string wav = home.Path("wav/mysound.wav");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(wav); }, 10s)) << "Log to file wrote no wav/mysound.wav";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::file_size(wav) > 44100; }, 15s)) << "the log does not grow";
  soundLogging();
  hands().Click(p.x + kLogToFileX, p.y + kStopLoggingY);
  std::this_thread::sleep_for(500ms);
  const auto size = std::filesystem::file_size(wav);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(std::filesystem::file_size(wav), size) << "logging did not stop";
  const std::string command = "sox --i -D '" + wav + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char text[256] = {};
  const std::size_t n = std::fread(text, 1, sizeof(text) - 1, pipe);
  const int rc = pclose(pipe);
  text[n] = 0;
  EXPECT_EQ(rc, 0) << text;
  EXPECT_GT(std::atof(text), 0.2) << "sox reads no sound in it: " << text;
  ASSERT_TRUE(program->Running());
}

// The focus goes away and comes back: a game that an open dialog paused
// stays paused, one that only the focus change paused runs again.
TEST_P(Commands, ADialogsPauseOutlivesAFocusChange) {
  Start();
  // Another client's window takes the focus, and goes again.
  Window other = 0;
  const auto away = [&] {
    other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 120, 80, 0, 0, 0xFFFFFF);
    XStoreName(display, other, "Another client");
    XMapRaised(display, other);
    XSync(display, False);
    WaitUntil([&] {
      XWindowAttributes a;
      return XGetWindowAttributes(display, other, &a) && a.map_state == IsViewable;
    }, 5s);
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(400ms);
  };
  const auto back = [&] {
    XDestroyWindow(display, other);
    XSetInputFocus(display, main, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(400ms);
  };
  // Without a dialog the auto-pause comes and goes with the focus.
  away();
  EXPECT_FALSE(Moving("focus_plain_away"));
  back();
  EXPECT_TRUE(Moving("focus_plain_back"));

  struct Case {
    const char* name;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"map_inputs", [&] { hands().Key(XK_F4); }, [&] { Click(-42, 190); }},                // OK
      {"dips", [&] { Menu(kSetDips); }, [&] { Click(95, 133); }},                           // Cancel
      {"dips_esc", [&] { Menu(kSetDips); }, [&] { hands().Key(XK_Escape); }},               // Esc as Cancel
      {"shots", [&] { hands().Key(XK_F8); }, [&] { Click(-31, 76); }},                      // Done
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("focus_") + c.name;
    c.open();
    const Shot open = SnapWhen(name + "_open", [&](const Shot& s) { return DialogOver(s, 200, 100); });
    ASSERT_TRUE(DialogOver(open, 200, 100)) << "no dialog";
    EXPECT_FALSE(Moving(name + "_paused")) << "the dialog did not pause the game";
    away();
    back();
    EXPECT_FALSE(Moving(name + "_focus_back")) << "the focus change lifted the dialog's pause";
    c.close();
    EXPECT_TRUE(PictureBack(SnapWhen(name + "_closed", [&](const Shot& s) { return PictureBack(s); })));
    EXPECT_TRUE(Moving(name + "_closed_runs")) << "closing the dialog did not let the game run";
    ASSERT_TRUE(program->Running());
  }
}

// A menu closed with Esc leaves the shortcuts working: F5 then opens
// "Select Game".
TEST_P(Commands, EscAfterAMenuLeavesF5Working) {
  Start();
  const auto underGame = [&](const Shot& s) { return Share(s, p.x + 16, p.y + kBar + 4, 60, 40, IsPicture); };
  hands().Click(p.x + 26, p.y + kBar / 2);
  Shot shot = SnapWhen("esc_menu_open", [&](const Shot& s) { return underGame(s) < 0.2; });
  ASSERT_LT(underGame(shot), 0.2) << "no Game menu";
  hands().Key(XK_Escape);
  shot = SnapWhen("esc_menu_closed", [&](const Shot& s) { return underGame(s) > 0.9; });
  ASSERT_GT(underGame(shot), 0.9) << "Esc left the menu open";
  hands().Key(XK_F5);
  const auto selectGame = [&](const Shot& s) { return DialogOver(s, 300, 250); };
  shot = SnapWhen("esc_menu_f5", selectGame);
  EXPECT_TRUE(selectGame(shot)) << "F5 opened no Select Game";
  Click(-34, 207);  // Cancel
  shot = SnapWhen("esc_menu_f5_closed", [&](const Shot& s) { return PictureBack(s); });
  EXPECT_TRUE(PictureBack(shot));
  ASSERT_TRUE(program->Running());
}

// A state named on the command line whose game cannot start (its ROMs are
// gone): the boxes say why, and the program ends with a failure.
TEST_P(Commands, AStateWhoseGameCannotStartEndsWithAFailure) {
  Start();
  // Ctrl+Shift+F1 saves quick slot 1.
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), True, CurrentTime);
  hands().Key(XK_F1, XK_Shift_L);
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), False, CurrentTime);
  XFlush(display);
  const std::string state = home.Path("state/zvtest 01.zs");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(state); }, 10s)) << "Ctrl+Shift+F1 saved no state";
  program->Signal(SIGTERM);
  ASSERT_EQ(program->Wait(10s), 0);
  program.reset();
  std::filesystem::remove(home.Path("roms/zvtest.zip"));

  program = std::make_unique<Program>(ZV_TEST_PROGRAM, server, home.Dir(),
                                      std::vector<std::string>{state, "-w"});
  int boxes = 0;
  int code = -1;
  for (const auto end = std::chrono::steady_clock::now() + 40s;
       (code = program->Wait(0ms)) == -1 && std::chrono::steady_clock::now() < end;) {
    const Window box = WaitForWindow(display, "Zorvane Error", 500ms);
    if (!box) continue;
    std::this_thread::sleep_for(300ms);
    Screenshot(display, Name("missing_game_box_" + std::to_string(boxes)));
    CloseWindow(display, box);
    ++boxes;
    WaitUntil([&] { return FindWindow(display, DefaultRootWindow(display), "Zorvane Error") != box; }, 5s);
  }
  if (code == -1) code = program->Wait(10s);
  // The state's game has no ROMs: the program says so before it touches
  // anything, and ends.
  EXPECT_GE(boxes, 1);
  EXPECT_EQ(code, 1) << "the program ended as if it had succeeded";
}

bool FileHas(const std::string& path, const std::string& text) {
  std::error_code ec;
  return std::filesystem::exists(path, ec) && zvshell::ReadFile(path).find(text) != std::string::npos;
}

// A setting changed in a dialog is in its file before the program is
// killed: the application .ini's "Show Available Only" from Select Game, and
// the game's DIP setting from "Edit DIPswitch settings", whose red bar comes
// back when the program runs again.
TEST_P(Commands, ASettingChangedInADialogSurvivesKill9) {
  Start();
  const std::string ini = home.Path("cfg/zorvane_testset.ini");
  const std::string gameIni = home.Path("cfg/zvtest.ini");
  ASSERT_TRUE(FileHas(ini, "bAvbOnly 1")) << "the settings file does not start with the default";

  // Select Game: untick "Show Available Only", the dialog still open.
  hands().Key(XK_F5);
  Shot shot = SnapWhen("kill_select_game", [&](const Shot& s) { return DialogOver(s, 300, 250); });
  ASSERT_TRUE(DialogOver(shot, 300, 250)) << "no Select Game";
  Click(122, 77);
  EXPECT_TRUE(WaitUntil([&] { return FileHas(ini, "bAvbOnly 0"); }, 10s)) << "the setting is not in its file";
  Click(-34, 207);  // Cancel
  SnapWhen("kill_select_game_closed", [&](const Shot& s) { return PictureBack(s); });

  // Edit DIPswitch settings: "Bar colour" to Red, OK.
  Menu(kSetDips);
  shot = SnapWhen("kill_dips", [&](const Shot& s) { return DialogOver(s, 200, 200); });
  ASSERT_TRUE(DialogOver(shot, 200, 200)) << "no DIP switch dialog";
  Click(-92, -82);  // the "Bar colour" row
  Click(-12, 109);  // its settings
  hands().Key(XK_Down);
  hands().Key(XK_Return);
  Click(16, 133);  // OK
  const auto redBar = [&](const Shot& s) {
    return Share(s, p.x, p.y + p.h - 8, p.w, 4, [](uint32_t v) { return (v & 0xF0F0F0) == 0xF00000; }) > 0;
  };
  shot = SnapWhen("kill_red_bar", redBar);
  ASSERT_TRUE(redBar(shot)) << "the bar did not turn red";
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(gameIni); }, 10s)) << "no per-game file";
  const std::string written = zvshell::ReadFile(gameIni);
  std::this_thread::sleep_for(600ms);

  program->Signal(SIGKILL);
  EXPECT_EQ(program->Wait(10s), 128 + SIGKILL);
  program.reset();
  EXPECT_TRUE(FileHas(ini, "bAvbOnly 0"));
  EXPECT_EQ(zvshell::ReadFile(gameIni), written);

  // The program runs again with the red bar.
  Run({"zvtest", "-w"});
  shot = SnapWhen("kill_red_bar_again", redBar);
  EXPECT_TRUE(redBar(shot)) << "the DIP setting was lost";
  EXPECT_TRUE(FileHas(ini, "bAvbOnly 0"));
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

// The line of the per-game file that maps an input, or "".
std::string InputLine(const std::string& path, const std::string& input) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "";
  const std::string text = zvshell::ReadFile(path);
  const std::size_t at = text.find("\"" + input + "\"");
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at) - at);
}

// During a netplay game (hosted alone on 127.0.0.1), T typed into the Map
// Game Inputs editor maps the input and nothing else: the chat line stays
// shut, so the game still reads the keyboard.
TEST_P(Commands, TypingTIntoTheInputEditorDuringNetplayChangesOnlyTheEditor) {
  Start();
  hands().Key(XK_F6);
  Shot shot = SnapWhen("net_lobby", [&](const Shot& s) { return DialogOver(s, 300, 200); });
  ASSERT_TRUE(DialogOver(shot, 300, 200)) << "no netplay lobby";
  Click(-212, -117);  // the port: 0 takes any free one
  hands().Key(XK_a, XK_Control_L);
  hands().Key(XK_BackSpace);
  hands().Type("0");
  hands().Key(XK_Return);
  Click(-198, -94);  // Host a game
  std::this_thread::sleep_for(800ms);
  Snap("net_hosting");
  Click(-92, -54);  // the game list: the test set after "Chat only"
  hands().Key(XK_Down);
  hands().Key(XK_Return);
  Click(158, -54);  // Start game
  shot = SnapWhen("net_game", [&](const Shot& s) { return PictureBack(s); });
  ASSERT_TRUE(PictureBack(shot)) << "the netplay game did not start";
  ASSERT_TRUE(Moving("net_game_runs"));

  const std::string gameIni = home.Path("cfg/zvtest.ini");
  hands().Key(XK_F4);
  shot = SnapWhen("net_map_inputs", [&](const Shot& s) { return DialogOver(s, 300, 200); });
  ASSERT_TRUE(DialogOver(shot, 300, 200)) << "no Map Game Inputs";
  Hands h = hands();
  h.MoveTo(cx - 212, cy - 104);  // "P1 Up", double-clicked
  for (int i = 0; i < 2; ++i) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(60ms);
  }
  std::this_thread::sleep_for(500ms);
  Snap("net_press_a_key");
  h.Key(XK_t);
  EXPECT_TRUE(WaitUntil([&] { return InputLine(gameIni, "P1 Up").find("switch 0x14") != std::string::npos; }, 10s))
      << "T did not map P1 Up: " << InputLine(gameIni, "P1 Up");
  Snap("net_mapped");
  Click(-42, 190);  // OK
  SnapWhen("net_map_inputs_closed", [&](const Shot& s) { return PictureBack(s); });

  // The game still reads the keyboard: Z held draws its black square.
  const auto square = [&](const Shot& s) { return PicShare(s, 4, 4, 24, 24, IsBlack) > 0.9; };
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_z), True, CurrentTime);
  XFlush(display);
  shot = SnapWhen("net_button_held", square);
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_z), False, CurrentTime);
  XFlush(display);
  EXPECT_TRUE(square(shot)) << "the game no longer reads the keyboard: T opened the chat line";
  ASSERT_TRUE(program->Running());
}

INSTANTIATE_TEST_SUITE_P(Wm, Commands, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const ::testing::TestParamInfo<XWm>& i) { return XWmName(i.param); });

}  // namespace
