// The board fixture program on each board generation: the memory map and
// byte order, the inputs, DIP switches, board ID and multiplier as the
// program reads them, the video registers and sound latches it writes, and
// the sound CPU reset.
#include <gtest/gtest.h>

#include <cstring>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_sound.h"
#include "core/eeprom.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/kobz.h"
#include "support/cps_engine_run.h"
#include "support/cps_sound_standin.h"

namespace {

using zvtest::Byte68k;
using zvtest::CpsEngineRun;

// Each 68000 word is kept in little-endian order, low byte first: 0xBEEF lies in memory as EF BE.
// The address a must be even, or the result mixes two words.
uint16_t Word68k(const uint8_t* area, uint32_t a) { return static_cast<uint16_t>(area[a] | area[a + 1] << 8); }

// The inputs the tests press (block, byte) and the DIP switches they set.
void SetInputs() {
  // A pressed byte n clears bit n of the value read: {5, 7} gives the 0x7F and {12, 2} the 0xFB in
  // the table below. Changing a pair means changing the matching row.
  const int kPressed[][2] = {{1, 0},  {5, 7}, {7, 1}, {12, 2}, {9, 0},  {10, 1},
                             {15, 3}, {2, 4}, {4, 5}, {11, 6}, {13, 0}, {14, 1}};
  for (auto [k, n] : kPressed) CpsInputBits[k][n] = 1;
  nCpsDipA = 0x00;
  nCpsDipB = 0x81;
  nCpsDipC = 0xFF;
}

// The values are column numbers in kByteReads and kWordReads, so their order must match the
// tables. They are not nCpsBoardGen values, since kCps1 and kQsCps1 are both generation 1.
enum Gen { kCps1, kQsCps1, kCps2 };

// What the program's byte reads return on each board (see cps_board.s).
constexpr uint8_t kByteReads[36][3] = {
    {0xFF, 0xFF, 0xFF}, {0xFE, 0xFE, 0xFE}, {0xFE, 0xFE, 0xFE}, {0x00, 0x00, 0x00},  // 0-3
    {0x7F, 0x7F, 0x7F}, {0xFF, 0xFF, 0xFF}, {0xFD, 0xFD, 0xFD}, {0xFF, 0xFF, 0xFF},  // 4-7 ports 5-8
    {0xFF, 0xFF, 0xFF}, {0x7E, 0x7E, 0x7E}, {0x00, 0x00, 0x00},                      // 8-10 DIPs
    {0x00, 0x00, 0xFF}, {0x04, 0x04, 0xFF}, {0xFB, 0xFB, 0xFF},                      // 11-13 ID, port 12
    {0xFF, 0xFF, 0xFE}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xA0}, {0xFF, 0xFF, 0x21},  // 14-17 (15: see below)
    {0x00, 0xF7, 0x00}, {0xFF, 0xEF, 0xFF}, {0xDF, 0xFF, 0xFF}, {0xBF, 0xFF, 0xFF},  // 18-21
    {0xFE, 0xFF, 0xFF}, {0xFD, 0xFF, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xA5, 0x00},  // 22-25
    {0xFF, 0xFF, 0xFF}, {0x80, 0x80, 0x80}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x77},  // 26-29
    {0x00, 0x00, 0x99}, {0x00, 0x00, 0x33}, {0x00, 0x00, 0x33}, {0x00, 0x44, 0x00},  // 30-33
    {0x00, 0x55, 0x00}, {0x00, 0x00, 0x66},                                          // 34-35
};
// Rows follow the words the program stores from work RAM 0x80 on, columns follow Gen. The 0x4444
// has one byte in both halves, like the 0xCDCD in the shared RAM window test.
constexpr uint16_t kWordReads[6][3] = {
    {0x0626, 0x0626, 0x0626}, {0x0060, 0x0060, 0x0060}, {0x0626, 0x0626, 0x0626},
    {0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x4444, 0x0000}, {0xFFFE, 0xFFFE, 0xFFFE},
};

struct SetCase {
  const char* name;
  Gen gen;
};

class CpsBoardProgram : public ::testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a build without the 68000 programs
    // reports skipped tests instead of failures.
    if (!zvtest::CpsEngineRun::HaveProgram()) GTEST_SKIP() << "the 68000 test programs were not built";
  }
};

TEST_P(CpsBoardProgram, BootsAndSeesTheBoardAsItsGenerationShowsIt) {
  const SetCase c = GetParam();
  CpsEngineRun run(c.name);
  ASSERT_TRUE(run.Ok()) << run.InitResult() << " " << run.StartResult();
  SetInputs();
  // The vertical blank count checked below must equal this number of frames. The inputs are set
  // first so that the program already finds them when it runs.
  run.Frames(3);

  // The signature, written as one long, in host 16-bit order.
  const uint8_t kSignature[4] = {0x34, 0x12, 0x78, 0x56};
  // The long 0x12345678 is stored as the words 0x1234 and 0x5678, each with its bytes swapped,
  // which gives 34 12 78 56.
  EXPECT_EQ(std::memcmp(pCpsWorkRam, kSignature, 4), 0);
  EXPECT_EQ(Word68k(pCpsVideoRam, 0), 0xBEEF);
  EXPECT_EQ(Word68k(pCpsWorkRam, 8), 3) << "one vertical blank a frame";
  // The two halves of the idle count are ORed, so the check holds whichever half is nonzero; the
  // exact count is left open.
  EXPECT_GT(Word68k(pCpsWorkRam, 4) | Word68k(pCpsWorkRam, 6), 0) << "the idle loop ran";

  for (int i = 0; i < 36; ++i) {
    uint8_t want = kByteReads[i][c.gen];
    // On CPS2 this byte is port 10, whose bit 0 follows the EEPROM output. Bit 1 is pressed and
    // reads 0, so the expected value is 0xFC plus the live EEPROM bit, and the table entry is not
    // used.
    if (i == 15 && c.gen == kCps2) want = static_cast<uint8_t>(0xFC | EEPROMRead());
    EXPECT_EQ(Byte68k(pCpsWorkRam, 0x10 + i), want) << c.name << " byte read " << i;
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Word68k(pCpsWorkRam, 0x80 + 2 * i), kWordReads[i][c.gen]) << c.name << " word read " << i;
  }

  EXPECT_EQ(CpsRegWord(0x0A), 0x9100) << "palette base";
  EXPECT_EQ(CpsRegWord(0x0C), 0x0123) << "scroll1 x";
  EXPECT_EQ(std::memcmp(pCpsRegLatch[0], pCpsReg, CpsRegSize), 0) << "the frame's register copy";
  // Plain CPS1 boards send the sound code and fade to PsndCode and PsndFade. On the other two the
  // same writes land in the register area at 0x80 and 0x88.
  if (c.gen == kCps1) {
    EXPECT_EQ(PsndCode, 0x42);
    EXPECT_EQ(PsndFade, 0x24);
    EXPECT_EQ(pCpsReg[0x80], 0) << "the sound latches are not registers";
  } else {
    EXPECT_EQ(PsndCode, 0);
    EXPECT_EQ(pCpsReg[0x80], 0x42);
    EXPECT_EQ(pCpsReg[0x88], 0x24);
  }
  if (c.gen == kCps2) {
    EXPECT_EQ(pCpsFrg[5], 0x5A) << "CpsFrg keeps the 68000's byte order";
    EXPECT_EQ(Byte68k(pCpsRam708 + 0x8000, 0x10), 0x77) << "bank 0 lies in the second half";
    EXPECT_EQ(Byte68k(pCpsRam660, 0), 0x66);
    EXPECT_EQ(pCpsZRamC0[0], 0x33);
  }
  if (c.gen == kQsCps1) {
    EXPECT_EQ(pCpsZRamC0[1], 0x44);
    EXPECT_EQ(pCpsZRamF0[2], 0x55);
  }
}

TEST_P(CpsBoardProgram, ResetsTheSoundCpuThroughTheResetWordAndTheResetInstruction) {
  CpsEngineRun run(GetParam().name);
  ASSERT_TRUE(run.Ok());
  run.Frames(1);
  struct Step {
    int bit;
    bool resets;
  };
  // The empty step between the two resetting bits shows that a reset does not repeat once the
  // input is released.
  for (Step s : {Step{5, false}, Step{4, true}, Step{-1, false}, Step{6, true}}) {
    // 0x1234 is a marker: a reset sets nPC to 0, and if it is still there after the frame, no
    // reset took place. It is written again before each step, so one reset cannot count for the
    // next.
    KobzRegs.nPC = 0x1234;
    std::memset(CpsInputBits[0], 0, 8);
    if (s.bit >= 0) CpsInputBits[0][s.bit] = 1;
    run.Frames(1);
    EXPECT_EQ(KobzRegs.nPC, s.resets ? 0 : 0x1234) << "port 0 bit " << s.bit;
  }
}

// Three sets share the kCps1 column, so their results must agree despite their different drivers.
// The set name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, CpsBoardProgram,
                         ::testing::Values(SetCase{"tcps1", kCps1}, SetCase{"tghouls", kCps1}, SetCase{"tpang3", kCps1},
                                           SetCase{"tslam", kQsCps1}, SetCase{"tcps2", kCps2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Direct bus accesses on a started engine, for the cases the program does not reach.
class CpsBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zvtest::CpsEngineRun::HaveProgram()) GTEST_SKIP() << "the 68000 test programs were not built";
  }
  // These helpers call the word handlers of the memory map directly, so no 68000 instruction runs.
  // Each test starts its own engine first, because SetUp does not.
  static uint32_t ReadWord(uint32_t a) { return pM68kMap->pReadWord(a); }
  static void WriteWord(uint32_t a, uint32_t w) { pM68kMap->pWriteWord(a, w); }
};

TEST_F(CpsBus, MultiplierRegistersRepeatEvery4KbOfTheIoArea) {
  CpsEngineRun run("tcps1");
  ASSERT_TRUE(run.Ok());
  M68kOpen(0);
  WriteWord(0x800140, 0xFFFF);
  WriteWord(0x807142, 0xFFFF);
  // 0xFFFF * 0xFFFF is 0xFFFE0001: the high word is read at 0x146, the low word at 0x144. The
  // second factor went in at 0x807142 and the low word is read at 0x805144, so just the low 12
  // address bits matter.
  EXPECT_EQ(ReadWord(0x800146), 0xFFFE);
  EXPECT_EQ(ReadWord(0x805144), 0x0001);
  EXPECT_EQ(CpsRegWord(0x40), 0xFFFF) << "factor writes also reach the registers";
  // A board whose multiplier sits elsewhere.
  nCpsMulReg[0] = 0x4A;
  nCpsMulReg[1] = 0x4A;
  nCpsMulReg[2] = 0x4C;
  nCpsMulReg[3] = 0x4E;
  // One write supplies both factors: 0x0100 * 0x0100 is 0x00010000, so the high word at 0x14E is 1
  // and the low word at 0x14C is 0.
  WriteWord(0x80014A, 0x0100);
  EXPECT_EQ(ReadWord(0x80014E), 0x0001) << "equal offsets latch both factors";
  EXPECT_EQ(ReadWord(0x80014C), 0x0000);
  EXPECT_EQ(ReadWord(0x800146), 0xFFFF) << "the old offset is an ordinary register";
  M68kClose();
  // The offsets are globals, so they go back to the values the first half of the test relied on.
  nCpsMulReg[0] = 0x40;
  nCpsMulReg[1] = 0x42;
  nCpsMulReg[2] = 0x44;
  nCpsMulReg[3] = 0x46;
}

TEST_F(CpsBus, SharedRamWindowWordWritesKeepTheLowByte) {
  for (const char* set : {"tslam", "tcps2"}) {
    CpsEngineRun run(set);
    ASSERT_TRUE(run.Ok());
    // nCpsBoardGen is set by starting the run, so the window address can be chosen only after
    // that.
    const uint32_t window = nCpsBoardGen == 2 ? 0x618000 : 0xF18000;
    M68kOpen(0);
    WriteWord(window + 0x20, 0xABCD);
    // Shared RAM takes one byte per 68000 word, so window offset 0x20 is byte 0x10. The high byte
    // 0xAB is dropped, and a word read returns the kept byte in both halves.
    EXPECT_EQ(pCpsZRamC0[0x10], 0xCD) << set;
    EXPECT_EQ(ReadWord(window + 0x20), 0xCDCD) << set;
    M68kClose();
  }
}

TEST_F(CpsBus, Cps2ObjectWindowsMirrorOneBankAndRegisterE1SwitchesIt) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  M68kOpen(0);
  // The windows at 0x708000, 0x70A000, 0x70C000 and 0x70E000 show the same bank, so a byte written
  // through one is read through the others.
  M68kWriteByte(0x70A010, 0x11);
  EXPECT_EQ(M68kReadByte(0x708010), 0x11);
  EXPECT_EQ(M68kReadByte(0x70E010), 0x11);
  EXPECT_EQ(Byte68k(pCpsRam708 + 0x8000, 0x10), 0x11);
  M68kWriteByte(0x8000E1, 1);
  EXPECT_EQ(nCpsObjBank, 1);
  EXPECT_EQ(M68kReadByte(0x708010), 0x00) << "bank 1 is the first half";
  M68kWriteByte(0x70C010, 0x22);
  EXPECT_EQ(Byte68k(pCpsRam708, 0x10), 0x22);
  M68kWriteByte(0x8002E1, 0);
  EXPECT_EQ(M68kReadByte(0x708010), 0x11) << "the I/O area repeats every 0x200 bytes";
  M68kWriteByte(0x400005, 0x5A);
  EXPECT_EQ(M68kReadByte(0x400005), 0x00) << "CpsFrg is write-only";
  M68kClose();
}

TEST_F(CpsBus, Cps2RasterCounterReadsCountLinesLeft) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  nCpsRaster1Line = 100;
  nCpsRaster2Line = 262;
  nCpsCyclePos = 750 * 30 + 100;  // a slice ending in line 30 ...
  nM68000CyclesLeft = 750 * 10;   // ... of which ten lines are still to run
  EXPECT_EQ(ReadWord(0x800150), 80);
  EXPECT_EQ(ReadWord(0x800152), 242);
  CpsIoRead(0x150);
  // 0x153 belongs to the second counter, whose own count is 242. Getting 80 shows that the value
  // comes from the preceding read of 0x150, so the even byte must be read first.
  EXPECT_EQ(CpsIoRead(0x153), 80) << "the odd byte returns the last even read";
  nM68000CyclesLeft = 0;
}

TEST_F(CpsBus, BoardSpecificWrites) {
  {
    // Each engine lives in its own braces, so it is destroyed before the next set starts. The
    // quirk flag is a global and is cleared by hand at the end of the block.
    CpsEngineRun run("tslam", [] { bCpsQuirkDinoh = 1; });
    ASSERT_TRUE(run.Ok());
    CpsIoWrite(0x181, 0x3C);
    EXPECT_EQ(pCpsZRamC0[1], 0x3C) << "the sound command also goes to shared RAM";
    EXPECT_EQ(pCpsReg[0x80], 0x3C);
    bCpsQuirkDinoh = 0;
  }
  {
    CpsEngineRun run("tpang3");
    ASSERT_TRUE(run.Ok());
    CpsIoWrite(0x17B, 0xC1);
    EXPECT_EQ(pCpsReg[0x7A], 0) << "the EEPROM port is no register";
    // Registers are kept in host word order, so a byte at an even offset lands one index higher:
    // 0x17A goes to index 0x7B. An ordinary write to 0x17B would land at 0x7A, the byte checked
    // above.
    CpsIoWrite(0x17A, 0x77);
    EXPECT_EQ(pCpsReg[0x7B], 0x77);
  }
  {
    CpsEngineRun run("tcps1");
    ASSERT_TRUE(run.Ok());
    EXPECT_EQ(CpsIoRead(0x17B), 0xFF) << "no EEPROM port";
    // The I/O area ends below 0x808000. If it repeated here too, the address would reach offset
    // 0x181, the sound latch, and PsndCode would become 0x55.
    CpsBusWriteByte(0x808181, 0x55);
    EXPECT_EQ(PsndCode, 0) << "outside the I/O area";
  }
}

}  // namespace
