// The scroll1 (8x8 tiles, 512 x 512 pixels) and scroll3 (32x32 tiles,
// 2048 x 2048 pixels) tilemap walkers: they visit the 64 x 64 map cells that
// cover the screen at scroll position (x, y), test each cell's code, fill the
// tile-draw state and dispatch the tile. The CPS2 walkers draw only the lines
// [nCpsLineFirst, nCpsLineEnd) of the split being drawn.
//
// A cell is two words, tile code then attributes (bits 0-4 palette, 5 x-flip,
// 6 y-flip, 7-8 pen-mask index of the high-priority pass). Scroll1 cell
// (cx, ry) is at byte cx x 128 + (ry AND 31) x 4 + (ry AND 32) x 256 of its
// map, scroll3 cell at cx x 32 + (ry AND 7) x 4 + (ry AND 0x38) x 256.
//
// On the board an 8x8 scroll1 tile in an odd map column takes the right half
// (the second word) of its 16-pixel graphics rows, one in an even column the
// left half.
#pragma once

#include <cstdint>

// map: the 16 KB map (host 16-bit words); x, y the non-negative scroll values.
// Each returns 0.
int CpsScroll1DrawCps1(const uint16_t* map, int x, int y);
int CpsScroll1DrawCps2(const uint16_t* map, int x, int y);
int CpsScroll3DrawCps1(const uint16_t* map, int x, int y);
int CpsScroll3DrawCps2(const uint16_t* map, int x, int y);

// Byte offsets of a cell in the maps.
constexpr int CpsScroll1Cell(int cx, int ry) { return cx * 128 + (ry & 31) * 4 + (ry & 32) * 256; }
constexpr int CpsScroll3Cell(int cx, int ry) { return cx * 32 + (ry & 7) * 4 + (ry & 0x38) * 256; }
