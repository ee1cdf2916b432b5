/*
 * Turns the option word and the shown size into the settings the back-end starts with, and packs
 * the colours its passes blend with. VidGlDecideEffects leads: it finds the scanline direction,
 * picks a preset by number or by how often the picture fits the target, lets ApplyPreset copy that
 * row of the table, and then trims the pre-scale bits. Part of the outcome is returned in
 * VidGlEffects and part is written to shared video settings, so the scanline setting must be read
 * after the preset has been applied. The other functions depend on their arguments alone.
 */
#include "interface/media/vid_gl_effects.h"

#include <algorithm>

#include "interface/media/vid_layer.h"

int VidGlTextureSize(int n, int maxSize) {
  if (n <= 0) return 0;
  // Held in 64 bits because doubling towards an n near the top of int would overflow 32. For
  // example 384 gives 512, and 256 or less gives 256.
  int64_t size = 256;
  while (size < n) size *= 2;
  return size > maxSize ? 0 : static_cast<int>(size);
}

int VidGlTextureDepth(int displayDepth, bool force16, bool doGamma, bool hardwareGamma) {
  if (displayDepth <= 16) return displayDepth;
  if (!force16 && doGamma && !hardwareGamma) return displayDepth;
  return 15;
}

// clang-format off
const std::array<VidGlRgbPreset, VidGlPresetCount> VidGlRgbPresets = {{
  {1, 0, 0, 0, 0,   0,   0,   0, 0, "",                          0, 0,        0, 0, 0},
  {1, 1, 1, 0, 0, 128,  32,   0, 0, "4x4 Mini 1.rgb",            0, 0, 0x8F8F8F, 0, 0},
  {1, 1, 1, 0, 0, 160,  48,   0, 2, "4x6 RGB Pattern.rgb",       0, 0, 0x5F5F5F, 0, 0},
  {1, 1, 1, 0, 1, 128,  32,   0, 3, "6x8 RGB Pattern.rgb",      32, 0, 0x4F4F4F, 0, 0},
  {1, 1, 1, 0, 1,  96,  16,  72, 3, "9x10 Ellipsoid.rgb",       32, 0, 0x5F5F5F, 0, 0},
  {1, 0, 0, 0, 0,   0,   0,   0, 0, "",                          0, 0,        0, 0, 0},
  {1, 0, 0, 0, 0,   0,   0,   0, 0, "",                          0, 0,        0, 0, 0},
  {1, 0, 0, 0, 0,   0,   0,   0, 0, "",                          0, 0,        0, 0, 0},
  {1, 1, 0, 0, 0, 256, 128,  64, 2, "4x6 RGB Pattern.rgb",       0, 1,        0, 0, 0},
  {1, 1, 0, 0, 0, 256, 128,  64, 2, "10x6 Large Dot.rgb",        0, 1,        0, 0, 0},
  {1, 1, 0, 0, 0, 256, 144, 128, 2, "12x10 Large Ellipsoid.rgb", 0, 1,        0, 0, 0},
  {1, 1, 0, 0, 0, 256, 192,   0, 0, "4x4 MAME rgbtiny.rgb",      0, 1,        0, 0, 0},
  {1, 1, 0, 0, 0, 256, 208,   0, 0, "8x8 MAME rgbtiny.rgb",      0, 1,        0, 0, 0},
  {1, 1, 1, 0, 0,  48,   0,   0, 0, "3x1 Aperture Grille.rgb",  32, 0, 0xBFBFBF, 0, 0},
  {1, 1, 0, 0, 0,  64,   0,   0, 0, "10x6 Large Dot.rgb",        8, 0,        0, 0, 0},
  {1, 1, 0, 0, 0, 224,   0,  64, 3, "18x10 Large Round.rgb",    16, 0,        0, 0, 0},
}};
// clang-format on

int VidGlAutoPreset(int size, int shown) {
  // Testing size < shown first keeps the result from being below 0 for a target too small. A
  // target of 720 for 224 lines gives 720 / 224 - 1 = 2.
  if (shown <= 0 || size < shown) return -1;
  return std::min(7, size / shown - 1);
}

namespace {

// Mask values are copied only when the row has a mask, so a row without one leaves the defaults of
// VidGlEffects in place. Filtering and scanlines are overwritten either way, which means a preset
// can also switch them off.
void ApplyPreset(const VidGlRgbPreset& p, VidGlEffects* e) {
  bVidBilinear = p.bBilinear;
  e->mask = p.bMask != 0;
  if (e->mask) {
    e->gain = p.nGain;
    e->lift = p.nLift;
    e->desaturate = p.nDesaturate;
    e->mode = p.nMode;
    e->pattern = p.szPattern;
    e->strength = p.nStrength;
    e->multiply = p.bMultiply != 0;
  }
  bVidScanlines = p.bScanlines;
  if (p.bScanlines) e->scanColour = static_cast<uint32_t>(p.nScanColour);
  if (p.bFeedback) {
    bVidScanDelay = 1;
    nVidFeedbackIntensity = p.nFeedbackIntensity;
    nVidFeedbackOverSaturation = p.nFeedbackOverSaturation;
  }
  // Read at the next start: this one has already taken its pre-scale bits.
  if (p.bPrescale) nVidBlitterOpt[1] |= VidGlOptPrescale;
}

}  // namespace

VidGlEffects VidGlDecideEffects(int w, int h, bool vertical, const VidRect& target) {
  const int opt = nVidBlitterOpt[1];
  VidGlEffects e;
  e.scanVertical = bVidScanRotate && h > w;
  // The texture holds the driver's unturned image, so scanlines cross its rows when just one of
  // the two, the lines or the driver, is vertical.
  e.scanTurned = e.scanVertical != vertical;
  e.projection = (opt & VidGlOptProjection) != 0;
  e.prescale = (opt & VidGlOptPrescale) ? 3 : 0;

  if (opt & VidGlOptRgbEffects) {
    const bool automatic = (opt & VidGlOptAutoPreset) != 0;
    int n = -1;
    if (automatic) {
      // Only the side that the scanlines are stacked along counts: the width for vertical lines,
      // else the height.
      n = e.scanVertical ? VidGlAutoPreset(target.Width(), w) : VidGlAutoPreset(target.Height(), h);
    } else if ((opt & 0xFF) < VidGlPresetCount) {
      n = opt & 0xFF;
    }
    if (n >= 0) {
      e.preset = n;
      ApplyPreset(VidGlRgbPresets[static_cast<size_t>(n)], &e);
      if (automatic && e.scanVertical) {  // lines across a tall picture: a softer mask
        // Preset 4 as an example: gain 96 becomes 90, desaturation 72 becomes 72 + 184 * 112 / 256
        // = 152, and each scanline component 0x5F becomes 0x53.
        e.gain = e.gain * 240 / 256;
        e.desaturate = e.desaturate + (256 - e.desaturate) * 112 / 256;
        uint32_t c = 0;
        for (int shift : {16, 8, 0}) c |= (((e.scanColour >> shift) & 0xFF) * 224 / 256) << shift;
        e.scanColour = c;
      }
    }
  }
  // With scanlines the picture is doubled only from line to line.
  if (bVidScanlines) {
    // Bit 2 doubles the height. When the lines run across the texture's rows the two bits change
    // places, so 3 becomes 2 and then 1, doubling the width instead.
    e.prescale &= 2;
    if (e.scanTurned) e.prescale = ((e.prescale & 1) << 1) | ((e.prescale >> 1) & 1);
  }
  return e;
}

VidGlFeedback VidGlFeedbackWeights(int intensity, int overSaturation) {
  const int i = std::clamp(intensity, 0, 255);
  // At over-saturation 0 the two weights add up to 255. Intensity 200 with over-saturation 20
  // gives k = 75, a sum of 275, so a still picture gains brightness.
  const int64_t k = int64_t{255} + overSaturation - i;
  return {i, static_cast<int>(std::clamp<int64_t>(k, 0, 255))};
}

uint32_t VidGlEffectColour(const VidGlEffects& e, int scanIntensity) {
  // A mask strength of 32 leaves the picture a weight of 223, so preset 3 gives 0xDF4F4F4F.
  // Without a mask the user's scanline intensity replaces the preset's colour.
  const uint32_t weight = static_cast<uint32_t>(255 - std::clamp(e.strength, 0, 255));
  const uint32_t scan = e.mask ? e.scanColour : static_cast<uint32_t>(scanIntensity);
  return (weight << 24) | (scan & 0xFFFFFF);
}

uint32_t VidGlDisplayColour(uint32_t rgb, int depth) {
  rgb &= 0xFFFFFF;
  if (depth == 15) return rgb & 0xF8F8F8;
  // Green keeps six bits here, red and blue five.
  if (depth == 16) return rgb & 0xF8FCF8;
  return rgb;
}
