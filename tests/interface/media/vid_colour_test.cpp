/*
 * Checks the colour converters, the gamma table and the choice between plain and gamma hooks. The
 * table is global and changes only when VidGammaTableInit runs after nGamma is set, so the tests
 * always pair the two. SettingsScope restores the default curve afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/emu.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "media_fixture.h"

namespace {

TEST(VidColour, ConvertersPackTheTopBitsOfEachComponent) {
  struct Case {
    uint32_t (*fn)(int, int, int);
    int r, g, b;
    uint32_t want;
  };
  // 0x08, 0x04, 0x08 holds just the lowest bit that 565 keeps of each component, giving 0x0800 +
  // 0x0020 + 0x0001 = 0x0821. The 7s lie wholly in the dropped bits.
  const Case cases[] = {
      {VidPixel555, 255, 255, 255, 0x7FFF}, {VidPixel555, 0xF8, 0, 0, 0x7C00}, {VidPixel555, 0, 0xF8, 0, 0x03E0},
      {VidPixel555, 0, 0, 0xF8, 0x001F},    {VidPixel555, 7, 7, 7, 0},         {VidPixel565, 255, 255, 255, 0xFFFF},
      {VidPixel565, 0, 0xFC, 0, 0x07E0},    {VidPixel565, 0x08, 0x04, 0x08, 0x0821},
      {VidPixel888, 0x12, 0x34, 0x56, 0x123456}, {VidPixel888, 255, 255, 255, 0xFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.r, c.g, c.b), c.want) << c.r << "," << c.g << "," << c.b;
}

TEST(VidColour, GammaTableFollowsThePowerCurve) {
  zvmedia::SettingsScope settings;
  nGamma = 1.25f;
  VidGammaTableInit();
  EXPECT_EQ(VidGammaTable[0], 0);
  // 255 * (128 / 255)^1.25 is about 107.7 and the fraction is dropped, giving 107 (0x6B). Dark
  // inputs can share an output, 0 and 1 both giving 0, so the order check below allows equal
  // neighbours.
  EXPECT_EQ(VidGammaTable[128], 107);
  EXPECT_EQ(VidGammaTable[255], 255);
  for (int i = 1; i < 256; i++) EXPECT_LE(VidGammaTable[i - 1], VidGammaTable[i]);
  // The gamma converters read the table; 24 and 32 bits use the same one.
  EXPECT_EQ(VidPixel888Gamma(128, 0, 255), 0x6B00FFu);
  EXPECT_EQ(VidPixel565Gamma(128, 128, 128), VidPixel565(107, 107, 107));
  EXPECT_EQ(VidPixel555Gamma(128, 255, 0), VidPixel555(107, 255, 0));

  nGamma = 1.0f;
  VidGammaTableInit();
  for (int i = 0; i < 256; i++) EXPECT_EQ(VidGammaTable[i], i);
}

TEST(VidColour, GammaOutsideItsRangeIsClampedNeverNaN) {
  zvmedia::SettingsScope settings;
  nGamma = VidGammaMin;
  VidGammaTableInit();
  // A copy of the whole array, so rebuilding the table for other gammas leaves it intact.
  const auto low = VidGammaTable;
  nGamma = VidGammaMax;
  VidGammaTableInit();
  const auto high = VidGammaTable;
  struct Case {
    float gamma;
    const std::array<uint8_t, 256>* want;
  };
  const Case cases[] = {{0.0f, &low},  {-2.0f, &low}, {0.01f, &low}, {9.0f, &high},
                        {std::numeric_limits<float>::infinity(), &high},
                        {-std::numeric_limits<float>::infinity(), &low}};
  for (const Case& c : cases) {
    nGamma = c.gamma;
    VidGammaTableInit();
    EXPECT_EQ(VidGammaTable, *c.want) << c.gamma;
  }
  // NaN compares false with everything, so a clamp made of comparisons could let it through; it
  // has to give the default 1.25 curve instead.
  nGamma = std::numeric_limits<float>::quiet_NaN();
  VidGammaTableInit();
  EXPECT_EQ(VidGammaTable[128], 107);  // the default curve
  EXPECT_EQ(VidGammaTable[0], 0);
  EXPECT_EQ(low[0], 0);
  EXPECT_EQ(high[255], 255);
}

TEST(VidColour, HookChoiceFollowsDepthAndGammaSettings) {
  zvmedia::SettingsScope settings;
  nGamma = 1.25f;
  VidGammaTableInit();
  struct Case {
    int doGamma, exclusive, hardware, hardwareOnly;
    bool gamma;
  };
  // Software gamma needs bDoGamma. In exclusive mode it then applies when hardware gamma is off,
  // and bHardwareGammaOnly is ignored; in a window it applies when bHardwareGammaOnly is off, and
  // bVidUseHardwareGamma is ignored.
  const Case rules[] = {
      {0, 0, 0, 0, false}, {0, 1, 0, 0, false}, {1, 1, 0, 1, true},  {1, 1, 1, 0, false},
      {1, 0, 1, 0, true},  {1, 0, 0, 1, false}, {1, 0, 1, 1, false}, {1, 1, 0, 0, true},
  };
  for (const Case& c : rules) {
    bDoGamma = c.doGamma;
    bVidExclusive = c.exclusive;
    bVidUseHardwareGamma = c.hardware;
    bHardwareGammaOnly = c.hardwareOnly;
    struct Depth {
      int depth;
      uint32_t plain, gamma;
    };
    // Grey 128 and its corrected 107 still differ after 5-bit packing (16 against 13), so a wrong
    // hook shows at each depth. Depth 0 stands for an unlisted depth and packs like 24 and 32.
    const Depth depths[] = {{15, VidPixel555(128, 128, 128), VidPixel555(107, 107, 107)},
                            {16, VidPixel565(128, 128, 128), VidPixel565(107, 107, 107)},
                            {24, 0x808080, 0x6B6B6B},
                            {32, 0x808080, 0x6B6B6B},
                            {0, 0x808080, 0x6B6B6B}};
    for (const Depth& d : depths) {
      EXPECT_EQ(VidSelectColourHook(d.depth), 0);
      EXPECT_EQ(pEmuColourHook(128, 128, 128), c.gamma ? d.gamma : d.plain)
          << "depth " << d.depth << " rule " << c.doGamma << c.exclusive << c.hardware << c.hardwareOnly;
    }
  }
}

}  // namespace
