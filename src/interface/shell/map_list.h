// The list of "Map Game Inputs": the dialog's state, and its rows of game
// inputs and macros with their bindings and live states, which the dialog
// and the key capture windows refresh.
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

// The rows there are (inputs and macros), and whether record is a macro row.
uint32_t MapInputsRowCount();
bool MapInputsIsMacroRow(uint32_t record);

// The live state column made anew from the game's inputs (the window does
// this every third step); 1 when the list is not shown.
int DlgMapInputsRefresh();
// The rows' names and bindings made anew (bRebuild: the rows themselves
// too); 1 when the list is not shown.
int DlgMapInputsList(int bRebuild);
// The "Mapped to" column made anew; 1 when the list is not shown.
int DlgMapInputsMappings();
