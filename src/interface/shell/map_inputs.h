// "Map Game Inputs": a modeless tool window listing every game input and
// macro of the running game with its binding and live state, from which one
// row is edited, rows are cleared with Delete, and a device's default layout
// or a preset file is applied to one player (optionally made the default).
// The window draws what this module keeps; the actions are here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/shell/map_list.h"


// Opens the dialog (an open one is closed first); 1 when no game is loaded.
int DlgMapInputs();
// Closes it: the pause it set is lifted unless the user paused.
void DlgMapInputsClose();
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
