// The tile renderers: one template over bytes per pixel (2, 3, 4), kind
// (whole cell, cell with an X position per line, one line of a cell) and
// clipping. Cells are 8x8 bytes, row-major, pixel 0 transparent; rows of the
// frame buffer are 320 pixels with no gap.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "boards/cave/cave_tiles.h"
#include "core/emu.h"
#include "core/frame.h"

enum class CaveTileKind { Cell, Lines, Line };

// Draws c at p when draw is set. At 2 and 4 bytes a pixel the pixel is
// always stored (its old value where nothing is drawn), so that pens that
// come and go at random cost no mispredicted branch.
template <int Bpp>
inline void CavePutIf(uint8_t* p, bool draw, uint32_t c) {
  if constexpr (Bpp == 3) {
    if (draw) EmuPutPixel<3>(p, c);
  } else {
    using Pixel = std::conditional_t<Bpp == 2, uint16_t, uint32_t>;
    Pixel old;
    std::memcpy(&old, p, Bpp);
    const auto keep = static_cast<Pixel>(static_cast<Pixel>(draw) - 1u);  // all ones where nothing is drawn
    const auto v = static_cast<Pixel>((old & keep) | (static_cast<Pixel>(c) & ~keep));
    std::memcpy(p, &v, Bpp);
  }
}

// Draws the 8 pixels of one source row, pixel i at out + i pixels; with Clip
// only where its screen column x0 + i lies within 0..319.
template <int Bpp, bool Clip>
inline void CaveTileRow(uint8_t* out, int x0, const uint8_t* src, const uint32_t* pal) {
  uint32_t w[2];
  std::memcpy(w, src, 8);
  if ((w[0] | w[1]) == 0) return;
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    const uint32_t v = (w[i >> 2] >> (8 * (i & 3))) & 0xFF;
    if constexpr (Clip) {
      if (static_cast<unsigned>(x0 + i) > 319u) continue;
    }
    CavePutIf<Bpp>(EmuFrameAt(out, i * Bpp), v != 0, pal[v]);
  }
}

template <int Bpp, CaveTileKind Kind, bool Clip>
void CaveTileMember() {
  constexpr intptr_t row = 320 * Bpp;
  CaveTileRenderArgs& a = CaveTileArgs;
  const uint32_t* const pal = a.pPal;
  if constexpr (Kind == CaveTileKind::Cell) {
    for (int j = 0; j < 8; ++j, a.pGfx += 8) {
      if constexpr (Clip) {
        if (static_cast<unsigned>(a.nY + j) > 239u) continue;
      }
      CaveTileRow<Bpp, Clip>(EmuFrameAt(a.pDest, j * row), a.nX, a.pGfx, pal);
    }
  } else if constexpr (Kind == CaveTileKind::Lines) {
    for (int j = 0; j < 8; ++j, a.pGfx += 8) {
      if constexpr (Clip) {
        if (static_cast<unsigned>(a.nY + j) > 239u) continue;
      }
      int px = (a.nX - a.pLineX[a.nY + j]) & 0x1FF;
      if (px > 503) px -= 512;
      if (px > 319) continue;
      CaveTileRow<Bpp, true>(EmuFrameAt(a.pDest, j * row + px * Bpp), px, a.pGfx, pal);
    }
  } else {
    CaveTileRow<Bpp, Clip>(a.pDest, a.nX, a.pGfx, pal);
    a.pGfx += 8;
  }
}
