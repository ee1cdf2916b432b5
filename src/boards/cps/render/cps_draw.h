// Drawing one CPS frame: the per-generation draw hooks, the palette update,
// the layer composition (CPS1 from one layer-control word; CPS2 per raster
// split, objects interleaved with the layers by level) and the scroll
// set-up that turns the latched registers into the walkers' arguments.
//
// Layer-control word: bits 6-7, 8-9, 10-11, 12-13 are four slots from the
// rear-most to the front-most, each 0 objects, 1 scroll1, 2 scroll2 or 3
// scroll3; a layer appearing twice is drawn in its front-most slot only.
#pragma once

#include <cstdint>

struct CpsDrawHookSet {
  int (*pCpsObjDraw)(int lowest, int highest);
  int (*pCpsScroll1Draw)(const uint16_t* map, int x, int y);
  int (*pCpsScroll3Draw)(const uint16_t* map, int x, int y);
  int (*pCpsCompose)();
  int (*pCpsScroll2Prepare)();
  int (*pCpsScroll2Draw)();
};
extern CpsDrawHookSet CpsDrawHooks;

// Installs the hooks of nCpsBoardGen (2 CPS2, else CPS1).
int CpsDrawSelect();
// Draws the frame just emulated into pEmuDraw, unless its pitch is shorter
// than a row of the picture. Returns 0.
int CpsDrawFrame();
// Draws the last frame again, converting the whole palette: the same image
// as that frame's draw, also when the game has since changed video RAM.
int CpsRedrawFrame();
int CpsComposeCps1();
int CpsComposeCps2();
// 0 when the layer's map base lies in video RAM (set up and, for scroll1 and
// scroll3, drawn), else 1. `split` indexes pCpsRegLatch.
int CpsScroll1Setup(int split);
int CpsScroll2Setup(int split);
int CpsScroll3Setup(int split);
