// The sprite engine: both list builders, the bank, zoom sizes and clipping,
// the id buffer across separate band calls and its base, and sprites whose
// pixels would run past the end of the graphics.
#include <gtest/gtest.h>

#include <vector>

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "cave_rig.h"
#include "core/emu.h"

namespace {

using namespace cavetest;

// The pixel value of graphics byte i (the test graphics).
int Px(int i) { return 1 + i % 255; }

class CaveSprites : public ::testing::Test {
 protected:
  void Start(unsigned flags, int gfxBytes) {
    gfx_.assign(static_cast<size_t>(gfxBytes), 0);
    // Byte i holds Px(i), so that a pixel tells where it was sampled.
    for (int i = 0; i < gfxBytes; ++i) gfx_[i] = static_cast<uint8_t>(1 + i % 255);
    pCaveSpriteGfx = gfx_.data();
    pCaveSpriteRam = ram_.data();
    nCaveSpriteRamBanks = 2;
    ASSERT_EQ(CaveSpritesStart(flags, gfxBytes), 0);
    for (int v = 0; v < 0x4000; ++v) pCavePaletteOut[v] = static_cast<uint32_t>(v);
  }
  uint16_t* Entry(int bank, int n) { return ram_.data() + bank * 0x2000 + n * 8; }
  void Plain(int n, int x, int y, int w, int h, uint16_t attr, uint16_t code, int bank = 0) {
    uint16_t* e = Entry(bank, n);
    e[0] = attr;
    e[1] = code;
    e[2] = static_cast<uint16_t>(x);
    e[3] = static_cast<uint16_t>(y);
    e[4] = static_cast<uint16_t>((w / 16) << 8 | h / 16);
  }
  void Zoom(int n, int x, int y, int w, int h, uint16_t attr, uint16_t code, int zx, int zy) {
    uint16_t* e = Entry(0, n);
    e[0] = static_cast<uint16_t>(x);
    e[1] = static_cast<uint16_t>(y);
    e[2] = attr;
    e[3] = code;
    e[4] = static_cast<uint16_t>(zx);
    e[5] = static_cast<uint16_t>(zy);
    e[6] = static_cast<uint16_t>((w / 16) << 8 | h / 16);
  }
  // The pixel value drawn at (x, y), or -1 where nothing was drawn.
  int At(int x, int y) {
    const uint32_t v = rig_.PixelAt(x, y);
    return v == 0x5A5A5A5A ? -1 : static_cast<int>(v & 0xFF);
  }
  void Draw() {
    rig_.Clear();
    CaveSpritesPaint(0, 3);
  }
  VideoRig rig_{4};
  std::vector<uint8_t> gfx_;
  std::vector<uint16_t> ram_ = std::vector<uint16_t>(2 * 0x2000);
};

TEST_F(CaveSprites, PlainListKeepsVisibleEntriesInOrderWithTheirBands) {
  Start(0, 1 << 20);
  Plain(0, 10, 20, 32, 48, 0x3F2E, 0x1234);  // colour 63, band 2, X and Y flip, code bits 16-17 = 2
  Plain(1, 320, 0, 16, 16, 0, 0);           // right of the screen
  Plain(2, 1000, 0, 64, 16, 0x0010, 0);     // wraps in from the left, band 1
  Plain(3, 0, 0, 0, 16, 0, 0);              // no width
  Plain(4, 0, 1020, 16, 16, 0x0030, 0);     // wraps in from the top, band 3
  Plain(5, 5, 5, 16, 16, 0x0020, 0);        // band 2 again
  pCaveSpriteListBuilder();
  const CaveSpriteEntry& e = pCaveSpriteList[0];
  EXPECT_EQ(e.nX, 10);
  EXPECT_EQ(e.nY, 20);
  EXPECT_EQ(e.nWidth, 32);
  EXPECT_EQ(e.nHeight, 48);
  EXPECT_EQ(e.nColour, 63);
  EXPECT_EQ(e.nFlags, 3);
  EXPECT_EQ(e.nBandBit, 2);
  EXPECT_EQ(e.nCode, 0x21234u);
  EXPECT_EQ(e.nZoomX, 0x100);
  EXPECT_EQ(pCaveSpriteList[1].nX, 1000);
  EXPECT_EQ(nCaveBandFirst[2], 0);
  EXPECT_EQ(nCaveBandLast[2], 3);
  EXPECT_EQ(nCaveBandFirst[1], 1);
  EXPECT_EQ(nCaveBandFirst[3], 2);
  EXPECT_EQ(nCaveBandFirst[0], 0x10000);
  EXPECT_EQ(nCaveBandLast[0], -1);
}

TEST_F(CaveSprites, TheListIsBuiltAtTheBankWriteFromTheBanksPresent) {
  Start(0, 1 << 20);
  Plain(0, 0, 0, 16, 16, 0, 1, 1);
  nCaveSpriteBank = 3;  // two banks present: bank 1
  pCaveSpriteListBuilder();
  Plain(0, 100, 100, 16, 16, 0, 1, 1);  // not seen until the next bank write
  Draw();
  EXPECT_EQ(At(0, 0), Px(256));
  EXPECT_EQ(At(100, 100), -1);
  nCaveSpriteBank = 0;
}

TEST_F(CaveSprites, UnzoomedSpriteWrappingInFromTheLeft) {
  Start(0, 1 << 20);
  Plain(0, 1000, 30, 64, 16, 0, 0);
  pCaveSpriteListBuilder();
  Draw();
  EXPECT_EQ(At(0, 30), Px(24));  // column 24 of the first row
  EXPECT_EQ(At(39, 30), Px(63));
  EXPECT_EQ(At(40, 30), -1);
}

TEST_F(CaveSprites, ZoomFormatPositionsInBothUnits) {
  for (unsigned flags : {1u, 3u}) {
    Start(flags, 1 << 20);
    const int unit = flags == 1 ? 64 : 1;
    Zoom(0, 40 * unit, 50 * unit, 16, 16, 0, 0, 0x100, 0x100);
    pCaveSpriteListBuilder();
    EXPECT_EQ(pCaveSpriteList[0].nX, 40);
    EXPECT_EQ(pCaveSpriteList[0].nY, 50);
    Draw();
    EXPECT_EQ(At(40, 50), 1);
    EXPECT_EQ(At(39, 50), -1);
  }
}

TEST_F(CaveSprites, ZoomHalvesDoublesAndShrinksToOnePixel) {
  Start(3, 1 << 20);
  Zoom(0, 50, 60, 32, 32, 0, 0, 0x80, 0x80);
  Zoom(1, 150, 60, 16, 16, 0, 16, 0x200, 0x200);  // code 16: block 16 starts at 4096
  Zoom(2, 250, 60, 32, 32, 0, 0, 4, 4);
  pCaveSpriteListBuilder();
  Draw();
  // Half size: 16x16 pixels sampling odd source rows and columns.
  EXPECT_EQ(At(50, 60), Px(1 * 32 + 1));
  EXPECT_EQ(At(65, 75), Px(31 * 32 + 31));
  EXPECT_EQ(At(66, 60), -1);
  EXPECT_EQ(At(50, 76), -1);
  // Double size: each source pixel once, at the even destination rows and columns.
  EXPECT_EQ(At(150, 60), Px(4096));
  EXPECT_EQ(At(152, 62), Px(4096 + 16 + 1));
  EXPECT_EQ(At(151, 60), -1);
  EXPECT_EQ(At(150, 61), -1);
  EXPECT_EQ(At(180, 90), Px(4096 + 15 * 16 + 15));
  // Too small for a pixel: one pixel from the middle.
  EXPECT_EQ(At(250, 60), Px(16 * 32 + 16));
  EXPECT_EQ(At(251, 60), -1);
}

// A 16x16 sprite enlarged to 0x200 on both axes or on one, plain and
// flipped, over an unzoomed sprite drawn before it: each source pixel lands
// once at its scaled place (source 0, -, 1, -, 2 ... on an enlarged axis,
// the last source index first when flipped) and the rows and columns between
// keep the pixels of the sprite underneath.
TEST_F(CaveSprites, EnlargedSpritesDrawEachSourcePixelOnce) {
  struct Case {
    int zx, zy;
    uint16_t flips;  // attribute bit 2 Y flip, bit 3 X flip
  };
  const Case cases[] = {{0x200, 0x200, 0x0}, {0x200, 0x200, 0xC}, {0x200, 0x200, 0x8}, {0x200, 0x200, 0x4},
                        {0x200, 0x100, 0x0}, {0x200, 0x100, 0x8}, {0x100, 0x200, 0x0}, {0x100, 0x200, 0x4}};
  constexpr int kX = 150, kY = 60, kS = 16;
  constexpr int kUnderX = 120, kUnderY = 40, kUnder = 64;
  for (const Case& c : cases) {
    Start(3, 1 << 20);
    Zoom(0, kUnderX, kUnderY, kUnder, kUnder, 0x0100, 0, 0x100, 0x100);  // colour 1, code 0
    Zoom(1, kX, kY, kS, kS, c.flips, 16, c.zx, c.zy);                    // colour 0, code 16
    pCaveSpriteListBuilder();
    Draw();
    // One axis: the destination size, where the drawn sprite starts (a
    // flipped enlarged sprite keeps its far edge) and the source index that
    // destination d shows, or -1 where the destination is left as it was.
    struct Axis {
      int size, origin;
      bool twice, flip;
      int Source(int d) const {
        if (twice && (d & 1)) return -1;
        const int s = twice ? d / 2 : d;
        return flip ? kS - 1 - s : s;
      }
    };
    const bool twiceX = c.zx == 0x200, twiceY = c.zy == 0x200;
    const Axis ax{twiceX ? 2 * kS : kS, (twiceX && (c.flips & 8)) ? kX - kS : kX, twiceX, (c.flips & 8) != 0};
    const Axis ay{twiceY ? 2 * kS : kS, (twiceY && (c.flips & 4)) ? kY - kS : kY, twiceY, (c.flips & 4) != 0};
    for (int y = kUnderY; y < kUnderY + kUnder; ++y)
      for (int x = kUnderX; x < kUnderX + kUnder; ++x) {
        const int dx = x - ax.origin, dy = y - ay.origin;
        int want = 256 + Px((y - kUnderY) * kUnder + (x - kUnderX));
        if (dx >= 0 && dx < ax.size && dy >= 0 && dy < ay.size) {
          const int sx = ax.Source(dx), sy = ay.Source(dy);
          if (sx >= 0 && sy >= 0) want = Px(4096 + sy * kS + sx);
        }
        ASSERT_EQ(static_cast<int>(rig_.PixelAt(x, y)), want)
            << "zoom " << std::hex << c.zx << "/" << c.zy << " flips " << c.flips << std::dec << " at " << x << ","
            << y;
      }
  }
}

TEST_F(CaveSprites, FlippedZoomedSpriteKeepsItsFarEdges) {
  Start(3, 1 << 20);
  Zoom(0, 100, 100, 32, 32, 0x000C, 0, 0x80, 0x80);
  pCaveSpriteListBuilder();
  Draw();
  EXPECT_EQ(At(115, 115), -1);
  EXPECT_EQ(At(116, 116), Px(31 * 32 + 31));  // the last row and column first
  EXPECT_EQ(At(131, 131), Px(1 * 32 + 1));
}

TEST_F(CaveSprites, EnlargedSpritesOffScreenAreKeptAndPassedOver) {
  Start(3, 1 << 20);
  Zoom(0, 400, 10, 16, 16, 0, 0, 0x200, 0x200);
  Zoom(1, 700, 10, 16, 16, 0, 0, 0x100, 0x100);
  pCaveSpriteListBuilder();
  EXPECT_EQ(nCaveBandLast[0], 0);
  Draw();
  for (int x = 0; x < 320; ++x) ASSERT_EQ(At(x, 12), -1);
}

TEST_F(CaveSprites, SpritePixelsNeverComeFromPastTheGraphics) {
  Start(0, 4096 + 256);  // 17 blocks; the mask reaches 8 KB
  Plain(0, 10, 10, 16, 64, 0, 16);  // block 16 and three blocks past the end
  Plain(1, 100, 10, 16, 16, 0, 24); // wholly past the end
  pCaveSpriteListBuilder();
  Draw();
  EXPECT_EQ(At(10, 10), Px(4096));
  EXPECT_EQ(At(25, 25), Px(4096 + 255));
  for (int y = 26; y < 74; ++y) ASSERT_EQ(At(12, y), -1) << y;
  EXPECT_EQ(At(100, 10), -1);
}

TEST_F(CaveSprites, MasksSwitchBandsAndAllSpritesOff) {
  Start(0, 1 << 20);
  Plain(0, 0, 0, 16, 16, 0x0000, 0);
  Plain(1, 20, 0, 16, 16, 0x0010, 0);
  pCaveSpriteListBuilder();
  nEmuSpriteMask = 0xFF & ~4;  // band 1
  Draw();
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(20, 0), -1);
  nEmuSpriteMask = 0xFF;
  nEmuLayerMask = 0xFE;
  Draw();
  EXPECT_EQ(At(0, 0), -1);
}

// Sprite 0 (band 2) under sprite 1 (band 0): the band-0 call writes ids, the
// band-2 call tests them, the base grows by the highest index listed and
// wraps to 0 with a cleared buffer once past 0xFC00.
TEST_F(CaveSprites, IdBufferAcrossCallsAndItsBase) {
  Start(0, 1 << 20);
  Plain(0, 0, 0, 32, 16, 0x0220, 0);   // band 2, colour 2
  Plain(1, 16, 0, 32, 16, 0x0100, 0);  // band 0, colour 1
  pCaveSpriteListBuilder();
  rig_.Clear();
  CaveSpritesPaint(0, 0);
  CaveSpritesPaint(1, 3);
  EXPECT_EQ(rig_.PixelAt(20, 0), 0x100u + 1 + 4);  // sprite 1's column 4
  EXPECT_EQ(rig_.PixelAt(10, 0), 0x200u + 1 + 10);
  EXPECT_EQ(pCavePriorityBuffer[20], 1);
  EXPECT_EQ(pCavePriorityBuffer[10], 0);
  EXPECT_EQ(nCavePriorityBase, 1);

  nCavePriorityBase = 0xFC00;
  CaveSpritesPaint(0, 0);
  EXPECT_EQ(pCavePriorityBuffer[20], 0xFC01);
  CaveSpritesPaint(1, 3);
  EXPECT_EQ(nCavePriorityBase, 0);
  for (int i = 0; i < 320 * 240; ++i) ASSERT_EQ(pCavePriorityBuffer[i], 0) << i;

  // Everything in one call: the buffer is not used.
  rig_.Clear();
  CaveSpritesPaint(0, 3);
  EXPECT_EQ(nCavePriorityBase, 0);
  EXPECT_EQ(rig_.PixelAt(20, 0), 0x100u + 1 + 4);
}

}  // namespace
