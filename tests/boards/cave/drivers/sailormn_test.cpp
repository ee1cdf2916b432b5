// The sailormn and agallet board: the Z80 answering sound commands through
// the reply queue, its ROM bank across a state load, the pages that reach
// into the next region, the sprite address scramble and the region switch
// written into the EEPROM.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/sailormn.h"
#include "cave_run.h"
#include "core/eeprom.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"

namespace {

using cavetest::Board;

// The echo program as the Z80 ROM, each 16 KB bank marked 0xB0 + bank.
bool ServeEcho(Board& run, int rom) {
  std::vector<uint8_t> z80 = zvtest::ReadFixture("cave_echo.bin");
  if (z80.empty()) return false;
  z80.resize(0x80000, 0);
  for (int b = 1; b < 32; ++b) z80[b * 0x4000] = static_cast<uint8_t>(0xB0 + b);
  run.Images().Set(rom, z80);
  return true;
}

// The Z80's RAM byte 0 (0xC000), seen by the 68000 through the page of RAM 3
// that reaches into the Z80's RAM.
uint32_t Z80RamByte0() { return Board::Read8(0x410003); }

TEST(Sailormn, SoundCommandRunsTheZ80AndItsRepliesQueue) {
  for (const auto& [set, rom] : {std::pair{"sailormn", 2}, std::pair{"agallet", 1}}) {
    SCOPED_TRACE(set);
    Board run(set);
    if (!ServeEcho(run, rom)) GTEST_SKIP() << "the Z80 test programs were not built";
    ASSERT_EQ(run.Init(), 0);
    ASSERT_EQ(nSailormnZ80Cycles, 0);
    Board::Write16(0xB8006E, 0x0541);
    // The NMI was taken and its handler ran inside the 1024 cycles, which
    // count whatever the Z80 really ran.
    EXPECT_EQ(nSailormnZ80Cycles, 1024);
    EXPECT_EQ(SailormnSoundLatch, 0x0541u);
    EXPECT_EQ(SailormnSoundLatchStatus, 0x0Cu);
    EXPECT_EQ(Board::Read16(0xB8006C), 0u);
    for (uint32_t expected : {0x41u, 0x42u, 0x43u, 0u}) EXPECT_EQ(Board::Read16(0xB8006E), expected);
    EXPECT_EQ(Board::Read16(0xB8006C), 2u);
    EXPECT_EQ(nSailormnBank, 5);
    run.Frames(1);
    EXPECT_EQ(Z80RamByte0(), 0xB5u);

    // Byte reads of the latch only say so.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Board::Read8(0xB8006D), 0u);
    EXPECT_EQ(Board::Read8(0xB8006E), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Soundlatch status read (byte).\nSound latch read (byte).\n");
  }
}

TEST(Sailormn, ReplyQueueKeepsToItsEntries) {
  Board run("sailormn");
  ASSERT_EQ(run.Init(), 0);
  // Nothing queued: 0, and the queue stays empty.
  EXPECT_EQ(SailormnReplyRead(), 0u);
  EXPECT_EQ(nSailormnReplyIndex, 0);
  EXPECT_EQ(nSailormnReplyMax, -1);
  SailormnReplyPush(0x11);
  EXPECT_EQ(nSailormnReplyMax, 0);
  EXPECT_EQ(SailormnReply[0], 0x11u);
  EXPECT_EQ(SailormnReplyRead(), 0x11u);

  // A full queue drops what comes after its 48 entries.
  for (int i = 0; i < 50; ++i) SailormnReplyPush(static_cast<uint8_t>(i));
  EXPECT_EQ(nSailormnReplyMax, SailormnReplyLen - 1);
  for (int i = 0; i < SailormnReplyLen; ++i) EXPECT_EQ(SailormnReplyRead(), static_cast<uint32_t>(i));
  EXPECT_EQ(SailormnReplyRead(), 0u);
  // Once read out, it fills from entry 0 again.
  SailormnReplyPush(0x22);
  EXPECT_EQ(nSailormnReplyIndex, 0);
  EXPECT_EQ(SailormnReply[0], 0x22u);
}

// The YM2151's timer interrupts the Z80 from inside the frame's sound steps,
// each time with a burst of 1024 cycles.
TEST(Sailormn, Ym2151TimerInterruptsTheZ80) {
  Board run("sailormn");
  if (!ServeEcho(run, 2)) GTEST_SKIP() << "the Z80 test programs were not built";
  ASSERT_EQ(run.Init(), 0);
  run.Frames(10);
  // 10 frames of 17.2 ms at one interrupt each 8.2 ms.
  const uint32_t count = Board::Read8(0x410002);  // the Z80's 0xC001
  EXPECT_GE(count, 19u);
  EXPECT_LE(count, 22u);
}

// A state holds the Z80 and its bank: loaded back, the window shows the
// saved bank again.
TEST(Sailormn, StateLoadMapsTheSavedBank) {
  Board run("sailormn");
  if (!ServeEcho(run, 2)) GTEST_SKIP() << "the Z80 test programs were not built";
  ASSERT_EQ(run.Init(), 0);
  Board::Write16(0xB8006E, 0x0500);
  run.Frames(1);
  const auto scan = [](int a, int* n) { EmuAreaScan(a, n); };
  const zvtest::ScanMeasure m = zvtest::Measure(scan, EmuScanVolatile);
  EXPECT_NE(std::find(m.names.begin(), m.names.end(), "Kobz"), m.names.end()) << "no Z80 registers";
  const std::vector<uint8_t> state = zvtest::Save(scan, EmuScanVolatile);
  Board::Write16(0xB8006E, 0x0700);
  run.Frames(1);
  ASSERT_EQ(Z80RamByte0(), 0xB7u);
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, state));
  EXPECT_EQ(nSailormnBank, 5);
  run.Frames(1);
  EXPECT_EQ(Z80RamByte0(), 0xB5u);
}

// Ranges ending in ..001 are mapped in whole pages, whose rest is the start
// of the next region of the block.
TEST(Sailormn, LastPagesReachIntoTheNextRegion) {
  Board run("sailormn");
  ASSERT_EQ(run.Init(), 0);
  struct Spill {
    uint32_t written, seen;
  };
  constexpr Spill kSpills[] = {
      {0x110002, 0x400000},  // 68000 RAM into RAM 2
      {0x908002, 0x500000},  // layer 2's tile RAM into the sprite RAM
      {0x510002, 0x408000},  // the sprite RAM into the palette RAM
  };
  uint16_t v = 0x1234;
  for (const Spill& s : kSpills) {
    SCOPED_TRACE(s.written);
    Board::Write16(s.written, v);
    EXPECT_EQ(Board::Read16(s.seen), v);
    v = static_cast<uint16_t>(v + 0x1111);
  }
  Board::Write16(0x410002, 0x00A7);  // RAM 3 into the Z80's RAM
  EXPECT_EQ(Z80RamByte0(), 0xA7u);
}

TEST(Sailormn, SpriteScrambleIsABijectionKeepingItsFixedBits) {
  std::vector<bool> seen(0x400000);
  for (uint32_t i = 0; i < 0x400000; ++i) {
    const uint32_t p = SailormnSpriteSource(i);
    ASSERT_LT(p, 0x400000u);
    ASSERT_FALSE(seen[p]) << i;
    seen[p] = true;
    ASSERT_EQ(p & 0x302001, i & 0x302001);
  }
  EXPECT_EQ(SailormnSpriteSource(1u << 15), 1u << 19);
  EXPECT_EQ(SailormnSpriteSource(1u << 19), 1u << 2);
}

TEST(Sailormn, RegionSwitchIsWrittenIntoTheEepromAtEveryReset) {
  struct Case {
    const char* set;
    uint8_t region;
    int offset;
    uint8_t written;
  };
  constexpr Case kCases[] = {
      {"sailormn", 2, 16, 2}, {"sailormn", 5, 16, 5}, {"sailormn", 6, 16, 0}, {"sailormn", 7, 16, 0},
      {"sailormn", 0x0B, 16, 3}, {"agallet", 4, 30, 4}, {"agallet", 6, 30, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.region));
    Board run(c.set);
    nSailormnRegion = 1;
    ASSERT_EQ(run.Init(), 0);
    EXPECT_EQ(pEEPROMContents[c.offset], 1);
    nSailormnRegion = c.region;
    bCaveReset = 1;
    run.Frames(1, false, false);
    bCaveReset = 0;
    EXPECT_EQ(pEEPROMContents[c.offset], c.written);
  }
  nSailormnRegion = 2;
}

TEST(Sailormn, DefaultEepromImages) {
  {
    Board run("sailormo");
    nSailormnRegion = 2;
    ASSERT_EQ(run.Init(), 0);
    constexpr uint8_t kImage[18] = {0x00, 0xA5, 0x00, 0xA5, 0x00, 0xA5, 0x00, 0xA5, 0x01,
                                    0xA5, 0x01, 0xA5, 0x04, 0xA5, 0x01, 0xA5, 0x02, 0xA5};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(pEEPROMContents[i], kImage[i]) << i;
    EXPECT_EQ(pEEPROMContents[18], 0);
  }
  {
    Board run("agallet");
    ASSERT_EQ(run.Init(), 0);
    for (int i = 0; i < 48; ++i) {
      uint8_t expected = (i < 16 || i >= 32) ? 0xFF : 0x00;
      if (i == 20) expected = 0x03;
      if (i == 30) expected = 0x02;
      if (i == 40 || i == 41) expected = 0x00;
      EXPECT_EQ(pEEPROMContents[i], expected) << i;
    }
  }
}

// The front-end may make the frame's sound longer without starting the game
// again: the YM2151 still renders only into the buffer it started with.
TEST(Sailormn, ALongerSoundFrameThanAtTheStartStaysInItsBuffers) {
  Board run("sailormn");
  ASSERT_EQ(run.Init(), 0);
  run.Frames(1);
  nEmuSoundLen = 4000;
  run.sound.assign(2 * 4000, 0x5A5A);
  run.Frames(2);
  EXPECT_EQ(run.sound[2 * 4000 - 1], 0x5A5A);  // past the start's length: left alone
}

}  // namespace
