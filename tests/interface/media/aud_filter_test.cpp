#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "interface/media/aud_filter.h"

namespace {

struct Coefficients {
  int32_t a1, a2, b0, b1, b2;
  bool operator==(const Coefficients&) const = default;
};

Coefficients SectionA(const AudFilter& f) { return {f.nA1A, f.nA2A, f.nB0A, f.nB1A, f.nB2A}; }
Coefficients SectionB(const AudFilter& f) { return {f.nA1B, f.nA2B, f.nB0B, f.nB1B, f.nB2B}; }

AudFilter BuiltIn() { return AudFilter(14000.0, 44100.0, 0.4, 1.0, 1500.0, 0.3, 1.475); }

// Runs one channel of n samples of value v (interleaved, right left at 0)
// and returns the filtered left values.
std::vector<int16_t> Feed(AudFilter& f, int n, int16_t v) {
  std::vector<int16_t> buf(static_cast<size_t>(n) * 2, 0);
  for (int i = 0; i < n; i++) buf[static_cast<size_t>(i) * 2] = v;
  f.Process(buf.data(), n);
  std::vector<int16_t> out;
  for (int i = 0; i < n; i++) out.push_back(buf[static_cast<size_t>(i) * 2]);
  return out;
}

struct AudFilterTest : ::testing::Test {
  ~AudFilterTest() override { AudFilterExit(); }
};

TEST_F(AudFilterTest, BuiltInSectionsHaveTheirCoefficients) {
  ASSERT_EQ(AudFilterInit(), 0);
  for (const AudFilter* f : {pAudFilterLeft.get(), pAudFilterRight.get()}) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(SectionA(*f), (Coefficients{12599, -2134, 10808, 21616, 10808}));
    EXPECT_EQ(SectionB(*f), (Coefficients{-47318, 15652, 406, 812, 406}));
  }
  EXPECT_EQ(AudFilterExit(), 0);
  EXPECT_EQ(pAudFilterLeft, nullptr);
  EXPECT_EQ(AudFilterExit(), 0);  // nothing left to free
  int16_t s[2] = {5, 6};
  EXPECT_EQ(AudFilterApply(s, 1), 1);
  EXPECT_EQ(s[0], 5);
}

// The truncating recursion ends below the nominal gains of 1000 and 1475:
// section B rests at 1459, section A has no resting value and alternates
// between 999 and 1000, so the sum alternates between 2458 and 2459.
TEST_F(AudFilterTest, ConstantInputSettlesBelowTheNominalGains) {
  AudFilter f = BuiltIn();
  const std::vector<int16_t> out = Feed(f, 4000, 1000);
  EXPECT_EQ(out.back(), 2458);
  EXPECT_EQ(f.nY1A, 999);
  EXPECT_EQ(f.nY1B, 1459);
  // The histories run on: another call continues where the last one ended.
  EXPECT_EQ(Feed(f, 6, 1000), (std::vector<int16_t>{2459, 2458, 2459, 2458, 2459, 2458}));
  EXPECT_EQ(f.nY1B, 1459);
}

// A full-scale square wave drives section B's products past 32 bits; the sum
// stays exact and the output is clamped, never wrapped.
TEST_F(AudFilterTest, FullScaleSquareWaveClampsAtTheLimits) {
  AudFilter f = BuiltIn();
  for (int half = 0; half < 6; half++) {
    const int16_t v = (half & 1) ? -32768 : 32767;
    const std::vector<int16_t> out = Feed(f, 3000, v);
    for (size_t i = 2000; i < out.size(); i++) ASSERT_EQ(out[i], (half & 1) ? -32768 : 32767) << half << " " << i;
  }
}

TEST_F(AudFilterTest, StereoChannelsStayIndependent) {
  ASSERT_EQ(AudFilterInit(), 0);
  AudFilter mono = BuiltIn();
  std::vector<int16_t> stereo, left;
  for (int i = 0; i < 500; i++) {
    const int16_t v = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    stereo.push_back(v);
    stereo.push_back(0);
    left.push_back(v);
    left.push_back(0);
  }
  ASSERT_EQ(AudFilterApply(stereo.data(), 500), 0);
  mono.Process(left.data(), 500);
  for (size_t i = 0; i < stereo.size(); i += 2) {
    ASSERT_EQ(stereo[i], left[i]);
    ASSERT_EQ(stereo[i + 1], 0);
  }
}

TEST_F(AudFilterTest, CutoffsAreLimitedToTheBand) {
  struct Case {
    double cutoff, same;
  } cases[] = {{30000.0, 22050.0}, {1e12, 22050.0}, {-5.0, 0.0}, {-1e12, 0.0}};
  for (const Case& c : cases) {
    const AudFilter a(c.cutoff, 44100.0, 0.4, 1.0, c.cutoff, 0.3, 1.475);
    const AudFilter b(c.same, 44100.0, 0.4, 1.0, c.same, 0.3, 1.475);
    EXPECT_EQ(SectionA(a), SectionA(b)) << c.cutoff;
    EXPECT_EQ(SectionB(a), SectionB(b)) << c.cutoff;
  }
}

TEST_F(AudFilterTest, EmptyCountsChangeNothing) {
  AudFilter f = BuiltIn();
  Feed(f, 50, 1234);
  const AudFilter before = f;
  int16_t s[2] = {777, 888};
  f.Process(s, 0);
  f.Process(s, -3);
  EXPECT_EQ(s[0], 777);
  EXPECT_EQ(std::vector<int32_t>({f.nX1, f.nX2, f.nY1A, f.nY2A, f.nY1B, f.nY2B}),
            std::vector<int32_t>({before.nX1, before.nX2, before.nY1A, before.nY2A, before.nY1B, before.nY2B}));
}

// A quality of 0 has no finite design: that section passes nothing, the
// other one works on.
TEST_F(AudFilterTest, ZeroQualitySectionIsSilent) {
  AudFilter f(14000.0, 44100.0, 0.4, 1.0, 1500.0, 0.0, 1.475);
  EXPECT_EQ(SectionB(f), (Coefficients{0, 0, 0, 0, 0}));
  EXPECT_EQ(Feed(f, 4000, 1000).back(), 999);
  AudFilter g(14000.0, 44100.0, -1.0, 1.0, 1500.0, 0.0, 1.475);
  EXPECT_EQ(Feed(g, 100, 1000), std::vector<int16_t>(100, 0));
}

}  // namespace
