#include "interface/ui/dialogs.h"

#include "interface/shell/rom_scan.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/rom_scan_dlg.h"

bool (*pUiRunFrame)(void (*draw)()) = nullptr;

void UiDrawDialogs() {
  CheatDlgDraw();
  DipDlgDraw();
  RomPathsDlgDraw();
  RomScanDlgDraw();
}

bool UiModalOpen() { return RomPathsDlgIsOpen() || RomScanDlgIsOpen(); }

void UiInstallScanDialog() { pRomScanDialogHook = RomScanDlgRun; }
