// Golden frames: a 68000 test program (tests/fixtures/cave/cave_scenes.s)
// fills the palette, tile RAM, sprite RAM and a block of registers; the test
// hands the registers to the engines as a driver's handlers would, builds
// the sprite list as a bank write does, draws the frame and compares it with
// its PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "cave_rig.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "support/fixtures.h"
#include "support/png_golden.h"

namespace {

using namespace cavetest;

constexpr int kCells = 64;
constexpr int kSpriteGfx = 1 << 16;

// 8x8 cells: a frame in pen 1, a diagonal in pen 3 and the part above it in
// pen 4 + (n & 7); the rest transparent. Only every third cell is drawn.
std::vector<uint8_t> EightGraphics() {
  std::vector<uint8_t> g(kCells * 64, 0);
  for (int n = 1; n < kCells; n += 3)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        uint8_t v = 0;
        if (y == 0 || x == 0) v = 1;
        else if (x == y) v = 3;
        else if (x > y) v = static_cast<uint8_t>(4 + (n & 7));
        g[n * 64 + y * 8 + x] = v;
      }
  return g;
}

// 16x16 tiles (four cells each): a checker whose pens tell the quadrant,
// with the bottom-right quadrant of odd tiles transparent.
std::vector<uint8_t> SixteenGraphics() {
  std::vector<uint8_t> g(kCells * 64, 0);
  for (int n = 0; n < kCells; ++n)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int q = n & 3;
        uint8_t v = static_cast<uint8_t>(1 + q * 3 + ((x / 2 + y / 2) & 1));
        if (q == 3 && (n & 4)) v = 0;
        g[n * 64 + y * 8 + x] = v;
      }
  return g;
}

// 64x64 sprite images at codes 0, 16 and 32: a ring shaded around its
// circumference with an upright "F" inside, so that flips and zoom show.
std::vector<uint8_t> SpriteGraphics() {
  static const char* kF[] = {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "};
  std::vector<uint8_t> g(kSpriteGfx, 0);
  for (int image = 0; image < 3; ++image) {
    uint8_t* p = g.data() + image * 4096;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int dx = 2 * x - 63, dy = 2 * y - 63;
        const int d = dx * dx + dy * dy;
        uint8_t v = 0;
        if (d < 62 * 62 && d > 44 * 44) v = static_cast<uint8_t>(1 + (x + image * 5) % 14);
        const int fx = (x - 17) / 6, fy = (y - 11) / 6;
        if (x >= 17 && y >= 11 && fx < 5 && fy < 7 && kF[fy][fx] == '#') v = 15;
        p[y * 64 + x] = v;
      }
  }
  return g;
}

class CaveGolden : public ::testing::Test {
 protected:
  // Runs scene n and draws it; false when the program was not built.
  bool Draw(int scene) {
    std::vector<uint8_t> program = zvtest::ReadFixture("cave_scenes.swap");
    if (program.empty()) return false;
    program.resize(0x1000);
    std::vector<uint16_t> work(0x8000, 0), regs(0x200, 0);
    work[0] = static_cast<uint16_t>(scene);
    EXPECT_EQ(M68kInit(1), 0);
    M68kOpen(0);
    M68kMap(program.data(), 0, 0xFFF, M68kMapRom);
    M68kMap(tileRam_[0].data(), 0x100000, 0x107FFF, M68kMapRead | M68kMapWrite);
    M68kMap(tileRam_[1].data(), 0x200000, 0x207FFF, M68kMapRead | M68kMapWrite);
    M68kMap(paletteRam_.data(), 0x400000, 0x40FFFF, M68kMapRead | M68kMapWrite);
    M68kMap(spriteRam_.data(), 0x500000, 0x507FFF, M68kMapRead | M68kMapWrite);
    M68kMap(regs.data(), 0x600000, 0x6003FF, M68kMapRead | M68kMapWrite);
    M68kMap(work.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
    M68kReset();
    M68kRun(12000000);
    M68kClose();
    M68kExit();

    pCavePaletteRam = paletteRam_.data();
    bCavePaletteDirty = 1;
    CavePaletteSync256(0, 128);
    const bool big[2] = {(regs[0x10 / 2 + 1] & 0x2000) != 0, (regs[0x10 / 2 + 4] & 0x2000) != 0};
    for (int k = 0; k < 2; ++k) {
      gfx_[k] = big[k] ? SixteenGraphics() : EightGraphics();
      pCaveTileGfx[k] = gfx_[k].data();
      pCaveTileRam[k] = tileRam_[k].data();
      EXPECT_EQ(CaveLayerStart(k, kCells * 64, 8, 0x4000), 0);
    }
    nCaveXOffset = regs[0];
    nCaveYOffset = regs[1];
    for (int k = 0; k < 3; ++k)
      for (int w = 0; w < 3; ++w) CaveTileReg[k][w] = regs[0x10 / 2 + k * 3 + w];
    spriteGfx_ = SpriteGraphics();
    pCaveSpriteGfx = spriteGfx_.data();
    pCaveSpriteRam = spriteRam_.data();
    nCaveSpriteRamBanks = 2;
    EXPECT_EQ(CaveSpritesStart(regs[3], kSpriteGfx), 0);
    nCaveSpriteBank = regs[2];
    pCaveSpriteListBuilder();
    CaveScreenFill();
    CaveLayersPaint(1);
    return true;
  }

  void Expect(const std::string& name) {
    zvtest::RgbImage image;
    image.width = 320;
    image.height = 240;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const uint32_t c = rig_.PixelAt(x, y);
        image.rgb.push_back(static_cast<uint8_t>(c >> 16));
        image.rgb.push_back(static_cast<uint8_t>(c >> 8));
        image.rgb.push_back(static_cast<uint8_t>(c));
      }
    EXPECT_EQ(zvtest::CompareGolden(ZV_GOLDEN_DIR, ZV_GOLDEN_OUT, name, image), "");
  }

  VideoRig rig_{4};
  std::vector<uint16_t> tileRam_[2] = {std::vector<uint16_t>(0x4000), std::vector<uint16_t>(0x4000)};
  std::vector<uint16_t> paletteRam_ = std::vector<uint16_t>(0x8000);
  std::vector<uint16_t> spriteRam_ = std::vector<uint16_t>(0x4000);
  std::vector<uint8_t> gfx_[2];
  std::vector<uint8_t> spriteGfx_;
};

TEST_F(CaveGolden, RowScrollEightOverSixteenWithPlainSprites) {
  if (!Draw(1)) GTEST_SKIP() << "the 68000 test programs were not built";
  Expect("cave_scene1");
}

TEST_F(CaveGolden, RowSelectSixteenUnderEightWithZoomedSprites) {
  if (!Draw(2)) GTEST_SKIP() << "the 68000 test programs were not built";
  Expect("cave_scene2");
}

TEST_F(CaveGolden, RowsShorterThanThePictureGetTheFillAsFarAsTheyGoAndNothingElse) {
  if (!Draw(2)) GTEST_SKIP() << "the 68000 test programs were not built";
  // The background colour, made distinct from the guard bytes.
  pCavePaletteOut[0x3F00] = 0x00123456u;
  pCavePaletteOut[0] = 0;
  for (int pitch : {319 * 4, 200 * 4 + 2, 3}) {
    SCOPED_TRACE(pitch);
    // Exactly 240 rows of this pitch: a write past them is out of bounds.
    std::vector<uint8_t> mem(240u * static_cast<std::size_t>(pitch), 0xA5);
    pEmuDraw = mem.data();
    nEmuPitch = pitch;
    CaveScreenFill();
    CaveLayersPaint(1);
    CaveSpritesPaint(0, 3);
    const int fill = pitch / 4 * 4;
    for (int y = 0; y < 240; ++y)
      for (int b = 0; b < pitch; ++b) {
        const uint8_t want = b < fill ? static_cast<uint8_t>(0x00123456u >> (8 * (b % 4))) : 0xA5;
        ASSERT_EQ(mem[static_cast<std::size_t>(y * pitch + b)], want) << "row " << y << " byte " << b;
      }
  }
  pEmuDraw = rig_.Frame().data();
  nEmuPitch = 320 * 4;
}

}  // namespace
