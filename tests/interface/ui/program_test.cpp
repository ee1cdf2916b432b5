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
#include "support/xvfb.h"

namespace {

using namespace std::chrono_literals;

// An X server for the life of the test process.
class XServer {
 public:
  static const char* Display(std::string* why) { return zvtest::XvfbDisplay("1024x768x24", why); }
};

// A run of the program with its own data folder.
class Program {
 public:
  Program(const char* path, const std::string& display, const std::string& home, std::vector<std::string> args) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      setenv("ZORVANE_HOME", home.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      std::vector<char*> argv;
      std::string program = path;
      argv.push_back(program.data());
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Signal(int sig) { kill(pid_, sig); }
  // The exit code, or -1 when the program did not end within the time.
  int Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// The window's title, from the window manager's property or the plain name.
std::string Title(::Display* d, Window w) {
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  char* name = nullptr;
  if (title.empty() && XFetchName(d, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

Window FindWindow(::Display* d, Window w, const std::string& prefix) {
  XWindowAttributes a;
  if (Title(d, w).rfind(prefix, 0) == 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(d, children[i], prefix);
    if (children) XFree(children);
  }
  return found;
}

// Waits for a shown window whose title begins with prefix.
Window WaitForWindow(::Display* d, const std::string& prefix, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (Window w = FindWindow(d, DefaultRootWindow(d), prefix)) return w;
    std::this_thread::sleep_for(50ms);
  }
  return 0;
}

struct Shot {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
};

// The whole screen, also written as a PNG.
Shot Screenshot(::Display* d, const std::string& name) {
  Shot s;
  XWindowAttributes a;
  XGetWindowAttributes(d, DefaultRootWindow(d), &a);
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return s;
  s.w = a.width;
  s.h = a.height;
  s.rgb.resize(static_cast<std::size_t>(s.w) * s.h);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) s.rgb[static_cast<std::size_t>(y) * s.w + x] = XGetPixel(image, x, y) & 0xFFFFFF;
  }
  XDestroyImage(image);
  std::filesystem::create_directories(ZV_UI_SHOT_DIR);
  const std::string path = std::string(ZV_UI_SHOT_DIR) + "/" + name + ".png";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return s;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, s.w, s.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<std::size_t>(s.w) * 3);
    for (int y = 0; y < s.h; ++y) {
      for (int x = 0; x < s.w; ++x) {
        const uint32_t v = s.At(x, y);
        row[x * 3] = v >> 16, row[x * 3 + 1] = (v >> 8) & 0xFF, row[x * 3 + 2] = v & 0xFF;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return s;
}

// Asks a window to close as a window manager would.
void CloseWindow(::Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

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
  std::this_thread::sleep_for(1500ms);
  const Shot shot = Screenshot(display, "program_zvtest_fullscreen");
  ASSERT_FALSE(shot.rgb.empty());
  // The display mode asked for is 640 x 480 (the default); a screen that
  // keeps its own mode shows the picture fitted into that size.
  int coloured = 0;
  for (const uint32_t v : shot.rgb) coloured += (v & 0xF8F8F8) == 0x20A0E0;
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

// The user's hands, through the X server's test extension.
class Hands {
 public:
  explicit Hands(::Display* d) : d_(d) {}
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    Settle();
  }
  void Click(int x, int y, unsigned button = 1) {
    MoveTo(x, y);
    XTestFakeButtonEvent(d_, button, True, CurrentTime);
    Settle();
    XTestFakeButtonEvent(d_, button, False, CurrentTime);
    Settle();
  }
  void Key(KeySym key, KeySym held = 0) {
    if (held) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, held), True, CurrentTime);
    XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), True, CurrentTime);
    Settle();
    XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), False, CurrentTime);
    if (held) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, held), False, CurrentTime);
    Settle();
  }

 private:
  void Settle() {
    XFlush(d_);
    std::this_thread::sleep_for(60ms);
  }
  ::Display* d_;
};

struct Place {
  int x = 0, y = 0, w = 0, h = 0;
};

Place WindowPlace(::Display* d, Window w) {
  Place p;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return p;
  Window child = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &p.x, &p.y, &child);
  p.w = a.width;
  p.h = a.height;
  return p;
}

bool IsPicture(uint32_t v) { return (v & 0xF8F8F8) == 0x20A0E0; }

// Share of a rectangle of the screen that shows the game's colour.
double PictureShare(const Shot& s, int x0, int y0, int w, int h) {
  int n = 0, all = 0;
  for (int y = std::max(y0, 0); y < std::min(y0 + h, s.h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, s.w); ++x) n += IsPicture(s.At(x, y)), ++all;
  }
  return all ? static_cast<double>(n) / all : 0;
}

// The first column of the white bar on row y inside the window.
int BarColumn(const Shot& s, const Place& p, int y) {
  for (int x = p.x; x < p.x + p.w && x < s.w; ++x) {
    if ((s.At(x, y) & 0xF0F0F0) == 0xF0F0F0) return x - p.x;
  }
  return -1;
}

// Screenshots until cond holds on one or the time is up, for a program that a
// loaded machine may make slow to answer; the last one is kept under name.
template <typename Cond>
Shot ShotWhen(::Display* d, const std::string& name, Cond cond, std::chrono::milliseconds limit = 8s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    Shot s = Screenshot(d, name);
    if (s.rgb.empty() || cond(s) || std::chrono::steady_clock::now() >= end) return s;
    std::this_thread::sleep_for(50ms);
  }
}

// The bar's column once two screenshots a little apart agree (the picture
// stands still), or the last one's when the time is up.
int StillColumn(::Display* d, const std::string& name, const Place& p, int row) {
  const auto end = std::chrono::steady_clock::now() + 8s;
  int last = BarColumn(Screenshot(d, name), p, row);
  for (;;) {
    std::this_thread::sleep_for(300ms);
    const int now = BarColumn(Screenshot(d, name), p, row);
    if (now == last || std::chrono::steady_clock::now() >= end) return now;
    last = now;
  }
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
