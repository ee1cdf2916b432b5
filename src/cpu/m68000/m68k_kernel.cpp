// The 68000 kernel: opcode table, dispatch loop, interrupts and exceptions,
// and the status-register and system-control instructions.
#include <algorithm>
#include <bit>

#include "cpu/m68000/m68k_core.h"

using namespace m68k;

M68000Handler M68000JumpTable[0x10000];
M68000Handler M68000PlainTable[0x10000];
uint32_t nM68000FullPc = 0;
uintptr_t pM68000FetchBase = 0;
uint32_t nM68000FetchLo = 0;
uint32_t nM68000FetchWordLimit = 0;
uint32_t nM68000FetchWordEnd = 0;
uint32_t nM68000FetchLongEnd = 0;
uint32_t nM68000JumpLo = kM68000NoJumpPage;
bool bM68000LeaveAtZero = false;
bool bM68000NoCounterTest = false;
bool bM68000InRun = false;

namespace {

// A vector above 47 only comes from an interrupt-acknowledge callback, so it
// costs what an interrupt costs.
constexpr int kLargeVectorCycles = 46;

void LineA(uint32_t) {
  M68kLive.nPc -= 2;
  M68000Exception(10);
  EndSliceAtZero();
}

void LineF(uint32_t) {
  M68kLive.nPc -= 2;
  M68000Exception(11);
  EndSliceAtZero();
}

// Exception entry; returns with the handler's PC and fetch page.
void TakeException(uint32_t vector) {
  Charge(vector < M68000ExceptionCycles.size() ? M68000ExceptionCycles[vector] : kLargeVectorCycles);
  for (int nested = 0;; ++nested) {
    const uint32_t sr = M68000GetSr();
    if (!Supervisor()) {
      M68kLive.nSrHigh |= 0x20;
      M68kLive.nUsp = M68kLive.nA[7];
      M68kLive.nA[7] = M68kLive.nSsp;
    }
    // Exception processing clears T, as the 68000 does (trace itself is
    // not emulated).
    M68kLive.nSrHigh &= ~0x80u;
    M68kLive.nA[7] -= 6;
    MemWrite<2>(M68kLive.nA[7], sr);
    MemWrite<4>(M68kLive.nA[7] + 2, M68kLive.nPc);
    uint32_t pc = MemRead<4>(M68kLive.nVbr + 4 * vector);
    if (pc & 1) {
      if (nested == 0) {
        // An odd vector: a second frame through the address-error vector.
        M68kLive.nPc = pc - 2;
        vector = 3;
        EndSliceAtZero();
        continue;
      }
      pc &= ~1u;  // an odd address-error vector as well: no halted state here
    }
    nM68000FullPc = pc;
    pc &= kPcMask;
    M68kLive.nPc = pc;
    Rebase(pc);
    return;
  }
}

void TakeIrq(uint32_t level) {
  M68kLive.nPendingIrq &= ~0x87u;
  int vector = M68kLiveCallbacks.pIrqAck ? M68kLiveCallbacks.pIrqAck(static_cast<int>(level)) : -1;
  if (vector < 0) vector = 24 + static_cast<int>(level);
  M68000Exception(vector);
  M68kLive.nSrHigh = (M68kLive.nSrHigh & ~7u) | level;
}

void Leave() {
  if (Supervisor()) M68kLive.nSsp = M68kLive.nA[7];
  else M68kLive.nUsp = M68kLive.nA[7];
}

// Moves the context's PC past the opcode just read from it. On x86-64 this
// is one add to memory; the compiler would otherwise store the value it
// computes from its copy of the PC, one instruction more.
[[gnu::always_inline]] inline void StepPcPastOpcode() {
#if defined(__x86_64__)
  asm("addl $2, %0" : "+m"(M68kLive.nPc));
#else
  M68kLive.nPc += 2;
#endif
}

// The instruction at the opcode's address (the context's PC has moved past
// it) when the opcode and the word after it do not lie on the current fetch
// page together: the opcode as the fetch rules give it; the next word only
// from fetch memory, else its handler reads it itself.
[[gnu::noinline]] void DispatchSlow() {
  const uint32_t pc = M68kLive.nPc - 2;
  const uint32_t op = M68000FetchWordSlow(pc);
  const uint32_t next = pc + 2;
  if (next - nM68000FetchLo < nM68000FetchWordLimit || pM68kMap->pFetchPages[PageOf(next)]) {
    M68000JumpTable[op](op | StreamWord(next) << 16);
    return;
  }
  M68000PlainTable[op](op);
}

// Runs the handler of the instruction at the PC. The opcode and the word
// after it are one host load (host words in 68000 order, the opcode low).
inline void Dispatch() {
  const uint64_t pc = M68kLive.nPc;
  StepPcPastOpcode();
  if (static_cast<uint32_t>(pc) < nM68000FetchLongEnd) [[likely]] {
    uint32_t words;
    std::memcpy(&words, reinterpret_cast<const uint8_t*>(pM68000FetchBase + pc), 4);
    M68000JumpTable[words & 0xFFFF](words);
    return;
  }
  DispatchSlow();
}

// A privileged instruction in user mode does nothing of its own: the PC goes
// back to the opcode and exception 8 is taken. Returns true in supervisor mode.
bool Privileged() {
  if (Supervisor()) [[likely]]
    return true;
  M68kLive.nPc -= 2;
  M68000Exception(8);
  return false;
}

// After an instruction that loaded SR: interrupts are checked when its charge
// left the counter at zero or above.
void CheckIrqAfterSrLoad() {
  if (nM68000CyclesLeft >= 0) M68000CheckIrq();
}

}  // namespace

// ---------------------------------------------------------------------------
// Status register

uint32_t M68000GetSr() {
  const uint32_t f = M68kLive.nCcrFlags;
  return ((M68kLive.nSrHigh & 0xA7) << 8) | ((M68kLive.nX & 1) << 4) | ((f >> 4) & 8) | ((f >> 4) & 4) |
         ((f >> 10) & 2) | (f & 1);
}

void M68000SetCcr(uint32_t nCcr) {
  const uint32_t e = M68000CcrToFlags[nCcr & 0x1F];
  M68kLive.nCcrFlags = e & ~0x100u;
  M68kLive.nX = (e >> 8) & 0xFF;
}

void M68000SetSr(uint32_t nSr) {
  const bool wasSupervisor = Supervisor();
  // The always-zero bits of SR (11, 12, 14 and 5-7) are not kept.
  M68kLive.nSrHigh = (nSr >> 8) & 0xA7;
  M68000SetCcr(nSr);
  const bool supervisor = Supervisor();
  if (wasSupervisor && !supervisor) {
    M68kLive.nSsp = M68kLive.nA[7];
    M68kLive.nA[7] = M68kLive.nUsp;
  } else if (!wasSupervisor && supervisor) {
    M68kLive.nUsp = M68kLive.nA[7];
    M68kLive.nA[7] = M68kLive.nSsp;
  }
}

// ---------------------------------------------------------------------------
// Exceptions and interrupts

void M68000Exception(int nVector) { TakeException(static_cast<uint32_t>(nVector) & 0xFF); }

void M68000AddressError(uint32_t nTarget) {
  M68kLive.nPc = nTarget - 2;
  M68000Exception(3);
}

void M68000CheckIrq() {
  const uint32_t level = M68kLive.nPendingIrq & 7;
  if (level != 0 && (level == 7 || level > (M68kLive.nSrHigh & 7))) TakeIrq(level);
}

void M68000Illegal(uint32_t) {
  M68kLive.nPc -= 2;
  M68000Exception(4);
  EndSliceAtZero();
}

// ---------------------------------------------------------------------------
// Running

// After an instruction: whether the slice ends (the counter below 0 unless
// RESET asked for one more instruction, or at 0 when the instruction asked).
// The loop tests the counter once in place, as one compare with memory (on
// x86-64 the compiler would load it and test the copy); the rest is out of
// line.
[[gnu::noinline]] static bool SliceEndsAtOrBelowZero() {
  if (nM68000CyclesLeft < 0) {
    if (!bM68000NoCounterTest) return true;
    bM68000NoCounterTest = false;
    return false;
  }
  return bM68000LeaveAtZero;
}
[[gnu::always_inline]] inline bool CyclesLeftAboveZero() {
#if defined(__x86_64__)
  bool above;
  asm("cmpl $0, %1" : "=@ccg"(above) : "m"(nM68000CyclesLeft));
  return above;
#else
  return nM68000CyclesLeft > 0;
#endif
}
[[gnu::always_inline]] inline bool SliceEnds() {
  if (CyclesLeftAboveZero()) [[likely]]
    return false;
  return SliceEndsAtOrBelowZero();
}

void M68000Execute() {
  if (M68kLive.nPendingIrq & 7) M68000CheckIrq();
  bM68000LeaveAtZero = false;
  bM68000NoCounterTest = false;
  if (nM68000CyclesLeft >= 0) {
    // Four dispatch sites, so that the host's branch predictor sees each
    // handler's successor from more than one place.
    bM68000InRun = true;
    for (;;) {
      Dispatch();
      if (SliceEnds()) break;
      Dispatch();
      if (SliceEnds()) break;
      Dispatch();
      if (SliceEnds()) break;
      Dispatch();
      if (SliceEnds()) break;
    }
    bM68000InRun = false;
  }
  bM68000LeaveAtZero = false;
  bM68000NoCounterTest = false;
  Leave();
}

void M68kStep() {
  Dispatch();
  bM68000LeaveAtZero = false;
  bM68000NoCounterTest = false;
  Leave();
}

// ---------------------------------------------------------------------------
// The opcode table

void M68000BuildTable() {
  M68000PatternList list;
  // Every instruction family registers its patterns here.
  M68kAddSystemPatterns(list);
  M68kAddMovePatterns(list);
  M68kAddMovemPatterns(list);
  M68kAddFlowPatterns(list);
  M68kAddArithPatterns(list);
  M68kAddMulDivPatterns(list);
  M68kAddLogicPatterns(list);
  M68kAddShiftPatterns(list);

  std::stable_sort(list.patterns.begin(), list.patterns.end(), [](const M68000Pattern& a, const M68000Pattern& b) {
    return std::popcount(a.nMask) < std::popcount(b.nMask);
  });
  for (uint32_t op = 0; op < 0x10000; ++op) {
    const uint32_t line = op >> 12;
    M68000JumpTable[op] = line == 0xA ? LineA : line == 0xF ? LineF : M68000Illegal;
    M68000PlainTable[op] = M68000JumpTable[op];
  }
  for (const M68000Pattern& p : list.patterns) {
    const uint32_t free = ~static_cast<uint32_t>(p.nMask) & 0xFFFF;
    uint32_t sub = 0;
    do {
      M68000JumpTable[p.nMatch | sub] = p.pHandler;
      M68000PlainTable[p.nMatch | sub] = p.pPlainHandler;
      sub = (sub - free) & free;
    } while (sub != 0);
  }
}

// ---------------------------------------------------------------------------
// System-control instructions

namespace {

template <int K>
void MoveFromSr(uint32_t op) {
  Ea<K, 2>(op & 7).Write(M68000GetSr());
  Charge(K == EaDn ? 6 : 8 + EaCycles<K, 2>);
}

template <int K>
void MoveFromCcr(uint32_t op) {
  if (M68kLive.nCpuType == 0) {
    M68000Illegal(op);
    return;
  }
  Ea<K, 2>(op & 7).Write(M68000GetSr() & 0x1F);
  Charge(K == EaDn ? 6 : 8 + EaCycles<K, 2>);
}

template <int K>
void MoveToCcr(uint32_t op) {
  M68000SetCcr(Ea<K, 2>(op & 7).Read());
  Charge(12 + EaCycles<K, 2>);
}

template <int K>
void MoveToSr(uint32_t op) {
  if (Privileged()) M68000SetSr(Ea<K, 2>(op & 7).Read());
  Charge(12 + EaCycles<K, 2>);
  CheckIrqAfterSrLoad();
}

// ORI, ANDI, EORI to CCR (Op 0, 1, 2).
template <int Op>
uint32_t Combine(uint32_t a, uint32_t b) {
  if constexpr (Op == 0) return a | b;
  else if constexpr (Op == 1) return a & b;
  else return a ^ b;
}

template <int Op>
void LogicToCcr(uint32_t) {
  const uint32_t imm = NextWord() & 0xFF;
  M68000SetCcr(Combine<Op>(M68000GetSr() & 0x1F, imm) & 0x1F);
  Charge(20);
}

template <int Op>
void LogicToSr(uint32_t) {
  if (!Privileged()) {
    Charge(20);
    return;
  }
  const uint32_t imm = NextWord();
  M68000SetSr(Combine<Op>(M68000GetSr(), imm));
  Charge(20);
  CheckIrqAfterSrLoad();
}

void MoveToUsp(uint32_t op) {
  if (Privileged()) M68kLive.nUsp = M68kLive.nA[op & 7];
  Charge(4);
}

void MoveFromUsp(uint32_t op) {
  if (Privileged()) M68kLive.nA[op & 7] = M68kLive.nUsp;
  Charge(4);
}

template <int K>
void Chk(uint32_t op) {
  const int32_t bound = static_cast<int16_t>(Ea<K, 2>(op & 7).Read());
  const int32_t value = static_cast<int16_t>(M68kLive.nD[(op >> 9) & 7]);
  if (value < 0) {
    SetFlags(Flags() | FlagN);
    M68000Exception(6);
  } else if (value > bound) {
    SetFlags(Flags() & ~(FlagN | FlagV));
    M68000Exception(6);
  }
  Charge(10 + EaCycles<K, 2>);
}

void Trap(uint32_t op) {
  M68000Exception(32 + static_cast<int>(op & 15));
  EndSliceAtZero();
}

void Trapv(uint32_t) {
  if (Flags() & FlagV) M68000Exception(7);
  Charge(4);
}

void Reset(uint32_t) {
  if (Privileged()) {
    if (M68kLiveCallbacks.pResetInstr) M68kLiveCallbacks.pResetInstr();
    Charge(132);
    if (nM68000CyclesLeft < 0) bM68000NoCounterTest = true;
    return;
  }
  Charge(132);
}

void Stop(uint32_t) {
  if (!Privileged()) {
    Charge(4);
    return;
  }
  M68000SetSr(NextWord());
  const uint32_t level = M68kLive.nPendingIrq & 7;
  if (level != 0 && (level == 7 || level > (M68kLive.nSrHigh & 7))) {
    TakeIrq(level);
    return;
  }
  nM68000CyclesLeft = 0;
  M68kLive.nPendingIrq |= 0x80;
  Charge(4);
}

void Rte(uint32_t) {
  if (Privileged()) {
    const uint32_t frame = M68kLive.nA[7];
    M68kLive.nA[7] = frame + 6;
    const uint32_t sr = MemRead<2>(frame);
    const uint32_t pc = MemRead<4>(frame + 2);
    M68000SetSr(sr);
    JumpTo(pc);
  }
  Charge(20);
  CheckIrqAfterSrLoad();
}

void Rtd(uint32_t op) {
  if (M68kLive.nCpuType == 0) {
    M68000Illegal(op);
    return;
  }
  const uint32_t d = SignExtend<2>(NextWord());
  const uint32_t pc = MemRead<4>(M68kLive.nA[7]);
  M68kLive.nA[7] += 4 + d;
  JumpTo(pc);
  Charge(16);
}

uint32_t* ControlRegister(uint32_t ext) {
  switch (ext & 0x801) {
    case 0x000: return &M68kLive.nSfc;
    case 0x001: return &M68kLive.nDfc;
    case 0x800: return &M68kLive.nUsp;
    default: return &M68kLive.nVbr;
  }
}

template <bool ToControl>
void Movec(uint32_t op) {
  if (M68kLive.nCpuType == 0) {
    M68000Illegal(op);
    return;
  }
  if (Privileged()) {
    const uint32_t ext = NextWord();
    uint32_t& r = Reg(ext >> 12);
    uint32_t* c = ControlRegister(ext);
    if constexpr (ToControl) {
      *c = (c == &M68kLive.nSfc || c == &M68kLive.nDfc) ? (r & 7) : r;
    } else {
      r = *c;
    }
  }
  Charge(4);
}

}  // namespace

void M68kAddSystemPatterns(M68000PatternList& list) {
  ForEachEa<EaSetDataAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x40C0 | EaFieldMatch(K), &MoveFromSr<K>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x42C0 | EaFieldMatch(K), &MoveFromCcr<K>);
  });
  ForEachEa<EaSetData>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x44C0 | EaFieldMatch(K), &MoveToCcr<K>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x46C0 | EaFieldMatch(K), &MoveToSr<K>);
    list.Add(0xF1C0 | EaFieldMask(K), 0x4180 | EaFieldMatch(K), &Chk<K>);
  });
  list.Add(0xFFFF, 0x003C, &LogicToCcr<0>);
  list.Add(0xFFFF, 0x023C, &LogicToCcr<1>);
  list.Add(0xFFFF, 0x0A3C, &LogicToCcr<2>);
  list.Add(0xFFFF, 0x007C, &LogicToSr<0>);
  list.Add(0xFFFF, 0x027C, &LogicToSr<1>);
  list.Add(0xFFFF, 0x0A7C, &LogicToSr<2>);
  list.Add(0xFFF8, 0x4E60, &MoveToUsp);
  list.Add(0xFFF8, 0x4E68, &MoveFromUsp);
  list.Add(0xFFF0, 0x4E40, &Trap);
  list.Add(0xFFFF, 0x4E76, &Trapv);
  list.Add(0xFFFF, 0x4E70, &Reset);
  list.Add(0xFFFF, 0x4E72, &Stop);
  list.Add(0xFFFF, 0x4E73, &Rte);
  list.Add(0xFFFF, 0x4E74, &Rtd);
  list.Add(0xFFFF, 0x4E7A, &Movec<false>);
  list.Add(0xFFFF, 0x4E7B, &Movec<true>);
  list.Add(0xFFFF, 0x4AFC, &M68000Illegal);
}
