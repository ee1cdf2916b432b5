// The menu commands' entry points into features that connect themselves
// later. Each member is nullptr until its feature sets it; while it is
// nullptr the items it serves are greyed and their commands do nothing.
//
// member                 commands
// pDlgSelectGame         10001 Load game (returns the chosen driver index, or -1)
// pNetStartSession       10002 Play via netplay (modal; the game runs inside it)
// pNetEndGame            10006 Exit game and 10010 Exit emulator during netplay
// pCheatsPermit          10006 Exit game during netplay (cheats allowed again)
// pDlgMapInputs          10007 Map game inputs
// pDlgDips               10009 Set dipswitches
// pReplayStartPlayback   10003 Replay input (nullptr name: ask for the file)
// pReplayStartRecording  10004 Record input
// pReplayEnd             10005 Stop replay/record
// pStateMenuLoad         10020 State Load (slot 0: the file dialog)
// pStateMenuSave         10021 State Save (slot 0: the file dialog)
// pWavStart              19006 Log to file
// pWavStop               19007 Stop logging
// pShotSave              10318 Save snapshot (0, or the error code)
// pDlgShotsFactory       10317 Shot factory
// pDlgCheats             10306 Enable cheats
// pCheatListExists       10306 (the running game has cheats)
// pDlgGamma              10153 Other Gamma value
// pDlgResolution         10135 Other full-screen resolution
// pDlgSoundBuffer        10200 Buffer size
// pDlgAbout              10504 About Zorvane
// pDlgScanIntensity      20107 Set scanline intensity
// pDlgFeedback           20108 Set phosphor feedback intensity
// pDlgProjection         20109 Set 3D projection properties
#pragma once

struct MenuFeatureOps {
  int (*pDlgSelectGame)();
  int (*pNetStartSession)();
  int (*pNetEndGame)();
  void (*pCheatsPermit)();
  int (*pDlgMapInputs)();
  int (*pDlgDips)();
  int (*pReplayStartPlayback)(const char* name);
  int (*pReplayStartRecording)();
  int (*pReplayEnd)();
  int (*pStateMenuLoad)(int slot);
  int (*pStateMenuSave)(int slot);
  int (*pWavStart)();
  int (*pWavStop)();
  int (*pShotSave)();
  int (*pDlgShotsFactory)();
  int (*pDlgCheats)();
  bool (*pCheatListExists)();
  int (*pDlgGamma)();
  int (*pDlgResolution)();
  int (*pDlgSoundBuffer)();
  int (*pDlgAbout)();
  int (*pDlgScanIntensity)();
  int (*pDlgFeedback)();
  int (*pDlgProjection)();
};

// The program's table (menu_commands.cpp); features fill their members.
extern MenuFeatureOps MenuFeatures;

// True when the feature that command id needs is connected (or it needs
// none).
bool MenuFeatureReady(int id);
