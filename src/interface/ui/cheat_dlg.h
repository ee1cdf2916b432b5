// "Edit cheat settings": a modeless window listing the running game's cheats
// with their current options; choosing an option of the selected cheat takes
// effect at once, "Defaults" selects every cheat's default, OK keeps the
// changes and Cancel (or closing the window) puts back every cheat's option
// from the dialog's opening. The game pauses while it is open when
// bAutoPause is set outside netplay.
#pragma once

#include <string>
#include <vector>

// Opens the dialog (replacing an open one): 0, or 1 when no game runs.
int DlgCheats();
bool CheatDlgIsOpen();
// Draws the dialog when open; call between ImGui::NewFrame and ImGui::Render.
void CheatDlgDraw();
// Closes the dialog as Cancel does (game stop calls it).
void CheatDlgDestroy();

// What the dialog shows and what its controls do.
struct CheatDlgRow {
  std::string szName;
  std::string szStatus;
};
std::vector<CheatDlgRow> CheatDlgRows();
// Selects a row: the drop-down then lists that cheat's options.
void CheatDlgSelectRow(int row);
int CheatDlgSelectedRow();  // -1 for none
std::vector<std::string> CheatDlgChoices();
int CheatDlgChosen();  // the drop-down's selected entry, -1 for none
// Chooses entry k of the drop-down.
void CheatDlgChoose(int k);
void CheatDlgDefaults();
void CheatDlgOk();
void CheatDlgCancel();
