// What the program's window adds to the shell beside its host table: the
// dialogs of a game closed when it stops, the snapshot the Shots Factory
// takes, the netplay lobby and the menu commands' features.
#include "interface/ui/app_ui_seams.h"

#include "interface/netplay/net_layer.h"
#include "interface/shell/app_game.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/net_glue.h"
#include "interface/shell/png_shot.h"
#include "interface/shell/replay.h"
#include "interface/shell/shots.h"
#include "interface/shell/state_menu.h"
#include "interface/shell/wav_log.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/menu_features.h"
#include "interface/ui/net_lobby.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"

namespace {

// A game's stop closes every dialog that works on its inputs or memory.
constexpr AppGameHook kGameDialogs = {nullptr, [] {
                                        UiDestroyGameDialogs();
                                        CheatDlgDestroy();
                                        DipDlgDestroy();
                                      }};

}  // namespace

void UiInstallSeams() {
  AppAddGameHook(&kGameDialogs);
  // The Shots Factory's Capture takes a snapshot.
  pShotsSaveHook = ShotSave;
  // Netplay: the layer's lobby.
  NetLobbyInstall();
  UiConnectMenuFeatures();
}

void UiConnectMenuFeatures() {
  MenuFeatureOps& f = MenuFeatures;
  f.pDlgSelectGame = DlgSelectGame;
  f.pCheatsPermit = [] { bCheatsPermitted = 1; };
  f.pDlgMapInputs = UiDlgMapInputs;
  f.pDlgDips = DlgDips;
  f.pReplayStartPlayback = ReplayStartPlayback;
  f.pReplayStartRecording = ReplayStartRecording;
  f.pReplayEnd = ReplayEnd;
  f.pStateMenuLoad = StateMenuLoad;
  f.pStateMenuSave = StateMenuSave;
  f.pWavStart = WavStart;
  f.pWavStop = WavStop;
  f.pShotSave = ShotSave;
  f.pDlgShotsFactory = UiDlgShotsFactory;
  f.pDlgCheats = DlgCheats;
  f.pCheatListExists = [] { return pCheatList != nullptr; };
  f.pDlgGamma = DlgGamma;
  f.pDlgResolution = DlgResolution;
  f.pDlgSoundBuffer = [] { return DlgSoundBuffer(0); };
  f.pDlgAbout = DlgAbout;
  f.pDlgScanIntensity = DlgScanIntensity;
  f.pDlgFeedback = DlgFeedback;
  f.pDlgProjection = DlgProjection;
  f.pNetStartSession = NetStartSession;
  f.pNetEndGame = NetLibEndGame;
}
