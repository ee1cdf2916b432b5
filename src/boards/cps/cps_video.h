// What the start, stop and frame loops call of the video side of the engine:
// the palette and object buffers, the object-list latch, the per-generation
// draw hooks and the frame's drawing. The palette is in render/; until the
// objects and the composition are built the rest are the empty stand-ins of
// cps_video_seam.cpp.
#pragma once

#include "boards/cps/render/cps_pal.h"

// 0, or 1 when the buffers cannot be allocated.
int CpsObjAlloc();
int CpsObjFree();
// Takes the object list the game has left for the next picture.
int CpsObjLatch();
// Chooses the drawing functions of the board generation.
int CpsDrawSelect();
// Draws the frame into pEmuDraw from the register copies of the frame.
int CpsDrawFrame();
