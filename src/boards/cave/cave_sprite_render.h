// The sprite renderers: one template over bytes per pixel (2, 3, 4), kind
// (unzoomed, unzoomed flipped in X, zoomed down, zoomed up) and the use of
// the sprite id buffer (test, write). Graphics are one byte per pixel, 0
// transparent; frame-buffer and id-buffer rows are 320 pixels.
#pragma once

#include <cstdint>
#include <cstring>

#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_tile_render.h"
#include "core/frame.h"

enum class CaveSpriteKind { Plain, Flip, Down, Up };

template <int Bpp, bool Test, bool Write>
inline void CaveSpritePixel(uint8_t* out, uint16_t* id, uint32_t v, const uint32_t* pal, uint16_t me) {
  if constexpr (Test) {
    if (*id > me) return;
  }
  if constexpr (Write) *id = me;
  EmuPutPixel<Bpp>(out, pal[v]);
}

// As CaveSpritePixel for a pen that may be 0, without a branch on the pen or
// the id (see CavePutIf).
template <int Bpp, bool Test, bool Write>
inline void CaveSpritePixelOver(uint8_t* out, uint16_t* id, uint32_t v, const uint32_t* pal, uint16_t me) {
  bool draw = v != 0;
  if constexpr (Test) draw = draw && *id <= me;
  if constexpr (Write) {
    const auto keep = static_cast<uint16_t>(static_cast<uint16_t>(draw) - 1u);
    *id = static_cast<uint16_t>((*id & keep) | (me & ~keep));
  }
  CavePutIf<Bpp>(out, draw, pal[v]);
}

template <int Bpp, CaveSpriteKind Kind, bool Test, bool Write>
void CaveSpriteMember() {
  constexpr intptr_t row = 320 * Bpp;
  const CaveSpriteRenderArgs& a = CaveSpriteArgs;
  const uint32_t* const pal = a.pPal;
  const uint16_t me = a.nId;
  uint8_t* dest = a.pDest;
  uint16_t* ids = a.pPrio;

  if constexpr (Kind == CaveSpriteKind::Plain || Kind == CaveSpriteKind::Flip) {
    const uint8_t* src = a.pGfx;
    for (int y = 0; y < a.nHeight; ++y, dest += row, ids += 320, src += a.nStride) {
      for (int r = 0; r < a.nWidth; r += 16) {
        const int x0 = a.nX + r;
        if (x0 > 319) break;
        uint8_t px[16];
        if constexpr (Kind == CaveSpriteKind::Plain) {
          std::memcpy(px, src + r, 16);
        } else {
          const uint8_t* s = src + a.nWidth - 16 - r;
          for (int k = 0; k < 16; ++k) px[k] = s[15 - k];
        }
        uint32_t w[4];
        std::memcpy(w, px, 16);
        if ((w[0] | w[1] | w[2] | w[3]) == 0) continue;
        if (x0 >= 0 && x0 <= 303) {
#pragma GCC unroll 16
          for (int k = 0; k < 16; ++k) {
            CaveSpritePixelOver<Bpp, Test, Write>(dest + (x0 + k) * Bpp, ids + x0 + k, px[k], pal, me);
          }
        } else {
          for (int k = 0; k < 16; ++k) {
            const int col = x0 + k;
            if (col > 319) break;
            if (col < 0 || px[k] == 0) continue;
            CaveSpritePixel<Bpp, Test, Write>(dest + col * Bpp, ids + col, px[k], pal, me);
          }
        }
      }
    }
  } else {
    // Zoomed: the renderer walks the destination rectangle and samples the
    // source. A shrunk sprite draws every destination pixel; an enlarged one
    // draws each source row and column once, at the first destination row
    // and column that samples it, and leaves the destination rows and
    // columns between them untouched. The last drawn source row and column
    // start at -1, which no source index takes, so the first sampled row and
    // column are always drawn, flipped or clipped sprites included.
    dest += a.nX * Bpp;
    ids += a.nX;
    int32_t ys = a.nYStart;
    [[maybe_unused]] int32_t lastRow = -1;
    for (int y = 0; y < a.nHeight; ++y, dest += row, ids += 320, ys += a.nYStep) {
      const int32_t sy = ys >> 16;
      if constexpr (Kind == CaveSpriteKind::Up) {
        if (sy == lastRow) continue;
        lastRow = sy;
      }
      const uint8_t* src = a.pGfx + static_cast<intptr_t>(sy) * a.nStride;
      int32_t xs = a.nXStart;
      [[maybe_unused]] int32_t lastCol = -1;
      for (int x = 0; x < a.nWidth; ++x, xs += a.nXStep) {
        const int32_t sx = xs >> 16;
        if constexpr (Kind == CaveSpriteKind::Up) {
          if (sx == lastCol) continue;
          lastCol = sx;
        }
        const uint32_t v = src[sx];
        if (v) CaveSpritePixel<Bpp, Test, Write>(dest + x * Bpp, ids + x, v, pal, me);
      }
    }
  }
}
