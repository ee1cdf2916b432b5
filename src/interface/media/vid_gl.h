// The enhanced back-end: the core draws into a packed image buffer, which
// each frame goes into a frame texture of OpenGL 3.3 core; the render step
// draws that texture with the picture effects (bilinear filtering, scanlines,
// RGB masks, the feedback trail, pre-scaling, the curved screen) into a back
// surface of the window's size, and the paint puts the back surface on the
// window. The window must have been made with SDL_WINDOW_OPENGL.
#pragma once

#include <cstdint>
#include <vector>

#include "interface/media/vid_gl_effects.h"
#include "interface/media/vid_rect.h"

// The folder that holds the RGB pattern files ("pattern" under the working
// folder unless set otherwise before the back-end starts).
extern const char* szVidGlPatternDir;

// What the running back-end set up, for the layer's tests and tools.
struct VidGlInfo {
  int width, height;           // the game's visible size as shown
  int imageWidth, imageLines;  // the image buffer's shape
  int texWidth, texHeight;     // the frame texture's size
  int depth;                   // the frame texture's colour depth
  int displayDepth;
  bool vertical;
  int effectWidth, effectHeight;  // the effect texture's size, 0 without one
  int maskWidth, maskHeight;      // the mask's size, 0 without a mask
  int screenWidth, screenHeight;
  VidGlEffects effects;
  VidRect target;  // where the last render put the picture
  int zoom;
  int scanTexture;  // the last render's scanline texture: 0 none, 2 or 4
  int meshBuilds;   // how often the mesh was built for a changed shape
  int version;      // the context's OpenGL version, major x 10 + minor
};

bool VidGlInfoGet(VidGlInfo* out);

// The back surface as the last render left it, top row first, 0x00RRGGBB;
// false while the back-end is down.
bool VidGlReadBack(std::vector<uint32_t>* px, int* w, int* h);
