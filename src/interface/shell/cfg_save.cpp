#include "interface/shell/cfg_save.h"

#include <string>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_ini.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/safe_file.h"

namespace {

std::string gameSaved;
uint32_t gameDriver = EmuNoDriver;  // the game whose file gameSaved stands for

}  // namespace

int CfgSaveChanged() {
  int failed = 0;
  // The first call only takes the settings as the file's.
  if (CfgAppIniChanged() && !bEscQuits) failed |= CfgWriteAppIni();
  if (!bGameLoaded || !pBindRecords) {
    gameDriver = EmuNoDriver;
    return failed;
  }
  const std::string game = CfgGameIniText();
  if (gameDriver != nEmuActiveDriver) {
    // Just started: its file holds what it was started with.
    gameDriver = nEmuActiveDriver;
    gameSaved = game;
  } else if (bSaveInputs && game != gameSaved) {
    if (SafeWriteFile(CfgGameIniPath(), game) == 0) {
      gameSaved = game;
    } else {
      failed = 1;
    }
  }
  return failed;
}
