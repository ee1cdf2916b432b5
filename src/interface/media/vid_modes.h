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

// Mode search: the smallest acceptable size and the best mode so far
// (VidModeNone when none was taken).
extern int nVidWantWidth, nVidWantHeight, nVidBestWidth, nVidBestHeight;
inline constexpr int VidModeNone = 99999;

// Takes hVidWnd fullscreen in the mode the settings ask for (zoom 0 uses
// nVidWidth x nVidHeight; depth 0 means nVidDepth). Stores the mode's size
// through w and h (when given) and returns 0; 1 on failure, after a warning
// where the mode could not be found or set (then 0 goes through w and h).
int VidSetDisplayMode(int zoom, int depth, int* w, int* h);

// One listed mode seen by the search: rejects it or takes it as the best.
void VidModeEnumCallback(int w, int h);

// The display size for arcade resolution: 1 when computed, 0 (outputs
// untouched) when no game is loaded.
int VidArcadeModeSize(int* w, int* h);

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
