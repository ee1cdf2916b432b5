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

#include "boards/cps/render/cps_tile_rows.h"
#include "core/pen_shuffle.h"

namespace {

using zvpen::MakePlanes;
using zvpen::Planes;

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
inline void DrawWord(uint8_t* o, uint32_t word, const Planes& colour, __m128i keepPlane) {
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

// Row words drawn with byte shuffles over the palette's four byte planes.
struct ShuffleLanes {
  Planes planes;
  __m128i keepPlane;

  ShuffleLanes(const uint32_t* pal, uint32_t drawn)
      : planes(MakePlanes(pal)),
        keepPlane(drawn == 0xFFFEu ? _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) : KeepPlane(drawn)) {
    // The palette's colours, 0 for the kept pens.
    for (__m128i& plane : planes.p) plane = _mm_andnot_si128(keepPlane, plane);
  }
  template <bool Mask, bool Mirror>
  void Word(uint8_t* o, uint32_t word) const {
    DrawWord<Mask, Mirror>(o, word, planes, keepPlane);
  }
};

}  // namespace

bool CpsTileShuffleBuilt() { return true; }

void CpsTileShuffleInto(CpsTileRenderer* plain, CpsTileRenderer* mask) { FillAll<ShuffleLanes>(plain, mask); }

#else

bool CpsTileShuffleBuilt() { return false; }
void CpsTileShuffleInto(CpsTileRenderer*, CpsTileRenderer*) {}

#endif
