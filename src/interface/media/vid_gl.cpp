// The enhanced back-end (OpenGL with the picture effects). Until it is built
// its init fails cleanly, so selecting it reports "VidInit Failed" and the
// shell falls back; its fitting already serves the window sizing.
#include <SDL.h>

#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"

namespace {

int GlInit() { return SDL_SetError("the enhanced video output is not available"), 1; }
int GlExit() { return 0; }
int GlFrame(bool) { return 1; }
int GlPaint(int) { return 1; }
int GlScale(VidRect* r, int w, int h) { return VidFitRect(r, w, h, bVidScanRotate != 0); }

}  // namespace

const VidBlitterOps VidBlitterGL = {GlInit, GlExit, GlFrame, GlPaint, GlScale, "Enhanced (OpenGL)"};
