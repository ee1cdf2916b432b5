// The plain and pen-mask renderers of unscrolled rows at 4 bytes a pixel for
// processors with SSSE3: the tile's 16 colours are held as four byte planes and a row word's
// eight pens look up all eight pixels at once with byte shuffles, in place of
// eight loads from the palette. This file alone is built for SSSE3; nothing
// here is reached before CpsTileShuffleSupported() said yes, and everything
// here has internal linkage, so no code built for SSSE3 can stand in for the
// plain build's own.
#include "boards/cps/render/cps_tile_shuffle.h"

#include <cstdint>
#include <cstring>

#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"

#if defined(__SSSE3__)
#include <tmmintrin.h>

#include "core/pen_shuffle.h"

namespace {

using zvpen::MakePlanes;
using zvpen::Planes;

// Packed clip words (see cps_tile.h), checked here with this file's own code.
constexpr uint32_t kClipStep = 0x7FFF;
inline bool Inside(uint32_t word) { return (word & 0x20004000u) == 0; }

// Byte j of a vector: nibble j of the row word, or for an unmirrored word
// the pen of pixel j (0 leftmost), which is nibble 7 - j: with the word's
// bytes reversed that is the high nibble of byte j / 2 for even j and its
// low nibble for odd j.
template <bool Mirror>
inline __m128i Pens(uint32_t word) {
  const __m128i low = _mm_set1_epi8(0x0F);
  if constexpr (Mirror) {
    const __m128i v = _mm_cvtsi32_si128(static_cast<int32_t>(word));
    return _mm_unpacklo_epi8(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi16(v, 4), low));
  } else {
    const __m128i v = _mm_cvtsi32_si128(static_cast<int32_t>(__builtin_bswap32(word)));
    return _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), low), _mm_and_si128(v, low));
  }
}

// The 8 pixels of a row word: each pixel ORs in its pen's colour over what
// its pen's keep mask leaves of the pixel under it (plain tiles keep what is
// under pen 0 and nothing else; pen-mask tiles keep what is under every pen
// their mask does not draw). The colour planes hold 0 for every kept pen, so
// the colour needs no masking of its own.
template <bool Mask, bool Mirror>
inline void Word(uint8_t* o, uint32_t word, const Planes& colour, __m128i keepPlane) {
  const __m128i idx = Pens<Mirror>(word);
  const __m128i z = _mm_shuffle_epi8(keepPlane, idx);
  if constexpr (Mask) {
    if ((_mm_movemask_epi8(z) & 0xFF) == 0xFF) return;  // no pen of the word is drawn
  }
  __m128i c0, c1;
  zvpen::ColoursLow(colour, idx, c0, c1);
  const __m128i k0 = zvpen::Spread<0>(z);
  const __m128i k1 = zvpen::Spread<1>(z);
  __m128i* const p0 = reinterpret_cast<__m128i*>(o);
  __m128i* const p1 = reinterpret_cast<__m128i*>(o + 16);
  _mm_storeu_si128(p0, _mm_or_si128(_mm_and_si128(k0, _mm_loadu_si128(p0)), c0));
  _mm_storeu_si128(p1, _mm_or_si128(_mm_and_si128(k1, _mm_loadu_si128(p1)), c1));
}

// The keep plane of a pen set: byte p is 0xFF where stored pen p is not drawn.
__m128i KeepPlane(uint32_t drawn) {
  alignas(16) uint8_t keep[16];
  for (int p = 0; p < 16; ++p) keep[p] = ((drawn >> p) & 1) ? 0 : 0xFF;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(keep));
}

// A tile as the template's plain (Mask false) or pen-mask member of the same
// size, mirroring and clipping draws it at 4 bytes a pixel: 1 when every row
// word it read was 0.
template <int Size, bool Mirror, bool Clip, bool Mask>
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
  __m128i keepPlane = _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  if constexpr (Mask) keepPlane = KeepPlane(drawn);
  // The palette's colours, 0 for the kept pens.
  Planes planes = MakePlanes(pal);
  for (__m128i& plane : planes.p) plane = _mm_andnot_si128(keepPlane, plane);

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
        if (word != 0) Word<Mask, Mirror>(line + k * 32, word, planes, keepPlane);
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
          Word<Mask, Mirror>(line + k * 32, word, planes, keepPlane);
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

template <int Size>
void Fill(CpsTileRenderer* plain, CpsTileRenderer* mask, int slot) {
  plain[slot] = Render<Size, false, false, false>;
  plain[slot | 1] = Render<Size, true, false, false>;
  plain[slot | 2] = Render<Size, false, true, false>;
  plain[slot | 3] = Render<Size, true, true, false>;
  mask[slot] = Render<Size, false, false, true>;
  mask[slot | 1] = Render<Size, true, false, true>;
  mask[slot | 2] = Render<Size, false, true, true>;
  mask[slot | 3] = Render<Size, true, true, true>;
}

}  // namespace

bool CpsTileShuffleBuilt() { return true; }

void CpsTileShuffleInto(CpsTileRenderer* plain, CpsTileRenderer* mask) {
  Fill<8>(plain, mask, CpsTile8);
  Fill<16>(plain, mask, CpsTile16);
  Fill<32>(plain, mask, CpsTile32);
}

#else

bool CpsTileShuffleBuilt() { return false; }
void CpsTileShuffleInto(CpsTileRenderer*, CpsTileRenderer*) {}

#endif
