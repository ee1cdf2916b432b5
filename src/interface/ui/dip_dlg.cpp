/*
 * Keeps the state of the DIP-switch window and turns its controls into changes of the DIP bytes in
 * the bindings. DlgDips takes the driver's DIP list and a copy of the bytes at the opening; rows
 * and the current choice are then worked out from the binding bytes read afresh. DipDlgDraw passes
 * each user action to the same functions that other code can call directly. Every way out goes
 * through Close, which puts the saved bytes back unless OK was given or the game has changed.
 */
#include "interface/ui/dip_dlg.h"

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/dip_model.h"
#include "interface/ui/settings_list_dlg.h"
#include "interface/ui/ui_frame.h"

namespace {

bool bDipDlgOpen = false;
bool bDipDlgOk = false;
uint32_t nDipDlgDriver = EmuNoDriver;
DipList dipDlgList;
DipBytes dipDlgUndo;     // the bytes the default records name, at the opening
int nDipDlgHeading = -1;  // the heading of the selected row
std::vector<std::string> dipDlgChoices;
int nDipDlgChosen = -1;

// A record may have a null text, from which no std::string may be built, so it becomes "".
const char* Text(const EmuDipInfo& r) { return r.szText ? r.szText : ""; }

// A paused game shows a changed DIP byte at once: the picture is drawn again
// with it.
void ShowIfPaused() {
  // Does nothing while the game runs. When paused, the bytes must reach the game before the
  // redraw, or the picture would still show the old setting.
  if (!bPaused || !bGameLoaded) return;
  DipWriteGameBytes();
  UiRedrawPaused();
}

bool HasText(int heading) {
  return heading >= 0 && heading < static_cast<int>(dipDlgList.size()) && dipDlgList[heading].szText &&
         dipDlgList[heading].szText[0];
}

// Rebuilds the drop-down for the selected heading; with none selected it ends up empty. A heading
// "Lives" with an option "3" gives the entry "Lives: 3", and a heading without text gives just
// "3".
void FillChoices() {
  dipDlgChoices.clear();
  nDipDlgChosen = -1;
  if (nDipDlgHeading < 0) return;
  for (const int i : DipChoices(dipDlgList, nDipDlgHeading)) {
    const std::string option = Text(dipDlgList[i]);
    dipDlgChoices.push_back(HasText(nDipDlgHeading) ? std::string(dipDlgList[nDipDlgHeading].szText) + ": " + option
                                                    : option);
  }
  nDipDlgChosen = DipCurrentChoice(dipDlgList, nDipDlgHeading, DipReadBindBytes());
}

// Ends the dialog once; further calls return at the top, so each pause on opening is matched by
// one resume. The bytes go back before the list and the undo copy are cleared, as the restore
// needs both.
void Close(bool restore) {
  if (!bDipDlgOpen) return;
  if (restore && !bDipDlgOk) {
    DipBytes bytes = DipReadBindBytes();
    DipRestoreDefaultBytes(dipDlgList, dipDlgUndo, bytes);
    DipWriteBindBytes(bytes);
    ShowIfPaused();
  }
  bDipDlgOpen = false;
  dipDlgList.clear();
  dipDlgUndo.clear();
  dipDlgChoices.clear();
  nDipDlgHeading = nDipDlgChosen = -1;
  SettingsListResumeOnClose();
}

}  // namespace

int DlgDips() {
  if (!bGameLoaded) return 1;
  bDipDlgOk = false;
  // Replacing an open dialog cancels it: its changes are undone first, so the undo copy taken
  // below holds the restored bytes.
  Close(true);
  bDipDlgOk = false;
  nDipDlgDriver = nEmuActiveDriver;
  dipDlgList = DipDriverList();
  dipDlgUndo = DipSaveDefaultBytes(dipDlgList, DipReadBindBytes());
  bDipDlgOpen = true;
  SettingsListPauseOnOpen();
  return 0;
}

bool DipDlgIsOpen() { return bDipDlgOpen; }

void DipDlgDestroy() { Close(true); }

std::vector<DipDlgRow> DipDlgRows() {
  std::vector<DipDlgRow> rows;
  if (!bDipDlgOpen) return rows;
  for (const DipRow& r : DipRows(dipDlgList, DipReadBindBytes())) {
    rows.push_back({r.nHeading >= 0 ? Text(dipDlgList[r.nHeading]) : "", Text(dipDlgList[r.nOption])});
  }
  return rows;
}

// The selection is kept as a heading index into the list, not as a row number, so it still fits
// when the rows are rebuilt. A row out of range, or one without a heading, selects nothing and
// empties the drop-down.
void DipDlgSelectRow(int row) {
  if (!bDipDlgOpen) return;
  const std::vector<DipRow> rows = DipRows(dipDlgList, DipReadBindBytes());
  nDipDlgHeading = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].nHeading : -1;
  FillChoices();
}

int DipDlgSelectedRow() {
  if (nDipDlgHeading < 0) return -1;
  const std::vector<DipRow> rows = DipRows(dipDlgList, DipReadBindBytes());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].nHeading == nDipDlgHeading) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> DipDlgChoices() { return dipDlgChoices; }
int DipDlgChosen() { return nDipDlgChosen; }

void DipDlgChoose(int k) {
  if (!bDipDlgOpen || nDipDlgHeading < 0) return;
  DipBytes bytes = DipReadBindBytes();
  // A refused choice leaves the bindings, the shown entry and the picture as they were.
  if (DipChoose(dipDlgList, nDipDlgHeading, k, bytes) != 0) return;
  DipWriteBindBytes(bytes);
  nDipDlgChosen = k;
  ShowIfPaused();
}

// Drops the selection but leaves the undo copy alone, so Cancel can still return to the bytes from
// the opening.
void DipDlgDefaults() {
  if (!bDipDlgOpen) return;
  DlgDipDefaults();
  nDipDlgHeading = -1;
  FillChoices();
  ShowIfPaused();
}

void DipDlgOk() {
  if (!bDipDlgOpen) return;
  // Set before Close, which then skips the restore although it is asked for one.
  bDipDlgOk = true;
  Close(true);
}

void DipDlgCancel() { Close(true); }

void DipDlgDraw() {
  if (!bDipDlgOpen) return;
  // The saved bytes belong to the driver the dialog was opened for, so when the game has ended or
  // changed, the dialog closes without writing them.
  if (!bGameLoaded || nEmuActiveDriver != nDipDlgDriver) {
    Close(false);
    return;
  }
  SettingsListView view{"Edit DIPswitch settings", "Select a setting to change it.", {"DIPswitch group", "Setting"},
                        128.0f, {}, DipDlgSelectedRow(), dipDlgChoices, nDipDlgChosen};
  for (DipDlgRow& r : DipDlgRows()) view.rows.emplace_back(std::move(r.szGroup), std::move(r.szSetting));
  const SettingsListInput in = SettingsListDraw(view);
  switch (in.action) {
    case SettingsListAction::SelectRow: DipDlgSelectRow(in.nIndex); break;
    case SettingsListAction::Choose: DipDlgChoose(in.nIndex); break;
    case SettingsListAction::Defaults: DipDlgDefaults(); break;
    case SettingsListAction::Ok: DipDlgOk(); break;
    case SettingsListAction::Cancel: DipDlgCancel(); break;
    case SettingsListAction::None: break;
  }
}
