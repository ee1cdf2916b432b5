// The tile renderers: one template over tile size (8, 16, 32), bytes per
// pixel (2, 3, 4), family (plain, priority buffer, pen mask), mirroring,
// clipping and row scroll. Each member reads the renderer state its dispatcher
// has just set and returns 1 when every pixel word it read was 0.
//
// A row of 8 pixels is one 32-bit little-endian word, leftmost pixel in bits
// 28-31; a tile row is 1, 2 or 4 words. Stored pen 0 is transparent; pen p
// takes colour p of pCpsTilePal and stands for the board's pen p XOR 15, by
// which the pen mask is indexed.
#pragma once

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"
#include "core/frame.h"

enum class CpsTileFamily { Plain, Prio, Mask };

// Pixel n (0 leftmost on screen) of the 8 a row word draws.
template <bool Mirror>
constexpr uint32_t CpsTilePen(uint32_t w, int n) {
  if constexpr (Mirror)
    return (w >> (4 * n)) & 15;
  else
    return (w >> (28 - 4 * n)) & 15;
}

// The board's pen mask turned into a set over stored pens: bit p draws stored
// pen p, never pen 0.
inline uint32_t CpsTileStoredPenSet(uint32_t penMask) {
  uint32_t set = 0;
  for (uint32_t p = 1; p < 16; ++p) set |= ((penMask >> (p ^ 15)) & 1) << p;
  return set;
}

// For a pen-mask pass: entry b is 1 when either pixel of the byte b (two
// stored pens) is drawn through the set. Kept for the last set asked for, as
// the pass draws tile after tile through the same few masks.
inline const uint8_t* CpsTileMaskBytes(uint32_t penSet) {
  static uint32_t cached = 0xFFFFFFFFu;
  static uint8_t table[256];
  if (penSet != cached) {
    for (uint32_t b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(((penSet >> (b & 15)) | (penSet >> (b >> 4))) & 1);
    cached = penSet;
  }
  return table;
}

template <int Bpp>
inline uint32_t CpsTileLoad(const uint8_t* p) {
  if constexpr (Bpp == 2) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  } else if constexpr (Bpp == 3) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
  } else {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
}

#if defined(__SSE2__)
// The 8 pixels of a row word at 4 bytes a pixel, four to a vector: the lanes
// whose nibble is 0 keep the pixel under them.
template <bool Mirror>
inline void CpsTileWord4(uint8_t* o, uint32_t word, const uint32_t* pal) {
  const __m128i v = _mm_set1_epi32(static_cast<int32_t>(word));
  const __m128i zero = _mm_setzero_si128();
  __m128i left, right;
  if constexpr (Mirror) {
    left = _mm_setr_epi32(0xF, 0xF0, 0xF00, 0xF000);
    right = _mm_setr_epi32(0xF0000, 0xF00000, 0xF000000, static_cast<int32_t>(0xF0000000u));
  } else {
    left = _mm_setr_epi32(static_cast<int32_t>(0xF0000000u), 0xF000000, 0xF00000, 0xF0000);
    right = _mm_setr_epi32(0xF000, 0xF00, 0xF0, 0xF);
  }
  const __m128i t0 = _mm_cmpeq_epi32(_mm_and_si128(v, left), zero);
  const __m128i t1 = _mm_cmpeq_epi32(_mm_and_si128(v, right), zero);
  const __m128i c0 = _mm_setr_epi32(static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 0)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 1)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 2)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 3)]));
  const __m128i c1 = _mm_setr_epi32(static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 4)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 5)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 6)]),
                                    static_cast<int32_t>(pal[CpsTilePen<Mirror>(word, 7)]));
  __m128i* const p0 = reinterpret_cast<__m128i*>(o);
  __m128i* const p1 = reinterpret_cast<__m128i*>(o + 16);
  const __m128i u0 = _mm_loadu_si128(p0);
  const __m128i u1 = _mm_loadu_si128(p1);
  _mm_storeu_si128(p0, _mm_or_si128(_mm_and_si128(t0, u0), _mm_andnot_si128(t0, c0)));
  _mm_storeu_si128(p1, _mm_or_si128(_mm_and_si128(t1, u1), _mm_andnot_si128(t1, c1)));
}
#endif

// A pixel of pen `pen` drawn over `under`: a plain member keeps what is under
// pen 0, a pen-mask member what its tables keep.
template <CpsTileFamily Family>
inline uint32_t CpsTileBlend(uint32_t under, uint32_t pen, const uint32_t* pal, const uint32_t* colour,
                             const uint32_t* keep) {
  if constexpr (Family == CpsTileFamily::Mask) {
    return (under & keep[pen]) | colour[pen];
  } else {
    const uint32_t clear = 0u - static_cast<uint32_t>(pen == 0);
    return (under & clear) | (pal[pen] & ~clear);
  }
}

template <int Size, int Bpp, CpsTileFamily Family, bool Mirror, bool Clip, bool Rows>
int CpsTileRenderMember() {
  static_assert(Size == 8 || Size == 16 || Size == 32);
  static_assert(Bpp >= 2 && Bpp <= 4);
  static_assert(!Rows || Family != CpsTileFamily::Prio, "no row-scrolled priority members");
  constexpr int Words = Size / 8;

  const uint8_t* src = pCpsTileSrc;
  const intptr_t srcStep = nCpsTileSrcStep;
  uint8_t* const dest = pCpsTileDest;
  const intptr_t pitch = nEmuPitch;
  const uint32_t* const pal = pCpsTilePal;
  [[maybe_unused]] const uint32_t clipX = nCpsTileClipX;
  [[maybe_unused]] uint32_t clipY = nCpsTileClipY;
  [[maybe_unused]] uint32_t penSet = 0xFFFEu;
  [[maybe_unused]] const uint8_t* maskBytes = nullptr;
  if constexpr (Family == CpsTileFamily::Mask) {
    penSet = CpsTileStoredPenSet(static_cast<uint32_t>(nCpsTilePenMask));
    maskBytes = CpsTileMaskBytes(penSet);
  }
  [[maybe_unused]] const uint16_t prio = static_cast<uint16_t>(nCpsObjPriority);
  [[maybe_unused]] uint16_t* const prioPos = pCpsPrioPos;
  [[maybe_unused]] const int16_t* const rowShift = pCpsTileRowShift;

  // Branch-free drawing: pen p ORs in colour[p] over what keep[p] leaves of
  // the pixel under it (the pen-mask tables; plain members work both out).
  [[maybe_unused]] uint32_t colour[16];
  [[maybe_unused]] uint32_t keep[16];
  if constexpr (Family == CpsTileFamily::Mask) {
    for (int p = 0; p < 16; ++p) {
      const bool drawn = ((penSet >> p) & 1) != 0;
      colour[p] = drawn ? pal[p] : 0;
      keep[p] = drawn ? 0 : 0xFFFFFFFFu;
    }
  }

  // Whether every column of the tile lies inside (rows without a shift).
  [[maybe_unused]] bool allX = true;
  if constexpr (Clip && !Rows)
    allX = CpsClipInside(clipX) && CpsClipInside(clipX + static_cast<uint32_t>(Size - 1) * CpsClipStep);

  uint32_t seen = 0;
  for (int r = 0; r < Size; ++r, src = EmuFrameAt(src, srcStep)) {
    if constexpr (Clip) {
      const bool inside = CpsClipInside(clipY);
      clipY += CpsClipStep;
      if (!inside) continue;
    }
    uint32_t w[Words];
    std::memcpy(w, src, sizeof w);
    uint32_t any = 0;
    for (int k = 0; k < Words; ++k) any |= w[k];
    seen |= any;
    if (any == 0) continue;

    int shift = 0;
    if constexpr (Rows) shift = rowShift[r];
    uint8_t* const line = EmuFrameAt(dest, r * pitch);
    [[maybe_unused]] uint16_t* const prioLine = EmuFrameAt(prioPos, r * 384 * 2);

    bool fullRow = true;
    if constexpr (Clip) {
      if constexpr (Rows) {
        const uint32_t first = clipX + static_cast<uint32_t>(shift) * CpsClipStep;
        fullRow = CpsClipInside(first) && CpsClipInside(first + static_cast<uint32_t>(Size - 1) * CpsClipStep);
      } else {
        fullRow = allX;
      }
    }

    if (fullRow) {
      uint8_t* const out = EmuFrameAt(line, static_cast<intptr_t>(shift) * Bpp);
      for (int k = 0; k < Words; ++k) {
        const uint32_t word = w[Mirror ? Words - 1 - k : k];
        if (word == 0) continue;
        if constexpr (Family == CpsTileFamily::Mask) {
          if ((maskBytes[word & 255] | maskBytes[(word >> 8) & 255] | maskBytes[(word >> 16) & 255] |
               maskBytes[word >> 24]) == 0)
            continue;
        }
        uint8_t* const o = out + k * 8 * Bpp;
#if defined(__SSE2__)
        if constexpr (Family == CpsTileFamily::Plain && Bpp == 4) {
          CpsTileWord4<Mirror>(o, word, pal);
          continue;
        }
#endif
        if constexpr (Family != CpsTileFamily::Prio) {
          // A mixed word: every pixel is written without a branch, a
          // transparent one keeping what lay under it.
          for (int n = 0; n < 8; ++n) {
            const uint32_t pen = CpsTilePen<Mirror>(word, n);
            uint8_t* const px = o + n * Bpp;
            EmuPutPixel<Bpp>(px, CpsTileBlend<Family>(CpsTileLoad<Bpp>(px), pen, pal, colour, keep));
          }
          continue;
        }
#pragma GCC unroll 8
        for (int n = 0; n < 8; ++n) {
          const uint32_t pen = CpsTilePen<Mirror>(word, n);
          if constexpr (Family == CpsTileFamily::Mask) {
            if (((penSet >> pen) & 1) == 0) continue;
          } else {
            if (pen == 0) continue;
          }
          if constexpr (Family == CpsTileFamily::Prio) {
            uint16_t& e = prioLine[k * 8 + n];
            if (!(e < prio)) continue;
            e = prio;
          }
          EmuPutPixel<Bpp>(o + n * Bpp, pal[pen]);
        }
      }
      continue;
    }

    if constexpr (Clip) {
#pragma GCC unroll 32
      for (int i = 0; i < Size; ++i) {
        uint32_t pen;
        if constexpr (Mirror)
          pen = (w[Words - 1 - i / 8] >> (4 * (i % 8))) & 15;
        else
          pen = (w[i / 8] >> (28 - 4 * (i % 8))) & 15;
        const int col = i + shift;
        if (!CpsClipInside(clipX + static_cast<uint32_t>(col) * CpsClipStep)) continue;
        if constexpr (Family != CpsTileFamily::Prio) {
          uint8_t* const px = EmuFrameAt(line, static_cast<intptr_t>(col) * Bpp);
          EmuPutPixel<Bpp>(px, CpsTileBlend<Family>(CpsTileLoad<Bpp>(px), pen, pal, colour, keep));
          continue;
        }
        if (((penSet >> pen) & 1) == 0) continue;
        if constexpr (Family == CpsTileFamily::Prio) {
          uint16_t& e = prioLine[i];
          if (!(e < prio)) continue;
          e = prio;
        }
        EmuPutPixel<Bpp>(EmuFrameAt(line, static_cast<intptr_t>(col) * Bpp), pal[pen]);
      }
    }
  }
  return seen == 0 ? 1 : 0;
}
