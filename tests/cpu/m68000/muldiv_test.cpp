// Multiplication, division (overflow, division by zero and its exception
// frame) and packed decimal arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "m68k_fixture.h"

namespace {

using namespace m68ktest;

class MulDivTest : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    LogBoardPage();
  }
};

struct Case {
  const char* name;
  std::vector<uint16_t> code;
  uint32_t d0, d1, ccrIn;
  uint32_t d0Out, ccrOut;
  int cycles;
};

// Loads the case's registers and code and runs it.
template <typename Fixture>
int RunCase(Fixture& f, const Case& c) {
  f.D(0) = c.d0;
  f.D(1) = c.d1;
  Fixture::SetCcr(c.ccrIn);
  return f.Run(c.code);
}

const Case kMulCases[] = {
    // MULU.W D1,D0: 0xFFFF * 0xFFFF; X kept, V and C cleared.
    {"mulu ffff*ffff", {0xC0C1}, 0x1234FFFF, 0xFFFF, kX | kV | kC, 0xFFFE0001, kX | kN, 70},
    {"muls ffff*ffff", {0xC1C1}, 0xFFFF, 0xFFFF, 0, 1, 0, 70},
    {"muls 8000*8000", {0xC1C1}, 0x8000, 0x8000, 0, 0x40000000, 0, 70},
    {"muls -1*7fff", {0xC1C1}, 0xFFFF, 0x7FFF, 0, 0xFFFF8001, kN, 70},
    {"mulu #0", {0xC0FC, 0x0000}, 0x12345678, 0, 0, 0, kZ, 70},
    {"muls #imm upper bits ignored", {0xC1FC, 0x0002}, 0xFFFF0003, 0, 0, 6, 0, 70},
};

TEST_F(MulDivTest, Multiply) {
  for (const Case& c : kMulCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunCase(*this, c), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    EXPECT_EQ(Ccr(), c.ccrOut);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

TEST_F(MulDivTest, MultiplyChargeIsFixedPerMode) {
  // MULU.W (A0),D0 74; MULS.W abs.L,D0 82.
  A(0) = 0x2000;
  SetWord(0x2000, 0xFFFF);
  EXPECT_EQ(Run({0xC0D0}), 74);
  EXPECT_EQ(Run({0xC1F9, 0x0000, 0x2000}), 82);
}

const Case kDivCases[] = {
    // DIVU.W #7,D0 with 100: remainder 2, quotient 14.
    {"divu 100/7", {0x80FC, 0x0007}, 100, 0, kX | kC, 0x0002000E, kX, 137},
    {"divu ffff*ffff/ffff", {0x80C1}, 0xFFFE0001, 0xFFFF, 0, 0x0000FFFF, kN, 133},
    // DIVU.W D1,D0: 65536 / 1 overflows; D0, N, Z, X kept; V set; C cleared.
    {"divu overflow", {0x80C1}, 0x10000, 1, kX | kN | kZ | kC, 0x10000, kX | kN | kZ | kV, 133},
    {"divu quotient bit 15", {0x80C1}, 0x8000, 1, 0, 0x8000, kN, 133},
    // DIVS: the quotient truncates toward zero, the remainder takes the dividend's sign.
    {"divs -7/2", {0x81FC, 0x0002}, 0xFFFFFFF9, 0, 0, 0xFFFFFFFD, kN, 154},
    {"divs 7/-2", {0x81FC, 0xFFFE}, 7, 0, 0, 0x0001FFFD, kN, 154},
    {"divs -32768/1", {0x81FC, 0x0001}, 0xFFFF8000, 0, 0, 0x00008000, kN, 154},
    {"divs 32768/1 overflows", {0x81FC, 0x0001}, 0x00008000, 0, 0, 0x00008000, kV, 154},
    {"divs -2^31/-1 overflows", {0x81FC, 0xFFFF}, 0x80000000, 0, kZ, 0x80000000, kZ | kV, 154},
    {"divs zero quotient", {0x81C1}, 5, 7, kN, 0x00050000, kZ, 150},
};

TEST_F(MulDivTest, Divide) {
  for (const Case& c : kDivCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunCase(*this, c), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    EXPECT_EQ(Ccr(), c.ccrOut);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

TEST_F(MulDivTest, DivideChargeByMode) {
  A(0) = 0x2000;
  SetWord(0x2000, 1);
  SetWord(0x2010, 1);
  D(1) = 0;
  // DIVU (A0) 137, -(A0) 139, d8(A0,D1) 145, d8(PC,D1) 143; DIVS d16(PC) 158.
  EXPECT_EQ(Run({0x80D0}), 137);
  A(0) = 0x2002;
  EXPECT_EQ(Run({0x80E0}), 139);
  EXPECT_EQ(Run({0x80F0, 0x1000}), 145);
  EXPECT_EQ(Run({0x80FB, 0x1000}), 143);
  EXPECT_EQ(Run({0x81FA, 0xFFFE}), 158);  // divides by its own opcode word
}

// The division charges before it reads its source: a board handler serving
// the read already sees the charge. Other instructions charge afterwards.
TEST_F(MulDivTest, DivideIsChargedBeforeItsSourceIsRead) {
  A(0) = kLogged;
  SetWord(kLogged, 3);
  D(0) = 30;
  EXPECT_EQ(Run({0x80D0}), 137);  // DIVU.W (A0),D0
  EXPECT_EQ(CyclesAtAccess(), 137);
  EXPECT_EQ(Run({0x81D0}), 154);  // DIVS.W (A0),D0
  EXPECT_EQ(CyclesAtAccess(), 154);
  EXPECT_EQ(Run({0xC0D0}), 74);  // MULU.W (A0),D0
  EXPECT_EQ(CyclesAtAccess(), 0);
}

// A zero divisor: exception 5 stacks SR (C cleared, other flags as before)
// and the address after the instruction; D0 stays; 38 + mode + 42 cycles.
TEST_F(MulDivTest, DivideByZeroTakesTheException) {
  constexpr uint32_t kVector = 0x3000;
  SetLong(5 * 4, kVector);
  struct Zero {
    const char* name;
    std::vector<uint16_t> code;
    int cycles;
  };
  const Zero cases[] = {
      {"divu d1", {0x80C1}, 80},
      {"divs d1", {0x81C1}, 80},
      {"divu #0", {0x80FC, 0x0000}, 84},
      {"divs abs.w", {0x81F8, 0x2000}, 88},
  };
  for (const Zero& c : cases) {
    SCOPED_TRACE(c.name);
    SetWord(0x2000, 0);
    A(7) = kStack;
    D(0) = 0x12345678;
    D(1) = 0xFFFF0000;
    SetCcr(kX | kN | kV | kC);
    Place(c.code);
    EXPECT_EQ(Step(), c.cycles);
    EXPECT_EQ(D(0), 0x12345678u);
    EXPECT_EQ(Pc(), kVector);
    EXPECT_EQ(A(7), kStack - 6);
    EXPECT_EQ(Word(kStack - 6), 0x2700u | kX | kN | kV);  // supervisor, mask 7, C cleared
    EXPECT_EQ(Long(kStack - 4), kCode + 2 * c.code.size());
    EXPECT_EQ(Ccr(), kX | kN | kV);
  }
}

// DIVU and DIVS end the slice when the counter reaches exactly zero; other
// instructions go on to the next one.
TEST_F(MulDivTest, DivideEndsTheSliceAtZero) {
  D(0) = 100;
  D(1) = 7;
  Place({0x80C1, 0x4E71});  // DIVU.W D1,D0 ; NOP
  EXPECT_EQ(M68kRun(133), 133);
  EXPECT_EQ(Pc(), kCode + 2);
  SetLong(5 * 4, 0x3000);
  D(1) = 0;
  Place({0x80C1, 0x4E71});
  EXPECT_EQ(M68kRun(80), 80);  // the zero divide as well
  EXPECT_EQ(Pc(), 0x3000u);
  Place({0xC0C1, 0x4E71});  // MULU.W D1,D0 ; NOP
  EXPECT_EQ(M68kRun(70), 74);
  EXPECT_EQ(Pc(), kCode + 4);
}

// A decimal value 0-99 as a packed byte.
uint32_t ToBcd(int v) { return static_cast<uint32_t>((v / 10) << 4 | (v % 10)); }

// ABCD and SBCD on every pair of decimal bytes and both X values: the
// decimal sum or difference modulo 100, C = X = N = the decimal carry or
// borrow, Z only ever cleared, V kept.
TEST_F(MulDivTest, DecimalArithmeticOnAllDecimalBytes) {
  for (int sub = 0; sub < 2; ++sub) {
    Place({static_cast<uint16_t>(sub ? 0x8101 : 0xC101)});  // SBCD/ABCD D1,D0
    for (int d = 0; d < 100; ++d) {
      for (int s = 0; s < 100; ++s) {
        for (uint32_t x = 0; x < 2; ++x) {
          const int exact = sub ? d - s - static_cast<int>(x) : d + s + static_cast<int>(x);
          const bool carry = exact < 0 || exact > 99;
          const uint32_t r = ToBcd((exact + 100) % 100);
          D(0) = 0xABCDEF00 | ToBcd(d);
          D(1) = ToBcd(s);
          SetCcr((x ? kX : 0) | kZ | kV);
          M68kLive.nPc = kCode;
          ASSERT_EQ(Step(), 6);
          ASSERT_EQ(D(0), 0xABCDEF00 | r) << d << (sub ? " - " : " + ") << s << " x " << x;
          const uint32_t expected = (carry ? kX | kN | kC : 0) | (r == 0 ? kZ : 0) | kV;
          ASSERT_EQ(Ccr(), expected) << d << (sub ? " - " : " + ") << s << " x " << x;
        }
      }
    }
  }
}

// ABCD on every byte pair, digits 10 to 15 included, against the step-by-step
// rule: binary sum, +6 when the units exceed 9 or carried, +0x60 (and carry)
// when the sum exceeds 0x99 or carried out.
TEST_F(MulDivTest, AbcdOnEveryNibbleCombination) {
  Place({0xC101});
  for (uint32_t d = 0; d < 256; ++d) {
    for (uint32_t s = 0; s < 256; ++s) {
      for (uint32_t x = 0; x < 2; ++x) {
        const uint32_t t = d + s + x;
        const bool half = (d & 15) + (s & 15) + x >= 16;
        uint32_t r = t & 0xFF;
        if ((r & 15) > 9 || half) r = (r + 6) & 0xFF;
        const bool carry = (t & 0xFF) > 0x99 || t > 0xFF;
        if (carry) r = (r + 0x60) & 0xFF;
        D(0) = d;
        D(1) = s;
        SetCcr(x ? kX : 0);
        M68kLive.nPc = kCode;
        Step();
        ASSERT_EQ(D(0), r) << std::hex << d << " + " << s << " x " << x;
        ASSERT_EQ(Ccr() & kC, carry ? kC : 0u) << std::hex << d << " + " << s << " x " << x;
      }
    }
  }
}

// SBCD on every byte pair: the binary difference, less 6 for a units digit
// that borrowed and 0x60 for a tens digit that borrowed; the decimal borrow
// is the tens borrow or a wrap of the units correction. Digits 10 to 15 are
// not checked for (the processor's adder does the same).
TEST_F(MulDivTest, SbcdOnEveryNibbleCombination) {
  Place({0x8101});
  for (uint32_t d = 0; d < 256; ++d) {
    for (uint32_t s = 0; s < 256; ++s) {
      for (uint32_t x = 0; x < 2; ++x) {
        const int t = static_cast<int>(d) - static_cast<int>(s) - static_cast<int>(x);
        uint32_t r = static_cast<uint32_t>(t) & 0xFF;
        bool borrow = false;
        if ((d & 15) < (s & 15) + x) {
          borrow = r < 6;
          r = (r - 6) & 0xFF;
        }
        if (t < 0) {
          r = (r - 0x60) & 0xFF;
          borrow = true;
        }
        D(0) = d;
        D(1) = s;
        SetCcr(x ? kX : 0);
        M68kLive.nPc = kCode;
        Step();
        ASSERT_EQ(D(0), r) << std::hex << d << " - " << s << " x " << x;
        ASSERT_EQ(Ccr() & kC, borrow ? kC : 0u) << std::hex << d << " - " << s << " x " << x;
      }
    }
  }
}

TEST_F(MulDivTest, DecimalEdgeCases) {
  const Case cases[] = {
      {"abcd 45+38", {0xC101}, 0x45, 0x38, 0, 0x83, 0, 6},
      {"abcd 99+01 keeps z", {0xC101}, 0x99, 0x01, kZ, 0x00, kX | kN | kZ | kC, 6},
      {"abcd half carry alone", {0xC101}, 0x84, 0x0F, kX, 0x9A, 0, 6},
      {"sbcd 00-01", {0x8101}, 0x00, 0x01, 0, 0x99, kX | kN | kC, 6},
      {"sbcd 10-0d", {0x8101}, 0x10, 0x0D, 0, 0xFD, kX | kN | kC, 6},
      // NBCD D0: 0 - D0 - X; N from the result.
      {"nbcd 00", {0x4800}, 0x00, 0, kZ, 0x00, kZ, 6},
      {"nbcd 01", {0x4800}, 0x01, 0, kZ, 0x99, kX | kN | kC, 6},
      {"nbcd 00 x", {0x4800}, 0x00, 0, kX | kZ, 0x99, kX | kN | kC, 6},
      {"nbcd 50", {0x4800}, 0x150, 0, 0, 0x150, kX | kC, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunCase(*this, c), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    // NBCD's V is left to the adder; compare it only for ABCD and SBCD.
    const uint32_t mask = (c.code[0] & 0xF000) == 0x4000 ? ~kV : ~0u;
    EXPECT_EQ(Ccr() & mask, c.ccrOut & mask);
  }
}

TEST_F(MulDivTest, DecimalMemoryForms) {
  // ABCD -(A7),-(A7): reads at A7-2 and A7-4, writes at A7-4.
  SetByte(kStack - 2, 0x19);
  SetByte(kStack - 4, 0x23);
  EXPECT_EQ(Run({0xCF0F}), 18);
  EXPECT_EQ(A(7), kStack - 4);
  EXPECT_EQ(Byte(kStack - 4), 0x42u);
  // SBCD -(A0),-(A0) steps by 1: s at A0-1, d at A0-2.
  A(0) = 0x2002;
  SetByte(0x2001, 0x01);
  SetByte(0x2000, 0x10);
  SetCcr(0);
  EXPECT_EQ(Run({0x8108}), 18);
  EXPECT_EQ(A(0), 0x2000u);
  EXPECT_EQ(Byte(0x2000), 0x09u);
  // NBCD (A0)+ reads, then writes the same byte; 12 cycles.
  A(0) = kLogged;
  SetByte(kLogged, 0x25);
  Log().clear();
  SetCcr(0);
  EXPECT_EQ(Run({0x4818}), 12);
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 1, kLogged, 0x25, kCode + 2}, {'w', 1, kLogged, 0x75, kCode + 2}}));
  EXPECT_EQ(A(0), kLogged + 1);
  EXPECT_EQ(Ccr() & (kX | kC), kX | kC);
}

TEST_F(MulDivTest, Decoding) {
  const struct {
    uint16_t opcode;
    bool illegal;
  } words[] = {
      {0xC0C8, true},   // MULU.W A0,D0
      {0xC1C8, true},   // MULS.W A0,D0
      {0x80C8, true},   // DIVU.W A0,D0
      {0x81C8, true},   // DIVS.W A0,D0
      {0x80FC, false},  // DIVU.W #,D0
      {0xC1FB, false},  // MULS.W d8(PC,Xn),D0
      {0x4808, true},   // NBCD A0
      {0x483A, true},   // NBCD d16(PC)
      {0x483C, true},   // NBCD #
      {0x4839, false},  // NBCD abs.L
      {0xC108, false},  // ABCD -(A0),-(A0)
      {0x8108, false},  // SBCD -(A0),-(A0)
  };
  for (const auto& w : words) EXPECT_EQ(IsIllegal(w.opcode), w.illegal) << std::hex << w.opcode;
}

}  // namespace
