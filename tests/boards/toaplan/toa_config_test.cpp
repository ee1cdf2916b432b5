// The board services: program and graphics ROM loading through the ROM hook,
// the plane decode, the palette conversion, the background fill and the
// YM2151 register shadow across a state load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/toaplan/toa_config.h"
#include "core/sound/ym2151/ym2151.h"
#include "support/area_spy.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"
#include "toa_rig.h"

namespace {

// Shared by the tests and RomInfo: entry i is the length of ROM i, and the vector's size ends the
// ROM list. A test fills it before it calls a loader.
std::vector<uint32_t> gRomLens;

// Returns 1 for the first index past the list and accepts a null record, so a caller can count
// ROMs by index alone. With gRomLens = {4, 2, 4, 2}, indices 0 to 3 return 0 and index 4 returns
// 1.
int RomInfo(EmuRomInfo* out, unsigned i) {
  if (i >= gRomLens.size()) return 1;
  if (out) *out = {{}, gRomLens[i], 0, EmuRomEssential};
  return 0;
}

const EmuDriver kSet{"ttoa", "Toaplan services test", "", "Toaplan", "Toaplan", "1993", nullptr, nullptr,
                     EmuFlagWorking, 2, EmuHwToaplan << 24, nullptr, RomInfo, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, 320, 240, 4, 3};

class ToaRoms : public ::testing::Test {
 protected:
  zvtest::DriverListScope scope{{&kSet}};
  zvtest::RomImages roms;
  void SetUp() override { ASSERT_TRUE(zvtest::SelectDriver("ttoa")); }
  // The lengths are global and outlive the fixture, so they are cleared for the next test.
  void TearDown() override { gRomLens.clear(); }
};

TEST_F(ToaRoms, ProgramPairsGiveHighThenLowBytes) {
  // Two pairs: ROMs 0 and 1 the high bytes, 2 and 3 the low bytes.
  gRomLens = {4, 2, 4, 2};
  roms.Set(0, {0x11, 0x12, 0x13, 0x14});
  roms.Set(1, {0x15, 0x16});
  roms.Set(2, {0x21, 0x22, 0x23, 0x24});
  roms.Set(3, {0x25, 0x26});
  // Twelve bytes take the six words; the last two keep 0xEE to show that the loader stops at the
  // end of the program.
  std::vector<uint8_t> mem(14, 0xEE);
  ASSERT_EQ(ToaProgramRomsLoad(mem.data(), 0, 4), 0);
  // ROM 1 continues where ROM 0 ends, and ROM 3 where ROM 2 ends. Word 0 joins 0x11 and 0x21; word
  // 4 is the first of the second pair, 0x15 and 0x25.
  const std::vector<uint16_t> words = {0x1121, 0x1222, 0x1323, 0x1424, 0x1525, 0x1626};
  for (std::size_t i = 0; i < words.size(); ++i) {
    uint16_t w;
    std::memcpy(&w, mem.data() + 2 * i, 2);  // host order
    EXPECT_EQ(w, words[i]) << "word " << i;
  }
  EXPECT_EQ(mem[12], 0xEE);
}

TEST_F(ToaRoms, ProgramOddCountAndFailure) {
  gRomLens = {2, 2, 2};
  roms.Set(0, {0xA0, 0xA1});
  roms.Set(1, {0xB0, 0xB1});
  roms.Set(2, {0xC0, 0xC1});
  std::vector<uint8_t> mem(6, 0);
  EXPECT_EQ(ToaProgramRomsLoad(mem.data(), 0, 3), 0);
  EXPECT_EQ(roms.Requests(2), 0);  // the odd ROM is left out
  // The word is 0xA0B0 in host order, so on a little-endian host the high byte from ROM 0 lies at
  // offset 1.
  EXPECT_EQ(mem[1], 0xA0);
  EXPECT_EQ(mem[0], 0xB0);
  // A ROM that can't be read must make the load return 1 instead of leaving half a program
  // unnoticed.
  roms.Remove(1);
  EXPECT_EQ(ToaProgramRomsLoad(mem.data(), 0, 2), 1);
}

TEST_F(ToaRoms, GraphicsLoadInterleavesAndDecodes) {
  // Two ROMs of two bytes: even bytes planes 0 and 1, odd bytes 2 and 3 in order 0.
  gRomLens = {2, 2};
  roms.Set(0, {0x80, 0x01});  // plane 0: pixel 0; plane 1: pixel 7
  roms.Set(1, {0x00, 0x80});  // plane 2: nothing; plane 3: pixel 0
  std::vector<uint8_t> gfx(4, 0);
  ASSERT_EQ(ToaGfxRomsLoad(gfx.data(), 0, 2, 4, 0), 0);
  uint32_t w;
  std::memcpy(&w, gfx.data(), 4);
  // Interleaving gives the bytes 80 00 01 80. Pixel 0 has planes 0 and 3 set, 1 + 8 = 9, in the
  // lowest nibble; pixel 7 has plane 1 set, 2, in the highest.
  EXPECT_EQ(w, 0x20000009u);
}

// Bit 7 of a byte is pixel 0 and ends up in the lowest nibble. In order 0 the bytes 0, 2, 1, 3
// feed planes 0, 1, 2, 3. Order 1 swaps the planes within each pair, so byte 0 sets 0x2 and byte 3
// sets plane 2, which is 0x4 in pixel 7's nibble.
TEST(ToaGfxDecode, PlaneOrders) {
  struct Case {
    uint8_t block[4];
    int order;
    uint32_t word;
  } cases[] = {
      {{0x80, 0, 0, 0}, 0, 0x1},         {{0x80, 0, 0, 0}, 1, 0x2},
      {{0, 0, 0x80, 0}, 0, 0x2},         {{0, 0x80, 0, 0}, 0, 0x4},
      {{0, 0, 0, 0x80}, 0, 0x8},         {{0, 0, 0, 0x01}, 1, 0x40000000},
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 0xFFFFFFFF}, {{0x01, 0, 0, 0}, 0, 0x10000000},
  };
  for (const Case& c : cases) {
    uint8_t b[6];
    std::memcpy(b, c.block, 4);
    b[4] = 0x80;  // a part block past the size stays as it is
    b[5] = 0x80;
    ToaGfxDecode(b, 6, c.order);
    uint32_t w;
    std::memcpy(&w, b, 4);
    EXPECT_EQ(w, c.word);
    EXPECT_EQ(b[4], 0x80);
  }
}

struct ColourSpy {
  // Packs the channels unchanged, so the expected values show exactly which 8-bit red, green and
  // blue the conversion passed on.
  static uint32_t Hook(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
};

TEST(ToaPalette, Bgr555ToEightBits) {
  // Red is in the low five bits and blue in bits 10 to 14; bit 15 is ignored, so 0x8000 is black.
  // Five bits widen by repeating their top bits: 0x10 becomes 0x80 | 0x04 = 0x84, and 0x1F becomes
  // 0xFF.
  std::vector<uint16_t> ram = {0x7FFF, 0x0001, 0x8000, 0x7C00, 0x03E0, 0x0010};
  // The extra entry must keep 0xDEAD: the conversion covers nToaPaletteSize colours and no more.
  std::vector<uint32_t> out(ram.size() + 1, 0xDEAD);
  pToaPaletteRam = ram.data();
  pToaPaletteOut = out.data();
  nToaPaletteSize = static_cast<int32_t>(ram.size());
  pEmuColourHook = ColourSpy::Hook;
  EXPECT_EQ(ToaPaletteStart(), 0);
  EXPECT_EQ(ToaPaletteConvert(), 0);
  const std::vector<uint32_t> want = {0xFFFFFF, 0x080000, 0x000000, 0x0000FF, 0x00FF00, 0x840000, 0xDEAD};
  EXPECT_EQ(out, want);
  EXPECT_EQ(ToaPaletteStop(), 0);
  pEmuColourHook = EmuDefaultColourHook;
  pToaPaletteRam = nullptr;
  pToaPaletteOut = nullptr;
}

TEST(ToaScreenFill, EveryDepthAndOrientation) {
  for (int bpp = 2; bpp <= 4; ++bpp) {
    for (bool turned : {false, true}) {
      // The four bytes of 0x11223344 all differ, so a byte in the wrong place shows. The stored
      // pixel is 0x3344 at two bytes and 0x223344 at three.
      for (uint32_t c : {0x00000000u, 0x11223344u}) {
        std::vector<uint32_t> pal = {c};
        pToaPaletteOut = pal.data();
        toatest::Frame f(bpp, turned);
        f.Install();
        ToaScreenFill();
        EXPECT_TRUE(f.GuardsIntact());
        for (int y : {0, 239}) {
          for (int x : {0, 319}) EXPECT_EQ(f.Pixel(x, y), toatest::AtDepth(c, bpp)) << bpp << turned;
        }
      }
    }
  }
  pToaPaletteOut = nullptr;
  // The last frame was a turned one, so the flag is put back for later tests.
  bToaRotated = 0;
}

TEST(ToaScreenFill, StaysInsideTheRowsGivenWhateverThePitch) {
  std::vector<uint32_t> pal = {0x55667788u};
  pToaPaletteOut = pal.data();
  for (uint32_t c : {0u, 0x55667788u}) {
    pal[0] = c;
    for (int pitch : {320 * 4 + 64, 100 * 4, 6, 3}) {
      // A buffer of exactly 240 rows of this pitch, then guard bytes.
      std::vector<uint8_t> mem(240u * pitch + 256, 0xA5);
      nVidBytesPerPixel = 4;
      pEmuDraw = mem.data();
      nEmuPitch = pitch;
      bToaRotated = 0;
      ToaScreenFill();
      for (std::size_t i = 240u * pitch; i < mem.size(); ++i) ASSERT_EQ(mem[i], 0xA5) << pitch;
      // The fill covers whole pixels that fit in the pitch, at most 320. Pitch 1344 gives 1280
      // bytes, 400 gives 400, 6 gives one pixel of 4 bytes, and 3 gives none.
      const int fill = std::min(320, pitch / 4) * 4;
      for (int b = 0; b < pitch; ++b) {
        // Pixels are stored low byte first: 0x55667788 puts 0x88 at byte 0 and 0x55 at byte 3.
        // Bytes past the last whole pixel keep their old value.
        const uint8_t want = b >= fill ? 0xA5 : static_cast<uint8_t>(c >> (8 * (b % 4)));
        EXPECT_EQ(mem[static_cast<std::size_t>(239 * pitch + b)], want) << pitch << " byte " << b;
      }
    }
  }
  pToaPaletteOut = nullptr;
}

// At file scope because the handler is a lambda without captures and can't reach a local variable.
int gIrq = 0;

TEST(ToaYM2151, ShadowIsWrittenBackOnLoad) {
  nEmuSoundRate = 44100;
  nEmuSoundLen = 735;
  ASSERT_EQ(ToaYM2151Start(4000000), 0);
  ASSERT_NE(pToaYM2151Out[0], nullptr);
  // Both channels lie end to end, nEmuSoundLen samples each.
  EXPECT_EQ(pToaYM2151Out[1], pToaYM2151Out[0] + 735);
  YM2151SetIrqHandler(0, [](int state) { gIrq = state; });

  // A shadow that runs timer A with its interrupt: after the load only the
  // replayed writes can have started it.
  ToaYM2151Registers[0x10] = 0xFF;
  // Together with 0xFF in register 0x10 this sets timer A to 0x3FF, its shortest period, so it
  // overflows well within the 735 samples rendered below.
  ToaYM2151Registers[0x11] = 0x03;
  // Bit 0 starts timer A and bit 2 enables its interrupt.
  ToaYM2151Registers[0x14] = 0x05;
  ToaCurrentYM2151Register = 0x1234;  // a damaged register number
  {
    zvtest::AreaSpy spy;
    ToaYM2151Scan(EmuScanWrite | EmuScanVolatile);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"ToaCurrentYM2151Register", "ToaYM2151Registers"}));
    EXPECT_EQ(spy.Areas()[0].nLen, 4);
    EXPECT_EQ(spy.Areas()[1].nLen, 256);
  }
  // A loaded register number is cut to eight bits, 0x1234 to 0x34, so it stays within the 256-byte
  // shadow.
  EXPECT_EQ(ToaCurrentYM2151Register, 0x34u);
  gIrq = 0;
  YM2151Render(0, pToaYM2151Out, 735);
  EXPECT_EQ(gIrq, 1);
  EXPECT_EQ(YM2151ReadStatus(0) & 1, 1);

  // Saving writes nothing to the chip.
  YM2151Write(0, 0x14, 0x30);  // clear the flags, timer off
  {
    zvtest::AreaSpy spy;
    // The shadow still holds 0x05 for register 0x14. If this pass replayed it, timer A would run
    // again and the status bit below would be set.
    ToaYM2151Scan(EmuScanRead | EmuScanVolatile);
  }
  YM2151Render(0, pToaYM2151Out, 735);
  EXPECT_EQ(YM2151ReadStatus(0) & 1, 0);

  ToaYM2151Stop();
  EXPECT_EQ(pToaYM2151Out[0], nullptr);
  // Cleared by hand so that later tests don't start from this shadow.
  std::memset(ToaYM2151Registers, 0, sizeof(ToaYM2151Registers));
  ToaCurrentYM2151Register = 0;
}

}  // namespace
