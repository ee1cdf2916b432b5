// Colour lookup by byte shuffles for renderers built for SSSE3: a block of
// 16 colours at 4 bytes a pixel held as four byte planes (plane j holds byte
// j of colours 0-15), so a vector of pens looks up all its pixels at once in
// place of a load from the palette per pixel. Only the renderers' SSSE3 files
// include this; nothing here exists in a build without SSSE3.
#pragma once

#if defined(__SSSE3__)
#include <tmmintrin.h>

#include <cstdint>

namespace zvpen {

struct Planes {
  __m128i p[4];
};

[[gnu::always_inline]] inline Planes MakePlanes(const uint32_t* pal) {
  const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  __m128i g[4];
  for (int i = 0; i < 4; ++i) {
    g[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pal + 4 * i)), gather);
  }
  const __m128i t0 = _mm_unpacklo_epi32(g[0], g[1]);
  const __m128i t1 = _mm_unpacklo_epi32(g[2], g[3]);
  const __m128i t2 = _mm_unpackhi_epi32(g[0], g[1]);
  const __m128i t3 = _mm_unpackhi_epi32(g[2], g[3]);
  return {{_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
           _mm_unpackhi_epi64(t2, t3)}};
}

// The colours of pens 0-7 of idx (bytes 0-7, each 0-15): pixels 0-3 in c0,
// 4-7 in c1.
[[gnu::always_inline]] inline void ColoursLow(const Planes& planes, __m128i idx, __m128i& c0, __m128i& c1) {
  const __m128i r0 = _mm_shuffle_epi8(planes.p[0], idx);
  const __m128i r1 = _mm_shuffle_epi8(planes.p[1], idx);
  const __m128i r2 = _mm_shuffle_epi8(planes.p[2], idx);
  const __m128i r3 = _mm_shuffle_epi8(planes.p[3], idx);
  const __m128i t01 = _mm_unpacklo_epi8(r0, r1);
  const __m128i t23 = _mm_unpacklo_epi8(r2, r3);
  c0 = _mm_unpacklo_epi16(t01, t23);
  c1 = _mm_unpackhi_epi16(t01, t23);
}

// The colours of all 16 pens of idx, four pixels a vector in pen order.
[[gnu::always_inline]] inline void Colours(const Planes& planes, __m128i idx, __m128i c[4]) {
  const __m128i r0 = _mm_shuffle_epi8(planes.p[0], idx);
  const __m128i r1 = _mm_shuffle_epi8(planes.p[1], idx);
  const __m128i r2 = _mm_shuffle_epi8(planes.p[2], idx);
  const __m128i r3 = _mm_shuffle_epi8(planes.p[3], idx);
  const __m128i lo01 = _mm_unpacklo_epi8(r0, r1), lo23 = _mm_unpacklo_epi8(r2, r3);
  const __m128i hi01 = _mm_unpackhi_epi8(r0, r1), hi23 = _mm_unpackhi_epi8(r2, r3);
  c[0] = _mm_unpacklo_epi16(lo01, lo23);
  c[1] = _mm_unpackhi_epi16(lo01, lo23);
  c[2] = _mm_unpacklo_epi16(hi01, hi23);
  c[3] = _mm_unpackhi_epi16(hi01, hi23);
}

// Byte mask b of 16 pens (0xFF or 0) spread to 32-bit lanes: pens 4q to 4q + 3.
template <int Q>
[[gnu::always_inline]] inline __m128i Spread(__m128i b) {
  constexpr char a = 4 * Q, e = 4 * Q + 1, f = 4 * Q + 2, g = 4 * Q + 3;
  return _mm_shuffle_epi8(b, _mm_setr_epi8(a, a, a, a, e, e, e, e, f, f, f, f, g, g, g, g));
}

}  // namespace zvpen

#endif
