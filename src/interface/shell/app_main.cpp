#include "interface/shell/app_main.h"

#include "core/emu.h"
#include "interface/media/vid_colour.h"
#include "interface/shell/app_cmdline.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_ini.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_media.h"
#include "interface/shell/app_patterns.h"
#include "interface/shell/app_seams.h"
#include "interface/shell/app_start.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/rom_scan.h"

int AppStartUp(int argc, const char* const* argv) {
  nAppExitCode = 0;
  AppSetHomeFolder(argc > 0 ? argv[0] : nullptr);
  AppBuildVersionText();
  AppMakeDataFolders();
  AppInstallPatterns();
  AppSetCommandLine(argc, argv);
  SeamNetInit();
  if (CfgReadAppIni() == 1) CfgWriteAppIni();
  AppSetThreadPriority();
  bCheatsPermitted = 1;
  CheatInstallServices();
  EmuLibInit();
  VidGammaTableInit();
  AppMediaStart();
  RomListInit();
  return AppParseCommandLine();
}

int AppShutDown() {
  SeamNetShutdown();
  AppStopGame();
  RomListFree();
  AppMediaStop(1);
  EmuLibExit();
  CfgWriteAppIni();
  return 0;
}

int AppRun(int argc, const char* const* argv) {
  if (AppStartUp(argc, argv) == 0) AppMainLoop();
  AppShutDown();
  return nAppExitCode;
}
