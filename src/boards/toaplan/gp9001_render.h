// The GP9001 cell renderers: one template, instantiated into six sets of 16
// (normal 2, 3, 4 bytes a pixel, then turned 2, 3, 4). A member draws one
// packed 8x8 cell through a 16-colour block; its inputs are GP9001RenderArgs.
// Frame-buffer rows are 320 pixels (240 turned) long without gaps.
//
// Entry within a set: 0-3 transparent, 4-7 transparent clipped, 8-11 opaque,
// 12-15 opaque clipped; bit 0 X flip, bit 1 Y flip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/frame.h"

struct GP9001RenderArgsRecord {
  uint8_t* pDest;         // frame-buffer address of the cell's pixel (x, y)
  const uint8_t* pGfx;    // the cell's first row word; left 32 bytes on
  const uint32_t* pPal;   // 16 converted colours
  int32_t nX;             // the cell's position in game pixels (clipped members)
  int32_t nY;
};
extern GP9001RenderArgsRecord GP9001RenderArgs;

using GP9001Renderer = void (*)();
extern const std::array<GP9001Renderer, 96> GP9001RendererTable;
extern const GP9001Renderer* const GP9001RendererSets[6];

template <bool Turned, int Bpp, bool Opaque, bool Clip, bool FlipX, bool FlipY>
void GP9001RenderCell() {
  constexpr std::ptrdiff_t nColStep = Turned ? -240 * Bpp : Bpp;
  constexpr std::ptrdiff_t nRowStep = Turned ? Bpp : 320 * Bpp;
  GP9001RenderArgsRecord& a = GP9001RenderArgs;
  const uint32_t* pPal = a.pPal;
  for (int r = 0; r < 8; ++r) {
    uint32_t nRow;
    std::memcpy(&nRow, a.pGfx, 4);
    a.pGfx += 4;
    const int nCellRow = FlipY ? 7 - r : r;
    if constexpr (Clip) {
      const int y = a.nY + nCellRow;
      if (y < 0 || y > 239) continue;
    }
    uint8_t* pLine = a.pDest + nCellRow * nRowStep;
    for (int k = 0; k < 8; ++k) {
      const uint32_t nPen = (nRow >> (4 * k)) & 15;
      if constexpr (!Opaque) {
        if (nPen == 0) continue;
      }
      const int nCol = FlipX ? 7 - k : k;
      if constexpr (Clip) {
        const int x = a.nX + nCol;
        if (x < 0 || x > 319) continue;
      }
      EmuPutPixel<Bpp>(pLine + nCol * nColStep, pPal[nPen]);
    }
  }
}
