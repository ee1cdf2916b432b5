// The software-effects back-end (2x scalers). Until it is built its init fails
// cleanly, so selecting it reports "VidInit Failed" and the shell falls back;
// its fitting (never rotated) already serves the window sizing.
#include <SDL.h>

#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"

namespace {

int SoftInit() { return SDL_SetError("the software-effects video output is not available"), 1; }
int SoftExit() { return 0; }
int SoftFrame(bool) { return 1; }
int SoftPaint(int) { return 1; }
int SoftScale(VidRect* r, int w, int h) { return VidFitRect(r, w, h, false); }

}  // namespace

const VidBlitterOps VidBlitterSoft = {SoftInit, SoftExit, SoftFrame, SoftPaint, SoftScale, "Software effects"};
