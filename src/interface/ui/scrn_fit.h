// The size and place of the main window for the game's picture, as a pure
// function of the work area, the picture, the window's frame and the video
// settings.
#pragma once

#include "interface/media/vid_rect.h"

struct ScrnFitInput {
  VidRect workArea;
  int picW = 320, picH = 224;  // the picture, or 320 x 224 without a game
  int aspX = 4, aspY = 3;      // its aspect, 4:3 without a game
  int frameW = 0, frameH = 0;  // the frame around the client area (menu bar included)
  bool menuBar = true;
  int vidSelect = 0;
  int windowSize = 0;
  bool scanlines = false, scanRotate = false, correctAspect = false, fullStretch = false;
  int monX = 4, monY = 3;      // the monitor's aspect; 0 (either) for the work area's shape
  // Shrinks and centres r to where the video output shows a w x h picture
  // (nullptr: r stays).
  int (*fitImage)(VidRect* r, int w, int h) = nullptr;
};

struct ScrnFitResult {
  int zoom = 0;
  int clientW = 0, clientH = 0;  // the picture rectangle's size
  VidRect window;                // the whole window, frame included
};

// False when the picture has no size.
bool ScrnFitCompute(const ScrnFitInput& in, ScrnFitResult* out);
