#include "interface/media/aud_filter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

std::unique_ptr<AudFilter> pAudFilterLeft;
std::unique_ptr<AudFilter> pAudFilterRight;

namespace {

struct Section {
  int32_t a1, a2, b0, b1, b2;
};

// Truncates toward zero into 32 bits; values out of range saturate and NaN
// gives 0.
int32_t Truncate(double v) {
  if (!(v == v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::trunc(v), lo, hi));
}

// The standard biquad low-pass with the gain on the feed-forward part. A
// quality of 0 (or a rate that is not positive) has no finite design: that
// section then passes nothing.
Section Design(double f, double r, double q, double g) {
  if (!(r > 0) || !(q > 0)) return {};
  if (!(f >= 0)) f = 0;
  f = std::min(f, r / 2);
  const double w = 2 * std::numbers::pi * f / r;
  const double s = std::sin(w);
  const double c = std::cos(w);
  const double k = s / (2 * q);
  const double d = 1 + k;
  const double b0 = g * (1 - c) / 2 / d * 32768;
  return {Truncate(-2 * c / d * 32768), Truncate((1 - k) / d * 32768), Truncate(b0),
          Truncate(g * (1 - c) / d * 32768), Truncate(b0)};
}

// One section's output for the accumulator: divided by 32768 toward zero and
// kept within 32 bits (only a filter driven far outside its design gets there).
int32_t Scale(int64_t acc) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(acc / 32768, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

AudFilter::AudFilter(double cutoffA, double rate, double qualityA, double gainA, double cutoffB, double qualityB,
                     double gainB) {
  Configure(cutoffA, rate, qualityA, gainA, cutoffB, qualityB, gainB);
}

void AudFilter::Configure(double cutoffA, double rate, double qualityA, double gainA, double cutoffB,
                          double qualityB, double gainB) {
  const Section a = Design(cutoffA, rate, qualityA, gainA);
  const Section b = Design(cutoffB, rate, qualityB, gainB);
  nA1A = a.a1, nA2A = a.a2, nB0A = a.b0, nB1A = a.b1, nB2A = a.b2;
  nA1B = b.a1, nA2B = b.a2, nB0B = b.b0, nB1B = b.b1, nB2B = b.b2;
  nX1 = nX2 = 0;
  nY1A = nY2A = nY1B = nY2B = 0;
}

void AudFilter::Process(int16_t* p, int count) {
  // Sums in 64 bits: a single product can pass 32 bits (section B's a1 times
  // a large previous output) although the whole sum fits.
  for (int i = 0; i < count; i++, p += 2) {
    const int64_t x = *p;
    const int64_t accA = int64_t{nB0A} * x + int64_t{nB1A} * nX1 + int64_t{nB2A} * nX2 - int64_t{nA1A} * nY1A -
                         int64_t{nA2A} * nY2A;
    const int64_t accB = int64_t{nB0B} * x + int64_t{nB1B} * nX1 + int64_t{nB2B} * nX2 - int64_t{nA1B} * nY1B -
                         int64_t{nA2B} * nY2B;
    const int32_t yA = Scale(accA);
    const int32_t yB = Scale(accB);
    nX2 = nX1;
    nX1 = static_cast<int32_t>(x);
    nY2A = nY1A;
    nY1A = yA;
    nY2B = nY1B;
    nY1B = yB;
    *p = static_cast<int16_t>(std::clamp<int64_t>(int64_t{yA} + yB, -32768, 32767));
  }
}

int AudFilterInit() {
  pAudFilterLeft = std::make_unique<AudFilter>(14000.0, 44100.0, 0.4, 1.0, 1500.0, 0.3, 1.475);
  pAudFilterRight = std::make_unique<AudFilter>(14000.0, 44100.0, 0.4, 1.0, 1500.0, 0.3, 1.475);
  return 0;
}

int AudFilterExit() {
  pAudFilterLeft.reset();
  pAudFilterRight.reset();
  return 0;
}

int AudFilterApply(int16_t* p, int count) {
  if (!pAudFilterLeft || !pAudFilterRight) return 1;
  pAudFilterLeft->Process(p, count);
  pAudFilterRight->Process(p + 1, count);
  return 0;
}
