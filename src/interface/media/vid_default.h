// The default back-end: the core draws into a packed image buffer, which is
// copied (turned for vertical games, with scanlines on the way) into the image
// surface, a streaming texture that the SDL renderer stretches into the
// window. Fullscreen with triple buffering presents in step with the display.
#pragma once

#include <cstdint>

#include "interface/media/vid_rect.h"

struct SDL_Renderer;

// What the running back-end set up, for the layer's tests and tools.
struct VidDefaultInfo {
  int width, height;            // the game's visible size as shown
  int imageWidth, imageLines;   // the image buffer's shape
  int surfaceWidth, surfaceHeight;
  int depth;
  bool vertical, rotScan, scanActive, backBuffer;
  int osdMode;
};

bool VidDefaultInfoGet(VidDefaultInfo* out);
SDL_Renderer* VidDefaultRenderer();

// The overlay mode for a target width: the size class, plus 16 or 32 when the
// text goes into an image surface doubled across or down.
int VidDefaultOsdMode(bool backBuffer, int targetWidth, bool scanActive, bool rotScan);
