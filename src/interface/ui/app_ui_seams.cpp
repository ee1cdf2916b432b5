// The program's table of the shell's calls into its later parts: each part
// that is built fills its own lines; a call left empty does what the shell's
// seam gives for it (nothing, or the bindings' own call).
#include "interface/ui/app_ui_seams.h"

#include "interface/netplay/net_layer.h"
#include "interface/shell/app_seams.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/net_glue.h"
#include "interface/shell/png_shot.h"
#include "interface/shell/replay.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/shots.h"
#include "interface/shell/state_files.h"
#include "interface/shell/state_menu.h"
#include "interface/shell/wav_log.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/cheat_dlg.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/dip_dlg.h"
#include "interface/ui/file_picker.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_commands.h"
#include "interface/ui/net_lobby.h"
#include "interface/ui/scrn_window.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"

namespace {

// A game's stop closes every dialog that works on its inputs or memory.
int DestroyGameDialogs() {
  UiDestroyGameDialogs();
  CheatDlgDestroy();
  DipDlgDestroy();
  return 0;
}

const AppSeamOps kUiSeams = {
    // Save states.
    .pStateLoadFile = StateLoadAndReport,
    .pStatePerGameFile = StatePerGameFile,
    .pStateMenuSave = StateMenuSave,
    .pStateMenuLoad = StateMenuLoad,

    // Recordings.
    .pReplayStartPlayback = ReplayStartPlayback,
    .pReplayReadFrame = ReplayReadFrame,
    .pReplayWriteFrame = ReplayWriteFrame,
    .pReplayEnd = ReplayEnd,

    // Cheats.
    .pCheatLoadGameFile = CheatLoadGameFile,

    // Input bindings and the per-game file (the shell's own when empty).
    .pBindInit = nullptr,
    .pBindExit = nullptr,
    .pBindRefresh = nullptr,
    .pBindSliders = nullptr,
    .pBindApplyDefaults = nullptr,
    .pCfgReadGameIni = nullptr,
    .pCfgWriteGameIni = nullptr,

    // The WAV log.
    .pWavLogOpen = WavLogOpen,
    .pWavLogWrite = WavLogWrite,
    .pWavStop = WavStop,

    // Netplay.
    .pNetInit = NetInit,
    .pNetShutdown = NetShutdown,
    .pNetChatSend = NetChatSend,
    .pNetFindInputRanges = NetFindInputRanges,
    .pNetExchangeInputs = NetExchangeInputs,

    // Menus, the main window's caption and chat line.
    .pMenuSetEnabled = [] { return MenuSetEnabled(), 0; },
    .pMenuSetChecks = [] { return MenuSetChecks(), 0; },
    .pMenuKeyboard = MenuKeyboard,
    .pMenuCommand = [](int command) { return ScrnCommand(command), 0; },
    .pScrnUpdateCaption = ScrnUpdateCaption,
    .pScrnFitWindow = ScrnFitWindow,
    .pScrnRepaint = ScrnRepaint,
    .pChatOpen = ScrnChatIsOpen,
    .pChatText = ScrnChatText,
    .pScrnChatOpen = ScrnChatOpen,
    .pScrnChatClose = ScrnChatClose,

    // The tool dialogs.
    .pFilterDialogMessage = UiFilterDialogMessage,
    .pDestroyGameDialogs = DestroyGameDialogs,
    .pDlgMapInputsRefresh = UiDlgMapInputsRefresh,
    .pDlgPressKeyPoll = UiDlgPressKeyPoll,
};

}  // namespace

void UiInstallSeams() {
  pAppSeams = &kUiSeams;
  // The file dialogs of states, recordings and the WAV log.
  pAppFileDialogHook = FilePickerDialog;
  // The Shots Factory's Capture takes a snapshot.
  pShotsSaveHook = ShotSave;
  // The availability scan behind "Analyzing Romsets...", and the window
  // kept answering while a set's ROMs load.
  UiInstallScanDialog();
  pRomLoadingHook = ScrnRomLoading;
  // Netplay: the layer's lobby.
  NetLobbyInstall();
}
