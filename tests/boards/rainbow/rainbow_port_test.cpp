// The mailbox between the two CPUs, both sides, with a Z80 started over a
// flat RAM so that the NMI can be seen arriving at its vector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/rainbow/rainbow_port.h"
#include "core/emu.h"
#include "cpu/z80/z80.h"
#include "support/area_spy.h"

namespace {

// The hook is given a lambda that captures nothing, so its count has to live outside the fixture;
// SetUp zeroes it for each test.
int nSoundResets = 0;

class RainbowPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ram_.assign(0x10000, 0);  // NOPs
    Z80Init();
    for (int type : Z80MapEveryType) Z80Map(0, 0xFFFF, type, ram_.data());
    Z80MapDone();
    Z80Reset();
    Z80Run(8);  // the PC moves off 0, so a jump to 0x66 shows
    // The reset comes before the count is cleared and the hook installed, so nothing it does can
    // show up in nSoundResets.
    RainbowPortReset();
    nSoundResets = 0;
    pRainbowPortResetSound = [] { ++nSoundResets; };
  }
  void TearDown() override {
    pRainbowPortResetSound = nullptr;
    RainbowPortReset();
    Z80Exit();
  }
  // Holds only straight after the access that raised the NMI: running the Z80 any further would
  // step through the NOPs past 0x66.
  static bool AtNmi() { return Z80GetPc() == 0x66; }

  // Z80Map gets a raw pointer into this vector, so it must not be resized between SetUp and
  // Z80Exit.
  std::vector<uint8_t> ram_;
};

TEST_F(RainbowPortTest, MainPostOfByte1WaitsForTheSoundSidesNextRead) {
  RainbowMainPortIndex(1);
  RainbowMainPortWrite(0x12);
  EXPECT_EQ(RainbowPort.SlaveData[1], 0x12);
  // Byte 1 sets status bit 0, value 1; the next test shows byte 3 setting bit 1, value 2.
  EXPECT_EQ(RainbowPort.nStatus, 1);
  EXPECT_EQ(RainbowPort.nNmiReq, 1);
  EXPECT_EQ(RainbowPort.nMainMode, 2);
  EXPECT_FALSE(AtNmi()) << "the main side only asks";
  RainbowSoundPortIndex(1);
  EXPECT_EQ(RainbowSoundPortRead(), 0x12);
  EXPECT_TRUE(AtNmi());
  EXPECT_EQ(RainbowPort.nNmiReq, 0);
  EXPECT_EQ(RainbowPort.nStatus, 0);
  EXPECT_EQ(RainbowPort.nSlaveMode, 2);
}

TEST_F(RainbowPortTest, DisabledNmiIsRaisedWhenTheSoundSideEnablesIt) {
  RainbowSoundPortIndex(5);
  RainbowSoundPortWrite(0);
  EXPECT_EQ(RainbowPort.nNmiEnabled, 0);
  RainbowMainPortIndex(3);
  RainbowMainPortWrite(0x34);
  EXPECT_EQ(RainbowPort.nStatus, 2);
  // Index 4 returns the status, and with the NMI disabled this read leaves the request pending
  // until index 6 enables it.
  RainbowSoundPortIndex(4);
  EXPECT_EQ(RainbowSoundPortRead(), 2);
  EXPECT_FALSE(AtNmi());
  RainbowSoundPortIndex(5);
  RainbowSoundPortWrite(0);
  EXPECT_FALSE(AtNmi()) << "index 5 makes no NMI check";
  RainbowSoundPortIndex(6);
  RainbowSoundPortWrite(0);
  EXPECT_TRUE(AtNmi());
  EXPECT_EQ(RainbowPort.nNmiReq, 0);
}

TEST_F(RainbowPortTest, DataBytesRunThroughTheIndexes) {
  // Sound to main: four bytes, status bits 2 and 3 for bytes 1 and 3.
  RainbowSoundPortIndex(0);
  for (uint8_t v : {0xA0, 0xA1, 0xA2, 0xA3}) RainbowSoundPortWrite(v);
  EXPECT_EQ(RainbowPort.nStatus, 4 | 8);
  EXPECT_EQ(RainbowPort.nSlaveMode, 4);
  RainbowMainPortIndex(0);
  EXPECT_EQ(RainbowMainPortRead(), 0xA0);
  EXPECT_EQ(RainbowMainPortRead(), 0xA1);
  // Reading byte 1 cleared its bit: 12 - 4 = 8. Byte 3's bit goes with its own read.
  EXPECT_EQ(RainbowPort.nStatus, 8);
  EXPECT_EQ(RainbowMainPortRead(), 0xA2);
  EXPECT_EQ(RainbowMainPortRead(), 0xA3);
  EXPECT_EQ(RainbowPort.nStatus, 0);
  // Index 4 reads the status and stays; the indexes above read 0.
  RainbowPort.nStatus = 0x05;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RainbowMainPortRead(), 0x05);
  EXPECT_EQ(RainbowPort.nMainMode, 4);
  for (uint8_t index : {5, 7, 0xFF}) {
    RainbowMainPortIndex(index);
    EXPECT_EQ(RainbowMainPortRead(), 0);
    // A zero written at index 4 resets the sound CPU, so these zeros check that the higher indexes
    // do not act as index 4.
    RainbowMainPortWrite(0);
    RainbowSoundPortIndex(index);
    EXPECT_EQ(RainbowSoundPortRead(), 0);
  }
  EXPECT_EQ(nSoundResets, 0);
}

TEST_F(RainbowPortTest, MainIndex4ResetsTheSoundCpuOnlyForZero) {
  RainbowMainPortIndex(4);
  RainbowMainPortWrite(0x01);
  RainbowMainPortWrite(0x80);
  EXPECT_EQ(nSoundResets, 0);
  RainbowMainPortWrite(0x00);
  EXPECT_EQ(nSoundResets, 1);
  // Index 4 does not step, which is why three writes in a row reach it after one
  // RainbowMainPortIndex.
  EXPECT_EQ(RainbowPort.nMainMode, 4);
}

TEST_F(RainbowPortTest, ScanOffersTheSevenPartsInOrder) {
  std::vector<std::string> names;
  {
    // The spy has to be alive during the scan, and the names are copied out before it goes.
    zvtest::AreaSpy spy;
    RainbowPortScan(EmuScanVolatile | EmuScanRead);
    names = spy.Names();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"slave_data", "master_data", "main_mode", "slave_mode", "status",
                                             "nmi_enabled", "nmi_req"}));
}

}  // namespace
