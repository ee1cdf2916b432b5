/*
 * Takes a game from selection to running and back. Starting first stops whatever runs, then checks
 * the ROMs, initialises the driver, reads bindings and settings, calls the hooks, and remakes the
 * media and video; stopping lets the hooks act while the driver and bindings still exist. The
 * pieces share nEmuActiveDriver, the selection that the ROM check and the driver's init work on,
 * and bGameLoaded, which decides whether stopping has anything to save or release.
 */
#include "interface/shell/app_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_pace.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_defaults.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/rom_check.h"

namespace {

// The features' hooks, in the order they were registered.
std::vector<const AppGameHook*> hooks;

void SilenceMixBuffer() {
  // A sample takes 4 bytes, so 735 samples clear 2940; a negative count becomes 0 before the cast,
  // which would otherwise turn it into a huge size.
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

// Only the pointer is kept, so the hook must live until AppClearGameHooks.
void AppAddGameHook(const AppGameHook* hook) {
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void AppClearGameHooks() { hooks.clear(); }

int AppInitGameDriver() {
  std::array<std::string, RomArchiveSlots> owned;
  const int names = RomBuildArchiveList(owned);
  int failed = 0;
  if (names == 0) {
    failed = EmuDrvInit() != 0;
  } else {
    RomCheckSet(0);
    ShowRomReport();
    // The init is tried even after a report of missing ROMs; its result alone decides failure.
    failed = EmuDrvInit() != 0;
    RomCheckDone();
  }
  RomClearArchiveList();
  return failed;
}

bool AppGameRomsPresent(int driver) {
  if (driver < 0 || static_cast<uint32_t>(driver) >= nEmuDriverCount) return false;
  const uint32_t saved = nEmuActiveDriver;
  // The check works on the selected driver, so the selection is swapped here and put back before
  // the return at the end.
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
    AppUpdateCaption();
    char text[300];
    // The name is fetched while the failed driver is still selected.
    const char* name = EmuDrvGetText(EmuTextFullName);
    std::snprintf(text, sizeof(text), "There was an error starting '%s'.\n", name ? name : "");
    AppMessageBox("Zorvane Error", text, AppBoxError);
    // No game is loaded and none is selected.
    nEmuActiveDriver = EmuNoDriver;
    return 1;
  }
  BindInit();
  CfgReadGameIni(1);
  BindApplyDefaults();
  bGameLoaded = 1;
  // A copy is walked, so a hook that adds or clears hooks does not disturb the loop.
  for (const AppGameHook* hook : std::vector<const AppGameHook*>(hooks)) {
    if (hook->pStarted) hook->pStarted(extras);
  }
  AppMediaStop(1);
  AppMediaStart();
  AppUpdateCaption();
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
  AppRepaint();
  for (const AppGameHook* hook : std::vector<const AppGameHook*>(hooks)) {
    if (hook->pStopping) hook->pStopping();
  }
  if (bGameLoaded) {
    // Saving comes before BindExit and EmuDrvExit, while the bindings and the driver are still up.
    CfgWriteGameIni(bSaveInputs);
    BindExit();
    EmuDrvExit();
  }
  bGameLoaded = 0;
  bPaused = 0;
  SilenceMixBuffer();
  nEmuActiveDriver = EmuNoDriver;
  return 0;
}
