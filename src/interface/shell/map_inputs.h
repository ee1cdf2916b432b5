// "Map Game Inputs": a modeless tool window listing every game input and
// macro of the running game with its binding and live state, from which one
// row is edited, rows are cleared with Delete, and a device's default layout
// or a preset file is applied to one player (optionally made the default).
// The window draws what this module keeps; the actions are here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* MapInputsTitle = "Map Game Inputs";
inline constexpr int MapInputsDeviceCount = 8;  // device entries before the presets

struct MapInputsRow {
  uint32_t nRecord = 0;  // index into pBindRecords
  std::string szInput;   // "Game Input"
  std::string szMapped;  // "Mapped to"
  std::string szState;   // "State"
  bool bSelected = false;
};

struct MapInputsDialog {
  bool bOpen = false;
  std::vector<MapInputsRow> rows;
  std::vector<uint8_t> cache;  // the last value shown per game input
  bool bCacheValid = false;
  bool bHaveCache = false;
  bool bCursorShown = false;
  // The three drop-down lists: their entries, selections (-1 none) and
  // whether each list and the two buttons are enabled.
  std::vector<std::string> players, devices, modes;
  int nPlayer = -1, nDevice = -1, nMode = -1;
  bool bDeviceEnabled = false, bModeEnabled = false, bButtonsEnabled = false;
};
extern MapInputsDialog MapInputsDlg;

// Opens the dialog (an open one is closed first); 1 when no game is loaded.
int DlgMapInputs();
// Closes it: the pause it set is lifted unless the user paused.
void DlgMapInputsClose();
int DlgMapInputsRefresh();
int DlgMapInputsList(int bRebuild);
int DlgMapInputsMappings();
// Edits the first selected row (key capture, constant or custom macro).
int DlgMapInputsEdit();
int DlgMapInputsClear(uint32_t row);
// Delete in the list: every selected row cleared, the list refreshed.
void DlgMapInputsDeleteSelected();
int DlgMapInputsApply(int bMakeDefault);
int DlgMapInputsApplyDevice(int player, int device, int mode);
void DlgMapInputsFillCombos();
void DlgMapInputsFillModes(int player, int device);
// The three lists' selection changes.
void DlgMapInputsPlayerChanged(int player);
void DlgMapInputsDeviceChanged(int device);
void DlgMapInputsModeChanged(int mode);
// Background of a row in Windows colour form (0x00BBGGRR), or -1 for the default.
int DlgMapInputsRowColour(uint32_t record);
