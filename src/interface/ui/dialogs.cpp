#include "interface/ui/dialogs.h"

#include "interface/shell/map_inputs.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/shots.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"

void UiDrawDialogs() {
  // The modeless windows first, so that a modal dialog stays above them.
  // They read the running game's driver, which the availability scan owns
  // while it runs: they come back when it ends.
  if (!RomScanRunning()) {
    UiDrawToolDialogs();
    CheatDlgDraw();
    DipDlgDraw();
  }
  if (GameSelDlgIsOpen()) {
    GameSelDlgDraw();  // with the folder and scan dialogs inside it
  } else {
    RomPathsDlgDraw();
    RomScanDlgDraw();
  }
  SettingsDlgDraw();
}

bool UiModalOpen() {
  return RomPathsDlgIsOpen() || RomScanDlgIsOpen() || GameSelDlgIsOpen() || SettingsDlgIsOpen();
}

bool UiDialogHoldsPause() { return MapInputsDlg.bOpen || CheatDlgIsOpen() || DipDlgIsOpen() || ShotsDlg.bOpen; }
