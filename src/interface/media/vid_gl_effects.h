// The picture effects of the enhanced back-end, as plain computations: the
// frame texture's size and format, the sixteen RGB presets and the choice
// among them, the decisions taken at the back-end's start, the colours that
// the scanline, feedback and mask passes blend with, and the RGB pattern
// files (their size from the name, the processing of their pixels and their
// tiling into the mask).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interface/media/vid_rect.h"

// Option bits of the enhanced back-end's option word (nVidBlitterOpt[1]).
inline constexpr int VidGlOptRgbEffects = 0x10000;
inline constexpr int VidGlOptAutoPreset = 0x20000;
inline constexpr int VidGlOptProjection = 0x100000;
inline constexpr int VidGlOptPrescale = 0x1000000;

// The smallest power of two of at least 256 that holds n; 0 when n is not
// positive or needs more than maxSize.
int VidGlTextureSize(int n, int maxSize);

// The frame texture's colour depth: 15 (5-5-5, preferred over 5-6-5) when a
// display deeper than 16 bits takes a 16-bit texture, else the display's own.
// The 16-bit texture is skipped when gamma is done by the colour converters
// and 16 bits are not forced.
int VidGlTextureDepth(int displayDepth, bool force16, bool doGamma, bool hardwareGamma);

struct VidGlRgbPreset {
  uint8_t bBilinear;
  uint8_t bMask;
  uint8_t bScanlines;
  uint8_t bFeedback;
  uint8_t bPrescale;
  int32_t nGain;
  int32_t nLift;
  int32_t nDesaturate;
  int32_t nMode;
  const char* szPattern;
  int32_t nStrength;
  int32_t bMultiply;
  int32_t nScanColour;
  int32_t nFeedbackIntensity;
  int32_t nFeedbackOverSaturation;
};

inline constexpr int VidGlPresetCount = 16;
extern const std::array<VidGlRgbPreset, VidGlPresetCount> VidGlRgbPresets;

// The automatic preset for a target of size pixels along the scanline
// direction showing a picture of shown pixels: the largest n of 7..0 with
// size >= (n + 1) x shown; -1 when even 0 does not fit.
int VidGlAutoPreset(int size, int shown);

// The effect state decided at the start of the back-end.
struct VidGlEffects {
  bool mask = false;
  int gain = 256, lift = 0, desaturate = 0, mode = 0;
  std::string pattern;
  int strength = 0;
  bool multiply = false;
  uint32_t scanColour = 0;
  bool scanTurned = false;  // the scanlines run across the texture's rows
  bool scanVertical = false;  // the scanlines run vertically on screen
  bool projection = false;
  int prescale = 0;  // 1 doubles the width, 2 the height
  int preset = -1;   // the preset applied, -1 none
};

// Takes the start's effect decisions for a game shown w x h (vertical: the
// driver draws unturned) whose fitted target rectangle is target. Applying a
// preset writes the settings it names (bVidBilinear, bVidScanlines, the
// feedback settings and the pre-scale bit of nVidBlitterOpt[1]).
VidGlEffects VidGlDecideEffects(int w, int h, bool vertical, const VidRect& target);

// The weights of the feedback pass: the old picture fades by i / 255 per
// frame and the new one comes in with k / 255; both lie in 0..255.
struct VidGlFeedback {
  int i, k;
};
VidGlFeedback VidGlFeedbackWeights(int intensity, int overSaturation);

// The main pass's effect colour: the picture's own weight beside the mask in
// the top byte, the scanline colour below it.
uint32_t VidGlEffectColour(const VidGlEffects& e, int scanIntensity);

// A colour 0x00RRGGBB as a display of the given depth holds it (the top bits
// of each component at 15 and 16 bits).
uint32_t VidGlDisplayColour(uint32_t rgb, int depth);

// The rows of the two scanline textures (2 x 2 and 4 x 4 texels).
inline constexpr std::array<uint32_t, 2> VidGlScanRows2 = {0xFFFFFF, 0x000000};
inline constexpr std::array<uint32_t, 4> VidGlScanRows4 = {0x9F9F9F, 0xFFFFFF, 0x9F9F9F, 0x000000};

// Pattern pixels: gain and lift on one component, and the whole processing of
// a pattern (w x h pixels of red, green, blue, flag bytes) by a preset's mode,
// giving 0x00RRGGBB values.
int VidGlGainLift(int c, int gain, int lift);
std::vector<uint32_t> VidGlProcessPattern(const std::vector<uint8_t>& rgbf, int mode, int gain, int lift,
                                          int desaturate);

// The size of a pattern from the start of its file name ("%i x %i"); false
// unless both sides are 1 to 256.
bool VidGlPatternSize(const std::string& name, int* w, int* h);

// Reads "<dir>/<name>" as a w x h pattern. 0 on success; 1 with the message
// for the user in *message when the name gives no size, the file cannot be
// read or its length is not w x h x 4.
int VidGlReadPattern(const std::string& dir, const std::string& name, std::vector<uint8_t>* rgbf, int* w, int* h,
                     std::string* message);

// The mask of outW x outH pixels tiled from a processed w x h pattern; turned
// (the scanlines run vertically on screen) takes the pattern turned.
std::vector<uint32_t> VidGlTileMask(const std::vector<uint32_t>& pattern, int w, int h, int outW, int outH,
                                    bool turned);
