// The stepping and inspection face: flat-RAM set-up, single steps, SR and the
// full PC.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "m68k_fixture.h"

namespace m68ktest {
namespace {

TEST(DebugFlatRam, RejectsSizesThatAreNotWholePagesOfTheBus) {
  struct Case {
    uint32_t size;
    int result;
  };
  const Case cases[] = {{0, 1}, {0x3FF, 1}, {0x401, 1}, {0x1000400, 1}, {0x400, 0}, {0x1000000, 0}};
  std::vector<uint8_t> ram(0x1000400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(M68kStartFlatRam(ram.data(), c.size), c.result);
    if (c.result == 0) {
      EXPECT_EQ(pM68kMap->pReadPages[(c.size - 1) >> 10], ram.data() + (c.size - 0x400));
      EXPECT_EQ(pM68kMap->pFetchPages[0], ram.data());
      EXPECT_EQ(pM68kMap->pWritePages[0], ram.data());
    } else if (pM68kMap) {
      EXPECT_EQ(pM68kMap->pReadPages[0], nullptr);
    }
    M68kExit();
  }
}

using DebugTest = CpuFixture;

// One step runs one instruction whatever the counter holds, and charges it.
TEST_F(DebugTest, StepRunsOneInstructionAndChargesIt) {
  Load({0x7001, 0x7202});  // moveq #1,d0; moveq #2,d1
  nM68000CyclesLeft = -100;
  M68kStep();
  EXPECT_EQ(D(0), 1u);
  EXPECT_EQ(D(1), 0u);
  EXPECT_EQ(Pc(), kCode + 2);
  EXPECT_EQ(nM68000CyclesLeft, -104);
}

// Setting SR loads it as it stands: A7 stays, the always-zero bits go.
TEST_F(DebugTest, SetSrKeepsA7AndDropsTheZeroBits) {
  Load({0x4E71}, 0x2700);
  M68kSetSr(0xFFFF);
  EXPECT_EQ(M68kGetSr(), 0xA71Fu);
  EXPECT_EQ(A(7), kSsp);
  M68kSetSr(0x0004);
  EXPECT_EQ(M68kGetSr(), 0x0004u);
  EXPECT_EQ(A(7), kSsp);
}

// The full PC keeps the bits above the bus; the running PC is masked and
// fetches from the new page.
TEST_F(DebugTest, SetFullPcMasksTheRunningPc) {
  PutWord(0x2000, 0x7005);  // moveq #5,d0
  M68kSetFullPc(0xAB002000);
  EXPECT_EQ(M68kGetFullPc(), 0xAB002000u);
  EXPECT_EQ(Pc(), 0x2000u);
  Step();
  EXPECT_EQ(D(0), 5u);
}

}  // namespace
}  // namespace m68ktest
