/*
 * Checks how ROM bytes travel from the load callback into a destination, either plain, spread out
 * by a step or XORed in. A one-driver list supplies the ROM records, and Hook stands in as the
 * callback, steered by globals that SetUp resets before each test. The tests then look at the
 * return value, the destination bytes and the number of callback calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/driver_kit.h"
#include "core/emu.h"
#include "support/test_drivers.h"

namespace {

// ROM 0: four bytes 11 22 33 44; ROM 1: not loaded (type 0); ROM 2: length 0.
constexpr EmuRomInfo kRoms[] = {
    {"a.bin", 4, 0, EmuRomEssential},
    {"unused.bin", 4, 0, 0},
    {"empty.bin", 0, 0, EmuRomEssential},
};
constexpr uint8_t kRom0[] = {0x11, 0x22, 0x33, 0x44};

// The callback's behaviour for the test at hand.
int hookCalls = 0;
// Kept apart from hookDeliver so that the callback can claim a count other than the one it copied.
int hookReport = 4;   // count reported through pnWrote
int hookResult = 0;   // 0 loaded
// At most 4, the size of kRom0, which Hook copies from.
int hookDeliver = 4;  // bytes actually written

// Copies its bytes even when it is about to report failure, so a loader that passed it the
// caller's buffer would be caught by the untouched-destination test. Only ROM 0 may get this far,
// hence the index check.
int Hook(uint8_t* dest, int* pnWrote, int index) {
  ++hookCalls;
  EXPECT_EQ(index, 0);
  std::memcpy(dest, kRom0, static_cast<std::size_t>(hookDeliver));
  if (pnWrote) *pnWrote = hookReport;
  return hookResult;
}

class RomLoad : public ::testing::Test {
 protected:
  EmuDriver drv{"romtest", "Rom test", "", "", "CPS1", "1990", nullptr, nullptr, EmuFlagWorking, 2, 0,
                nullptr, EmuKitRomInfo<kRoms>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, 384, 224, 4, 3};
  // Declared after drv because it is given that descriptor's address.
  zvtest::DriverListScope scope{{&drv}};
  void SetUp() override {
    nEmuActiveDriver = 0;
    pEmuRomLoadHook = Hook;
    hookCalls = 0;
    hookReport = hookDeliver = 4;
    hookResult = 0;
  }
};

TEST_F(RomLoad, PlacesBytesPlainInterleavedAndXored) {
  std::vector<uint8_t> plain(4, 0);
  EXPECT_EQ(EmuLoadRom(plain.data(), 0, 1), 0);
  EXPECT_EQ(plain, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));

  // Step 2 puts the four bytes at offsets 0, 2, 4 and 6 and leaves the odd offsets as they were,
  // so two ROMs can share one area.
  std::vector<uint8_t> wide(8, 0xAA);
  EXPECT_EQ(EmuLoadRom(wide.data(), 0, 2), 0);
  EXPECT_EQ(wide, (std::vector<uint8_t>{0x11, 0xAA, 0x22, 0xAA, 0x33, 0xAA, 0x44, 0xAA}));

  std::vector<uint8_t> x(4, 0x0F);
  EXPECT_EQ(EmuXorLoadRom(x.data(), 0, 1), 0);
  // Each byte is combined with what was there: 0x11 ^ 0x0F = 0x1E, 0x22 ^ 0x0F = 0x2D.
  EXPECT_EQ(x, (std::vector<uint8_t>{0x1E, 0x2D, 0x3C, 0x4B}));

  hookReport = 100;  // more than the ROM's length: exactly nLen bytes are placed
  std::vector<uint8_t> over(10, 0xAA);
  EXPECT_EQ(EmuLoadRom(over.data(), 0, 2), 0);
  EXPECT_EQ(over[8], 0xAA);
  EXPECT_EQ(over[9], 0xAA);
}

TEST_F(RomLoad, FailuresLeaveDestinationUntouched) {
  struct Case {
    const char* what;
    int index, step, bXor, report, deliver, result;
    int expected;
  };
  // Plain step-1 loads appear only with an index or length that is refused, since a direct load
  // may leave bytes behind when it fails.
  const Case cases[] = {
      {"XOR load, callback fails", 0, 1, 1, 4, 4, 1, 1},
      {"step-2 load, callback fails", 0, 2, 0, 4, 4, 1, 1},
      {"step-2 load, callback reports no bytes", 0, 2, 0, 0, 0, 0, 1},
      {"XOR load, callback short by one byte", 0, 1, 1, 3, 3, 0, 1},
      {"XOR load, negative count", 0, 1, 1, -5, 0, 0, 1},
      {"index past the end of the list", 3, 1, 0, 4, 4, 0, 1},
      {"negative index", -1, 2, 0, 4, 4, 0, 1},
      {"length 0", 2, 1, 0, 4, 4, 0, 1},
      {"XOR load with step 0", 0, 0, 1, 4, 4, 0, 1},
  };
  for (const auto& c : cases) {
    hookReport = c.report;
    hookDeliver = c.deliver;
    hookResult = c.result;
    std::vector<uint8_t> dest(8, 0x5A);
    EXPECT_EQ(EmuLoadRomEx(dest.data(), c.index, c.step, c.bXor), c.expected) << c.what;
    EXPECT_EQ(dest, std::vector<uint8_t>(8, 0x5A)) << c.what;
  }
}

TEST_F(RomLoad, DirectLoadFailsOnShortRead) {
  // Two of four bytes arrive. Only the return value is checked, not the destination.
  hookReport = hookDeliver = 2;
  std::vector<uint8_t> dest(4, 0);
  EXPECT_EQ(EmuLoadRom(dest.data(), 0, 1), 1);
}

TEST_F(RomLoad, RecordNotLoadedGivesSuccessWithoutCallback) {
  std::vector<uint8_t> dest(4, 0x5A);
  EXPECT_EQ(EmuLoadRom(dest.data(), 1, 1), 0);
  // The record has type 0, so the load succeeds without asking for any data.
  EXPECT_EQ(hookCalls, 0);
  EXPECT_EQ(dest, std::vector<uint8_t>(4, 0x5A));
}

TEST_F(RomLoad, NoCallbackFailsEveryLoad) {
  pEmuRomLoadHook = nullptr;
  std::vector<uint8_t> dest(8, 0);
  EXPECT_EQ(EmuLoadRom(dest.data(), 0, 1), 1);
  EXPECT_EQ(EmuLoadRom(dest.data(), 0, 2), 1);
  EXPECT_EQ(EmuXorLoadRom(dest.data(), 0, 1), 1);
  EXPECT_EQ(hookCalls, 0);
}

}  // namespace
