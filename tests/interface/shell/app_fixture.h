// A fake host for the shell's start-up, loop and game tests: a scripted
// clock, audio pump and message queue, a window that always opens, menus
// that log their calls, and a log of every call in order, with the moments
// game start and stop run the features' hooks ("GameStarted(1)",
// "GameStopping").
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "interface/shell/app_host.h"

namespace zvshell {

struct FakeMedia {
  // The call log: "MediaStart", "VidInit", "GameStopping", ...
  std::vector<std::string> log;
  // Clock in milliseconds; a sleep moves it on.
  uint32_t now = 1000;
  std::vector<uint32_t> sleeps;
  // The audio device: opened by MediaStart when present.
  bool audioDevice = true;
  int segmentsPerPump = 1;  // segments freed per AudPump call
  std::vector<int16_t> mix;
  // Results.
  int vidInitResult = 0;
  bool fullScreenFails = false;  // VidInit fails while bVidExclusive is set
  int volumeControl = 1;
  int messageBoxAnswer = 0;
  // Keys held (keyboard codes), and whether the main window has the focus.
  std::vector<int> held;
  // Joystick axes: axis[joystick][axis], -0x10000..0x10000.
  int axis[4][8] = {};
  bool windowActive = true;
  // The message queue; after idleLimit empty polls in a row the queue gives Quit.
  std::deque<AppMsg> queue;
  int idleLimit = 3;
  int idle = 0;
  // What was shown.
  std::vector<std::string> boxes;   // caption + ": " + text
  std::vector<std::string> status;  // status texts
  int frameHookCalls = 0;

  bool Logged(const std::string& call) const;
  // Index of the first entry equal to call at or after from; -1 when none.
  int Find(const std::string& call, int from = 0) const;
};

// Installs the fake host and the log's game hook, and puts the shell's and
// the media layer's state back at the end (with no game hook registered and
// the host installed before). The error box, file dialog, loading window,
// scan dialog and first active control of the host installed before stay.
class FakeShell {
 public:
  FakeShell();
  ~FakeShell();
  FakeShell(const FakeShell&) = delete;
  FakeShell& operator=(const FakeShell&) = delete;
  FakeMedia& media;

 private:
  AppHostOps host_;
  const AppHostOps* saved_;

 public:
  bool chatOpen = false;  // the chat line is open
};

// A key message.
AppMsg Key(int code, bool alt = false, bool ctrl = false, bool shift = false);

}  // namespace zvshell
