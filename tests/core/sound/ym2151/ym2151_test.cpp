#include "core/sound/ym2151/ym2151.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/emu.h"
#include "support/scan_helper.h"

namespace {

constexpr int kClock = 3579545;  // the clock the reference values are given for
constexpr unsigned kRate = 44100;

struct Stereo {
  std::vector<int16_t> l, r;
};

// Interrupt and port callbacks record what they see.
std::vector<int> gIrqEdges;
int gIrqRenderCall = -1;  // render call during which the line last rose
int gRenderCall = 0;
std::vector<std::pair<int, int>> gPortCalls;
void RecordIrq(int state) {
  gIrqEdges.push_back(state);
  if (state) gIrqRenderCall = gRenderCall;
}
void RecordPort(int port, int value) { gPortCalls.emplace_back(port, value); }

class Ym2151Test : public ::testing::Test {
 protected:
  void SetUp() override {
    gIrqEdges.clear();
    gPortCalls.clear();
    gIrqRenderCall = -1;
    gRenderCall = 0;
    ASSERT_EQ(YM2151Init(1, kClock, kRate), 0);
  }
  void TearDown() override { YM2151Exit(); }

  static YM2151ChipInfo& Chip() { return pYM2151Chips[0]; }
  static YM2151OperatorInfo& Op(int slot) { return Chip().Oper[slot]; }
  static void W(unsigned r, unsigned d) { ASSERT_EQ(YM2151Write(0, r, d), 0); }

  static Stereo Render(int n) {
    Stereo s;
    s.l.assign(n, 0x5555);
    s.r.assign(n, 0x5555);
    int16_t* bufs[2] = {s.l.data(), s.r.data()};
    EXPECT_EQ(YM2151Render(0, bufs, n), 0);
    gRenderCall++;
    return s;
  }
  // Renders n samples one call at a time.
  static void RenderSingly(int n) {
    for (int i = 0; i < n; i++) Render(1);
  }

  // A plain sine on channel c: connection 7, only C2 heard, fastest attack,
  // no decay, both sides on.
  static void SineVoice(int c, unsigned kc, unsigned mul = 1) {
    W(0x20 + c, 0xC7);
    W(0x28 + c, kc);
    for (int k = 0; k < 4; k++) {
      const int slot = c + 8 * k;
      W(0x40 + slot, mul);
      W(0x60 + slot, k == 3 ? 0 : 127);
      W(0x80 + slot, 0x1F);
      W(0xA0 + slot, 0);
      W(0xC0 + slot, 0);
      W(0xE0 + slot, 0x0F);
    }
    W(0x08, 0x40 | c);
  }

  // Rising zero crossings per second of the left output.
  static double MeasuredFrequency(const std::vector<int16_t>& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); i++) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(s.size());
  }
};

// ---------------------------------------------------------------------------
// Tables

TEST_F(Ym2151Test, GlobalTablesHitTheirReferenceValues) {
  EXPECT_EQ(YM2151ExpTable[0], 8168);
  EXPECT_EQ(YM2151ExpTable[1], -8168);
  EXPECT_EQ(YM2151ExpTable[2], 8148);
  EXPECT_EQ(YM2151ExpTable[510], 4096);
  EXPECT_EQ(YM2151ExpTable[512], 4084);
  EXPECT_EQ(YM2151ExpTable[YM2151ExpTableLen - 2], YM2151ExpTable[510] >> 12);

  EXPECT_EQ(YM2151LogSinTable[0], 4274u);
  EXPECT_EQ(YM2151LogSinTable[255], 0u);
  EXPECT_EQ(YM2151LogSinTable[256], 0u);
  EXPECT_EQ(YM2151LogSinTable[511], 4274u);
  EXPECT_EQ(YM2151LogSinTable[512], 4275u);
  EXPECT_EQ(YM2151LogSinTable[1023], 4275u);
  for (int k = 0; k < 1024; k++) ASSERT_EQ(YM2151LogSinTable[k] & 1, k >= 512 ? 1u : 0u) << k;

  EXPECT_EQ(YM2151D1lTable[0], 0u);
  EXPECT_EQ(YM2151D1lTable[1], 32u * 65536);
  EXPECT_EQ(YM2151D1lTable[14], 448u * 65536);
  EXPECT_EQ(YM2151D1lTable[15], 992u * 65536);
}

TEST_F(Ym2151Test, ChipTablesHitTheirReferenceValues) {
  const YM2151ChipInfo& c = Chip();
  EXPECT_EQ(c.nLfoCounterStep, 1298u);
  EXPECT_EQ(c.FreqTable[768], 26304u);
  EXPECT_EQ(c.FreqTable[3 * 768], 105408u);  // octave 2 holds base(i) itself
  for (int i = 0; i < 768; i++) {
    ASSERT_EQ(c.FreqTable[i], c.FreqTable[768]) << "lower guard " << i;
    ASSERT_EQ(c.FreqTable[9 * 768 + i], c.FreqTable[9 * 768 - 1]) << "upper guard " << i;
    ASSERT_EQ(c.FreqTable[10 * 768 + i], c.FreqTable[9 * 768 - 1]) << "upper guard " << i;
  }
  // KC 0x4A (octave 4, semitone 8): base(512) = 167360, shifted up twice.
  EXPECT_EQ(c.FreqTable[5 * 768 + 512], 167360u << 2);

  const uint32_t rates34[] = {10, 11, 13, 16, 20, 23};
  for (int i = 0; i < 6; i++) EXPECT_EQ(c.RateTable[34 + i], rates34[i]) << 34 + i;
  const uint32_t rates88[] = {110822, 138528, 166233, 193939};
  for (int i = 0; i < 4; i++) EXPECT_EQ(c.RateTable[88 + i], rates88[i]) << 88 + i;
  for (int e = 0; e < 34; e++) EXPECT_EQ(c.RateTable[e], 0u) << e;
  for (int e = 92; e < 128; e++) EXPECT_EQ(c.RateTable[e], 221644u) << e;

  EXPECT_EQ(c.TimerAPeriods[0], 52914003);
  EXPECT_EQ(c.TimerAPeriods[1023], 51673);
  EXPECT_EQ(c.TimerBPeriods[0], 211656015);
  EXPECT_EQ(c.TimerBPeriods[255], 826781);

  const uint32_t noise[] = {5194, 5357, 5519, 5681};
  for (int i = 0; i < 4; i++) EXPECT_EQ(c.NoiseSteps[i], noise[i]) << i;
  EXPECT_EQ(c.NoiseSteps[30], 83116u);
  EXPECT_EQ(c.NoiseSteps[31], 83116u);

  // DT1 offsets are the base values times clock / rate (81.17).
  EXPECT_EQ(c.Dt1Table[0][31], 0);
  EXPECT_EQ(c.Dt1Table[1][4], 81);
  EXPECT_EQ(c.Dt1Table[3][31], 1785);
  EXPECT_EQ(c.Dt1Table[7][31], -1785);
}

TEST_F(Ym2151Test, ResetLeavesEveryOperatorSilentAndEveryChannelUnheard) {
  for (int s = 0; s < 32; s++) {
    EXPECT_EQ(Op(s).nEgState, 0u);
    EXPECT_EQ(Op(s).nEgLevel, 0x3FFFFFF);
    EXPECT_EQ(Op(s).nMul2, 1u);
    EXPECT_EQ(Op(s).nPhaseStep, Chip().FreqTable[768] / 2);
  }
  for (int c = 0; c < 8; c++) EXPECT_EQ(Chip().nPanMask[c][0] | Chip().nPanMask[c][1], 0);
  EXPECT_EQ(Chip().nLfoPeriod, 1024u << 18);
  EXPECT_EQ(Chip().nNoiseStep, Chip().NoiseSteps[0]);

  // A sounding voice on a channel whose pan bits are clear stays unheard.
  SineVoice(0, 0x4A);
  W(0x20, 0x07);
  Stereo s = Render(500);
  EXPECT_TRUE(std::all_of(s.l.begin(), s.l.end(), [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(s.r.begin(), s.r.end(), [](int16_t v) { return v == 0; }));
}

TEST(Ym2151Init, StartsOnceAndRestartsAfterExit) {
  ASSERT_EQ(YM2151Init(1, kClock, 0), 0);
  EXPECT_EQ(pYM2151Chips[0].nRate, 44100u);
  YM2151Write(0, 0x28, 0x4A);
  EXPECT_EQ(YM2151Init(2, 4000000, 22050), -1);
  EXPECT_EQ(nYM2151Chips, 1u);
  EXPECT_EQ(pYM2151Chips[0].nClock, static_cast<uint32_t>(kClock));
  EXPECT_EQ(pYM2151Chips[0].Oper[0].nKc, 0x4Au);
  YM2151Exit();
  EXPECT_EQ(pYM2151Chips, nullptr);
  YM2151Exit();  // stopping twice is harmless

  ASSERT_EQ(YM2151Init(2, 4000000, 22050), 0);
  EXPECT_EQ(nYM2151Chips, 2u);
  EXPECT_EQ(pYM2151Chips[1].nRate, 22050u);
  YM2151Exit();

  EXPECT_EQ(YM2151Init(0, kClock, kRate), 1);
  EXPECT_EQ(YM2151Init(1, 0, kRate), 1);
  EXPECT_EQ(pYM2151Chips, nullptr);
}

// The CPS1 sound board clocks its chip at 3,579,540 Hz; the reference values
// above are for 3,579,545 Hz. The tables follow the clock a board passes.
TEST(Ym2151Init, TablesFollowTheBoardsClock) {
  ASSERT_EQ(YM2151Init(1, 3579540, kRate), 0);
  const YM2151ChipInfo& c = pYM2151Chips[0];
  EXPECT_EQ(c.TimerAPeriods[0], 52914077);
  EXPECT_EQ(c.TimerBPeriods[0], 211656310);
  EXPECT_EQ(c.nLfoCounterStep, 1298u);
  YM2151Write(0, 0x28, 0x4A);
  YM2151Write(0, 0x40, 0x01);
  EXPECT_EQ(c.Oper[0].nPhaseStep, 669440u);  // still 439.9 Hz
  YM2151Exit();
}

// ---------------------------------------------------------------------------
// Refused chip numbers

TEST_F(Ym2151Test, ChipNumbersNotStartedAreRefused) {
  int16_t l[4] = {7, 7, 7, 7}, r[4] = {7, 7, 7, 7};
  int16_t* bufs[2] = {l, r};
  for (int chip : {-1, 1, 1000}) {
    EXPECT_EQ(YM2151Write(chip, 0x28, 0x4A), 1);
    EXPECT_EQ(YM2151ReadStatus(chip), -1);
    EXPECT_EQ(YM2151Render(chip, bufs, 4), 1);
    EXPECT_EQ(YM2151Reset(chip), 1);
    EXPECT_EQ(YM2151SetIrqHandler(chip, RecordIrq), 1);
    EXPECT_EQ(YM2151SetPortHandler(chip, RecordPort), 1);
    EXPECT_EQ(YM2151Scan(chip, EmuScanVolatile), 1);
  }
  EXPECT_EQ(Op(0).nKc, 0u);
  EXPECT_EQ(Chip().pIrqHandler, nullptr);
  EXPECT_EQ(l[0], 7);

  // A negative count or a missing buffer is refused without stepping timer B.
  W(0x14, 0x0A);
  const int32_t before = Chip().nTimerBCounter;
  EXPECT_EQ(YM2151Render(0, bufs, -5), 1);
  EXPECT_EQ(YM2151Render(0, nullptr, 4), 1);
  int16_t* half[2] = {l, nullptr};
  EXPECT_EQ(YM2151Render(0, half, 4), 1);
  EXPECT_EQ(Chip().nTimerBCounter, before);

  YM2151Exit();
  EXPECT_EQ(YM2151Write(0, 0x28, 0x4A), 1);
  EXPECT_EQ(YM2151ReadStatus(0), -1);
  EXPECT_EQ(YM2151Render(0, bufs, 4), 1);
}

// ---------------------------------------------------------------------------
// Phase generator and output

TEST_F(Ym2151Test, KeyCode4ASoundsAt440Hz) {
  SineVoice(0, 0x4A);
  EXPECT_EQ(Op(24).nFreqIndex, 4352u);
  EXPECT_EQ(Op(24).nPhaseStep, 669440u);  // 439.9 Hz at 44,100 Hz
  Stereo s = Render(kRate);
  EXPECT_NEAR(MeasuredFrequency(s.l), 439.9, 1.5);
  EXPECT_EQ(s.l, s.r);
  EXPECT_EQ(*std::max_element(s.l.begin(), s.l.end()), 8168);
}

TEST_F(Ym2151Test, NoteCodesAndMultiplierMoveThePitchAsTheChipDoes) {
  struct Case {
    unsigned kc, mul;
    unsigned sameAsKc, sameAsMul;  // a voice that must have the same step
  };
  const Case cases[] = {
      {0x43, 1, 0x44, 1},  // note code 3 sounds like 4
      {0x47, 1, 0x48, 1},
      {0x4B, 1, 0x4C, 1},
      {0x4F, 1, 0x50, 1},  // 15 sounds like the next octave's 0
  };
  for (const Case& k : cases) {
    SineVoice(0, k.kc, k.mul);
    SineVoice(1, k.sameAsKc, k.sameAsMul);
    EXPECT_EQ(Op(24).nPhaseStep, Op(25).nPhaseStep) << std::hex << k.kc;
  }
  ASSERT_EQ(YM2151Reset(0), 0);
  SineVoice(0, 0x4A, 0);  // MUL 0: an octave below MUL 1
  EXPECT_EQ(Op(24).nPhaseStep, 669440u / 2);
  EXPECT_NEAR(MeasuredFrequency(Render(kRate).l), 220.0, 1.5);
}

TEST_F(Ym2151Test, RegistersThatRepeatAValueChangeNothing) {
  SineVoice(0, 0x4A);
  Op(24).nPhaseStep = 12345;  // a recomputation would overwrite this
  W(0x28, 0x4A);
  W(0x30, 0x00);
  W(0x40 + 24, 0x01);
  EXPECT_EQ(Op(24).nPhaseStep, 12345u);
  Op(24).nD2rStep = 777;
  W(0xC0 + 24, 0x00);  // same DT2, but the second-decay step is recomputed
  EXPECT_EQ(Op(24).nD2rStep, 0u);
}

TEST_F(Ym2151Test, HighestKeyCodeWithDt2ReadsTheUpperGuardBlocks) {
  W(0x28, 0x7E);
  W(0x30, 63 << 2);
  W(0xC0 + 24, 0xC0);  // DT2 = 3
  EXPECT_EQ(Op(24).nFreqIndex, 6911u);  // the highest octave-7 entry
  EXPECT_EQ(Op(24).nFreqIndex + Op(24).nDt2Offset, 7519u);
  EXPECT_EQ(Op(24).nPhaseStep, Chip().FreqTable[9 * 768 - 1] / 2);
}

TEST_F(Ym2151Test, PhaseModulationBeforeTheFirstKeyCodeStaysInsideTheTable) {
  // PMS 7 with a full negative square PM asks for 512 indices below the
  // channel's index before any KC write.
  W(0x1B, 0x01);  // square
  W(0x19, 0x80 | 127);
  W(0x38, 0x70);           // PMS 7
  Chip().nLfoPhase = 200;  // the negative half of the square
  Render(1);
  ASSERT_EQ(Chip().nLfoPm, -127);
  const uint32_t phase = Op(0).nPhase;
  Render(1);
  // -508 from the KC 0 index lands in the lower guard block: the KC 0 step.
  EXPECT_EQ(Op(0).nPhase - phase, Chip().FreqTable[768] / 2);
}

TEST_F(Ym2151Test, OneChannelNeverClipsButEightDo) {
  auto fullVoice = [&](int c) {
    W(0x20 + c, 0xC7);
    W(0x28 + c, 0x4A);
    for (int k = 0; k < 4; k++) {
      W(0x60 + c + 8 * k, 0);
      W(0x80 + c + 8 * k, 0x1F);
      W(0xE0 + c + 8 * k, 0x0F);
    }
    W(0x08, 0x78 | c);
  };
  fullVoice(0);
  Stereo one = Render(4000);
  const int16_t peak = *std::max_element(one.l.begin(), one.l.end());
  EXPECT_GT(peak, 32000);
  EXPECT_LE(peak, 32672);
  EXPECT_GT(*std::min_element(one.l.begin(), one.l.end()), -32768);

  for (int c = 1; c < 8; c++) fullVoice(c);
  Stereo all = Render(4000);
  EXPECT_EQ(*std::max_element(all.l.begin(), all.l.end()), 32767);
  EXPECT_EQ(*std::min_element(all.l.begin(), all.l.end()), -32768);
  EXPECT_EQ(all.l, all.r);
}

TEST_F(Ym2151Test, PanBitsChooseTheSides) {
  SineVoice(0, 0x4A);
  W(0x20, 0x47);  // left only
  SineVoice(1, 0x30);
  W(0x21, 0x87);  // right only
  Stereo s = Render(2000);
  EXPECT_NE(s.l, s.r);
  EXPECT_NEAR(MeasuredFrequency(s.l), 440.0, 30.0);
  EXPECT_LT(MeasuredFrequency(s.r), 200.0);
}

// ---------------------------------------------------------------------------
// Envelope generator

TEST_F(Ym2151Test, KeyOnAndOffWalkTheEnvelopeThroughItsPhases) {
  W(0x28, 0x40);
  W(0x80 + 24, 0x0C);  // AR 12
  W(0xA0 + 24, 0x0A);  // D1R 10
  W(0xC0 + 24, 0x06);  // D2R 6
  W(0xE0 + 24, 0x3A);  // D1L 3 (attenuation 96), RR 10
  W(0x08, 0x40);
  EXPECT_EQ(Op(24).nEgState, 4u);
  EXPECT_EQ(Op(24).bKeyOn, 1u);

  std::vector<uint32_t> phases{4};
  int32_t last = Op(24).nEgLevel;
  for (int i = 0; i < 200000 && Op(24).nEgState == 4; i++) {
    Render(1);
    ASSERT_LE(Op(24).nEgLevel, last) << "attack never raises the attenuation";
    last = Op(24).nEgLevel;
  }
  ASSERT_EQ(Op(24).nEgState, 3u);
  EXPECT_EQ(Op(24).nEgLevel >> 16, 0);
  for (int i = 0; i < 200000 && Op(24).nEgState == 3; i++) Render(1);
  ASSERT_EQ(Op(24).nEgState, 2u);
  EXPECT_EQ(Op(24).nEgLevel, 96 << 16);
  Render(5000);
  EXPECT_EQ(Op(24).nEgState, 2u);
  EXPECT_GT(Op(24).nEgLevel, 96 << 16);

  W(0x08, 0x00);  // key off releases from the current level
  EXPECT_EQ(Op(24).nEgState, 1u);
  EXPECT_EQ(Op(24).bKeyOn, 0u);
  for (int i = 0; i < 200000 && Op(24).nEgState == 1; i++) Render(1);
  EXPECT_EQ(Op(24).nEgState, 0u);
  EXPECT_EQ(Op(24).nEgLevel, 0x3FFFFFF);

  // A key on while keyed on restarts nothing.
  W(0x08, 0x40);
  Render(10);
  const int32_t level = Op(24).nEgLevel;
  Op(24).nPhase = 99;
  W(0x08, 0x40);
  EXPECT_EQ(Op(24).nPhase, 99u);
  EXPECT_EQ(Op(24).nEgLevel, level);
}

TEST_F(Ym2151Test, AttackRatesEndAsTheKeyScalingSays) {
  struct Case {
    unsigned ksar, kc;
    bool instant;
  };
  const Case cases[] = {
      {0x1F, 0x00, true},   // AR 31 at the lowest key code
      {0x1F, 0x7E, true},
      {0x1E, 0x00, false},  // AR 30, key-scaled part 0
      {0xDE, 0x04, false},  // AR 30, KS 3, KC 4: part 1
      {0xDE, 0x08, true},   // KC 8: part 2
  };
  for (const Case& k : cases) {
    W(0x08, 0x00);
    Op(24).nEgLevel = 0x3FFFFFF;
    Op(24).nEgState = 0;
    W(0x28, k.kc);
    W(0x80 + 24, k.ksar);
    W(0xA0 + 24, 0);
    W(0xE0 + 24, 0x10);  // D1L 1: the first decay holds at 32 with D1R 0
    W(0x08, 0x40);
    Render(1);
    EXPECT_EQ(Op(24).nEgState == 3 && Op(24).nEgLevel == 0, k.instant)
        << std::hex << "KS/AR " << k.ksar << " KC " << k.kc;
  }

  // AR 0 holds the level in attack.
  W(0x08, 0x00);
  W(0x80 + 24, 0x00);
  Op(24).nEgLevel = 500 << 16;
  W(0x08, 0x40);
  Render(1000);
  EXPECT_EQ(Op(24).nEgState, 4u);
  EXPECT_EQ(Op(24).nEgLevel, 500 << 16);
}

TEST_F(Ym2151Test, DecayLevelsEndTheFirstDecay) {
  W(0x80 + 24, 0x1F);
  W(0xA0 + 24, 0x1F);
  W(0xC0 + 24, 0);
  W(0xE0 + 24, 0x00);  // D1L 0: straight on to the second decay
  W(0x08, 0x40);
  Render(2);
  EXPECT_EQ(Op(24).nEgState, 2u);
  EXPECT_EQ(Op(24).nEgLevel, 0);

  W(0x08, 0x00);
  W(0xE0 + 24, 0xF0);  // D1L 15: 992, not 480
  Op(24).nEgState = 0;
  W(0x08, 0x40);
  for (int i = 0; i < 100000 && Op(24).nEgState != 2; i++) Render(1);
  EXPECT_EQ(Op(24).nEgLevel, 992 << 16);
}

TEST_F(Ym2151Test, AttenuationBeyond831SilencesAnOperatorAndM1RecordsZero) {
  SineVoice(0, 0x4A);
  W(0x60 + 24, 104);  // 832 units
  Stereo s = Render(300);
  EXPECT_TRUE(std::all_of(s.l.begin(), s.l.end(), [](int16_t v) { return v == 0; }));
  W(0x60 + 24, 103);  // 824 units: barely audible
  s = Render(300);
  EXPECT_TRUE(std::any_of(s.l.begin(), s.l.end(), [](int16_t v) { return v != 0; }));

  W(0x60 + 0, 104);
  W(0x08, 0x48);  // M1 keyed on but too quiet
  Render(50);
  EXPECT_EQ(Op(0).nFbOut0, 0);
}

TEST_F(Ym2151Test, ConnectionsRouteTheOperators) {
  // Channel 7 is computed last, so its inputs are left in the module's
  // scratch after a sample. Connection 5: M1's previous output modulates
  // C1, M2 and C2.
  W(0x27, 0xC5);
  W(0x2F, 0x4A);
  for (int k = 0; k < 4; k++) {
    W(0x60 + 7 + 8 * k, k == 0 ? 0 : 127);
    W(0x80 + 7 + 8 * k, 0x1F);
  }
  W(0x08, 0x0F);  // M1 only
  Render(5);
  const int32_t m1 = Op(7).nFbOut0;
  ASSERT_NE(m1, 0);
  Render(1);
  EXPECT_EQ(nYM2151C1In, m1);
  EXPECT_EQ(nYM2151M2In, m1);
  EXPECT_EQ(nYM2151C2In, m1);
  EXPECT_EQ(YM2151ChanOut[7], 0);  // M1 alone is not heard in connection 5

  // Connection 7: M1 alone is heard, one sample late.
  W(0x27, 0xC7);
  const int32_t prev = Op(7).nFbOut0;
  Stereo s = Render(1);
  EXPECT_EQ(s.l[0], prev);

  // Connection 0: C1 hears M1 one sample late.
  W(0x27, 0xC0);
  const int32_t prev0 = Op(7).nFbOut0;
  Render(1);
  EXPECT_EQ(nYM2151C1In, prev0);
}

// ---------------------------------------------------------------------------
// LFO and noise

TEST_F(Ym2151Test, LfoCyclesAtTheRateLfrqGives) {
  for (unsigned lfrq : {0xFFu, 0xF0u, 0xC8u}) {
    W(0x18, lfrq);
    // Cycle length in samples: 256 phase steps of (16 + lfrq & 15) / 16.
    const double stepsPerSecond = kClock / 64.0 / (1 << (18 - (lfrq >> 4)));
    const double expected = 256.0 * 16.0 / (16 + (lfrq & 15)) / stepsPerSecond * kRate;
    // Count samples over two cycles (phase wraps).
    int wraps = 0, samples = 0, first = -1;
    uint32_t prev = Chip().nLfoPhase;
    while (wraps < 3 && samples < 100000) {
      Render(1);
      samples++;
      if (Chip().nLfoPhase < prev) {
        if (++wraps == 1) first = samples;
      }
      prev = Chip().nLfoPhase;
    }
    ASSERT_EQ(wraps, 3) << lfrq;
    EXPECT_NEAR((samples - first) / 2.0, expected, expected * 0.01 + 8) << std::hex << lfrq;
  }
}

TEST_F(Ym2151Test, LfoFrequencyWriteRestartsOnlyTheCounter) {
  W(0x18, 0xFF);
  Render(103);
  const uint32_t phase = Chip().nLfoPhase, fraction = Chip().nLfoFraction;
  ASSERT_NE(Chip().nLfoCounter, 0u);
  W(0x18, 0xFF);
  EXPECT_EQ(Chip().nLfoCounter, 0u);
  EXPECT_EQ(Chip().nLfoPhase, phase);
  EXPECT_EQ(Chip().nLfoFraction, fraction);
  W(0x01, 0x02);  // test bit 1 holds the phase at 0
  EXPECT_EQ(Chip().nLfoPhase, 0u);
  Render(500);
  EXPECT_EQ(Chip().nLfoPhase, 0u);
}

TEST_F(Ym2151Test, LfoWaveformsAtChosenPhases) {
  struct Case {
    unsigned wave, phase;
    int am, pm;  // before the depths
  };
  const Case cases[] = {
      {0, 0, 255, 0},     {0, 127, 128, 127},  {0, 128, 127, -127}, {0, 200, 55, -55},
      {1, 127, 255, 128}, {1, 128, 0, -128},   {2, 63, 129, 126},   {2, 64, 127, 127},
      {2, 128, 0, 0},     {2, 191, 126, -126}, {2, 192, 128, -127}, {2, 255, 254, -1},
  };
  W(0x19, 127);         // AMD
  W(0x19, 0x80 | 127);  // PMD
  for (const Case& k : cases) {
    W(0x1B, k.wave);
    Chip().nLfoPhase = k.phase;  // LFRQ 0: no phase step within one sample
    Render(1);
    EXPECT_EQ(Chip().nLfoAm, k.am * 127 / 128) << k.wave << "/" << k.phase;
    EXPECT_EQ(Chip().nLfoPm, k.pm * 127 / 128) << k.wave << "/" << k.phase;
  }
}

TEST_F(Ym2151Test, NoiseWaveformDrawsFromTheChipsOwnSeededGenerator) {
  auto sequence = [&]() {
    std::vector<int32_t> am;
    W(0x1B, 3);
    W(0x19, 0);
    W(0x19, 0x80);
    W(0x01, 0x02);  // even with the LFO held and both depths 0 ...
    uint32_t seen = Chip().nLfoRandom;
    for (int i = 0; i < 64; i++) {
      Render(1);
      EXPECT_NE(Chip().nLfoRandom, seen) << "... a value is drawn every sample";
      seen = Chip().nLfoRandom;
    }
    W(0x01, 0x00);
    W(0x19, 127);
    for (int i = 0; i < 4000; i++) {
      Render(1);
      am.push_back(Chip().nLfoAm);
    }
    return am;
  };
  const std::vector<int32_t> first = sequence();
  ASSERT_EQ(YM2151Reset(0), 0);
  EXPECT_EQ(Chip().nLfoRandom, YM2151LfoRandomSeed);
  EXPECT_EQ(sequence(), first);

  double mean = 0;
  for (int32_t v : first) mean += v;
  mean /= first.size();
  EXPECT_NEAR(mean, 255.0 * 127 / 128 / 2, 8.0);
  EXPECT_LT(std::count(first.begin(), first.end(), first[0]), 100);
}

TEST_F(Ym2151Test, NoiseShiftsAtTheRateNfrqGives) {
  struct Case {
    unsigned nfrq;
    double perSecond;
  };
  const Case cases[] = {{0, kClock / 1024.0}, {16, kClock / 512.0}, {30, kClock / 64.0}, {31, kClock / 64.0}};
  for (const Case& k : cases) {
    ASSERT_EQ(YM2151Reset(0), 0);
    W(0x0F, 0x80 | k.nfrq);
    // Count shifts through the phase carries: each carry shifts once.
    uint64_t shifts = 0;
    uint32_t phase = Chip().nNoisePhase;
    for (int i = 0; i < static_cast<int>(kRate); i++) {
      const uint32_t t = phase + Chip().nNoiseStep;
      Render(1);
      shifts += t >> 16;
      phase = Chip().nNoisePhase;
    }
    EXPECT_NEAR(static_cast<double>(shifts), k.perSecond, k.perSecond * 0.002 + 2) << k.nfrq;
  }

  // The register runs through all 2^17 - 1 states that are not all ones.
  ASSERT_EQ(YM2151Reset(0), 0);
  W(0x0F, 0x80 | 16);  // 0.16 shifts per sample: every state is seen
  std::vector<bool> seen(1 << 17);
  int distinct = 0;
  for (int i = 0; i < 830000; i++) {
    Render(1);
    if (!seen[Chip().nNoiseShift]) {
      seen[Chip().nNoiseShift] = true;
      distinct++;
    }
  }
  EXPECT_EQ(distinct, (1 << 17) - 1);
  EXPECT_FALSE(seen[0x1FFFF]);
}

TEST_F(Ym2151Test, NoiseReplacesChannel7sLastOperator) {
  W(0x27, 0xC7);
  W(0x60 + 31, 0);
  W(0x80 + 31, 0x1F);
  W(0xE0 + 31, 0x0F);
  W(0x0F, 0x80 | 20);
  W(0x08, 0x47);
  Render(1);  // attack ends at level 0
  for (int i = 0; i < 500; i++) {
    const bool high = Chip().nNoiseShift & 0x10000;
    Stereo s = Render(1);
    ASSERT_EQ(s.l[0], high ? 2046 : -2046) << i;
  }
  W(0x60 + 31, 127);  // 1016 units: amplitude 2 x 7
  for (int i = 0; i < 50; i++) {
    const bool high = Chip().nNoiseShift & 0x10000;
    ASSERT_EQ(Render(1).l[0], high ? 14 : -14);
  }
  Op(31).nEgLevel = 7 << 16;  // 1023 units: silent
  Op(31).nEgState = 2;
  EXPECT_EQ(Render(1).l[0], 0);
}

// ---------------------------------------------------------------------------
// Timers and interrupts

TEST_F(Ym2151Test, TimerAExpiresAfterItsPeriodAndRaisesTheLineOnce) {
  ASSERT_EQ(YM2151SetIrqHandler(0, RecordIrq), 0);
  W(0x10, 0);
  W(0x11, 0);
  W(0x14, 0x05);  // load A, interrupt A
  // 52914003 / 65536 = 807.4 samples: the first expiry after sample 808.
  RenderSingly(807);
  EXPECT_EQ(YM2151ReadStatus(0), 0);
  RenderSingly(1);
  EXPECT_EQ(YM2151ReadStatus(0), 1);
  EXPECT_EQ(gIrqEdges, std::vector<int>{1});
  EXPECT_EQ(gIrqRenderCall, 807);

  // Reading does not clear; a second expiry does not call again.
  RenderSingly(900);
  EXPECT_EQ(YM2151ReadStatus(0), 1);
  EXPECT_EQ(gIrqEdges, std::vector<int>{1});

  // Over a long run the period averages 807.4 samples.
  W(0x14, 0x15);
  gIrqEdges.clear();
  int expiries = 0;
  for (int i = 0; i < 40 * 808; i++) {
    Render(1);
    if (YM2151ReadStatus(0)) {
      expiries++;
      W(0x14, 0x15);  // clear flag A, keep A running
    }
  }
  EXPECT_NEAR(expiries, 40 * 808 / 807.4, 1.0);
  EXPECT_EQ(std::count(gIrqEdges.begin(), gIrqEdges.end(), 1), expiries);
  EXPECT_EQ(std::count(gIrqEdges.begin(), gIrqEdges.end(), 0), expiries);
}

TEST_F(Ym2151Test, TimerBIsSteppedOncePerCallBeforeTheSamples) {
  ASSERT_EQ(YM2151SetIrqHandler(0, RecordIrq), 0);
  W(0x12, 0);
  W(0x14, 0x0A);  // load B, interrupt B
  // 211656015 / 65536 = 3229.6 samples: calls of one sample expire at the
  // start of the 3230th call, before its sample.
  RenderSingly(3229);
  EXPECT_EQ(YM2151ReadStatus(0), 0);
  RenderSingly(1);
  EXPECT_EQ(YM2151ReadStatus(0), 2);
  EXPECT_EQ(gIrqRenderCall, 3229);

  // A call of 0 samples still expires a counter that is already at or below 0.
  W(0x14, 0x2A);  // clear flag B, B keeps running
  ASSERT_EQ(YM2151ReadStatus(0), 0);
  Chip().nTimerBCounter = 0;
  int16_t* none[2] = {nullptr, nullptr};
  EXPECT_EQ(YM2151Render(0, none, 0), 0);
  EXPECT_EQ(YM2151ReadStatus(0), 2);
}

TEST_F(Ym2151Test, FlagResetsLowerTheLineExactlyOnce) {
  ASSERT_EQ(YM2151SetIrqHandler(0, RecordIrq), 0);
  W(0x10, 0xFF);
  W(0x11, 3);     // NA 1023: expires after every sample
  W(0x12, 0xFF);  // NB 255: 12.6 samples
  W(0x14, 0x0F);
  Render(20);
  Render(1);
  ASSERT_EQ(YM2151ReadStatus(0), 3);
  EXPECT_EQ(gIrqEdges, std::vector<int>{1});
  W(0x14, 0x30);  // both resets, both timers stopped
  EXPECT_EQ(YM2151ReadStatus(0), 0);
  EXPECT_EQ(gIrqEdges, (std::vector<int>{1, 0}));

  // Clearing a flag that is not set calls nothing.
  W(0x14, 0x30);
  EXPECT_EQ(gIrqEdges.size(), 2u);
}

TEST_F(Ym2151Test, TimersWithTheirInterruptDisabledStillRunAndReload) {
  ASSERT_EQ(YM2151SetIrqHandler(0, RecordIrq), 0);
  W(0x10, 0xFF);
  W(0x11, 0);  // NA 1020
  W(0x14, 0x01);
  const int32_t period = Chip().TimerAPeriods[1020];
  Render(10);
  EXPECT_EQ(YM2151ReadStatus(0), 0);
  EXPECT_TRUE(gIrqEdges.empty());
  EXPECT_GT(Chip().nTimerACounter, 0);
  EXPECT_LE(Chip().nTimerACounter, period);

  // Loading again while running does not restart the count.
  const int32_t counter = Chip().nTimerACounter;
  W(0x14, 0x01);
  EXPECT_EQ(Chip().nTimerACounter, counter);
  W(0x14, 0x00);
  EXPECT_EQ(Chip().bTimerARunning, 0);
  Render(10);
  EXPECT_EQ(Chip().nTimerACounter, counter);
}

TEST_F(Ym2151Test, ShortTimerPeriodsCannotDriftIntoOverflow) {
  W(0x10, 0xFF);
  W(0x11, 3);  // NA 1023: period 51673, below one sample
  W(0x14, 0x05);
  // Without a bound the counter would pass INT32_MIN after 155,000 samples.
  Render(200000);
  for (int i = 0; i < 100; i++) {
    W(0x14, 0x15);
    Render(1);
    ASSERT_EQ(YM2151ReadStatus(0), 1) << "still expiring after every sample";
  }

  // A render call longer than 32767 samples steps timer B without overflow.
  W(0x12, 0);
  W(0x14, 0x0A);
  std::vector<int16_t> l(40000), r(40000);
  int16_t* bufs[2] = {l.data(), r.data()};
  ASSERT_EQ(YM2151Render(0, bufs, 40000), 0);
  EXPECT_EQ(YM2151ReadStatus(0) & 2, 2);
  EXPECT_LE(Chip().nTimerBCounter, Chip().TimerBPeriods[0]);
}

TEST_F(Ym2151Test, CallbacksMayWriteTheChipFromInsideRender) {
  static bool reentered = false;
  reentered = false;
  ASSERT_EQ(YM2151SetIrqHandler(0,
                                [](int state) {
                                  if (state) {
                                    EXPECT_EQ(YM2151ReadStatus(0), 1);
                                    YM2151Write(0, 0x14, 0x15);
                                    reentered = true;
                                  }
                                }),
            0);
  W(0x10, 0xF0);
  W(0x14, 0x05);
  Render(1000);
  EXPECT_TRUE(reentered);
  EXPECT_EQ(YM2151ReadStatus(0), 0);
}

TEST_F(Ym2151Test, PortCallbackSeesTheCtBits) {
  ASSERT_EQ(YM2151SetPortHandler(0, RecordPort), 0);
  W(0x1B, 0x42);
  W(0x1B, 0xC3);
  EXPECT_EQ(gPortCalls, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}}));
  EXPECT_EQ(Chip().nLfoWave, 3);
  EXPECT_EQ(Chip().nCt, 3);
  ASSERT_EQ(YM2151Reset(0), 0);  // the reset writes 0 to register 0x1B
  EXPECT_EQ(gPortCalls.back(), (std::pair<int, int>{0, 0}));
}

// ---------------------------------------------------------------------------
// CSM

TEST_F(Ym2151Test, CsmKeysOnTheOperatorsNotKeyedOnForOneSample) {
  W(0x28, 0x4A);
  for (int s = 0; s < 32; s++) {
    W(0x80 + s, 0x0F);
    W(0xE0 + s, 0x0F);
  }
  W(0x08, 0x78);  // channel 0 keyed on by the register
  W(0x10, 0xFF);
  W(0x11, 0);     // NA 1020: 4 x 51673 / 65536 = 3.2 samples
  W(0x14, 0x81);  // CSM, load A, no interrupt
  int sample = 0;
  while (Chip().nCsmState == 0 && sample < 10) {
    Render(1);
    sample++;
  }
  EXPECT_EQ(sample, 4);
  EXPECT_EQ(YM2151ReadStatus(0), 0);
  EXPECT_EQ(Chip().nCsmState, 1u);
  for (int s = 0; s < 32; s++) {
    if ((s & 7) == 0) continue;
    EXPECT_EQ(Op(s).nEgState, 4u) << s;
    EXPECT_EQ(Op(s).nPhase, Op(s).nPhaseStep) << s;  // restarted, then advanced once
  }
  const uint32_t keyedPhase = Op(0).nPhase;
  EXPECT_NE(keyedPhase, 0u);

  Render(1);
  EXPECT_EQ(Chip().nCsmState, 0u);
  for (int s = 0; s < 32; s++) {
    if ((s & 7) == 0) {
      EXPECT_GE(Op(s).nEgState, 2u) << s;  // untouched by CSM
    } else {
      EXPECT_EQ(Op(s).nEgState, 1u) << s;
    }
  }
}

// ---------------------------------------------------------------------------
// Determinism and save states

void BusyPatch() {
  YM2151Write(0, 0x18, 0xE7);
  YM2151Write(0, 0x19, 90);
  YM2151Write(0, 0x19, 0x80 | 70);
  YM2151Write(0, 0x1B, 3);  // noise LFO
  YM2151Write(0, 0x0F, 0x80 | 18);
  for (int c = 0; c < 8; c++) {
    YM2151Write(0, 0x20 + c, 0xC0 | ((c & 7) << 3) | (7 - c));
    YM2151Write(0, 0x28 + c, 0x20 + 9 * c);
    YM2151Write(0, 0x30 + c, 4 * c << 2);
    YM2151Write(0, 0x38 + c, ((c & 7) << 4) | (c & 3));
    for (int k = 0; k < 4; k++) {
      const int s = c + 8 * k;
      YM2151Write(0, 0x40 + s, ((s * 3) & 0x70) | ((s + 1) & 15));
      YM2151Write(0, 0x60 + s, k == 3 ? 8 : 20 + s);
      YM2151Write(0, 0x80 + s, 0x40 * (s & 3) | (12 + (s & 15)));
      YM2151Write(0, 0xA0 + s, 0x80 * (s & 1) | (s % 9));
      YM2151Write(0, 0xC0 + s, 0x40 * (k & 3) | (s % 5));
      YM2151Write(0, 0xE0 + s, 0x10 * (s % 6) | 6);
    }
    YM2151Write(0, 0x08, 0x78 | c);
  }
  YM2151Write(0, 0x10, 0xC0);
  YM2151Write(0, 0x12, 0xE0);
  YM2151Write(0, 0x14, 0x8F);  // CSM, both timers with interrupts
}

std::vector<int16_t> RenderBoth(int n, int slice) {
  std::vector<int16_t> out;
  std::vector<int16_t> l(slice), r(slice);
  for (int done = 0; done < n; done += slice) {
    int16_t* bufs[2] = {l.data(), r.data()};
    EXPECT_EQ(YM2151Render(0, bufs, slice), 0);
    out.insert(out.end(), l.begin(), l.end());
    out.insert(out.end(), r.begin(), r.end());
    if (YM2151ReadStatus(0)) YM2151Write(0, 0x14, 0xBF);
  }
  return out;
}

TEST_F(Ym2151Test, TwoRunsFromResetGiveIdenticalSamples) {
  BusyPatch();
  const std::vector<int16_t> first = RenderBoth(20000, 250);
  ASSERT_TRUE(std::any_of(first.begin(), first.end(), [](int16_t v) { return v != 0; }));
  YM2151Exit();
  ASSERT_EQ(YM2151Init(1, kClock, kRate), 0);
  BusyPatch();
  EXPECT_EQ(RenderBoth(20000, 250), first);
}

const zvtest::ScanFn kScan = [](int nAction, int*) { YM2151Scan(0, nAction); };

TEST_F(Ym2151Test, StateAreaIsHandedOnlyInTheVolatilePass) {
  zvtest::ScanMeasure m = zvtest::Measure(kScan, EmuScanVolatile);
  EXPECT_EQ(m.names, std::vector<std::string>{"YM2151[0]"});
  EXPECT_EQ(m.nBytes, zvtest::Save(kScan, EmuScanVolatile).size());
  EXPECT_EQ(zvtest::Measure(kScan, EmuScanNonVolatile).nBytes, 0u);
}

TEST_F(Ym2151Test, LoadedStateContinuesWithIdenticalSamples) {
  BusyPatch();
  RenderBoth(7000, 350);
  const std::vector<uint8_t> state = zvtest::Save(kScan, EmuScanVolatile);
  const std::vector<int16_t> reference = RenderBoth(20000, 200);

  // Into the same chip after it has moved on ...
  ASSERT_TRUE(zvtest::Load(kScan, EmuScanVolatile, state));
  EXPECT_EQ(RenderBoth(20000, 200), reference);

  // ... and into a freshly started one.
  YM2151Exit();
  ASSERT_EQ(YM2151Init(1, kClock, kRate), 0);
  ASSERT_TRUE(zvtest::Load(kScan, EmuScanVolatile, state));
  EXPECT_EQ(RenderBoth(20000, 200), reference);
}

TEST_F(Ym2151Test, StateSurvivesABoardsRegisterReplayBeforeTheChipScan) {
  // A board that saves a register shadow and writes it back after a load,
  // then hands the chip's own area, resumes exactly.
  static uint8_t shadow[256];
  std::memset(shadow, 0, sizeof(shadow));
  auto write = [](unsigned r, unsigned d) {
    shadow[r] = static_cast<uint8_t>(d);
    YM2151Write(0, r, d);
  };
  write(0x18, 0x83);
  write(0x19, 0x80 | 100);
  write(0x1B, 2);
  for (int c = 0; c < 8; c++) {
    write(0x20 + c, 0xC4);
    write(0x28 + c, 0x30 + 5 * c);
    write(0x38 + c, 0x53);
    for (int k = 0; k < 4; k++) {
      write(0x60 + c + 8 * k, 10 * k);
      write(0x80 + c + 8 * k, 0x18);
      write(0xA0 + c + 8 * k, 0x85);
      write(0xE0 + c + 8 * k, 0x24);
    }
    write(0x08, 0x78 | c);
  }
  write(0x10, 0x80);
  write(0x14, 0x15);
  const zvtest::ScanFn boardScan = [](int nAction, int*) {
    EmuScanArea(shadow, sizeof(shadow), "FmReg");
    if (nAction & EmuScanWrite) {
      for (unsigned r = 0; r < 256; r++) YM2151Write(0, r, shadow[r]);
    }
    YM2151Scan(0, nAction);
  };
  RenderBoth(3000, 300);
  const std::vector<uint8_t> state = zvtest::Save(boardScan, EmuScanVolatile);
  const std::vector<int16_t> reference = RenderBoth(9000, 300);
  ASSERT_TRUE(zvtest::Load(boardScan, EmuScanVolatile, state));
  EXPECT_EQ(RenderBoth(9000, 300), reference);
}

TEST_F(Ym2151Test, DamagedStateIsClampedIntoRange) {
  BusyPatch();
  std::vector<uint8_t> state = zvtest::Save(kScan, EmuScanVolatile);
  for (uint8_t fill : {0xFF, 0x80, 0x00, 0x7F}) {
    std::fill(state.begin(), state.end(), fill);
    ASSERT_TRUE(zvtest::Load(kScan, EmuScanVolatile, state));
    for (const YM2151OperatorInfo& op : Chip().Oper) {
      ASSERT_LE(op.nEgState, 4u);
      ASSERT_LE(op.nEgLevel, 0x3FFFFFF);
      ASSERT_GE(op.nEgLevel, 0);
      ASSERT_LE(op.nFreqIndex + op.nDt2Offset + 508, static_cast<uint32_t>(YM2151FreqTableLen - 1));
      ASSERT_GE(op.nFreqIndex, 508u);
      ASSERT_LE((op.nKc >> op.nKsShift) + std::max({op.nArIndex, op.nD1rIndex, op.nD2rIndex, op.nRrIndex}),
                127u);
    }
    EXPECT_LE(Chip().nStatus, 3u);
    EXPECT_LE(Chip().nTimerAValue, 1023u);
    EXPECT_NE(Chip().nLfoRandom, 0u);
    RenderBoth(3000, 500);  // renders without leaving any table
  }
}

}  // namespace
