// Logic and bit instructions: AND, OR, EOR and their immediate forms, NOT,
// BTST, BCHG, BCLR, BSET and TAS.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "m68k_fixture.h"

namespace {

using namespace m68ktest;

class LogicTest : public CpuFixture {
 public:
  void SetUp() override {
    CpuFixture::SetUp();
    LogBoardPage();
  }
  // Writes the code at kCode and runs it with A0 = 0x2000.
  int RunAt2000(const std::vector<uint16_t>& code) {
    A(0) = 0x2000;
    return Run(code);
  }
};

struct RegCase {
  const char* name;
  std::vector<uint16_t> code;
  uint32_t d0, d1, ccrIn;
  uint32_t d0Out, ccrOut;
  int cycles;
};

const RegCase kRegCases[] = {
    // AND.B D1,D0: the low byte only; V and C cleared, X kept.
    {"and.b", {0xC001}, 0xFFFFFF8F, 0xF0, kX | kV | kC, 0xFFFFFF80, kX | kN, 4},
    {"and.w", {0xC041}, 0x12345678, 0, 0, 0x12340000, kZ, 4},
    {"and.l", {0xC081}, 0xF0F0F0F0, 0xFF00FF00, 0, 0xF000F000, kN, 8},
    {"or.b", {0x8001}, 0x100, 0x01, kZ, 0x101, 0, 4},
    {"or.l", {0x8081}, 0, 0, kN, 0, kZ, 8},
    // EOR.W D0,D0 clears the low word; 8 cycles. EOR.L D1,D0 12.
    {"eor.w d0,d0", {0xB140}, 0x1234FFFF, 0, kN | kC, 0x12340000, kZ, 8},
    {"eor.l d1,d0", {0xB380}, 0xFFFFFFFF, 0x7FFFFFFF, 0, 0x80000000, kN, 12},
    // ANDI.L #0x0000FFFF keeps the low word; 14 cycles. ORI.B uses the low byte of its word.
    {"andi.l", {0x0280, 0x0000, 0xFFFF}, 0x12345678, 0, 0, 0x00005678, 0, 14},
    {"ori.b", {0x0000, 0xFF01}, 0x1200, 0, 0, 0x1201, 0, 8},
    {"ori.l", {0x0080, 0x8000, 0x0000}, 1, 0, 0, 0x80000001, kN, 16},
    {"eori.w", {0x0A40, 0xFFFF}, 0xFFFF, 0, 0, 0, kZ, 8},
    {"andi.b", {0x0200, 0x000F}, 0xF0, 0, kX | kN, 0, kX | kZ, 8},
    {"and.b #imm", {0xC03C, 0x0081}, 0xFF, 0, 0, 0x81, kN, 4},
    {"and.l #imm", {0xC0BC, 0x0000, 0x0001}, 3, 0, 0, 1, 0, 6},
    // NOT
    {"not.b", {0x4600}, 0x12345600, 0, kV | kC, 0x123456FF, kN, 4},
    {"not.l", {0x4680}, 0xFFFFFFFF, 0, 0, 0, kZ, 6},
    // Bit numbers: all 32 bits of Dx, taken modulo 32 on a register.
    {"btst d1,d0 #33", {0x0300}, 0x2, 33, kZ, 0x2, 0, 6},
    {"btst d1,d0 clear bit", {0x0300}, 0x0, 33, kN | kV | kC | kX, 0x0, kX | kN | kZ | kV | kC, 6},
    {"bset #31,d0", {0x08C0, 0x001F}, 0, 0, 0, 0x80000000, kZ, 12},
    {"bchg d1,d0 set bit", {0x0340}, 0x100, 8, kX | kN | kV | kC | kZ, 0, kX | kN | kV | kC, 8},
    {"bclr d1,d0", {0x0380}, 0xFFFFFFFF, 31, 0, 0x7FFFFFFF, 0, 10},
    {"bclr #3,d0", {0x0880, 0x0003}, 0, 0, 0, 0, kZ, 14},
    {"btst #b,d0 word high byte ignored", {0x0800, 0xFF00}, 1, 0, 0, 1, 0, 10},
    {"bchg #b,d0", {0x0840, 0x0021}, 0, 0, 0, 2, kZ, 12},
    // BTST D1,#imm: bit (D1 & 7) of the immediate's low byte; 4 cycles.
    {"btst d1,#imm", {0x033C, 0x0002}, 0, 9, kZ, 0, 0, 4},
    // TAS Dn: flags from the byte, then bit 7 set.
    {"tas d0 zero", {0x4AC0}, 0x100, 0, kV | kC, 0x180, kZ, 4},
    {"tas d0 negative", {0x4AC0}, 0x80, 0, 0, 0x80, kN, 4},
};

TEST_F(LogicTest, RegisterForms) {
  for (const RegCase& c : kRegCases) {
    SCOPED_TRACE(c.name);
    D(0) = c.d0;
    D(1) = c.d1;
    SetCcr(c.ccrIn);
    EXPECT_EQ(RunAt2000(c.code), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    EXPECT_EQ(D(1), c.d1);
    EXPECT_EQ(Ccr(), c.ccrOut);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

TEST_F(LogicTest, MemoryForms) {
  struct MemCase {
    const char* name;
    std::vector<uint16_t> code;
    uint32_t before;  // long at 0x2000
    uint32_t d0, d1;
    uint32_t after;   // long at 0x2000
    uint32_t ccrOut;  // flags in are 0
    int cycles;
  };
  const MemCase cases[] = {
      {"or.l (a0),d0", {0x8090}, 0x00010000, 1, 0, 0x00010000, 0, 14},
      {"and.w d0,(a0)", {0xC150}, 0xFF001234, 0x0F00, 0, 0x0F001234, 0, 12},
      {"eor.w d0,(a0)+", {0xB158}, 0x80000000, 0x8000, 0, 0x00000000, kZ, 12},
      {"or.b d0,-(a0) at 0x1fff", {0x8120}, 0x00000000, 0x80, 0, 0x00000000, kN, 14},
      {"ori.b #imm,abs.l", {0x0039, 0x0081, 0x0000, 0x2001}, 0, 0, 0, 0x00810000, kN, 24},
      {"andi.l #imm,(a0)", {0x0290, 0x0000, 0xFFFF}, 0xFFFFFFFF, 0, 0, 0x0000FFFF, 0, 28},
      {"not.w (a0)", {0x4650}, 0x00FF0000, 0, 0, 0xFF000000, kN, 8},
      {"not.l -(a0) at 0x1ffc", {0x46A0}, 0, 0, 0, 0, kN, 16},
      // Bit numbers on memory are modulo 8, in the byte.
      {"btst d1,(a0) #33", {0x0310}, 0x02000000, 0, 33, 0x02000000, 0, 8},
      {"bset #15,(a0)", {0x08D0, 0x000F}, 0, 0, 0, 0x80000000, kZ, 16},
      {"bset #3,d16(a0)", {0x08E8, 0x0003, 0x0001}, 0, 0, 0, 0x00080000, kZ, 20},
      {"bclr d1,(a0)+", {0x0398}, 0x01000000, 0, 8, 0, 0, 12},
      {"bchg d1,(a0)", {0x0350}, 0, 0, 7, 0x80000000, kZ, 12},
      {"tas (a0) zero", {0x4AD0}, 0, 0, 0, 0x80000000, kZ, 18},
      {"tas (a0) 0x80", {0x4AD0}, 0x80000000, 0, 0, 0x80000000, kN, 18},
  };
  for (const MemCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetLong(0x1FFC, 0);
    SetLong(0x2000, c.before);
    D(0) = c.d0;
    D(1) = c.d1;
    SetCcr(0);
    EXPECT_EQ(RunAt2000(c.code), c.cycles);
    EXPECT_EQ(Long(0x2000), c.after);
    EXPECT_EQ(Ccr(), c.ccrOut);
    EXPECT_EQ(Pc(), kCode + 2 * c.code.size());
  }
}

// Read-modify-write instructions make one read and then one write at the
// same address; BTST only reads; the bit-number word comes first.
TEST_F(LogicTest, AccessesOfMemoryOperands) {
  A(0) = kLogged;
  SetWord(kLogged, 0x1234);
  Log().clear();
  EXPECT_EQ(Run({0x4650}), 8);  // NOT.W (A0)
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 2, kLogged, 0x1234, kCode + 2},
                                       {'w', 2, kLogged, 0xEDCB, kCode + 2}}));
  Log().clear();
  Run({0x0828, 0x0001, 0x0004});  // BTST #1,4(A0)
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 1, kLogged + 4, 0, kCode + 6}}));
  Log().clear();
  Run({0x4AD0});  // TAS (A0)
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 1, kLogged, 0xED, kCode + 2}, {'w', 1, kLogged, 0xED, kCode + 2}}));
  EXPECT_EQ(Ccr() & kN, kN);
}

// BTST on a PC-relative byte reads through the fetch map, relative to the
// displacement word (which follows the bit-number word).
TEST_F(LogicTest, BitTestPcRelativeReadsTheFetchMap) {
  std::vector<uint8_t> fetchCopy(M68kPageSize, 0);
  std::vector<uint8_t> dataCopy(M68kPageSize, 0);
  ASSERT_EQ(M68kMap(fetchCopy.data(), 0x4000, 0x43FF, 4), 0);
  ASSERT_EQ(M68kMap(dataCopy.data(), 0x4000, 0x43FF, 3), 0);
  // BTST #0,d16(PC) at 0x4000: opcode, bit word, displacement 0x10 at 0x4004.
  const uint16_t code[] = {0x083A, 0x0000, 0x0010};
  for (int i = 0; i < 3; ++i) {
    fetchCopy[2 * i] = static_cast<uint8_t>(code[i]);
    fetchCopy[2 * i + 1] = static_cast<uint8_t>(code[i] >> 8);
  }
  fetchCopy[0x14 ^ 1] = 0x01;  // the byte at 0x4014 in the fetch copy: bit 0 set
  dataCopy[0x14 ^ 1] = 0x00;
  SetCcr(kZ);
  // Enter the page with a jump so the fetch base is that of the fetch copy.
  Run({0x4EF9, 0x0000, 0x4000});  // JMP 0x4000
  EXPECT_EQ(Step(), 16);
  EXPECT_EQ(Ccr() & kZ, 0u);
  EXPECT_EQ(Pc(), 0x4006u);
}

// Modes outside an instruction's set are illegal (AND and OR take no An
// source; the bit instructions change no immediate or PC-relative operand).
TEST_F(LogicTest, Decoding) {
  const struct {
    uint16_t opcode;
    bool illegal;
  } words[] = {
      {0xC048, true},   // AND.W A0,D0
      {0x8048, true},   // OR.W A0,D0
      {0xC17A, true},   // AND.W D0,d16(PC)
      {0xB17C, true},   // EOR.W D0,#
      {0xB17A, true},   // EOR.W D0,d16(PC)
      {0x0A48, true},   // EORI.W #,A0
      {0x027A, true},   // ANDI.W #,d16(PC)
      {0x4648, true},   // NOT.W A0
      {0x467A, true},   // NOT.W d16(PC)
      {0x013C, false},  // BTST D0,#
      {0x017C, true},   // BCHG D0,#
      {0x01BA, true},   // BCLR D0,d16(PC)
      {0x013B, false},  // BTST D0,d8(PC,Xn)
      {0x083C, true},   // BTST #,#
      {0x083A, false},  // BTST #,d16(PC)
      {0x087A, true},   // BCHG #,d16(PC)
      {0x0848, true},   // BCHG #,A0
      {0x4AC8, true},   // TAS A0
      {0x4AFA, true},   // TAS d16(PC)
      {0x4AFC, true},   // ILLEGAL
  };
  for (const auto& w : words) EXPECT_EQ(IsIllegal(w.opcode), w.illegal) << std::hex << w.opcode;
}

}  // namespace
