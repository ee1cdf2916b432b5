// Failures at every step of the engine's start, each followed by the stop
// and the set's exit, and one game after another. The binary's global
// operator new fails a chosen allocation on request (cps_fail_alloc.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "core/eeprom.h"
#include "core/emu.h"
#include "cps_fail_alloc.h"
#include "cpu/m68000/m68k.h"
#include "support/cps_engine_run.h"
#include "support/cps_sound_standin.h"
#include "support/cps_test_drivers.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace {

// Runs the set's init, then the engine's start with allocation `failAt`
// failing (-1: none); returns the start's result and how many allocations it made.
struct StartResult {
  int result;
  std::vector<std::size_t> sizes;  // of the allocations that may fail
};

StartResult StartWithFailure(int failAt) {
  gCount = 0;
  gSizes.clear();
  gFailAt = failAt;
  gCounting = true;
  const int r = CpsEngineStart();
  gCounting = false;
  gFailAt = -1;
  return {r, gSizes};
}

void ExpectNothingLeft(const char* what) {
  EXPECT_EQ(pCpsRam, nullptr) << what;
  EXPECT_EQ(pCpsReg, nullptr) << what;
  EXPECT_EQ(pM68kMaps, nullptr) << what;
  EXPECT_EQ(pEEPROMContents, nullptr) << what;
  EXPECT_EQ(pCpsGfx, nullptr) << what;
}

class CpsStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zvtest::CpsEngineRun::HaveProgram()) GTEST_SKIP() << "the 68000 test programs were not built";
  }
};

constexpr const char* kSets[] = {"tcps1", "tpang3", "tslam", "tcps2"};

TEST_F(CpsStart, EveryFailedAllocationFailsTheStartAndTheStopCleansUp) {
  for (const char* set : kSets) {
    zvtest::DriverListScope scope{zvtest::CpsTestDrivers()};
    zvtest::RomImages roms;
    zvtest::CpsServeProgram(roms, set);
    ASSERT_TRUE(zvtest::SelectDriver(set));
    ASSERT_EQ(EmuDrvInit(), 0);
    const StartResult ok = StartWithFailure(-1);
    ASSERT_EQ(ok.result, 0) << set;
    // The steps' allocations: the 68000's records, the RAM block and the
    // EEPROM where the board has one. (Others, such as a sort's scratch
    // buffer, have a way round their failure.)
    std::vector<std::size_t> steps = {sizeof(M68kMemoryMap), sizeof(M68kContext), sizeof(M68kCallbacks),
                                      static_cast<std::size_t>(nCpsRamSize)};
    if (pEEPROMContents) steps.push_back(static_cast<std::size_t>(nEEPROMSize));
    CpsEngineStop();
    EmuDrvExit();
    for (std::size_t size : steps) {
      EXPECT_NE(std::find(ok.sizes.begin(), ok.sizes.end(), size), ok.sizes.end()) << set << " " << size;
    }

    for (std::size_t i = 0; i < ok.sizes.size(); ++i) {
      const bool step = std::find(steps.begin(), steps.end(), ok.sizes[i]) != steps.end();
      ASSERT_EQ(EmuDrvInit(), 0);
      const int r = StartWithFailure(static_cast<int>(i)).result;
      if (step) {
        EXPECT_EQ(r, 1) << set << ": allocation " << i << " of " << ok.sizes[i] << " bytes";
      }
      EXPECT_EQ(CpsEngineStop(), 0);
      EmuDrvExit();
      ExpectNothingLeft(set);
    }
  }
}

TEST_F(CpsStart, ASoundBoardThatFailsFailsTheStart) {
  for (const char* set : kSets) {
    zvtest::CpsSoundStandinReset();
    zvtest::CpsSound().failStart = true;
    {
      zvtest::CpsEngineRun run(set);
      EXPECT_EQ(run.InitResult(), 0);
      EXPECT_EQ(run.StartResult(), 1) << set;
    }
    EXPECT_EQ(zvtest::CpsSound().starts, 1);
    EXPECT_EQ(zvtest::CpsSound().stops, 1) << "the stop releases what the board's start left";
    ExpectNothingLeft(set);
  }
  zvtest::CpsSoundStandinReset();
}

TEST_F(CpsStart, AStopWithoutAStartDoesNothing) {
  EXPECT_EQ(CpsEngineStop(), 0);
  EXPECT_EQ(CpsEngineStop(), 0);
  zvtest::CpsSoundStandinReset();
  EXPECT_EQ(zvtest::CpsSound().stops, 0);
}

TEST_F(CpsStart, TheNextGameStartsWithNothingOfTheLastOne) {
  {
    zvtest::CpsEngineRun a("tcps2");
    ASSERT_TRUE(a.Ok());
    a.Frames(3);
    CpsInputBits[0][1] = 1;
    nCpsLastDir[0] = 0x05;
    nCpsDialPos[0] = 77;
    nCpsRasterRead = 99;
    M68kOpen(0);
    pM68kMap->pWriteByte(0x8000E1, 1);
    M68kClose();
    ASSERT_NE(nCpsMulFactorA, 0) << "the program wrote the multiplier";
    ASSERT_EQ(nCpsPort664001, 0x99);
  }
  zvtest::CpsEngineRun b("tcps1");
  ASSERT_TRUE(b.Ok());
  EXPECT_EQ(nCpsMulFactorA, 0);
  EXPECT_EQ(nCpsMulFactorB, 0);
  EXPECT_EQ(nCpsPort664001, 0);
  EXPECT_EQ(nCpsDialPos[0], 0);
  EXPECT_EQ(nCpsLastDir[0], 0);
  EXPECT_EQ(nCpsRasterRead, 0);
  EXPECT_EQ(CpsInputBits[0][1], 0);
  EXPECT_EQ(pEEPROMContents, nullptr) << "this board has no EEPROM";
  EXPECT_EQ(pCpsRam708, nullptr);
  EXPECT_EQ(nCpsRamSize, 0x42210);
  for (int i = 0; i < CpsWorkRamSize; ++i) ASSERT_EQ(pCpsWorkRam[i], 0) << "fresh work RAM at " << i;
  M68kOpen(0);
  EXPECT_EQ(pM68kMap->pReadPages[0x660000 >> 10], nullptr) << "no CPS2 page left mapped";
  EXPECT_EQ(pM68kMap->pReadPages[0x708000 >> 10], nullptr);
  EXPECT_EQ(M68kReadByte(0x664001), 0);
  M68kClose();
  b.Frames(2);
  EXPECT_EQ(pCpsWorkRam[0], 0x34) << "and it runs";
}

}  // namespace
