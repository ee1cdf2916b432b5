// Program control: branches and their charges, DBcc ends, Scc, jumps,
// subroutine calls and returns, odd targets.
#include "m68k_fixture.h"

namespace m68ktest {
namespace {

using FlowTest = CpuFixture;

struct DbccCase {
  const char* name;
  uint16_t opcode;
  uint32_t before, after;
  bool branches;
  int cycles;
};

class Dbcc : public CpuFixture, public ::testing::WithParamInterface<DbccCase> {};

TEST_P(Dbcc, CountsDownTheLowWordAndEndsAtMinusOne) {
  const DbccCase c = GetParam();
  Load({c.opcode, 0xFFFE});  // the branch goes back to the DBcc itself
  D(0) = c.before;
  EXPECT_EQ(Step(), c.cycles) << c.name;
  EXPECT_EQ(D(0), c.after) << c.name;
  EXPECT_EQ(Pc(), c.branches ? kCode : kCode + 4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Flow, Dbcc,
                         ::testing::Values(DbccCase{"dbf expires", 0x51C8, 0x12340000, 0x1234FFFF, false, 12},
                                           DbccCase{"dbf loops", 0x51C8, 0x12340005, 0x12340004, true, 10},
                                           DbccCase{"dbf from 1", 0x51C8, 0x00000001, 0x00000000, true, 10},
                                           DbccCase{"dbt never counts", 0x50C8, 0x00000005, 0x00000005, false, 12}));

TEST_F(FlowTest, DbccToAnOddTargetTakesAnAddressError) {
  Load({0x51C8, 0x0001});
  D(0) = 3;
  Step();
  EXPECT_EQ(Pc(), HandlerOf(3));
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 3 - 2);
}

struct BranchCase {
  const char* name;
  std::vector<uint16_t> words;
  uint32_t ccr;
  uint32_t pc;
  int cycles;
};

class Branches : public CpuFixture, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(Branches, TargetAndCharge) {
  const BranchCase& c = GetParam();
  uint32_t a = kCode;
  for (uint16_t w : c.words) {
    PutWord(a, w);
    a += 2;
  }
  Load({}, 0x2700 | c.ccr, a);
  M68kLive.nPc = kCode;
  M68kRebase(kCode);
  A(0) = 0x3000;
  D(0) = 0;
  EXPECT_EQ(Step(), c.cycles) << c.name;
  EXPECT_EQ(Pc(), c.pc) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Flow, Branches,
    ::testing::Values(BranchCase{"beq.w not taken", {0x6700, 0x0010}, 0x00, kCode + 4, 8},
                      BranchCase{"beq.s not taken", {0x6710}, 0x00, kCode + 2, 8},
                      BranchCase{"beq.w taken", {0x6700, 0x0010}, 0x04, kCode + 2 + 0x10, 10},
                      BranchCase{"beq.s taken", {0x6710}, 0x04, kCode + 2 + 0x10, 10},
                      BranchCase{"bra.s back", {0x60FE}, 0x00, kCode, 10},
                      BranchCase{"bra.w", {0x6000, 0x0100}, 0x00, kCode + 2 + 0x100, 10},
                      BranchCase{"bge taken with N and V", {0x6C10}, 0x0A, kCode + 0x12, 10},
                      BranchCase{"blt not taken with N and V", {0x6D10}, 0x0A, kCode + 2, 8},
                      BranchCase{"bgt not taken with Z", {0x6E10}, 0x04, kCode + 2, 8},
                      BranchCase{"ble taken with N alone", {0x6F10}, 0x08, kCode + 0x12, 10},
                      BranchCase{"bhi not taken with C", {0x6210}, 0x01, kCode + 2, 8},
                      BranchCase{"bls taken with Z", {0x6310}, 0x04, kCode + 0x12, 10},
                      BranchCase{"bvs taken", {0x6910}, 0x02, kCode + 0x12, 10},
                      BranchCase{"bpl not taken", {0x6A10}, 0x08, kCode + 2, 8},
                      BranchCase{"jmp (a0)", {0x4ED0}, 0x00, 0x3000, 16},
                      BranchCase{"jmp abs.l", {0x4EF9, 0x0000, 0x2000}, 0x00, 0x2000, 26},
                      BranchCase{"jmp d16(pc)", {0x4EFA, 0x0100}, 0x00, kCode + 2 + 0x100, 22},
                      BranchCase{"jsr d16(pc) of 0", {0x4EBA, 0x0000}, 0x00, kCode + 2, 30},
                      BranchCase{"jsr d8(a0,d0)", {0x4EB0, 0x0010}, 0x00, 0x3010, 36},
                      BranchCase{"bsr.s", {0x6110}, 0x00, kCode + 0x12, 18},
                      BranchCase{"nop", {0x4E71}, 0x00, kCode + 2, 4}));

TEST_F(FlowTest, OddBranchTargetStacksTargetMinusTwoAndStillCharges) {
  Load({0x60FF});  // bra.s to kCode + 1
  EXPECT_EQ(Step(), 10);
  EXPECT_EQ(Pc(), HandlerOf(3));
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 1 - 2);
}

TEST_F(FlowTest, BsrAndJsrPushTheReturnAddressAndRtsReturns) {
  Load({0x6100, 0x0010});  // bsr.w +0x10
  Step();
  EXPECT_EQ(Pc(), kCode + 2 + 0x10);
  EXPECT_EQ(A(7), kSsp - 4);
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 4);
  Load({0x4E75}, 0x2700, kCode + 0x12);
  A(7) = kSsp - 4;
  EXPECT_EQ(Step(), 16);
  EXPECT_EQ(Pc(), kCode + 4);
  EXPECT_EQ(A(7), kSsp);
}

TEST_F(FlowTest, JsrThroughA7JumpsToItsOldValue) {
  Load({0x4E97});  // jsr (a7)
  A(7) = 0x3000;
  EXPECT_EQ(Step(), 24);
  EXPECT_EQ(Pc(), 0x3000u);
  EXPECT_EQ(GetLong(0x2FFC), kCode + 2);
}

TEST_F(FlowTest, JumpToAShortAddressKeepsItsTopByteForReturnAddresses) {
  std::vector<uint8_t> high(0x400);
  ASSERT_EQ(M68kMap(high.data(), 0xFF8000, 0xFF83FF, 7), 0);
  Load({0x6102}, 0x2700, 0xFF8000);  // bsr.s +2 at 0xff8000
  Load({0x4EF8, 0x8000});             // jmp $8000.w
  Step();
  EXPECT_EQ(Pc(), 0xFF8000u);
  EXPECT_EQ(M68kGetFullPc(), 0xFFFF8000u);
  Step();
  EXPECT_EQ(GetLong(kSsp - 4), 0xFFFF8002u);
}

// A branch that stays on its fetch page still follows the map: a board
// handler that maps other memory over the running page is obeyed by the
// next jump, even one to the same page.
std::vector<uint8_t> gOtherPage;

TEST_F(FlowTest, ABranchOnItsOwnPageAfterAMapChangeFetchesFromTheNewMap) {
  // move.w d0,$20000 (a handler page), bra.s +2, nop, moveq #1,d1; the other
  // memory has moveq #2,d1 in its place.
  const std::vector<uint16_t> program = {0x33C0, 0x0002, 0x0000, 0x6002, 0x4E71, 0x7201};
  Load({0x33C0, 0x0002, 0x0000, 0x6002, 0x4E71, 0x7201});
  gOtherPage.assign(M68kPageSize, 0);
  for (std::size_t i = 0; i < program.size(); ++i) {
    m68k::SetHostWord(&gOtherPage[(kCode % M68kPageSize) + 2 * i], i + 1 == program.size() ? 0x7202 : program[i]);
  }
  pM68kMap->pWriteWord = [](uint32_t, uint32_t) {
    const uint32_t page = kCode & ~(M68kPageSize - 1);
    M68kMap(gOtherPage.data(), page, page + M68kPageSize - 1, 7);
  };
  D(1) = 0;
  EXPECT_EQ(M68kRun(27), 30) << "the write, the branch and the moveq";
  EXPECT_EQ(D(1), 2u);
  EXPECT_EQ(Pc(), kCode + 12);
}

// A DBcc loop that straddles a page edge, its two pages in separate host
// memory: each pass branches back to the lower page and fetches from its own
// memory, never from below the upper page's. The host bytes before the upper
// page hold ILLEGAL words, which a fetch from the wrong place would run.
std::vector<uint8_t> gUpperPages;

TEST_F(FlowTest, ADbccLoopBackAcrossAPageEdgeFetchesFromTheLowerPage) {
  constexpr uint32_t kEdge = kCode + M68kPageSize;
  gUpperPages.assign(2 * M68kPageSize, 0);
  for (uint32_t i = 0; i < M68kPageSize; i += 2) m68k::SetHostWord(&gUpperPages[i], 0x4AFC);
  M68kMap(gUpperPages.data() + M68kPageSize, kEdge, kEdge + M68kPageSize - 1, 7);
  // kEdge-4: addq.l #1,d1; nop | kEdge: dbf d7,kEdge-4; nop
  Load({0x5281, 0x4E71, 0x51CF, 0xFFFA}, 0x2700, kEdge - 4);
  D(1) = 0;
  D(7) = 3;
  // Four passes: 4 x (8 + 4) cycles, three branches of 10 and the last DBF's
  // 12; the slice asked for ends with that DBF.
  constexpr int kCycles = 4 * 12 + 3 * 10 + 12;
  EXPECT_EQ(M68kRun(kCycles - 1), kCycles);
  EXPECT_EQ(D(1), 4u);
  EXPECT_EQ(D(7) & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(Pc(), kEdge + 4);
}

// The counting busy-wait loop (addq.l #q,(xxx).L; bra.s back to it) ends a
// slice as its passes one by one would: the counter, the flags and X of the
// last addition, the PC and the cycles, for slices of many lengths; on a
// handler page every pass's access reaches the handlers.
struct CounterLoop {
  uint32_t counter;
  int ran;
  uint32_t pc;
  uint32_t ccr;  // X N Z V C
  int adds;
};

CounterLoop CounterLoopReference(uint32_t start, uint32_t q, int slice) {
  CounterLoop want{start, 0, kCode, 0, 0};
  int left = slice;
  for (;;) {
    const uint32_t old = want.counter;
    want.counter = old + q;
    ++want.adds;
    const bool c = want.counter < old, v = ((old ^ want.counter) & (q ^ want.counter)) >> 31;
    want.ccr = (c ? kX | kC : 0) | (want.counter >> 31 ? kN : 0) | (want.counter == 0 ? kZ : 0) | (v ? kV : 0);
    left -= 28;
    want.pc = kCode + 6;
    if (left < 0) break;
    left -= 10;
    want.pc = kCode;
    if (left < 0) break;
  }
  want.ran = slice - left;
  return want;
}

uint32_t gHandlerCounter = 0;
int gHandlerWrites = 0;

TEST_F(FlowTest, ACountingBusyWaitLoopEndsAsItsPassesOneByOneWould) {
  struct Case {
    uint32_t at, start, q;
  };
  for (const Case c : {Case{0x8000, 0, 1}, Case{0x8000, 0xFFFFFF00u, 3}, Case{0x8002, 0x7FFFFF00u, 8},
                       Case{0x20000, 5, 2}}) {
    for (int slice = 0; slice < 1500; slice += 37) {
      Load({static_cast<uint16_t>(0x50B9 | ((c.q & 7) << 9)), static_cast<uint16_t>(c.at >> 16),
            static_cast<uint16_t>(c.at), 0x60F8},
           0x2700);
      const bool handlers = c.at >= ram.size();
      if (handlers) {
        gHandlerCounter = c.start;
        gHandlerWrites = 0;
        pM68kMap->pReadLong = [](uint32_t) { return gHandlerCounter; };
        pM68kMap->pWriteLong = [](uint32_t, uint32_t v) {
          gHandlerCounter = v;
          ++gHandlerWrites;
        };
      } else {
        PutLong(c.at, c.start);
      }
      const CounterLoop want = CounterLoopReference(c.start, c.q, slice);
      EXPECT_EQ(M68kRun(slice), want.ran) << slice;
      EXPECT_EQ(handlers ? gHandlerCounter : GetLong(c.at), want.counter) << slice;
      if (handlers) {
        EXPECT_EQ(gHandlerWrites, want.adds) << slice;
      }
      EXPECT_EQ(Pc(), want.pc) << slice;
      EXPECT_EQ(Sr() & 0x1F, want.ccr) << slice;
    }
  }
}

TEST_F(FlowTest, RtrLoadsOnlyTheConditionCodes) {
  Load({0x4E77}, 0x271F);
  A(7) = 0x3000;
  PutWord(0x3000, 0xFFE0);
  PutLong(0x3002, 0x2000);
  EXPECT_EQ(Step(), 20);
  EXPECT_EQ(Sr(), 0x2700u);
  EXPECT_EQ(Pc(), 0x2000u);
  EXPECT_EQ(A(7), 0x3006u);
}

struct SccCase {
  uint16_t opcode;
  uint32_t ccr;
  uint32_t value;
  int cycles;
};

class SccDn : public CpuFixture, public ::testing::WithParamInterface<SccCase> {};

TEST_P(SccDn, SetsTheLowByteAndLeavesTheFlags) {
  const SccCase c = GetParam();
  Load({c.opcode}, 0x2700 | c.ccr);
  D(1) = 0x12345678;
  EXPECT_EQ(Step(), c.cycles);
  EXPECT_EQ(D(1), 0x12345600u | c.value);
  EXPECT_EQ(Sr() & 0x1F, c.ccr);
}

INSTANTIATE_TEST_SUITE_P(Flow, SccDn,
                         ::testing::Values(SccCase{0x56C1, 0x00, 0xFF, 6}, SccCase{0x56C1, 0x04, 0x00, 4},
                                           SccCase{0x50C1, 0x00, 0xFF, 6}, SccCase{0x51C1, 0x1F, 0x00, 4},
                                           SccCase{0x5CC1, 0x0A, 0xFF, 6}, SccCase{0x5DC1, 0x08, 0xFF, 6}));

int gReads = 0;
std::vector<uint32_t> gWrites;

TEST_F(FlowTest, SccToMemoryWritesOnceWithoutReading) {
  gReads = 0;
  gWrites.clear();
  pM68kMap->pReadByte = [](uint32_t) -> uint32_t {
    ++gReads;
    return 0;
  };
  pM68kMap->pWriteByte = [](uint32_t a, uint32_t v) { gWrites.push_back(a << 8 | v); };
  Load({0x50D0});  // st (a0)
  A(0) = 0x200000;
  EXPECT_EQ(Step(), 12);
  EXPECT_EQ(gReads, 0);
  EXPECT_EQ(gWrites, std::vector<uint32_t>{0x200000u << 8 | 0xFF});
}

}  // namespace
}  // namespace m68ktest
