// The shell's host in the program: video, the audio output paced by its
// segments and the input devices, all the media layer's own, and the main
// window with its menus, chat line and tool dialogs.
#include "interface/ui/app_media_sdl.h"

#include <SDL.h>

#include <cstdio>

#include "interface/media/aud_output.h"
#include "interface/media/inp_layer.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_main.h"
#include "interface/ui/app_ui_seams.h"
#include "interface/ui/app_window.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/file_picker.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_commands.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/scrn_window.h"
#include "interface/ui/tool_dialogs.h"
#include "interface/ui/ui_imgui.h"

namespace {

void Play() { AudPlay(); }
void Stop() { AudStop(); }
void Clear() { AudClear(); }
// Milliseconds in 32 bits wrap to 0 after about 49 days, so compare two readings by their unsigned
// difference.
uint32_t Ticks() { return SDL_GetTicks(); }
// SDL_Delay waits at least ms milliseconds; the system's scheduling can make it longer.
void Sleep(uint32_t ms) { SDL_Delay(ms); }

// The shell reaches the window and the media layer through this table. Designated initialisers
// must follow the order in which AppHostOps declares its members, so a new entry goes at its
// declared place, not at the end. The lambdas capture nothing, which is what lets them convert to
// plain function pointers.
const AppHostOps kHost = {
    .pMediaStart = MediaStart,
    .pMediaStop = MediaStop,
    .pVidInit = VidInit,
    .pVidShutdown = VidShutdown,
    .pVidRunFrame = VidRunFrame,
    .pVidRedrawImage = VidRedrawImage,
    .pVidPresent = ScrnPresent,
    .pVidStatusShow = VidStatusShow,
    .pVidStatusHide = VidStatusHide,
    .pAudPump = AudPump,
    .pAudPlay = Play,
    .pAudStop = Stop,
    .pAudClear = Clear,
    .pAudApplyVolume = AudApplyVolume,
    .pInpNewFrame = InpNewFrame,
    .pInpCodeState = InpCodeState,
    .pInpAxisValue = InpAxisValue,
    .pTicks = Ticks,
    .pSleep = Sleep,
    .pPollMsg = UiPollMsg,
    .pPostMsg = UiPostMsg,
    .pDispatchMsg = UiDispatchMsg,
    .pShowCursor = UiShowCursor,
    .pMainWindowActive = UiMainWindowActive,
    .pMessageBox = UiMessageBox,
    .pMenuSetEnabled = MenuSetEnabled,
    .pMenuSetChecks = MenuSetChecks,
    .pMenuKeyboard = MenuKeyboard,
    .pMenuCommand = ScrnCommand,
    .pUpdateCaption = [] { ScrnUpdateCaption(); },
    .pFitWindow = [] { ScrnFitWindow(); },
    .pRepaint = [] { ScrnRepaint(); },
    .pChatOpen = ScrnChatIsOpen,
    .pChatText = ScrnChatText,
    .pChatLineOpen = [] { ScrnChatOpen(); },
    .pChatLineClose = [] { ScrnChatClose(); },
    .pFilterDialogMessage = UiFilterDialogMessage,
    .pDlgMapInputsRefresh = [] { UiDlgMapInputsRefresh(); },
    .pDlgPressKeyPoll = [] { UiDlgPressKeyPoll(); },
    .pAlert = UiAlert,
    .pFileDialog = FilePickerDialog,
    .pRomLoading = ScrnRomLoading,
    .pRomScanDialog = UiRunScanDialog,
    .pInpFirstActive = InpFirstActive,
    .pVidGammaInit = VidGammaTableInit,
    .pVidChatAdd = [](const char* nick, int nickRgb, const char* text, int textRgb) {
      VidChatAdd(nick, nickRgb, text, textRgb);
    },
    .pAudSampleRate = AudCoreSampleRate,
};

// Filled by position, unlike kHost: the two nulls hold the places of hooks left unset, and
// dropping one would shift the entries behind it.
const MediaShellHooks kShell = {UiScrnInit, UiScrnDestroy, AppAlert, nullptr, nullptr, UiDestroyToolDialogs, ScrnChatSelection};

}  // namespace

// Stores addresses and starts no device itself. Both tables here are constants that live as long
// as the program, so the pointers stay valid through shutdown.
void UiInstallMediaLayer() {
  pAppHost = &kHost;
  pMediaShellHooks = &kShell;
  pMediaDeviceHooks = &MediaSdlDevices;
}

int UiProgramMain(int argc, const char* const* argv) {
  // Audio is not among these subsystems. A failure goes to stderr because no window exists yet,
  // and returning at once is enough since nothing has been installed.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Zorvane Error: %s\n", SDL_GetError());
    return 1;
  }
  // The tables and seams have to be in place before AppRun, which works through them.
  UiInstallMediaLayer();
  UiInstallSeams();
  const int code = AppRun(argc, argv);
  // Runs while SDL is still up, because SDL_Quit takes the video subsystem and its windows down.
  // The exit code is kept in a variable so that both steps happen before the return.
  UiImGuiExit();
  SDL_Quit();
  return code;
}
