// The tilemap and sprite painters and their plotters over board memory of
// the test's own: positions, clipping, flips, colours and pixel depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "boards/rainbow/rainbow_video.h"
#include "core/emu.h"
#include "support/png_golden.h"

namespace {

constexpr int kW = RainbowScreenWidth;
constexpr int kH = RainbowScreenHeight;
// Lies far above the values 1 to 2048 that SetUp puts in the converted palette, so no drawn pixel
// can be mistaken for it.
constexpr uint32_t kUntouched = 0xDEADBEEF;

uint32_t Identity(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// Points the painters' global memory pointers at vectors owned by the fixture. A test fills map,
// sprite and graphics memory, paints, then reads the frame back with Pixel. Unless a test changes
// the palette, a pixel's value is colour block * 16 + pen + 1.
class RainbowVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    palette_.assign(0x1000, 0);
    paletteOut_.assign(2048, 0);
    tileRam_.assign(0x10000, 0);
    spriteRam_.assign(0x4000, 0);
    bankReg_.assign(0x10, 0);
    // Graphics are held unpacked, one byte per pixel: 64 bytes a cell and 256 a sprite, so cell 2
    // starts at 128 and sprite 2 at 512.
    tileGfx_.assign(static_cast<std::size_t>(RainbowTileCount) * 64, 0);
    spriteGfx_.assign(static_cast<std::size_t>(RainbowSpriteCount) * 256, 0);
    pRainbowPaletteRam = palette_.data();
    pRainbowPaletteOut = paletteOut_.data();
    pRainbowTileRam = tileRam_.data();
    pRainbowSpriteRam = spriteRam_.data();
    pRainbowSpriteBankReg = bankReg_.data();
    pRainbowTileGfx = tileGfx_.data();
    pRainbowSpriteGfx = spriteGfx_.data();
    nRainbowBgScrollX = nRainbowBgScrollY = nRainbowFgScrollX = nRainbowFgScrollY = 0;
    // Every palette entry i converts to i + 1, so a pixel tells its entry.
    for (int i = 0; i < 2048; ++i) paletteOut_[static_cast<std::size_t>(i)] = static_cast<uint32_t>(i + 1);
    // Cell 1: pen = column + 1. Sprite 1: pen = column % 15 + 1; sprite 2
    // the same in row 0 only, pen 0 elsewhere.
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) tileGfx_[64 + j * 8 + i] = static_cast<uint8_t>(i + 1);
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) spriteGfx_[256 + j * 16 + i] = static_cast<uint8_t>(i % 15 + 1);
    for (int i = 0; i < 16; ++i) spriteGfx_[512 + i] = static_cast<uint8_t>(i % 15 + 1);
    UseDepth(4);
  }
  // The vectors die with the fixture, so the globals must not go on pointing into them.
  void TearDown() override {
    pEmuDraw = nullptr;
    pRainbowPaletteRam = pRainbowTileRam = pRainbowSpriteRam = pRainbowSpriteBankReg = nullptr;
    pRainbowTileGfx = pRainbowSpriteGfx = nullptr;
    pRainbowPaletteOut = nullptr;
  }
  // Also serves as the frame clear between the cases of a loop. A negative extraPitch makes rows
  // shorter than the picture. Only depth 4 gets the kUntouched pattern; the other depths keep
  // bytes of 0xEF.
  void UseDepth(int bpp, int extraPitch = 0) {
    nVidBytesPerPixel = bpp;
    nEmuPitch = kW * bpp + extraPitch;
    frame_.assign(static_cast<std::size_t>(nEmuPitch) * kH, 0xEF);
    // Assigning the vector may move its storage, so the draw pointer is taken afresh each time.
    pEmuDraw = frame_.data();
    if (bpp == 4) {
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) std::memcpy(&frame_[static_cast<std::size_t>(y) * nEmuPitch + x * 4u], &kUntouched, 4);
    }
  }
  // Copies just the pixel's own bytes into a zeroed value, so at depths 2 and 3 the upper bytes
  // read as 0 on a little-endian host. The position is not checked against the frame.
  uint32_t Pixel(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, &frame_[static_cast<std::size_t>(y) * nEmuPitch + static_cast<std::size_t>(x) * nVidBytesPerPixel],
                static_cast<std::size_t>(nVidBytesPerPixel));
    return v;
  }
  static void PutWord(std::vector<uint8_t>& ram, std::size_t at, uint16_t v) { std::memcpy(&ram[at], &v, 2); }
  // A map row is 64 cells of 4 bytes, attribute word first, and the foreground map starts at
  // 0x8000. Foreground row 4, column 5 is at 0x8000 + 0x400 + 0x14 = 0x8414.
  void SetCell(bool fg, int row, int col, uint16_t attr, uint16_t code) {
    const std::size_t at = (fg ? 0x8000u : 0u) + static_cast<std::size_t>(row) * 256 + static_cast<std::size_t>(col) * 4;
    PutWord(tileRam_, at, attr);
    PutWord(tileRam_, at + 2, code);
  }
  // The 8-byte entry holds attribute, Y, code and X in that order, while the parameters take x
  // before y.
  void SetSprite(int s, uint16_t attr, int x, int y, uint16_t code) {
    const std::size_t at = static_cast<std::size_t>(s) * 8;
    PutWord(spriteRam_, at, attr);
    PutWord(spriteRam_, at + 2, static_cast<uint16_t>(y));
    PutWord(spriteRam_, at + 4, code);
    PutWord(spriteRam_, at + 6, static_cast<uint16_t>(x));
  }
  // Hides every sprite (code past the last), so only those set are drawn.
  void NoSprites() {
    // Overwrites all 256 entries, so call it before SetSprite, not after.
    for (int s = 0; s < 256; ++s) SetSprite(s, 0, 0, 0, 0x1FFF);
  }
  // Count of pixels that are not the untouched fill.
  int Touched() const {
    // Meaningful at depth 4 only, since the other depths are not filled with kUntouched.
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Pixel(x, y) != kUntouched;
    return n;
  }

  std::vector<uint8_t> palette_, tileRam_, spriteRam_, bankReg_, tileGfx_, spriteGfx_, frame_;
  std::vector<uint32_t> paletteOut_;
};

TEST_F(RainbowVideo, PaletteConvertsFiveBitFields) {
  // Red is the low five bits and bit 15 is ignored. Each field widens to eight bits by repeating
  // its top bits: 16 gives 128 + 4 = 0x84, 1 gives 0x08 and 31 gives 0xFF.
  PutWord(palette_, 0, 0x8000 | 31 << 10 | 1 << 5 | 16);
  PutWord(palette_, 2 * 2047, 0x7FFF);
  pEmuColourHook = Identity;
  RainbowPaletteConvert();
  EXPECT_EQ(paletteOut_[0], (0x84u << 16) | (0x08u << 8) | 0xFFu);
  EXPECT_EQ(paletteOut_[2047], 0xFFFFFFu);
}

TEST_F(RainbowVideo, BackgroundScrollZeroStartsWithMapColumnTwo) {
  // The colour block equals the map column, so a pixel tells which column it came from: (0, 0)
  // reads 2 * 16 + 1 + 1 = 34 and (8, 0) reads 50.
  for (int c = 0; c < 4; ++c) SetCell(false, 1, c, static_cast<uint16_t>(c), 1);
  RainbowBgPaint();
  // Map row 1 lands on picture rows 0-7; column 2 (colour block 2) at x 0.
  EXPECT_EQ(Pixel(0, 0), 2u * 16 + 1 + 1);
  EXPECT_EQ(Pixel(7, 7), 2u * 16 + 8 + 1);
  EXPECT_EQ(Pixel(8, 0), 3u * 16 + 1 + 1);
}

TEST_F(RainbowVideo, CellsOutsideTheBoundsAreNotDrawn) {
  // Picture position (x, y) of a cell is (8c - 16 - scroll X, 8r - 8 - scroll Y).
  struct Case {
    const char* what;
    int scrollX, scrollY;
    int touched;  // pixels drawn by the one cell at map row 1, column 2
  };
  // The edges are not treated alike. A cell hanging over the left edge is clipped (at x -4 four
  // columns of eight rows remain, 32 pixels), but one hanging over the right, top or bottom edge
  // is dropped whole.
  const Case cases[] = {
      {"at 0, 0", 0, 0, 64},
      {"x 316", -316, 0, 0},
      {"x 319", -319, 0, 0},
      {"x 312, clipped inside", -312, 0, 64},
      {"x -4, clipped", 4, 0, 32},
      {"y 234", 0, -234, 0},
      {"y 239", 0, -239, 0},
      {"y 232, clipped inside", 0, -232, 64},
      {"y -1", 0, 1, 0},
      {"y -7", 0, 7, 0},
  };
  SetCell(false, 1, 2, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseDepth(4);
    nRainbowBgScrollX = c.scrollX;
    nRainbowBgScrollY = c.scrollY;
    // Only this cell: the others use cell 0, which is drawn too (opaque), so
    // count on a map holding a single cell.
    RainbowBgPaint();
    // The cell uses colour block 0 and pens 1 to 8, so its pixels read 2 to 9. Cell 0 around it is
    // pen 0 and reads 1, which keeps it out of the count.
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += (Pixel(x, y) >= 2 && Pixel(x, y) <= 9);
    EXPECT_EQ(n, c.touched);
  }
}

TEST_F(RainbowVideo, BackgroundFlipsMirrorTheCell) {
  struct Case {
    uint16_t flips;
    uint32_t topLeft, bottomRight;  // pens + 1
  };
  // Make the cell's rows differ: row j pens j * 8 + i (mod 16).
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) tileGfx_[128 + j * 8 + i] = static_cast<uint8_t>((j * 8 + i) & 15);
  // Row 0 holds pens 0 to 7 and row 7 pens 8 to 15, so all four corners differ. 0x4000 mirrors
  // left to right: the top left becomes pen 7, read as 8, and the bottom right pen 8, read as 9.
  // 0x8000 mirrors top to bottom and swaps those two results.
  for (const Case c : {Case{0, 1, 16}, Case{0x4000, 8, 9}, Case{0x8000, 9, 8}, Case{0xC000, 16, 1}}) {
    SCOPED_TRACE(c.flips);
    UseDepth(4);
    SetCell(false, 4, 5, c.flips, 2);
    RainbowBgPaint();
    // (8 * 5 - 16, 8 * 4 - 8) = (24, 24)
    EXPECT_EQ(Pixel(24, 24), c.topLeft);
    EXPECT_EQ(Pixel(31, 31), c.bottomRight);
  }
}

TEST_F(RainbowVideo, ForegroundIgnoresFlipsAndSkipsPenZero) {
  SetCell(true, 4, 5, 0xC000 | 5, 1);
  // The hole also tells where the cell's column 3 lands: at x 24 + 3 = 27 unflipped, but at 28 if
  // the horizontal flip were honoured.
  tileGfx_[64 + 3] = 0;  // row 0, column 3 transparent
  RainbowFgPaint();
  EXPECT_EQ(Pixel(24, 24), 5u * 16 + 1 + 1);
  EXPECT_EQ(Pixel(31, 24), 5u * 16 + 8 + 1);
  EXPECT_EQ(Pixel(27, 24), kUntouched);
  EXPECT_EQ(Pixel(0, 0), kUntouched) << "cell 0 is all pen 0";
}

TEST_F(RainbowVideo, ColourBlocksPastThePaletteWrapInsideIt) {
  // The palette's 2048 entries make 128 blocks of 16, so just the low seven bits of the block
  // count: 0x185 & 0x7F = 5.
  SetCell(false, 4, 5, 0x185, 1);  // block 0x185 -> 0x05
  SetCell(true, 4, 6, 0x85, 1);    // block 0x85 -> 0x05
  RainbowBgPaint();
  RainbowFgPaint();
  EXPECT_EQ(Pixel(24, 24), 5u * 16 + 1 + 1);
  EXPECT_EQ(Pixel(32, 24), 5u * 16 + 1 + 1);
}

TEST_F(RainbowVideo, SpritePositionsCodesAndBank) {
  struct Case {
    const char* what;
    uint16_t attr;
    int x, y;
    uint16_t code;
    uint8_t bank;
    int px, py;      // a pixel to look at
    uint32_t want;   // its value
    int touched;
  };
  // Sprites are drawn 8 lines above their Y, so 58 lands on 50. Positions wrap at 512: X 0x1F8 is
  // 504 - 512 = -8, which leaves columns 8 to 15 and puts pen 9, read as 10, at x 0. Y 0x1FC is
  // -4, less 8 is -12, which leaves 4 rows of 16. Code 2 has pens in its first row only, hence 16
  // pixels when unclipped.
  const Case cases[] = {
      {"inside", 0, 100, 58, 2, 0, 100, 50, 2, 16},
      {"X 0x1F8 is -8", 0, 0x1F8, 58, 2, 0, 0, 50, 10, 8},
      {"Y 0x1FC is -4, drawn from -12", 0, 100, 0x1FC, 1, 0, 100, 0, 2, 16 * 4},
      {"code 5120 is not drawn", 0, 100, 58, 5120, 0, 100, 50, kUntouched, 0},
      {"bank 0xE0, colour 3: block 0x73", 3, 100, 58, 2, 0xE0, 100, 50, 0x73u * 16 + 1 + 1, 16},
      {"right edge", 0, 312, 58, 2, 0, 319, 50, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseDepth(4);
    NoSprites();
    SetSprite(0, c.attr, c.x, c.y, c.code);
    bankReg_[0] = c.bank;
    RainbowSpritesPaint();
    EXPECT_EQ(Pixel(c.px, c.py), c.want);
    EXPECT_EQ(Touched(), c.touched);
  }
}

TEST_F(RainbowVideo, FlippedSpritesCoverTheSameSquare) {
  for (uint16_t flips : {0x0000, 0x4000, 0x8000, 0xC000}) {
    SCOPED_TRACE(flips);
    UseDepth(4);
    NoSprites();
    SetSprite(0, flips, 40, 48, 1);
    RainbowSpritesPaint();
    // Sprite 1 has no pen 0, so all 256 pixels show. The same count inside the square and over the
    // whole frame means nothing fell outside it.
    int n = 0;
    for (int y = 40; y < 56; ++y)
      for (int x = 40; x < 56; ++x) n += Pixel(x, y) != kUntouched;
    EXPECT_EQ(n, 256);
    EXPECT_EQ(Touched(), 256);
    // Columns 0 and 15 both hold pen 1 and could not tell a flip, so column 1 is looked at: pen 2
    // reads 3, and mirrored it shows column 14, pen 15, which reads 16.
    EXPECT_EQ(Pixel(41, 40), (flips & 0x4000) ? 16u : 3u);
  }
}

TEST_F(RainbowVideo, SpriteZeroIsDrawnOnTop) {
  NoSprites();
  SetSprite(0, 1, 100, 58, 1);
  SetSprite(1, 2, 100, 58, 1);
  RainbowSpritesPaint();
  // Both sprites cover the same square; sprite 1 on top would read 2 * 16 + 1 + 1 = 34 instead of
  // 18.
  EXPECT_EQ(Pixel(100, 50), 16u + 1 + 1);
}

TEST_F(RainbowVideo, DepthsStoreTheLowBytesAndHonourThePitch) {
  // Entry 33 is block 2, pen 1. Its four bytes all differ, so a wrong byte order or a dropped byte
  // shows at each depth.
  paletteOut_[2 * 16 + 1] = 0xAABBCCDD;
  for (int bpp : {2, 3, 4}) {
    SCOPED_TRACE(bpp);
    UseDepth(bpp, 12);
    SetCell(false, 1, 2, 2, 1);  // pen 1 at (0, 0)
    RainbowBgPaint();
    const std::size_t row = static_cast<std::size_t>(nEmuPitch);
    const uint8_t want[4] = {0xDD, 0xCC, 0xBB, 0xAA};
    for (int k = 0; k < bpp; ++k) EXPECT_EQ(frame_[k], want[k]);
    EXPECT_EQ(frame_[bpp], 2u * 16 + 2 + 1) << "the next pixel follows at once";
    // The rows of cell 1 are alike, so row 1 must open with the same bytes as row 0.
    for (int k = 0; k < bpp; ++k) EXPECT_EQ(frame_[row + k], want[k]) << "row 1 starts at the pitch";
    EXPECT_EQ(frame_[row - 1], 0xEF) << "the pitch's padding is not written";
  }
}

TEST_F(RainbowVideo, RowsShorterThanThePictureGetNothing) {
  // Every cell of both maps drawn, and a sprite in the bottom right corner.
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) {
      SetCell(false, r, c, 1, 1);
      SetCell(true, r, c, 1, 1);
    }
  NoSprites();
  SetSprite(0, 1, 300, 236, 1);
  // At 3 bytes a pixel the rows fall one pixel short, one byte short, and down to 2 bytes, less
  // than a single pixel.
  for (int shortBy : {3, 1, kW * 3 - 2}) {
    SCOPED_TRACE(shortBy);
    // Exactly kH rows of the short pitch: a write past them is out of bounds.
    UseDepth(3, -shortBy);
    const std::vector<uint8_t> before = frame_;
    RainbowBgPaint();
    RainbowFgPaint();
    RainbowSpritesPaint();
    // The painters are bypassed here, so the renderers must make the pitch check themselves.
    RainbowTileRenderer(1, kW - 8, kH - 8, 16);
    RainbowSpriteRenderer(1, 16, kW - 16, kH - 16);
    EXPECT_TRUE(frame_ == before);
  }
}

TEST_F(RainbowVideo, SceneLooksRight) {
  // Background: a checkerboard of two colours; foreground: a frame of cells
  // with transparent holes; sprites: a diagonal of flipped squares.
  for (int i = 0; i < 2048; ++i) {
    const int r = (i * 7) & 31, g = (i * 3) & 31, b = (i >> 4) & 31;
    PutWord(palette_, static_cast<std::size_t>(i) * 2, static_cast<uint16_t>(r | g << 5 | b << 10));
  }
  pEmuColourHook = Identity;
  RainbowPaletteConvert();
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) SetCell(false, r, c, static_cast<uint16_t>(((r + c) & 1) ? 10 : 20), 3);
  std::fill_n(&tileGfx_[3 * 64], 64, uint8_t{9});  // cell 3: one pen
  // Map columns 2 to 41 span the picture's width, and map rows 1 and 30 land at y 0 and 232, its
  // top and bottom edges.
  for (int c = 2; c < 42; ++c) {
    SetCell(true, 1, c, 40, 2);
    SetCell(true, 30, c, 40, 2);
  }
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) tileGfx_[128 + j * 8 + i] = static_cast<uint8_t>((i + j) % 3 ? 15 : 0);
  NoSprites();
  for (int s = 0; s < 12; ++s) SetSprite(s, static_cast<uint16_t>((s & 3) << 14 | (s & 7)), 10 + s * 26, 30 + s * 16, 1);
  bankReg_[0] = 0x40;
  // Background cells now start at 8c - 13 and 8r - 13, out of step with the unscrolled foreground.
  nRainbowBgScrollX = -3;
  nRainbowBgScrollY = 5;
  // The background is opaque and would cover whatever was painted before it, so it goes first; the
  // foreground goes last and lets the sprites show through its holes.
  RainbowBgPaint();
  RainbowSpritesPaint();
  RainbowFgPaint();
  zvtest::RgbImage image{kW, kH, {}};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The shifts undo the packing in Identity, so the two must change together.
      const uint32_t v = Pixel(x, y);
      image.rgb.push_back(static_cast<uint8_t>(v >> 16));
      image.rgb.push_back(static_cast<uint8_t>(v >> 8));
      image.rgb.push_back(static_cast<uint8_t>(v));
    }
  const std::string golden = std::string(ZV_RAINBOW_GOLDEN_DIR);
  EXPECT_EQ(zvtest::CompareGolden(golden, ::testing::TempDir(), "rainbow_scene", image), "");
}

}  // namespace
