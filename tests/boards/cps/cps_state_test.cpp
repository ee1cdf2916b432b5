// The engine's state areas per board type, and save and load round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_state.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "support/cps_engine_run.h"
#include "support/output_hash.h"
#include "support/scan_helper.h"

namespace {

using zvtest::CpsEngineRun;

// The name is copied into a string, so a recorded list stays valid after the scan, and the
// defaulted comparison makes two lists equal only if names, sizes and order all agree.
struct Area {
  std::string name;
  int32_t size;
  bool operator==(const Area&) const = default;
};

std::vector<Area> gAreas;
// The hook is a plain function pointer, so the records go to the global list. It reads the name
// and length alone and moves no data, whichever action is scanned.
int Collect(EmuArea* pa) {
  gAreas.push_back({pa->szName, pa->nLen});
  return 0;
}

// Runs one scan with Collect in place of the current hook, then puts that hook back. The checks in
// between are non-fatal, so the restoring line is reached even when one fails. The minimum version
// starts at 0 and the scan has to raise it.
std::vector<Area> Areas(int action) {
  gAreas.clear();
  int (*saved)(EmuArea*) = pEmuAreaHook;
  pEmuAreaHook = Collect;
  int nMin = 0;
  EXPECT_EQ(CpsScanState(action, &nMin), 0);
  EXPECT_EQ(nMin, CpsStateMinVersion);
  pEmuAreaHook = saved;
  return gAreas;
}

// The sound boards' areas as the stand-in offers them.
const std::vector<Area> kZ80 = {{"Kobz", 30}, {"nZ80IrqData", 4}};

std::vector<Area> Join(std::initializer_list<std::vector<Area>> parts) {
  std::vector<Area> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class CpsState : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zvtest::CpsEngineRun::HaveProgram()) GTEST_SKIP() << "the 68000 test programs were not built";
  }
};

struct Golden {
  const char* set;
  std::vector<Area> nonVolatile;
  std::vector<Area> volatilePass;
};

TEST_F(CpsState, AreasPerBoardType) {
  const std::vector<Area> ram = {{"CpsRam90", 0x30000}, {"CpsRamFF", 0x10000}, {"CpsReg", 0x100}};
  const std::vector<Area> shared = {{"CpsZRamC0", 0x1000}, {"CpsZRamF0", 0x1000}};
  // The 68000, then what the next frame draws from: the palette copy and the
  // latched object lists (256 entries a buffer on CPS1, 1024 on CPS2).
  auto m68kAndVideo = [](int objMax) {
    // Two buffers of 8-byte entries: objMax 256 gives 2 * 256 * 8 = 4096 bytes, and 1024 gives
    // 16384.
    std::vector<Area> a = {{"68000", 128}, {"CpsPalSource", 0x2000}, {"CpsObjBuffers", 2 * objMax * 8},
                           {"nCpsObjCur", 4}};
    for (int b = 0; b < 2; ++b) {
      a.push_back({"CpsObjBuffer.nXOffset", 4});
      a.push_back({"CpsObjBuffer.nYOffset", 4});
      a.push_back({"CpsObjBuffer.nCount", 4});
    }
    return a;
  };
  const std::vector<Area> m68k = m68kAndVideo(256);
  const std::vector<Area> io = {{"nCpsMulFactorA", 4}, {"nCpsMulFactorB", 4}, {"nCpsDialPos", 8}, {"nCpsLastDir", 2}};
  // The EEPROM appears under one name in both passes, but with 128 bytes in the non-volatile one
  // and 20 in the volatile one. tcps1 has no EEPROM, so its non-volatile list is empty, while
  // tcps2 offers CpsRam660 in both passes.
  const Golden kGolden[] = {
      {"tcps1", {}, Join({ram, io, kZ80, {{"PsndCode", 1}, {"PsndFade", 1}}, m68k})},
      {"tpang3", {{"EEPROM", 128}}, Join({{{"EEPROM", 20}}, ram, io, kZ80, {{"PsndCode", 1}, {"PsndFade", 1}}, m68k})},
      {"tslam", {{"EEPROM", 128}}, Join({{{"EEPROM", 20}}, ram, shared, io, kZ80, m68k})},
      {"tcps2",
       {{"EEPROM", 128}, {"CpsRam660", 0x4000}},
       Join({{{"EEPROM", 20}, {"CpsRam660", 0x4000}},
             ram,
             shared,
             {{"CpsRam708", 0x8000}, {"CpsFrg", 0x10}, {"CpsRam708Bank0", 0x8000}, {"nCpsObjBank", 4}},
             io,
             {{"nCpsPort664001", 1}},
             kZ80,
             m68kAndVideo(1024)})},
  };
  for (const Golden& g : kGolden) {
    CpsEngineRun run(g.set);
    ASSERT_TRUE(run.Ok()) << g.set;
    EXPECT_EQ(Areas(EmuScanNonVolatile), g.nonVolatile) << g.set;
    EXPECT_EQ(Areas(EmuScanVolatile), g.volatilePass) << g.set;
    EXPECT_EQ(Areas(EmuScanVolatile | EmuScanRead), g.volatilePass) << g.set << " saving offers the same";
  }
}

// A scan without a running engine must return 1 and leave the version alone, which the starting
// value of -1 shows.
TEST_F(CpsState, NothingWhileStopped) {
  int nMin = -1;
  EXPECT_EQ(CpsScanState(EmuScanVolatile, &nMin), 1);
  EXPECT_EQ(nMin, -1);
  CpsEngineRun run("tcps1");
  ASSERT_TRUE(run.Ok());
  EXPECT_EQ(CpsScanState(EmuScanVolatile, nullptr), 0) << "no version pointer is fine";
}

uint64_t RamHash() {
  zvtest::OutputHash h;
  h.Bytes(pCpsRam, static_cast<std::size_t>(nCpsRamSize));
  return h.h;
}

const zvtest::ScanFn kScan = [](int action, int* pnMin) { CpsScanState(action, pnMin); };
constexpr int kBoth = EmuScanVolatile | EmuScanNonVolatile;

// The frames after the save are run twice, once straight on and once from the loaded state. Both
// runs must be 60 frames long, or the RAM hashes could not be compared.
TEST_F(CpsState, ALoadedStateRunsOnAsTheSavedOneDid) {
  for (const char* set : {"tcps1", "tslam", "tcps2"}) {
    CpsEngineRun run(set);
    ASSERT_TRUE(run.Ok());
    if (nCpsBoardGen == 2) {
      // Raster interrupts through the frame, and object bank 1 selected.
      CpsSetRegWord(0x4E, 0);
      run.Frames(5);
      M68kOpen(0);
      pM68kMap->pWriteByte(0x8000E1, 1);
      M68kClose();
    }
    run.Frames(10);
    // Written after the last frame before the save, so the state has to carry a register value
    // that no frame has run with yet.
    if (nCpsBoardGen == 2) CpsSetRegWord(0x50, 0x8030);
    const std::vector<uint8_t> state = zvtest::Save(kScan, kBoth);
    run.Frames(60);
    const uint64_t after = RamHash();
    // Disturb what the state holds, including the bank mapping.
    if (nCpsBoardGen == 2) {
      M68kOpen(0);
      pM68kMap->pWriteByte(0x8000E1, 0);
      M68kClose();
    }
    ASSERT_TRUE(zvtest::Load(kScan, kBoth, state));
    EXPECT_EQ(bCpsRecalcPalette, 1);
    bCpsRecalcPalette = 0;
    run.Frames(60);
    EXPECT_EQ(RamHash(), after) << set;
  }
}

TEST_F(CpsState, TwoMachinesStartedAlikeSaveTheSameState) {
  // Each start finds other leftovers where its buffers may be allocated: a
  // state must hold none of them.
  std::vector<uint8_t> states[2];
  for (int k = 0; k < 2; ++k) {
    {
      // Each block is 4096 bytes, the size of the CPS1 object buffers, and is filled with 0x5A5A
      // in the first pass and 0x5A5B in the second. All are freed before the engine starts, so
      // memory it allocates but does not initialise could hold a different pattern in each pass
      // and make the states differ.
      std::vector<std::unique_ptr<uint16_t[]>> junk;
      for (int i = 0; i < 16; ++i) {
        junk.emplace_back(new uint16_t[2048]);
        std::fill_n(junk.back().get(), 2048, static_cast<uint16_t>(0x5A5A + k));
      }
    }
    CpsEngineRun run("tcps1");
    ASSERT_TRUE(run.Ok());
    run.Frames(3);
    states[k] = zvtest::Save(kScan, kBoth);
  }
  EXPECT_TRUE(states[0] == states[1]);
}

TEST_F(CpsState, ObjectBankSelectorComesBackFromTheState) {
  CpsEngineRun run("tcps2");
  ASSERT_TRUE(run.Ok());
  M68kOpen(0);
  pM68kMap->pWriteByte(0x8000E1, 1);
  M68kWriteByte(0x708001, 0x5A);  // bank 1
  M68kClose();
  const std::vector<uint8_t> state = zvtest::Save(kScan, kBoth);
  M68kOpen(0);
  pM68kMap->pWriteByte(0x8000E1, 0);
  M68kWriteByte(0x708001, 0xA5);  // bank 0
  M68kClose();
  ASSERT_TRUE(zvtest::Load(kScan, kBoth, state));
  EXPECT_EQ(nCpsObjBank, 1);
  M68kOpen(0);
  EXPECT_EQ(M68kReadByte(0x708001), 0x5A) << "bank 1 mapped again";
  pM68kMap->pWriteByte(0x8000E1, 0);
  // Bank 0 had not been written when the state was saved, so the load must also undo the 0xA5
  // stored there afterwards.
  EXPECT_EQ(M68kReadByte(0x708001), 0x00) << "bank 0 as it was saved";
  M68kClose();
}

}  // namespace

namespace {

TEST_F(CpsState, LatchesTheGameReadsBackComeBackFromTheState) {
  for (const char* set : {"tcps1", "tcps2"}) {
    CpsEngineRun run(set);
    ASSERT_TRUE(run.Ok());
    nCpsMulFactorA = 0x1234;
    nCpsMulFactorB = 0x5678;
    nCpsDialPos[0] = -300;
    nCpsDialPos[1] = 41;
    nCpsLastDir[1] = 0x04;
    nCpsPort664001 = 0x99;
    const std::vector<uint8_t> state = zvtest::Save(kScan, kBoth);
    // Everything is zeroed first, so a value found after the load can only have come from the
    // state.
    nCpsMulFactorA = nCpsMulFactorB = nCpsDialPos[0] = nCpsDialPos[1] = 0;
    nCpsLastDir[1] = nCpsPort664001 = 0;
    ASSERT_TRUE(zvtest::Load(kScan, kBoth, state));
    M68kOpen(0);
    // 0x1234 * 0x5678 is 0x06260060, and this address reads its high word.
    EXPECT_EQ(pM68kMap->pReadWord(0x800146), 0x0626) << set << ": the product";
    M68kClose();
    EXPECT_EQ(nCpsDialPos[0], -300);
    EXPECT_EQ(nCpsDialPos[1], 41);
    EXPECT_EQ(nCpsLastDir[1], 0x04);
    // Only the CPS2 state holds this port, so on tcps1 the zero written before the load stays.
    EXPECT_EQ(nCpsPort664001, nCpsBoardGen == 2 ? 0x99 : 0) << set;
  }
}

}  // namespace
