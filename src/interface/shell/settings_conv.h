// The settings dialogs' conversions between slider positions, typed texts
// and the settings they write: gamma, scanline intensity, phosphor feedback,
// the 3D projection's angles, the audio segment count, the list of display
// sizes and the about box's version line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Gamma: slider 1-20000, 10000 around 1.0.
inline constexpr int GammaSliderMin = 1, GammaSliderMax = 20000;
double GammaFromPos(int pos);
int GammaToPos(double gamma);  // not clamped to the slider's range

// A slider dialog's edit text: true when it is taken (at most 15
// characters, every one a digit, or "." where allowed; a longer text counts
// as empty); empty texts are taken as 0.
bool SliderTextTaken(const char* text, bool allowDot);
// The number of a taken integer text (strtol base 0: a leading 0 is octal),
// clamped to lo..hi.
int SliderTextInt(const char* text, int lo, int hi);
double SliderTextReal(const char* text);

// The scanline intensity's grey from its 0-255 level.
inline int ScanIntensityGrey(int v) { return v | v << 8 | v << 16; }

// The 3D projection: angle 0-120 degrees at 100 positions a degree,
// curvature 0-80 degrees at 150 a degree; settings in radians.
inline constexpr int ProjectionSliderMax = 12000;
inline constexpr float ProjectionAngleMax = 2.0943951f;      // 2 pi / 3
inline constexpr float ProjectionCurvatureMax = 1.3962634f;  // 80 degrees
float ProjectionAngleFromPos(int pos);
float ProjectionCurvatureFromPos(int pos);
// A typed value in degrees, in radians clamped to the setting's range.
float ProjectionAngleFromDegrees(double degrees);
float ProjectionCurvatureFromDegrees(double degrees);
int ProjectionAngleToPos(float radians);
int ProjectionCurvatureToPos(float radians);
double RadiansToDegrees(float radians);

// The frame-count dialog's number: true with the count clamped to the
// audio output's 2-64 segments when the text reads as a signed integer.
bool SoundBufferParse(const char* text, int* count);

// The display sizes for the resolution list: each width and height once, in
// the order first met, of the modes with 16, 24 or 32 bits per pixel.
struct DisplayMode {
  int nWidth, nHeight, nBits;
};
std::vector<DisplayMode> ResolutionChoices(const std::vector<DisplayMode>& modes);
// The list entry " %li × %li" (UTF-8 for display).
std::string ResolutionText(const DisplayMode& m);

// The about box's version line for a version number and text.
std::string AboutVersionLine(uint32_t version, const char* text);
