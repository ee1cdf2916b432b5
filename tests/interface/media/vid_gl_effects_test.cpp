// The enhanced back-end's effect computations: texture size and format, the
// presets and their choice, the start's decisions, the blend colours, and
// the RGB pattern files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "interface/media/vid_gl_effects.h"
#include "interface/media/vid_layer.h"
#include "media_fixture.h"
#include "vid_gl_fixture.h"

namespace {

// Checks the enhanced back-end's calculations on plain numbers and small files, with no window or
// OpenGL context. Most cases are tables in which each row holds the inputs and the expected
// result, and a failure prints the row. VidGlDecideEffects also reads and rewrites global
// settings, so its tests hold scope objects that put those back. The pattern cases follow the
// mask's path: size from the file name, bytes from disk, gain, lift and desaturation, then tiling
// to the mask's size.
TEST(GlTexture, SizeIsThePowerOfTwoOfAtLeast256ThatHoldsTheImage) {
  // A result of 0 means no usable size: n is not positive, or the next power of two is over max,
  // as with 384, which needs 512 where 256 is the limit. For INT_MAX that power would be 2^31,
  // which an int cannot hold, so plain doubling would overflow.
  struct Row {
    int n, max, size;
  } rows[] = {{384, 4096, 512}, {224, 4096, 256}, {1, 4096, 256},  {256, 4096, 256},
              {257, 4096, 512}, {0, 4096, 0},     {-3, 4096, 0},   {384, 256, 0},
              {INT_MAX, INT_MAX, 0}};
  for (const Row& r : rows) EXPECT_EQ(VidGlTextureSize(r.n, r.max), r.size) << r.n << " within " << r.max;
}

TEST(GlTexture, DeepDisplaysTake555UnlessTheConvertersDoGamma) {
  // Only the 32-bit display drops to 15 here; 24, 16 and 15 stay as they are. Full depth is kept
  // when gamma is done in the converters and not by the hardware, but force16 overrides that, as
  // the third row shows.
  struct Row {
    int display;
    bool force16, doGamma, hwGamma;
    int depth;
  } rows[] = {
      {32, true, false, false, 15}, {32, false, true, false, 32}, {32, true, true, false, 15},
      {32, false, true, true, 15},  {32, false, false, false, 15}, {24, false, true, false, 24},
      {16, true, false, false, 16}, {15, true, false, false, 15},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(VidGlTextureDepth(r.display, r.force16, r.doGamma, r.hwGamma), r.depth)
        << r.display << r.force16 << r.doGamma << r.hwGamma;
  }
}

TEST(GlPresets, AutomaticChoiceFollowsTheZoom) {
  EXPECT_EQ(VidGlAutoPreset(672, 224), 2);      // zoom 3
  EXPECT_EQ(VidGlAutoPreset(896, 224), 3);      // zoom 4
  EXPECT_EQ(VidGlAutoPreset(224, 224), 0);      // zoom 1
  EXPECT_EQ(VidGlAutoPreset(223, 224), -1);     // smaller than the picture
  // Zoom 20 would give 19 by the zoom - 1 rule, so the result is capped at 7.
  EXPECT_EQ(VidGlAutoPreset(224 * 20, 224), 7);  // at most the last automatic one
  // A picture size of 0 must be caught before the division.
  EXPECT_EQ(VidGlAutoPreset(500, 0), -1);
  EXPECT_STREQ(VidGlRgbPresets[2].szPattern, "4x6 RGB Pattern.rgb");
  EXPECT_EQ(VidGlRgbPresets[2].nScanColour, 0x5F5F5F);
  for (const VidGlRgbPreset& p : VidGlRgbPresets) EXPECT_EQ(p.bFeedback, 0);
}

// The fields up to targetW are inputs and the rest are expected results. targetH comes before
// targetW, the reverse of the rectangle built from them. scanOut and bilinearOut are the global
// settings after the call, since the decision overwrites them.
struct Decision {
  const char* name;
  int w, h;
  bool vertical;
  int scanRotate, scanlines, opt, targetH, targetW;
  int preset, prescale, scanOut, bilinearOut;
  bool mask, optPrescaleAfter;
};

TEST(GlPresets, StartDecisions) {
  const Decision rows[] = {
      {"auto zoom 3", 384, 224, false, 1, 0, 0x30000, 672, 1152, 2, 0, 1, 1, true, false},
      {"auto zoom 1 plain bilinear", 384, 224, false, 1, 1, 0x30000, 300, 500, 0, 0, 0, 1, false, false},
      {"auto too small", 384, 224, false, 1, 1, 0x30000, 200, 300, -1, 0, 1, 0, false, false},
      {"manual 16 applies none", 384, 224, false, 1, 0, 0x10010, 672, 1152, -1, 0, 0, 0, false, false},
      {"manual 3 pre-scales next time", 384, 224, false, 1, 0, 0x10003, 672, 1152, 3, 0, 1, 1, true, true},
      {"rgb effects off", 384, 224, false, 1, 0, 0x20002, 672, 1152, -1, 0, 0, 0, false, false},
      {"pre-scale without scanlines", 384, 224, false, 1, 0, 0x1000000, 672, 1152, -1, 3, 0, 0, false, true},
      {"pre-scale with scanlines doubles lines", 384, 224, false, 1, 1, 0x1000000, 672, 1152, -1, 2, 1, 0, false,
       true},
      {"vertical driver turns the doubling", 224, 384, true, 0, 1, 0x1000000, 672, 1152, -1, 1, 1, 0, false, true},
      {"scanlines across a tall picture", 224, 384, true, 1, 1, 0x1000000, 672, 1152, -1, 2, 1, 0, false, true},
  };
  for (const Decision& d : rows) {
    SCOPED_TRACE(d.name);
    // Both scopes live for one row, so what a decision writes to the globals cannot reach the next
    // row.
    zvmedia::SettingsScope settings;
    zvmedia::GlSettingsScope glSettings;
    bVidScanRotate = d.scanRotate;
    bVidScanlines = d.scanlines;
    // The scope's destructor leaves this at 1, so it is cleared for each row; a 1 afterwards then
    // shows that the preset turned it on.
    bVidBilinear = 0;
    nVidBlitterOpt[1] = d.opt;
    const VidGlEffects e = VidGlDecideEffects(d.w, d.h, d.vertical, {0, 0, d.targetW, d.targetH});
    EXPECT_EQ(e.preset, d.preset);
    EXPECT_EQ(e.prescale, d.prescale);
    EXPECT_EQ(bVidScanlines, d.scanOut);
    EXPECT_EQ(bVidBilinear, d.bilinearOut);
    EXPECT_EQ(e.mask, d.mask);
    // The option word itself may change: "manual 3" starts without the pre-scale bit and ends with
    // it, while e.prescale is still 0, so only a later start sees the bit.
    EXPECT_EQ((nVidBlitterOpt[1] & VidGlOptPrescale) != 0, d.optPrescaleAfter);
  }
}

TEST(GlPresets, AutomaticPresetWithScanlinesAcrossTheScreenIsSofter) {
  zvmedia::SettingsScope settings;
  zvmedia::GlSettingsScope glSettings;
  bVidScanRotate = 1;
  nVidBlitterOpt[1] = VidGlOptRgbEffects | VidGlOptAutoPreset;
  // A tall picture: the zoom counts across, 672 / 224 = 3.
  const VidGlEffects e = VidGlDecideEffects(224, 384, true, {0, 0, 672, 1000});
  // The values below belong to preset 2, so another choice ends the test here.
  ASSERT_EQ(e.preset, 2);
  EXPECT_TRUE(e.scanVertical);
  EXPECT_FALSE(e.scanTurned);  // the vertical driver's rows already run across
  EXPECT_EQ(e.gain, 160 * 240 / 256);
  EXPECT_EQ(e.desaturate, 112);
  EXPECT_EQ(e.scanColour, 0x535353u);  // 0x5F x 224 / 256
  EXPECT_EQ(e.lift, 48);
}

TEST(GlColours, FeedbackWeightsAreClampedTo0To255) {
  // k is 255 - intensity + over, limited to 0..255: 255 - 64 + 0 = 191, and with over 64 it is
  // 255. INT_MAX as over would overflow an int sum before the limit is applied.
  struct Row {
    int intensity, over, i, k;
  } rows[] = {{64, 0, 64, 191},   {64, 64, 64, 255}, {0, 0, 0, 255},      {300, 0, 255, 0},
              {-5, 0, 0, 255},    {0, -300, 0, 0},   {0, INT_MAX, 0, 255}, {128, INT_MIN, 128, 0}};
  for (const Row& r : rows) {
    const VidGlFeedback w = VidGlFeedbackWeights(r.intensity, r.over);
    EXPECT_EQ(w.i, r.i) << r.intensity << "," << r.over;
    EXPECT_EQ(w.k, r.k) << r.intensity << "," << r.over;
  }
}

TEST(GlColours, EffectColourAndDisplayDepth) {
  VidGlEffects e;
  EXPECT_EQ(VidGlEffectColour(e, 0xBFBFBF), 0xFFBFBFBFu);
  e.mask = true;
  e.strength = 32;
  e.scanColour = 0x5F5F5F;
  // With the mask on, the scanline colour replaces the one passed in, and alpha is 255 - strength:
  // 255 - 32 = 223 = 0xDF.
  EXPECT_EQ(VidGlEffectColour(e, 0xBFBFBF), 0xDF5F5F5Fu);
  // A strength above 255 must stop at alpha 0, not wrap round.
  e.strength = 999;
  EXPECT_EQ(VidGlEffectColour(e, 0) >> 24, 0u);
  EXPECT_EQ(VidGlDisplayColour(0x9F9F9F, 32), 0x9F9F9Fu);
  // The low bits are cleared: 0x9F keeps five bits as 0x98 and, for green, six bits as 0x9C.
  EXPECT_EQ(VidGlDisplayColour(0x9F9F9F, 16), 0x989C98u);
  EXPECT_EQ(VidGlDisplayColour(0x9F9F9F, 15), 0x989898u);
}

TEST(GlPattern, GainLiftAndDesaturation) {
  // The value is scaled first, 255 x 128 / 256 = 127, then fitted above the lift: 32 + 224 x 127 /
  // 256 = 143, rounding down at each step.
  EXPECT_EQ(VidGlGainLift(255, 128, 32), 143);
  EXPECT_EQ(VidGlGainLift(255, 256, 192), 255);
  EXPECT_EQ(VidGlGainLift(0, 160, 48), 48);
  EXPECT_EQ(VidGlGainLift(255, 512, 0), 255);  // 256 or more is full

  // Pixels: red, grey, and red again unflagged.
  const std::vector<uint8_t> rgbf = {255, 0, 0, 1, 100, 100, 100, 1, 255, 0, 0, 0};
  // Desaturation moves each component towards the pixel's largest: 0 + 255 x 64 / 256 = 63 = 0x3F.
  // Grey has nothing to move.
  EXPECT_EQ(VidGlProcessPattern(rgbf, 2, 256, 0, 64), (std::vector<uint32_t>{0xFF3F3F, 0x646464, 0xFF3F3F}));
  // Bit 0 of the second argument limits the processing to pixels whose fourth byte is set, so the
  // last red stays pure.
  EXPECT_EQ(VidGlProcessPattern(rgbf, 3, 256, 0, 64), (std::vector<uint32_t>{0xFF3F3F, 0x646464, 0xFF0000}));
  // Gain 128, lift 32: 255 -> 143, 0 -> 32, 100 -> 32 + 224 x 50 / 256 = 75.
  EXPECT_EQ(VidGlProcessPattern(rgbf, 0, 128, 32, 0), (std::vector<uint32_t>{0x8F2020, 0x4B4B4B, 0x8F2020}));
  EXPECT_EQ(VidGlProcessPattern(rgbf, 1, 128, 32, 0), (std::vector<uint32_t>{0x8F2020, 0x4B4B4B, 0xFF0000}));
  // With 7, gain and lift leave even the flagged pixels alone.
  EXPECT_EQ(VidGlProcessPattern(rgbf, 7, 128, 32, 0), (std::vector<uint32_t>{0xFF0000, 0x646464, 0xFF0000}));
}

TEST(GlPattern, SizeComesFromTheNameWithinOneTo256) {
  // Numbers may carry a hexadecimal prefix: "0x10" is read whole as 16, which leaves no height,
  // while "0x4 x 2" gives 4 by 2.
  struct Row {
    const char* name;
    bool ok;
    int w, h;
  } rows[] = {{"4x6 RGB Pattern.rgb", true, 4, 6},   {"18x10 Large Round.rgb", true, 18, 10},
              {"4 x 6 spaced.rgb", true, 4, 6},      {"256x256 big.rgb", true, 256, 256},
              {"0x10 hex.rgb", false, 0, 0},         {"0x4 x 2 hex.rgb", true, 4, 2},
              {"257x1 wide.rgb", false, 0, 0},       {"0x0.rgb", false, 0, 0},
              {"-1x4.rgb", false, 0, 0},             {"4x0.rgb", false, 0, 0},
              {"x4.rgb", false, 0, 0},               {"4y4.rgb", false, 0, 0},
              {"99999999999999999999x4.rgb", false, 0, 0}, {"", false, 0, 0}};
  for (const Row& r : rows) {
    int w = 0, h = 0;
    EXPECT_EQ(VidGlPatternSize(r.name, &w, &h), r.ok) << r.name;
    if (r.ok) {
      EXPECT_EQ(w, r.w) << r.name;
      EXPECT_EQ(h, r.h) << r.name;
    }
  }
}

TEST(GlPattern, FilesOfTheWrongLengthOrNameAreRefused) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("zv_gl_pattern_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, size_t bytes) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    // This leaves only the lambda; the test itself goes on.
    ASSERT_NE(f, nullptr);
    for (size_t i = 0; i < bytes; i++) std::fputc(static_cast<int>(i & 0xFF), f);
    std::fclose(f);
  };
  write("2x3 good.rgb", 24);
  write("4x6 long.rgb", 97);
  write("4x6 short.rgb", 95);
  // 300 x 2 x 4 = 2400 bytes is the right length, so only the width limit can refuse this file.
  write("300x2 wide.rgb", 2400);
  write("nosize.rgb", 4);

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  std::string msg;
  ASSERT_EQ(VidGlReadPattern(dir.string(), "2x3 good.rgb", &px, &w, &h, &msg), 0) << msg;
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 3);
  ASSERT_EQ(px.size(), 24u);
  // Each byte holds its own index, so the last one shows that the file was read whole and in
  // order.
  EXPECT_EQ(px[23], 23);

  struct Row {
    const char* name;
    std::string message;
  } rows[] = {
      {"4x6 long.rgb", "RGB pattern \"4x6 long.rgb\" has an incorrect size.\nIt should be 96 bytes long."},
      {"4x6 short.rgb", "RGB pattern \"4x6 short.rgb\" has an incorrect size.\nIt should be 96 bytes long."},
      {"9x9 missing.rgb",
       "Error reading RGB pattern from disk.\n\"9x9 missing.rgb\" is not in " + dir.lexically_normal().string() + "/"},
  };
  for (const Row& r : rows) {
    // A marker value: a refused file must leave the caller's pixels as they were.
    px = {9};
    EXPECT_EQ(VidGlReadPattern(dir.string(), r.name, &px, &w, &h, &msg), 1) << r.name;
    EXPECT_EQ(msg, r.message);
    EXPECT_EQ(px, std::vector<uint8_t>{9});  // nothing taken
  }
  for (const char* name : {"300x2 wide.rgb", "nosize.rgb"}) {
    // Cleared so that the previous file's message cannot satisfy the check.
    msg.clear();
    EXPECT_EQ(VidGlReadPattern(dir.string(), name, &px, &w, &h, &msg), 1) << name;
    EXPECT_NE(msg.find("has no size in its name"), std::string::npos) << msg;
  }
  std::filesystem::remove_all(dir);
}

TEST(GlPattern, MaskTilesThePatternAndTurnsItForScanlinesAcross) {
  // 2 x 3 pattern, pixel value 10 x row + column.
  const std::vector<uint32_t> p = {0, 1, 10, 11, 20, 21};
  // Pixel (x, y) takes pattern pixel (x mod 2, y mod 3). Five columns cut the third repeat short,
  // and the fourth row starts the pattern again.
  const std::vector<uint32_t> tiled = VidGlTileMask(p, 2, 3, 5, 4, false);
  const std::vector<uint32_t> want = {0, 1, 0, 1, 0, 10, 11, 10, 11, 10, 20, 21, 20, 21, 20, 0, 1, 0, 1, 0};
  EXPECT_EQ(tiled, want);
  // Turned: (x, y) takes pattern pixel (y mod 2, x mod 3).
  const std::vector<uint32_t> turned = VidGlTileMask(p, 2, 3, 4, 3, true);
  // Going right now steps down the pattern's rows: x = 1, y = 0 takes column 0 of row 1, which is
  // 10.
  const std::vector<uint32_t> wantTurned = {0, 10, 20, 0, 1, 11, 21, 1, 0, 10, 20, 0};
  EXPECT_EQ(turned, wantTurned);
  // 4 x 4 needs 16 pixels and p has 6, so the result is empty and nothing is read past the end.
  EXPECT_TRUE(VidGlTileMask(p, 4, 4, 5, 5, false).empty());  // pattern smaller than its size
  EXPECT_TRUE(VidGlTileMask(p, 2, 3, 0, 5, false).empty());
}

}  // namespace
