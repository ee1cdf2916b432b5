// "Edit DIPswitch settings": a modeless window listing each DIP setting of
// the running game with its current option; choosing an option of the
// selected setting changes the DIP bytes in the bindings at once (the game
// reads them at its next frame), "Defaults" applies the driver's default
// records, OK keeps the changes and Cancel (or closing the window) puts back
// the bytes from the dialog's opening. The game pauses while it is open
// when bAutoPause is set outside netplay.
#pragma once

#include <string>
#include <vector>

// Opens the dialog (replacing an open one): 0, or 1 when no game runs.
int DlgDips();
bool DipDlgIsOpen();
// Draws the dialog when open; call between ImGui::NewFrame and ImGui::Render.
void DipDlgDraw();
// Closes the dialog as Cancel does (game stop calls it).
void DipDlgDestroy();

// What the dialog shows and what its controls do.
struct DipDlgRow {
  std::string szGroup;
  std::string szSetting;
};
std::vector<DipDlgRow> DipDlgRows();
void DipDlgSelectRow(int row);
int DipDlgSelectedRow();  // -1 for none
std::vector<std::string> DipDlgChoices();
int DipDlgChosen();  // -1 for none
void DipDlgChoose(int k);
void DipDlgDefaults();
void DipDlgOk();
void DipDlgCancel();
