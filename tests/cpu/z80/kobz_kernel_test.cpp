// The Kobz kernel: flag tables, budget rules, R counting, operand fetches over
// page ends and the treatment of prefixes.
#include <array>

#include "cpu/z80/z80_fixture.h"

namespace z80test {
namespace {

using KernelTest = Z80Test;

TEST(KobzTables, IncrementAndDecrementFlags) {
  EXPECT_EQ(KobzIncFlags[0x00], 0x50);
  EXPECT_EQ(KobzIncFlags[0x01], 0x00);
  EXPECT_EQ(KobzIncFlags[0x08], 0x08);
  EXPECT_EQ(KobzIncFlags[0x10], 0x10);
  EXPECT_EQ(KobzIncFlags[0x80], 0x94);
  EXPECT_EQ(KobzDecFlags[0x00], 0x42);
  EXPECT_EQ(KobzDecFlags[0x0F], 0x1A);
  EXPECT_EQ(KobzDecFlags[0x7F], 0x3E);
  EXPECT_EQ(KobzDecFlags[0x80], 0x82);
  EXPECT_EQ(KobzDecFlags[0xFF], 0xBA);
}

// DAA by A + 256 C + 512 N + 1024 H; H follows the chip: after a subtraction
// it is set only when H was set and the low nibble is below 6.
TEST(KobzTables, DecimalAdjust) {
  struct Case {
    unsigned index;
    uint8_t a, f;
  };
  for (const Case c : {Case{0x3C, 0x42, 0x14}, {0x9A, 0x00, 0x55}, {0x0A + 512, 0x04, 0x02},
                       {0x03 + 512 + 1024, 0xFD, 0xBA}, {0x99 + 256, 0xF9, 0xAD}, {0x00 + 1024, 0x06, 0x04}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(KobzDaaTable[c.index] & 0xFF, c.a);
    EXPECT_EQ(KobzDaaTable[c.index] >> 8, c.f);
  }
  // No subtraction with H clear leaves H set.
  for (unsigned a = 0; a < 256; ++a) EXPECT_FALSE((KobzDaaTable[a + 512] >> 8) & 0x10) << a;
}

TEST_F(KernelTest, BudgetOfOneRunsExactlyOneInstruction) {
  struct Case {
    std::vector<uint8_t> code;
    int result;
    uint16_t pc;
    uint8_t r;
  };
  for (const Case& c : {Case{{0x00, 0x00}, 4, 1, 1},
                        Case{{0xDD, 0x21, 0x34, 0x12, 0x00}, 14, 4, 2},
                        Case{{0xCB, 0x00, 0x00}, 8, 2, 2},
                        Case{{0xDD, 0xCB, 0x01, 0x06, 0x00}, 23, 4, 3},
                        Case{{0xED, 0x44, 0x00}, 8, 2, 2},
                        Case{{0xFB, 0x00, 0x00}, 8, 2, 2},  // EI: the next one runs too
                        Case{{0x76}, 4, 0, 1}}) {            // HALT leaves -3
    SCOPED_TRACE(c.result);
    Z80Reset();
    KobzRegs.nSP = 0xF000;
    std::copy(c.code.begin(), c.code.end(), gRam.begin());
    EXPECT_EQ(Z80Run(1), c.result);
    EXPECT_EQ(KobzRegs.nPC, c.pc);
    EXPECT_EQ(KobzRegs.nR, c.r);
  }
}

TEST_F(KernelTest, RunEndsOnTheInstructionThatSpendsTheBudget) {
  Poke(0, {0x00, 0x00, 0x00});
  EXPECT_EQ(Z80Run(4), 4);
  EXPECT_EQ(KobzRegs.nPC, 1);
  // A prefix step never ends a run: CB 00 with 4 left runs whole.
  Z80Reset();
  Poke(0, {0xCB, 0x00, 0x00});
  EXPECT_EQ(Z80Run(4), 8);
  EXPECT_EQ(KobzRegs.nPC, 2);
  // EI with budget 4 and no interrupt waiting: the next instruction runs too.
  Z80Reset();
  Poke(0, {0xFB, 0x3E, 0x21, 0x00});
  EXPECT_EQ(Z80Run(4), 11);
  EXPECT_EQ(KobzRegs.nA, 0x21);
  EXPECT_EQ(KobzRegs.nIFF1, 1);
  // EI; EI; LD: both EIs pass the budget on.
  Z80Reset();
  Poke(0, {0xFB, 0xFB, 0x3E, 0x22, 0x00});
  EXPECT_EQ(Z80Run(1), 15);
  EXPECT_EQ(KobzRegs.nA, 0x22);
}

TEST_F(KernelTest, RefreshRegisterCountsSevenBitsAndKeepsBitSeven) {
  KobzRegs.nR = 0x7F;
  Z80Run(1);  // NOP
  EXPECT_EQ(KobzRegs.nR, 0x00);

  Z80Reset();
  Poke(0, {0x3E, 0xFF, 0xED, 0x4F, 0x00});  // LD A,0xFF; LD R,A; NOP
  Z80Run(7 + 9 + 4);
  EXPECT_EQ(KobzRegs.nR, 0x80);

  // LD A,R right after LD R,A sees the two advances of LD A,R.
  Z80Reset();
  Poke(0, {0x3E, 0x80, 0xED, 0x4F, 0xED, 0x5F});
  KobzRegs.nIFF2 = 1;
  Z80Run(7 + 9 + 9);
  EXPECT_EQ(KobzRegs.nA, 0x82);
  EXPECT_EQ(KobzRegs.nF & 0x04, 0x04);  // P/V shows IFF2
}

// An operand word takes each byte through its own page: at 0x7FFF the high
// byte comes from the buffer mapped at 0x8000, and at 0xFFFF from 0x0000.
TEST_F(KernelTest, OperandWordOverAPageEnd) {
  std::vector<uint8_t> low(0x8100, 0xEE), high(0x100, 0);
  high[0] = 0x12;
  Z80Map(0x0000, 0x7FFF, 2, low.data());
  Z80Map(0x8000, 0x80FF, 2, high.data());
  low[0x7FFD] = 0x21;  // LD HL,nn
  low[0x7FFE] = 0x00;
  low[0x7FFF] = 0x34;
  KobzRegs.nPC = 0x7FFD;
  Z80Run(1);
  EXPECT_EQ(HL(), 0x3400);
  Z80Reset();
  KobzRegs.nPC = 0x7FFE;
  low[0x7FFE] = 0x01;  // LD BC,nn with the word at 0x7FFF
  Z80Run(1);
  EXPECT_EQ(BC(), 0x1234);

  MapFlatRam();
  Z80Reset();
  Poke(0xFFFE, {0x11, 0xCD});  // LD DE,nn with the word at 0xFFFF
  gRam[0x0000] = 0xAB;
  KobzRegs.nPC = 0xFFFE;
  Z80Run(1);
  EXPECT_EQ(DE(), 0xABCD);
  EXPECT_EQ(KobzRegs.nPC, 0x0001);
}

// A DD or FD prefix before a code that does not use HL is ignored: the code
// runs as itself with 4 more cycles and one more R, operands included.
TEST_F(KernelTest, IndexPrefixBeforeACodeWithoutHL) {
  struct Case {
    const char* name;
    std::vector<uint8_t> code;
    int cycles;
    uint16_t pc;
  };
  for (const Case& c : {Case{"DD 00", {0xDD, 0x00}, 8, 2},
                        Case{"DD C3 (JP nn)", {0xDD, 0xC3, 0x00, 0x40}, 14, 0x4000},
                        Case{"FD 18 (JR e)", {0xFD, 0x18, 0x10}, 16, 0x13},
                        Case{"DD CD (CALL nn)", {0xDD, 0xCD, 0x00, 0x30}, 21, 0x3000},
                        Case{"FD 3A (LD A,(nn))", {0xFD, 0x3A, 0x00, 0x20}, 17, 4},
                        Case{"DD DB (IN A,(n))", {0xDD, 0xDB, 0x10}, 15, 3},
                        Case{"DD EB (EX DE,HL)", {0xDD, 0xEB}, 8, 2},
                        Case{"DD 01 (LD BC,nn)", {0xDD, 0x01, 0x34, 0x12}, 14, 4}}) {
    SCOPED_TRACE(c.name);
    Z80Reset();
    KobzRegs.nSP = 0xF000;
    gRam[0x2000] = 0x5A;
    SetHL(0x1111);
    SetDE(0x2222);
    std::copy(c.code.begin(), c.code.end(), gRam.begin());
    EXPECT_EQ(Z80Run(1), c.cycles);
    EXPECT_EQ(KobzRegs.nPC, c.pc);
    EXPECT_EQ(KobzRegs.nR, 2);
    EXPECT_EQ(KobzRegs.nIX, 0xFFFF);
    EXPECT_EQ(KobzRegs.nIY, 0xFFFF);
    std::fill(gRam.begin(), gRam.begin() + 8, 0);
  }
  EXPECT_EQ(KobzRegs.nB, 0x12);  // the last case loaded BC

  // DD EB exchanged DE with HL, not with IX.
  Z80Reset();
  SetHL(0x1111);
  SetDE(0x2222);
  Poke(0, {0xDD, 0xEB});
  Z80Run(1);
  EXPECT_EQ(HL(), 0x2222);
  EXPECT_EQ(DE(), 0x1111);
}

// A prefix followed by another prefix ends as a 4-cycle step; the second is
// dispatched again, so DD FD 21 loads IY, DD ED 44 is NEG, and memory full of
// prefixes still ends its runs.
TEST_F(KernelTest, SecondPrefixIsDispatchedAgain) {
  Poke(0, {0xDD, 0xFD, 0x21, 0x34, 0x12});
  EXPECT_EQ(Z80Run(18), 18);
  EXPECT_EQ(KobzRegs.nIY, 0x1234);
  EXPECT_EQ(KobzRegs.nIX, 0xFFFF);
  EXPECT_EQ(KobzRegs.nPC, 5);
  EXPECT_EQ(KobzRegs.nR, 3);

  Z80Reset();
  Poke(0, {0xDD, 0xED, 0x44});
  KobzRegs.nA = 1;
  EXPECT_EQ(Z80Run(12), 12);
  EXPECT_EQ(KobzRegs.nA, 0xFF);

  Z80Reset();
  std::fill(gRam.begin(), gRam.end(), 0xDD);
  EXPECT_EQ(Z80Run(1000), 1000);
  EXPECT_EQ(KobzRegs.nPC, 250);
}

}  // namespace
}  // namespace z80test
