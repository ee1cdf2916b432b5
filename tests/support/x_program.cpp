/*
 * Starts a program in an X server, finds its windows, sends it input and reads the screen back.
 * XDisplay comes first: it installs the X error handler and gives the display name, which Program
 * passes to its child and a test opens for the other calls. Windows are looked up by title, since
 * the program may replace them, and Hands sends input through XTest with pauses between steps.
 * Results are judged on screenshots: BarColumn reads a position out of one, and StillColumn
 * repeats that until it settles.
 */
#include "support/x_program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "interface/shell/png_write.h"
#include "support/xvfb.h"

namespace zvtest {

using namespace std::chrono_literals;

namespace {

std::string& ShotDir() {
  static std::string dir = "shots";
  return dir;
}

// Whether a window manager has announced itself on the display.
bool WmRunning(const char* display) {
  ::Display* d = XOpenDisplay(display);
  if (!d) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False),
                                        0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                     data && count == 1;
  if (data) XFree(data);
  XCloseDisplay(d);
  return found;
}

// The program makes its windows anew while a test walks the window tree or
// reads a window: a window gone in between is no failure of the test (Xlib's
// default handler would end the test process, and with it the X server).
int IgnoreGoneWindows(::Display*, XErrorEvent* e) {
  if (e->error_code != BadWindow && e->error_code != BadDrawable) {
    char text[128];
    XGetErrorText(e->display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
  }
  return 0;
}

}  // namespace

const char* XWmName(XWm wm) { return wm == XWm::Openbox ? "openbox" : "bare"; }

const char* XDisplay(const std::string& screen, XWm wm, std::string* why) {
  // The handler is process-wide, so it also covers displays the test opens itself.
  XSetErrorHandler(IgnoreGoneWindows);
  if (wm == XWm::Bare) return XvfbDisplay(screen, why);
  const char* display = XvfbDisplayWithWm(screen, why);
  if (!display) return nullptr;
  if (!WaitUntil([&] { return WmRunning(display); }, 10s)) {
    *why = "openbox did not start (is it installed?)";
    return nullptr;
  }
  return display;
}

void SetShotDir(const std::string& dir) { ShotDir() = dir; }

Program::Program(const std::string& path, const std::string& display, const std::string& home,
                 std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env) {
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("ZORVANE_HOME", home.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Set last, so a test's own values win over the defaults above.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    // execv wants writable char pointers, so the path is copied into a string of our own; the list
    // must end with a null.
    std::string program = path;
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv failed. _exit skips the exit handlers and static destructors copied from
    // the test process, one of which stops the X servers.
    _exit(127);
  }
}

Program::~Program() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Program::Signal(int sig) {
  // kill with -1 would signal every process the user may reach, so a child already collected or
  // never started is skipped.
  if (pid_ > 0) kill(pid_, sig);
}

int Program::Wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The pid is free for reuse once collected; clearing it keeps Signal and the destructor from
      // hitting another process.
      pid_ = -1;
      // A child ended by SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(20ms);
  }
}

std::string WindowTitle(::Display* d, Window w) {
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

// Depth first, w itself included; the first match ends the search. A window counts only when
// viewable, which needs its ancestors mapped too, so a hidden one with the right title is passed
// over while its children are still searched.
Window FindWindow(::Display* d, Window w, const std::string& prefix) {
  XWindowAttributes a;
  if (WindowTitle(d, w).rfind(prefix, 0) == 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
    return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(d, children[i], prefix);
    if (children) XFree(children);
  }
  return found;
}

Window WaitForWindow(::Display* d, const std::string& prefix, std::chrono::milliseconds limit) {
  Window found = 0;
  WaitUntil([&] { return (found = FindWindow(d, DefaultRootWindow(d), prefix)) != 0; }, limit);
  return found;
}

bool WaitForNoWindow(::Display* d, const std::string& prefix, std::chrono::milliseconds limit) {
  return WaitUntil([&] { return FindWindow(d, DefaultRootWindow(d), prefix) == 0; }, limit);
}

// The message goes to the client that made the window, since the event mask is empty. It is only a
// request: wait for the window or the program to go afterwards.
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

Place WindowPlace(::Display* d, Window w) {
  Place p;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return p;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame;
  // translating the window's origin gives screen coordinates.
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &p.x, &p.y, &child);
  p.w = a.width;
  p.h = a.height;
  return p;
}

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
  PngWriteRgbFile(ShotDir() + "/" + name + ".png", s.rgb.data(), s.w, s.h);
  return s;
}

void Hands::Settle() {
  XFlush(d_);
  // Gives the program time to see one state before the next event; Click pauses three times, 180
  // ms in all.
  std::this_thread::sleep_for(60ms);
}

void Hands::MoveTo(int x, int y) {
  XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
  Settle();
}

void Hands::Click(int x, int y, unsigned button) {
  MoveTo(x, y);
  XTestFakeButtonEvent(d_, button, True, CurrentTime);
  Settle();
  XTestFakeButtonEvent(d_, button, False, CurrentTime);
  Settle();
}

void Hands::Key(KeySym key, KeySym held) {
  if (held) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, held), True, CurrentTime);
  XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), True, CurrentTime);
  Settle();
  XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, key), False, CurrentTime);
  if (held) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, held), False, CurrentTime);
  Settle();
}

void Hands::Type(const std::string& text) {
  for (const char c : text) {
    KeySym key = 0;
    switch (c) {
      case ' ': key = XK_space; break;
      case '.': key = XK_period; break;
      case '/': key = XK_slash; break;
      case '-': key = XK_minus; break;
      case '_': Key(XK_minus, XK_Shift_L); continue;
      default:
        if (c >= 'A' && c <= 'Z') {
          // 'C' gives XK_a + 2, which is XK_c, typed with Shift.
          Key(XK_a + (c - 'A'), XK_Shift_L);
          continue;
        }
        // Letters and digits are their own keysym names; a character that names no keysym gives 0
        // and is left out.
        key = XStringToKeysym(std::string(1, c).c_str());
    }
    if (key) Key(key);
  }
}

// Masking drops the low four bits of each channel, so 0x3A7FC4 is compared as 0x3070C0, and colour
// must have those bits clear. y is a screen row, but the result counts from the window's left
// edge; -1 means no match.
int BarColumn(const Shot& s, const Place& p, int y, uint32_t colour) {
  for (int x = p.x; x < p.x + p.w && x < s.w; ++x) {
    if ((s.At(x, y) & 0xF0F0F0) == colour) return x - p.x;
  }
  return -1;
}

// Two shots 300 ms apart must give the same column, -1 included. After 8 seconds the latest
// reading is returned even if it still moves.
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

}  // namespace zvtest
