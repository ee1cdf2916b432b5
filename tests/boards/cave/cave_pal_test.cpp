// The Cave palette: conversion, the stores, both syncs, the refresh after a
// load; the YM2151 glue's state areas and register replay.
#include <gtest/gtest.h>

#include <vector>

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_ym2151.h"
#include "core/emu.h"
#include "core/sound/ym2151/ym2151.h"
#include "support/area_spy.h"

namespace {

// Counts colour conversions, so a test can tell a word that was converted again from one that was
// skipped.
int nHookCalls = 0;
uint32_t CountingHook(int r, int g, int b) {
  ++nHookCalls;
  return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// The hook and the RAM pointer are in place before CavePaletteStart runs. The dirty flag and the
// counter are cleared after it, so a test starts with no refresh pending and counts only its own
// conversions.
class CavePalette : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = pEmuColourHook;
    pEmuColourHook = CountingHook;
    ram_.assign(CavePaletteEntries, 0);
    pCavePaletteRam = ram_.data();
    ASSERT_EQ(CavePaletteStart(), 0);
    bCavePaletteDirty = 0;
    nHookCalls = 0;
  }
  void TearDown() override {
    CavePaletteStop();
    pCavePaletteRam = nullptr;
    pEmuColourHook = saved_;
  }
  std::vector<uint16_t> ram_;
  uint32_t (*saved_)(int, int, int) = nullptr;
};

// Bits 10-14 hold green, 5-9 red and 0-4 blue; bit 15 has no effect, as 0x8000 gives black. Five
// bits grow to eight by repeating the top three below them: 0x10 becomes 0x80 | 0x04 = 0x84.
TEST_F(CavePalette, WordsConvertAsGreenRedBlue) {
  struct Case {
    uint16_t word;
    uint32_t rgb;
  };
  for (const Case c : {Case{0x7FFF, 0xFFFFFF}, Case{0x0421, 0x080808}, Case{0x001F, 0x0000FF},
                       Case{0x03E0, 0xFF0000}, Case{0x7C00, 0x00FF00}, Case{0x8000, 0x000000},
                       Case{0x0010, 0x000084}}) {
    CavePaletteStore16(2 * 5, c.word);
    EXPECT_EQ(pCavePaletteOut[5], c.rgb) << std::hex << c.word;
    EXPECT_EQ(ram_[5], c.word);
  }
}

// Only the first store changes the word, from 0 to 0x1234. Offsets count bytes, so 0x101 is the
// second half of the entry at 0x100.
TEST_F(CavePalette, ARepeatedWordConvertsOnce) {
  CavePaletteStore16(0x100, 0x1234);
  CavePaletteStore16(0x100, 0x1234);
  CavePaletteStore8(0x101, 0x34);  // the low byte, unchanged
  EXPECT_EQ(nHookCalls, 1);
}

TEST_F(CavePalette, AByteWriteKeepsTheOtherByte) {
  CavePaletteStore16(0x20, 0x001F);  // blue
  CavePaletteStore8(0x20, 0x7C);     // high byte: green, low byte kept
  EXPECT_EQ(ram_[0x10], 0x7C1F);
  EXPECT_EQ(pCavePaletteOut[0x10], 0x00FFFFu);
  CavePaletteStore8(0x21, 0x00);  // low byte
  EXPECT_EQ(ram_[0x10], 0x7C00);
  EXPECT_EQ(pCavePaletteOut[0x10], 0x00FF00u);
}

TEST_F(CavePalette, StoreOffsetsStayInsidePaletteRam) {
  CavePaletteStore16(0x10002, 0x7FFF);  // wraps to entry 1
  CavePaletteStore8(0xFFFFFFFF, 0x1F);  // the low byte of the last entry
  EXPECT_EQ(pCavePaletteOut[1], 0xFFFFFFu);
  EXPECT_EQ(ram_[CavePaletteEntries - 1], 0x001F);
}

TEST_F(CavePalette, Sync256ConvertsItsRangeOnlyWhenDirty) {
  // Written straight to RAM, past the stores, so the converted entries stay stale until a sync.
  // Entry 0x43FF lies just below the range and would show a sync that begins too early.
  ram_[0x4400] = 0x7FFF;
  ram_[0x43FF] = 0x7FFF;
  CavePaletteSync256(0x4400, 12);
  EXPECT_EQ(pCavePaletteOut[0x4400], 0u) << "flag clear: nothing changes";
  bCavePaletteDirty = 1;
  CavePaletteSync256(0x4400, 12);
  EXPECT_EQ(pCavePaletteOut[0x4400], 0xFFFFFFu);
  EXPECT_EQ(pCavePaletteOut[0x43FF], 0u) << "outside the range";
  EXPECT_EQ(bCavePaletteDirty, 0);
}

// Colour 2 of block 3 is RAM word 50, but its output goes to entry 3 * 256 + 2 = 770. With the
// flag clear the sync still finds changed words by itself; with it set, all 64 * 16 = 1024 words
// are converted, changed or not.
TEST_F(CavePalette, Sync16PutsBlocksAtBankStartsAndConvertsChangesOnly) {
  ram_[16 * 3 + 2] = 0x001F;
  CavePaletteSync16(0, 64);
  EXPECT_EQ(pCavePaletteOut[3 * 256 + 2], 0x0000FFu);
  EXPECT_EQ(nHookCalls, 1);
  CavePaletteSync16(0, 64);
  EXPECT_EQ(nHookCalls, 1) << "unchanged words are not converted again";
  bCavePaletteDirty = 1;
  CavePaletteSync16(0, 64);
  EXPECT_EQ(nHookCalls, 1 + 64 * 16);
  EXPECT_EQ(bCavePaletteDirty, 0);
}

TEST_F(CavePalette, ALoadConvertsTheRestoredPaletteAtTheNextSync) {
  CavePaletteStore16(0, 0x001F);
  ram_[0] = 0x7C00;  // palette RAM as a state load restores it
  // The read direction is a save and must leave the flag clear; only the write direction, a load,
  // makes the next sync convert.
  CavePaletteScan(EmuScanRead | EmuScanVolatile);
  EXPECT_EQ(bCavePaletteDirty, 0);
  CavePaletteScan(EmuScanWrite | EmuScanVolatile);
  CavePaletteSync256(0, 128);
  EXPECT_EQ(pCavePaletteOut[0], 0x00FF00u);
}

// Collects what the chip sends to its output port, which makes register writes visible to the
// test.
std::vector<int> nPortValues;
void PortHandler(int, int value) { nPortValues.push_back(value); }

TEST(CaveYM2151, AreasAndRegisterReplayAfterALoad) {
  const int32_t rate = nEmuSoundRate, len = nEmuSoundLen;
  nEmuSoundRate = 44100;
  nEmuSoundLen = 760;
  ASSERT_EQ(CaveYM2151Start(4000000), 0);
  ASSERT_NE(pCaveYM2151Out[0], nullptr);
  EXPECT_EQ(pCaveYM2151Out[1] - pCaveYM2151Out[0], 760);
  YM2151SetPortHandler(0, PortHandler);
  {
    zvtest::AreaSpy spy;
    CaveYM2151Scan(EmuScanRead | EmuScanVolatile);
    EXPECT_EQ(spy.Names(), (std::vector<std::string>{"CaveCurrentYM2151Register", "CaveYM2151Registers"}));
    EXPECT_EQ(spy.Areas()[1].nLen, 256);
    EXPECT_TRUE(nPortValues.empty()) << "saving writes nothing to the chip";
  }
  // The top two bits of register 0x1B drive the port, so replaying 0x80 must report 0x80 >> 6 = 2,
  // and just once.
  CaveYM2151Registers[0x1B] = 0x80;
  CaveCurrentYM2151Register = 0x1234;
  CaveYM2151Scan(EmuScanWrite | EmuScanVolatile);
  EXPECT_EQ(nPortValues, std::vector<int>{2});
  // A loaded register number is cut to eight bits, which keeps it inside the 256-byte register
  // array.
  EXPECT_EQ(CaveCurrentYM2151Register, 0x34);
  CaveYM2151Stop();
  EXPECT_EQ(pCaveYM2151Out[0], nullptr);
  nEmuSoundRate = rate;
  nEmuSoundLen = len;
  CaveYM2151Registers[0x1B] = 0;
}

}  // namespace
