// Scale2x: each source pixel E, with B above it, H below, D to its left and
// F to its right, becomes the 2 x 2 block
//   top-left     D when D = B, D != H and D != F, else E
//   top-right    F when F = B, F != H and F != D, else E
//   bottom-left  D when D = H, D != B and D != F, else E
//   bottom-right F when F = H, F != B and F != D, else E
// Pixels are compared as whole 16-bit or 32-bit values. The line above the
// first line is the first line itself, the line below the last line the last
// line itself, and the neighbour outside either end of a line is 0 (black).
// Every destination pixel is rewritten at every run, at any width.
#pragma once

#include <cstdint>

#include "interface/media/vid_scale.h"

// One line of count pixels into two destination rows of 2 x count pixels.
void VidScale2xLine16(const uint8_t* above, const uint8_t* line, const uint8_t* below, int count, uint8_t* top,
                      uint8_t* bottom);
void VidScale2xLine32(const uint8_t* above, const uint8_t* line, const uint8_t* below, int count, uint8_t* top,
                      uint8_t* bottom);

// The whole image at 2 bytes per pixel (16-bit form) or 4 (32-bit form) into
// a surface of at least twice its size.
void VidScale2xImage(const VidScaleJob& job);
