// The colour converters that the video layer installs in the core's colour
// hook, the software gamma table and the rule that picks a converter for a
// surface depth and the gamma settings.
#pragma once

#include <array>
#include <cstdint>

extern std::array<uint8_t, 256> VidGammaTable;

inline constexpr float VidGammaMin = 0.1f;
inline constexpr float VidGammaMax = 5.0f;

// nGamma as the tables use it: clamped to VidGammaMin..VidGammaMax, and the
// default for a value that is no number.
double VidGammaValue();

constexpr uint32_t VidPixel555(int r, int g, int b) {
  return static_cast<uint32_t>(((r << 7) & 0x7C00) | ((g << 2) & 0x03E0) | ((b >> 3) & 0x001F));
}
constexpr uint32_t VidPixel565(int r, int g, int b) {
  return static_cast<uint32_t>(((r << 8) & 0xF800) | ((g << 3) & 0x07E0) | ((b >> 3) & 0x001F));
}
constexpr uint32_t VidPixel888(int r, int g, int b) {
  return static_cast<uint32_t>(((r << 16) & 0xFF0000) | ((g << 8) & 0x00FF00) | (b & 0xFF));
}

uint32_t VidPixel555Gamma(int r, int g, int b);
uint32_t VidPixel565Gamma(int r, int g, int b);
uint32_t VidPixel888Gamma(int r, int g, int b);

void VidGammaTableInit();
int VidSelectColourHook(int depth);
