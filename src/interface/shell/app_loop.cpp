/*
 * Turns messages and idle time into emulated frames. AppMainLoop sets up one run and hands control
 * to AppPumpMessages, which offers each message to the menu, the hotkeys, the dialogs and the
 * accelerators in that order, and paces frames when the queue is empty. Both pacing routes,
 * AppPaceFrames by the clock and AppAudioSegment by audio segments, end in AppStepFrame. Pause,
 * fast-forward and frame advance work through shared flags that the next pass or step picks up.
 */
#include "interface/shell/app_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/netplay/net_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/menu_ids.h"
#include "interface/shell/replay.h"
#include "interface/shell/state_menu.h"
#include "interface/shell/wav_log.h"

int32_t bUserPaused = 0;
int32_t bFrameAdvance = 0;
int32_t bFastLatch = 0;
int32_t bFastNow = 0;
int32_t nFastExtraFrames = 6;
int32_t bFpsDisplay = 0;
int32_t bAppQuitRequested = 0;
uint32_t nFpsLastClock = 0, nFpsLastFrames = 0, nFpsLastRemainder = 0;

namespace {

// Elapsed milliseconds times the rate give 100000 for each frame: 6000 (60.00 Hz) over 1000 ms is
// 6000000, or 60 frames.
constexpr uint64_t kTicksPerFrame = 100000;  // the rate is in hundredths of a hertz
constexpr uint32_t kMaxFramesPerPass = 100;
constexpr int kVolumeStep = 100;
constexpr int kVolumeMin = -4000;

// What AppStepFrame remembers between calls.
struct StepMemory {
  bool fullStretch = false;
  // The last completed step was a drawn one, so the next running step presents its image first.
  bool drew = false;
  bool paused = false;
  int refresh = 0;  // 0, 1, 2: the input dialog refreshes on 0
} step;

int (*pInputExchange)() = nullptr;

// Averages over the time since the previous call: 30 frames in 500 ms show as 60.0. The lower
// bound of 1 ms keeps the division from being by zero.
void ShowFps() {
  const uint32_t now = AppTicks();
  const uint32_t elapsed = std::max<uint32_t>(now - nFpsLastClock, 1);
  char text[32];
  std::snprintf(text, sizeof(text), "%2.1f", (nFramesDrawn - nFpsLastFrames) * 1000.0 / elapsed);
  AppVidStatusShow(text, 0xDFDFFF, 480, 0);
  nFpsLastClock = now;
  nFpsLastFrames = nFramesDrawn;
}

// Applies the level first and prints it only if that worked. The level runs from -4000 to 0 and is
// shown as 0 to 40, so -1000 reads "Volume: 30".
void ShowVolume() {
  if (AppAudApplyVolume() == 0) {
    AppVidStatusShow("No Volume Control", 0, 0, 5);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "Volume: %lu", static_cast<unsigned long>(nAudLevel / 100 + 40));
  AppVidStatusShow(text, 0, 0, 5);
}

// The input dialogs served on every step that reads inputs.
void ServeInputDialogs() {
  // The mapping dialog is refreshed on every third call, the key prompt polled on each one.
  if (step.refresh == 0) AppDlgMapInputsRefresh();
  step.refresh = (step.refresh + 1) % 3;
  AppDlgPressKeyPoll();
}

bool IsAlt(int key) { return key == AppKeyLeftAlt || key == AppKeyRightAlt; }

AppKeyResult AltKey(const AppMsg& msg) {
  switch (msg.key) {
    case AppKey0: nEmuLayerMask = 0xFF, AppVidRedrawImage(), AppVidPresent(0); break;
    case AppKey6: AppToggleLayer(0x01); break;
    case AppKey7: AppToggleLayer(0x02); break;
    case AppKey8: AppToggleLayer(0x04); break;
    case AppKey9: AppToggleLayer(0x08); break;
    case AppKeyI:
      if (!bNetplay) bFastLatch = !bFastLatch;
      break;
    case AppKeyO:
      if (!bNetplay) bFrameAdvance = 1;
      break;
    case AppKeyP:
      // Without a game, or in netplay, the key can only clear the pause, never set it. bPaused and
      // bUserPaused are both changed, so the pause counts as the user's own.
      if (bGameLoaded && !bNetplay) {
        bPaused = !bPaused;
        bUserPaused = !bUserPaused;
      } else {
        bPaused = bUserPaused = 0;
      }
      AppMenuSetChecks();
      break;
    case AppKeyU:
      bFpsDisplay = !bFpsDisplay;
      if (bFpsDisplay) {
        ShowFps();
      } else {
        AppVidStatusHide();
      }
      break;
    case AppKeyEquals:
      if (nAudLevel < 0) nAudLevel = std::min(nAudLevel + kVolumeStep, 0);
      ShowVolume();
      break;
    case AppKeyMinus:
      if (nAudLevel > kVolumeMin) nAudLevel = std::max(nAudLevel - kVolumeStep, kVolumeMin);
      ShowVolume();
      break;
    case AppKeyLeftAlt:
    // The pump also drops the release of Alt, so neither half of a lone Alt press reaches the
    // dialogs or the window.
    case AppKeyRightAlt: return AppKeyResult::Done;
    default: break;
  }
  return AppKeyResult::Pass;
}

}  // namespace

// An installed input exchange stays in place; only the flags, the clocks and the step memory go
// back to their starting values.
void AppResetLoopState() {
  step = StepMemory{};
  bUserPaused = bFrameAdvance = bFastLatch = bFastNow = bFpsDisplay = 0;
  bAppQuitRequested = 0;
  nFastExtraFrames = 6;
  nPaceBase = nPaceRemainder = 0;
  nFpsLastClock = nFpsLastFrames = nFpsLastRemainder = 0;
}

AppKeyResult AppHotkey(const AppMsg& msg) {
  if (msg.alt) return AltKey(msg);
  switch (msg.key) {
    case AppKeyEsc:
      // The cases are ranked: an open chat line takes Esc first, then quitting, and only then does
      // full screen end. The posted Recreate makes AppMainLoop rebuild the media in a window.
      if (AppChatOpen()) {
        AppChatLineClose();
      } else if (bEscQuits) {
        AppRequestQuit();
      } else if (bVidExclusive) {
        bVidExclusive = 0;
        AppPostMsg(AppMsgType::Recreate);
      }
      break;
    case AppKeyEnter:
      if (AppChatOpen()) {
        const char* text = AppChatText();
        if (text && *text) NetLibChatSend(text);
        AppChatLineClose();
      }
      break;
    case AppKeyT:
      if (bNetplay && !AppChatOpen()) {
        // An open dialog gets the letter first; the chat line opens only if no dialog took it.
        if (AppFilterDialogMessage(msg.native) == 0) return AppKeyResult::Done;
        AppChatLineOpen();
        return AppKeyResult::Done;
      }
      break;
    default:
      // Ctrl+F1 to Ctrl+F10 are slots 1 to 10. The message then passes on, but AppAccelerator
      // refuses Ctrl, so Ctrl+F5 loads slot 5 without also opening the load-game command.
      if (msg.ctrl && msg.key >= AppKeyF1 && msg.key <= AppKeyF10) {
        const int slot = msg.key - AppKeyF1 + 1;
        if (msg.shift) {
          StateMenuSave(slot);
        } else {
          StateMenuLoad(slot);
        }
      }
      break;
  }
  return AppKeyResult::Pass;
}

int AppAccelerator(const AppMsg& msg) {
  if (msg.type != AppMsgType::KeyDown || msg.ctrl || msg.shift) return 0;
  if (msg.alt) return msg.key == AppKeyEnter ? CmdFullscreen : 0;
  switch (msg.key) {
    case AppKeyF1 + 3: return CmdMapInputs;    // F4
    case AppKeyF1 + 4: return CmdLoadGame;     // F5
    case AppKeyF1 + 5: return CmdNetplay;      // F6
    case AppKeyF1 + 6: return CmdExitGame;     // F7
    case AppKeyF1 + 7: return CmdShotFactory;  // F8
    case AppKeyF1 + 8: return CmdFullscreen;   // F9
    case AppKeyF10: return CmdSnapshot;
    case AppKeyF11: return CmdStateLoad;
    case AppKeyF12: return CmdStateSave;
    case AppKeyPause: return CmdPause;
    default: return 0;
  }
}

void AppRequestQuit() {
  bAppQuitRequested = 1;
  AppPostMsg(AppMsgType::Quit);
}

AppMsgType AppPumpMessages() {
  for (;;) {
    // Tested before every poll, so the flag ends this loop even if an inner loop has already
    // consumed the posted quit message.
    if (bAppQuitRequested) return AppMsgType::Quit;
    AppMsg msg;
    if (!AppPollMsg(&msg)) {
      // No fast-forward while a netplay game runs.
      bFastNow = bNetplay ? 0 : bFastLatch;
      // Holding F1 speeds up just the passes during which it is down, while the latch lasts until
      // it is toggled.
      if (!bNetplay && AppMayReadKeyboard() && AppInpCodeState(AppKeyF1)) bFastNow = 1;
      AppPaceFrames();
      continue;
    }
    if (msg.type == AppMsgType::Quit || msg.type == AppMsgType::Recreate) return msg.type;
    if (AppMenuKeyboard(msg.native)) continue;
    if (msg.type == AppMsgType::KeyDown && AppHotkey(msg) == AppKeyResult::Done) continue;
    if (msg.type == AppMsgType::KeyUp && IsAlt(msg.key)) continue;
    if (AppFilterDialogMessage(msg.native) == 0) continue;
    if (const int command = AppAccelerator(msg)) {
      AppMenuCommand(command);
      continue;
    }
    AppDispatchMsg(msg);
  }
}

// Each turn is one run between rebuilds of the media. Anything but Quit from the pump means
// Recreate: the media are stopped and started again, and video is set up anew if a game is loaded.
int AppMainLoop() {
  for (;;) {
    if (bVidExclusive) AppShowCursor(false);
    AppFitWindow();
    pAudFrameHook = AppAudioSegment;
    AppAudPlay();
    AppResetClock();
    const AppMsgType end = AppPumpMessages();
    if (!bVidExclusive) AppShowCursor(true);
    nPaceBase = 0;
    AppAudStop();
    if (end == AppMsgType::Quit) {
      WavStop();
      ReplayEnd();
      return 0;
    }
    AppMediaStop(1);
    AppMediaStart();
    if (bGameLoaded) {
      const bool failed = AppVidInit() != 0;
      bool shown = !failed;
      if (failed && bVidExclusive) {
        // Full screen failed: once more in a window.
        bVidExclusive = 0;
        AppMediaStop(1);
        AppMediaStart();
        shown = AppVidInit() == 0;
      }
      // A full screen that became a window is said too, not only video that
      // cannot be shown at all.
      if (failed) AppAlert("VidInit Failed", 0);
      if (shown) AppSayIfSilent();
    }
    // Paused steps run no frame, so the image has to be redrawn here for the rebuilt output.
    if (bPaused) AppVidRedrawImage();
  }
}

void AppSetInputExchange(int (*exchange)()) { pInputExchange = exchange; }

int AppPaceFrames() {
  if (bAudRunning) {
    AppAudPump();
    return 0;
  }
  const uint32_t now = AppTicks();
  // The subtraction is unsigned and stays right when the 32-bit clock wraps. The product is
  // widened to 64 bits so that a long gap cannot overflow it.
  const uint64_t ticks =
      static_cast<uint64_t>(now - nPaceBase) * static_cast<uint64_t>(std::max(nPaceFrameRate, 0)) + nPaceRemainder;
  const uint64_t due = ticks / kTicksPerFrame;
  // nPaceBase is left alone here, so short waits add up. At 6000, 16 ms gives 96000 and no frame;
  // 17 ms gives 102000, one frame with 2000 carried over.
  if (due == 0) {
    AppSleep(2);
    return 0;
  }
  nPaceBase = now;
  nPaceRemainder = static_cast<uint32_t>(ticks - due * kTicksPerFrame);
  uint64_t n = due;
  if (bFastNow) n *= static_cast<uint64_t>(std::max(nFastExtraFrames, 1));
  // Bounds the work after a long stall. Frames above 100 are dropped for good, since nPaceBase has
  // already moved to now.
  n = std::min<uint64_t>(n, kMaxFramesPerPass);
  if (bPaused) {
    // A paused step still serves the bindings and dialogs; a requested frame advance runs exactly
    // one frame instead.
    if (!bFrameAdvance) {
      AppStepFrame(1, 1);
      return 0;
    }
    n = 1;
  }
  bFrameAdvance = 0;
  // Only the last frame of the batch is drawn, so catching up or fast-forwarding costs one image
  // per pass.
  for (uint64_t i = 1; i < n; ++i) AppStepFrame(0, 0);
  AppStepFrame(1, 0);
  return 0;
}

int AppAudioSegment(int draw) {
  if (!pAudMixBuffer) return 1;
  // A sample takes four bytes, two 16-bit values: 800 samples are 3200 bytes. A negative count is
  // taken as none.
  const std::size_t bytes = static_cast<std::size_t>(std::max(nAudSegSamples, 0)) * 4;
  if (bPaused && !bFrameAdvance) {
    std::memset(pAudMixBuffer, 0, bytes);
    AppStepFrame(draw, 1);
    return 0;
  }
  if (bFastNow) {
    // These extra frames come before the one that counts for the segment, whose samples are
    // directed to the mixing buffer below.
    for (int i = 0; i < nFastExtraFrames; ++i) AppStepFrame(0, 0);
  }
  if (bFrameAdvance) {
    // The advanced frame is silent: the segment must not repeat the last one.
    std::memset(pAudMixBuffer, 0, bytes);
    pEmuSoundOut = nullptr;
    // It is drawn wherever it falls in the batch: while paused no later
    // frame would show it.
    draw = 1;
  } else {
    pEmuSoundOut = pAudMixBuffer;
  }
  AppStepFrame(draw, 0);
  // Logged after the step, once the frame has made its samples. An advanced frame has a null
  // pointer here and so stays out of the log.
  if (pEmuSoundOut && WavLogOpen()) {
    WavLogWrite(pEmuSoundOut, nEmuSoundLen * 4);
    pEmuSoundOut = nullptr;
  }
  bFrameAdvance = 0;
  return 0;
}

// Order matters: the previous image is presented, inputs are settled, a recording is written, and
// only then does the machine run. A paused step stops after the inputs.
int AppStepFrame(int draw, int paused) {
  if (draw) {
    // Leaving full stretch needs one repaint of the window, made at the first drawn step after the
    // setting goes off.
    if (step.fullStretch && !bVidFullStretch) AppRepaint();
    step.fullStretch = bVidFullStretch != 0;
  }
  if (step.drew && !paused) AppVidPresent(0);
  BindSliders();
  if (paused) {
    BindRefresh(0);
    ServeInputDialogs();
    // Only the first paused step after a running one presents; later ones leave the image alone.
    if (step.paused != (paused != 0)) AppVidPresent(2);
  } else {
    ++nFramesRun;
    ++nFrameCounter;
    if (bNetplay) {
      BindRefresh(1);
      ServeInputDialogs();
      // The exchange comes after the local inputs are refreshed and before the frame, which is
      // skipped when the session has ended.
      if (pInputExchange && pInputExchange() != 0) return 0;
    } else if (nReplayMode == 2) {
      BindRefresh(0);
      ServeInputDialogs();
      // When no further replay frame can be read, the game pauses as if the user had chosen it;
      // the current step still runs its frame.
      if (ReplayReadFrame() != 0) {
        bUserPaused = bPaused = 1;
        AppMenuSetEnabled();
      }
    } else {
      BindRefresh(1);
      ServeInputDialogs();
    }
    // Written after the refresh and before the frame, so the recording holds the inputs this frame
    // is about to use.
    if (nReplayMode == 1) ReplayWriteFrame();
    if (!draw) {
      // With no draw target the core is run directly; drawn frames go through the video layer
      // instead.
      pEmuDraw = nullptr;
      if (bGameLoaded) EmuDrvFrame();
    } else {
      ++nFramesDrawn;
      if (AppVidRunFrame() != 0) AppAudClear();
      if (bFpsDisplay) {
        const uint32_t r = nFramesDrawn % 30;
        // The remainder drops only when the count passes a multiple of 30, for example from 29 to
        // 0, so the text is renewed about every 30 drawn frames.
        if (r <= nFpsLastRemainder) ShowFps();
        nFpsLastRemainder = r;
      }
    }
  }
  step.paused = paused != 0;
  step.drew = draw != 0;
  return 0;
}

int AppToggleLayer(int mask) {
  // Exclusive-or makes a second call undo the first: 0xFF with mask 0x02 becomes 0xFD, then 0xFF
  // again.
  nEmuLayerMask = static_cast<uint8_t>(nEmuLayerMask ^ mask);
  AppVidRedrawImage();
  AppVidPresent(0);
  return 0;
}
