/*
 * Holds the video settings and the layer's state as globals, and forwards the shell's calls to one
 * back-end through its table of function pointers. VidChooseBlitter only records a wish in
 * nVidSelect; VidInit makes it the active back-end, and bVidReady guards the calls that need one
 * running. Back-ends call back into VidSetSurfaceDepth for their pixel depth and into
 * VidDrawIntoImage to have the game drawn.
 */
#include "interface/media/vid_layer.h"

#include <cstring>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"

const VidBlitterOps* const VidBlitterList[VidBlitterCount] = {&VidBlitterDefault, &VidBlitterGL,
                                                              &VidBlitterSoft};
const VidBlitterOps* const* pVidBlitterList = VidBlitterList;

int nVidActiveBlitter = 0;
uint8_t bVidReady = 0;
int bVidExclusive = 0;
SDL_Window* hVidWnd = nullptr;
uint8_t* pVidLastFrame = nullptr;

int nVidWidth = 640, nVidHeight = 480, nVidDepth = 16, nVidRefresh = 0;
int bVidArcaderes = 0;
int nScreenSize = 0;
int bDoGamma = 0, bVidUseHardwareGamma = 1, bHardwareGammaOnly = 1;
float nGamma = 1.25f;
int bVidFullStretch = 0, bVidCorrectAspect = 1, bVidTripleBuffer = 0;
int bVidScanlines = 0, bVidScanRotate = 1, bVidScanHalf = 1;
int nVidSelect = 0;
int nVidBlitterOpt[VidBlitterCount] = {0, 0, 0};
// 0:0 is the desktop's own shape (square pixels), unless the settings give one.
int nMonAspectX = 0, nMonAspectY = 0;
int nUseSysMemory = -1;
int bVidBilinear = 1, bVidScanDelay = 0, bVidScanBilinear = 1;
int nVidScanIntensity = 0xBFBFBF, nVidFeedbackIntensity = 64, nVidFeedbackOverSaturation = 0;
float fVidScreenAngle = 0.174533f, fVidScreenCurvature = 0.698132f;
int bVidForce16bit = 1, nVidTransferMethod = 1;
int nVidSDisplayStatus = 1;
int nMinChatFontSize = 12, nMaxChatFontSize = 36;

namespace {

// Goes by nVidActiveBlitter, not nVidSelect, so a new choice does not redirect calls while the old
// back-end still runs.
const VidBlitterOps& Active() { return *pVidBlitterList[nVidActiveBlitter]; }

void ClearDepth() {
  nEmuPitch = 0;
  nVidColourDepth = 0;
  nVidBytesPerPixel = 0;
}

}  // namespace

int VidChooseBlitter(unsigned n) {
  if (n >= VidBlitterCount) return 1;
  nVidSelect = static_cast<int>(n);
  return 0;
}

int VidInit() {
  if (bVidReady) {
    // The flag drops before pExit runs, so a frame or paint call arriving during the exit is
    // refused.
    bVidReady = 0;
    Active().pExit();
    ClearDepth();
  }
  // The cast turns a negative setting into a huge number, so one comparison catches both ends. The
  // old back-end has already been shut down here, so this failure leaves none running.
  if (static_cast<unsigned>(nVidSelect) >= VidBlitterCount || !bGameLoaded) return 1;
  nVidActiveBlitter = nVidSelect;
  const int result = Active().pInit();
  if (result == 0) bVidReady = 1;
  return result;
}

int VidShutdown() {
  if (!bVidReady) return 1;
  bVidReady = 0;
  const int result = Active().pExit();
  ClearDepth();
  return result;
}

int VidRunFrame() {
  if (!bVidReady || !bGameLoaded) return 1;
  return Active().pFrame(false);
}

int VidRedrawImage() {
  if (!bVidReady || !bGameLoaded) return 1;
  return Active().pFrame(true);
}

int VidPresent(int flags) {
  if (!bVidReady) return 1;
  return Active().pPaint(flags);
}

int VidFitImage(VidRect* r, int w, int h) {
  if (bVidReady) return Active().pScale(r, w, h);
  if (static_cast<unsigned>(nVidSelect) >= VidBlitterCount) return 1;
  // With no back-end running, the selected one does the fitting, so pScale has to work before
  // pInit.
  return pVidBlitterList[nVidSelect]->pScale(r, w, h);
}

void VidDrawIntoImage(uint8_t* image, int pitch, int lines, bool redraw) {
  // Cleared while the buffer is being rewritten, so a half-drawn image is not taken for the last
  // frame.
  pVidLastFrame = nullptr;
  pEmuDraw = image;
  nEmuPitch = pitch;
  if (!bGameLoaded) {
    std::memset(image, 0, static_cast<size_t>(pitch) * static_cast<size_t>(lines));
  } else if (!redraw || EmuDrvRedraw() != 0) {
    // Reached for an ordinary frame, and as the fallback when a redraw was asked for but
    // EmuDrvRedraw gave non-zero.
    EmuDrvFrame();
  }
  nEmuPitch = 0;
  pEmuDraw = nullptr;
  pVidLastFrame = image;
}

void VidSetSurfaceDepth(int depth) {
  nVidColourDepth = depth;
  // Rounds up to whole bytes: depth 15 gives 22 / 8 = 2, depth 24 gives 31 / 8 = 3.
  nVidBytesPerPixel = (depth + 7) / 8;
  // The hook is selected before the palette is recalculated, so the palette is converted for the
  // new depth.
  VidSelectColourHook(depth);
  EmuDrvRecalcPalette();
}
