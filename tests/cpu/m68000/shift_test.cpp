// Shifts and rotates on registers (every count 0 to 63 from a register, 1 to
// 8 immediate) and on memory words.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "m68k_fixture.h"

namespace {

using namespace m68ktest;

class ShiftTest : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    LogBoardPage();
  }
};

// The values are the operation field of the register opcodes. RegisterShift puts them at bits 4-3,
// and the tests count from kAs to kRo, so they must stay 0 to 3 without a gap.
enum Type { kAs = 0, kLs = 1, kRox = 2, kRo = 3 };

// r holds only the bits of the operand size; the callers put the untouched upper bits of D0 back
// before they compare.
struct Reference {
  uint32_t r;
  uint32_t ccr;
};

// The operation done one position at a time, as the count says.
Reference ShiftOneAtATime(Type type, bool left, int bytes, uint32_t d, int n, uint32_t x) {
  // Long needs its own branch, as shifting a 32-bit 1 by 32 is undefined.
  const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  const uint32_t msb = 1u << (8 * bytes - 1);
  d &= mask;
  // This start value is the result for a count of 0: C copies X for ROXL and ROXR and is clear for
  // the rest.
  uint32_t c = type == kRox ? x : 0;
  bool v = false;
  for (int i = 0; i < n; ++i) {
    const uint32_t top = (d & msb) ? 1 : 0;
    const uint32_t low = d & 1;
    if (left) {
      const uint32_t in = type == kRox ? x : type == kRo ? top : 0;
      d = ((d << 1) | in) & mask;
      c = top;
      // V sticks once any step changes the sign bit. ASL.B by 8 on 0xFF sets it only at the last
      // step, where 0x80 becomes 0.
      if (type == kAs && ((d & msb) ? 1u : 0u) != top) v = true;
    } else {
      const uint32_t in = type == kRox ? x : type == kRo ? low : type == kAs ? top : 0;
      d = (d >> 1) | (in ? msb : 0);
      c = low;
    }
    // For ROXL and ROXR this makes X one more place in the ring, so a byte comes back after 9
    // steps. ROL and ROR leave X as it came in, and a count of 0 keeps X for every type.
    if (type != kRo) x = c;
  }
  const uint32_t ccr = (x ? kX : 0) | ((d & msb) ? kN : 0) | (d == 0 ? kZ : 0) | (v ? kV : 0) | (c ? kC : 0);
  return {d, ccr};
}

// field goes to bits 11-9 and is a register number or an immediate count, depending on
// countInRegister. ASL.B #1,D0 gives 0xE000 + 0x200 + 0x100 = 0xE300, the first entry in
// EdgeCounts. Size code 3 is never produced, since it marks the memory forms.
uint16_t RegisterShift(Type type, bool left, int bytes, bool countInRegister, uint32_t field) {
  const uint32_t size = bytes == 1 ? 0 : bytes == 2 ? 1 : 2;
  return static_cast<uint16_t>(0xE000 | field << 9 | (left ? 0x100 : 0) | size << 6 | (countInRegister ? 0x20 : 0) |
                               type << 3 | 0);  // operand D0
}

// Every operation, size and count 0-63 from D1 against the one-at-a-time
// reference: result (upper register bits untouched), X N Z V C and 6 + 2n
// (long 8 + 2n) cycles.
TEST_F(ShiftTest, RegisterCountsMatchShiftingOnePositionAtATime) {
  const uint32_t values[] = {0, 1, 0x80, 0x8000, 0x80000000, 0xFFFFFFFF, 0x55555555, 0xC0000001, 0x4000, 0x12345678};
  for (int type = kAs; type <= kRo; ++type) {
    for (int left = 0; left < 2; ++left) {
      for (int bytes : {1, 2, 4}) {
        Place({RegisterShift(static_cast<Type>(type), left, bytes, true, 1)});
        for (uint32_t value : values) {
          for (uint32_t x = 0; x < 2; ++x) {
            for (int n = 0; n < 64; ++n) {
              const Reference ref = ShiftOneAtATime(static_cast<Type>(type), left, bytes, value, n, x);
              const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
              // Bits above the operand get a pattern, so a write that is too wide shows. A byte
              // value of 1 becomes 0xA5A5A501; a long is unchanged, as ~mask is 0.
              D(0) = value ^ (0xA5A5A5A5 & ~mask);
              D(1) = static_cast<uint32_t>(n) | 0xFFFFFFC0;  // only the count modulo 64 matters
              // V and C start set, so an operation that should clear them and does not is caught.
              SetCcr((x ? kX : 0) | kV | kC);
              // The opcode was placed once for all values, so PC has to go back to it before each
              // step.
              M68kLive.nPc = kCode;
              const int cycles = Step();
              SCOPED_TRACE(::testing::Message() << "type " << type << " left " << left << " bytes " << bytes
                                                << " value " << std::hex << value << " x " << x << std::dec
                                                << " n " << n);
              ASSERT_EQ(D(0), ((value ^ (0xA5A5A5A5 & ~mask)) & ~mask) | ref.r);
              ASSERT_EQ(Ccr(), ref.ccr);
              // The charge follows the full count of 0 to 63, even past the operand width: a long
              // shifted by 63 costs 8 + 126 = 134.
              ASSERT_EQ(cycles, (bytes == 4 ? 8 : 6) + 2 * n);
            }
          }
        }
      }
    }
  }
}

// Immediate counts 1-8 (a field of 0 means 8), including the ASL #1 forms.
TEST_F(ShiftTest, ImmediateCounts) {
  const uint32_t values[] = {0x40, 0x8001, 0xC0000000, 0x7FFFFFFF, 0x96};
  for (int type = kAs; type <= kRo; ++type) {
    for (int left = 0; left < 2; ++left) {
      for (int bytes : {1, 2, 4}) {
        for (uint32_t field = 0; field < 8; ++field) {
          const int n = field == 0 ? 8 : static_cast<int>(field);
          Place({RegisterShift(static_cast<Type>(type), left, bytes, false, field)});
          for (uint32_t value : values) {
            for (uint32_t x = 0; x < 2; ++x) {
              const Reference ref = ShiftOneAtATime(static_cast<Type>(type), left, bytes, value, n, x);
              const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
              D(0) = value;
              SetCcr(x ? kX : 0);
              M68kLive.nPc = kCode;
              SCOPED_TRACE(::testing::Message() << "type " << type << " left " << left << " bytes " << bytes
                                                << " value " << std::hex << value << " x " << x << std::dec
                                                << " n " << n);
              ASSERT_EQ(Step(), (bytes == 4 ? 8 : 6) + 2 * n);
              ASSERT_EQ(D(0), (value & ~mask) | ref.r);
              ASSERT_EQ(Ccr(), ref.ccr);
            }
          }
        }
      }
    }
  }
}

// Named cases at the counts that matter: 0, 1, 8, 31, 32, 63.
TEST_F(ShiftTest, EdgeCounts) {
  struct Edge {
    const char* name;
    uint16_t opcode;  // operand D0, count in D1 (or immediate)
    uint32_t d0, d1, ccrIn;
    uint32_t d0Out, ccrOut;
    int cycles;
  };
  // The results are written out instead of taken from ShiftOneAtATime, so they also check that
  // reference's rules. ROXR.B by 41 turns a 9-bit ring, and 41 mod 9 = 5 steps take bit 0 through
  // X to bit 4, giving 0x10; the charge is still 6 + 82 = 88.
  const Edge cases[] = {
      {"asl.b #1 0x40", 0xE300, 0x40, 0, 0, 0x80, kN | kV, 8},
      {"asl.b #8 0xff", 0xE100, 0xFF, 0, 0, 0x00, kX | kZ | kV | kC, 22},
      {"asl.w d1=64 is 0", 0xE360, 0x8001, 64, kX | kV | kC, 0x8001, kX | kN, 6},
      {"asr.l d1=32", 0xE2A0, 0x80000000, 32, 0, 0xFFFFFFFF, kX | kN | kC, 72},
      {"asr.l d1=40", 0xE2A0, 0x40000000, 40, kX, 0, kZ, 88},
      {"lsr.l d1=32", 0xE2A8, 0x80000000, 32, 0, 0, kX | kZ | kC, 72},
      {"lsr.w d1=17", 0xE268, 0xFFFF, 17, kX, 0, kZ, 40},
      {"lsl.b d1=40", 0xE328, 0x123456FF, 40, kX | kC, 0x12345600, kZ, 86},
      {"lsl.l d1=63", 0xE3A8, 0xFFFFFFFF, 63, 0, 0, kZ, 134},
      {"lsl.l d1=31", 0xE3A8, 0x3, 31, 0, 0x80000000, kX | kN | kC, 70},
      {"roxr.b d1=9 keeps", 0xE230, 0x5A, 9, kX, 0x5A, kX | kC, 24},
      {"roxl.l d1=33 keeps", 0xE3B0, 0x12345678, 33, 0, 0x12345678, 0, 74},
      {"roxr.b d1=41 is 5", 0xE230, 0x01, 41, 0, 0x10, 0, 88},
      {"roxl.w d1=0 c=x", 0xE370, 0, 0, kX, 0, kX | kZ | kC, 6},
      {"rol.b d1=8", 0xE338, 0x01, 8, kX, 0x01, kX | kC, 22},
      {"ror.w d1=32", 0xE278, 0x8000, 32, 0, 0x8000, kN | kC, 70},
      {"rol.l d1=0", 0xE3B8, 0x80000000, 0, kX | kC | kV, 0x80000000, kX | kN, 8},
      {"asl.l #1", 0xE380, 0x40000000, 0, 0, 0x80000000, kN | kV, 10},
  };
  for (const Edge& c : cases) {
    SCOPED_TRACE(c.name);
    D(0) = c.d0;
    D(1) = c.d1;
    SetCcr(c.ccrIn);
    EXPECT_EQ(Run({c.opcode}), c.cycles);
    EXPECT_EQ(D(0), c.d0Out);
    EXPECT_EQ(Ccr(), c.ccrOut);
  }
}

// Memory forms: one word, one position; one read and one write at the
// address; the charge depends on the mode only.
TEST_F(ShiftTest, MemoryForms) {
  A(0) = kLogged + 0x10;
  SetWord(kLogged + 0x10, 0x8001);
  // Clearing here leaves only the instruction's own accesses in the log.
  Log().clear();
  SetCcr(0);
  EXPECT_EQ(Run({0xE5D0}), 12);  // ROXL.W (A0)
  EXPECT_EQ(Log(), (std::vector<Access>{{'r', 2, kLogged + 0x10, 0x8001, kCode + 2},
                                       {'w', 2, kLogged + 0x10, 0x0002, kCode + 2}}));
  EXPECT_EQ(A(0), kLogged + 0x10);
  EXPECT_EQ(Ccr(), kX | kC);
  // No SetCcr comes before this run: it needs the X that the first ROXL shifted out, so 0x0002
  // becomes 0x0005.
  EXPECT_EQ(Run({0xE5D8}), 12);  // ROXL.W (A0)+: X shifts in
  EXPECT_EQ(A(0), kLogged + 0x12);
  EXPECT_EQ(Word(kLogged + 0x10), 0x0005u);
  EXPECT_EQ(Ccr(), 0u);

  struct Mem {
    const char* name;
    std::vector<uint16_t> code;
    uint32_t before, after, ccrOut;
    int cycles;
  };
  const Mem cases[] = {
      {"asl.w -(a0)", {0xE1E0}, 0x4000, 0x8000, kN | kV, 14},
      {"asr.w d16(a0)", {0xE0E8, 0x0002}, 0x8001, 0xC000, kX | kN | kC, 16},
      {"lsr.w d8(a0,d1)", {0xE2F0, 0x1002}, 0x0001, 0x0000, kX | kZ | kC, 18},
      {"lsl.w abs.w", {0xE3F8, 0x2000}, 0x8000, 0x0000, kX | kZ | kC, 16},
      {"ror.w abs.l", {0xE6F9, 0x0000, 0x2000}, 0x0001, 0x8000, kN | kC, 20},
      {"rol.w (a0)", {0xE7D0}, 0x8000, 0x0001, kC, 12},
      {"roxr.w (a0)", {0xE4D0}, 0x0001, 0x0000, kX | kZ | kC, 12},
  };
  for (const Mem& c : cases) {
    SCOPED_TRACE(c.name);
    // D1 is the index register in the LSR.W d8(A0,D1) case, where 0x1FFE + 0 + 2 must give 0x2000.
    D(1) = 0;
    // -(A0) addresses 0x2000 from 0x2002; the others address 0x2000 from 0x1FFE or directly.
    A(0) = c.code[0] == 0xE1E0 ? 0x2002 : (c.code[0] & 0x38) == 0x10 ? 0x2000 : 0x1FFE;
    SetWord(0x2000, c.before);
    SetCcr(0);
    EXPECT_EQ(Run(c.code), c.cycles);
    EXPECT_EQ(Word(0x2000), c.after);
    EXPECT_EQ(Ccr(), c.ccrOut);
  }
}

// Of the 4,096 line-E words, 688 are illegal: the memory forms with a Dn,
// An, PC-relative or immediate operand, and every word with bits 11 and 7-6
// set.
TEST_F(ShiftTest, LineEDecoding) {
  int illegal = 0;
  for (uint32_t w = 0xE000; w <= 0xEFFF; ++w) {
    const bool memoryForm = ((w >> 6) & 3) == 3;
    const uint32_t mode = (w >> 3) & 7, reg = w & 7;
    const bool expected =
        memoryForm && ((w & 0x800) || mode < 2 || (mode == 7 && reg > 1));
    ASSERT_EQ(IsIllegal(static_cast<uint16_t>(w)), expected) << std::hex << w;
    illegal += expected;
  }
  // Size field 3 covers 1,024 words. Bit 11 rules out 512; in the other 512, each of the 8
  // operations has 22 bad operands (16 Dn and An, 6 in mode 7), so 512 + 176 = 688.
  EXPECT_EQ(illegal, 688);
}

}  // namespace
