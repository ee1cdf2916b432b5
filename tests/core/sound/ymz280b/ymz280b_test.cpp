#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/emu.h"
#include "core/sound/ymz280b/ymz280b.h"
#include "support/scan_helper.h"

namespace {

std::vector<int> gIrq;  // line states told to the callback
void Irq(int nState) { gIrq.push_back(nState); }

enum Address { kStart = 0, kLoopStart = 1, kLoopEnd = 2, kEnd = 3 };

class Ymz : public ::testing::Test {
 protected:
  std::vector<uint8_t> rom = std::vector<uint8_t>(0x20000, 0);

  void SetUp() override {
    nEmuSoundRate = 44100;
    nInterpolation = 1;
    pYMZ280BSampleRom = rom.data();
    nYMZ280BSampleRomSize = static_cast<uint32_t>(rom.size());
    gIrq.clear();
    bYMZ280BIRQEnable = 0;
    ASSERT_EQ(YMZ280BInit(Irq, 3), 0);
  }
  void TearDown() override {
    YMZ280BExit();
    pYMZ280BSampleRom = nullptr;
    nYMZ280BSampleRomSize = 0;
    nInterpolation = 1;
  }

  static void W(int reg, unsigned value) {
    nYMZ280BRegister = reg;
    YMZ280BWrite(value);
  }
  static void SetAddress(int j, Address a, uint32_t byteAddress) {
    W(0x20 + 4 * j + a, byteAddress >> 16);
    W(0x40 + 4 * j + a, (byteAddress >> 8) & 0xFF);
    W(0x60 + 4 * j + a, byteAddress & 0xFF);
  }
  static void Sound(int j, int level, int pan) {
    W(0x02 + 4 * j, level);
    W(0x03 + 4 * j, pan);
  }
  static void KeyOn(int j, int frequency, bool loop = false) {
    W(0x00 + 4 * j, frequency & 0xFF);
    W(0x01 + 4 * j, 0x80 | (loop ? 0x10 : 0) | (frequency >> 8));
  }
  void Bytes(uint32_t address, std::initializer_list<uint8_t> bytes) {
    std::memcpy(rom.data() + address, bytes.begin(), bytes.size());
  }
  static std::vector<int16_t> Render(int n) {
    std::vector<int16_t> out(2 * static_cast<size_t>(n), 0x5555);
    YMZ280BRender(out.data(), n);
    return out;
  }
  static std::vector<int> Left(int n) {
    const std::vector<int16_t> out = Render(n);
    std::vector<int> left;
    for (int i = 0; i < n; i++) left.push_back(out[2 * i]);
    return left;
  }
};

TEST_F(Ymz, StepFromFrequencyAndRate) {
  const struct {
    int rate, frequency, step;
  } cases[] = {{44100, 255, 65536}, {22050, 255, 131072}, {11025, 511, 524288}, {8000, 511, 722534}, {44100, 0, 256}};
  for (const auto& c : cases) {
    nEmuSoundRate = c.rate;
    KeyOn(0, c.frequency);
    EXPECT_EQ(YMZ280BChannelInfo[0].nStep, c.step) << c.rate << " " << c.frequency;
    EXPECT_EQ(YMZ280BChannelInfo[0].nFrequency, c.frequency);
  }
}

TEST_F(Ymz, AddressRegistersAndPan) {
  W(0x20, 0x12);
  W(0x40, 0x34);
  W(0x60, 0x56);
  EXPECT_EQ(YMZ280BChannelInfo[0].nStartAddress, 0x2468ACu);
  SetAddress(7, kEnd, 0xABCDEF);
  SetAddress(7, kLoopStart, 0x000001);
  SetAddress(7, kLoopEnd, 0xFF0000);
  EXPECT_EQ(YMZ280BChannelInfo[7].nEndAddress, 0xABCDEFu * 2);
  EXPECT_EQ(YMZ280BChannelInfo[7].nLoopStartAddress, 2u);
  EXPECT_EQ(YMZ280BChannelInfo[7].nLoopEndAddress, 0xFF0000u * 2);
  W(0x43, 0x00);  // one middle byte leaves the other two
  EXPECT_EQ(YMZ280BChannelInfo[0].nEndAddress, 0u);
  W(0x63 + 4 * 7, 0x00);
  EXPECT_EQ(YMZ280BChannelInfo[7].nEndAddress, 0xABCD00u * 2);

  const struct {
    int pan, left, right;
  } cases[] = {{0, 200, 0}, {4, 200, 100}, {7, 200, 175}, {8, 200, 200}, {9, 150, 200}, {12, 75, 200}, {15, 0, 200}};
  for (const auto& c : cases) {
    Sound(2, 200, c.pan);
    EXPECT_EQ(YMZ280BChannelInfo[2].nLeftVolume, c.left) << c.pan;
    EXPECT_EQ(YMZ280BChannelInfo[2].nRightVolume, c.right) << c.pan;
  }
  W(0x03 + 8, 0xF8);  // only the low four bits are the pan
  EXPECT_EQ(YMZ280BChannelInfo[2].nPan, 8);
}

TEST_F(Ymz, KnownNibblesDecodeToKnownSamples) {
  Bytes(0x100, {0x77, 0xF0});
  SetAddress(0, kStart, 0x100);
  SetAddress(0, kEnd, 0x102);
  Sound(0, 255, 8);
  KeyOn(0, 255);  // one nibble per output sample
  // Signals 238, 808, -558, -340 (step sizes 127, 304, 729, 1748, 1570),
  // two samples late in the linear mode, at 255/256.
  EXPECT_EQ(Left(7), (std::vector<int>{0, 0, 237, 804, -555, -338, 0}));
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
  EXPECT_EQ(nYMZ280BStatus, 1);
}

TEST_F(Ymz, FourPointModeMatchesTheTableAtHalfRate) {
  nInterpolation = 3;
  Bytes(0x100, {0x77, 0xF0});
  SetAddress(0, kStart, 0x100);
  SetAddress(0, kEnd, 0x102);
  Sound(0, 255, 8);
  KeyOn(0, 127);  // half a nibble per output sample
  ASSERT_EQ(YMZ280BChannelInfo[0].nStep, 32768);
  const std::vector<int> out = Left(8);
  auto level = [](int s) { return s * 255 / 256; };
  EXPECT_EQ(out[3], level(-1024 * 238 / 16384));
  EXPECT_EQ(out[5], level((9216 * 238 - 1024 * 808) / 16384));
  EXPECT_EQ(out[6], level(238));
  EXPECT_EQ(out[7], level((9216 * 238 + 9216 * 808 + 1024 * 558) / 16384));
  EXPECT_EQ(out[0] | out[1] | out[2] | out[4], 0);

  // The setting picks the renderer: below 3 linear, from 3 on four points.
  for (int setting : {0, 1, 2, 3, 5}) {
    nInterpolation = setting;
    YMZ280BReset();
    SetAddress(0, kStart, 0x100);
    SetAddress(0, kEnd, 0x102);
    Sound(0, 255, 8);
    KeyOn(0, 127);
    EXPECT_EQ(Left(4)[3], setting < 3 ? level(238 / 2) : level(-1024 * 238 / 16384)) << setting;
  }
}

TEST_F(Ymz, EndSetsStatusAndRaisesTheLineOnce) {
  std::memset(rom.data() + 0x100, 0x31, 16);
  SetAddress(0, kStart, 0x100);
  SetAddress(0, kEnd, 0x102);
  Sound(0, 255, 8);
  W(0xFE, 0x01);
  W(0xFF, 0x90);
  EXPECT_TRUE(gIrq.empty());
  KeyOn(0, 255);
  // Four nibbles; the step after the last one, in the sixth output sample, is the end.
  for (int n = 0; n < 5; n++) {
    Render(1);
    EXPECT_TRUE(gIrq.empty()) << n;
  }
  Render(1);
  EXPECT_EQ(gIrq, std::vector<int>{1});
  Render(3);  // the end repeats within the slice, the line does not change
  EXPECT_EQ(gIrq, std::vector<int>{1});
  EXPECT_EQ(YMZ280BReadStatus(), 1u);
  EXPECT_EQ(gIrq, (std::vector<int>{1, 0}));
  EXPECT_EQ(YMZ280BReadStatus(), 0u);
  EXPECT_EQ(gIrq, (std::vector<int>{1, 0}));
  Render(3);  // not rendered any more
  EXPECT_EQ(nYMZ280BStatus, 0);

  // Without an output buffer the chip runs all the same.
  KeyOn(0, 255);
  YMZ280BRender(nullptr, 6);
  EXPECT_EQ(gIrq, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(YMZ280BReadStatus(), 1u);
}

TEST_F(Ymz, MaskAndEnableDriveTheLine) {
  SetAddress(1, kStart, 0x100);
  SetAddress(1, kEnd, 0x100);
  W(0xFF, 0x90);
  KeyOn(1, 255);
  Render(3);
  EXPECT_EQ(nYMZ280BStatus, 2);
  EXPECT_TRUE(gIrq.empty());  // masked
  W(0xFE, 0x02);
  EXPECT_EQ(gIrq, std::vector<int>{1});
  W(0xFE, 0x00);
  EXPECT_EQ(gIrq, (std::vector<int>{1, 0}));
  EXPECT_EQ(nYMZ280BStatus, 2);
  W(0xFE, 0x02);
  W(0xFF, 0x80);  // interrupt enable off
  EXPECT_EQ(gIrq, (std::vector<int>{1, 0, 1, 0}));
  // Without a callback the line is still followed.
  pYMZ280BIrqCallback = nullptr;
  W(0xFF, 0x90);
  EXPECT_EQ(nYMZ280BIRQStatus, 1);
  EXPECT_EQ(YMZ280BReadStatus(), 2u);
  EXPECT_EQ(nYMZ280BIRQStatus, 0);
}

TEST_F(Ymz, KeyOffAndRestart) {
  std::memset(rom.data() + 0x100, 0x17, 0x100);
  SetAddress(0, kStart, 0x100);
  SetAddress(0, kEnd, 0x110);
  Sound(0, 255, 8);
  KeyOn(0, 255);
  Render(4);
  // A key on of a keyed channel changes only its step.
  const uint32_t address = YMZ280BChannelInfo[0].nAddress;
  const int32_t signal = YMZ280BChannelInfo[0].nSignal;
  KeyOn(0, 127);
  EXPECT_EQ(YMZ280BChannelInfo[0].nStep, 32768);
  EXPECT_EQ(YMZ280BChannelInfo[0].nAddress, address);
  EXPECT_EQ(YMZ280BChannelInfo[0].nSignal, signal);

  // Key off without the loop bit: silent at once, no status.
  W(0x01, 0x00);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
  EXPECT_EQ(Left(3), (std::vector<int>{0, 0, 0}));
  Render(100);
  EXPECT_EQ(nYMZ280BStatus, 0);

  // Key off with the loop bit: plays on to the end address, then the status bit.
  SetAddress(0, kLoopStart, 0x100);
  SetAddress(0, kLoopEnd, 0x110);
  KeyOn(0, 255, true);
  Render(4);
  W(0x01, 0x10);
  EXPECT_EQ(YMZ280BChannelInfo[0].bKeyOn, 0);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 1);
  Render(100);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
  EXPECT_EQ(nYMZ280BStatus, 1);
  EXPECT_EQ(YMZ280BChannelInfo[0].nAddress, 0x220u);
}

TEST_F(Ymz, LoopsRepeatTheSameValuesAndNeverEnd) {
  for (int i = 0; i < 0x40; i++) rom[0x100 + i] = static_cast<uint8_t>(i * 73 + 5);
  SetAddress(0, kStart, 0x100);
  SetAddress(0, kLoopStart, 0x110);
  SetAddress(0, kLoopEnd, 0x120);
  SetAddress(0, kEnd, 0x101);  // not consulted while looping
  Sound(0, 255, 8);
  W(0xFE, 0xFF);
  W(0xFF, 0x90);
  KeyOn(0, 255, true);
  Render(0x20 + 2);  // up to the loop start
  std::vector<int> passes[3];
  for (std::vector<int>& pass : passes) pass = Left(0x20);
  EXPECT_EQ(passes[1], passes[0]);
  EXPECT_EQ(passes[2], passes[0]);
  EXPECT_NE(passes[0], std::vector<int>(0x20, 0));
  EXPECT_EQ(nYMZ280BStatus, 0);
  EXPECT_TRUE(gIrq.empty());

  // Clearing the key-on enable stops it; a key on then only sets the step,
  // and enabling again resumes it because it is keyed and looping.
  W(0xFF, 0x10);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
  EXPECT_EQ(YMZ280BChannelInfo[0].bKeyOn, 1);
  KeyOn(0, 127, true);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
  EXPECT_EQ(Left(2), (std::vector<int>{0, 0}));
  W(0xFF, 0x90);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 1);
  // A channel that does not loop stays stopped.
  W(0xFF, 0x10);
  W(0x01, 0x80);  // loop flag off, still keyed
  W(0xFF, 0x90);
  EXPECT_EQ(YMZ280BChannelInfo[0].bPlaying, 0);
}

TEST_F(Ymz, OutputModes) {
  std::memset(rom.data(), 0x11, 0x100);
  auto play = [](int mode, int pan) {
    YMZ280BInit(Irq, mode);
    SetAddress(0, kStart, 0);
    SetAddress(0, kEnd, 0x100);
    Sound(0, 255, pan);
    KeyOn(0, 255);
    Render(10);
    return Render(4);
  };
  // Mode 2 writes the right mix to both sides, mode 1 the left one.
  EXPECT_EQ(play(2, 0), std::vector<int16_t>(8, 0));
  for (auto [mode, pan] : {std::pair{2, 15}, std::pair{1, 0}}) {
    const std::vector<int16_t> out = play(mode, pan);
    EXPECT_NE(out[0], 0) << mode;
    for (int i = 0; i < 4; i++) EXPECT_EQ(out[2 * i], out[2 * i + 1]) << mode;
  }
  EXPECT_EQ(play(1, 15), std::vector<int16_t>(8, 0));
  const std::vector<int16_t> stereo = play(3, 4);
  EXPECT_GT(stereo[0], stereo[1]);  // pan 4: the right side at half the level
  EXPECT_GT(stereo[1], 0);
  EXPECT_EQ(play(7, 8), std::vector<int16_t>(8, 0x5555));  // any other mode writes nothing
}

TEST_F(Ymz, SampleAddressesAreBoundedByTheRom) {
  // A sample running past the ROM's end plays silence there; the ROM is
  // exactly its size (AddressSanitizer sees any read beyond it).
  std::vector<uint8_t> small(0x10, 0x77);
  pYMZ280BSampleRom = small.data();
  nYMZ280BSampleRomSize = 0x10;
  SetAddress(0, kStart, 0x0C);
  SetAddress(0, kEnd, 0xFFFFFF);
  Sound(0, 255, 8);
  KeyOn(0, 255);
  const std::vector<int> out = Left(40);
  EXPECT_NE(out[3], 0);
  for (int n = 12; n < 40; n++) EXPECT_EQ(out[n], 0) << n;
  pYMZ280BSampleRom = nullptr;
  KeyOn(1, 255);
  Render(10);
}

TEST_F(Ymz, LimitsHoldAtAnyRateAndCount) {
  // 44 nibbles per output sample in the 4-point mode, and a slice longer than
  // the buffer's one second.
  nInterpolation = 3;
  for (size_t i = 0; i < rom.size(); i++) rom[i] = static_cast<uint8_t>(i * 29);
  for (int j = 0; j < 8; j++) {
    SetAddress(j, kStart, 0);
    SetAddress(j, kLoopStart, 0x100);
    SetAddress(j, kLoopEnd, 0x1FF00);
    Sound(j, 255, j);
  }
  nEmuSoundRate = 2000;
  for (int j = 0; j < 8; j++) KeyOn(j, 511, true);
  Render(44100 * 2);
  for (const YMZ280BChannel& c : YMZ280BChannelInfo) {
    EXPECT_GE(c.nHistoryIndex, 4);
    EXPECT_LE(c.nHistoryIndex, 256);
  }
  // No output rate: the start is refused.
  YMZ280BExit();
  nEmuSoundRate = 0;
  EXPECT_EQ(YMZ280BInit(Irq, 3), 1);
  nEmuSoundRate = 44100;
}

void Scan(int, int*) { YMZ280BScan(); }

TEST_F(Ymz, StateAreasAndRoundTrip) {
  const zvtest::ScanMeasure m = zvtest::Measure(Scan, EmuScanVolatile);
  EXPECT_EQ(m.nBytes, 690u + 8192u);
  std::vector<std::string> names = {"nYMZ280BStatus",  "nYMZ280BRegister", "bYMZ280BEnable",
                                    "bYMZ280BIRQEnable", "nYMZ280BIRQMask", "nYMZ280BIRQStatus"};
  names.insert(names.end(), 8, "YMZ280BChannelInfo[j]");
  names.push_back("YMZ280BHistory");
  EXPECT_EQ(m.names, names);

  for (int setting : {1, 3}) {
    nInterpolation = setting;
    YMZ280BReset();
    for (size_t i = 0; i < rom.size(); i++) rom[i] = static_cast<uint8_t>(i * 29 + (i >> 7));
    for (int j = 0; j < 8; j++) {
      SetAddress(j, kStart, 0x100 * j);
      SetAddress(j, kLoopStart, 0x100 * j + 0x80);
      SetAddress(j, kLoopEnd, 0x100 * j + 0x900);
      SetAddress(j, kEnd, 0x100 * j + 0x700);
      Sound(j, 100 + 20 * j, 2 * j);
      KeyOn(j, 100 + 50 * j, j & 1);
    }
    W(0xFE, 0xFF);
    W(0xFF, 0x90);
    Render(300);
    const std::vector<uint8_t> bytes = zvtest::Save(Scan, EmuScanVolatile);
    gIrq.clear();
    const std::vector<int16_t> first = Render(3000);
    const std::vector<int> irqFirst = gIrq;
    ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
    gIrq.clear();
    EXPECT_EQ(Render(3000), first) << setting;
    EXPECT_EQ(gIrq, irqFirst);
    EXPECT_FALSE(irqFirst.empty());
  }
}

TEST_F(Ymz, DamagedStateIsBroughtInRange) {
  nInterpolation = 3;
  std::vector<uint8_t> bytes(690 + 8192);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(0x91 + i * 57);
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  EXPECT_LE(nYMZ280BStatus, 0xFF);
  EXPECT_LE(nYMZ280BRegister, 0xFF);
  EXPECT_LE(nYMZ280BIRQStatus, 1);
  for (const YMZ280BChannel& c : YMZ280BChannelInfo) {
    EXPECT_GE(c.nHistoryIndex, 4);
    EXPECT_LE(c.nHistoryIndex, 256);
    EXPECT_GE(c.nPosition, 0);
    EXPECT_LE(c.nLeftVolume, 255);
    EXPECT_LE(c.nStepSize, 24576);
  }
  Render(2000);  // plays without faults
  nInterpolation = 1;
  ASSERT_TRUE(zvtest::Load(Scan, EmuScanVolatile, bytes));
  Render(2000);
}

}  // namespace
