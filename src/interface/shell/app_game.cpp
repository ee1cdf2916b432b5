#include "interface/shell/app_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_media.h"
#include "interface/shell/app_seams.h"
#include "interface/shell/app_start.h"
#include "interface/shell/rom_check.h"

uint8_t bAutoStateLoaded = 0;

namespace {

void SilenceMixBuffer() {
  if (bAudReady && pAudMixBuffer) {
    std::memset(pAudMixBuffer, 0, static_cast<std::size_t>(std::max(nAudSegSamples, 0)) * 4);
  }
}

void ShowRomReport() {
  if (nRomCheckFlags == 0) return;
  const bool error = nRomCheckFlags & RomFlagEssentialMissing;
  const char* caption = error ? "Zorvane Error" : "Zorvane Warning";
  const int icon = error ? AppBoxError : AppBoxWarning;
  if (nRomCheckFlags & RomFlagNoArchive) {
    AppMessageBox(caption, RomReportSummary.szText.c_str(), icon);
    return;
  }
  const std::string question =
      RomReportSummary.szText + "\nWould you like more detailed information?\n(For experts only!)\n";
  if (AppMessageBox(caption, question.c_str(), icon | AppBoxYesNo) == 1) {
    AppMessageBox(caption, RomReportDetail.szText.c_str(), icon);
  }
}

}  // namespace

void AppSayIfSilent() {
  // Without an audio device the clock paces the game.
  if (bGameLoaded && !bAudReady) AppVidStatusShow("No sound", 0, 0, 5);
}

int AppInitGameDriver() {
  std::array<std::string, RomArchiveSlots> owned;
  const int names = RomBuildArchiveList(owned);
  int failed = 0;
  if (names == 0) {
    failed = EmuDrvInit() != 0;
  } else {
    RomCheckSet(0);
    ShowRomReport();
    failed = EmuDrvInit() != 0;
    RomCheckDone();
  }
  RomClearArchiveList();
  return failed;
}

bool AppGameRomsPresent(int driver) {
  if (driver < 0 || static_cast<uint32_t>(driver) >= nEmuDriverCount) return false;
  const uint32_t saved = nEmuActiveDriver;
  nEmuActiveDriver = static_cast<uint32_t>(driver);
  std::array<std::string, RomArchiveSlots> owned;
  bool present = true;
  if (RomBuildArchiveList(owned) > 0) {
    RomCheckSet(0);
    present = (nRomCheckFlags & (RomFlagEssentialMissing | RomFlagNoArchive)) == 0;
    RomCheckDone();
  }
  RomClearArchiveList();
  nEmuActiveDriver = saved;
  return present;
}

int AppStartGame(int driver, int extras) {
  AppStopGame();
  nEmuActiveDriver = static_cast<uint32_t>(driver);
  if (static_cast<uint32_t>(driver) >= nEmuDriverCount) return 1;
  if (AppInitGameDriver() != 0) {
    // Undo whatever the driver's init did before it stopped.
    EmuDrvExit();
    SeamScrnUpdateCaption();
    char text[300];
    const char* name = EmuDrvGetText(EmuTextFullName);
    std::snprintf(text, sizeof(text), "There was an error starting '%s'.\n", name ? name : "");
    AppMessageBox("Zorvane Error", text, AppBoxError);
    // No game is loaded and none is selected.
    nEmuActiveDriver = EmuNoDriver;
    return 1;
  }
  SeamBindInit();
  SeamCfgReadGameIni(1);
  SeamBindApplyDefaults();
  bGameLoaded = 1;
  bAutoStateLoaded = 0;
  if (bNetplay) {
    SeamNetFindInputRanges();
  } else if (extras) {
    SeamStatePerGameFile(0);
    bAutoStateLoaded = 1;
    SeamCheatLoadGameFile();
  }
  AppMediaStop(1);
  AppMediaStart();
  SeamScrnUpdateCaption();
  if (AppVidInit() != 0) {
    AppAlert("VidInit Failed", 0);
    return 1;
  }
  AppSayIfSilent();
  nEmuLayerMask = 0xFF;
  AppResetClock();
  return 0;
}

int AppStopGame() {
  AppVidShutdown();
  SeamScrnRepaint();
  SeamDestroyGameDialogs();
  if (bGameLoaded) {
    if (bAutoStateLoaded) {
      SeamStatePerGameFile(1);
      bAutoStateLoaded = 0;
    }
    SeamCfgWriteGameIni(bSaveInputs);
    SeamBindExit();
    EmuDrvExit();
  }
  bGameLoaded = 0;
  bPaused = 0;
  SilenceMixBuffer();
  nEmuActiveDriver = EmuNoDriver;
  return 0;
}
