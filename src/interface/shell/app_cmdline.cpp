/*
 * Turns the command line into the program's first action: loading a state, playing back a
 * recording or starting a game. AppFirstWord splits off the name, the text after it may give an
 * option and display mode, and the name's ending picks the action. Display settings are stored
 * before anything is loaded. With an empty name nothing is started.
 */
#include "interface/shell/app_cmdline.h"

#include <cstdio>
#include <cstring>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/replay.h"
#include "interface/shell/state_menu.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// The rest keeps its leading blank: "game -w" gives "game" and " -w". A line that begins with a
// blank gives an empty word.
std::string AppFirstWord(const std::string& line, std::string* rest) {
  std::string word;
  std::string after;
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close != std::string::npos) {
      word = line.substr(1, close - 1);
      after = line.substr(close + 1);
    }
  } else {
    const std::size_t blank = line.find(' ');
    word = line.substr(0, blank);
    if (blank != std::string::npos) after = line.substr(blank);
  }
  if (rest) *rest = after;
  return word;
}

int AppParseCommandLine() {
  std::string rest;
  const std::string word = AppFirstWord(szCommandLine, &rest);
  char option[3] = "";
  int width = 0, height = 0, depth = 0;
  std::sscanf(rest.c_str(), "%2s %i x %i x %i", option, &width, &height, &depth);
  // Options are whole words: "-rx" or "-wide" is none of them.
  int used = 0;
  // Finds where the two option characters end: for " -rx" used is 3 and the character there is x,
  // so the option is dropped.
  if (std::sscanf(rest.c_str(), " %*2s%n", &used) == 0 && used > 0 && rest[static_cast<std::size_t>(used)] != 0 &&
      rest[static_cast<std::size_t>(used)] != ' ' && rest[static_cast<std::size_t>(used)] != '\t') {
    option[0] = 0;
  }
  if (!word.empty()) {
    bEscQuits = 1;
    if (std::strcmp(option, "-r") == 0) {
      if (width && height) {
        nVidWidth = width;
        nVidHeight = height;
        // Without a depth, as in "-r 800 x 600", the current one stays.
        if (depth) nVidDepth = depth;
      }
    } else if (std::strcmp(option, "-a") == 0) {
      bVidArcaderes = 1;
    } else if (std::strcmp(option, "-w") == 0) {
      bEscQuits = 0;
    }
    // Every option but "-w", and having none, selects exclusive display.
    if (std::strcmp(option, "-w") != 0) bVidExclusive = 1;

    // A file named on the command line is the user's: taken from the folder
    // he started in, not from the data folder the program works in. One
    // that cannot be loaded has said why; the program ends with a failure.
    if (EndsWith(word, ".zs")) {
      if (StateLoadAndReport(AppUserPath(word).c_str(), 1) != 0) return nAppExitCode = 1, 1;
      bPaused = 1;
    } else if (EndsWith(word, ".zr")) {
      if (ReplayStartPlayback(AppUserPath(word).c_str()) != 0) return nAppExitCode = 1, 1;
    } else {
      bool found = false;
      for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
        // EmuDrvGetText takes no index, so each driver is made the active one before its name is
        // asked for.
        nEmuActiveDriver = i;
        const char* name = EmuDrvGetText(EmuTextShortName);
        if (name && word == name) {
          found = true;
          AppStartGame(static_cast<int>(i), 1);
          break;
        }
      }
      if (!found) {
        // The search left the last driver active, so the choice is undone.
        nEmuActiveDriver = EmuNoDriver;
        char text[384];
        // The name is cut at 283 characters, which leaves room in text for the rest of the
        // sentence.
        std::snprintf(text, sizeof(text), "%.*s is not supported by Zorvane.", 283, word.c_str());
        AppAlert(text, 0);
        return 1;
      }
    }
  }
  if (bGameLoaded && bVidExclusive) {
    AppPostMsg(AppMsgType::Recreate);
  } else {
    AppMenuSetEnabled();
  }
  return 0;
}
