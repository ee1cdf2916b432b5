// The star field: positions with and without scroll, the wrap, the colour
// phase over frames, and the pixel store at every depth.
#include <gtest/gtest.h>

#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_stars.h"
#include "cps_render_rig.h"
#include "core/emu.h"

namespace {

using namespace zvtest;

class StarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pCpsStars = stars.data();
    nCpsBoardGen = 1;
    ASSERT_EQ(CpsPalAlloc(), 0);
    for (uint32_t i = 0; i < 4096; ++i) pCpsPal[i] = 0xAB000000u | i;  // entry numbers
    frame.Install();
  }
  void TearDown() override {
    CpsPalFree();
    pCpsStars = nullptr;
    nCpsBoardGen = 0;
    nFrameCounter = 0;
  }
  std::vector<uint8_t> stars = std::vector<uint8_t>(8192, 0x0F);
  CpsRamRig ram;
  CpsFrame frame{4, 0};
};

int Count(CpsFrame& f, int bpp) {
  int n = 0;
  for (std::size_t i = 0; i < f.bytes().size(); i += static_cast<std::size_t>(bpp)) {
    bool any = false;
    for (int k = 0; k < bpp; ++k) any |= f.bytes()[i + static_cast<std::size_t>(k)] != 0;
    n += any;
  }
  return n;
}

TEST_F(StarTest, PositionsAndWrap) {
  stars[0] = 0x05;      // x = (5 - 64) AND 511 = 453: outside
  stars[0x220] = 0x05;  // column 2, line 0x20: (5, 16)
  stars[0x310] = 0x00;  // colour set 0 at the column's first pixel: (32, 0)
  stars[0x311] = 0x0F;  // no star
  CpsStarDraw(0);
  EXPECT_EQ(frame.Pixel(5, 16), 0xAB000000u | 2048);
  EXPECT_EQ(frame.Pixel(32, 0), 0xAB000000u | 2048);
  EXPECT_EQ(Count(frame, 4), 2);

  // Scroll registers are signed: x -3, y 300 move the field and it wraps.
  frame = CpsFrame(4, 0);
  frame.Install();
  ram.SetReg(0, 0x18, static_cast<uint16_t>(-3));
  ram.SetReg(0, 0x1A, 300);
  CpsStarDraw(0);
  // (5 + 64 + 3 - 64) AND 511 = 8; (0x20 - 300 - 16) AND 255 = 228: outside.
  EXPECT_EQ(Count(frame, 4), 1);
  EXPECT_EQ(frame.Pixel(35, (0x10 - 300 - 16) & 255), 0xAB000000u | 2048);
}

TEST_F(StarTest, ColourPhaseStepsEvery16Frames) {
  stars[4096 + 0x220] = 0x65;  // layer 1, colour set 3
  for (uint32_t f = 0; f < 48; ++f) {
    nFrameCounter = 0x30 + f;
    CpsStarDraw(1);
    EXPECT_EQ(frame.Pixel(5, 16), 0xAB000000u | (2048 + 512 + 48 + ((0x30 + f) >> 4))) << f;
  }
  nFrameCounter = 0x35;
  CpsStarDraw(1);
  EXPECT_EQ(frame.Pixel(5, 16), 0xAB000000u | 2611);
  // Layer 1 uses its own registers.
  ram.SetReg(0, 0x1C, 1);
  frame = CpsFrame(4, 0);
  frame.Install();
  CpsStarDraw(1);
  EXPECT_EQ(frame.Pixel(4, 16), 0xAB000000u | 2611);
}

TEST_F(StarTest, PixelStoreByDepth) {
  struct Row {
    int bpp;
    std::vector<uint8_t> bytes;
  } rows[] = {
      {4, {0x44, 0x33, 0x22, 0x11}},
      {3, {0x44, 0x33, 0x22, 0xEE}},  // the top byte is not written
      {2, {0x44, 0x33, 0xEE, 0xEE}},
      {1, {0x44, 0xEE, 0xEE, 0xEE}},
  };
  for (const Row& r : rows) {
    nVidBytesPerPixel = r.bpp;
    std::vector<uint8_t> px(4, 0xEE);
    CpsPutPixel(px.data(), 0x11223344u);
    EXPECT_EQ(px, r.bytes) << r.bpp;
  }
  // At 3 bytes a pixel stars lie 3 bytes apart.
  CpsFrame f3(3, 0);
  f3.Install();
  stars[0x220] = 0x05;
  CpsStarDraw(0);
  EXPECT_EQ(f3.Pixel(5, 16), 0x000800u);
  EXPECT_EQ(f3.At(5, 16)[3], 0);
}

}  // namespace
