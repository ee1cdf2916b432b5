// The program's table of the shell's calls into its later parts: each part
// that is built fills its own lines; a call left empty does what the shell's
// seam gives for it (nothing, or the bindings' own call).
#include "interface/ui/app_ui_seams.h"

#include "interface/shell/app_seams.h"
#include "interface/shell/net_glue.h"
#include "interface/ui/net_lobby.h"

namespace {

const AppSeamOps kUiSeams = {
    // Save states.
    .pStateLoadFile = nullptr,
    .pStatePerGameFile = nullptr,
    .pStateMenuSave = nullptr,
    .pStateMenuLoad = nullptr,

    // Recordings.
    .pReplayStartPlayback = nullptr,
    .pReplayReadFrame = nullptr,
    .pReplayWriteFrame = nullptr,
    .pReplayEnd = nullptr,

    // Cheats.
    .pCheatLoadGameFile = nullptr,

    // Input bindings and the per-game file (the shell's own when empty).
    .pBindInit = nullptr,
    .pBindExit = nullptr,
    .pBindRefresh = nullptr,
    .pBindSliders = nullptr,
    .pBindApplyDefaults = nullptr,
    .pCfgReadGameIni = nullptr,
    .pCfgWriteGameIni = nullptr,

    // The WAV log.
    .pWavLogOpen = nullptr,
    .pWavLogWrite = nullptr,
    .pWavStop = nullptr,

    // Netplay.
    .pNetInit = NetInit,
    .pNetShutdown = NetShutdown,
    .pNetChatSend = NetChatSend,
    .pNetFindInputRanges = NetFindInputRanges,
    .pNetExchangeInputs = NetExchangeInputs,

    // Menus, the main window's caption and chat line.
    .pMenuSetEnabled = nullptr,
    .pMenuSetChecks = nullptr,
    .pMenuKeyboard = nullptr,
    .pMenuCommand = nullptr,
    .pScrnUpdateCaption = nullptr,
    .pScrnFitWindow = nullptr,
    .pScrnRepaint = nullptr,
    .pChatOpen = nullptr,
    .pChatText = nullptr,
    .pScrnChatOpen = nullptr,
    .pScrnChatClose = nullptr,

    // The tool dialogs.
    .pFilterDialogMessage = nullptr,
    .pDestroyGameDialogs = nullptr,
    .pDlgMapInputsRefresh = nullptr,
    .pDlgPressKeyPoll = nullptr,
};

}  // namespace

void UiInstallSeams() {
  pAppSeams = &kUiSeams;
  // Netplay: the layer's lobby.
  NetLobbyInstall();
}
