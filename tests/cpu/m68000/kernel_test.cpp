// The 68000 kernel: interrupts, exceptions and their frames, privilege,
// STOP, RESET, CHK, the status register and the 68010 instructions.
#include "m68k_fixture.h"

namespace m68ktest {
namespace {

using KernelTest = CpuFixture;

constexpr uint16_t kNop = 0x4E71;

struct IrqCase {
  uint32_t level, mask;
  bool accepted;
};

class IrqLevels : public CpuFixture, public ::testing::WithParamInterface<IrqCase> {};

TEST_P(IrqLevels, AcceptedWhenAboveTheMaskOrLevelSeven) {
  const IrqCase c = GetParam();
  // The five condition bits are set so that the stacked word shows that the whole old SR is saved,
  // not just its mode and mask.
  Load({kNop, kNop}, 0x2000 | (c.mask << 8) | 0x1F);
  M68kSetIrq(static_cast<int>(c.level));
  // A request of 0 runs one NOP when the level is blocked. When it is accepted, the 46 cycles take
  // the counter to -46, so no handler instruction runs and the PC is still at the handler's first
  // word.
  const int cycles = M68kRun(0);
  if (c.accepted) {
    // 46 cycles for the interrupt; the counter is then negative.
    EXPECT_EQ(cycles, 46);
    EXPECT_EQ(Pc(), HandlerOf(24 + c.level));
    // Accepting a request clears it, so the board has to raise the line again for another one. A
    // blocked request stays pending.
    EXPECT_EQ(M68kLive.nPendingIrq, 0u);
    EXPECT_EQ(M68kLive.nSrHigh & 7, c.level);
    // The frame is six bytes: the old SR at the new stack pointer and the PC two bytes above it.
    EXPECT_EQ(A(7), kSsp - 6);
    EXPECT_EQ(GetWord(kSsp - 6), 0x2000 | (c.mask << 8) | 0x1F);  // old mask, old S
    EXPECT_EQ(GetLong(kSsp - 4), kCode);
  } else {
    EXPECT_EQ(cycles, 4);
    EXPECT_EQ(Pc(), kCode + 2);
    EXPECT_EQ(M68kLive.nPendingIrq, c.level);
  }
}

// The level must be strictly above the mask, so 3 against 3 waits, but level 7 gets through mask
// 7. Level 0 means no request.
INSTANTIATE_TEST_SUITE_P(Kernel, IrqLevels,
                         ::testing::Values(IrqCase{3, 2, true}, IrqCase{3, 3, false}, IrqCase{7, 7, true},
                                           IrqCase{1, 0, true}, IrqCase{6, 7, false}, IrqCase{0, 0, false}));

// The S bit changes before the frame is pushed, so the frame lands on the supervisor stack and the
// user stack pointer is kept in nUsp. The stacked SR is still the user mode one, which lets RTE
// return there.
TEST_F(KernelTest, InterruptFromUserModeSwitchesToTheSupervisorStack) {
  Load({kNop}, 0x0000);
  M68kSetIrq(2);
  M68kRun(0);
  EXPECT_EQ(M68kLive.nSrHigh, 0x22u);
  EXPECT_EQ(A(7), kSsp - 6);
  EXPECT_EQ(M68kLive.nUsp, kUsp);
  EXPECT_EQ(GetWord(kSsp - 6), 0x0000u);
}

// Level 3 is blocked by mask 3 at first. Lowering the mask must lead to a new check of the pending
// level at once; waiting for the end of the slice would let the NOP run first.
TEST_F(KernelTest, MaskedLevelIsTakenRightAfterMoveToSrLowersTheMask) {
  Load({0x46FC, 0x2000, kNop}, 0x2300);  // move.w #$2000,sr; nop
  M68kSetIrq(3);
  M68kRun(100);
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 4) << "taken before the instruction after MOVE to SR";
  EXPECT_EQ(M68kLive.nSrHigh & 7, 3u);
}

// Pending interrupts are checked before the cycle count is, so the entry's 46 cycles are spent
// even though the request allows no instruction.
TEST_F(KernelTest, PendingInterruptIsAcceptedEvenWithANegativeRequest) {
  Load({kNop}, 0x2000);
  M68kSetIrq(5);
  EXPECT_EQ(M68kRun(-10), 46);
  EXPECT_EQ(Pc(), HandlerOf(29));
}

TEST_F(KernelTest, AcknowledgeCallbackChoosesTheVectorAndLargeVectorsHaveACost) {
  Load({kNop}, 0x2000);
  M68kLiveCallbacks.pIrqAck = [](int) { return 64; };
  // Vector 64 is read from address 0x100, outside the autovectors, so it needs its own entry. The
  // cost stays at the 46 cycles of an autovectored interrupt.
  PutLong(64 * 4, HandlerOf(10));
  M68kSetIrq(4);
  EXPECT_EQ(M68kRun(-1), 46);
  EXPECT_EQ(Pc(), HandlerOf(10));
  M68kLiveCallbacks.pIrqAck = M68kIrqAckAutovector;
}

struct TrapCase {
  const char* name;
  uint16_t opcode;
  uint32_t vector;
  uint32_t stacked;  // PC on the frame
  int cycles;
};

class Traps : public CpuFixture, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(Traps, StackTheRightPcAndTakeTheirVector) {
  const TrapCase c = GetParam();
  Load({c.opcode}, 0x2700);
  M68kLive.nVbr = 0;
  EXPECT_EQ(M68kRun(0), c.cycles) << c.name;  // counter exactly 0: these leave
  EXPECT_EQ(Pc(), HandlerOf(c.vector)) << c.name;
  EXPECT_EQ(GetLong(kSsp - 4), c.stacked) << c.name;
  EXPECT_EQ(GetWord(kSsp - 6), 0x2700u) << c.name;
}

// TRAP stacks the address after itself, so its handler returns to the next instruction. The other
// cases stack the address of the offending word, so a handler can inspect it. TRAP #n uses vector
// 32 + n, hence 47 for #15.
INSTANTIATE_TEST_SUITE_P(Kernel, Traps,
                         ::testing::Values(TrapCase{"TRAP #15", 0x4E4F, 47, kCode + 2, 38},
                                           TrapCase{"ILLEGAL", 0x4AFC, 4, kCode, 38},
                                           TrapCase{"line A", 0xA123, 10, kCode, 38},
                                           TrapCase{"line F", 0xF000, 11, kCode, 38},
                                           TrapCase{"undefined word", 0x4E7F, 4, kCode, 38},
                                           TrapCase{"MOVEC on a 68000", 0x4E7B, 4, kCode, 38},
                                           TrapCase{"RTD on a 68000", 0x4E74, 4, kCode, 38},
                                           TrapCase{"MOVE from CCR on a 68000", 0x42C0, 4, kCode, 38}));

// The frame holds SR as it was, T included, while the live SR loses T and keeps its flags: 0xA704
// becomes 0x2704.
TEST_F(KernelTest, ExceptionStacksTAndClearsIt) {
  Load({0x4E40}, 0xA704);  // trap #0 with T set
  M68kRun(0);
  EXPECT_EQ(GetWord(kSsp - 6), 0xA704u);
  EXPECT_EQ(Sr(), 0x2704u);
}

// The entry's address is the vector base plus four times the vector number: 0x100 + 47 * 4 =
// 0x1BC.
TEST_F(KernelTest, TrapReadsItsVectorThroughTheVectorBase) {
  Load({0x4E4F});
  M68kLive.nVbr = 0x100;
  PutLong(0x100 + 0xBC, 0x2000);
  M68kRun(0);
  EXPECT_EQ(Pc(), 0x2000u);
}

// Without V the instruction costs its own 4 cycles; with V, bit 1 of SR, the exception's 38 are
// added. The stacked PC is the one after TRAPV.
TEST_F(KernelTest, TrapvTrapsOnlyWithV) {
  Load({0x4E76}, 0x2700);
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(Pc(), kCode + 2);
  Load({0x4E76}, 0x2702);
  EXPECT_EQ(Step(), 4 + 38);
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 2);
  EXPECT_EQ(Pc(), HandlerOf(7));
}

// The new SR value in D0 must not be applied: the high byte ends at 0x20 from the exception entry,
// not 0x27. The stacked PC is that of the instruction itself.
TEST_F(KernelTest, PrivilegedInstructionInUserModeDoesNothingAndTraps) {
  Load({0x46C0}, 0x0000);  // move.w d0,sr in user mode
  D(0) = 0x2700;
  EXPECT_EQ(M68kRun(0), 38 + 12) << "the exception's 38 and its own 12";
  EXPECT_EQ(GetLong(kSsp - 4), kCode);
  EXPECT_EQ(GetWord(kSsp - 6), 0x0000u);
  EXPECT_EQ(M68kLive.nSrHigh, 0x20u);
  EXPECT_EQ(Pc(), HandlerOf(8));
}

// 0x2700 serves as the operand for the opcodes that take one. A0 and the user stack pointer are
// checked because 0x4E60 and 0x4E68 copy one to the other, and neither copy may happen before the
// trap.
TEST_F(KernelTest, EachPrivilegedInstructionTrapsInUserMode) {
  for (uint16_t op : {0x46FC, 0x007C, 0x027C, 0x0A7C, 0x4E60, 0x4E68, 0x4E70, 0x4E72, 0x4E73}) {
    Load({op, 0x2700}, 0x0000);
    A(0) = 0x1234;
    M68kRun(0);
    EXPECT_EQ(GetLong(kSsp - 4), kCode) << std::hex << op;
    EXPECT_EQ(M68kLive.nUsp, kUsp) << std::hex << op;
    EXPECT_EQ(A(0), 0x1234u) << std::hex << op;
  }
}

// Clearing S stores the live A7 as the supervisor pointer and loads the user one. Any path that
// writes SR has to make this exchange, or the two stacks get mixed up.
TEST_F(KernelTest, MoveToSrLeavingSupervisorSwitchesStacks) {
  Load({0x46FC, 0x0700});
  Step();
  EXPECT_EQ(A(7), kUsp);
  EXPECT_EQ(M68kLive.nSsp, kSsp);
  EXPECT_EQ(Sr(), 0x0700u);
}

// 0xFFFF is reduced to 0xA71F: T, S, the three mask bits and the five condition bits remain.
TEST_F(KernelTest, AlwaysZeroBitsOfSrReadAsZero) {
  Load({0x46FC, 0xFFFF, 0x40C0});  // move.w #$ffff,sr; move.w sr,d0
  Step();
  Step();
  EXPECT_EQ(D(0) & 0xFFFF, 0xA71Fu);
}

// The flags go from 0 to 0x11, then 0x11 & 0x01 = 0x01, then 0x01 ^ 0x1F = 0x1E. The last
// instruction works on the whole SR and must leave those flags alone while it takes the mask from
// 7 to 0.
TEST_F(KernelTest, LogicOnCcrAndSr) {
  Load({0x003C, 0x0011, 0x023C, 0x0001, 0x0A3C, 0x001F, 0x027C, 0xF8FF}, 0x2700);
  EXPECT_EQ(Step(), 20);
  EXPECT_EQ(Sr() & 0x1F, 0x11u);  // ori #$11,ccr
  Step();
  EXPECT_EQ(Sr() & 0x1F, 0x01u);  // andi #$01,ccr
  Step();
  EXPECT_EQ(Sr() & 0x1F, 0x1Eu);  // eori #$1f,ccr
  Step();
  EXPECT_EQ(Sr(), 0x201Eu);  // andi #$f8ff,sr clears the mask
}

// STOP uses up the slice and then charges its own 4 cycles, which leaves the counter at -4. Later
// slices are spent without running anything until M68kSetIrq writes nPendingIrq and so removes the
// stopped mark.
TEST_F(KernelTest, StopWaitsUntilAnInterruptOrANewRequest) {
  Load({0x4E72, 0x2000, kNop}, 0x2700);
  EXPECT_EQ(M68kRun(100), 104) << "the rest of the slice and STOP's 4 cycles";
  EXPECT_EQ(nM68000CyclesLeft, -4);
  EXPECT_EQ(M68kLive.nPendingIrq, 0x80u);
  EXPECT_EQ(M68kRun(500), 500) << "a stopped CPU uses up the slice";
  EXPECT_EQ(Pc(), kCode + 4);
  M68kSetIrq(1);
  M68kRun(0);
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 4) << "stacks the word after STOP's operand";
  EXPECT_EQ(Pc(), HandlerOf(25));

  Load({0x4E72, 0x2000, kNop}, 0x2700);
  M68kRun(10);
  // Even level 0 wakes the CPU, since it replaces the whole pending value. No interrupt is taken
  // and the NOP after STOP runs.
  M68kSetIrq(0);
  EXPECT_EQ(M68kRun(0), 4) << "runs on after STOP";
  EXPECT_EQ(Pc(), kCode + 6);
}

// The stopped mark 0x80 is combined with the waiting level 3 to 0x83. The next run does not treat
// that as a stopped CPU and goes on with the NOP.
TEST_F(KernelTest, StopWithAMaskedLevelLeavesItPendingAndRunsOn) {
  Load({0x4E72, 0x2700, kNop}, 0x2700);
  M68kSetIrq(3);
  M68kRun(0);
  EXPECT_EQ(M68kLive.nPendingIrq, 0x83u);
  M68kRun(0);
  EXPECT_EQ(Pc(), kCode + 6);
}

TEST_F(KernelTest, StopAcceptsAnUnmaskedLevelAtOnce) {
  Load({0x4E72, 0x2000}, 0x2700);
  M68kSetIrq(2);  // masked now, unmasked by STOP's new SR
  EXPECT_EQ(M68kRun(0), 46) << "STOP's own 4 cycles are not charged";
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 4);
  EXPECT_EQ(M68kLive.nPendingIrq, 0u);
}

int gResetCalls = 0;

// With a request of 0, the 132 cycles of RESET would normally end the slice. One more instruction
// still runs, so the total is 136 and the PC is past the first NOP but not the second.
TEST_F(KernelTest, ResetCallsTheBoardHookAndAlwaysRunsTheNextInstruction) {
  gResetCalls = 0;
  pM68kMap->pResetHook = [] {
    ++gResetCalls;
    return 0;
  };
  Load({0x4E70, kNop, kNop});
  EXPECT_EQ(M68kRun(0), 132 + 4);
  EXPECT_EQ(gResetCalls, 1);
  EXPECT_EQ(Pc(), kCode + 4);
}

struct ChkCase {
  uint32_t dn, bound;
  bool traps;
  uint32_t nv;  // N and V flag bits afterwards (SR bits 3 and 1)
};

class Chk : public CpuFixture, public ::testing::WithParamInterface<ChkCase> {};

// Both flags are set beforehand to tell a change from no change. When there is no trap they stay
// as they were; a value above the bound clears both.
TEST_P(Chk, TrapsBelowZeroAndAboveTheBound) {
  const ChkCase c = GetParam();
  Load({0x4181}, 0x270A);  // chk d1,d0 with N and V set before
  D(0) = c.dn;
  D(1) = c.bound;
  const int cycles = M68kRun(0);
  EXPECT_EQ(Sr() & 0x0A, c.nv);
  if (c.traps) {
    EXPECT_EQ(cycles, 10 + 44);
    EXPECT_EQ(GetLong(kSsp - 4), kCode + 2);
  } else {
    EXPECT_EQ(cycles, 10);
  }
}

// The comparison is signed and on 16 bits: 0xFFFF is -1 and traps, a value equal to the bound
// passes, and 0x12340000 counts as 0 because the upper word is ignored.
INSTANTIATE_TEST_SUITE_P(Kernel, Chk,
                         ::testing::Values(ChkCase{0xFFFF, 3, true, 0x0A}, ChkCase{5, 3, true, 0x00},
                                           ChkCase{3, 3, false, 0x0A}, ChkCase{0x12340000, 0, false, 0x0A}));

// TRAP pushes its frame before the odd address is noticed, so the address error adds a second
// six-byte frame below it, 12 bytes in all. That second frame holds the odd target minus 2,
// 0x2FFF, as its PC.
TEST_F(KernelTest, OddVectorTakesAnAddressErrorWithASecondFrame) {
  Load({0x4E4F});  // trap #15
  PutLong(47 * 4, 0x3001);
  M68kRun(0);
  EXPECT_EQ(Pc(), HandlerOf(3));
  EXPECT_EQ(A(7), kSsp - 12);
  EXPECT_EQ(GetLong(kSsp - 4), kCode + 2);
  EXPECT_EQ(GetLong(kSsp - 10), 0x3001u - 2);
  EXPECT_EQ(GetWord(kSsp - 12) & 0x2000, 0x2000u);
}

// SR and PC must both be popped from the supervisor stack before the S bit takes effect. The
// stored supervisor pointer is then kSsp, past the six-byte frame, and A7 becomes the user
// pointer.
TEST_F(KernelTest, RteRestoresSrAndPcAndSwitchesToTheUserStack) {
  Load({0x4E73});
  A(7) = kSsp - 6;
  PutWord(kSsp - 6, 0x0015);
  PutLong(kSsp - 4, 0x2000);
  EXPECT_EQ(Step(), 20);
  EXPECT_EQ(Sr(), 0x0015u);
  EXPECT_EQ(Pc(), 0x2000u);
  EXPECT_EQ(A(7), kUsp);
  EXPECT_EQ(M68kLive.nSsp, kSsp);
}

TEST_F(KernelTest, MoveUsp) {
  Load({0x4E60, 0x4E69});  // move a0,usp; move usp,a1
  A(0) = 0x5555;
  EXPECT_EQ(Step(), 4);
  Step();
  EXPECT_EQ(M68kLive.nUsp, 0x5555u);
  EXPECT_EQ(A(1), 0x5555u);
}

TEST_F(KernelTest, The68010InstructionsRunWhenEnabled) {
  M68kLive.nCpuType = 1;
  // movec d0,vbr; movec vbr,d2; move ccr,d1; rtd #8
  Load({0x4E7B, 0x0801, 0x4E7A, 0x2801, 0x42C1, 0x4E74, 0x0008}, 0x2715);
  D(0) = 0x200;
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(M68kLive.nVbr, 0x200u);
  Step();
  EXPECT_EQ(D(2), 0x200u);
  Step();
  EXPECT_EQ(D(1) & 0xFFFF, 0x15u);
  PutLong(kSsp, 0x3000);
  EXPECT_EQ(Step(), 16);
  EXPECT_EQ(Pc(), 0x3000u);
  // RTD pops the 4-byte return address and then adds its operand 8, so the stack pointer moves up
  // by 12.
  EXPECT_EQ(A(7), kSsp + 4 + 8);
  M68kLive.nCpuType = 0;
}

// The loop goes on while the counter is at 0 and stops below it, so a request of 4 runs two NOPs.
// TRAP ends the slice at exactly 0, and the first handler instruction waits for the next run.
TEST_F(KernelTest, ASliceEndingAtZeroGoesOnExceptAfterTheLeavingHandlers) {
  Load({kNop, kNop, kNop});
  EXPECT_EQ(M68kRun(4), 8) << "a NOP that leaves the counter at 0 is followed by one more";
  Load({0x4E40, kNop});
  EXPECT_EQ(M68kRun(38), 38) << "TRAP leaves at 0";
}

}  // namespace
}  // namespace m68ktest

namespace m68ktest {
namespace {

// The four counts add up to 65536, one for each opcode word: 4096 + 4096 + 8812 + 48532. Adding or
// dropping an encoding moves words between the groups, so the illegal and instruction counts must
// be changed together.
TEST(KernelTable, EveryOpcodeWordReachesItsHandlerFamily) {
  ASSERT_EQ(M68kInit(1), 0);
  int illegal = 0, lineA = 0, lineF = 0, run = 0;
  for (uint32_t op = 0; op < 0x10000; ++op) {
    switch (M68kGetOpcodeKind(op)) {
      case M68kOpcodeKind::kIllegal: ++illegal; break;
      case M68kOpcodeKind::kLineA: ++lineA; break;
      case M68kOpcodeKind::kLineF: ++lineF; break;
      case M68kOpcodeKind::kInstruction: ++run; break;
    }
  }
  M68kExit();
  EXPECT_EQ(lineA, 4096);
  EXPECT_EQ(lineF, 4096);
  // 0x4AFC (ILLEGAL) is registered as itself.
  EXPECT_EQ(illegal, 8812);
  EXPECT_EQ(run, 48532);
}

}  // namespace
}  // namespace m68ktest
