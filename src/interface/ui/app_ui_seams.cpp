// What the program's window adds to the shell beside its host table: the
// dialogs of a game closed when it stops, the snapshot the Shots Factory
// takes and the netplay lobby.
#include "interface/ui/app_ui_seams.h"

#include "interface/shell/app_game.h"
#include "interface/shell/png_shot.h"
#include "interface/shell/shots.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/net_lobby.h"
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
}
