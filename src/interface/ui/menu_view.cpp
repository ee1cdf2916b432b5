/*
 * Copies the shell's globals and a few answers from the loaded driver into one plain MenuView
 * value. The rules in the menu table take that value, so one snapshot can decide enabling, ticks
 * and texts alike. It is a copy: a setting changed afterwards shows only in the next call's
 * result.
 */
#include "interface/ui/menu_view.h"

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/wav_log.h"

MenuView MenuViewNow() {
  MenuView v;
  v.G = bGameLoaded != 0;
  v.N = bNetplay != 0;
  v.R = nReplayMode != 0;
  // A nonzero nReplayMode sets R, but only 1 counts as recording, so R without recording means a
  // replay.
  v.recording = nReplayMode == 1;
  v.W = WavLogOpen();
  v.F = bVidExclusive != 0;
  // The driver is asked only while a game is loaded; otherwise dips and cheats stay false and the
  // size stays 0 x 0.
  if (v.G) {
    EmuDipInfo dip{};
    // Asking for entry 0 is enough: a result of 0 counts as having switches.
    v.dips = EmuDrvGetDipInfo(&dip, 0) == 0;
    v.cheats = pCheatList != nullptr;
    EmuDrvGetVisibleSize(&v.gameW, &v.gameH);
  }
  v.vidSelect = nVidSelect;
  for (int i = 0; i < 3; ++i) v.blitterOpt[i] = nVidBlitterOpt[i];
  v.windowSize = nWindowSize;
  v.screenSize = nScreenSize;
  v.vidWidth = nVidWidth, v.vidHeight = nVidHeight, v.vidDepth = nVidDepth;
  v.arcadeRes = bVidArcaderes;
  for (int i = 0; i < 4; ++i) v.presets[i][0] = VidPreset[i].nWidth, v.presets[i][1] = VidPreset[i].nHeight;
  v.correctAspect = bVidCorrectAspect, v.fullStretch = bVidFullStretch;
  v.monX = nMonAspectX, v.monY = nMonAspectY;
  v.tripleBuffer = bVidTripleBuffer, v.force60 = bForce60Hz;
  v.doGamma = bDoGamma, v.hwGamma = bVidUseHardwareGamma, v.hwGammaOnly = bHardwareGammaOnly;
  v.gamma = nGamma;
  v.sampleRate = nAudSampleRate, v.interpolation = nInterpolation, v.bassFilter = bAppBassFilter;
  v.autoPause = bAutoPause, v.alwaysKeyboard = bAlwaysProcessKeyboardInput;
  v.displayStatus = nVidSDisplayStatus, v.modeless = bModelessMenu, v.threadPriority = nAppThreadPriority;
  v.saveInputs = bSaveInputs, v.drvSaveAll = bDrvSaveAll, v.userPaused = bUserPaused;
  v.scanlines = bVidScanlines, v.scanHalf = bVidScanHalf, v.scanRotate = bVidScanRotate;
  v.bilinear = bVidBilinear, v.scanDelay = bVidScanDelay;
  v.force16 = bVidForce16bit, v.transferMethod = nVidTransferMethod, v.useSysMemory = nUseSysMemory;
  return v;
}
