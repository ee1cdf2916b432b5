/*
 * Runs the cheat settings dialog, whose choices take effect at once and are undone unless
 * confirmed. DlgCheats records the current option of the cheats in the list, the choose and
 * defaults calls change the options through CheatSelectOption, and Close puts the recorded ones
 * back unless OK was pressed. CheatDlgDraw rebuilds the view on each call and turns the input it
 * gets back into those same calls.
 */
#include "interface/ui/cheat_dlg.h"

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/cheat_engine.h"
#include "interface/ui/settings_list_dlg.h"

namespace {

bool bCheatDlgOpen = false;
bool bCheatDlgOk = false;
uint32_t nCheatDlgDriver = EmuNoDriver;  // the game the dialog was opened on
int nCheatDlgRow = -1;                   // the selected cheat
std::vector<std::string> cheatDlgChoices;
// Index into cheatDlgChoices, or -1 when the cheat's current option is not among them.
int nCheatDlgChosen = -1;
std::vector<int32_t> cheatDlgUndo;  // every cheat's option at the opening

// Every cheat's options from 0 up to the first one the file does not define.
void FillChoices() {
  cheatDlgChoices.clear();
  nCheatDlgChosen = -1;
  const CheatRecord* c = CheatAt(nCheatDlgRow);
  if (!c) return;
  // Stopping at the first gap keeps list positions equal to option numbers, which lets
  // CheatDlgChoose pass its k straight to CheatSelectOption.
  for (int n = 0; n < CheatOptionCount && c->pOption[n]; ++n) {
    cheatDlgChoices.push_back(std::string(c->szName) + ": " + c->pOption[n]->szName);
  }
  if (c->nCurrent >= 0 && c->nCurrent < static_cast<int>(cheatDlgChoices.size())) nCheatDlgChosen = c->nCurrent;
}

void Close(bool restore) {
  // Closing twice is harmless to the pause: SettingsListResumeOnClose runs once for each opening.
  if (!bCheatDlgOpen) return;
  if (restore && !bCheatDlgOk) {
    // Matches by position, so entry i has to belong to cheat i, as it did when the dialog opened.
    for (std::size_t i = 0; i < cheatDlgUndo.size(); ++i) CheatSelectOption(static_cast<int>(i), cheatDlgUndo[i]);
  }
  bCheatDlgOpen = false;
  cheatDlgUndo.clear();
  cheatDlgChoices.clear();
  nCheatDlgRow = nCheatDlgChosen = -1;
  SettingsListResumeOnClose();
}

}  // namespace

int DlgCheats() {
  if (!bGameLoaded) return 1;
  bCheatDlgOk = false;
  // A dialog still open is closed as if cancelled. That also empties the undo list, which would
  // otherwise grow a second set of entries below.
  Close(true);
  bCheatDlgOk = false;
  nCheatDlgDriver = nEmuActiveDriver;
  for (const CheatRecord* c = pCheatList; c; c = c->pNext) cheatDlgUndo.push_back(c->nCurrent);
  bCheatDlgOpen = true;
  SettingsListPauseOnOpen();
  return 0;
}

bool CheatDlgIsOpen() { return bCheatDlgOpen; }

void CheatDlgDestroy() { Close(true); }

std::vector<CheatDlgRow> CheatDlgRows() {
  std::vector<CheatDlgRow> rows;
  for (const CheatRecord* c = pCheatList; c; c = c->pNext) {
    // The range is tested before the option is looked up, so a current option of -1 gives an empty
    // status.
    const bool defined = c->nCurrent >= 0 && c->nCurrent < CheatOptionCount && c->pOption[c->nCurrent];
    rows.push_back({c->szName, defined ? c->pOption[c->nCurrent]->szName : ""});
  }
  return rows;
}

void CheatDlgSelectRow(int row) {
  if (!bCheatDlgOpen) return;
  nCheatDlgRow = CheatAt(row) ? row : -1;
  FillChoices();
}

int CheatDlgSelectedRow() { return nCheatDlgRow; }
std::vector<std::string> CheatDlgChoices() { return cheatDlgChoices; }
int CheatDlgChosen() { return nCheatDlgChosen; }

void CheatDlgChoose(int k) {
  if (!bCheatDlgOpen || nCheatDlgRow < 0 || k < 0 || k >= static_cast<int>(cheatDlgChoices.size())) return;
  CheatSelectOption(nCheatDlgRow, k);
  nCheatDlgChosen = k;
}

void CheatDlgDefaults() {
  if (!bCheatDlgOpen) return;
  // Sets -1 on the cheats up to the first index without one. The undo list is untouched, so Cancel
  // still brings the earlier options back.
  for (int i = 0; CheatAt(i); ++i) CheatSelectOption(i, -1);
  nCheatDlgRow = -1;
  FillChoices();
}

void CheatDlgOk() {
  if (!bCheatDlgOpen) return;
  // Makes Close skip the restore although it is called with true.
  bCheatDlgOk = true;
  Close(true);
}

void CheatDlgCancel() { Close(true); }

void CheatDlgDraw() {
  if (!bCheatDlgOpen) return;
  // The game it was opened on has gone: nothing is left to put back.
  if (!bGameLoaded || nEmuActiveDriver != nCheatDlgDriver) {
    // Restoring here would apply the old game's options by position to whatever cheats are loaded
    // now.
    Close(false);
    return;
  }
  SettingsListView view{"Edit cheat settings", "Select a cheat to change it.", {"Cheat name", "Status"}, 164.0f,
                        {},                    nCheatDlgRow,                   cheatDlgChoices,          nCheatDlgChosen};
  for (CheatDlgRow& r : CheatDlgRows()) view.rows.emplace_back(std::move(r.szName), std::move(r.szStatus));
  const SettingsListInput in = SettingsListDraw(view);
  switch (in.action) {
    case SettingsListAction::SelectRow: CheatDlgSelectRow(in.nIndex); break;
    case SettingsListAction::Choose: CheatDlgChoose(in.nIndex); break;
    case SettingsListAction::Defaults: CheatDlgDefaults(); break;
    case SettingsListAction::Ok: CheatDlgOk(); break;
    case SettingsListAction::Cancel: CheatDlgCancel(); break;
    case SettingsListAction::None: break;
  }
}
