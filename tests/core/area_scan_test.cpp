/*
 * Checks the state scan of the active driver with a small made-up board: EmuAreaScan calls the
 * driver's scan function, which offers each memory area to the hook in pEmuAreaHook. Depending on
 * that hook, the same walk counts, measures, saves or loads. The tests share the global board and
 * select a driver through nEmuActiveDriver, so each fixture test sets the driver index first. The
 * round trip needs the same areas in the same order when saving and loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/emu.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace {

// A board that serves RAM and a bank number in its volatile pass and a
// battery-backed block in its non-volatile pass, and rebuilds a bank pointer
// from the restored bank number.
struct Board {
  uint8_t ram[64];
  uint8_t nvram[16];
  int32_t nBank = 0;
  const uint8_t* pBank = nullptr;
  uint8_t banks[4][8] = {};
} board;

int hookCalls = 0;

int BoardScan(int nAction, int* pnMin) {
  // The minimum version is reported in any pass that asks for it; callers that don't need it pass
  // null.
  if (pnMin) *pnMin = 0x29300;
  if (nAction & EmuScanNonVolatile) EmuScanArea(board.nvram, sizeof board.nvram, "NV Ram");
  if (nAction & EmuScanVolatile) {
    EmuScanArea(board.ram, sizeof board.ram, "All Ram");
    EmuScanVar(board.nBank, "nBank");
    // Must follow the nBank area: only then does nBank hold the loaded value from which the
    // pointer is derived. The mask keeps it within the four banks, so a loaded 7 would select bank
    // 3.
    if (nAction & EmuScanWrite) {
      board.nBank &= 3;  // never trust a restored index
      board.pBank = board.banks[board.nBank];
    }
  }
  return 0;
}

// The comma expression counts the call and then returns 0.
int CountingHook(EmuArea*) { return ++hookCalls, 0; }

class AreaScan : public ::testing::Test {
 protected:
  EmuDriver drv{"scantest", "Scan test", "", "", "CPS2", "1994", nullptr, nullptr, EmuFlagWorking, 2, 0,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, BoardScan,
                nullptr, 384, 224, 4, 3};
  EmuDriver noScan{"noscan", "No scan", "", "", "CPS2", "1994", nullptr, nullptr, EmuFlagWorking, 2, 0,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, 384, 224, 4, 3};
  // The order here gives the indices the tests use: 0 is drv, 1 is noScan. Declared after both
  // drivers, the scope is destroyed before the records it points to.
  zvtest::DriverListScope scope{{&drv, &noScan}};
  zvtest::ScanFn scan = [](int a, int* m) { EmuAreaScan(a, m); };
};

TEST_F(AreaScan, DriverWithoutScanReturnsOneAndCallsNoHook) {
  nEmuActiveDriver = 1;
  pEmuAreaHook = CountingHook;
  hookCalls = 0;
  EXPECT_EQ(EmuAreaScan(EmuScanVolatile | EmuScanRead, nullptr), 1);
  EXPECT_EQ(hookCalls, 0);
}

TEST_F(AreaScan, DefaultHookChangesNothing) {
  nEmuActiveDriver = 0;
  std::memset(board.ram, 0x77, sizeof board.ram);
  pEmuAreaHook = EmuDefaultAreaHook;
  EmuArea a{board.ram, 4, 0, "x"};
  EXPECT_EQ(pEmuAreaHook(&a), 1);
  // Even a write pass leaves the RAM alone, since the default hook copies nothing.
  EXPECT_EQ(EmuAreaScan(EmuScanVolatile | EmuScanWrite, nullptr), 0);
  EXPECT_EQ(board.ram[0], 0x77);
}

TEST_F(AreaScan, MeasureMatchesSaveAndRoundTripRestoresEverything) {
  nEmuActiveDriver = 0;
  const auto nv = zvtest::Measure(scan, EmuScanNonVolatile);
  EXPECT_EQ(nv.nBytes, sizeof board.nvram);
  const auto vol = zvtest::Measure(scan, EmuScanVolatile);
  // 64 bytes of RAM and the 4 of the int32_t bank number.
  EXPECT_EQ(vol.nBytes, sizeof board.ram + 4);
  EXPECT_EQ(vol.names, (std::vector<std::string>{"All Ram", "nBank"}));
  EXPECT_EQ(vol.nMin, 0x29300) << "a measuring pass receives the minimum version";

  for (std::size_t i = 0; i < sizeof board.ram; ++i) board.ram[i] = static_cast<uint8_t>(i * 3);
  std::memset(board.nvram, 0x42, sizeof board.nvram);
  board.nBank = 2;
  const auto saved = zvtest::Save(scan, EmuScanNonVolatile | EmuScanVolatile);
  EXPECT_EQ(saved.size(), nv.nBytes + vol.nBytes);

  std::memset(board.ram, 0, sizeof board.ram);
  std::memset(board.nvram, 0, sizeof board.nvram);
  board.nBank = 0;
  // Cleared so that only the write pass can make it point to bank 2 again.
  board.pBank = nullptr;
  ASSERT_TRUE(zvtest::Load(scan, EmuScanNonVolatile | EmuScanVolatile, saved));
  EXPECT_EQ(board.ram[10], 30);
  EXPECT_EQ(board.nvram[15], 0x42);
  EXPECT_EQ(board.pBank, board.banks[2]) << "derived pointer rebuilt after the load";
}

TEST_F(AreaScan, NonVolatileMeasureOfVolatileOnlyBoardIsZero) {
  // A board whose scan serves only the running state measures 0 bytes in the
  // non-volatile pass.
  zvtest::ScanFn volatileOnly = [](int a, int*) {
    if (a & EmuScanVolatile) EmuScanArea(board.ram, sizeof board.ram, "All Ram");
  };
  EXPECT_EQ(zvtest::Measure(volatileOnly, EmuScanNonVolatile).nBytes, 0u);
}

}  // namespace
