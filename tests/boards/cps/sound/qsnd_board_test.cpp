#include "boards/cps/sound/qsnd_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boards/cps/cps_config.h"
#include "core/emu.h"
#include "core/sound/qsound/qsound.h"
#include "cps_sound_kit.h"
#include "cpu/z80/z80.h"
#include "cpu/z80/z80_debug.h"
#include "support/area_spy.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"

namespace zvtest {
namespace {

// A QSound board on its own: the sound-program region, the QSound samples and
// the two shared RAM areas are buffers of the test.
class QsndBoardTest : public CpsSoundTest {
 protected:
  void TearDown() override {
    QsndBoardStop();
    CpsSoundTest::TearDown();
  }

  // bCps1: a QSound CPS1 board, whose 0x40000-byte region holds the data
  // image in its lower half and the opcode image in its upper half (the
  // decoder's layout; here both are the fixture, except the byte at 0x0100
  // of the data image). Otherwise a CPS2 board with the fixture as loaded.
  bool Start(bool bCps1, int nRate = 44100, int nLen = 735) {
    std::vector<uint8_t> prog = ReadFixture("qsnd_play.bin");
    if (prog.empty()) return false;
    nCpsBoardGen = bCps1 ? 1 : 2;
    bCpsQsndBoard = bCps1 ? 1 : 0;
    region_.assign(bCps1 ? 0x40000 : 0x20000, 0);
    nCpsSoundProgramSize = static_cast<int32_t>(region_.size());
    std::copy(prog.begin(), prog.end(), region_.begin());
    if (bCps1) {
      std::copy(prog.begin(), prog.end(), region_.begin() + 0x20000);
      region_[0x100] = 0x3D;  // dec a
      pCpsSoundProgram = region_.data() + 0x20000;
    } else {
      pCpsSoundProgram = region_.data();
    }
    StartBoard(nRate, nLen);
    return true;
  }

  // Starts the board on region_ and pCpsSoundProgram as the caller left
  // them, with the samples and both shared RAM areas of the test.
  void StartBoard(int nRate = 44100, int nLen = 735) {
    samples_ = NoiseBytes(0x10000, 3);
    pCpsQsndSamples = samples_.data();
    nCpsQsndSampleSize = static_cast<int32_t>(samples_.size());
    ramC0_.assign(0x1000, 0);
    ramF0_.assign(0x1000, 0);
    pCpsZRamC0 = ramC0_.data();
    pCpsZRamF0 = ramF0_.data();
    nEmuSoundRate = nRate;
    nEmuSoundLen = nLen;
    EXPECT_EQ(QsndBoardStart(), 0);
    Z80Reset();
  }

  // Queues QSound register writes for the sound CPU, as the main CPU does.
  void Queue(std::initializer_list<std::pair<int, unsigned>> writes) {
    int n = 0;
    for (const auto& [reg, value] : writes) {
      ramC0_[0x10 + 3 * n] = static_cast<uint8_t>(reg);
      ramC0_[0x11 + 3 * n] = static_cast<uint8_t>(value >> 8);
      ramC0_[0x12 + 3 * n] = static_cast<uint8_t>(value);
      n++;
    }
    ramC0_[0] = static_cast<uint8_t>(n);
  }

  // Channel 0 playing the whole sample region in a loop.
  void KeyOnChannel0() {
    Queue({{15 * 8 + 0, 0x0000},  // channel 0's bank (in channel 15's registers)
           {1, 0x0000},           // start
           {5, 0xFFFF},           // end
           {4, 0x8000},           // loop length
           {6, 0x4000},           // volume
           {128, 0x0120},         // centre
           {2, 0x1000}});         // pitch: key on
  }

  static void Frames(int n, std::vector<int16_t>* out = nullptr) {
    for (int i = 0; i < n; i++) RunFrame(QsndBoardRun, out);
  }

  std::vector<uint8_t> region_, samples_, ramC0_, ramF0_;
};

TEST_F(QsndBoardTest, RegisterWriteThroughSharedRam) {
  if (!Start(false)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  Queue({{5, 0x1234}, {0x86, 0x0130}});
  Frames(1);
  EXPECT_EQ(ramC0_[0], 0) << "the sound CPU took the queue";
  EXPECT_EQ(QChan[0].nEnd, 0x1234 * 4096);
  EXPECT_EQ(QChan[6].nPanRight, 0x130 - 272 + 8);
}

TEST_F(QsndBoardTest, RegisterWriteHandlers) {
  if (!Start(false)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  QsndZ80Write(0xD000, 0x12);
  QsndZ80Write(0xD001, 0x34);
  QsndZ80Write(0xD002, 0x05);
  EXPECT_EQ(QChan[0].nEnd, 0x1234 * 4096);
  EXPECT_EQ(QsndZ80Read(0xD007), 0x80);
  for (uint16_t a : {0xD000, 0xD002, 0xD006, 0xE000}) EXPECT_EQ(QsndZ80Read(a), 0) << a;
  for (uint16_t port : {0x00, 0x7F, 0xFF}) EXPECT_EQ(QsndZ80In(port), 0);
}

// Interrupts fall at 242, 484, 726 and 968 of the first frame and carry on
// at 186, 428, 670 and 912 of the second.
TEST_F(QsndBoardTest, InterruptsOverTenFrames) {
  for (bool cps1 : {false, true}) {
    SCOPED_TRACE(cps1);
    ASSERT_TRUE(Start(cps1)) << "qsnd_play.bin was not assembled";
    EXPECT_EQ(nQsndZ80Cycles, cps1 ? 100000 : 133333);
    Frames(1);
    EXPECT_EQ(ramF0_[0], 4);
    Frames(1);
    EXPECT_EQ(ramF0_[0], 8);
    Frames(8);
    EXPECT_EQ(ramF0_[0], 42);
    QsndBoardStop();
  }
}

// The bank window starts at 0x8000 + bank x 0x4000 of the image the sound CPU
// reads while it fits that image, otherwise at its start.
TEST_F(QsndBoardTest, BankWindow) {
  struct Case {
    bool cps1;
    uint8_t value;
    int offset;  // in the data image
  };
  for (const Case& c : {Case{true, 5, 0x1C000}, Case{true, 6, 0}, Case{true, 0x13, 0x14000}, Case{false, 5, 0x1C000},
                        Case{false, 6, 0}}) {
    SCOPED_TRACE(c.cps1);
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(Start(c.cps1)) << "qsnd_play.bin was not assembled";
    region_[0x14000] = 0x14;
    region_[0x1C000] = 0x1C;
    ramC0_[1] = c.value;
    Frames(1);
    EXPECT_EQ(QsndZBank(), c.value & 0x0F);
    EXPECT_EQ(ramC0_[2], region_[c.offset]);
    QsndBoardStop();
  }
}

// On QSound CPS1 the byte at 0x0100 is read from the data image, while the
// instruction there is fetched from the opcode image.
TEST_F(QsndBoardTest, OpcodesAndDataFromTheirImages) {
  for (bool cps1 : {false, true}) {
    SCOPED_TRACE(cps1);
    ASSERT_TRUE(Start(cps1)) << "qsnd_play.bin was not assembled";
    Frames(1);
    EXPECT_EQ(ramC0_[5], 0x5A) << "inc a ran";
    EXPECT_EQ(ramC0_[4], cps1 ? 0x3D : 0x3C);
    EXPECT_EQ(ramC0_[3], 0x80) << "the chip is ready";
    QsndBoardStop();
  }
}

TEST_F(QsndBoardTest, KeyOnGivesSound) {
  if (!Start(true)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  std::vector<int16_t> out(2 * 735);
  Frames(2, &out);
  EXPECT_EQ(Energy(out), 0);
  KeyOnChannel0();
  Frames(1, &out);
  Frames(1, &out);
  EXPECT_TRUE(QChan[0].bKeyOn);
  EXPECT_GT(Energy(out), 0);
}

// The frame's length set after the start and frames without an output
// buffer: renders stay inside the frame, and the chip runs on either way.
TEST_F(QsndBoardTest, FrameLengthAndNoOutput) {
  if (!Start(false, 48000, 0)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  KeyOnChannel0();
  Frames(1);
  const int32_t pos = QChan[0].nPosition;
  Frames(1);
  EXPECT_NE(QChan[0].nPosition, pos) << "the chip ran without an output buffer";
  nEmuSoundLen = 800;
  std::vector<int16_t> out(2 * 800, 0x7123);
  Frames(1, &out);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0x7123), 0);
}

// With sound off the chip runs at the rate it would have by default, so its
// channels move on as they do with sound.
TEST_F(QsndBoardTest, ChipRunsWithSoundOff) {
  std::vector<int32_t> positions;
  for (int rate : {44100, 0}) {
    ASSERT_TRUE(Start(false, rate, rate ? 735 : 0)) << "qsnd_play.bin was not assembled";
    KeyOnChannel0();
    std::vector<int16_t> out(2 * 735);
    for (int f = 0; f < 5; f++) Frames(1, rate ? &out : nullptr);
    positions.push_back(QChan[0].nPosition);
    QsndBoardStop();
  }
  EXPECT_NE(positions[0], 0);
  EXPECT_EQ(positions[1], positions[0]);
}

ScanFn BoardScan() {
  return [](int nAction, int*) { QsndBoardScan(nAction & (EmuScanRead | EmuScanWrite)); };
}

TEST_F(QsndBoardTest, StateAreas) {
  if (!Start(false)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  AreaSpy spy;
  QsndBoardScan(0);
  EXPECT_EQ(spy.Names(), (std::vector<std::string>{"nZExtra", "nIrqNext", "Kobz", "nZ80IrqData", "nQsndZBank", "QChan",
                                                   "nQsndDataHigh", "nQsndDataLow"}));
}

TEST_F(QsndBoardTest, SaveRunLoadRunGivesTheSameSamples) {
  if (!Start(true)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  KeyOnChannel0();
  ramC0_[1] = 5;
  Frames(3);
  const std::vector<uint8_t> state = Save(BoardScan(), EmuScanVolatile);
  const std::vector<uint8_t> ramC0 = ramC0_, ramF0 = ramF0_;
  std::vector<int16_t> first(2 * 735 * 5), frame(2 * 735);
  for (int f = 0; f < 5; f++) {
    Frames(1, &frame);
    std::copy(frame.begin(), frame.end(), first.begin() + f * 2 * 735);
  }
  ASSERT_GT(Energy(first), 0);
  // Another bank and other channels meanwhile; the shared RAM is the RAM
  // block's and comes back with it.
  ramC0_[1] = 6;
  Queue({{2, 0x2000}, {6, 0x1000}});
  Frames(2);
  ASSERT_TRUE(Load(BoardScan(), EmuScanVolatile, state));
  std::copy(ramC0.begin(), ramC0.end(), ramC0_.begin());
  std::copy(ramF0.begin(), ramF0.end(), ramF0_.begin());
  EXPECT_EQ(QsndZBank(), 5);
  EXPECT_EQ(Z80Peek(0x8000), region_[0x1C000]) << "the window of the saved bank";
  for (int f = 0; f < 5; f++) {
    Frames(1, &frame);
    ASSERT_TRUE(std::equal(frame.begin(), frame.end(), first.begin() + f * 2 * 735)) << "frame " << f;
  }
}

// A state taken between the data writes and the register write of the
// sound CPU: the write completes after the load with the saved data.
TEST_F(QsndBoardTest, LoadResumesARegisterWrite) {
  if (!Start(false)) GTEST_SKIP() << "qsnd_play.bin was not assembled";
  QsndZ80Write(0xD000, 0x12);
  QsndZ80Write(0xD001, 0x34);
  const std::vector<uint8_t> state = Save(BoardScan(), EmuScanVolatile);
  QsndZ80Write(0xD000, 0x56);
  QsndZ80Write(0xD001, 0x78);
  ASSERT_TRUE(Load(BoardScan(), EmuScanVolatile, state));
  QsndZ80Write(0xD002, 0x05);
  EXPECT_EQ(QChan[0].nEnd, 0x1234 * 4096);
}

// The addresses of program whose bytes the sound CPU fetches as opcodes
// (prefixes included) when it runs from address 0 until it loops on one
// instruction. Each step fetches its opcode bytes first, one advance of R
// apiece, except DD CB d op and FD CB d op: they fetch two and read d and op
// as operands, but advance R by 3. Every other byte read is an operand or
// data.
std::vector<bool> OpcodeFetches(const std::vector<uint8_t>& program) {
  std::vector<uint8_t> ram(0x10000, 0);
  std::copy(program.begin(), program.begin() + std::min<std::size_t>(program.size(), 0x8000), ram.begin());
  std::vector<bool> opcode(0x8000, false);
  EXPECT_EQ(Z80DebugMapFlatRam(ram.data()), 0);
  Z80Reset();
  for (int step = 0; step < 10000; step++) {
    const uint16_t pc = Z80DebugGet(Z80Reg::PC);
    const uint16_t r = Z80DebugGet(Z80Reg::R);
    Z80DebugStep();
    const bool indexCb = (ram[pc] == 0xDD || ram[pc] == 0xFD) && ram[(pc + 1) & 0xFFFF] == 0xCB;
    const int fetches = indexCb ? 2 : (Z80DebugGet(Z80Reg::R) - r) & 0x7F;
    for (int i = 0; i < fetches; i++) opcode[(pc + i) & 0x7FFF] = true;
    if (Z80DebugGet(Z80Reg::PC) == pc) {
      Z80Exit();
      return opcode;
    }
  }
  ADD_FAILURE() << "the program never reached its closing loop";
  Z80Exit();
  return opcode;
}

// A program encrypted with a family's keys runs on the QSound CPS1 board
// once its family's decoder has made the two images, and leaves in shared
// RAM what the plain program leaves on a board without encryption. Run as
// loaded, or decoded with another family's keys, it never signs.
TEST_F(QsndBoardTest, EncryptedProgramRunsOnceDecoded) {
  const std::vector<uint8_t> plain = ReadFixture("qsnd_sign.bin");
  if (plain.empty()) GTEST_SKIP() << "qsnd_sign.bin was not assembled";
  ASSERT_EQ(plain.size(), 0x8000u);
  const auto Signed = [this] { return std::equal(ramC0_.begin(), ramC0_.begin() + 4, "ZVQS"); };

  // The plain program on a board that fetches opcodes and data from one image.
  nCpsBoardGen = 2;
  region_.assign(0x20000, 0);
  std::copy(plain.begin(), plain.end(), region_.begin());
  nCpsSoundProgramSize = 0x20000;
  pCpsSoundProgram = region_.data();
  StartBoard();
  Frames(2);
  ASSERT_TRUE(Signed()) << "the plain program signs";
  const std::vector<uint8_t> want = ramC0_;
  QsndBoardStop();

  const std::vector<bool> opcode = OpcodeFetches(plain);
  ASSERT_GT(std::count(opcode.begin(), opcode.end(), true), 40);
  for (std::size_t f = 0; f < std::size(kCpsZFamilies); f++) {
    const CpsZFamily& family = kCpsZFamilies[f];
    SCOPED_TRACE(family.szName);
    std::vector<uint8_t> rom(0x20000, 0xFF);
    for (int a = 0; a < 0x8000; a++) rom[a] = CpsZEncrypt(plain[a], a, family.keys, opcode[a]);
    enum class Image { Decoded, AsLoaded, OtherFamily };
    for (Image image : {Image::Decoded, Image::AsLoaded, Image::OtherFamily}) {
      SCOPED_TRACE(static_cast<int>(image));
      nCpsBoardGen = 1;
      bCpsQsndBoard = 1;
      region_.assign(0x40000, 0);
      std::copy(rom.begin(), rom.end(), region_.begin());
      nCpsSoundProgramSize = 0x40000;
      pCpsSoundProgram = region_.data();
      if (image == Image::AsLoaded) {
        std::copy(rom.begin(), rom.begin() + 0x8000, region_.begin() + 0x20000);
        pCpsSoundProgram = region_.data() + 0x20000;
      } else {
        const CpsZFamily& by = kCpsZFamilies[image == Image::Decoded ? f : (f + 1) % std::size(kCpsZFamilies)];
        ASSERT_EQ(by.pDecode(), 0);
      }
      StartBoard();
      Frames(2);
      if (image == Image::Decoded) {
        EXPECT_EQ(ramC0_, want);
      } else {
        EXPECT_FALSE(Signed());
      }
      QsndBoardStop();
    }
  }
}

TEST_F(QsndBoardTest, StartNeedsProgramAndSharedRam) {
  std::vector<uint8_t> region(0x40000);
  nCpsBoardGen = 2;
  pCpsSoundProgram = region.data();
  std::vector<uint8_t> ram(0x1000);
  pCpsZRamC0 = pCpsZRamF0 = ram.data();
  struct Case {
    int qsnd;
    int size;
    bool ram;
    int result;
  };
  for (const Case& c : {Case{0, 0x7FFF, true, 1}, Case{0, 0x8000, true, 0}, Case{0, 0x8000, false, 1},
                        Case{1, 0x8000, true, 1}, Case{1, 0x10000, true, 0}}) {
    bCpsQsndBoard = c.qsnd;
    nCpsSoundProgramSize = c.size;
    pCpsSoundProgram = region.data() + (c.qsnd ? c.size / 2 : 0);
    pCpsZRamF0 = c.ram ? ram.data() : nullptr;
    EXPECT_EQ(QsndBoardStart(), c.result) << c.qsnd << " " << c.size;
    EXPECT_EQ(QsndBoardStop(), 0);
  }
  pCpsSoundProgram = nullptr;
  nCpsSoundProgramSize = 0x10000;
  EXPECT_EQ(QsndBoardStart(), 1);
}

}  // namespace
}  // namespace zvtest
