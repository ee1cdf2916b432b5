// The unclipped 4-byte GP9001 cell renderers for processors with SSSE3.
// This file alone is built for SSSE3; nothing here is reached before
// GP9001ShuffleSupported() said yes, and everything here has internal
// linkage, so no code built for SSSE3 can stand in for the plain build's own
// (GP9001ShuffleSupported lives in the plain build).
#include "boards/toaplan/gp9001_shuffle.h"

#include <cstdint>

#if defined(__SSSE3__)
#include <tmmintrin.h>

#include "core/pen_shuffle.h"

namespace {

// Stores 8 pixels (two vectors) at p: over what is there where the pen is
// 0 (keep byte 0xFF) unless the cell is opaque.
template <bool Opaque>
[[gnu::always_inline]] inline void Put8(uint8_t* p, __m128i c0, __m128i c1, __m128i k0, __m128i k1) {
  __m128i* const p0 = reinterpret_cast<__m128i*>(p);
  __m128i* const p1 = reinterpret_cast<__m128i*>(p + 16);
  if constexpr (Opaque) {
    _mm_storeu_si128(p0, c0);
    _mm_storeu_si128(p1, c1);
  } else {
    _mm_storeu_si128(p0, _mm_or_si128(_mm_and_si128(k0, _mm_loadu_si128(p0)), c0));
    _mm_storeu_si128(p1, _mm_or_si128(_mm_and_si128(k1, _mm_loadu_si128(p1)), c1));
  }
}

// 16 pens (two runs of 8) to the runs at p and q.
template <bool Opaque>
[[gnu::always_inline]] inline void Put16(uint8_t* p, uint8_t* q, __m128i idx, const zvpen::Planes& planes) {
  __m128i c[4];
  zvpen::Colours(planes, idx, c);
  if constexpr (Opaque) {
    Put8<true>(p, c[0], c[1], c[0], c[1]);
    Put8<true>(q, c[2], c[3], c[2], c[3]);
  } else {
    const __m128i z = _mm_cmpeq_epi8(idx, _mm_setzero_si128());
    const int m = _mm_movemask_epi8(z);
    if ((m & 0xFF) != 0xFF) Put8<false>(p, c[0], c[1], zvpen::Spread<0>(z), zvpen::Spread<1>(z));
    if ((m >> 8) != 0xFF) Put8<false>(q, c[2], c[3], zvpen::Spread<2>(z), zvpen::Spread<3>(z));
  }
}

// As GP9001RenderCell<Turned, 4, Opaque, false, FlipX, FlipY>.
template <bool Turned, bool Opaque, bool FlipX, bool FlipY>
void Cell() {
  constexpr std::ptrdiff_t kColStep = Turned ? -240 * 4 : 4;
  constexpr std::ptrdiff_t kRowStep = Turned ? 4 : 320 * 4;
  GP9001RenderArgsRecord& a = GP9001RenderArgs;
  zvpen::Planes planes = zvpen::MakePlanes(a.pPal);
  if constexpr (!Opaque) {
    const __m128i pen0 = _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (__m128i& plane : planes.p) plane = _mm_andnot_si128(pen0, plane);
  }
  // The pens of two rows a vector, each row's in column order: byte j of a
  // row word holds column 2j in its low nibble and 2j + 1 in its high one.
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.pGfx));
  const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.pGfx + 16));
  a.pGfx += 32;
  const __m128i lo0 = _mm_and_si128(w0, nibble), hi0 = _mm_and_si128(_mm_srli_epi16(w0, 4), nibble);
  const __m128i lo1 = _mm_and_si128(w1, nibble), hi1 = _mm_and_si128(_mm_srli_epi16(w1, 4), nibble);
  __m128i rows[4] = {_mm_unpacklo_epi8(lo0, hi0), _mm_unpackhi_epi8(lo0, hi0), _mm_unpacklo_epi8(lo1, hi1),
                     _mm_unpackhi_epi8(lo1, hi1)};
  const __m128i reverse = _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  uint8_t* const dest = a.pDest;
  if constexpr (!Turned) {
    // Rows 2i and 2i + 1, each a run of 8 pixels.
    for (int i = 0; i < 4; ++i) {
      const __m128i idx = FlipX ? _mm_shuffle_epi8(rows[i], reverse) : rows[i];
      const int r0 = FlipY ? 7 - 2 * i : 2 * i, r1 = FlipY ? 6 - 2 * i : 2 * i + 1;
      Put16<Opaque>(dest + r0 * kRowStep, dest + r1 * kRowStep, idx, planes);
    }
  } else {
    // Transposed: vector i holds columns 2i and 2i + 1, each the pens of rows
    // 0-7, which lie in one run of the turned picture.
    const __m128i pair = _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    const __m128i t0 = _mm_shuffle_epi8(rows[0], pair), t1 = _mm_shuffle_epi8(rows[1], pair);
    const __m128i t2 = _mm_shuffle_epi8(rows[2], pair), t3 = _mm_shuffle_epi8(rows[3], pair);
    const __m128i u0 = _mm_unpacklo_epi16(t0, t1), u1 = _mm_unpackhi_epi16(t0, t1);
    const __m128i u2 = _mm_unpacklo_epi16(t2, t3), u3 = _mm_unpackhi_epi16(t2, t3);
    const __m128i cols[4] = {_mm_unpacklo_epi32(u0, u2), _mm_unpackhi_epi32(u0, u2), _mm_unpacklo_epi32(u1, u3),
                             _mm_unpackhi_epi32(u1, u3)};
    for (int i = 0; i < 4; ++i) {
      const __m128i idx = FlipY ? _mm_shuffle_epi8(cols[i], reverse) : cols[i];
      const int c0 = FlipX ? 7 - 2 * i : 2 * i, c1 = FlipX ? 6 - 2 * i : 2 * i + 1;
      Put16<Opaque>(dest + c0 * kColStep, dest + c1 * kColStep, idx, planes);
    }
  }
}

template <bool Turned>
void Fill(GP9001Renderer* set) {
  set[0] = Cell<Turned, false, false, false>;
  set[1] = Cell<Turned, false, true, false>;
  set[2] = Cell<Turned, false, false, true>;
  set[3] = Cell<Turned, false, true, true>;
  set[8] = Cell<Turned, true, false, false>;
  set[9] = Cell<Turned, true, true, false>;
  set[10] = Cell<Turned, true, false, true>;
  set[11] = Cell<Turned, true, true, true>;
}

}  // namespace

bool GP9001ShuffleBuilt() { return true; }

void GP9001ShuffleInto(GP9001Renderer* set, bool bTurned) {
  if (bTurned) Fill<true>(set);
  else Fill<false>(set);
}

#else

bool GP9001ShuffleBuilt() { return false; }
void GP9001ShuffleInto(GP9001Renderer*, bool) {}

#endif
