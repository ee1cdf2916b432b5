// The body of the unscrolled tile renderers at 4 bytes a pixel that the
// vector files build (cps_tile_shuffle.cpp for SSSE3, cps_tile_wide.cpp for
// AVX2): the rows, the clipping and the pen masks, over a Lanes type that
// draws one row word's 8 pixels. Only those files include it, each into its
// own internal namespace, so no code built for one instruction set can stand
// in for another's.
#pragma once

#include <cstdint>
#include <cstring>

#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"

namespace {

// Packed clip words (see cps_tile.h), checked here with this file's own code.
constexpr uint32_t kClipStep = 0x7FFF;
inline bool Inside(uint32_t word) { return (word & 0x20004000u) == 0; }

// A tile as the template's plain (Mask false) or pen-mask member of the same
// size, mirroring and clipping draws it at 4 bytes a pixel: 1 when every row
// word it read was 0. Lanes draws a row word's 8 pixels (see the including
// files).
template <typename Lanes, int Size, bool Mirror, bool Clip, bool Mask>
int Render() {
  constexpr int Words = Size / 8;
  const uint8_t* src = pCpsTileSrc;
  const intptr_t srcStep = nCpsTileSrcStep;
  const uintptr_t dest = reinterpret_cast<uintptr_t>(pCpsTileDest);
  const intptr_t pitch = nEmuPitch;
  const uint32_t* const pal = pCpsTilePal;
  [[maybe_unused]] const uint32_t clipX = nCpsTileClipX;
  [[maybe_unused]] uint32_t clipY = nCpsTileClipY;

  // Stored pen p draws when bit p of drawn is set; pen 0 never does. The
  // pen mask names the board's pens, stored pen p being the board's p XOR 15.
  uint32_t drawn = 0xFFFEu;
  if constexpr (Mask) {
    drawn = 0;
    for (uint32_t p = 1; p < 16; ++p) drawn |= ((static_cast<uint32_t>(nCpsTilePenMask) >> (p ^ 15)) & 1) << p;
  }
  const Lanes lanes(pal, drawn);

  [[maybe_unused]] bool allX = true;
  if constexpr (Clip) allX = Inside(clipX) && Inside(clipX + static_cast<uint32_t>(Size - 1) * kClipStep);

  uint32_t seen = 0;
  for (int r = 0; r < Size; ++r, src = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(src) +
                                                                         static_cast<uintptr_t>(srcStep))) {
    if constexpr (Clip) {
      const bool inside = Inside(clipY);
      clipY += kClipStep;
      if (!inside) continue;
    }
    uint32_t w[Words];
    std::memcpy(w, src, sizeof w);
    uint32_t any = 0;
    for (int k = 0; k < Words; ++k) any |= w[k];
    seen |= any;
    if (any == 0) continue;
    uint8_t* const line = reinterpret_cast<uint8_t*>(dest + static_cast<uintptr_t>(r * pitch));
    if (allX) {
      for (int k = 0; k < Words; ++k) {
        const uint32_t word = w[Mirror ? Words - 1 - k : k];
        if (word != 0) lanes.template Word<Mask, Mirror>(line + k * 32, word);
      }
      continue;
    }
    if constexpr (Clip) {
      // Row words wholly inside draw as above, the rest column by column
      // (the columns inside are one run, so a word is wholly inside when its
      // first and last columns are).
      for (int k = 0; k < Words; ++k) {
        const uint32_t word = w[Mirror ? Words - 1 - k : k];
        const uint32_t first = clipX + static_cast<uint32_t>(k * 8) * kClipStep;
        if (word != 0 && Inside(first) && Inside(first + 7 * kClipStep)) {
          lanes.template Word<Mask, Mirror>(line + k * 32, word);
          continue;
        }
        if (word == 0) continue;
        for (int n = 0; n < 8; ++n) {
          const int i = k * 8 + n;
          const uint32_t pen = Mirror ? (word >> (4 * n)) & 15 : (word >> (28 - 4 * n)) & 15;
          if (!Inside(clipX + static_cast<uint32_t>(i) * kClipStep)) continue;
          uint8_t* const px = line + i * 4;
          uint32_t under;
          std::memcpy(&under, px, 4);
          const uint32_t keep = ((drawn >> pen) & 1) - 1;
          const uint32_t out = (under & keep) | (pal[pen] & ~keep);
          std::memcpy(px, &out, 4);
        }
      }
    }
  }
  return seen == 0 ? 1 : 0;
}

template <typename Lanes, int Size>
void Fill(CpsTileRenderer* plain, CpsTileRenderer* mask, int slot) {
  plain[slot] = Render<Lanes, Size, false, false, false>;
  plain[slot | 1] = Render<Lanes, Size, true, false, false>;
  plain[slot | 2] = Render<Lanes, Size, false, true, false>;
  plain[slot | 3] = Render<Lanes, Size, true, true, false>;
  mask[slot] = Render<Lanes, Size, false, false, true>;
  mask[slot | 1] = Render<Lanes, Size, true, false, true>;
  mask[slot | 2] = Render<Lanes, Size, false, true, true>;
  mask[slot | 3] = Render<Lanes, Size, true, true, true>;
}

// The unscrolled 8x8, 16x16 and 32x32 slots of the plain and pen-mask tables.
template <typename Lanes>
void FillAll(CpsTileRenderer* plain, CpsTileRenderer* mask) {
  Fill<Lanes, 8>(plain, mask, CpsTile8);
  Fill<Lanes, 16>(plain, mask, CpsTile16);
  Fill<Lanes, 32>(plain, mask, CpsTile32);
}


}  // namespace
