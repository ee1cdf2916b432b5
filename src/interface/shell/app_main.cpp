/*
 * Brings the program up, runs the main loop and takes it down. Folders and settings come before
 * the services, media and game list, and shut-down stops netplay and the game before the media and
 * core go.
 */
#include "interface/shell/app_main.h"

#include "core/emu.h"
#include "interface/shell/app_cmdline.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_ini.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_patterns.h"
#include "interface/shell/app_start.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/cheat_file.h"
#include "interface/shell/net_glue.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/state_menu.h"

void AppInstallGameFeatures() {
  StateInstallGameHook();
  CheatInstallGameHook();
  NetInstallGameHook();
}

int AppStartUp(int argc, const char* const* argv) {
  nAppExitCode = 0;
  AppSetHomeFolder(argc > 0 ? argv[0] : nullptr);
  AppBuildVersionText();
  AppMakeDataFolders();
  AppInstallPatterns();
  AppSetCommandLine(argc, argv);
  NetInit();
  // The data folders already exist by now, so a first start can leave a settings file with the
  // current values.
  if (CfgReadAppIni() == 1) CfgWriteAppIni();
  AppSetThreadPriority();
  bCheatsPermitted = 1;
  CheatInstallServices();
  AppInstallGameFeatures();
  EmuLibInit();
  AppVidGammaInit();
  AppMediaStart();
  RomListInit();
  return AppParseCommandLine();
}

int AppShutDown() {
  NetShutdown();
  AppStopGame();
  RomListFree();
  AppMediaStop(1);
  EmuLibExit();
  // Written near the end, so it records settings as they stand after the game and media have
  // stopped.
  CfgWriteAppIni();
  return 0;
}

int AppRun(int argc, const char* const* argv) {
  // Shut-down also follows a start-up that asked to end at once.
  if (AppStartUp(argc, argv) == 0) AppMainLoop();
  AppShutDown();
  return nAppExitCode;
}
