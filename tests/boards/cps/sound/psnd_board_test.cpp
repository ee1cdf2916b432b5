#include "boards/cps/sound/psnd_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cps_sound_kit.h"
#include "cpu/z80/kobz.h"
#include "cpu/z80/z80.h"
#include "support/area_spy.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"

namespace zvtest {
namespace {

class PsndBoardTest : public CpsSoundTest {
 protected:
  void TearDown() override {
    PsndBoardStop();
    CpsSoundTest::TearDown();
  }

  // Lays out a CPS1 ROM block with the fixture as its sound program (padded
  // to nProgramSize) and OKIM6295 samples whose phrase 1 runs over the whole
  // window, then starts the board as the engine does.
  bool Start(const char* szFixture, int nProgramSize = 0x8000, int nRate = 44100, int nLen = 735, int nFastIrq = 0) {
    std::vector<uint8_t> prog = ReadFixture(szFixture);
    if (prog.empty()) return false;
    nCpsBoardGen = 1;
    nCpsSoundProgramSize = nProgramSize;
    nCpsOkiSampleSize = CpsOkiWindowSize;
    EXPECT_EQ(CpsEngineAlloc(), 0);
    bCpsFastSoundIrq = nFastIrq;
    std::copy_n(prog.begin(), std::min<std::size_t>(prog.size(), nProgramSize), pCpsSoundProgram);
    std::vector<uint8_t> samples = NoiseBytes(CpsOkiWindowSize, 7);
    std::fill_n(samples.begin(), 0x400, 0);
    const uint8_t phrase[6] = {0x00, 0x04, 0x00, 0x00, 0x0B, 0xFF};  // bytes 0x400 .. 0xBFF: about half a second
    std::copy_n(phrase, 6, samples.begin() + 8);
    std::copy(samples.begin(), samples.end(), pCpsOkiSamples);
    nEmuSoundRate = nRate;
    nEmuSoundLen = nLen;
    EXPECT_EQ(PsndBoardStart(), 0);
    Z80Reset();
    return true;
  }

  static void Frames(int n, std::vector<int16_t>* out = nullptr) {
    for (int i = 0; i < n; i++) RunFrame(PsndBoardRun, out);
  }

  // The sound CPU's RAM and registers: what it has seen of the board.
  static std::vector<uint8_t> CpuView() {
    std::vector<uint8_t> v(0x800 + sizeof(KobzContext));
    for (int a = 0; a < 0x800; a++) v[a] = Z80Peek(static_cast<uint16_t>(0xD000 + a));
    std::memcpy(v.data() + 0x800, &KobzRegs, sizeof(KobzContext));
    return v;
  }
};

TEST_F(PsndBoardTest, SoundCpuReadsTheCommandAndFadeLatches) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  for (uint8_t code : {0x42, 0x00, 0xFF, 0x17}) {
    PsndCode = code;
    PsndFade = static_cast<uint8_t>(~code);
    Frames(1);
    EXPECT_EQ(Z80Peek(0xD000), code);
    EXPECT_EQ(Z80Peek(0xD005), static_cast<uint8_t>(~code));
  }
}

// Interrupt points fall every period from the frame's start, carried across
// frame ends; the one at 0 of the first frame comes before the program has
// enabled interrupts and is dropped.
TEST_F(PsndBoardTest, InterruptsOverTenFrames) {
  struct Case {
    int fast;
    int period;
    int afterFrame1, afterFrame2, afterFrame10;
  };
  for (const Case& c : {Case{0, 245, 4, 8, 41}, Case{1, 122, 8, 16, 83}}) {
    SCOPED_TRACE(c.period);
    ASSERT_TRUE(Start("cps_sound.bin", 0x8000, 44100, 735, c.fast)) << "cps_sound.bin was not assembled";
    EXPECT_EQ(nPsndIrqPeriod, c.period);
    Frames(1);
    EXPECT_EQ(Z80Peek(0xD001), c.afterFrame1);
    Frames(1);
    EXPECT_EQ(Z80Peek(0xD001), c.afterFrame2);
    Frames(8);
    EXPECT_EQ(Z80Peek(0xD001), c.afterFrame10);
    PsndBoardStop();
    CpsEngineFree();
  }
}

TEST_F(PsndBoardTest, FmAndAdpcmWritesReachTheChips) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  std::vector<int16_t> out(2 * 735);
  Frames(2, &out);
  const uint8_t* fm = PsndFmRegs();
  EXPECT_EQ(fm[0x20], 0xC7);
  EXPECT_EQ(fm[0x2F], 0x4A);
  EXPECT_EQ(fm[0xFF], 0x0F);
  EXPECT_EQ(fm[0x08], 0x7F) << "the last key-on";
  for (const YM2151OperatorInfo& op : pYM2151Chips[0].Oper) EXPECT_TRUE(op.bKeyOn);
  EXPECT_EQ(nOKIM6295Status[0], 0x0F) << "all four voices started";
  EXPECT_EQ(Z80Peek(0xD003), 0x0F) << "the status the sound CPU read";
  EXPECT_GT(Energy(out), 0);
  EXPECT_NE(out[0], out[1000]);
}

TEST_F(PsndBoardTest, KodbHandlers) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  EXPECT_EQ(pZ80ReadHandler, PsndZ80Read);
  PsndBoardStop();
  bCpsQuirkKodb = 1;
  ASSERT_EQ(PsndBoardStart(), 0);
  EXPECT_EQ(pZ80ReadHandler, PsndZ80ReadAlt);
  EXPECT_EQ(pZ80WriteHandler, PsndZ80WriteAlt);
  PsndCode = 0x33;
  PsndFade = 0x44;
  EXPECT_EQ(PsndZ80ReadAlt(0xE800), 0x33);
  EXPECT_EQ(PsndZ80ReadAlt(0xF00A), 0) << "no fade latch";
  PsndZ80WriteAlt(0xE000, 0x28);
  PsndZ80WriteAlt(0xE001, 0x55);
  EXPECT_EQ(PsndFmRegs()[0x28], 0x55);
  PsndZ80WriteAlt(0xF004, 1);
  EXPECT_EQ(PsndZBank(), 0) << "no bank switching";
  EXPECT_EQ(PsndZ80Read(0xF008), 0x33);
  EXPECT_EQ(PsndZ80Read(0xF00A), 0x44);
  EXPECT_EQ(PsndZ80Read(0xF003), 0);
}

// The bank window shows program offset 0x8000 + bank x 0x4000 while that
// fits the program, otherwise offset 0.
TEST_F(PsndBoardTest, BankWindow) {
  struct Case {
    int size;
    uint8_t value;
    int bank;
    int offset;
  };
  for (const Case& c : {Case{0x20000, 0x13, 3, 0x14000}, Case{0x10000, 0x01, 1, 0xC000}, Case{0x10000, 0x02, 2, 0x0000},
                        Case{0x10000, 0x00, 0, 0x8000}, Case{0xBFFF, 0x00, 0, 0x0000}}) {
    SCOPED_TRACE(c.size);
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(Start("psnd_play.bin", c.size)) << "psnd_play.bin was not assembled";
    for (int off : {0x8000, 0xC000, 0x14000}) {
      if (off < c.size) pCpsSoundProgram[off] = static_cast<uint8_t>(off >> 12);
    }
    PsndCode = c.value;
    Frames(1);
    EXPECT_EQ(PsndZBank(), c.bank);
    EXPECT_EQ(Z80Peek(0xD002), pCpsSoundProgram[c.offset]);
    EXPECT_EQ(Z80Peek(0x8000), pCpsSoundProgram[c.offset]);
    PsndBoardStop();
    CpsEngineFree();
  }
}

// An 800-sample frame: the part up to 245/1024 holds samples 0-190, the part
// from there to 256/1024 samples 191-199.
TEST_F(PsndBoardTest, SamplesOfAFramePart) {
  if (!Start("cps_sound.bin", 0x8000, 48000, 800)) GTEST_SKIP() << "cps_sound.bin was not assembled";
  constexpr int16_t kMark = 0x1234;
  std::vector<int16_t> out(2 * 800, kMark);
  pEmuSoundOut = out.data();
  auto written = [&] {
    int n = 0;
    while (n < 800 && out[2 * n] != kMark) n++;
    for (int i = n; i < 800; i++) EXPECT_EQ(out[2 * i + 1], kMark) << i;
    return n;
  };
  PsndBoardRun(0, 245);
  EXPECT_EQ(written(), 191);
  PsndBoardRun(245, 256);
  EXPECT_EQ(written(), 200);
  PsndBoardRun(256, 1024);
  EXPECT_EQ(written(), 800);
}

// The front-end sets the frame's length after the game has started; the
// board's buffers follow it, whatever it was at the start.
TEST_F(PsndBoardTest, FrameLengthSetAfterTheStart) {
  for (int startLen : {0, 400, 800, 2000}) {
    SCOPED_TRACE(startLen);
    ASSERT_TRUE(Start("psnd_play.bin", 0x8000, 48000, startLen)) << "psnd_play.bin was not assembled";
    nEmuSoundLen = 800;
    constexpr int16_t kMark = 0x7123;
    std::vector<int16_t> out(2 * 800, kMark);
    Frames(3, &out);
    EXPECT_EQ(std::count(out.begin(), out.end(), kMark), 0);
    EXPECT_GT(Energy(out), 0);
    PsndBoardStop();
    CpsEngineFree();
  }
}

// The chips run whether or not there is an output buffer and whether or not
// sound is on, so the sound CPU sees the same chip status in every case.
TEST_F(PsndBoardTest, SoundCpuSeesTheSameChipsWithoutOutput) {
  struct Case {
    int rate;
    bool buffer;
  };
  std::vector<std::vector<uint8_t>> views;
  std::vector<int> restartCounts;
  for (const Case& c : {Case{44100, true}, Case{44100, false}, Case{0, false}}) {
    ASSERT_TRUE(Start("psnd_play.bin", 0x8000, c.rate, c.rate ? 735 : 0)) << "psnd_play.bin was not assembled";
    std::vector<int16_t> out(2 * 735);
    int restarts = 0;
    for (int f = 0; f < 40; f++) {
      const int32_t left = OKIM6295[0].Voice[0].nRemaining;
      Frames(1, c.buffer ? &out : nullptr);
      restarts += OKIM6295[0].Voice[0].nRemaining > left;
    }
    restartCounts.push_back(restarts);
    views.push_back(CpuView());
    PsndBoardStop();
    CpsEngineFree();
  }
  EXPECT_GE(restartCounts[0], 2) << "the first start and at least one more after the voice ended";
  EXPECT_EQ(restartCounts[1], restartCounts[0]);
  EXPECT_EQ(restartCounts[2], restartCounts[0]);
  EXPECT_EQ(views[1], views[0]);
  EXPECT_EQ(views[2], views[0]);
}

ScanFn BoardScan() {
  return [](int nAction, int*) { PsndBoardScan(nAction & (EmuScanRead | EmuScanWrite)); };
}

TEST_F(PsndBoardTest, StateAreas) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  AreaSpy spy;
  PsndBoardScan(0);
  std::vector<std::string> names = spy.Names();
  const std::vector<std::string> head = {"nZExtra", "nIrqNext", "Kobz", "nZ80IrqData"};
  const std::vector<std::string> tail = {"FmReg",     "nFmSel",   "nPsndZBank", "PsndZRam",
                                         "YM2151[0]", "PsndCode", "PsndFade"};
  ASSERT_GT(names.size(), head.size() + tail.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), names.begin()));
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), names.end() - static_cast<long>(tail.size())));
  for (std::size_t i = head.size(); i < names.size() - tail.size(); i++) {
    EXPECT_NE(names[i].find("OKIM6295"), std::string::npos) << names[i];
  }
  const auto& a = spy.Areas();
  EXPECT_EQ(a[a.size() - 7].nLen, 256);
  EXPECT_EQ(a[a.size() - 4].nLen, 0x800);
}

// Save, run, load, run: the same samples, also when the state is loaded into
// a board that has since been stopped, started again and run elsewhere. (An
// OKIM6295 whose state leaves out its last outputs resumes from its next
// chip samples: the first samples after a load are then compared only once
// the chip saves them.)
TEST_F(PsndBoardTest, SaveRunLoadRunGivesTheSameSamples) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  const std::vector<std::string> names = Measure(BoardScan(), EmuScanVolatile).names;
  const bool okiOutputsSaved = std::any_of(names.begin(), names.end(), [](const std::string& n) {
    return n.find("OKIM6295") != std::string::npos && n.find("CurOut") != std::string::npos;
  });
  const long from = okiOutputsSaved ? 0 : 2 * 12;
  PsndCode = 1;
  Frames(7);
  const std::vector<uint8_t> state = Save(BoardScan(), EmuScanVolatile);
  std::vector<int16_t> first(2 * 735 * 6);
  std::vector<int16_t> frame(2 * 735);
  for (int f = 0; f < 6; f++) {
    Frames(1, &frame);
    std::copy(frame.begin(), frame.end(), first.begin() + f * 2 * 735);
  }
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    if (restart) {
      PsndBoardStop();
      PsndBoardStart();
      PsndCode = 2;
      Frames(3);
    }
    ASSERT_TRUE(Load(BoardScan(), EmuScanVolatile, state));
    EXPECT_EQ(PsndZBank(), 1);
    EXPECT_EQ(Z80Peek(0x8000), pCpsSoundProgram[0]) << "bank 1 of a 32 KB program shows offset 0";
    for (int f = 0; f < 6; f++) {
      Frames(1, &frame);
      const long skip = f == 0 ? from : 0;
      ASSERT_TRUE(std::equal(frame.begin() + skip, frame.end(), first.begin() + f * 2 * 735 + skip)) << "frame " << f;
    }
  }
}

// The bank window comes back from the saved bank number, not from the bank
// the sound CPU last selected.
TEST_F(PsndBoardTest, LoadRebuildsTheBankWindow) {
  if (!Start("psnd_play.bin", 0x20000)) GTEST_SKIP() << "psnd_play.bin was not assembled";
  pCpsSoundProgram[0xC000] = 0xC1;
  pCpsSoundProgram[0x10000] = 0xD2;
  PsndCode = 1;
  Frames(1);
  ASSERT_EQ(Z80Peek(0x8000), 0xC1);
  const std::vector<uint8_t> state = Save(BoardScan(), EmuScanVolatile);
  PsndCode = 2;
  Frames(1);
  ASSERT_EQ(Z80Peek(0x8000), 0xD2);
  ASSERT_TRUE(Load(BoardScan(), EmuScanVolatile, state));
  EXPECT_EQ(Z80Peek(0x8000), 0xC1);
  EXPECT_EQ(Z80Peek(0xD002), 0xC1);
}

// A state with timing and bank values the board never makes is brought back
// into range: the following frames stay inside their buffers.
TEST_F(PsndBoardTest, HostileStateIsClamped) {
  if (!Start("psnd_play.bin")) GTEST_SKIP() << "psnd_play.bin was not assembled";
  Frames(2);
  std::vector<uint8_t> state = Save(BoardScan(), EmuScanVolatile);
  const int32_t bad[2] = {INT_MIN, -1000000};  // nZExtra, nIrqNext
  std::memcpy(state.data(), bad, sizeof bad);
  ASSERT_TRUE(Load(BoardScan(), EmuScanVolatile, state));
  std::vector<int16_t> out(2 * 735);
  Frames(3, &out);
  EXPECT_GT(Energy(out), 0);
}

TEST_F(PsndBoardTest, StartNeedsAProgramOf32KB) {
  nCpsBoardGen = 1;
  nCpsSoundProgramSize = 0x7FFF;
  nCpsOkiSampleSize = CpsOkiWindowSize;
  ASSERT_EQ(CpsEngineAlloc(), 0);
  EXPECT_EQ(PsndBoardStart(), 1);
  EXPECT_EQ(PsndBoardStop(), 0);
  CpsEngineFree();
  nCpsSoundProgramSize = 0x8000;
  EXPECT_EQ(PsndBoardStart(), 1) << "no program region";
  EXPECT_EQ(PsndBoardStop(), 0);
}

}  // namespace
}  // namespace zvtest
