// Driving the real program in an X server, as a user would: X servers with
// or without a window manager, the program started with a data folder of its
// own, its windows found by title, keys and clicks through the X server's
// test extension (press, a short pause, release) and screenshots of the
// whole screen, kept as PNGs beside the test output.
#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zvtest {

enum class XWm { Bare, Openbox };

// A readable name for test parameters: "bare" or "openbox".
const char* XWmName(XWm wm);

// The display (":N") of a server with the screen "WxHxD" and the given window
// manager, started on first use and kept for the test process; nullptr with
// *why saying why none could be had. It also makes X errors about windows
// that went away (the program makes its windows anew) harmless to the test.
const char* XDisplay(const std::string& screen, XWm wm, std::string* why);

// The folder screenshots are written to (made on first use).
void SetShotDir(const std::string& dir);

// A run of a program with its own data folder (ZORVANE_HOME), SDL on X11 and
// SDL's dummy audio driver unless env says otherwise. Killed when destroyed.
class Program {
 public:
  Program(const std::string& path, const std::string& display, const std::string& home,
          std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  void Signal(int sig);
  // The exit code (128 + signal when killed), or -1 when the program did not
  // end within the time.
  int Wait(std::chrono::milliseconds limit);
  bool Running() { return Wait(std::chrono::milliseconds(0)) == -1; }
  int Pid() const { return pid_; }

 private:
  int pid_ = -1;
};

// The window's title, from the window manager's property or the plain name.
std::string WindowTitle(::Display* d, Window w);
// The first shown window below w whose title begins with prefix, or 0.
Window FindWindow(::Display* d, Window w, const std::string& prefix);
// Waits for a shown window whose title begins with prefix; 0 when none came.
Window WaitForWindow(::Display* d, const std::string& prefix, std::chrono::milliseconds limit);
// Waits until no shown window's title begins with prefix.
bool WaitForNoWindow(::Display* d, const std::string& prefix, std::chrono::milliseconds limit);
// Asks a window to close as a window manager would.
void CloseWindow(::Display* d, Window w);

// A window's place on the screen (inside its frame, if it has one).
struct Place {
  int x = 0, y = 0, w = 0, h = 0;
};
Place WindowPlace(::Display* d, Window w);

struct Shot {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
  bool Empty() const { return rgb.empty(); }
};

// The whole screen, also written as SHOTDIR/name.png.
Shot Screenshot(::Display* d, const std::string& name);

// Share of a rectangle of a shot whose pixels satisfy pred.
template <typename Pred>
double Share(const Shot& s, int x0, int y0, int w, int h, Pred pred) {
  int n = 0, all = 0;
  for (int y = std::max(y0, 0); y < std::min(y0 + h, s.h); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, s.w); ++x) n += pred(s.At(x, y)) ? 1 : 0, ++all;
  }
  return all ? static_cast<double>(n) / all : 0;
}

// Screenshots until cond holds on one or the time is up (a loaded machine may
// make the program slow to answer); the last one is kept under name.
template <typename Cond>
Shot ShotWhen(::Display* d, const std::string& name, Cond cond,
              std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    Shot s = Screenshot(d, name);
    if (s.Empty() || cond(s) || std::chrono::steady_clock::now() >= end) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Polls cond until it holds or the time is up; the last result.
template <typename Cond>
bool WaitUntil(Cond cond, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (cond()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The user's hands, through the X server's test extension.
class Hands {
 public:
  explicit Hands(::Display* d) : d_(d) {}
  void MoveTo(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  // A key pressed and released, with another held around it (a modifier).
  void Key(KeySym key, KeySym held = 0);
  // Letters, digits, blanks, '.', '/', '_' and '-' typed one by one.
  void Type(const std::string& text);

 private:
  void Settle();
  ::Display* d_;
};

}  // namespace zvtest
