#include "interface/media/vid_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "interface/media/iscale.h"

namespace {

VidSaIMasks masks = VidSaIMasks565;

void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// The 4 x 4 neighbourhood of source pixel A (line y, column x):
//   line y - 1:  I E F J
//   line y:      G A B K
//   line y + 1:  H S D L
//   line y + 2:  M N O P
struct Near {
  uint16_t I, E, F, J, G, A, B, K, H, S, D, L, M, N, O, P;
};

// The block of A: TL and TR on destination row 2y, BL and BR on row 2y + 1.
struct Block {
  uint16_t tl, tr, bl, br;
};

uint16_t Avg(uint16_t u, uint16_t v) {
  return static_cast<uint16_t>(((u & masks.colour) >> 1) + ((v & masks.colour) >> 1) + (u & v & masks.low));
}

// Three parts u, one part v.
uint16_t Toward(uint16_t u, uint16_t v) { return Avg(Avg(u, v), u); }

uint16_t Quad(uint16_t u, uint16_t v, uint16_t w, uint16_t z) {
  const unsigned qm = masks.quarter, ql = masks.quarterLow;
  const unsigned high = ((u & qm) >> 2) + ((v & qm) >> 2) + ((w & qm) >> 2) + ((z & qm) >> 2);
  const unsigned low = (((u & ql) + (v & ql) + (w & ql) + (z & ql)) >> 2) & ql;
  return static_cast<uint16_t>(high + low);
}

// Which of A and B the pairs around the square take: above 0 for A, below 0
// for B. Asked only when A = D, B = S and A != B.
int Vote(const Near& n) {
  const uint16_t pairs[4][2] = {{n.E, n.G}, {n.F, n.K}, {n.H, n.N}, {n.L, n.O}};
  int r = 0;
  for (const auto& [c, d] : pairs) r += ((c == n.A) + (d == n.A) <= 1) - ((c == n.B) + (d == n.B) <= 1);
  return r;
}

// Diagonals of the square and who prevails on them, shared by SuperEagle and
// Super2xSaI.
struct Sides {
  bool aDiag, bDiag;  // A = D and B != S; B = S and A != D
  bool aWins, bWins;  // the diagonal, or the vote where both diagonals hold
};

Sides Prevail(const Near& n) {
  const bool ad = n.A == n.D, bs = n.B == n.S;
  Sides s{ad && !bs, bs && !ad, false, false};
  if (ad && bs && n.A != n.B) {
    const int r = Vote(n);
    s.aWins = r > 0;
    s.bWins = r < 0;
  }
  s.aWins = s.aWins || s.aDiag;
  s.bWins = s.bWins || s.bDiag;
  return s;
}

Block SuperEagle(const Near& n) {
  const uint16_t A = n.A, B = n.B, S = n.S, D = n.D;
  const Sides s = Prevail(n);
  if (s.aDiag && ((n.L == A && n.G == A) || (n.O == A && n.E == A))) return {A, Toward(A, B), Toward(D, S), D};
  if (s.aWins) return {A, Avg(A, B), Avg(S, D), D};
  if (s.bDiag && ((n.H == B && n.K == B) || (n.N == B && n.F == B))) return {Toward(B, A), B, S, Toward(S, D)};
  if (s.bWins) return {Avg(A, B), B, S, Avg(S, D)};
  if (A == S || B == D) return {A, B, S, D};
  return {Toward(A, B), Toward(B, A), Toward(S, D), Toward(D, S)};
}

Block TwoXSaI(const Near& n) {
  const uint16_t A = n.A, B = n.B, S = n.S, D = n.D;
  const bool ad = A == D, bs = B == S;
  // The two corner shapes that a pixel of the square carries on to its
  // neighbours' blocks.
  const bool aRight = A == S && A == n.F && B != n.E && B == n.J;
  const bool bLeft = B == n.E && B == D && A != n.F && A == n.I;
  const bool aDown = A == B && A == n.H && n.G != S && S == n.M;
  const bool sUp = S == n.G && S == D && A != n.H && A == n.I;
  if (ad && !bs) {
    const uint16_t tr = ((A == n.E && B == n.L) || aRight) ? A : Avg(A, B);
    const uint16_t bl = ((A == n.G && S == n.O) || aDown) ? A : Avg(A, S);
    return {A, tr, bl, A};
  }
  if (bs && !ad) {
    const uint16_t tr = ((B == n.F && A == n.H) || bLeft) ? B : Avg(A, B);
    const uint16_t bl = ((S == n.H && A == n.F) || sUp) ? S : Avg(A, S);
    return {A, tr, bl, B};
  }
  if (ad && bs) {
    if (A == B) return {A, A, A, A};
    const int r = Vote(n);
    return {A, Avg(A, B), Avg(A, S), r > 0 ? A : r < 0 ? B : Quad(A, B, S, D)};
  }
  const uint16_t tr = aRight ? A : bLeft ? B : Avg(A, B);
  const uint16_t bl = aDown ? A : sUp ? S : Avg(A, S);
  return {A, tr, bl, Quad(A, B, S, D)};
}

Block Super2xSaI(const Near& n) {
  const uint16_t A = n.A, B = n.B, S = n.S, D = n.D;
  const Sides s = Prevail(n);
  Block o;
  if (s.bWins) {
    o.tr = B;
    o.br = S;
  } else if (s.aWins) {
    o.tr = A;
    o.br = D;
  } else {
    o.tr = (B == D && B == n.E && A != n.F && B != n.I)   ? Toward(B, A)
           : (A == S && A == n.F && B != n.E && A != n.J) ? Toward(A, B)
                                                          : Avg(A, B);
    o.br = (B == D && D == n.N && S != n.O && D != n.M)   ? Toward(D, S)
           : (A == S && A == n.O && D != n.N && A != n.P) ? Toward(S, D)
                                                          : Avg(S, D);
  }
  o.tl = ((s.bWins && S == n.H && S != n.F) || (S == n.G && S == D && A != n.H && S != n.I)) ? Avg(A, S) : A;
  o.bl = ((s.aWins && A == n.G && A != n.O) || (A == B && A == n.H && n.G != S && A != n.M)) ? Avg(A, S) : S;
  return o;
}

constexpr int kStep = 4;            // source pixels per step
constexpr int kWindow = kStep + 3;  // pixels per line a step reads
constexpr int kWindowBytes = kWindow * 2;

uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Non-zero when the 14 bytes (7 pixels) at a and b differ: two overlapping words.
uint64_t Differs14(const uint8_t* a, const uint8_t* b) {
  static_assert(kWindowBytes == 14);
  return (Load64(a) ^ Load64(b)) | (Load64(a + 6) ^ Load64(b + 6));
}

template <Block (*Rule)(const Near&)>
void SaILine(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch) {
  if (count < 0) return;
  const int w = count + 1;
  const ptrdiff_t p = srcPitch;
  uint8_t* row0 = dst;
  uint8_t* row1 = dst + dstPitch;
  for (int x0 = 0; x0 < w; x0 += kStep) {
    const uint8_t* win = src - p + (x0 - 1) * 2;  // line y - 1, column x0 - 1
    uint8_t* rec = prev + x0 * 2;                 // its record
    uint64_t diff = 0;
    for (int j = 0; j < 4; j++) diff |= Differs14(win + j * p, rec + j * p);
    const bool same = diff == 0;
    // Line y - 1 is not compared again in this pass: record it, within the row.
    std::memcpy(rec, win, static_cast<size_t>(std::min(kStep, w - x0)) * 2);
    if (same) continue;
    uint16_t px[4][kWindow];
    for (int j = 0; j < 4; j++) std::memcpy(px[j], win + j * p, kWindowBytes);
    for (int i = 0; i < kStep && x0 + i < w; i++) {
      const Near n{px[0][i],     px[0][i + 1], px[0][i + 2], px[0][i + 3], px[1][i],     px[1][i + 1],
                   px[1][i + 2], px[1][i + 3], px[2][i],     px[2][i + 1], px[2][i + 2], px[2][i + 3],
                   px[3][i],     px[3][i + 1], px[3][i + 2], px[3][i + 3]};
      const Block b = Rule(n);
      const int x = x0 + i;
      Store16(row0 + 4 * x, b.tl);
      Store16(row1 + 4 * x, b.bl);
      if (x < w - 1) {  // the last block's right pixel would fall past the row
        Store16(row0 + 4 * x + 2, b.tr);
        Store16(row1 + 4 * x + 2, b.br);
      }
    }
  }
}

template <typename T>
void StretchTwice(const VidScaleJob& j) {
  for (int y = 0; y < j.height; y++) {
    const uint8_t* s = j.src + static_cast<ptrdiff_t>(y) * j.srcPitch;
    uint8_t* d = j.dst + static_cast<ptrdiff_t>(2 * y) * j.dstPitch;
    for (int x = 0; x < j.width; x++) {
      T v;
      std::memcpy(&v, s + x * sizeof(T), sizeof(T));
      std::memcpy(d + 2 * x * sizeof(T), &v, sizeof(T));
      std::memcpy(d + (2 * x + 1) * sizeof(T), &v, sizeof(T));
    }
    std::memcpy(d + j.dstPitch, d, static_cast<size_t>(2 * j.width) * sizeof(T));
  }
}

void StretchTwice24(const VidScaleJob& j) {
  for (int y = 0; y < j.height; y++) {
    const uint8_t* s = j.src + static_cast<ptrdiff_t>(y) * j.srcPitch;
    uint8_t* d = j.dst + static_cast<ptrdiff_t>(2 * y) * j.dstPitch;
    for (int x = 0; x < j.width; x++) {
      std::memcpy(d + 6 * x, s + 3 * x, 3);
      std::memcpy(d + 6 * x + 3, s + 3 * x, 3);
    }
    std::memcpy(d + j.dstPitch, d, static_cast<size_t>(6 * j.width));
  }
}

}  // namespace

bool VidScaleBuffer::Allocate(int pitch, int lines) {
  Free();
  if (pitch <= 0 || lines <= 0) return false;
  try {
    before_ = VidScaleMarginBefore(pitch);
    bytes_.assign(before_ + static_cast<size_t>(pitch) * static_cast<size_t>(lines) + VidScaleMarginAfter(pitch), 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  pitch_ = pitch;
  lines_ = lines;
  return true;
}

void VidScaleBuffer::Free() {
  bytes_ = {};
  before_ = 0;
  pitch_ = lines_ = 0;
}

void VidScaleStretch(const VidScaleJob& j) {
  if (j.dstWidth >= 2 * j.width && j.dstHeight >= 2 * j.height) {
    switch (j.bpp) {
      case 2: return StretchTwice<uint16_t>(j);
      case 3: return StretchTwice24(j);
      case 4: return StretchTwice<uint32_t>(j);
      default: return;
    }
  }
  // A surface made at the game's size takes the image as it is.
  const int rows = std::min(j.height, j.dstHeight);
  const size_t bytes = static_cast<size_t>(std::min(j.width, j.dstWidth)) * static_cast<size_t>(j.bpp);
  for (int y = 0; y < rows; y++) {
    std::memcpy(j.dst + static_cast<ptrdiff_t>(y) * j.dstPitch, j.src + static_cast<ptrdiff_t>(y) * j.srcPitch, bytes);
  }
}

void VidScaleSuperEagle(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch) {
  SaILine<SuperEagle>(src, prev, srcPitch, count, dst, dstPitch);
}

void VidScale2xSaI(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch) {
  SaILine<TwoXSaI>(src, prev, srcPitch, count, dst, dstPitch);
}

void VidScaleSuper2xSaI(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch) {
  SaILine<Super2xSaI>(src, prev, srcPitch, count, dst, dstPitch);
}

void VidScaleSaIImage(int pass, const VidScaleJob& j) {
  auto* line = pass == VidPassSuperEagle ? VidScaleSuperEagle
               : pass == VidPass2xSaI    ? VidScale2xSaI
                                         : VidScaleSuper2xSaI;
  const ptrdiff_t p = j.srcPitch, q = j.dstPitch;
  for (int y = 0; y < j.height; y++)
    line(j.src + y * p, j.prev + y * p, j.srcPitch, j.width - 1, j.dst + 2 * y * q + 2, j.dstPitch);
  // The last line's records (and, run on, the first pixel of the line below).
  std::memcpy(j.prev + j.height * p, j.src + (j.height - 1) * p - 2, static_cast<size_t>(p) + 2);
}

void VidScaleRun(int pass, const VidScaleJob& j) {
  if (!j.src || !j.dst || j.width <= 0 || j.height <= 0 || pass < VidPassStretch || pass > VidPassSuper2xSaI) return;
  const bool twice = j.dstWidth >= 2 * j.width && j.dstHeight >= 2 * j.height;
  if (pass == VidPassScale2x && twice && (j.bpp == 2 || j.bpp == 4)) return VidScale2xImage(j);
  if (pass >= VidPassSuperEagle && twice && j.bpp == 2 && j.prev) return VidScaleSaIImage(pass, j);
  VidScaleStretch(j);
}

int VidScaleSaIInit(int format) {
  switch (format) {
    case 555: masks = VidSaIMasks555; return 0;
    case 565: masks = VidSaIMasks565; return 0;
    default: return 1;
  }
}

VidSaIMasks VidScaleSaIMasksInUse() { return masks; }
