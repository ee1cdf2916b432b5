// The program's hooks as a user meets them, in X servers with and without a
// window manager: the ROM availability scan behind its progress dialog with
// Cancel, the window answering while a slow set loads, the paused picture
// following every change, and the frames shown with audio pacing.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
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

bool IsPicture(uint32_t v) { return (v & 0xF8F8F8) == 0x20A0E0; }


// Sends the window manager's "are you alive" question to the window and
// waits for the answer on the root window, as a window manager does.
class Pinger {
 public:
  Pinger(::Display* d, Window w) : d_(d), w_(w) {
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    protocols_ = XInternAtom(d_, "WM_PROTOCOLS", False);
    ping_ = XInternAtom(d_, "_NET_WM_PING", False);
  }
  ~Pinger() { XSelectInput(d_, DefaultRootWindow(d_), NoEventMask); }
  // True when the window answered within the time.
  bool Ping(std::chrono::milliseconds limit) {
    const long stamp = ++stamp_;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w_;
    e.xclient.message_type = protocols_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping_);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = static_cast<long>(w_);
    XSendEvent(d_, w_, False, NoEventMask, &e);
    XFlush(d_);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(d_)) {
        XEvent r;
        XNextEvent(d_, &r);
        if (r.type == ClientMessage && r.xclient.message_type == protocols_ &&
            static_cast<Atom>(r.xclient.data.l[0]) == ping_ && r.xclient.data.l[1] == stamp) {
          return true;
        }
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

 private:
  ::Display* d_;
  Window w_;
  Atom protocols_ = 0, ping_ = 0;
  long stamp_ = 1000;
};


class ProgramHooks : public ::testing::TestWithParam<XWm> {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string name;
  void SetUp() override {
    std::string why;
    const char* x = XDisplay("1024x768x24", GetParam(), &why);
    if (!x) GTEST_SKIP() << "no X server for program tests: " << why;
    name = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
  // The test set running in its window, paused by the user, its bar still.
  struct Paused {
    Window w = 0;
    Place p;
    int row = 0;     // the row of the picture the bar is read on
    int column = -1;  // the bar's column there
    bool Ok() const { return w != 0 && column >= 0; }
  };
  Paused StartPaused(std::unique_ptr<Program>* program, const std::string& what) {
    Paused s;
    s.w = StartSet(program);
    if (!s.w) return s;
    s.p = WindowPlace(display, s.w);
    s.row = s.p.y + s.p.h - 6;
    Hands hands(display);
    hands.MoveTo(s.p.x + s.p.w / 2, s.p.y + s.p.h / 2);
    hands.Key(XK_Pause);
    s.column = StillColumn(display, Shot(what), s.p, s.row);
    return s;
  }
  std::string Shot(const std::string& what) const { return std::string("hooks_") + XWmName(GetParam()) + "_" + what; }
  // The main window once the set runs (the game's start makes it anew).
  Window StartSet(std::unique_ptr<Program>* program, const char* set = "zvtest",
                  std::vector<std::pair<std::string, std::string>> env = {}) {
    zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", TestSetRom()}});
    *program = std::make_unique<Program>(ZV_TEST_PROGRAM, name, home.Dir(), std::vector<std::string>{set, "-w"},
                                         std::move(env));
    if (!WaitUntil([&] { return FindWindow(display, DefaultRootWindow(display), "Zorvane v") != 0 &&
                                WindowTitle(display, FindWindow(display, DefaultRootWindow(display), "Zorvane v"))
                                        .find(" - ") != std::string::npos; },
                   20s)) {
      return 0;
    }
    std::this_thread::sleep_for(800ms);
    return WaitForWindow(display, "Zorvane v", 10s);
  }
};

// The start-up scan runs behind "Analyzing Romsets...": a ROM folder that is
// slow to answer (here a pipe nobody writes to yet, as a stalled network
// share) holds the worker on the second set while the dialog shows its
// progress, and the window answers all along. Cancel closes the dialog once
// the worker has stopped and leaves the list file of before byte for byte.
TEST_P(ProgramHooks, StartUpScanShowsItsProgressAndCancelKeepsTheOldList) {
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", TestSetRom()}});
  const std::string stall = home.Path("roms/zvslow.zip");
  ASSERT_EQ(mkfifo(stall.c_str(), 0600), 0);
  // A list of another version: the start-up scan must run.
  const std::string old = "Zorvane v0.0.1 ROMs 0x0002 *- END";
  zvshell::WriteFile(home.Path("cfg/zorvane_testset.roms.dat"), old);
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {});
  const Window w = WaitForWindow(display, "Zorvane v", 10s);
  ASSERT_NE(w, 0u) << "no main window";
  const Place p = WindowPlace(display, w);
  Hands hands(display);
  hands.MoveTo(p.x + 10, p.y + p.h - 10);
  // The dialog: a box in the middle of the black window, with its bar half
  // filled (one set of two checked).
  const auto dialog = [&](const zvtest::Shot& s) {
    return Share(s, p.x + p.w / 2 - 100, p.y + p.h / 2 - 10, 200, 20, [](uint32_t v) { return v != 0; }) > 0.5;
  };
  const zvtest::Shot shown = ShotWhen(display, Shot("scan_dialog"), dialog, 10s);
  ASSERT_TRUE(dialog(shown)) << "no progress dialog";
  Pinger pinger(display, w);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pinger.Ping(2s)) << "the window does not answer during the scan";

  // Cancel: the worker still waits on the folder, the window answers and the
  // dialog stays until it has stopped.
  const int cancelX = p.x + p.w / 2 - 158 + 8 + 24, cancelY = p.y + p.h / 2 + 19;
  hands.Click(cancelX, cancelY);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(pinger.Ping(2s)) << "the window does not answer after Cancel";
  Screenshot(display, Shot("scan_cancelling"));
  EXPECT_TRUE(program.Running());
  // The folder answers at last (with nothing): the worker stops there.
  const int fd = open(stall.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  close(fd);
  const zvtest::Shot closed =
      ShotWhen(display, Shot("scan_cancelled"), [&](const zvtest::Shot& s) { return !dialog(s); }, 10s);
  EXPECT_FALSE(dialog(closed)) << "the dialog stayed";
  EXPECT_EQ(zvshell::ReadFile(home.Path("cfg/zorvane_testset.roms.dat")), old);
  EXPECT_TRUE(pinger.Ping(2s));
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
  EXPECT_EQ(zvshell::ReadFile(home.Path("cfg/zorvane_testset.roms.dat")), old);
}

// A set whose twenty ROMs take a fifth of a second each: while they load the
// title says which, and the window answers the window manager's pings (a
// window that does not is shown as hung) and keeps its picture painted.
TEST_P(ProgramHooks, ASlowSetsLoadingKeepsTheWindowAnsweringAndSaysSoInTheTitle) {
  std::vector<zvshell::ZipFile> entries;
  for (int i = 0; i < 20; ++i) {
    char rom[16];
    std::snprintf(rom, sizeof rom, "zvslow%02d.bin", i);
    entries.push_back({rom, TestSetRom()});
  }
  zvshell::WriteZip(home.Path("roms/zvslow.zip"), entries);
  Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvslow", "-w"});
  const Window w = WaitForWindow(display, "Loading zvslow", 10s);
  ASSERT_NE(w, 0u) << "no \"Loading\" in the title";
  Pinger pinger(display, w);
  int answered = 0, asked = 0;
  const Place p = WindowPlace(display, w);
  const zvtest::Shot loading = Screenshot(display, Shot("loading"));
  // The window is painted: its menu bar is there, not a hole in the screen.
  EXPECT_GT(Share(loading, p.x, p.y, p.w, kBarHeight, [](uint32_t v) { return v != 0; }), 0.5);
  std::string title = WindowTitle(display, w);
  const auto end = std::chrono::steady_clock::now() + 2500ms;
  while (std::chrono::steady_clock::now() < end && title.rfind("Loading", 0) == 0) {
    ++asked;
    answered += pinger.Ping(1s) ? 1 : 0;
    title = WindowTitle(display, w);
  }
  EXPECT_GE(asked, 3) << "the loading ended too soon to be watched";
  EXPECT_EQ(answered, asked) << "the window did not answer while the set loaded";
  // The set runs once its ROMs are in.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Window now = FindWindow(display, DefaultRootWindow(display), "Zorvane v");
        return now && WindowTitle(display, now).find(" - Zorvane Slow Test Set") != std::string::npos;
      },
      20s))
      << "the set did not start";
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(10s), 0);
}

// With audio pacing every frame that falls due is drawn: the set, which
// runs at 60 frames a second, is asked to draw 60 of them a second (what the
// frames-per-second display counts), on SDL's dummy and disk drivers alike.
TEST_P(ProgramHooks, AudioPacingDrawsEveryFrameThatFallsDue) {
  if (GetParam() == XWm::Openbox) GTEST_SKIP() << "the pacing is the same under a window manager";
  for (const char* driver : {"dummy", "disk"}) {
    SCOPED_TRACE(driver);
    const std::string log = home.Path(std::string("frames_") + driver + ".txt");
    std::unique_ptr<Program> program;
    ASSERT_NE(StartSet(&program, "zvtest",
                       {{"SDL_AUDIODRIVER", driver},
                        {"SDL_DISKAUDIOFILE", home.Path("sound.raw")},
                        {"ZV_TEST_FRAME_LOG", log}}),
              0u);
    Hands(display).Key(XK_u, XK_Alt_L);  // the frames-per-second display
    std::this_thread::sleep_for(4s);
    Screenshot(display, Shot(std::string("fps_") + driver));
    program->Signal(SIGTERM);
    ASSERT_EQ(program->Wait(10s), 0);
    // The last three seconds before the end, away from the start's settling.
    std::ifstream in(log);
    std::vector<std::pair<long long, int>> frames;
    long long ms = 0;
    int drawn = 0;
    while (in >> ms >> drawn) frames.emplace_back(ms, drawn);
    ASSERT_GT(frames.size(), 200u);
    const long long to = frames.back().first - 200, from = to - 3000;
    int run = 0, shown = 0;
    for (const auto& [t, d] : frames) {
      if (t < from || t >= to) continue;
      ++run;
      shown += d;
    }
    EXPECT_NEAR(run / 3.0, 60.0, 1.0) << "frames run a second";
    EXPECT_NEAR(shown / 3.0, 60.0, 1.0) << "frames drawn a second";
  }
}

// Keys held together and let go in the reverse order, as a hand does.
void Chord(::Display* d, std::initializer_list<KeySym> keys) {
  for (const KeySym k : keys) XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), True, CurrentTime);
  XFlush(d);
  std::this_thread::sleep_for(60ms);
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, *k), False, CurrentTime);
  }
  XFlush(d);
  std::this_thread::sleep_for(60ms);
}


// While the game is paused every click shows its outcome at once, with no
// pointer motion after it: the drop-down it opened, and the picture drawn
// with the DIP value it chose (the test set's bar turns red).
TEST_P(ProgramHooks, WhilePausedADipChoiceShowsWithoutMovingThePointer) {
  // The SDL renderer and the software effects output.
  for (const char* output : {"0", "2"}) {
    SCOPED_TRACE(std::string("nVidSelect ") + output);
    std::filesystem::remove_all(home.Path("cfg"));  // the game's settings keep the colour chosen before
    // Without filtering, so that the bar keeps its colour.
    zvshell::WriteFile(home.Path("cfg/zorvane_testset.ini"),
                       std::string("nVidSelect ") + output + "\nbVidBilinear 0\n");
    const auto Shot = [&](const std::string& what) { return this->Shot(what + "_" + output); };
    std::unique_ptr<Program> program;
    const Paused paused = StartPaused(&program, std::string("paused_") + output);
    ASSERT_TRUE(paused.Ok()) << "the set did not run and pause";
    const Place& p = paused.p;
    const int row = paused.row, at = paused.column;
    Hands hands(display);
    // Game, Set dipswitches...
    hands.Click(p.x + 26, p.y + kBarHeight / 2);
    std::this_thread::sleep_for(300ms);
    Screenshot(display, Shot("game_menu"));
    hands.Click(p.x + 60, p.y + 106);
    // The dialog centres in the window: its list's first row, its drop-down.
    const int cx = p.x + p.w / 2, cy = p.y + p.h / 2;
    const auto dialogShown = [&](const zvtest::Shot& s) {
      return Share(s, cx - 100, cy - 60, 200, 100, [](uint32_t v) { return IsPicture(v); }) < 0.1;
    };
    const zvtest::Shot dialog = ShotWhen(display, Shot("dip_dialog"), dialogShown, 3s);
    ASSERT_TRUE(dialogShown(dialog)) << "the dialog shows only after the pointer moves";
    hands.Click(cx - 80, cy - 82);  // "Bar colour"
    std::this_thread::sleep_for(300ms);
    const zvtest::Shot before = Screenshot(display, Shot("dip_row"));
    hands.Click(cx + 122, cy + 110);  // the drop-down's arrow
    // The list drops over the buttons below.
    const auto dropped = [&](const zvtest::Shot& s) {
      int changed = 0;
      for (int y = cy + 125; y < cy + 150; ++y) {
        for (int x = cx - 130; x < cx + 70; ++x) changed += s.At(x, y) != before.At(x, y);
      }
      return changed > 200 * 25 / 4;
    };
    const zvtest::Shot open = ShotWhen(display, Shot("dip_dropped"), dropped, 3s);
    EXPECT_TRUE(dropped(open)) << "the drop-down shows only after the pointer moves";
    hands.Click(cx - 60, cy + 145);  // "Bar colour: Red"
    const zvtest::Shot red =
        ShotWhen(display, Shot("dip_red"), [&](const zvtest::Shot& s) { return BarColumn(s, p, row, kBarRed) >= 0; }, 3s);
    EXPECT_EQ(BarColumn(red, p, row, kBarRed), at) << "the chosen colour shows only once frames run";
    EXPECT_EQ(BarColumn(red, p, row), -1);
    // OK: the dialog goes at once; the game stays paused with the new colour.
    hands.Click(cx + 16, cy + 133);
    const zvtest::Shot closed =
        ShotWhen(display, Shot("dip_ok"), [&](const zvtest::Shot& s) { return !dialogShown(s); }, 3s);
    EXPECT_FALSE(dialogShown(closed)) << "the dialog stays until the pointer moves";
    EXPECT_EQ(BarColumn(closed, p, row, kBarRed), at);
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(10s), 0);
  }
}

// A state loaded while the game is paused shows the frame it holds at once,
// with no frame run and no pointer motion.
TEST_P(ProgramHooks, AStateLoadedWhilePausedShowsItsFrame) {
  std::unique_ptr<Program> program;
  const Paused state = StartPaused(&program, "state_paused");
  ASSERT_TRUE(state.Ok()) << "the set did not run and pause";
  const int row = state.row, saved = state.column;
  Hands hands(display);
  Chord(display, {XK_Control_L, XK_Shift_L, XK_F1});  // save slot 1
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home.Path("state/zvtest 01.zs")); }, 5s));
  hands.Key(XK_Pause);
  std::this_thread::sleep_for(700ms);
  hands.Key(XK_Pause);
  const int later = StillColumn(display, Shot("state_paused_later"), state.p, row);
  ASSERT_NE(later, saved) << "the game did not run between the pauses";
  Chord(display, {XK_Control_L, XK_F1});  // load slot 1
  const zvtest::Shot loaded = ShotWhen(
      display, Shot("state_loaded"), [&](const zvtest::Shot& s) { return BarColumn(s, state.p, row) == saved; }, 3s);
  EXPECT_EQ(BarColumn(loaded, state.p, row), saved) << "the loaded state's frame is not shown";
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(BarColumn(Screenshot(display, Shot("state_loaded_later")), state.p, row), saved) << "the game ran on";
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

// "Rescan Roms" while the DIP dialog is open: the scan owns the driver while
// it runs (here held on the second set by a folder slow to answer), and the
// dialog, which reads the running game's driver, waits for it and stays.
TEST_P(ProgramHooks, ARescanLeavesAnOpenDipDialogAlone) {
  std::unique_ptr<Program> program;
  const Window w = StartSet(&program);
  ASSERT_NE(w, 0u);
  const std::string stall = home.Path("roms/zvslow.zip");
  ASSERT_EQ(mkfifo(stall.c_str(), 0600), 0);
  const Place p = WindowPlace(display, w);
  const int cx = p.x + p.w / 2, cy = p.y + p.h / 2;
  Hands hands(display);
  hands.Click(p.x + 26, p.y + kBarHeight / 2);
  std::this_thread::sleep_for(300ms);
  hands.Click(p.x + 60, p.y + 106);  // Game, Set dipswitches...
  const auto dipShown = [&](const zvtest::Shot& s) {
    return Share(s, cx - 100, cy - 60, 200, 100, [](uint32_t v) { return IsPicture(v); }) < 0.1;
  };
  ASSERT_TRUE(dipShown(ShotWhen(display, Shot("rescan_dip"), dipShown, 3s)));
  // A focused tool dialog takes the keys: a click on the picture gives them
  // back to the window.
  hands.Click(p.x + 60, p.y + p.h - 30);
  hands.Key(XK_F5);
  std::this_thread::sleep_for(800ms);
  Screenshot(display, Shot("rescan_select"));
  hands.Click(cx - 109, cy + 208);  // Rescan Roms
  // The worker waits on the second set's folder: the scan's dialog shows.
  const auto scanShown = [&](const zvtest::Shot& s) {
    return Share(s, cx - 150, cy - 8, 300, 16, [](uint32_t v) { return (v & 0xF0F000) == 0xE0B000; }) > 0.2;
  };
  EXPECT_TRUE(scanShown(ShotWhen(display, Shot("rescan_scan"), scanShown, 5s)));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const int fd = open(stall.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) return false;
        close(fd);
        return true;
      },
      5s))
      << "the scan never looked in the folder";
  const zvtest::Shot scanned =
      ShotWhen(display, Shot("rescan_done"), [&](const zvtest::Shot& s) { return !scanShown(s); }, 5s);
  EXPECT_FALSE(scanShown(scanned));
  hands.Click(cx - 34, cy + 208);  // Cancel
  const zvtest::Shot back = ShotWhen(display, Shot("rescan_back"), dipShown, 3s);
  EXPECT_TRUE(dipShown(back)) << "the DIP dialog closed during the scan";
  const std::string list = zvshell::ReadFile(home.Path("cfg/zorvane_testset.roms.dat"));
  EXPECT_NE(list.find(" 0x0002 *- END"), std::string::npos) << list;
  program->Signal(SIGTERM);
  EXPECT_EQ(program->Wait(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Wm, ProgramHooks, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const auto& info) { return std::string(XWmName(info.param)); });

}  // namespace
