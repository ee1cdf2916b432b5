// Services the video back-ends share: the fullscreen display mode and its
// search, the display size for arcade resolution, the fitting of the game
// image into a target rectangle, the depth of a pixel format, the display's
// gamma ramp and the way back from fullscreen.
#pragma once

#include <cstdint>

#include "interface/media/vid_rect.h"

struct SDL_Window;

// The window that holds fullscreen through VidSetDisplayMode, until
// VidLeaveExclusive gives it back to the desktop.
extern SDL_Window* hVidExclusiveWnd;

// The size of the mode full screen shows in, set by VidSetDisplayMode and
// cleared by VidLeaveExclusive (0 x 0 while there is none).
extern int nVidModeWidth, nVidModeHeight;

// Mode search: the smallest acceptable size and the best mode so far
// (VidModeNone when none was taken).
extern int nVidWantWidth, nVidWantHeight, nVidBestWidth, nVidBestHeight;
inline constexpr int VidModeNone = 99999;

// Takes hVidWnd fullscreen in the mode the settings ask for (zoom 0 uses
// nVidWidth x nVidHeight; depth 0 means nVidDepth). A mode the display does
// not list, or cannot set, gives the desktop's own mode instead, in which
// the picture is scaled. Stores the size of the mode in force through w and
// h (when given) and returns 0; 1 on failure, after a warning where no mode
// could be found or set (then 0 goes through w and h).
int VidSetDisplayMode(int zoom, int depth, int* w, int* h);

// One listed mode seen by the search: rejects it or takes it as the best.
void VidModeEnumCallback(int w, int h);

// The display size for arcade resolution: 1 when computed, 0 (outputs
// untouched) when no game is loaded.
int VidArcadeModeSize(int* w, int* h);

// The monitor's aspect in force for a screen of sw x sh pixels: monX:monY
// when both are positive, otherwise the screen's own shape (square pixels).
void VidMonitorAspect(int64_t monX, int64_t monY, int64_t sw, int64_t sh, int64_t* mx, int64_t* my);

// Shrinks and centres r to where a w x h image is shown; always 0.
int VidFitRect(VidRect* r, int w, int h, bool rotated);

// The colour depth of an SDL pixel format: 15, 16, 24 or 32; 0 when unknown.
int VidSurfaceDepth(uint32_t format);
// The SDL pixel format of the video layer's surfaces at a depth (15, 16, 24;
// 32 for any other), as textures, screen copies and display modes use it.
uint32_t VidDepthFormat(int depth);

// The display's gamma ramp while fullscreen with hardware gamma: the ramp is
// saved by Init, loaded by Apply and put back by Exit.
int VidGammaRampInit(SDL_Window* window);
int VidGammaRampApply();
void VidGammaRampExit();
bool VidGammaRampActive();

void VidLeaveExclusive();
