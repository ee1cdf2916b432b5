/*
 * Chooses how the core turns red, green and blue into a surface pixel, with or without software
 * gamma. VidGammaTableInit fills the table from nGamma, and VidSelectColourHook installs the
 * converter. The gamma converters read the table at each call, so refilling it affects later
 * conversions without a new selection.
 */
#include "interface/media/vid_colour.h"

#include <cmath>

#include "core/emu.h"
#include "interface/media/vid_layer.h"

// Starts as the identity, so the gamma converters change nothing before the first
// VidGammaTableInit.
std::array<uint8_t, 256> VidGammaTable = [] {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; i++) t[i] = static_cast<uint8_t>(i);
  return t;
}();

namespace {

uint32_t Plain555(int r, int g, int b) { return VidPixel555(r, g, b); }
uint32_t Plain565(int r, int g, int b) { return VidPixel565(r, g, b); }
uint32_t Plain888(int r, int g, int b) { return VidPixel888(r, g, b); }

int T(int c) { return VidGammaTable[static_cast<uint8_t>(c)]; }

}  // namespace

double VidGammaValue() {
  const float g = nGamma;
  // Comparisons with NaN are false, so it would slip through both limits below.
  if (std::isnan(g)) return 1.25;
  if (g < VidGammaMin) return VidGammaMin;
  if (g > VidGammaMax) return VidGammaMax;
  return g;
}

uint32_t VidPixel555Gamma(int r, int g, int b) { return VidPixel555(T(r), T(g), T(b)); }
uint32_t VidPixel565Gamma(int r, int g, int b) { return VidPixel565(T(r), T(g), T(b)); }
uint32_t VidPixel888Gamma(int r, int g, int b) {
  return (static_cast<uint32_t>(T(r)) << 16) | (static_cast<uint32_t>(T(g)) << 8) | static_cast<uint32_t>(T(b));
}

void VidGammaTableInit() {
  const double gamma = VidGammaValue();
  for (int i = 0; i < 256; i++) {
    // The fraction is cut off: at gamma 2, 128 gives 64.25 and is stored as 64, while 0 and 255
    // keep their values.
    VidGammaTable[i] = static_cast<uint8_t>(static_cast<int>(255.0 * std::pow(i / 255.0, gamma)));
  }
}

int VidSelectColourHook(int depth) {
  const bool gamma = bDoGamma && (bVidExclusive ? !bVidUseHardwareGamma : !bHardwareGammaOnly);
  switch (depth) {
    case 15: pEmuColourHook = gamma ? VidPixel555Gamma : Plain555; break;
    case 16: pEmuColourHook = gamma ? VidPixel565Gamma : Plain565; break;
    default: pEmuColourHook = gamma ? VidPixel888Gamma : Plain888; break;
  }
  return 0;
}
