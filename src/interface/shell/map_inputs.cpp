/*
 * Runs the window that maps a game's inputs: it opens and closes the dialog state in MapInputsDlg,
 * sends a selected row to the editor that fits it, clears rows and applies a whole layout to one
 * player. Choices flow from player to device to mode; each change resets what depends on it and
 * decides which lists and buttons are enabled. A device entry below MapInputsDeviceCount is a
 * built-in layout, and one from there on is a preset file. A player's default is packed into one
 * number, device in the low four bits and mode above.
 */
#include "interface/shell/map_inputs.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_defaults.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/inp_names.h"
#include "interface/shell/key_capture.h"

namespace {

constexpr const char* kDevices[MapInputsDeviceCount] = {
    "Keyboard",          "Joystick 0",           "Joystick 1",          "Joystick 2",
    "X-Arcade (left side)", "X-Arcade (right side)", "HotRod (left side)", "HotRod (right side)"};

// Every device entry has the mode list (the two HotRod entries too, so that
// applying them, which takes a mode, can be done).
bool HasModes(int device) { return device >= 0 && device < MapInputsDeviceCount; }

std::string PresetPath(int entry) { return "def\\" + MapInputsDlg.devices[entry] + ".ini"; }

void DisableLists() {
  MapInputsDialog& d = MapInputsDlg;
  d.bDeviceEnabled = d.bModeEnabled = d.bButtonsEnabled = false;
}

}  // namespace

int DlgMapInputs() {
  if (!bGameLoaded) return 1;
  // Closing first hides the cursor the old window showed, which the reset below would forget.
  if (MapInputsDlg.bOpen) DlgMapInputsClose();
  MapInputsDialog& d = MapInputsDlg;
  d = MapInputsDialog{};
  d.bOpen = true;
  if (bVidExclusive) {
    AppShowCursor(true);
    d.bCursorShown = true;
  }
  if (pBindRecords) {
    d.cache.assign(nBindInputs, 0);
    d.bHaveCache = true;
    DlgMapInputsList(1);
    DlgMapInputsFillCombos();
    DisableLists();
  }
  if (!bNetplay && bAutoPause) bPaused = 1;
  return 0;
}

void DlgMapInputsClose() {
  MapInputsDialog& d = MapInputsDlg;
  if (!d.bOpen) return;
  // Rolls back a Push still held in the capture dialog before the window state goes.
  DlgInputEditorsClose();
  // bUserPaused tells the user's own pause from the one set on opening; only the latter ends here.
  if (bPaused && !bUserPaused) bPaused = 0;
  if (d.bCursorShown) AppShowCursor(false);
  d = MapInputsDialog{};
}

int DlgMapInputsEdit() {
  MapInputsDialog& d = MapInputsDlg;
  const MapInputsRow* first = nullptr;
  for (const MapInputsRow& row : d.rows) {
    if (row.bSelected) {
      first = &row;
      break;
    }
  }
  if (!d.bOpen || !first || first->nRecord >= MapInputsRowCount()) return 1;
  // An open capture writes its saved binding back, so it is closed before the record's type and
  // kind choose the editor.
  DlgPressKeyClose();
  DlgEditConstantClose();
  nCaptureRow = first->nRecord;
  const BindRecord& r = pBindRecords[nCaptureRow];
  if (nCaptureRow < nBindInputs && r.nType == EmuInputDip) {
    DlgEditConstant();
  } else if (nCaptureRow >= nBindInputs && r.nKind == BindCustomMacro) {
    DlgMacro(nCaptureRow);
  } else {
    DlgPressKey();
  }
  return 0;
}

// An input loses its binding and a macro only its key, with nKey left in place. A DIP input keeps
// its value and returns 1, as does a row outside both groups.
int DlgMapInputsClear(uint32_t row) {
  int result = 1;
  if (pBindRecords && row < nBindInputs) {
    BindRecord& r = pBindRecords[row];
    if (r.nType != EmuInputDip) {
      r.nKind = BindUndefined;
      result = 0;
    }
  } else if (MapInputsIsMacroRow(row)) {
    pBindRecords[row].bKeySet = 0;
    result = 0;
  }
  BindFindAltMapped();
  return result;
}

void DlgMapInputsDeleteSelected() {
  for (const MapInputsRow& row : MapInputsDlg.rows) {
    if (row.bSelected) DlgMapInputsClear(row.nRecord);
  }
  DlgMapInputsList(0);
}

void DlgMapInputsFillCombos() {
  MapInputsDialog& d = MapInputsDlg;
  d.players = {"Player 1", "Player 2", "Player 3", "Player 4"};
  d.devices.assign(kDevices, kDevices + MapInputsDeviceCount);
  std::error_code ec;
  // A missing folder sets ec and ends the loop at once, leaving only the built-in devices.
  for (std::filesystem::directory_iterator it(AppHomePath("def"), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test leaves out a file called just .ini, whose entry would be empty.
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".ini") == 0 && it->is_regular_file(ec)) {
      d.devices.push_back(name.substr(0, name.size() - 4));
    }
  }
  d.nPlayer = d.nDevice = d.nMode = -1;
  d.modes.clear();
}

void DlgMapInputsFillModes(int player, int device) {
  MapInputsDialog& d = MapInputsDlg;
  int sel = -1;
  if (player >= 0 && player < AppPlayerCount && (nPlayerDefaultControls[player] & 0x0F) == device) {
    sel = nPlayerDefaultControls[player] >> 4;
  }
  d.modes.clear();
  // Stored modes are 0 Absolute, 1 Auto-center and 2 Normal. Only the three joysticks list
  // Absolute, so for the other devices a stored 1 or 2 becomes entry 0 or 1; DlgMapInputsApply
  // adds the 1 back.
  if (device >= 1 && device <= 3) {
    d.modes.emplace_back("Absolute");
  } else if (sel > 0) {
    --sel;
  }
  d.modes.emplace_back("Auto-center");
  d.modes.emplace_back("Normal");
  d.nMode = sel >= 0 && sel < static_cast<int>(d.modes.size()) ? sel : -1;
}

void DlgMapInputsPlayerChanged(int player) {
  MapInputsDialog& d = MapInputsDlg;
  d.nPlayer = player >= 0 && player < AppPlayerCount ? player : -1;
  if (d.nPlayer < 0) {
    d.nDevice = d.nMode = -1;
    DisableLists();
    return;
  }
  const int device = nPlayerDefaultControls[d.nPlayer] & 0x0F;
  d.nDevice = -1;
  if (device < MapInputsDeviceCount) {
    d.nDevice = device;
  } else {
    // A preset file: its entry, when the folder still has it.
    for (int e = MapInputsDeviceCount; e < static_cast<int>(d.devices.size()); ++e) {
      // PresetPath rebuilds the path that DlgMapInputsApply stored, so the two must keep the same
      // form.
      if (strcasecmp(PresetPath(e).c_str(), szPlayerDefaultIni[d.nPlayer]) == 0) d.nDevice = e;
    }
  }
  d.bDeviceEnabled = true;
  if (HasModes(d.nDevice)) {
    DlgMapInputsFillModes(d.nPlayer, d.nDevice);
    d.bModeEnabled = true;
  } else {
    d.nMode = -1;
    d.bModeEnabled = false;
  }
  d.bButtonsEnabled = true;
}

void DlgMapInputsDeviceChanged(int device) {
  MapInputsDialog& d = MapInputsDlg;
  d.nDevice = device >= 0 && device < static_cast<int>(d.devices.size()) ? device : -1;
  if (d.nPlayer < 0 || d.nDevice < 0) return;
  if (!HasModes(d.nDevice)) {
    d.bButtonsEnabled = true;
    d.nMode = -1;
    d.bModeEnabled = false;
    return;
  }
  d.bModeEnabled = true;
  DlgMapInputsFillModes(d.nPlayer, d.nDevice);
  // Without a selected mode the buttons stay off until DlgMapInputsModeChanged gets one, since
  // DlgMapInputsApply refuses a built-in device without a mode.
  d.bButtonsEnabled = d.nMode >= 0;
}

void DlgMapInputsModeChanged(int mode) {
  MapInputsDialog& d = MapInputsDlg;
  d.nMode = mode >= 0 && mode < static_cast<int>(d.modes.size()) ? mode : -1;
  if (d.nMode >= 0) d.bButtonsEnabled = true;
}

int DlgMapInputsApply(int bMakeDefault) {
  MapInputsDialog& d = MapInputsDlg;
  int p = d.nPlayer, dev = d.nDevice, m = 0;
  if (p < 0 || dev < 0) return 1;
  std::string path = "def\\";
  if (dev < MapInputsDeviceCount) {
    if (d.nMode < 0) return 1;
    m = (dev == 0 || dev >= 4) ? d.nMode + 1 : d.nMode;
    DlgMapInputsApplyDevice(p, dev, m);
  } else {
    path = PresetPath(dev);
    BindReadPreset(p, path.c_str(), 1);
    // 15 is not a built-in device number, so DlgMapInputsPlayerChanged knows to look up the file
    // in szPlayerDefaultIni instead.
    dev = 15;
    m = 0;
  }
  d.nPlayer = d.nDevice = d.nMode = -1;
  DisableLists();
  if (bMakeDefault) {
    // The shift binds first: device 2 with mode 1 gives 2 | 0x10 = 0x12.
    nPlayerDefaultControls[p] = dev | m << 4;
    std::snprintf(szPlayerDefaultIni[p], AppRomPathLen, "%s", path.c_str());
  }
  BindFindAltMapped();
  return 0;
}

int DlgMapInputsApplyDevice(int player, int device, int mode) {
  if (!pBindRecords) return 1;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    EmuInputInfo info{};
    // An input without info is still passed on, with an empty name.
    const char* name = (EmuDrvGetInputInfo(&info, static_cast<int>(i)) == 0 && info.szInfo) ? info.szInfo : "";
    BindDefaultForDevice(player, device, mode, pBindRecords[i], name);
  }
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    BindRecord& r = pBindRecords[nBindInputs + m];
    if ((r.nKind & 0xF0) == BindMacro) BindDefaultForDevice(player, device, mode, r, r.szName);
  }
  return 0;
}

int DlgMapInputsRowColour(uint32_t record) {
  if (!pBindRecords || record >= MapInputsRowCount()) return -1;
  const BindRecord& r = pBindRecords[record];
  if (record < nBindInputs) {
    if (r.nType != EmuInputDip) return -1;
    // Blue is the highest byte: 0xD7EFFF is red FF, green EF, blue D7, a pale cream.
    return r.nKind == BindUndefined ? 0xDFDFDF : 0xD7EFFF;
  }
  if ((r.nKind & 0xF0) != BindMacro) return -1;
  return r.bKeySet ? 0xCFCFFF : 0xEFEFFF;
}
