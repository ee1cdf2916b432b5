// The plain and pen-mask renderers of unscrolled rows at 4 bytes a pixel for
// processors with AVX2: a row word's eight pens are spread over the eight
// lanes of a vector and look up their colours in two permutes of the
// palette's halves, and the row's 8 pixels are stored at once. This file
// alone is built for AVX2; nothing here is reached before
// CpsTileWideSupported() said yes, and everything here has internal linkage.
#include "boards/cps/render/cps_tile_wide.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "boards/cps/render/cps_tile_rows.h"

namespace {

struct WideLanes {
  __m256i lo, hi;  // the colours of pens 0-7 and 8-15, 0 for the kept pens
  __m256i drawn;   // the drawn pens' bits in every lane

  WideLanes(const uint32_t* pal, uint32_t drawnPens) : drawn(_mm256_set1_epi32(static_cast<int32_t>(drawnPens))) {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i d0 = _mm256_and_si256(_mm256_srlv_epi32(drawn, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)), one);
    const __m256i d1 = _mm256_and_si256(_mm256_srlv_epi32(drawn, _mm256_setr_epi32(8, 9, 10, 11, 12, 13, 14, 15)), one);
    lo = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pal)), _mm256_cmpeq_epi32(d0, one));
    hi = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pal + 8)), _mm256_cmpeq_epi32(d1, one));
  }

  // Pixel j's pen is nibble j of a mirrored word, nibble 7 - j of another;
  // each pixel ORs in its pen's colour over what its pen's keep mask leaves
  // of the pixel under it.
  template <bool Mask, bool Mirror>
  void Word(uint8_t* o, uint32_t word) const {
    const __m256i shifts = Mirror ? _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28)
                                  : _mm256_setr_epi32(28, 24, 20, 16, 12, 8, 4, 0);
    const __m256i idx =
        _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int32_t>(word)), shifts), _mm256_set1_epi32(15));
    const __m256i zero = _mm256_setzero_si256();
    __m256i keep;
    if constexpr (Mask) {
      keep = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_srlv_epi32(drawn, idx), _mm256_set1_epi32(1)), zero);
      if (_mm256_movemask_epi8(keep) == -1) return;  // no pen of the word is drawn
    } else {
      keep = _mm256_cmpeq_epi32(idx, zero);
    }
    const __m256i colour = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(lo, idx), _mm256_permutevar8x32_epi32(hi, idx),
                                              _mm256_cmpgt_epi32(idx, _mm256_set1_epi32(7)));
    __m256i* const p = reinterpret_cast<__m256i*>(o);
    _mm256_storeu_si256(p, _mm256_or_si256(_mm256_and_si256(keep, _mm256_loadu_si256(p)), colour));
  }
};

}  // namespace

bool CpsTileWideBuilt() { return true; }

void CpsTileWideInto(CpsTileRenderer* plain, CpsTileRenderer* mask) { FillAll<WideLanes>(plain, mask); }

#else

bool CpsTileWideBuilt() { return false; }
void CpsTileWideInto(CpsTileRenderer*, CpsTileRenderer*) {}

#endif
