// The text layer: map, colours, scroll, nibble order and clipping, against a
// per-pixel reference on a random map at every depth.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "boards/toaplan/toa_text.h"
#include "toa_rig.h"

namespace {

using namespace toatest;

class ToaText : public ::testing::Test {
 protected:
  void SetUp() override {
    RandomPalette(palette, rng);
    pToaPaletteOut = palette.data();
    for (auto& b : gfx) b = static_cast<uint8_t>(rng() % 3 ? rng() : 0);
    pToaTextGfx = gfx.data();
    pToaTextRam = map.data();
    pToaTextScrollRam = scroll.data();
    ToaTextStart();
  }
  void TearDown() override {
    ToaTextStop();
    pToaPaletteOut = nullptr;
    pToaTextGfx = nullptr;
    pToaTextRam = pToaTextScrollRam = nullptr;
    bToaRotated = 0;
  }
  // Pen of pixel k of row r of a cell: the high nibble is the left pixel.
  int Pen(int cell, int r, int k) const {
    const uint8_t b = gfx[static_cast<std::size_t>(32 * cell + 4 * r + k / 2)];
    return k % 2 ? b & 15 : b >> 4;
  }
  void Reference(Frame& f) {
    const int s = (scroll[0] + nToaTextScroll) & 0x1FF;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int mx = (x + s) & 511;
        const uint16_t w = map[static_cast<std::size_t>((y / 8) * 64 + mx / 8)];
        if (w == 0 || w == 0x20) continue;
        const int pen = Pen(w & 0x3FF, y % 8, mx % 8);
        if (pen == 0) continue;
        const uint32_t v = AtDepth(palette[1024 + 16u * (w >> 10) + pen], f.bpp);
        std::memcpy(f.Data() + f.Offset(x, y), &v, static_cast<std::size_t>(f.bpp));
      }
    }
  }
  std::mt19937 rng{104};
  std::vector<uint32_t> palette = std::vector<uint32_t>(2048);
  std::vector<uint8_t> gfx = std::vector<uint8_t>(32 * 1024);
  std::vector<uint16_t> map = std::vector<uint16_t>(64 * 32, 0);
  std::vector<uint16_t> scroll = std::vector<uint16_t>(16, 0);
};

TEST_F(ToaText, MatchesTheReferenceAtEveryDepthAndScroll) {
  EXPECT_EQ(nToaTextScroll, 0x2B);
  for (auto& w : map) w = static_cast<uint16_t>(rng() % 8 == 0 ? 0x20 : rng());
  for (int bpp = 2; bpp <= 4; ++bpp) {
    for (uint16_t sc : {0, 0x1FF - 0x2B, 5, 0x1D4, 0x2345}) {
      scroll[0] = sc;
      Frame got(bpp, true), want(bpp, true);
      got.Install();
      ASSERT_EQ(ToaTextPaint(), 0);
      Reference(want);
      EXPECT_TRUE(got.mem == want.mem) << "bpp " << bpp << " scroll " << sc;
    }
  }
}

TEST_F(ToaText, ScrollWrapSkippedWordsAndDepths) {
  // Scroll sum 0x1FF: fine 7, first map column 63 at x = -7, column 0 at x = 1.
  scroll[0] = static_cast<uint16_t>(0x1FF - 0x2B);
  std::fill(gfx.begin(), gfx.begin() + 32 * 3, 0x11);  // cells 0-2 all pen 1
  map[63] = 0x0401;   // cell 1, colour 1
  map[0] = 0x0802;    // cell 2, colour 2
  map[64 + 0] = 0x0020;  // the whole word 0x20: skipped
  map[64 + 1] = 0x0420;  // cell 0x20 with colour 1: drawn
  std::fill(gfx.begin() + 32 * 0x20, gfx.begin() + 32 * 0x21, 0x33);
  Frame f(4, true);
  f.Install();
  ASSERT_EQ(ToaTextPaint(), 0);
  EXPECT_EQ(f.Pixel(0, 0), palette[1024 + 16 + 1]);
  EXPECT_EQ(f.Pixel(1, 0), palette[1024 + 32 + 1]);
  EXPECT_EQ(f.Pixel(8, 0), palette[1024 + 32 + 1]);
  EXPECT_EQ(f.Pixel(0, 8), 0xA5A5A5A5u);
  EXPECT_EQ(f.Pixel(9, 8), palette[1024 + 16 + 3]);
  EXPECT_TRUE(f.GuardsIntact());

  nVidBytesPerPixel = 1;
  EXPECT_EQ(ToaTextPaint(), 1);
  nVidBytesPerPixel = 4;

  // An upright game gets no text layer: the turned steps would leave its buffer.
  Frame upright(4, false);
  upright.Install();
  const std::vector<uint8_t> before = upright.mem;
  EXPECT_EQ(ToaTextPaint(), 0);
  EXPECT_TRUE(upright.mem == before);
}

TEST(ToaTextStart, KeepsTheDriversScroll) {
  nToaTextScroll = 0x2C;
  ToaTextStart();
  EXPECT_EQ(nToaTextScroll, 0x2C);
  ToaTextStop();
  EXPECT_EQ(nToaTextScroll, ToaTextScrollUnset);
  ToaTextStart();
  EXPECT_EQ(nToaTextScroll, 0x2B);
  ToaTextStop();
}

}  // namespace
