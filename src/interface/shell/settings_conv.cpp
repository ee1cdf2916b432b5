/*
 * Converts between what the settings dialogs show and the values behind it, and formats a few
 * display texts. The functions share no state and change no setting: results leave through the
 * return value or an out parameter. For typed slider values, SliderTextTaken screens the text that
 * SliderTextInt or SliderTextReal then reads. Floating-point values are bounded before they become
 * integers.
 */
#include "interface/shell/settings_conv.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interface/shell/app_host.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// A slider position for a value of any size: clamped before it becomes an
// integer (nan gives lo).
int ClampedPos(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}
}  // namespace

// The two halves meet near 1.0: 20000 gives 2.0, 10001 gives 1.0001, 10000 gives 1/1.0001 and 1
// gives 1/2.
double GammaFromPos(int pos) {
  if (pos > 10000) return 1.0 + (pos - 10000) / 10000.0;
  return 1.0 / (1.0 + (10001 - pos) / 10000.0);
}

int GammaToPos(double gamma) {
  if (gamma > 1.0) {
    const double p = (gamma - 1.0) * 10000.0 + 10001.0;
    // A double beyond int's range must not be cast, so the comparison comes first.
    return p > 1e9 ? GammaSliderMax : static_cast<int>(p);
  }
  if (!(gamma > 0.0)) return GammaSliderMin;  // nan too
  const double p = 20000.0 - 10000.0 / gamma;
  return p < -1e9 ? GammaSliderMin : static_cast<int>(p);
}

bool SliderTextTaken(const char* text, bool allowDot) {
  if (!text) return true;
  const size_t len = std::strlen(text);
  if (len > 15) return true;  // counts as empty
  for (size_t i = 0; i < len; ++i) {
    // isdigit is defined only for unsigned char values and EOF, so a negative char must not reach
    // it.
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c) && !(allowDot && c == '.')) return false;
  }
  return true;
}

int SliderTextInt(const char* text, int lo, int hi) {
  if (!text || std::strlen(text) > 15) return std::clamp(0, lo, hi);
  errno = 0;
  const long v = std::strtol(text, nullptr, 0);
  // Clamping as long comes before the narrowing, so a large number such as 4294967297 ends at hi
  // instead of wrapping to 1.
  return static_cast<int>(std::clamp<long>(v, lo, hi));
}

double SliderTextReal(const char* text) {
  if (!text || std::strlen(text) > 15) return 0.0;
  return std::strtod(text, nullptr);
}

float ProjectionAngleFromPos(int pos) { return static_cast<float>(pos * kDegToRad / 100.0); }
float ProjectionCurvatureFromPos(int pos) { return static_cast<float>(pos * kDegToRad / 150.0); }

float ProjectionAngleFromDegrees(double degrees) {
  return std::clamp(static_cast<float>(degrees * kDegToRad), 0.0f, ProjectionAngleMax);
}
float ProjectionCurvatureFromDegrees(double degrees) {
  return std::clamp(static_cast<float>(degrees * kDegToRad), 0.0f, ProjectionCurvatureMax);
}

int ProjectionAngleToPos(float radians) {
  return ClampedPos(radians * 57.29578f * 100.0f, 0, ProjectionSliderMax);
}
int ProjectionCurvatureToPos(float radians) {
  return ClampedPos(radians * 57.29578f * 150.0f, 0, ProjectionSliderMax);
}

double RadiansToDegrees(float radians) { return radians / kDegToRad; }

bool SoundBufferParse(const char* text, int* count) {
  if (!text || !count) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  // Text after the number is ignored, so "12abc" reads as 12; on failure count keeps its old
  // value.
  if (end == text || errno == ERANGE) return false;
  *count = static_cast<int>(std::clamp<long>(v, AppMinSegCount, AppMaxSegCount));
  return true;
}

std::vector<DisplayMode> ResolutionChoices(const std::vector<DisplayMode>& modes) {
  std::vector<DisplayMode> out;
  for (const DisplayMode& m : modes) {
    // 16 (0x10), 24 (0x18) and 32 (0x20) each have a bit in 0x30; 8 (0x08) has none.
    if ((m.nBits & 0x30) == 0) continue;
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [&](const DisplayMode& o) { return o.nWidth == m.nWidth && o.nHeight == m.nHeight; });
    if (!seen) out.push_back(m);
  }
  return out;
}

std::string ResolutionText(const DisplayMode& m) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %li \xC3\x97 %li", static_cast<long>(m.nWidth), static_cast<long>(m.nHeight));
  return buf;
}

std::string AboutVersionLine(uint32_t version, const char* text) {
  char buf[128];
  const char* t = text ? text : "";
  if ((version & 0xFFFF) > 0x9990) {
    int n = static_cast<int>((version >> 16) & 0xFF) + 1;
    // The byte holds two decimal digits, so a low digit past 9 carries: 0x099991 gives 0x09 + 1 =
    // 0x0A, then 0x10, shown as "v1.0 Release Candidate 1".
    if ((n & 0xF) > 9) n += 6;
    std::snprintf(buf, sizeof buf, "%s (v%i.%i Release Candidate %i)", t, n >> 4, n & 0xF,
                  static_cast<int>(version & 0xF));
  } else if (version & 0xFF) {
    std::snprintf(buf, sizeof buf, "%s (alpha version)", t);
  } else if (version & 0xFF00) {
    std::snprintf(buf, sizeof buf, "%s (beta version)", t);
  } else {
    std::snprintf(buf, sizeof buf, "%s", t);
  }
  return buf;
}
