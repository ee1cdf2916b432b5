// Program control: Bcc, BRA, BSR, DBcc, Scc, JMP, JSR, RTS, RTR and NOP.
#include "cpu/m68000/m68k_alu.h"
#include "cpu/m68000/m68k_core.h"

using namespace m68k;

namespace {

// The rest of a BSR or JSR whose return address goes through the memory
// functions, out of line: the in-place path then keeps nothing across a call.
[[gnu::noinline]] void CallThroughMemory(uint32_t sp, uint32_t ret, uint32_t target, int cycles) {
  MemWrite<4>(sp, ret);
  JumpTo(target);
  Charge(cycles);
}

// BSR and JSR: pushes the return address, which carries the top byte of the
// last jump target in its bits 24-31, jumps to target and charges cycles.
[[gnu::always_inline]] inline void CallTo(uint32_t target, int cycles) {
  const uint32_t sp = M68kLive.nA[7] - 4;
  M68kLive.nA[7] = sp;
  const uint32_t ret = (nM68000FullPc & 0xFF000000u) | M68kLive.nPc;
  uint8_t* const p = InPlace<4>(pM68kMap->pWritePages, sp);
  if (!p) [[unlikely]]
    return CallThroughMemory(sp, ret, target, cycles);
  SetHostLong(p, ret);
  JumpTo(target);
  Charge(cycles);
}

// Bcc, BRA (C = 0) and BSR (C = 1), byte and word displacement forms.
template <int C, bool WordForm, bool P = true>
void Branch(uint32_t op) {
  const uint32_t base = M68kLive.nPc;
  const uint32_t target = base + (WordForm ? SignExtend<2>(FirstWord<P>(op)) : SignExtend<1>(op));
  if constexpr (C == 1) {
    CallTo(target, 18);
  } else if (C == 0 || Condition<C>()) {
    JumpTo(target);
    Charge(10);
  } else {
    Charge(8);
  }
}

// The DBcc loop branch's rare ends, out of line: an odd target, and a target
// below the current fetch page, which re-derives it.
constexpr int kDbccLoopCycles = 10;
[[gnu::noinline]] void DbccToOddTarget(uint32_t target) {
  M68000AddressError(target);
  Charge(kDbccLoopCycles);
}
[[gnu::noinline]] void DbccBelowFetchPage(uint32_t target) {
  M68kLive.nPc = target;
  SetFetchPage(target);
  Charge(kDbccLoopCycles);
}

template <int C, bool P = true>
void Dbcc(uint32_t op) {
  const uint32_t base = M68kLive.nPc;
  if (Condition<C>()) {
    M68kLive.nPc = base + 2;
    Charge(12);
    return;
  }
  const uint32_t n = op & 7;
  const uint32_t count = (M68kLive.nD[n] - 1) & 0xFFFF;
  SetDReg<2>(n, count);
  if (count == 0xFFFF) {
    M68kLive.nPc = base + 2;
    Charge(12);
    return;
  }
  // The loop branch keeps the current fetch page while it stays on or above
  // it (the stream follows the pages upwards as the PC crosses them), and
  // re-derives it below; an odd target is an address error as on the chip.
  const uint32_t target = base + SignExtend<2>(P ? op >> 16 : StreamWord(base));
  if (target & 1) [[unlikely]]
    return DbccToOddTarget(target);
  if (target < nM68000FetchLo) [[unlikely]]
    return DbccBelowFetchPage(target);
  M68kLive.nPc = target;
  Charge(kDbccLoopCycles);
}

template <int C, int K, bool P = true>
void Scc(uint32_t op) {
  const bool cond = Condition<C>();
  Ea<K, 1, P>(op & 7, op).Write(cond ? 0xFF : 0x00);
  if constexpr (K == EaDn) Charge(cond ? 6 : 4);
  else Charge(8 + EaCycles<K, 1>);
}

// Charges of JMP by mode; JSR costs 8 more.
template <int K>
inline constexpr int JmpCycles = K == EaInd      ? 16
                                 : K == EaDisp   ? 22
                                 : K == EaIndex  ? 28
                                 : K == EaAbsW   ? 22
                                 : K == EaAbsL   ? 26
                                 : K == EaPcDisp ? 22
                                                 : 24;

template <int K, bool P = true>
void Jmp(uint32_t op) {
  JumpTo(EaAddress<K, 4, P>(op & 7, op));
  Charge(JmpCycles<K>);
}

template <int K, bool P = true>
void Jsr(uint32_t op) {
  CallTo(EaAddress<K, 4, P>(op & 7, op), JmpCycles<K> + 8);
}

// RTS whose return address comes through the memory functions.
[[gnu::noinline]] void ReturnThroughMemory(uint32_t sp) {
  const uint32_t target = MemRead<4>(sp);
  M68kLive.nA[7] = sp + 4;
  JumpTo(target);
  Charge(16);
}

void Rts(uint32_t) {
  M68kLive.nPc -= 2;
  const uint32_t sp = M68kLive.nA[7];
  const uint8_t* const p = InPlace<4>(pM68kMap->pReadPages, sp);
  if (!p) [[unlikely]]
    return ReturnThroughMemory(sp);
  M68kLive.nA[7] = sp + 4;
  JumpTo(HostLong(p));
  Charge(16);
}

void Rtr(uint32_t) {
  const uint32_t sp = M68kLive.nA[7];
  const uint32_t ccr = MemRead<2>(sp);
  const uint32_t target = MemRead<4>(sp + 2);
  M68kLive.nA[7] = sp + 6;
  M68000SetCcr(ccr);
  JumpTo(target);
  Charge(20);
}

void Nop(uint32_t) { Charge(4); }

// BRA.S back 8 bytes, onto ADDQ.L #q,(xxx).L: the busy-wait loop of a game
// counting its idle passes between interrupts. Nothing but the counter, the
// flags and the cycle counter changes in a pass and no board handler runs, so
// inside a slice every whole pass the counter still holds is run at once,
// with the result the passes one by one would give (the counter, the flags
// and X of the last addition, the cycles). The counter must lie in memory
// that the read and write maps give alike, apart from the loop's own code.
constexpr int kCounterPassCycles = 12 + EaCycles<EaAbsL, 4> + 10;  // ADDQ.L to (xxx).L, then BRA.S

void BranchBackOverCounter(uint32_t op) {
  Branch<0, false>(op);
  if (!bM68000InRun || nM68000CyclesLeft < kCounterPassCycles || bM68000NoCounterTest) return;
  const uint32_t pc = M68kLive.nPc;
  if (PageOffset(pc) + 8 > M68kPageSize || pc - nM68000FetchLo >= nM68000FetchWordLimit) return;
  const uint8_t* const code = reinterpret_cast<const uint8_t*>(pM68000FetchBase + pc);
  const uint32_t addq = HostWord(code);
  if ((addq & 0xF1FF) != 0x50B9) return;
  const uint32_t a = HostLong(code + 2);
  uint8_t* const page = pM68kMap->pReadPages[PageOf(a)];
  if (page == nullptr || page != pM68kMap->pWritePages[PageOf(a)] || !LongInPage(a)) return;
  uint8_t* const counter = page + PageOffset(a);
  if (counter < code + 8 && code < counter + 4) return;
  const uint32_t passes = static_cast<uint32_t>(nM68000CyclesLeft / kCounterPassCycles);
  const uint32_t q = ((((addq >> 9) & 7) - 1) & 7) + 1;
  uint32_t f;
  const uint32_t r = m68kalu::AddSub<4, false>(HostLong(counter) + (passes - 1) * q, q, f);
  SetFlags(f);
  SetX(f);
  SetHostLong(counter, r);
  nM68000CyclesLeft -= static_cast<int32_t>(passes) * kCounterPassCycles;
}

}  // namespace

void M68kAddFlowPatterns(M68000PatternList& list) {
  ForEachIndex<16>([&]<int C>() {
    const uint16_t base = static_cast<uint16_t>(0x6000 | (C << 8));
    list.Add(0xFF00, base, &Branch<C, false>, &Branch<C, false, false>);
    list.Add(0xFFFF, base, &Branch<C, true>, &Branch<C, true, false>);
    list.Add(0xFFF8, static_cast<uint16_t>(0x50C8 | (C << 8)), &Dbcc<C>, &Dbcc<C, false>);
    ForEachEa<EaSetDataAlterable>([&]<int K>() {
      list.Add(0xFFC0 | EaFieldMask(K), static_cast<uint16_t>(0x50C0 | (C << 8) | EaFieldMatch(K)), &Scc<C, K>, &Scc<C, K, false>);
    });
  });
  ForEachEa<EaSetControl>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x4EC0 | EaFieldMatch(K), &Jmp<K>, &Jmp<K, false>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x4E80 | EaFieldMatch(K), &Jsr<K>, &Jsr<K, false>);
  });
  list.Add(0xFFFF, 0x4E75, &Rts);
  list.Add(0xFFFF, 0x4E77, &Rtr);
  list.Add(0xFFFF, 0x4E71, &Nop);
  list.Add(0xFFFF, 0x60F8, &BranchBackOverCounter);
}
