// The enhanced back-end's on-screen text: the overlay's canvas draws through
// SDL's software renderer into a transparent surface of the back surface's
// size, which goes into a texture laid over the rendered picture.
#pragma once

#include "interface/media/vid_rect.h"
#include "interface/media/vid_gl_shaders.h"

// Sets the overlay up for the size class (0 largest .. 3) with a surface of
// w x h; 1 when its fonts or surface cannot be made (the picture goes on
// without text).
int VidGlOsdInit(int sizeClass, int w, int h);
void VidGlOsdExit();

// Draws the overlay for the picture in target over the bound w x h back
// surface (top row first) with the program p.
void VidGlOsdDraw(const VidGlProgram& p, const VidRect& target, int w, int h);
