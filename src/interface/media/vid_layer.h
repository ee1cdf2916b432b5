// The video output layer: the settings, the table of exchangeable back-ends
// and the calls through which the shell shows the running game. Every call
// returns 0 for success.
//
// Frame contract kept by every back-end's frame op: restore what was lost
// (return 1 without touching the core when that fails), clear pVidLastFrame,
// point pEmuDraw and nEmuPitch at the back-end's image buffer, run the driver
// (VidDrawIntoImage), clear pEmuDraw and nEmuPitch, set pVidLastFrame to the
// buffer, then move the image to the screen surface with the effects.
#pragma once

#include <cstdint>

#include "interface/media/vid_rect.h"

struct SDL_Window;

struct VidBlitterOps {
  int (*pInit)();
  int (*pExit)();
  int (*pFrame)(bool redraw);
  int (*pPaint)(int flags);
  int (*pScale)(VidRect* r, int w, int h);
  const char* szMenuText;
};

inline constexpr int VidBlitterCount = 3;

extern const VidBlitterOps VidBlitterDefault;  // index 0: SDL renderer
extern const VidBlitterOps VidBlitterGL;       // index 1: OpenGL, built later
extern const VidBlitterOps VidBlitterSoft;     // index 2: software effects, built later

// The back-ends in index order. Dispatch goes through pVidBlitterList, which
// points here; tests may point it at a list of their own.
extern const VidBlitterOps* const VidBlitterList[VidBlitterCount];
extern const VidBlitterOps* const* pVidBlitterList;

// Paint flags.
inline constexpr int VidPaintValidate = 1;  // mark the image area as painted
inline constexpr int VidPaintRecopy = 2;    // move the last image to the surface again first

// Layer state.
extern int nVidActiveBlitter;
extern uint8_t bVidReady;
extern int bVidExclusive;
extern SDL_Window* hVidWnd;
extern uint8_t* pVidLastFrame;

// Video settings (also the keys of the application .ini).
extern int nVidWidth, nVidHeight, nVidDepth, nVidRefresh;
extern int bVidArcaderes;
extern int nScreenSize;
extern int bDoGamma, bVidUseHardwareGamma, bHardwareGammaOnly;
extern float nGamma;
extern int bVidFullStretch, bVidCorrectAspect, bVidTripleBuffer;
extern int bVidScanlines, bVidScanRotate, bVidScanHalf;
extern int nVidSelect;
extern int nVidBlitterOpt[VidBlitterCount];
extern int nMonAspectX, nMonAspectY;  // 0 (either) for the desktop's shape: square pixels
extern int nUseSysMemory;
extern int bVidBilinear, bVidScanDelay, bVidScanBilinear;
extern int nVidScanIntensity, nVidFeedbackIntensity, nVidFeedbackOverSaturation;
extern float fVidScreenAngle, fVidScreenCurvature;
extern int bVidForce16bit, nVidTransferMethod;
extern int nVidSDisplayStatus;
extern int nMinChatFontSize, nMaxChatFontSize;

int VidChooseBlitter(unsigned n);
int VidInit();
int VidShutdown();
int VidRunFrame();
int VidRedrawImage();
int VidPresent(int flags);
int VidFitImage(VidRect* r, int w, int h);

// Steps 2 to 5 of the frame contract for an image buffer of lines x pitch
// bytes: the driver draws (or redraws) into it, or it is cleared when no game
// is loaded. Back-ends call it between their restore and copy steps.
void VidDrawIntoImage(uint8_t* image, int pitch, int lines, bool redraw);

// Records the depth of a back-end's surface: nVidColourDepth, nVidBytesPerPixel,
// the colour hook, and the driver's palette converted again.
void VidSetSurfaceDepth(int depth);
