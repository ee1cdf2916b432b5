// The passes against per-pixel references written here from their rules, on
// random and patterned images of every small size: every destination row is
// exactly as wide as the enlarged image, so that any write outside it shows.
#include "interface/media/vid_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "interface/media/iscale.h"
#include "interface/media/vid_copy.h"

namespace {

using Pixels = std::vector<uint32_t>;  // w x h, row after row

// A linear congruential generator: the caller's state advances modulo 2^32, so the same seed
// yields the same picture in every run. The low bits of such a state repeat after short periods,
// which is why they are dropped.
uint32_t Lcg(uint32_t* s) {
  *s = *s * 1664525u + 1013904223u;
  return *s >> 8;
}

// Images: kind 0 any 16-bit value, 1-3 a palette of 2-4 colours (so that
// neighbours often match), 4 diagonal lines, 5 a one-pixel checkerboard, 6 a
// few dots on a plain ground.
Pixels Picture(int kind, int w, int h, uint32_t seed, uint32_t mask = 0xFFFF) {
  // The mask keeps every colour inside the tested format: with 0x7FFF for 555, 0xF800 becomes
  // 0x7800.
  const uint32_t palette[4] = {0x0000, 0xF800 & mask, 0x07E0 & mask, 0x1234 & mask};
  const uint32_t ground = 0x2104 & mask, ink = 0xFFFF & mask;
  Pixels p(static_cast<size_t>(w) * h);
  uint32_t s = seed;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      uint32_t v = 0;
      switch (kind) {
        case 0: v = Lcg(&s) & mask; break;
        case 1:
        case 2:
        // kind + 1 colours: kind 1 draws from the first two entries, kind 3 from all four.
        case 3: v = palette[Lcg(&s) % (kind + 1)]; break;
        // The sum is constant along one diagonal direction and the difference along the other, so
        // lines of both slopes cross. The 64 keeps the difference positive, as the tallest picture
        // here has 48 lines.
        case 4: v = ((x + y) % 5 == 0 || (x - y + 64) % 7 == 0) ? ink : ground; break;
        case 5: v = ((x ^ y) & 1) ? ink : ground; break;
        default: v = Lcg(&s) % 11 == 0 ? ink : ground; break;
      }
      p[static_cast<size_t>(y) * w + x] = v;
    }
  }
  return p;
}

// A source with the back-end's margins, a previous-frame buffer and a
// destination of exactly 2w x 2h (or another size) filled with a poison.
struct Rig {
  int w, h, bpp, dw, dh;
  // prev lives as long as the rig and is handed to every Run, so a second Run can recognise a
  // source that has not changed.
  VidScaleBuffer src, prev;
  std::vector<uint8_t> dst;
  static constexpr uint32_t Poison = 0xA5A55A5A;

  Rig(int w_, int h_, int bpp_, int dw_ = 0, int dh_ = 0)
      : w(w_), h(h_), bpp(bpp_), dw(dw_ ? dw_ : 2 * w_), dh(dh_ ? dh_ : 2 * h_) {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // allocation is only recorded here.
    EXPECT_TRUE(src.Allocate(w * bpp, h));
    EXPECT_TRUE(prev.Allocate(w * bpp, h));
    Fill();
  }
  // Resets the destination alone. Calling it between two runs leaves src and prev as they were, so
  // whatever is no longer poison afterwards was written by the second run.
  void Fill() {
    dst.assign(static_cast<size_t>(dw) * dh * bpp, 0);
    for (int i = 0; i < dw * dh; i++) std::memcpy(dst.data() + i * bpp, &Poison, bpp);
  }
  void Load(const Pixels& p) {
    // Copies the low bpp bytes of each value, which relies on a little-endian host, and packs the
    // rows without padding to match the srcPitch of w * bpp.
    for (int i = 0; i < w * h; i++) std::memcpy(src.Data() + i * bpp, &p[i], bpp);
  }
  void Run(int pass) {
    VidScaleJob j;
    j.src = src.Data();
    j.srcPitch = w * bpp;
    j.width = w;
    j.height = h;
    j.dst = dst.data();
    j.dstPitch = dw * bpp;
    j.dstWidth = dw;
    j.dstHeight = dh;
    j.bpp = bpp;
    j.prev = prev.Data();
    VidScaleRun(pass, j);
  }
  Pixels Out() const {
    // Starts from zero because only bpp bytes of each value are filled; the upper bytes must be
    // zero to compare equal with the references.
    Pixels o(static_cast<size_t>(dw) * dh, 0);
    for (int i = 0; i < dw * dh; i++) std::memcpy(&o[i], dst.data() + i * bpp, bpp);
    return o;
  }
  // What Out returns for an untouched pixel: 0x5A5A at two bytes, 0xA55A5A at three. Four bytes
  // are handled apart because shifting a 32-bit one by 32 is undefined.
  uint32_t PoisonPixel() const { return bpp == 4 ? Poison : Poison & ((1u << (8 * bpp)) - 1); }
};

// ---- references, written from the rules ----

Pixels RefStretch(const Pixels& p, int w, int h, int dw, int dh, uint32_t poison) {
  Pixels o(static_cast<size_t>(dw) * dh, poison);
  // Both directions must have room for doubling. A 9 x 6 image in 12 x 7 is therefore copied 1:1,
  // leaving three columns and one row of poison.
  const bool twice = dw >= 2 * w && dh >= 2 * h;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t v = p[static_cast<size_t>(y) * w + x];
      if (twice) {
        // k counts the four copies: k / 2 picks the row and k % 2 the column, so k = 3 is the
        // bottom right.
        for (int k = 0; k < 4; k++) o[static_cast<size_t>(2 * y + k / 2) * dw + 2 * x + k % 2] = v;
      } else if (x < dw && y < dh) {
        o[static_cast<size_t>(y) * dw + x] = v;
      }
    }
  }
  return o;
}

Pixels RefScale2x(const Pixels& p, int w, int h) {
  Pixels o(static_cast<size_t>(4) * w * h);
  auto at = [&](int y, int x) -> uint32_t {
    y = std::clamp(y, 0, h - 1);  // the first and last lines stand in for the lines beyond them
    // Columns beyond either side read as 0 and, unlike the lines, do not repeat the edge.
    return x < 0 || x >= w ? 0 : p[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t B = at(y - 1, x), D = at(y, x - 1), E = at(y, x), F = at(y, x + 1), H = at(y + 1, x);
      // A corner takes the side neighbour's colour when that equals the neighbour above or below
      // it and differs from the two opposite ones. With B = D = 5, E = 1 and F = H = 2, the top
      // left becomes 5, the bottom right 2, and the other two stay 1.
      const uint32_t tl = D == B && D != H && D != F ? D : E;
      const uint32_t tr = F == B && F != H && F != D ? F : E;
      const uint32_t bl = D == H && D != B && D != F ? D : E;
      const uint32_t br = F == H && F != B && F != D ? F : E;
      o[static_cast<size_t>(2 * y) * 2 * w + 2 * x] = tl;
      o[static_cast<size_t>(2 * y) * 2 * w + 2 * x + 1] = tr;
      o[static_cast<size_t>(2 * y + 1) * 2 * w + 2 * x] = bl;
      o[static_cast<size_t>(2 * y + 1) * 2 * w + 2 * x + 1] = br;
    }
  }
  return o;
}

// cm drops the lowest bit of each colour channel and lm keeps only that bit; qm and ql do the same
// for the lowest two. Dropping them before a shift stops bits from sliding into the channel below.
struct Masks {
  uint32_t cm, lm, qm, ql;
};
constexpr Masks Ref555{0x7BDE, 0x0421, 0x739C, 0x0C63};
constexpr Masks Ref565{0xF7DE, 0x0821, 0xE79C, 0x1863};

// The braced results in the rules rely on this member order.
struct Quad4 {
  uint32_t tl, tr, bl, br;
};

// One pixel of passes 2-4 from its 4 x 4 neighbourhood, as the rules read.
Quad4 RefSaIPixel(int pass, const Masks& m, uint32_t I, uint32_t E, uint32_t F, uint32_t J, uint32_t G, uint32_t A,
                  uint32_t B, uint32_t K, uint32_t H, uint32_t S, uint32_t D, uint32_t L, uint32_t M, uint32_t N,
                  uint32_t O, uint32_t P) {
  // Mean of two pixels, rounded down in each channel. The last term restores the one lost when
  // both low bits are set: channels 3 and 5 give 1 + 2 + 1 = 4, while 3 and 4 give 1 + 2 + 0 = 3.
  auto avg = [&](uint32_t u, uint32_t v) { return (((u & m.cm) >> 1) + ((v & m.cm) >> 1) + (u & v & m.lm)) & 0xFFFF; };
  // Three parts u to one part v: 8 and 0 give the mean 4, then the mean of 4 and 8, which is 6.
  auto blend31 = [&](uint32_t u, uint32_t v) { return avg(avg(u, v), u); };  // toward u
  // The low two bits are summed apart so that their carry survives: four channels of 3 have
  // quarters of 0, but 12 >> 2 brings back 3.
  auto quad = [&](uint32_t u, uint32_t v, uint32_t w, uint32_t z) {
    return (((u & m.qm) >> 2) + ((v & m.qm) >> 2) + ((w & m.qm) >> 2) + ((z & m.qm) >> 2) +
            ((((u & m.ql) + (v & m.ql) + (w & m.ql) + (z & m.ql)) >> 2) & m.ql)) &
           0xFFFF;
  };
  // Decides between crossing diagonals. A pair that is wholly A lowers r, a pair that is wholly B
  // raises it, and any other pair cancels out. A positive r thus means B fills the surroundings,
  // and A, the rarer colour, wins as the line. Four pairs of B give r = 4.
  int r = 0;
  const uint32_t pairs[4][2] = {{E, G}, {F, K}, {H, N}, {L, O}};
  for (const auto& pr : pairs) {
    const int eqA = (pr[0] == A) + (pr[1] == A), eqB = (pr[0] == B) + (pr[1] == B);
    if (eqA <= 1) r++;
    if (eqB <= 1) r--;
  }
  // A is the pixel itself, B its right neighbour, S the one below and D the one diagonally below.
  // The vote matters only when both diagonals match in different colours.
  const bool voteUsed = A == D && B == S && A != B;
  const bool aWinsVote = voteUsed && r > 0, bWinsVote = voteUsed && r < 0;
  const bool aPrevails = (A == D && B != S) || aWinsVote;
  const bool bPrevails = (B == S && A != D) || bWinsVote;
  Quad4 q{};
  if (pass == 3) {  // 2xSaI
    // In this pass the top left is the source pixel unchanged; the rules choose only the other
    // three.
    q.tl = A;
    if (A == D && B != S) {
      q.tr = ((A == E && B == L) || (A == S && A == F && B != E && B == J)) ? A : avg(A, B);
      q.bl = ((A == G && S == O) || (A == B && A == H && G != S && S == M)) ? A : avg(A, S);
      q.br = A;
    } else if (B == S && A != D) {
      q.tr = ((B == F && A == H) || (B == E && B == D && A != F && A == I)) ? B : avg(A, B);
      q.bl = ((S == H && A == F) || (S == G && S == D && A != H && A == I)) ? S : avg(A, S);
      q.br = B;
    } else if (A == D && B == S) {
      if (A == B) {
        q.tr = q.bl = q.br = A;
      } else {
        q.tr = avg(A, B);
        q.bl = avg(A, S);
        // A tied vote favours neither diagonal, so the corner is the mean of all four pixels.
        q.br = r > 0 ? A : r < 0 ? B : quad(A, B, S, D);
      }
    } else {
      q.br = quad(A, B, S, D);
      if (A == S && A == F && B != E && B == J)
        q.tr = A;
      else if (B == E && B == D && A != F && A == I)
        q.tr = B;
      else
        q.tr = avg(A, B);
      if (A == B && A == H && G != S && S == M)
        q.bl = A;
      else if (S == G && S == D && A != H && A == I)
        q.bl = S;
      else
        q.bl = avg(A, S);
    }
  } else if (pass == 2) {  // SuperEagle
    // Neighbours that continue the A-D line make the other two corners lean three to one toward
    // it; without them the next rule uses plain means.
    if (A == D && B != S && ((L == A && G == A) || (O == A && E == A))) {
      q = {A, blend31(A, B), blend31(D, S), D};
    } else if (aPrevails) {
      q = {A, avg(A, B), avg(S, D), D};
    } else if (B == S && A != D && ((H == B && K == B) || (N == B && F == B))) {
      q = {blend31(B, A), B, S, blend31(S, D)};
    } else if (bPrevails) {
      q = {avg(A, B), B, S, avg(S, D)};
    } else if (A == S || B == D) {
      q = {A, B, S, D};
    } else {
      // No match to follow: each corner leans three to one toward its own source pixel, mixed with
      // its horizontal neighbour.
      q = {blend31(A, B), blend31(B, A), blend31(S, D), blend31(D, S)};
    }
  } else {  // Super2xSaI
    if (bPrevails) {
      q.tr = B;
      q.br = S;
    } else if (aPrevails) {
      q.tr = A;
      q.br = D;
    } else {
      if (B == D && B == E && A != F && B != I)
        q.tr = blend31(B, A);
      else if (A == S && A == F && B != E && A != J)
        q.tr = blend31(A, B);
      else
        q.tr = avg(A, B);
      if (B == D && D == N && S != O && D != M)
        q.br = blend31(D, S);
      else if (A == S && A == O && D != N && A != P)
        q.br = blend31(S, D);
      else
        q.br = avg(S, D);
    }
    q.tl = ((bPrevails && S == H && S != F) || (S == G && S == D && A != H && S != I)) ? avg(A, S) : A;
    q.bl = ((aPrevails && A == G && A != O) || (A == B && A == H && G != S && A != M)) ? avg(A, S) : S;
  }
  return q;
}

// The flat indices a step reads: lines y - 1 to y + 2, columns 4k - 1 to
// 4k + 5, rows running on into each other.
std::vector<long> StepWindow(int w, int y, int k) {
  std::vector<long> f;
  for (int j = -1; j <= 2; j++) {
    for (int c = 4 * k - 1; c <= 4 * k + 5; c++) f.push_back(static_cast<long>(y + j) * w + c);
  }
  return f;
}

// A render of passes 2-4 over dst: the steps whose window differs from the
// image of the last render (all zero before the first) are computed.
std::set<std::pair<int, int>> RefSaIRender(int pass, const Masks& m, const Pixels& cur, const Pixels& last, int w,
                                           int h, Pixels* dst) {
  const long n = static_cast<long>(w) * h;
  // Outside the image both pictures read 0, so such positions cannot make a step count as changed.
  auto at = [&](const Pixels& p, long f) -> uint32_t { return f < 0 || f >= n ? 0 : p[f]; };
  std::set<std::pair<int, int>> done;
  for (int y = 0; y < h; y++) {
    // A step covers four source pixels and the last may be partial: width 13 has four steps, the
    // last computing only x = 12.
    for (int k = 0; 4 * k < w; k++) {
      bool changed = false;
      for (long f : StepWindow(w, y, k)) changed = changed || at(cur, f) != at(last, f);
      // A skipped step leaves dst alone, so the caller's poison stays visible there.
      if (!changed) continue;
      done.insert({y, k});
      for (int x = 4 * k; x < 4 * k + 4 && x < w; x++) {
        auto p = [&](int dy, int dx) { return at(cur, static_cast<long>(y + dy) * w + x + dx); };
        const Quad4 q = RefSaIPixel(pass, m, p(-1, -1), p(-1, 0), p(-1, 1), p(-1, 2), p(0, -1), p(0, 0), p(0, 1),
                                    p(0, 2), p(1, -1), p(1, 0), p(1, 1), p(1, 2), p(2, -1), p(2, 0), p(2, 1), p(2, 2));
        const int W = 2 * w;
        (*dst)[static_cast<size_t>(2 * y) * W + 2 * x + 1] = q.tl;
        (*dst)[static_cast<size_t>(2 * y + 1) * W + 2 * x + 1] = q.bl;
        // Output sits one column to the right, so the last pixel's right half would fall into the
        // next row and is dropped: at w = 16 and x = 15, 2 * 15 + 2 equals W = 32.
        if (2 * x + 2 < W) {
          (*dst)[static_cast<size_t>(2 * y) * W + 2 * x + 2] = q.tr;
          (*dst)[static_cast<size_t>(2 * y + 1) * W + 2 * x + 2] = q.br;
        }
      }
    }
  }
  return done;
}

// Widths 1 to 9 lie below, on and above the four-pixel step and leave every remainder; heights 1
// to 5 include images shorter than the four lines a window spans.
std::vector<std::pair<int, int>> Sizes() {
  std::vector<std::pair<int, int>> s;
  for (int w = 1; w <= 9; w++) {
    for (int h = 1; h <= 5; h++) s.push_back({w, h});
  }
  for (auto wh : {std::pair{13, 7}, {16, 8}, {31, 3}, {64, 48}}) s.push_back(wh);
  return s;
}

int Mismatches(const Pixels& got, const Pixels& want, int dw) {
  int bad = 0;
  for (size_t i = 0; i < want.size(); i++) {
    // The increment runs for every differing pixel, but only the first three are reported, so a
    // broken pass does not flood the log. The full count is returned.
    if (got[i] != want[i] && ++bad <= 3) {
      ADD_FAILURE() << "pixel " << i % dw << "," << i / dw << " is " << std::hex << got[i] << ", not " << want[i];
    }
  }
  return bad;
}

TEST(VidScale, StretchDoublesEveryPixelOrCopiesIntoASurfaceOfTheGamesSize) {
  struct Case {
    int w, h, bpp, dw, dh;
  };
  const Case cases[] = {
      {1, 1, 2, 2, 2}, {5, 3, 2, 10, 6}, {7, 4, 3, 14, 8}, {6, 5, 4, 12, 10}, {5, 3, 2, 5, 3},
      {7, 4, 3, 7, 4}, {6, 5, 4, 6, 5},  {6, 5, 4, 4, 3},  {9, 6, 2, 12, 7}};  // not twice: as much as fits, 1:1
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.bpp << " into " << c.dw << "x" << c.dh);
    Rig rig(c.w, c.h, c.bpp, c.dw, c.dh);
    const Pixels p = Picture(0, c.w, c.h, 7, c.bpp == 2 ? 0xFFFF : 0xFFFFFF);
    rig.Load(p);
    rig.Run(VidPassStretch);
    EXPECT_EQ(Mismatches(rig.Out(), RefStretch(p, c.w, c.h, c.dw, c.dh, rig.PoisonPixel()), c.dw), 0);
  }
}

TEST(VidScale, Scale2xFollowsItsRuleAtEverySize) {
  // Three bytes a pixel is left out because this pass falls back to stretching at that depth.
  for (int bpp : {2, 4}) {
    for (auto [w, h] : Sizes()) {
      for (int kind = 0; kind < 7; kind++) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " kind " << kind << " at " << bpp);
        Rig rig(w, h, bpp);
        const Pixels p = Picture(kind, w, h, 11 * w + h, bpp == 2 ? 0xFFFF : 0xFFFFFF);
        rig.Load(p);
        rig.Run(VidPassScale2x);
        ASSERT_EQ(Mismatches(rig.Out(), RefScale2x(p, w, h), 2 * w), 0);
      }
    }
  }
}

TEST(VidScale, Scale2xTakesTheNeighbourOutsideTheLineAsBlack) {
  // A red first pixel with black above it and other colours below and to its right.
  const uint32_t red = 0xF800, grey = 0x8410, blue = 0x001F;
  // The red pixel has 0 above it and 0 assumed to its left, with grey below and blue to the right,
  // so the rule gives its top left the value 0. Its output starts in row 2 of a destination four
  // pixels wide, hence the index 2 * 4.
  const Pixels p = {0, grey, red, blue, grey, grey};  // 2 x 3
  Rig rig(2, 3, 2);
  rig.Load(p);
  rig.Run(VidPassScale2x);
  const Pixels o = rig.Out();
  EXPECT_EQ(o[2 * 4 + 0], 0u);   // top-left of the red pixel
  EXPECT_EQ(o[2 * 4 + 1], red);  // its top-right
}

TEST(VidScale, SaIPassesFollowTheirRulesAtEverySize) {
  for (int format : {565, 555}) {
    // The chosen masks stay in force for later runs, so the format must be set before any pass
    // runs.
    ASSERT_EQ(VidScaleSaIInit(format), 0);
    const Masks& m = format == 555 ? Ref555 : Ref565;
    for (int pass : {VidPassSuperEagle, VidPass2xSaI, VidPassSuper2xSaI}) {
      for (auto [w, h] : Sizes()) {
        for (int kind = 0; kind < 7; kind++) {
          SCOPED_TRACE(testing::Message()
                       << "pass " << pass << " " << format << " " << w << "x" << h << " kind " << kind);
          Rig rig(w, h, 2);
          const Pixels p = Picture(kind, w, h, 3 * w + 17 * h + kind, format == 555 ? 0x7FFF : 0xFFFF);
          rig.Load(p);
          rig.Run(pass);
          Pixels want(static_cast<size_t>(4) * w * h, rig.PoisonPixel());
          // A new rig's previous frame counts as all zero. A step whose window is entirely 0 is
          // therefore not drawn even the first time, and the expected image keeps its poison
          // there.
          RefSaIRender(pass, m, p, Pixels(p.size(), 0), w, h, &want);
          ASSERT_EQ(Mismatches(rig.Out(), want, 2 * w), 0);
          // Column 0 is never written: the picture sits one pixel to the right.
          for (int y = 0; y < 2 * h; y++) ASSERT_EQ(rig.Out()[static_cast<size_t>(y) * 2 * w], rig.PoisonPixel());
        }
      }
    }
  }
  // The tests below run these passes without choosing a format, and one compares them with the 565
  // masks.
  VidScaleSaIInit(565);
}

TEST(VidScale, SaIPassesWriteNothingForAnUnchangedFrame) {
  for (int pass : {VidPassSuperEagle, VidPass2xSaI, VidPassSuper2xSaI}) {
    for (auto [w, h] : {std::pair{16, 8}, {13, 5}, {1, 1}, {3, 2}}) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " " << w << "x" << h);
      Rig rig(w, h, 2);
      rig.Load(Picture(1, w, h, 99));
      rig.Run(pass);
      rig.Fill();
      rig.Run(pass);  // the last line's records hold too
      for (uint32_t v : rig.Out()) ASSERT_EQ(v, rig.PoisonPixel());
    }
  }
}

TEST(VidScale, SaIPassesRedrawExactlyTheNeighbourhoodsOfAChangedPixel) {
  struct Case {
    int w, h, y, x, steps;  // the changed pixel and how many steps it reaches
  };
  const Case cases[] = {
      {16, 8, 4, 7, 8},    // two windows on each of lines 2 to 5
      {16, 8, 4, 4, 8},    // two windows as well
      {16, 8, 4, 2, 4},    // one window per line
      {16, 8, 4, 1, 8},    // also column 17 of line 3
      {16, 8, 4, 0, 8},    // also column 16 of line 3
      {16, 8, 4, 15, 8},   // also column -1 of line 5
      {16, 8, 0, 0, 3},    // the first line: lines 0 and 1, and line -1's run-on
      {16, 8, 7, 15, 5},   // the last line's end
      {16, 8, 7, 0, 7},    // the last line's start
      {13, 6, 2, 12, 12},  // a width that is no multiple of four
      {13, 6, 5, 9, 6},    // its last line
  };
  for (int pass : {VidPassSuperEagle, VidPass2xSaI, VidPassSuper2xSaI}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " pixel " << c.x << "," << c.y << " of " << c.w << "x"
                                      << c.h);
      Rig rig(c.w, c.h, 2);
      const Pixels before = Picture(3, c.w, c.h, 5);
      rig.Load(before);
      rig.Run(pass);
      Pixels after = before;
      uint32_t& px = after[static_cast<size_t>(c.y) * c.w + c.x];
      // The new value must differ from the old one, or no step would be redrawn; the alternative
      // covers a pixel that already holds 0x7777.
      px = px == 0x7777 ? 0x3333 : 0x7777;
      rig.Load(after);
      rig.Fill();
      rig.Run(pass);
      Pixels want(static_cast<size_t>(4) * c.w * c.h, rig.PoisonPixel());
      const auto steps = RefSaIRender(pass, Ref565, after, before, c.w, c.h, &want);
      // The hand-counted number checks the reference itself, which would otherwise be trusted to
      // pick the right steps.
      EXPECT_EQ(static_cast<int>(steps.size()), c.steps);
      EXPECT_EQ(Mismatches(rig.Out(), want, 2 * c.w), 0);
    }
  }
}

TEST(VidScale, SaIInitKnowsTwoFormats) {
  EXPECT_EQ(VidScaleSaIInit(555), 0);
  EXPECT_EQ(VidScaleSaIMasksInUse().colour, 0x7BDE);
  EXPECT_EQ(VidScaleSaIMasksInUse().quarterLow, 0x0C63);
  EXPECT_EQ(VidScaleSaIInit(888), 1);  // the masks stay
  EXPECT_EQ(VidScaleSaIMasksInUse().low, 0x0421);
  // Ends on 565, so that format is the one left in use.
  EXPECT_EQ(VidScaleSaIInit(565), 0);
  EXPECT_EQ(VidScaleSaIMasksInUse().colour, 0xF7DE);
  EXPECT_EQ(VidScaleSaIMasksInUse().quarter, 0xE79C);
}

TEST(VidScale, PassesThatCannotRunStretchAndUnknownPassesWriteNothing) {
  const Pixels p = Picture(2, 6, 4, 1, 0xFFFFFF);
  struct Case {
    int pass, bpp;
    bool stretched;
  };
  // The first three are real passes at a depth they do not handle and must still show the picture
  // by stretching. The numbers 5, 255 and -1 name no pass, so the destination keeps its poison.
  const Case cases[] = {{VidPassScale2x, 3, true}, {VidPass2xSaI, 4, true}, {VidPassSuperEagle, 3, true}, {5, 2, false},
                        {255, 4, false},           {-1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pass " << c.pass << " at " << c.bpp);
    Rig rig(6, 4, c.bpp);
    rig.Load(p);
    rig.Run(c.pass);
    const Pixels want = c.stretched ? RefStretch(p, 6, 4, 12, 8, rig.PoisonPixel())
                                    : Pixels(static_cast<size_t>(12) * 8, rig.PoisonPixel());
    EXPECT_EQ(Mismatches(rig.Out(), want, 12), 0);
  }
  // An enlarging pass into a surface of the game's size copies 1:1.
  Rig small(6, 4, 2, 6, 4);
  small.Load(Picture(1, 6, 4, 3));
  small.Run(VidPassSuper2xSaI);
  // The poison argument can be 0 because a 6 x 4 copy covers the whole destination.
  EXPECT_EQ(Mismatches(small.Out(), RefStretch(Picture(1, 6, 4, 3), 6, 4, 6, 4, 0), 6), 0);
}

TEST(VidScale, TurnKeepsEveryByteOfA24BitPixel) {
  // The driver draws w rows of h pixels; shown pixel (x, y) is drawn row x, pixel h - 1 - y.
  const int w = 3, h = 5;
  std::vector<uint8_t> drawn(static_cast<size_t>(w) * h * 3), turned(drawn.size(), 0);
  // The 45 values are all distinct, so a lost or swapped byte cannot go unnoticed.
  for (size_t i = 0; i < drawn.size(); i++) drawn[i] = static_cast<uint8_t>(i * 7 + 1);
  VidCopyJob j;
  j.src = drawn.data();
  j.srcPitch = h * 3;
  // Source lines are h pixels long and there are w of them: 3 lines of 5 become 5 lines of 3.
  j.srcWidth = h;
  j.srcLines = w;
  j.dst = turned.data();
  j.dstPitch = w * 3;
  j.bpp = 3;
  j.vertical = true;
  VidCopyTurned(j);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      for (int b = 0; b < 3; b++) {
        // For example, shown pixel (0, 0) comes from drawn row 0, pixel 4, which starts at byte
        // 12.
        EXPECT_EQ(turned[(y * w + x) * 3 + b], drawn[(x * h + (h - 1 - y)) * 3 + b]) << x << "," << y;
      }
    }
  }
}

}  // namespace
