// Integer arithmetic: ADD, SUB, CMP and their address, immediate, quick and
// X forms, NEG, NEGX, CLR, TST.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "m68k_fixture.h"

namespace {

using namespace m68ktest;

class ArithTest : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    LogBoardPage();
  }
};

// One register-form instruction: D0, D1, A0 and the condition codes in and out.
struct RegCase {
  const char* name;
  std::vector<uint16_t> code;
  uint32_t d0, d1, a0, ccrIn;
  uint32_t d0Out, a0Out, ccrOut;
  int cycles;
};

const RegCase kRegCases[] = {
    // ADD.B D1,D0: 0x80 + 0x80 carries and overflows to zero; the upper 24 bits stay.
    {"add.b carry overflow", {0xD001}, 0x12345680, 0x80, 0, 0, 0x12345600, 0, kX | kZ | kV | kC, 4},
    {"add.w", {0xD041}, 0x00007FFF, 0x0001, 0, kX | kC, 0x00008000, 0, kN | kV, 4},
    {"add.l", {0xD081}, 0xFFFFFFFF, 1, 0, 0, 0, 0, kX | kZ | kC, 8},
    // SUB.W D1,D0: 0 - 1 borrows.
    {"sub.w borrow", {0x9041}, 0xABCD0000, 1, 0, 0, 0xABCDFFFF, 0, kX | kN | kC, 4},
    {"sub.b overflow", {0x9001}, 0x80, 1, 0, 0, 0x7F, 0, kV, 4},
    // CMP.L D1,D0: the flags of SUB.L, D0 and X untouched.
    {"cmp.l", {0xB081}, 1, 2, 0, kX, 1, 0, kX | kN | kC, 8},
    // CMP.B A0,D0 compares low bytes only.
    {"cmp.b an", {0xB008}, 0x80, 0, 0x180, 0, 0x80, 0x180, kZ, 4},
    {"cmp.w an", {0xB048}, 0x1234, 0, 0xFFFF1234, kC, 0x1234, 0xFFFF1234, kZ, 4},
    // ADDA.W sign-extends the word; flags kept.
    {"adda.w", {0xD0C0}, 0x8000, 0, 0x10000, kX | kN | kZ | kV | kC, 0x8000, 0x8000, kX | kN | kZ | kV | kC, 4},
    {"adda.l", {0xD1C1}, 0, 0x10, 0xFFFFFFF8, 0, 0, 0x8, 0, 8},
    {"suba.w", {0x90C1}, 0, 0xFFFF, 0, 0, 0, 1, 0, 4},
    // CMPA.W: 0xFFFF extends to all ones.
    {"cmpa.w", {0xB0C0}, 0xFFFF, 0, 0xFFFFFFFF, 0, 0xFFFF, 0xFFFFFFFF, kZ, 4},
    {"cmpa.l", {0xB1C1}, 0, 1, 0, kX, 0, 0, kX | kN | kC, 8},
    // ADDQ and SUBQ: a field of 0 means 8; to An all 32 bits, any size, flags kept.
    {"addq.w #8,a0", {0x5048}, 0, 0, 0xFFFFFFFC, kV, 0, 4, kV, 8},
    {"addq.b #1,a0", {0x5208}, 0, 0, 0x0000FFFF, 0, 0, 0x10000, 0, 8},
    {"subq.w #1,a0", {0x5348}, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 8},
    {"subq.l #1,d0", {0x5380}, 0, 0, 0, 0, 0xFFFFFFFF, 0, kX | kN | kC, 8},
    {"addq.b #8,d0", {0x5000}, 0x1234FFF8, 0, 0, 0, 0x1234FF00, 0, kX | kZ | kC, 4},
    // Immediates: ADD.L #imm,D0 6, ADDI.L 16, SUB.L #imm,D0 6, CMPI.L 14, CMPI.W 8.
    {"add.l #imm", {0xD0BC, 0x0001, 0x0000}, 0xFFFF0000, 0, 0, 0, 0, 0, kX | kZ | kC, 6},
    {"addi.l", {0x0680, 0x0001, 0x0000}, 0xFFFF0000, 0, 0, 0, 0, 0, kX | kZ | kC, 16},
    {"sub.l #imm", {0x90BC, 0x0000, 0x0002}, 1, 0, 0, 0, 0xFFFFFFFF, 0, kX | kN | kC, 6},
    {"subi.b", {0x0400, 0xFF01}, 0x101, 0, 0, 0, 0x100, 0, kZ, 8},
    {"cmpi.l", {0x0C80, 0x8000, 0x0000}, 0, 0, 0, 0, 0, 0, kN | kV | kC, 14},
    {"cmpi.w", {0x0C40, 0x0001}, 1, 0, 0, kX | kN, 1, 0, kX | kZ, 8},
    // NEG: C = X = 1 unless zero; V for the smallest negative number.
    {"neg.w 0x8000", {0x4440}, 0x8000, 0, 0, 0, 0x8000, 0, kX | kN | kV | kC, 4},
    {"neg.b 0", {0x4400}, 0x100, 0, 0, kX | kC, 0x100, 0, kZ, 4},
    {"neg.l", {0x4480}, 1, 0, 0, 0, 0xFFFFFFFF, 0, kX | kN | kC, 6},
    // NEGX: Z cleared by a non-zero result, kept by a zero one.
    {"negx.b ff x", {0x4000}, 0xFF, 0, 0, kX | kZ, 0, 0, kX | kZ | kC, 4},
    {"negx.b 7f x", {0x4000}, 0x7F, 0, 0, kX | kZ, 0x80, 0, kX | kN | kC, 4},
    {"negx.b 0 z kept clear", {0x4000}, 0, 0, 0, 0, 0, 0, 0, 4},
    {"negx.b 0 z kept set", {0x4000}, 0, 0, 0, kZ, 0, 0, kZ, 4},
    {"negx.w 8000", {0x4040}, 0x8000, 0, 0, 0, 0x8000, 0, kX | kN | kV | kC, 4},
    // CLR: low part only, X kept.
    {"clr.w", {0x4240}, 0x12345678, 0, 0, kX | kN | kV | kC, 0x12340000, 0, kX | kZ, 4},
    {"clr.l", {0x4280}, 0x12345678, 0, 0, 0, 0, 0, kZ, 6},
    // TST: V and C cleared, X kept; TST.W and TST.L on An.
    {"tst.b", {0x4A00}, 0x180, 0, 0, kX | kV | kC, 0x180, 0, kX | kN, 4},
    {"tst.l a0", {0x4A88}, 0, 0, 0x80000000, kV | kC, 0, 0x80000000, kN, 4},
    {"tst.w a0", {0x4A48}, 0, 0, 0xFFFF0000, 0, 0, 0xFFFF0000, kZ, 4},
    // ADDX, SUBX on registers.
    {"addx.w zero keeps z", {0xD141}, 0xFFFF, 0, 0, kX | kZ, 0, 0, kX | kZ | kC, 4},
    {"addx.w nonzero clears z", {0xD141}, 0x0001, 0, 0, kX | kZ, 2, 0, 0, 4},
    {"addx.l", {0xD181}, 0x7FFFFFFF, 0, 0, kX, 0x80000000, 0, kN | kV, 8},
    {"subx.b", {0x9101}, 0, 0, 0, kX | kZ, 0xFF, 0, kX | kN | kC, 4},
    {"subx.l zero keeps z", {0x9181}, 1, 0, 0, kX | kZ, 0, 0, kZ, 8},
};

TEST_F(ArithTest, RegisterForms) {
  for (const RegCase& c : kRegCases) {
    SCOPED_TRACE(c.name);
    D(0) = c.d0;
    D(1) = c.d1;
    A(0) = c.a0;
    SetCcr(c.ccrIn);
    Place(c.code);
    EXPECT_EQ(Step(), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    EXPECT_EQ(D(1), c.d1);
    EXPECT_EQ(A(0), c.a0Out);
    EXPECT_EQ(Ccr(), c.ccrOut);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

// Multi-precision arithmetic: ADD.L/ADDX.L, SUB.L/SUBX.L and NEG.L/NEGX.L
// on 64-bit values held in D1:D0 (high:low) and D3:D2 must agree with 64-bit
// host arithmetic, carries, Z and all.
TEST_F(ArithTest, XChainsCarry64BitArithmetic) {
  const uint64_t values[] = {0,
                             1,
                             0xFFFFFFFF,
                             0x100000000,
                             0xFFFFFFFFFFFFFFFF,
                             0x8000000000000000,
                             0x7FFFFFFFFFFFFFFF,
                             0x00000001FFFFFFFF,
                             0x123456789ABCDEF0,
                             0xFFFFFFFF00000000};
  auto put = [&](uint64_t v, int lo, int hi) {
    D(lo) = static_cast<uint32_t>(v);
    D(hi) = static_cast<uint32_t>(v >> 32);
  };
  auto get = [&](int lo, int hi) { return (uint64_t{D(hi)} << 32) | D(lo); };
  for (uint64_t a : values) {
    for (uint64_t b : values) {
      SCOPED_TRACE(::testing::Message() << std::hex << a << " , " << b);
      // ADD.L D2,D0 ; ADDX.L D3,D1
      put(a, 0, 1);
      put(b, 2, 3);
      Place({0xD082, 0xD383});
      Step();
      Step();
      const uint64_t sum = a + b;
      EXPECT_EQ(get(0, 1), sum);
      EXPECT_EQ((Ccr() & kZ) != 0, sum == 0);
      EXPECT_EQ((Ccr() & kC) != 0, sum < a);
      EXPECT_EQ((Ccr() & kX) != 0, sum < a);
      EXPECT_EQ((Ccr() & kN) != 0, (sum >> 63) != 0);
      EXPECT_EQ((Ccr() & kV) != 0, ((~(a ^ b) & (a ^ sum)) >> 63) != 0);
      // SUB.L D2,D0 ; SUBX.L D3,D1
      put(a, 0, 1);
      put(b, 2, 3);
      Place({0x9082, 0x9383});
      Step();
      Step();
      const uint64_t diff = a - b;
      EXPECT_EQ(get(0, 1), diff);
      EXPECT_EQ((Ccr() & kZ) != 0, diff == 0);
      EXPECT_EQ((Ccr() & kC) != 0, b > a);
      EXPECT_EQ((Ccr() & kX) != 0, b > a);
      EXPECT_EQ((Ccr() & kV) != 0, (((a ^ b) & (a ^ diff)) >> 63) != 0);
    }
    // NEG.L D0 ; NEGX.L D1
    put(a, 0, 1);
    Place({0x4480, 0x4081});
    Step();
    Step();
    EXPECT_EQ(get(0, 1), 0 - a);
    EXPECT_EQ((Ccr() & kZ) != 0, a == 0);
    EXPECT_EQ((Ccr() & kX) != 0, a != 0);
    EXPECT_EQ((Ccr() & kV) != 0, a == 0x8000000000000000);
  }
}

// The memory X forms chain the same way, from the top byte down.
TEST_F(ArithTest, AddxMemoryChainsBytes) {
  // 0x00FFFF + 0x000001 in three bytes at 0x2000 and 0x2010 (big-endian).
  const uint8_t a[3] = {0x00, 0xFF, 0xFF};
  const uint8_t b[3] = {0x00, 0x00, 0x01};
  for (int i = 0; i < 3; ++i) {
    SetByte(0x2000 + i, a[i]);
    SetByte(0x2010 + i, b[i]);
  }
  A(0) = 0x2003;
  A(1) = 0x2013;
  SetCcr(kZ);  // Z set before the chain, X clear
  // ADDX.B -(A1),-(A0) three times.
  Place({0xD109, 0xD109, 0xD109});
  EXPECT_EQ(Step(), 18);
  Step();
  Step();
  EXPECT_EQ(Byte(0x2000), 0x01u);
  EXPECT_EQ(Byte(0x2001), 0x00u);
  EXPECT_EQ(Byte(0x2002), 0x00u);
  EXPECT_EQ(A(0), 0x2000u);
  EXPECT_EQ(A(1), 0x2010u);
  EXPECT_EQ(Ccr(), 0u);  // the non-zero top byte cleared Z; no carry out
}

TEST_F(ArithTest, XFormsOnOneRegisterStepTwice) {
  // ADDX.B -(A7),-(A7): A7 steps by 2 for bytes; reads at A7-2, then A7-4.
  SetByte(kStack - 2, 0x11);
  SetByte(kStack - 4, 0x22);
  SetCcr(kX);
  EXPECT_EQ(Run({0xDF0F}), 18);
  EXPECT_EQ(A(7), kStack - 4);
  EXPECT_EQ(Byte(kStack - 4), 0x34u);
  EXPECT_EQ(Byte(kStack - 2), 0x11u);
  // ADDX.B -(A0),-(A0) steps by 1.
  A(0) = 0x2002;
  SetByte(0x2001, 0x05);
  SetByte(0x2000, 0x06);
  SetCcr(0);
  Run({0xD108});
  EXPECT_EQ(A(0), 0x2000u);
  EXPECT_EQ(Byte(0x2000), 0x0Bu);
  // SUBX.L -(A0),-(A0): s at A0-4, d at A0-8, the result at A0-8.
  A(0) = 0x2010;
  SetLong(0x200C, 1);
  SetLong(0x2008, 0);
  SetCcr(0);
  EXPECT_EQ(Run({0x9188}), 30);
  EXPECT_EQ(Long(0x2008), 0xFFFFFFFFu);
  EXPECT_EQ(A(0), 0x2008u);
  EXPECT_EQ(Ccr(), kX | kN | kC);
}

TEST_F(ArithTest, CmpmStepsBothRegisters) {
  // CMPM.B (A7)+,(A7)+ reads at A7 then A7+2 and leaves A7+4.
  A(7) = 0x3000;
  SetByte(0x3000, 0x10);
  SetByte(0x3002, 0x10);
  EXPECT_EQ(Run({0xBF0F}), 12);
  EXPECT_EQ(A(7), 0x3004u);
  EXPECT_EQ(Ccr() & kZ, kZ);
  // CMPM.L (A0)+,(A1)+: d at A1, s at A0.
  A(0) = 0x3000;
  A(1) = 0x3010;
  SetLong(0x3000, 2);
  SetLong(0x3010, 1);
  SetCcr(kX);
  EXPECT_EQ(Run({0xB388}), 20);
  EXPECT_EQ(A(0), 0x3004u);
  EXPECT_EQ(A(1), 0x3014u);
  EXPECT_EQ(Ccr(), kX | kN | kC);
}

// Memory destinations: one read then one write at the same address, with
// the PC already past the instruction; CLR writes without reading.
TEST_F(ArithTest, MemoryDestinationAccessOrder) {
  A(0) = kLogged + 0x10;
  D(0) = 0x0101;
  SetWord(kLogged + 0x10, 0x00FF);
  Log().clear();
  EXPECT_EQ(Run({0xD150}), 12);  // ADD.W D0,(A0)
  const uint32_t next = kCode + 2;
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 2, kLogged + 0x10, 0x00FF, next},
                                       {'w', 2, kLogged + 0x10, 0x0200, next}}));
  Log().clear();
  SetCcr(kX | kN | kC);
  EXPECT_EQ(Run({0x4250}), 8);  // CLR.W (A0)
  EXPECT_EQ(Log(), (std::vector<Access>{{'w', 2, kLogged + 0x10, 0, next}}));
  EXPECT_EQ(Ccr(), kX | kZ);
  Log().clear();
  EXPECT_EQ(Run({0x4490}), 14);  // NEG.L (A0)
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].kind, 'r');
  EXPECT_EQ(Log()[1].kind, 'w');
  EXPECT_EQ(Log()[1].size, 4);
  Log().clear();
  Run({0x0C68, 0x0000, 0x0010});  // CMPI.W #0,16(A0): reads only
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 2, kLogged + 0x20, 0, kCode + 6}}));
}

// Cycle charges of the memory and address-register forms.
TEST_F(ArithTest, MemoryFormCharges) {
  struct Charge {
    const char* name;
    std::vector<uint16_t> code;
    int cycles;
  };
  const Charge charges[] = {
      {"add.l (a0),d0", {0xD090}, 14},
      {"add.w d0,(a0)", {0xD150}, 12},
      {"add.l d0,16(a0)", {0xD1A8, 0x0010}, 24},
      {"adda.l #imm,a0", {0xD1FC, 0, 1}, 6},
      {"adda.w (a0)+,a1", {0xD2D8}, 8},
      {"cmpa.w (a0),a1", {0xB2D0}, 8},
      {"addi.l #imm,abs.l", {0x06B9, 0, 1, 0, 0x2000}, 36},
      {"cmpi.w #imm,-(a0)", {0x0C60, 1}, 14},
      {"subq.l #1,(a0)", {0x5390}, 20},
      {"neg.w (a0)", {0x4450}, 8},
      {"negx.l -(a0)", {0x40A0}, 16},
      {"clr.l (a0)+", {0x4298}, 14},
      {"tst.l abs.w", {0x4AB8, 0x2000}, 16},
      {"sub.w d8(a0,d1.w),d0", {0x9070, 0x1000}, 14},
  };
  for (const Charge& c : charges) {
    SCOPED_TRACE(c.name);
    A(0) = 0x2000;
    Place(c.code);
    EXPECT_EQ(Step(), c.cycles);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

TEST_F(ArithTest, ByteAccessThroughA7StepsByTwo) {
  // ADD.B (A7)+,D0 and SUB.B D0,-(A7).
  A(7) = 0x3000;
  SetByte(0x3000, 0x05);
  D(0) = 1;
  Run({0xD01F});
  EXPECT_EQ(D(0), 6u);
  EXPECT_EQ(A(7), 0x3002u);
  SetByte(0x3000, 0x09);
  Run({0x9127});
  EXPECT_EQ(A(7), 0x3000u);
  EXPECT_EQ(Byte(0x3000), 0x03u);
  // With A0 the step is 1.
  A(0) = 0x3000;
  Run({0xD018});
  EXPECT_EQ(A(0), 0x3001u);
}

// Modes outside an instruction's set are illegal; the extra encodings that
// run (ADDQ.B to An, CMP.B An, TST.W and TST.L An) are not.
TEST_F(ArithTest, Decoding) {
  const struct {
    uint16_t opcode;
    bool illegal;
  } words[] = {
      {0xD008, true},   // ADD.B A0,D0
      {0x9008, true},   // SUB.B A0,D0
      {0xB008, false},  // CMP.B A0,D0
      {0xD048, false},  // ADD.W A0,D0
      {0x0648, true},   // ADDI.W #,A0
      {0x067A, true},   // ADDI.W #,d16(PC)
      {0x0C7A, true},   // CMPI.W #,d16(PC)
      {0x0C7C, true},   // CMPI.W #,#
      {0x5008, false},  // ADDQ.B #8,A0
      {0x5108, false},  // SUBQ.B #8,A0
      {0x507A, true},   // ADDQ.W #8,d16(PC)
      {0x4048, true},   // NEGX.W A0
      {0x4248, true},   // CLR.W A0
      {0x4448, true},   // NEG.W A0
      {0x427A, true},   // CLR.W d16(PC)
      {0x4A08, true},   // TST.B A0
      {0x4A48, false},  // TST.W A0
      {0x4A88, false},  // TST.L A0
      {0x4A7A, true},   // TST.W d16(PC)
      {0x4A7C, true},   // TST.W #
      {0xD17A, true},   // ADD.W D0,d16(PC)
      {0xD1FC, false},  // ADDA.L #,A0
  };
  for (const auto& w : words) EXPECT_EQ(IsIllegal(w.opcode), w.illegal) << std::hex << w.opcode;
}

}  // namespace

namespace {

using namespace m68ktest;

std::vector<std::pair<uint32_t, uint32_t>> gRomWrites;

// Read-modify-write operands on a page that the read map serves and the
// write map does not (ROM under a board's write handler), and across a page
// edge: the value comes from the read side, the result goes through the
// write side, as two separate accesses would.
TEST_F(CpuFixture, ReadModifyWriteOnAReadOnlyPageWritesThroughTheHandler) {
  std::vector<uint8_t> rom(M68kPageSize);
  m68k::SetHostLong(&rom[0x10], 0x7FFFFFFF);
  m68k::SetHostWord(&rom[0x20], 0x00FF);
  ASSERT_EQ(M68kMap(rom.data(), 0x30000, 0x303FF, 5), 0);  // read and fetch only
  gRomWrites.clear();
  pM68kMap->pWriteLong = [](uint32_t a, uint32_t v) { gRomWrites.emplace_back(a, v); };
  pM68kMap->pWriteWord = [](uint32_t a, uint32_t v) { gRomWrites.emplace_back(a, v); };
  Load({0x52B9, 0x0003, 0x0010,    // addq.l #1,$30010
        0x0679, 0x0101, 0x0003, 0x0020});  // addi.w #$101,$30020
  Step();
  EXPECT_EQ(Sr() & 0x1F, kN | kV);
  Step();
  EXPECT_EQ(Sr() & 0x1F, 0u);
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{0x30010, 0x80000000}, {0x30020, 0x0200}};
  EXPECT_EQ(gRomWrites, want);
  EXPECT_EQ(m68k::HostLong(&rom[0x10]), 0x7FFFFFFFu) << "the ROM itself unchanged";

  // A long across the edge of two RAM pages: both halves updated.
  PutLong(0x37FE, 0x0001FFFF);
  Load({0x52B9, 0x0000, 0x37FE});  // addq.l #1,$37fe
  Step();
  EXPECT_EQ(GetLong(0x37FE), 0x00020000u);
}

}  // namespace
