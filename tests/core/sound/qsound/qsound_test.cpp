#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/sound/qsound/cps_qsound_seams.h"
#include "core/emu.h"
#include "core/sound/qsound/qsound.h"
#include "support/scan_helper.h"

namespace {

// Channel k's registers; its bank register sits in the previous channel's block.
int Bank(int k) { return 8 * ((k + 15) & 15); }
int Start(int k) { return 8 * k + 1; }
int Pitch(int k) { return 8 * k + 2; }
int Loop(int k) { return 8 * k + 4; }
int End(int k) { return 8 * k + 5; }
int Volume(int k) { return 8 * k + 6; }
int Pan(int k) { return 128 + k; }

class QSound : public ::testing::Test {
 protected:
  std::vector<uint8_t> region = std::vector<uint8_t>(0x20000, 0);

  void SetUp() override { Use(region); }
  void TearDown() override {
    QSoundReset();
    nQSoundRate = 0;
    QSoundExit();
    pCpsQsndSamples = nullptr;
    nCpsQsndSampleSize = 0;
  }
  // Points the chip at a sample region; at 24100 Hz a pitch is the step itself.
  void Use(std::vector<uint8_t>& r) {
    pCpsQsndSamples = r.data();
    nCpsQsndSampleSize = static_cast<int32_t>(r.size());
    nQSoundRate = 24100;
    QSoundReset();
  }
  // Starts channel k at sample start: left weight 40, volume so that the left
  // multiplier is 256 and one sample's interpolated value reaches the output as is.
  void Play(int k, unsigned start, unsigned end, unsigned loop, unsigned pitch) {
    QSoundWrite(Start(k), start);
    QSoundWrite(End(k), end);
    QSoundWrite(Loop(k), loop);
    QSoundWrite(Volume(k), 4096);
    QSoundWrite(Pan(k), 0);
    QSoundWrite(Pitch(k), pitch);
  }
  std::vector<int16_t> Render(int n) {
    std::vector<int16_t> out(2 * static_cast<size_t>(n), 0x5555);
    QSoundRender(out.data(), n);
    return out;
  }
  std::vector<int> Left(int n) {
    std::vector<int16_t> out = Render(n);
    std::vector<int> left;
    for (int i = 0; i < n; i++) left.push_back(out[2 * i]);
    return left;
  }
};

TEST_F(QSound, PanWeights) {
  const struct {
    unsigned value;
    int left, right;
  } cases[] = {{0, 40, 8}, {271, 40, 8}, {272, 40, 8}, {280, 32, 16}, {288, 24, 24}, {304, 8, 40}, {305, 8, 40}, {65535, 8, 40}};
  for (const auto& c : cases) {
    QSoundWrite(Pan(3), c.value);
    EXPECT_EQ(QChan[3].nPanLeft, c.left) << c.value;
    EXPECT_EQ(QChan[3].nPanRight, c.right) << c.value;
  }
}

TEST_F(QSound, PitchGivesTheStepAndKeysOn) {
  const struct {
    int rate;
    unsigned pitch;
    int step;
  } cases[] = {{44100, 4096, 2238}, {22050, 4096, 4476}, {44100, 65535, 35813}};
  for (const auto& c : cases) {
    nQSoundRate = c.rate;
    QSoundWrite(Pitch(5), c.pitch);
    EXPECT_EQ(QChan[5].nStep, c.step) << c.rate << " " << c.pitch;
  }
  EXPECT_EQ(QChan[5].bKeyOn, 1);
  EXPECT_EQ(QChan[5].bKeyEvent, 1);

  // Pitch 0 keys off and leaves pitch and step; volume 0 keys off and is stored.
  QSoundWrite(Pitch(5), 0);
  EXPECT_EQ(QChan[5].bKeyOn, 0);
  EXPECT_EQ(QChan[5].nPitch, 65535);
  EXPECT_EQ(QChan[5].nStep, 35813);
  QSoundWrite(Pitch(5), 100);
  QSoundWrite(Volume(5), 1234);
  QSoundWrite(Volume(5), 0);
  EXPECT_EQ(QChan[5].bKeyOn, 0);
  EXPECT_EQ(QChan[5].nVolume, 0);

  // Without a rate the step stays.
  nQSoundRate = 0;
  QSoundWrite(Pitch(5), 9999);
  EXPECT_EQ(QChan[5].nStep, 100 * 24100 / 44100);
}

TEST_F(QSound, PitchWriteToAPlayingChannelKeepsItsPosition) {
  std::memset(region.data(), 1, region.size());
  Play(0, 10, 1000, 0, 4096);
  Render(5);
  EXPECT_EQ(QChan[0].nPosition, 15 * 4096);
  QSoundWrite(Pitch(0), 8192);
  EXPECT_EQ(QChan[0].nPosition, 15 * 4096);
  EXPECT_EQ(QChan[0].nStep, 8192);
}

TEST_F(QSound, BankRegistersBelongToTheNextChannel) {
  QSoundWrite(0, 1);
  EXPECT_EQ(QChan[1].nBank, 1);
  EXPECT_EQ(QChan[1].pBank, 0x10000u);
  QSoundWrite(8, 0x101);  // the low byte is the bank
  EXPECT_EQ(QChan[2].nBank, 0x101);
  EXPECT_EQ(QChan[2].pBank, 0x10000u);
  QSoundWrite(120, 2);  // bank 2 lies outside a two-bank region: its start instead
  EXPECT_EQ(QChan[0].nBank, 2);
  EXPECT_EQ(QChan[0].pBank, 0u);
  // Register numbers past the pans and sub-registers 3 and 7 do nothing.
  QChan[0].nStart = 77;
  for (int r : {3, 7, 144, 200, -1}) QSoundWrite(r, 0x1234);
  uint8_t zero[sizeof(QSoundChannel)] = {};
  for (int k = 3; k < 16; k++) EXPECT_EQ(std::memcmp(&QChan[k], zero, sizeof(zero)), 0) << k;
  EXPECT_EQ(QChan[0].nStart, 77);
}

TEST_F(QSound, VolumeAndPanScaleTheOutput) {
  std::memset(region.data(), 1, region.size());  // a sample of 1 is 256 after scaling
  QSoundWrite(Start(0), 0);
  QSoundWrite(End(0), 1000);
  QSoundWrite(Volume(0), 4096);
  QSoundWrite(Pan(0), 288);
  QSoundWrite(Pitch(0), 4096);
  std::vector<int16_t> out = Render(2);
  EXPECT_EQ(out[0], 153);
  EXPECT_EQ(out[1], 153);
  QSoundWrite(Volume(0), 65535);
  QSoundWrite(Pan(0), 272);
  out = Render(1);
  EXPECT_EQ(out[0], 4095);
  EXPECT_EQ(out[1], 819);

  // Full scale saturates: one channel of 127 at the top volume, and sixteen
  // channels of -128.
  std::memset(region.data(), 127, region.size());
  EXPECT_EQ(Render(1)[0], 32767);
  std::memset(region.data(), 0x80, region.size());
  for (int k = 0; k < 16; k++) {
    QSoundWrite(Start(k), 0);
    QSoundWrite(End(k), 1000);
    QSoundWrite(Volume(k), 65535);
    QSoundWrite(Pan(k), 272);
    QSoundWrite(Pitch(k), 4096);
  }
  out = Render(1);
  EXPECT_EQ(out[0], -32768);
  EXPECT_EQ(out[1], -32768);
}

TEST_F(QSound, InterpolatesWithTheTableEntryOfTheFraction) {
  const uint8_t bytes[4] = {10, 20, 30, uint8_t(-40)};
  std::memcpy(region.data() + 0x10000 + 10, bytes, 4);
  QSoundWrite(Bank(0), 1);
  Play(0, 11, 1000, 0, 2048);  // half a sample per output sample
  const std::vector<int> out = Left(2);
  EXPECT_EQ(out[0], 20 * 256);
  // Entry 2048: -1023, 9216, 9216, -1024.
  EXPECT_EQ(out[1], (256 * (10 * -1023 + 20 * 9216 + 30 * 9216 + -40 * -1024)) >> 14);

  // The interpolated value saturates at 16 bits before the volume: -128,
  // 127, 127, -128 half way give 40670, kept at 32767, then halved.
  const uint8_t peak[4] = {0x80, 127, 127, 0x80};
  std::memcpy(region.data() + 0x10000 + 20, peak, 4);
  QSoundReset();
  QSoundWrite(Bank(0), 1);
  Play(0, 21, 1000, 0, 2048);
  QSoundWrite(Volume(0), 2048);
  EXPECT_EQ(Left(2)[1], 32767 / 2);
}

TEST_F(QSound, ReadsStayInsideTheRegion) {
  // A region of exactly one bank: neighbours before its start and after its
  // end read as 0 (AddressSanitizer sees any read outside it).
  std::vector<uint8_t> one(0x10000, 64);
  one[0xFFFE] = 40;
  one[0xFFFF] = 50;
  Use(one);
  // Looping back from the end to a position before the bank's start reaches
  // the bank's last samples and the two bytes after it.
  Play(0, 0, 2, 3, 4096);
  const std::vector<int> out = Left(4);
  EXPECT_EQ(out, (std::vector<int>{64 * 256, 40 * 256, 50 * 256, 64 * 256}));
  // Half a sample past the bank's last byte: 50 and two bytes of 0 around it.
  QSoundReset();
  Play(0, 0, 2, 1, 2048);
  QChan[0].nPosition = -4096 + 2048;
  EXPECT_EQ(Left(1)[0], (256 * (40 * -1023 + 50 * 9216)) >> 14);
  // Half a sample after the start: the byte before the region reads as 0.
  QSoundReset();
  Play(0, 0, 100, 0, 2048);
  EXPECT_EQ(Left(2)[1], (256 * (64 * 9216 + 64 * 9216 + 64 * -1024)) >> 14);

  // A region smaller than a bank, and no region at all.
  std::vector<uint8_t> tiny(3, 100);
  Use(tiny);
  Play(0, 0, 100, 0, 4096);
  EXPECT_EQ(Left(4), (std::vector<int>{100 * 256, 100 * 256, 100 * 256, 0}));
  pCpsQsndSamples = nullptr;
  nCpsQsndSampleSize = 0;
  QSoundReset();
  Play(0, 0, 100, 0, 4096);
  EXPECT_EQ(Left(2), (std::vector<int>{0, 0}));
}

TEST_F(QSound, SampleEndsAndLoops) {
  std::memset(region.data(), 1, region.size());
  // End at or below the position with no loop: ends at once, adds nothing.
  Play(0, 50, 50, 0, 4096);
  EXPECT_EQ(Left(3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(QChan[0].bKeyOn, 0);
  EXPECT_EQ(QChan[0].nPosition, 0);

  // Plays samples start .. end - 2, then stops for good.
  Play(1, 10, 14, 0, 4096);
  EXPECT_EQ(Left(5), (std::vector<int>{256, 256, 256, 0, 0}));
  EXPECT_EQ(QChan[1].bKeyOn, 0);

  // A loop of one sample: at most one output sample per render call.
  Play(2, 10, 12, 1, 4096);
  for (int call = 0; call < 4; call++) {
    const std::vector<int> out = Left(4);
    int sounding = 0;
    for (int v : out) sounding += v != 0;
    EXPECT_LE(sounding, 1) << call;
    EXPECT_EQ(QChan[2].bKeyOn, 1);
  }

  // A longer loop goes on within the call.
  QSoundReset();
  Play(3, 10, 14, 3, 4096);
  EXPECT_EQ(Left(8), std::vector<int>(8, 256));
  EXPECT_EQ(QChan[3].bKeyOn, 1);
}

TEST_F(QSound, RenderOfNothingChangesNothing) {
  Play(0, 10, 1000, 0, 4096);
  const QSoundChannel before = QChan[0];
  int16_t out[2] = {11, 22};
  QSoundRender(out, 0);
  EXPECT_EQ(out[0], 11);
  EXPECT_EQ(out[1], 22);
  EXPECT_EQ(std::memcmp(&before, &QChan[0], sizeof(before)), 0);
  QSoundRender(nullptr, 10);  // without an output buffer the channels still advance
  EXPECT_EQ(QChan[0].nPosition, before.nPosition + 10 * 4096);
  EXPECT_EQ(nQSoundMixLen, 10);
  Render(3000);  // grows for a longer slice
  EXPECT_EQ(nQSoundMixLen, 3000);
  QSoundExit();
  EXPECT_EQ(nQSoundMixLen, -1);
}

void Scan(int nAction, int*) { QSoundScan(nAction); }

TEST_F(QSound, SaveLoadRebuildsBanksAndStepsAndContinuesIdentically) {
  for (size_t i = 0; i < region.size(); i++) region[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
  const zvtest::ScanMeasure m = zvtest::Measure(Scan, EmuScanVolatile);
  EXPECT_EQ(m.nBytes, 832u);
  EXPECT_EQ(m.names, std::vector<std::string>{"QChan"});

  nQSoundRate = 44100;
  for (int k = 0; k < 16; k++) {
    QSoundWrite(Bank(k), k & 1);
    QSoundWrite(Start(k), 100 * k);
    QSoundWrite(End(k), 100 * k + 3000);
    QSoundWrite(Loop(k), k * 50);
    QSoundWrite(Volume(k), 2000 + 1000 * k);
    QSoundWrite(Pan(k), 272 + 2 * k);
    QSoundWrite(Pitch(k), 1000 + 700 * k);
  }
  Render(1000);
  std::vector<uint8_t> bytes = zvtest::Save(Scan, EmuScanVolatile);
  const std::vector<int16_t> first = Render(2000);
  // The stored bank pointer carries no meaning: a load rebuilds it.
  for (int k = 0; k < 16; k++) std::memset(bytes.data() + 52 * k + 28, 0xEE, 4);
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  EXPECT_EQ(QChan[1].pBank, 0x10000u);
  EXPECT_EQ(Render(2000), first);

  // Loaded at another output rate, the steps follow the present rate.
  nQSoundRate = 22050;
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  for (int k = 0; k < 16; k++) EXPECT_EQ(QChan[k].nStep, QChan[k].nPitch * 24100 / 22050) << k;
}

TEST_F(QSound, DamagedStateIsBroughtInRange) {
  std::vector<uint8_t> bytes(832);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(0x80 + i * 31);
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  for (const QSoundChannel& c : QChan) {
    EXPECT_LE(c.bKeyOn, 1);
    EXPECT_LE(c.nVolume, 0xFFFF);
    EXPECT_GE(c.nLoop, 0);
    EXPECT_LE(c.nPanLeft, 40);
    EXPECT_TRUE(c.pBank == 0 || c.pBank == 0x10000) << c.pBank;
  }
  Render(5000);  // plays without faults
  nQSoundRate = 0;
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  for (const QSoundChannel& c : QChan) EXPECT_GE(c.nStep, 0);
  Render(5000);
}

}  // namespace

// Past its end with a loop shorter than one step, a channel's position climbs
// by (step - loop) every sample. It must stay in range however long the
// channel plays, and a state saved on the way must resume the same output.
TEST_F(QSound, LoopShorterThanAStepKeepsThePositionInRange) {
  std::vector<uint8_t> r(0x30000);
  for (size_t i = 0; i < r.size(); i++) r[i] = static_cast<uint8_t>(0x10 + (i & 0x3F));
  Use(r);
  QSoundWrite(Bank(0), 1);
  Play(0, 0x100, 0, 2, 0xFFFF);
  for (int chunk = 0; chunk < 60; chunk++) {
    const std::vector<int> left = Left(1000);
    ASSERT_EQ(QChan[0].bKeyOn, 1) << chunk;
    ASSERT_GE(QChan[0].nPosition, 0) << chunk;
    for (int v : left) ASSERT_GT(v, 0) << chunk;
  }
  const std::vector<uint8_t> bytes = zvtest::Save(Scan, EmuScanVolatile);
  const std::vector<int16_t> straight = Render(20000);
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  EXPECT_EQ(Render(20000), straight);
}
