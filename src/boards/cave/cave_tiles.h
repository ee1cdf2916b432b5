// The tile renderer family's shared inputs and its table. The painters set
// CaveTileArgs and call a member of the row picked for the current depth:
//
//   slot 0 whole cell      pDest = the cell's top-left pixel
//   slot 1 line scroll     pDest = start of the cell's first row (x not added);
//                          line j is placed at (nX - pLineX[nY + j]) mod 512,
//                          taken as -8..503, and clipped to 0..319
//   slot 2 single line     pDest = the line's first pixel
//   slots 4-6              the same, clipped to the 320x240 screen (nX, nY)
//   slots 3 and 7          empty routines
//
// pGfx is left after the bytes a member has passed.
#pragma once

#include <array>
#include <cstdint>

struct CaveTileRenderArgs {
  uint8_t* pDest;
  const uint8_t* pGfx;
  const uint32_t* pPal;
  const int32_t* pLineX;  // the layer's 240 line values
  int32_t nX;
  int32_t nY;
};

extern CaveTileRenderArgs CaveTileArgs;

using CaveTileRenderer = void (*)();
using CaveTileRendererRow = std::array<CaveTileRenderer, 8>;
// Rows for 2, 3 and 4 bytes per pixel.
extern const std::array<CaveTileRendererRow, 3> CaveTileRendererTable;

inline constexpr int CaveTileCell = 0;
inline constexpr int CaveTileLines = 1;
inline constexpr int CaveTileLine = 2;
inline constexpr int CaveTileClipped = 4;
