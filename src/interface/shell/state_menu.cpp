/*
 * Turns menu slots into state file names, runs the load or save and shows failures in an alert.
 * Slot 0 gets its name from the file dialog, which takes its starting text from szAppFileName and
 * leaves the choice there. The automatic state takes a separate, silent path: a game hook loads it
 * at start and sets bAutoStateLoaded, and the stop hook saves only while that flag is set.
 */
#include "interface/shell/state_menu.h"

#include <cstdio>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/state_chunk.h"
#include "interface/shell/state_files.h"

namespace {

const char* ShortName() {
  const char* s = EmuDrvSelected() ? EmuDrvGetText(EmuTextShortName) : nullptr;
  return s ? s : "";
}

AppFileRequest StateRequest(int save) {
  return {save, save ? "Save State" : "Load State", "Zorvane Save States (*.zs)", "*.zs", "state", "zs", save};
}

}  // namespace

std::string StateSlotName(int slot) {
  char name[AppFileNameLen];
  // The slot is printed in hex, so slot 10 of a game named "abc" gives "state/abc 0a.zs".
  std::snprintf(name, sizeof(name), "state/%s %02x.zs", ShortName(), slot);
  return name;
}

std::string StatePerGameName() {
  char name[AppFileNameLen];
  std::snprintf(name, sizeof(name), "cfg/%.8s.zs", ShortName());
  return name;
}

int StateMenuLoad(int slot) {
  std::string name;
  if (slot > 0) {
    if (!bGameLoaded) return 1;
    name = StateSlotName(slot);
  } else {
    if (bGameLoaded) {
      // With a game running, the pattern narrows the dialog to names that begin with its short
      // name, cut to 8 characters.
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%.8s*.zs", ShortName());
    } else {
      std::snprintf(szAppFileName, sizeof(szAppFileName), "*.zs");
    }
    if (AppFileDialog(StateRequest(0)) != 0) return 1;
    name = szAppFileName;
  }
  StateLoadAndReport(name.c_str(), 1);
  return 0;
}

int StateLoadAndReport(const char* name, int all) {
  const int result = StateLoadNamedFile(name, all);
  switch (result) {
    case 0:
      // A paused game shows the frame it was loaded at.
      if (bPaused && bGameLoaded) {
        AppVidRedrawImage();
        AppRepaint();
      }
      break;
    case 3:
      AppAlert("The save state is for the wrong game.", 0);
      break;
    case 4:
      AppAlert("This state is too old and cannot be loaded.", 0);
      break;
    case 5:
      AppAlert("Emulator is too old to load this state.", 0);
      break;
    case 6:
      AppAlert("The ROMs of the game this state is for were not found.", 0);
      break;
    // Takes in 1 (the file did not open), 2 (wrong magic) and any code without a text of its own.
    default:
      AppAlert("Error loading state", 0);
  }
  return result;
}

int StateMenuSave(int slot) {
  if (!bGameLoaded) return 1;
  std::string name;
  if (slot > 0) {
    name = StateSlotName(slot);
  } else {
    std::snprintf(szAppFileName, sizeof(szAppFileName), "%.8s", ShortName());
    if (AppFileDialog(StateRequest(1)) != 0) return 1;
    name = szAppFileName;
  }
  if (StateSaveFile(AppHomePath(name), 1) != 0) AppAlert("Error saving state", 1);
  return 0;
}

namespace {

void AutoStateStarted(int extras) {
  // Cleared before the early return, so a netplay game or one started without extras does not
  // inherit the flag, and its stop saves nothing.
  bAutoStateLoaded = 0;
  if (bNetplay || !extras) return;
  StatePerGameFile(0);
  bAutoStateLoaded = 1;  // whether or not the file existed
}

void AutoStateStopping() {
  if (!bGameLoaded || !bAutoStateLoaded) return;
  StatePerGameFile(1);
  // A second stop without a new start then finds the flag clear and does not write the file again.
  bAutoStateLoaded = 0;
}

constexpr AppGameHook kAutoState = {AutoStateStarted, AutoStateStopping};

}  // namespace

void StateInstallGameHook() { AppAddGameHook(&kAutoState); }

int StatePerGameFile(int save) {
  const std::string path = AppHomePath(StatePerGameName());
  if (save) return StateSaveFile(path, bDrvSaveAll);
  const int result = StateLoadFile(path, bDrvSaveAll, true);
  // A full load that fails for any reason is tried once more without the running state, and the
  // second result is the one returned. sameGameOnly stays true, so the retry still refuses another
  // game's state.
  if (result != 0 && bDrvSaveAll) return StateLoadFile(path, 0, true);
  return result;
}
