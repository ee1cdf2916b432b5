// The CPS1 star field: up to two layers of single pixels behind everything
// else, 512 x 256 pixels that wrap both ways, whose colours step through the
// 16 colours of their set every 16 frames.
//
// Star byte i of a layer (4096 per layer in pCpsStars) is the star of column
// i >> 8 (32 pixels wide) and line i AND 255: 0x0F no star, else bits 0-4 its
// x inside the column and bits 5-7 its colour set.
#pragma once

#include <cstdint>

// Draws star layer 0 or 1 with its latched scroll registers. Returns 0.
int CpsStarDraw(int layer);
// One pixel of nVidBytesPerPixel bytes: 4 (or more) one 32-bit store, 3 the
// three low bytes lowest first, 2 one 16-bit store, 1 or less one byte.
void CpsPutPixel(uint8_t* p, uint32_t colour);
