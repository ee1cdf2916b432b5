// The software-effects back-end: the core draws into a buffer in system
// memory; the image of a vertical game is turned upright and enlarged to
// twice its size by one of the passes (vid_scale.h) into the image surface,
// and the SDL renderer stretches that surface into the window or the screen,
// with the on-screen text over it.
//
// The image surface is one streaming texture. Where the pass writes follows
// the arrangement chosen when the surfaces are made:
//   system memory  a surface buffer of our own, put into the texture at paint
//   direct         the locked texture itself
//   staged         a surface buffer of our own, copied into the locked texture
// Its option word is nVidBlitterOpt[2], whichever back-end is selected.
#pragma once

#include "interface/media/vid_rect.h"

struct SDL_Renderer;

// Option bits of nVidBlitterOpt[2].
inline constexpr int VidSoftOptPass = 0xFF;       // 0 stretch, 1 Scale2x, 2 SuperEagle, 3 2xSaI, 4 Super2xSaI
inline constexpr int VidSoftOptAutosize = 0x100;  // show the image at exactly twice its size, centred
inline constexpr int VidSoftOptNoDirect = 0x200;  // the pass never writes into the texture itself

// The surfaces are made at twice the game's size. Windowed init sets it and
// every fitting with autosize decides it, also while the back-end is down.
extern int bVidSoftDouble;

// The pass that runs for a configured pass number: the stretch where the
// surfaces are not doubled, at depth 24, for Scale2x at depth 15 and for the
// 2xSaI family at depth 32.
int VidSoftPassFor(int configured, bool doubled, int depth);

struct VidSoftArrangement {
  bool sysMem;  // shown from the surface buffer
  bool direct;  // the pass writes into the texture
};
// From nUseSysMemory (negative: system memory where the renderer cannot
// stretch in hardware), the renderer and the option word.
VidSoftArrangement VidSoftArrange(int useSysMemory, bool canStretch, int option);

// Where a w x h game's image is shown in the client area: twice its size
// centred with autosize, its own size centred with arcade resolution in
// fullscreen, else fitted unless stretched over the whole area.
VidRect VidSoftTarget(const VidRect& client, int w, int h);

// The back-end's scale operation.
int VidSoftScale(VidRect* r, int w, int h);

// What the running back-end set up, for the tests and tools.
struct VidSoftInfo {
  int gameWidth, gameHeight;    // as shown
  int imageWidth, imageHeight;  // as the driver draws
  int surfaceWidth, surfaceHeight;
  int depth, pass;
  bool sysMem, direct, vertical, backBuffer;
};
bool VidSoftInfoGet(VidSoftInfo* out);
SDL_Renderer* VidSoftRenderer();
