#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/eeprom.h"
#include "core/emu.h"
#include "support/scan_helper.h"

namespace {

// Drives the three pins the way a game's port writes do.
struct Pins {
  void Select() { EEPROMWrite(0, 1, 0); }
  void Deselect() { EEPROMWrite(0, 0, 0); }
  // One clock pulse with data in; returns data out after the rising edge.
  int Clock(int bit) {
    EEPROMWrite(0, 1, bit);
    EEPROMWrite(1, 1, bit);
    const int out = EEPROMRead();
    EEPROMWrite(0, 1, bit);
    return out;
  }
  std::vector<int> Bits(const std::string& s) {
    std::vector<int> outs;
    for (char c : s) {
      if (c == '0' || c == '1') outs.push_back(Clock(c - '0'));
    }
    return outs;
  }
  // Sends a command with chip select toggled around it.
  std::vector<int> Command(const std::string& s) {
    Deselect();
    Select();
    auto r = Bits(s);
    return r;
  }
  // Reads a word of d bits at the address (address bits as text).
  uint32_t Read(const std::string& address, int d) {
    auto outs = Command("1 10 " + address);
    EXPECT_EQ(outs.back(), 0) << "the edge taking the last address bit shows 0";
    uint32_t w = 0;
    for (int i = 0; i < d; ++i) w = (w << 1) | static_cast<uint32_t>(Clock(0));
    EXPECT_EQ(Clock(0), 1) << "after the word data out reads 1";
    Deselect();
    return w;
  }
};

std::string Bin(uint32_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
  return s;
}

class Eeprom : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(EEPROMInit(6, 16), 0); }
  void TearDown() override { EEPROMExit(); }
  Pins pins;
};

TEST_F(Eeprom, ReadShowsZeroThenWordMsbFirstThenOne) {
  const uint8_t image[] = {0x34, 0x12};  // word 3 = 0x1234, little-endian
  ASSERT_EQ(EEPROMFill(image, 6, 2), 0);
  EXPECT_EQ(pins.Read("000011", 16), 0x1234u);
  // Zero bits before the start bit are dropped.
  pins.Command("0 0");
  pins.Deselect();
  pins.Select();
  pins.Bits("0 0");
  auto outs = pins.Bits("1 10 000011");
  EXPECT_EQ(outs.back(), 0);
  uint32_t w = 0;
  for (int i = 0; i < 16; ++i) w = (w << 1) | static_cast<uint32_t>(pins.Clock(0));
  EXPECT_EQ(w, 0x1234u);
}

TEST_F(Eeprom, WritesAndErasesNeedWriteEnable) {
  const std::string write5 = "1 01 000101 " + Bin(0xBEEF, 16);
  pins.Command(write5);
  EXPECT_EQ(pins.Read("000101", 16), 0u) << "dropped while writes are disabled";

  pins.Command("1 00 110000");  // write enable
  pins.Command(write5);
  EXPECT_EQ(pins.Read("000101", 16), 0xBEEFu);
  EXPECT_EQ(pEEPROMContents[10], 0xEF);
  EXPECT_EQ(pEEPROMContents[11], 0xBE);

  pins.Command("1 11 000111");  // erase word 7
  EXPECT_EQ(pins.Read("000111", 16), 0xFFFFu);

  pins.Command("1 00 000000");  // write disable
  pins.Command("1 11 000101");
  EXPECT_EQ(pins.Read("000101", 16), 0xBEEFu);

  pins.Command("1 00 110000");
  EEPROMReset();
  pins.Command(write5.substr(0, 10) + Bin(0x1111, 16));
  EXPECT_EQ(pins.Read("000101", 16), 0xBEEFu) << "a reset clears write enable";
}

TEST_F(Eeprom, ChipSelectLowStopsReadAndHeldClockIsOneEdge) {
  pins.Command("1 00 110000");
  pins.Command("1 01 000001 " + Bin(0x8001, 16));
  pins.Command("1 10 000001");
  EXPECT_EQ(pins.Clock(0), 1);  // bit 15 of 0x8001
  pins.Deselect();
  EXPECT_EQ(EEPROMRead(), 1);
  pins.Select();
  // A clock held high over several writes moves the device once.
  EEPROMWrite(1, 1, 1);
  EEPROMWrite(1, 1, 0);
  EEPROMWrite(1, 1, 0);
  EXPECT_EQ(EEPROMStatus.nBitCount, 1);
  EXPECT_EQ(EEPROMStatus.nShift, 1);
}

TEST_F(Eeprom, BitsAfterACommandNeverStartAnother) {
  pins.Command("1 00 110000");
  pins.Command("1 10 000000");
  // Long trains of further bits, zeros included, cannot wrap the shifter
  // back to a start bit while chip select stays high.
  for (int i = 0; i < 200; ++i) pins.Clock(0);
  pins.Bits("1 01 000010 1111000011110000");
  pins.Deselect();
  EXPECT_EQ(pins.Read("000010", 16), 0u);
  EXPECT_GE(EEPROMStatus.nBitCount, 0);
}

TEST(EepromSizes, ByteWideDevices) {
  ASSERT_EQ(EEPROMInit(7, 8), 0);
  EXPECT_EQ(nEEPROMSize, 128);
  Pins pins;
  pins.Command("1 00 1100000");
  pins.Command("1 01 1111111 10100101");
  EXPECT_EQ(pEEPROMContents[127], 0xA5);
  EXPECT_EQ(pins.Read("1111111", 8), 0xA5u);
  pins.Command("1 11 0000001");
  EXPECT_EQ(pEEPROMContents[1], 0xFF);
  ASSERT_EQ(EEPROMInit(9, 8), 0);
  EXPECT_EQ(nEEPROMSize, 512);
  EEPROMExit();
}

TEST_F(Eeprom, FillRefusesRangesOutsideTheContents) {
  const uint8_t image[4] = {1, 2, 3, 4};
  EXPECT_EQ(EEPROMFill(image, 126, 2), 0);
  EXPECT_EQ(EEPROMFill(image, 126, 4), 1);
  EXPECT_EQ(EEPROMFill(image, -1, 2), 1);
  EXPECT_EQ(EEPROMFill(image, 129, 0), 1);
  EXPECT_EQ(EEPROMFill(image, 0, -1), 1);
  EXPECT_EQ(pEEPROMContents[127], 2);
  EXPECT_EQ(pEEPROMContents[0], 0);
}

TEST_F(Eeprom, StateRoundTripResumesReadAtSameBit) {
  const uint8_t image[] = {0xC3, 0x5A};
  EEPROMFill(image, 0, 2);  // word 0 = 0x5AC3
  zvtest::ScanFn scan = [](int a, int*) { EEPROMScan(a); };
  const auto m = zvtest::Measure(scan, EmuScanVolatile | EmuScanNonVolatile);
  EXPECT_EQ(m.nBytes, 20u + 128u);
  EXPECT_EQ(m.names, (std::vector<std::string>{"EEPROM", "EEPROM"}));

  pins.Command("1 10 000000");
  uint32_t head = 0;
  for (int i = 0; i < 5; ++i) head = (head << 1) | static_cast<uint32_t>(pins.Clock(0));
  const auto saved = zvtest::Save(scan, EmuScanVolatile | EmuScanNonVolatile);

  // Wreck the device, then load.
  pins.Deselect();
  std::fill(pEEPROMContents, pEEPROMContents + nEEPROMSize, 0);
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile | EmuScanNonVolatile, saved));
  uint32_t w = head;
  for (int i = 0; i < 11; ++i) w = (w << 1) | static_cast<uint32_t>(pins.Clock(0));
  EXPECT_EQ(w, 0x5AC3u);
}

TEST_F(Eeprom, LoadedStateIsClampedToReachableValues) {
  EEPROMState bad{};
  bad.bDataOut = 7;
  bad.nReadBits = 1000;
  bad.nBitCount = -5;
  bad.nShift = -1;
  const auto* p = reinterpret_cast<const uint8_t*>(&bad);
  const std::vector<uint8_t> bytes(p, p + sizeof bad);
  zvtest::ScanFn scan = [](int a, int*) { EEPROMScan(a); };
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, bytes));
  EXPECT_EQ(EEPROMStatus.bDataOut, 1);
  EXPECT_EQ(EEPROMStatus.nReadBits, 0);
  EXPECT_EQ(EEPROMStatus.nBitCount, 0);
  EXPECT_EQ(EEPROMStatus.nShift, 0);
  for (int i = 0; i < 40; ++i) pins.Clock(1);  // must not misbehave
}

// A shift value wider than the bits counted so far cannot come from the
// protocol: loaded, it would be shifted on past the register's width.
TEST_F(Eeprom, LoadedShiftMustFitTheBitsCounted) {
  struct Case {
    int32_t nBitCount, nShift;
    bool kept;
  };
  const Case cases[] = {
      {0, (1 << 25) - 1, false}, {3, 8, false}, {3, 7, true}, {25, (1 << 25) - 1, true}, {1000, 1 << 25, false},
  };
  zvtest::ScanFn scan = [](int a, int*) { EEPROMScan(a); };
  for (const Case& c : cases) {
    EEPROMState st{};
    st.bDataOut = 1;
    st.nBitCount = c.nBitCount;
    st.nShift = c.nShift;
    const auto* p = reinterpret_cast<const uint8_t*>(&st);
    ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, std::vector<uint8_t>(p, p + sizeof st)));
    EXPECT_EQ(EEPROMStatus.nShift, c.kept ? c.nShift : 0) << c.nBitCount << " " << c.nShift;
    EXPECT_EQ(EEPROMStatus.nBitCount, c.kept ? c.nBitCount : 0) << c.nBitCount << " " << c.nShift;
    pins.Select();
    for (int i = 0; i < 40; ++i) pins.Clock(1);  // the shifts stay inside 32 bits
    EXPECT_GE(EEPROMStatus.nShift, 0);
    pins.Deselect();
  }
}

// The longest command (start bit, opcode, address, data) must fit the 31
// value bits of the shift register.
TEST(EepromSizes, WidthsWhoseCommandDoesNotFitAreRefused) {
  EXPECT_EQ(EEPROMInit(16, 16), 1);
  EXPECT_EQ(EEPROMInit(13, 16), 1);
  EXPECT_EQ(pEEPROMContents, nullptr);
  ASSERT_EQ(EEPROMInit(12, 16), 0);
  EXPECT_EQ(nEEPROMSize, 2 << 12);
  Pins pins;
  pins.Command("1 00 110000000000");
  pins.Command("1 01 111111111111 1010010110100101");
  EXPECT_EQ(pins.Read("111111111111", 16), 0xA5A5u);
  zvtest::ScanFn scan = [](int a, int*) { EEPROMScan(a); };
  const auto saved = zvtest::Save(scan, EmuScanVolatile);
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile, saved));
  EEPROMExit();
}

}  // namespace
