#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "support/scan_helper.h"

namespace {

class Okim : public ::testing::Test {
 protected:
  std::vector<uint8_t> rom = std::vector<uint8_t>(0x200000, 0);

  void SetUp() override {
    nEmuSoundRate = 44100;
    nInterpolation = 1;
    pOKIM6295SampleRom = rom.data();
    nOKIM6295SampleRomSize = static_cast<uint32_t>(rom.size());
    std::memset(OKIM6295, 0, sizeof(OKIM6295));
    std::memset(nOKIM6295PrevOut, 0, sizeof(nOKIM6295PrevOut));
    std::memset(nOKIM6295CurOut, 0, sizeof(nOKIM6295CurOut));
  }
  void TearDown() override {
    OKIM6295Exit(1);
    OKIM6295Exit(0);
    pOKIM6295SampleRom = nullptr;
    nOKIM6295SampleRomSize = 0;
    nInterpolation = 1;
  }

  // Writes phrase n's start and end byte addresses into the chip's table.
  void Phrase(int chip, int n, uint32_t start, uint32_t end) {
    uint8_t* p = rom.data() + chip * 0x100000 + n * 8;
    const uint8_t b[6] = {uint8_t(start >> 16), uint8_t(start >> 8), uint8_t(start),
                          uint8_t(end >> 16),   uint8_t(end >> 8),   uint8_t(end)};
    std::memcpy(p, b, 6);
  }
  void Bytes(int chip, uint32_t address, std::initializer_list<uint8_t> bytes) {
    std::memcpy(rom.data() + chip * 0x100000 + address, bytes.begin(), bytes.size());
  }
  void Start(int chip, int phrase, uint8_t voices) {
    OKIM6295Write(chip, static_cast<unsigned char>(0x80 | phrase));
    OKIM6295Write(chip, voices);
  }
  // Renders n samples of chip 0 (written, not added) and returns the left channel.
  std::vector<int> Render(int n, int chip = 0) {
    std::vector<int16_t> out(2 * static_cast<size_t>(n), 0);
    OKIM6295Render(chip, out.data(), n);
    std::vector<int> left;
    for (int i = 0; i < n; i++) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]);
      left.push_back(out[2 * i]);
    }
    return left;
  }
};

TEST_F(Okim, TablesAndVolume) {
  ASSERT_EQ(OKIM6295Init(0, 44100, 50.0f, false), 0);
  // The OKI (Dialogic) step table; each row's entries are built from its step.
  const int steps[49] = {16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,  45,   50,   55,   60,   66,   73,
                         80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209, 230,  253,  279,  307,  337,  371,
                         408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552};
  for (int s = 0; s < 49; s++) {
    const int st = steps[s];
    EXPECT_EQ(OKIM6295DeltaTable[s][0], st >> 3) << s;
    EXPECT_EQ(OKIM6295DeltaTable[s][7], (st >> 3) + (st >> 2) + (st >> 1) + st) << s;
    EXPECT_EQ(OKIM6295DeltaTable[s][13], -((st >> 3) + (st >> 2) + st)) << s;
  }
  EXPECT_EQ(OKIM6295DeltaTable[0][1], 6);
  EXPECT_EQ(OKIM6295DeltaTable[48][1], 582);
  EXPECT_EQ(OKIM6295DeltaTable[48][7], 2910);
  const int atten[16] = {256, 181, 128, 91, 64, 46, 32, 23, 16, 11, 8, 6, 4, 3, 2, 1};
  for (int i = 0; i < 16; i++) EXPECT_EQ(OKIM6295AttenTable[i], atten[i]) << i;
  EXPECT_EQ(OKIM6295[0].nVolume, 512);
  EXPECT_EQ(OKIM6295[0].nStep, 4096);
  ASSERT_EQ(OKIM6295Init(0, 22050, 21.5f, false), 0);
  EXPECT_EQ(OKIM6295[0].nVolume, 220);
  EXPECT_EQ(OKIM6295[0].nStep, 2048);
  ASSERT_EQ(OKIM6295Init(0, 22050, 83.33f, false), 0);
  EXPECT_EQ(OKIM6295[0].nVolume, 853);
  EXPECT_NE(pAudCubicTable, nullptr);
}

TEST_F(Okim, KnownNibblesDecodeToKnownSamplesOneSampleLate) {
  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, false), 0);
  Phrase(0, 1, 0x400, 0x402);
  Bytes(0, 0x400, {0x77, 0xF0});
  Start(0, 1, 0x10);
  EXPECT_EQ(nOKIM6295Status[0], 1);
  // Signals 30, 93, -43, -24 at attenuation 256 and volume 1024: x16.
  EXPECT_EQ(Render(5), (std::vector<int>{0, 0, 480, 1488, -688}));
  EXPECT_EQ(nOKIM6295Status[0], 1);  // four nibbles decoded, not yet past the end
  EXPECT_EQ(Render(3), (std::vector<int>{-384, 0, 0}));
  EXPECT_EQ(nOKIM6295Status[0], 0);
  EXPECT_EQ(OKIM6295[0].Voice[0].nRemaining, -1);
  EXPECT_EQ(OKIM6295[0].Voice[0].nStepIndex, 23);
}

TEST_F(Okim, CommandProtocol) {
  ASSERT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  Phrase(0, 1, 0x400, 0x500);
  Start(0, 1, 0x10);
  EXPECT_EQ(nOKIM6295Status[0], 0x1);
  EXPECT_EQ(OKIM6295[0].Voice[0].nAttenuation, 256);
  EXPECT_EQ(OKIM6295[0].Voice[0].nAddress, 0x800u);
  EXPECT_EQ(OKIM6295[0].Voice[0].nRemaining, 0x200);
  Start(0, 1, 0x1F);
  EXPECT_EQ(OKIM6295[0].Voice[0].nAttenuation, 1);
  OKIM6295Write(0, 0x08);
  EXPECT_EQ(nOKIM6295Status[0], 0);
  EXPECT_EQ(OKIM6295[0].Voice[0].nAttenuation, 1);  // only the status bit goes

  // A byte with bit 7 after a phrase select is the voice byte: voice 3.
  Start(0, 1, 0xF0);
  EXPECT_EQ(nOKIM6295Status[0], 0xF);
  OKIM6295Write(0, 0x78);
  EXPECT_EQ(nOKIM6295Status[0], 0);
  OKIM6295Write(0, 0x81);
  OKIM6295Write(0, 0x80);
  EXPECT_EQ(nOKIM6295Status[0], 0x8);
  EXPECT_EQ(OKIM6295[0].bCommandPending, 0);

  // Phrases of the upper table quarters, two voices at once.
  Phrase(0, 100, 0x1000, 0x1234);
  Start(0, 100, 0x60);
  EXPECT_EQ(nOKIM6295Status[0], 0xE);
  for (int v : {1, 2}) {
    EXPECT_EQ(OKIM6295[0].Voice[v].nAddress, 0x2000u);
    EXPECT_EQ(OKIM6295[0].Voice[v].nRemaining, 0x468);
  }
}

TEST_F(Okim, PhrasesOutsideTheWindowOrBackwardsAreRefused) {
  ASSERT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  Phrase(0, 2, 0x100, 0x40000);  // ends past byte 0x3FFFF
  Phrase(0, 3, 0x200, 0x100);    // starts after its end
  for (int phrase : {2, 3}) {
    Start(0, phrase, 0x10);
    EXPECT_EQ(nOKIM6295Status[0], 0) << phrase;
    EXPECT_EQ(OKIM6295[0].bCommandPending, 0) << phrase;
    EXPECT_EQ(OKIM6295[0].Voice[0].nRemaining, 0) << phrase;
  }
  // Start equal to end: set, and cleared at the first step.
  Phrase(0, 4, 0x300, 0x300);
  Start(0, 4, 0x10);
  EXPECT_EQ(nOKIM6295Status[0], 1);
  Render(6);  // the chip's first step comes at the sixth output sample
  EXPECT_EQ(nOKIM6295Status[0], 1);
  Render(1);
  EXPECT_EQ(nOKIM6295Status[0], 0);
}

TEST_F(Okim, BankSwitchTakesEffectAtTheNextByteRead) {
  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, false), 0);
  Phrase(0, 1, 0x400, 0x403);
  Bytes(0, 0x400, {0x12, 0x34});
  rom[0x180400] = 0x7F;  // another bank of the region holds different bytes
  rom[0x180401] = 0x70;
  Start(0, 1, 0x10);
  Render(2);  // decodes the high nibble of byte 0x400
  EXPECT_EQ(OKIM6295[0].Voice[0].nSampleByte, 0x12);
  OKIM6295SampleData[0][0] = rom.data() + 0x180000;
  Render(1);  // the low nibble comes from the byte already read
  EXPECT_EQ(OKIM6295[0].Voice[0].nSampleByte, 0x12);
  Render(1);
  EXPECT_EQ(OKIM6295[0].Voice[0].nSampleByte, 0x70);
}

TEST_F(Okim, FourPointModeMatchesTheTableAtHalfRate) {
  nInterpolation = 3;
  ASSERT_EQ(OKIM6295Init(0, 22050, 100.0f, false), 0);
  EXPECT_EQ(OKIM6295[0].nStep, 2048);
  Phrase(0, 1, 0x400, 0x402);
  Bytes(0, 0x400, {0x77, 0xF0});
  Start(0, 1, 0x10);
  // History entries are signal x 256 / 16: 480, 1488, -688; odd samples use
  // entry 2048 (-1023, 9216, 9216, -1024), even ones entry 0.
  const std::vector<int> out = Render(8);
  EXPECT_EQ(out[3], -1024 * 480 / 16384);
  EXPECT_EQ(out[5], (9216 * 480 - 1024 * 1488) / 16384);
  EXPECT_EQ(out[6], 480);
  EXPECT_EQ(out[7], (9216 * 480 + 9216 * 1488 + 1024 * 688) / 16384);
  EXPECT_EQ(out[0] | out[1] | out[2] | out[4], 0);
}

TEST_F(Okim, InterpolationSettingChoosesTheRenderer) {
  Phrase(0, 1, 0x400, 0x402);
  Bytes(0, 0x400, {0x77, 0xF0});
  for (int setting : {0, 1, 2, 3, 5, 9}) {
    nInterpolation = setting;
    std::memset(nOKIM6295CurOut, 0, sizeof(nOKIM6295CurOut));
    std::memset(nOKIM6295PrevOut, 0, sizeof(nOKIM6295PrevOut));
    ASSERT_EQ(OKIM6295Init(0, 22050, 100.0f, false), 0);
    Start(0, 1, 0x10);
    EXPECT_EQ(Render(4)[3], setting < 3 ? 240 : -30) << setting;
  }
}

TEST_F(Okim, OutputStageClipsAndAdds) {
  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, false), 0);
  Phrase(0, 1, 0x400, 0x500);
  std::memset(rom.data() + 0x400, 0x77, 0x100);
  Start(0, 1, 0x10);
  Render(40);  // the signal climbs to 2047
  EXPECT_EQ(OKIM6295[0].Voice[0].nSignal, 2047);
  EXPECT_EQ(Render(1)[0], 32752);
  Start(0, 1, 0x20);
  Render(40);
  EXPECT_EQ(Render(1)[0], 32767);  // two full-scale voices

  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, true), 0);
  Start(0, 1, 0x10);
  Render(40);
  std::vector<int16_t> out = {100, -200, -30000, 30000};
  OKIM6295Render(0, out.data(), 2);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, 32552, 2752, 32767}));
}

TEST_F(Okim, TheLastChipDeliversBothChips) {
  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, false), 0);
  ASSERT_EQ(OKIM6295Init(1, 44100, 100.0f, false), 0);
  EXPECT_EQ(nOKIM6295LastChip, 1);
  for (int chip : {0, 1}) {
    Phrase(chip, 1, 0x400, 0x402);
    Bytes(chip, 0x400, {0x77, 0xF0});
    Start(chip, 1, 0x10);
  }
  std::vector<int16_t> out(6, 7);
  OKIM6295Render(0, out.data(), 3);
  EXPECT_EQ(out, std::vector<int16_t>(6, 7));
  OKIM6295Render(1, out.data(), 3);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 0, 0, 960, 960}));

  // Stopping chip 1 leaves chip 0 its buffer, and chip 0 becomes the one that writes.
  OKIM6295Exit(1);
  ASSERT_EQ(OKIM6295Init(0, 44100, 100.0f, false), 0);
  EXPECT_EQ(nOKIM6295LastChip, 0);
  EXPECT_EQ(Render(2).size(), 2u);
}

TEST_F(Okim, LimitsHoldAtAnyRateAndCount) {
  // 40 chip samples per output sample in the 4-point mode, a count above the
  // buffer's one second, and an output rate of 0.
  nInterpolation = 3;
  ASSERT_EQ(OKIM6295Init(0, 44100 * 40, 100.0f, false), 0);
  Phrase(0, 1, 0x400, 0x3FFFF);
  for (uint32_t a = 0x400; a < 0x3FFFF; a++) rom[a] = static_cast<uint8_t>(a * 37);
  Start(0, 1, 0xF0);
  std::vector<int16_t> out(2 * 44100 * 3);
  OKIM6295Render(0, out.data(), 44100 * 3);
  for (const OKIM6295VoiceInfo& v : OKIM6295[0].Voice) {
    EXPECT_GE(v.nHistoryIndex, 4);
    EXPECT_LE(v.nHistoryIndex, 256);
  }
  EXPECT_EQ(nOKIM6295Status[0], 0);  // played through the whole phrase

  nEmuSoundRate = 0;
  ASSERT_EQ(OKIM6295Init(1, 8000, 100.0f, false), 0);
  EXPECT_EQ(OKIM6295[1].nStep, 0);
  nEmuSoundRate = 44100;
  EXPECT_EQ(OKIM6295Init(2, 8000, 100.0f, false), 1);
  pOKIM6295SampleRom = nullptr;
  EXPECT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 1);
}

void Scan0(int, int*) { OKIM6295Scan(0); }
void Scan01(int, int*) {
  OKIM6295Scan(0);
  OKIM6295Scan(1);
}

TEST_F(Okim, StateAreas) {
  ASSERT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  const zvtest::ScanMeasure m = zvtest::Measure(Scan0, EmuScanVolatile);
  EXPECT_EQ(m.nBytes, 188u + 4096u + 8u);
  const std::vector<std::string> names = {
      "OKIM6295[nChip]",
      "nOKIM6295Status[nChip]",
      "OKIM6295SampleInfo[nChip][i]",
      "OKIM6295SampleData[nChip][i]",
      "OKIM6295SampleInfo[nChip][i]",
      "OKIM6295SampleData[nChip][i]",
      "OKIM6295SampleInfo[nChip][i]",
      "OKIM6295SampleData[nChip][i]",
      "OKIM6295SampleInfo[nChip][i]",
      "OKIM6295SampleData[nChip][i]",
      "OKIM6295History[nChip]",
      "nOKIM6295PrevOut[nChip]",
      "nOKIM6295CurOut[nChip]",
  };
  EXPECT_EQ(m.names, names);
  OKIM6295SampleData[0][2] = rom.data() + 0x150000;
  const std::vector<uint8_t> bytes = zvtest::Save(Scan0, EmuScanVolatile);
  uint32_t off;
  std::memcpy(&off, bytes.data() + 156 + 2 * 8 + 4, 4);
  EXPECT_EQ(off, 0x150000u);  // saved as an offset
}

TEST_F(Okim, SaveLoadRoundTripContinuesIdentically) {
  for (int setting : {1, 3}) {
    nInterpolation = setting;
    ASSERT_EQ(OKIM6295Init(0, 16000, 50.0f, false), 0);
    ASSERT_EQ(OKIM6295Init(1, 7575, 83.33f, true), 0);
    for (int chip : {0, 1}) {
      Phrase(chip, 1, 0x400, 0x8000);
      for (uint32_t a = 0x400; a < 0x8000; a++) rom[chip * 0x100000 + a] = static_cast<uint8_t>(a * 13 + chip);
      Start(chip, 1, 0x30);
    }
    auto render = [&](int n) {
      std::vector<int16_t> out(2 * static_cast<size_t>(n));
      OKIM6295Render(0, out.data(), n);
      OKIM6295Render(1, out.data(), n);
      return out;
    };
    render(300);
    // Switch a bank after the voices started; the load must bring it back.
    OKIM6295SampleData[1][0] = rom.data() + 0x1A0000;
    const std::vector<uint8_t> bytes = zvtest::Save(Scan01, EmuScanVolatile);
    const std::vector<int16_t> first = render(500);
    OKIM6295SampleData[1][0] = rom.data() + 0x100000;
    ASSERT_TRUE(zvtest::Load(Scan01, EmuScanVolatile, bytes));
    EXPECT_EQ(OKIM6295SampleData[1][0], rom.data() + 0x1A0000);
    EXPECT_EQ(render(500), first) << setting;
  }
}

TEST_F(Okim, DamagedStateIsBroughtInRange) {
  nInterpolation = 3;
  ASSERT_EQ(OKIM6295Init(0, 16000, 100.0f, false), 0);
  std::vector<uint8_t> bytes = zvtest::Save(Scan0, EmuScanVolatile);
  OKIM6295ChipInfo bad;
  std::memcpy(&bad, bytes.data(), sizeof(bad));
  bad.nStep = 0x7FFFFFFF;
  bad.nPosition = -5;
  bad.nPhrase = 0x7FFFFFFF;
  for (OKIM6295VoiceInfo& v : bad.Voice) {
    v.nStepIndex = 1000;
    v.nHistoryIndex = 100000;
    v.nSignal = -99999;
    v.nAttenuation = 1 << 30;
    v.nAddress = 0xFFFFFFF0;
    v.nRemaining = 0x7FFFFFFF;
  }
  std::memcpy(bytes.data(), &bad, sizeof(bad));
  const int32_t status = 0x7FFFFFFF;
  std::memcpy(bytes.data() + 152, &status, 4);
  const uint32_t offsets[2] = {0xFFFFFF00u, 0x1FFFF0u};  // outside the ROM, and a bank past its end
  std::memcpy(bytes.data() + 156, &offsets[0], 4);
  std::memcpy(bytes.data() + 160, &offsets[1], 4);
  ASSERT_EQ(bytes.size(), 188u + 4096u + 8u);
  std::fill(bytes.begin() + 188, bytes.end(), uint8_t{0x7F});  // histories and linear outputs far out of range
  uint8_t* const info0 = OKIM6295SampleInfo[0][0];
  uint8_t* const data0 = OKIM6295SampleData[0][0];
  ASSERT_TRUE(zvtest::Load(Scan0, EmuScanVolatile, bytes));
  EXPECT_EQ(OKIM6295SampleInfo[0][0], info0);
  EXPECT_EQ(OKIM6295SampleData[0][0], data0);
  EXPECT_EQ(nOKIM6295Status[0], 0xF);
  EXPECT_LE(OKIM6295[0].nStep, 256 * 4096);
  EXPECT_EQ(OKIM6295[0].nPosition, 0);
  EXPECT_LE(OKIM6295[0].nPhrase, 0x3F8);
  for (const OKIM6295VoiceInfo& v : OKIM6295[0].Voice) {
    EXPECT_EQ(v.nStepIndex, 48);
    EXPECT_EQ(v.nHistoryIndex, 256);
    EXPECT_EQ(v.nSignal, -2048);
    EXPECT_EQ(v.nAttenuation, 256);
  }
  EXPECT_LE(nOKIM6295CurOut[0], 4 * 2048 * 256 / 2);
  Render(100);  // plays from inside the window without faults
  nInterpolation = 1;
  Render(100);
  OKIM6295Write(0, 0x80);
  OKIM6295Write(0, 0x00);
}

// A board whose sample ROM is shorter than the chip's window: nothing past
// its end is read, from the start on (the voice that reaches it ends), and a
// phrase table that lies past it starts no voice.
TEST_F(Okim, NothingPastAShortSampleRomIsRead) {
  auto session = [&](uint8_t past) {
    std::fill(rom.begin(), rom.end(), past);
    std::fill(rom.begin(), rom.begin() + 0x400, 0);
    nOKIM6295SampleRomSize = 0x10400;
    Phrase(0, 1, 0x10000, 0x10FFF);  // in bank 1, past the ROM's end from 0x10400 on
    for (uint32_t a = 0x10000; a < 0x10400; a++) rom[a] = static_cast<uint8_t>(a * 7);
    EXPECT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
    Start(0, 1, 0x10);
    const std::vector<int> out = Render(12000);  // 0x800 nibbles reach the end
    EXPECT_EQ(nOKIM6295Status[0], 0);
    return out;
  };
  const std::vector<int> zeros = session(0);
  EXPECT_EQ(session(0x5B), zeros);

  // Quarter 3 of the table (phrases 96-127) lies at 0x300, past a 0x300-byte ROM.
  nOKIM6295SampleRomSize = 0x300;
  ASSERT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  Phrase(0, 100, 0x100, 0x200);
  Start(0, 100, 0x10);
  EXPECT_EQ(nOKIM6295Status[0], 0);
  nOKIM6295SampleRomSize = 0;
  EXPECT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 1) << "no sample ROM size";
}

// A voice held back at the ROM's end plays on once the board switches its
// bank to data inside the ROM between two renders.
TEST_F(Okim, AVoiceAtTheRomsEndPlaysOnAfterABankSwitch) {
  nOKIM6295SampleRomSize = 0x20400;  // bank 2's first 0x400 bytes lie inside
  Phrase(0, 1, 0x20000, 0x20FFF);
  ASSERT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  Start(0, 1, 0x10);
  Render(100);
  OKIM6295SampleData[0][2] = rom.data() + 0x10000;
  Render(20000);  // past 0x800 nibbles
  EXPECT_EQ(nOKIM6295Status[0], 1);
  Render(30000);  // past the phrase's 0x2000 nibbles
  EXPECT_EQ(nOKIM6295Status[0], 0);
}

// A new session after an earlier one plays exactly as the first did: no
// interpolation value of the earlier session carries over.
TEST_F(Okim, EachSessionStartsFromSilence) {
  Phrase(0, 1, 0x400, 0x4000);
  for (uint32_t a = 0x400; a < 0x4000; a++) rom[a] = static_cast<uint8_t>(a * 29);
  for (int setting : {1, 3}) {
    nInterpolation = setting;
    auto session = [&] {
      EXPECT_EQ(OKIM6295Init(0, 7575, 100.0f, false), 0);
      Start(0, 1, 0x10);
      return Render(3000);
    };
    const std::vector<int> first = session();
    OKIM6295Exit(0);
    EXPECT_EQ(session(), first) << setting;
  }
}

}  // namespace
