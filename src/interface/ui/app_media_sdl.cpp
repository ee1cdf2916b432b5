// The media layer as the shell reaches it. The video output and the media
// objects are the media layer's own; the audio output and the input devices
// stand in here (no audio device, the keyboard read through SDL) until the
// media layer has them.
#include "interface/ui/app_media_sdl.h"

#include <SDL.h>

#include <cstdio>

#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/shell/app_main.h"
#include "interface/shell/app_media.h"
#include "interface/shell/app_start.h"
#include "interface/ui/app_window.h"

namespace {

int NoAudio() { return 1; }
void Nothing() {}
int NoVolume() { return 0; }
int NewInputPass() {
  SDL_PumpEvents();
  return 0;
}
int KeyState(int code) { return UiKeyHeld(code) ? 1 : 0; }
uint32_t Ticks() { return SDL_GetTicks(); }
void Sleep(uint32_t ms) { SDL_Delay(ms); }

const AppMediaOps kMedia = {
    .pMediaStart = MediaStart,
    .pMediaStop = MediaStop,
    .pVidInit = VidInit,
    .pVidShutdown = VidShutdown,
    .pVidRunFrame = VidRunFrame,
    .pVidRedrawImage = VidRedrawImage,
    .pVidPresent = VidPresent,
    .pVidStatusShow = VidStatusShow,
    .pVidStatusHide = VidStatusHide,
    .pAudPump = NoAudio,
    .pAudPlay = Nothing,
    .pAudStop = Nothing,
    .pAudClear = Nothing,
    .pAudApplyVolume = NoVolume,
    .pInpNewFrame = NewInputPass,
    .pInpCodeState = KeyState,
    .pTicks = Ticks,
    .pSleep = Sleep,
    .pPollMsg = UiPollMsg,
    .pPostMsg = UiPostMsg,
    .pDispatchMsg = UiDispatchMsg,
    .pShowCursor = UiShowCursor,
    .pMainWindowActive = UiMainWindowActive,
    .pMessageBox = UiMessageBox,
};

const MediaShellHooks kShell = {UiScrnInit, UiScrnDestroy, AppAlert, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void UiInstallMediaLayer() {
  pAppMedia = &kMedia;
  pMediaShellHooks = &kShell;
  pAppAlertHook = UiAlert;
}

int UiProgramMain(int argc, const char* const* argv) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Zorvane Error: %s\n", SDL_GetError());
    return 1;
  }
  UiInstallMediaLayer();
  const int code = AppRun(argc, argv);
  SDL_Quit();
  return code;
}
