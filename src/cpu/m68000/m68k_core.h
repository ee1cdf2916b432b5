// Internal conventions of the 68000 core, shared by the kernel and every
// instruction family file. Nothing outside src/cpu/m68000 includes this:
// tools, benchmarks and tests step and inspect the CPU through m68k_debug.h.
//
// HOW A FAMILY FILE WRITES AND REGISTERS ITS HANDLERS
// ---------------------------------------------------
// A handler is `void Handler(uint32_t nOpcode)`. The dispatch loop in the
// kernel fetches the opcode word at M68kLive.nPc together with the word after
// it, advances nPc past the opcode and calls the handler from M68000JumpTable
// with the opcode in bits 0-15 of its argument and the following word in bits
// 16-31 (so a handler masks the fields it takes from the argument); the
// handler returns to the loop (it never calls the next handler). Inside a
// handler:
//   * M68kLive.nPc is the working PC: it points at the next unread instruction
//     word. NextWord() / NextLong() read extension words and advance it.
//     FirstWord<P>(op) takes the first extension word from the handler's
//     argument instead; it serves only while nothing has yet read memory or
//     moved the PC (Ea<K, S, P> and EaAddress<K, S, P> use it). A handler
//     that uses it has a template flag P (true for M68000JumpTable, false
//     for M68000PlainTable) and registers both forms.
//     Because the PC lives in the context, it is always current for board
//     handlers and exceptions; nothing needs storing before a memory call.
//   * M68kLive.nCcrFlags is the working flag image (C bit 0, Z bit 6, N bit 7,
//     V bit 11; its other bits may hold anything, so an image is only ever
//     read bit by bit) and bit 0 of M68kLive.nX is X. FlagsNZ<S>() here and
//     AddFlags/SubFlags in m68k_alu.h build images, SetFlags() replaces the
//     image, SetX() stores X, Flags() and X() read them back.
//   * Registers: DReg(n), AReg(n), Reg(i) (i = 0-15, D0-D7 then A0-A7).
//   * Operands: Ea<Kind, Size> forms the effective address in its constructor
//     (reading its extension words and doing the (An)+ / -(An) update, with
//     the byte step of A7 being 2); Read() and Write() then access it through
//     MemRead<S>() and MemWrite<S>() (PC-relative kinds read through the
//     fetch map, MemRead<S, Via::kFetch>()). EaAddress<K, S>() forms just the
//     address, for instructions that access memory their own way. For
//     read-modify-write, construct once, Read(), then Write().
//     Immediate operands are read in the constructor too, so construct the
//     source before the destination to keep the 68000's extension-word order.
//   * Charge(n) subtracts the cycle charge; EaCycles<Kind, Size> is the charge
//     that an operand's addressing mode adds. The loop tests the counter after
//     the handler returns. A handler that must also end the slice when the
//     counter is exactly 0 (DIVU, DIVS, ...) calls EndSliceAtZero() after its
//     charge.
//   * Exceptions: M68000Exception(vector) stacks M68kLive.nPc and SR and jumps
//     to the vector (division by zero: vector 5, with nPc already past the
//     instruction's extension words). A new PC goes through JumpTo(), which
//     masks it and calls SetFetchPage() (Rebase() also stores nPcHigh).
//
// Example, a MOVE-like handler templated on size S (1, 2, 4 bytes) and the
// source and destination kinds, and its registration:
//
//   template <int S, int Src, int Dst>
//   void MoveLike(uint32_t op) {
//     const uint32_t v = Ea<Src, S>(op & 7).Read();   // source words first
//     Ea<Dst, S>((op >> 9) & 7).Write(v);              // then the destination's
//     SetFlags(FlagsNZ<S>(v));
//     Charge(4 + EaCycles<Src, S> + EaCycles<Dst, S>);
//   }
//
//   void M68kAddExamplePatterns(M68000PatternList& list) {  // as m68k_move.cpp does for MOVE
//     ForEachSize([&]<int S>() {
//       ForEachEa<EaSetAll>([&]<int Src>() {
//         ForEachEa<EaSetDataAlterable>([&]<int Dst>() {
//           list.Add(0xF000 | EaFieldMask(Src) | MoveDestMask(Dst),
//                    MoveSizeField(S) | EaFieldMatch(Src) | MoveDestMatch(Dst),
//                    &MoveLike<S, Src, Dst>);
//         });
//       });
//     });
//   }
//
// A pattern (mask, match, handler) claims every opcode word w with
// (w & mask) == match. M68000BuildTable starts from the illegal, line-A and
// line-F handlers and applies the patterns from the least specific mask (fewest
// bits set) to the most specific, so an exact word (ANDI #,CCR) overrides a
// general form; register only the modes an instruction really has.
// Each family file defines one registration function, declared below and
// called from the list in M68000BuildTable (m68k_kernel.cpp).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cpu/m68000/m68k.h"
#include "cpu/m68000/m68k_debug.h"

// ---------------------------------------------------------------------------
// Handler table and patterns

using M68000Handler = void (*)(uint32_t nOpcode);

// The handlers by opcode word. The dispatch calls M68000JumpTable's with the
// word after the opcode read along (bits 16-31 of the argument); where that
// word lies on a page without fetch memory, so that reading it could reach a
// board handler, it calls M68000PlainTable's, which read their words
// themselves. A handler that never takes its first word through FirstWord is
// the same in both.
extern M68000Handler M68000JumpTable[0x10000];
extern M68000Handler M68000PlainTable[0x10000];

struct M68000Pattern {
  uint16_t nMask;
  uint16_t nMatch;
  M68000Handler pHandler;
  M68000Handler pPlainHandler;
};

struct M68000PatternList {
  std::vector<M68000Pattern> patterns;
  // pPlain: the handler's form for M68000PlainTable, when it has its own.
  void Add(uint16_t nMask, uint16_t nMatch, M68000Handler pHandler, M68000Handler pPlain = nullptr) {
    patterns.push_back({nMask, static_cast<uint16_t>(nMatch & nMask), pHandler, pPlain ? pPlain : pHandler});
  }
};

// Registration functions of the instruction families.
void M68kAddSystemPatterns(M68000PatternList& list);  // m68k_kernel.cpp
void M68kAddMovePatterns(M68000PatternList& list);    // m68k_move.cpp
void M68kAddMovemPatterns(M68000PatternList& list);   // m68k_movem.cpp
void M68kAddFlowPatterns(M68000PatternList& list);    // m68k_flow.cpp
void M68kAddArithPatterns(M68000PatternList& list);   // m68k_arith.cpp
void M68kAddMulDivPatterns(M68000PatternList& list);  // m68k_muldiv.cpp
void M68kAddLogicPatterns(M68000PatternList& list);   // m68k_logic.cpp
void M68kAddShiftPatterns(M68000PatternList& list);   // m68k_shift.cpp

void M68000BuildTable();
// The handler of undefined opcode words (exception 4).
void M68000Illegal(uint32_t nOpcode);
void M68000Execute();

// ---------------------------------------------------------------------------
// Kernel state and entry points

extern uint32_t nM68000FullPc;       // last jump target before masking
extern uintptr_t pM68000FetchBase;   // host address of 68000 address 0 for the current fetch page
extern uint32_t nM68000FetchLo;      // 68000 address of the current fetch page
extern uint32_t nM68000FetchWordLimit;  // 1023 when the page is mapped for fetch, else 0
// The instruction stream's one-sided tests: a word at pc (a long) lies on the
// current fetch page when pc < nM68000FetchWordEnd (nM68000FetchLongEnd);
// both are 0 for a page without fetch memory. The lower edge needs no test:
// the PC only moves backwards through a jump, an exception or a re-basing,
// each of which re-derives the page (see JumpTo and Dbcc), so the PC never
// lies below nM68000FetchLo when it is fetched from.
extern uint32_t nM68000FetchWordEnd;
extern uint32_t nM68000FetchLongEnd;
// The fetch page a jump may stay on without re-deriving it: nM68000FetchLo
// while the page is what the map gives, kM68000NoJumpPage once the map of the
// open CPU changed (the next jump then re-derives it).
extern uint32_t nM68000JumpLo;
inline constexpr uint32_t kM68000NoJumpPage = 0x80000000u;
extern bool bM68000LeaveAtZero;      // set by EndSliceAtZero()
extern bool bM68000NoCounterTest;    // set by RESET: the next instruction always runs
extern bool bM68000InRun;            // inside M68000Execute's loop (not a single step)

// CCR value (X N Z V C in bits 4-0) -> flag image with X in bit 8.
inline constexpr std::array<uint32_t, 32> M68000CcrToFlags = [] {
  std::array<uint32_t, 32> t{};
  for (uint32_t i = 0; i < 32; ++i) {
    const uint32_t c = i & 1, v = (i >> 1) & 1, z = (i >> 2) & 1, n = (i >> 3) & 1, x = (i >> 4) & 1;
    t[i] = c | (z << 6) | (n << 7) | (x << 8) | (v << 11);
  }
  return t;
}();
static_assert(M68000CcrToFlags[0x1F] == 0x9C1);

// Cycles charged for taking exception vector 0-47.
inline constexpr std::array<uint8_t, 48> M68000ExceptionCycles = [] {
  std::array<uint8_t, 48> t{};
  t[4] = 38;                                 // illegal instruction
  t[5] = 42;                                 // division by zero
  t[6] = 44;                                 // CHK
  t[7] = 38;                                 // TRAPV
  t[8] = 38;                                 // privilege violation
  t[10] = t[11] = 38;                        // line A, line F
  for (int i = 24; i < 32; ++i) t[i] = 46;   // interrupts
  for (int i = 32; i < 48; ++i) t[i] = 38;   // TRAP #0-#15
  return t;
}();

// Processes exception `nVector` (taken modulo 256): stacks M68kLive.nPc and SR,
// enters supervisor mode and continues at the vector's address.
void M68000Exception(int nVector);
// Odd target of a jump, branch or return: stacks target - 2 through vector 3.
void M68000AddressError(uint32_t nTarget);
// Interrupt check after an instruction that loaded SR (mask may have dropped).
void M68000CheckIrq();

// SR and CCR as words.
uint32_t M68000GetSr();
void M68000SetSr(uint32_t nSr);  // loads SR, switches to the user stack when S clears
void M68000SetCcr(uint32_t nCcr);

// Instruction-stream reads outside the current fetch page (or with no fetch
// memory): re-bases at page crossings, uses the read handlers for unmapped pages.
uint32_t M68000FetchWordSlow(uint32_t nPc);
uint32_t M68000FetchLongSlow(uint32_t nPc);

// Which page table a data read goes through: operands use the read map,
// PC-relative operands the fetch map.
enum class M68000Via { kRead, kFetch };

// Word (S = 2) and long (S = 4) data accesses that the inline fast paths do
// not serve (no page entry, odd address, or a long that crosses a page edge).
template <int S, M68000Via V>
uint32_t M68000ReadSlow(uint32_t a);
template <int S>
void M68000WriteSlow(uint32_t a, uint32_t v);

namespace m68k {

inline uint32_t PageOf(uint32_t a) { return (a >> M68kPageShift) & (M68kPageCount - 1); }
inline uint32_t PageOffset(uint32_t a) { return a & (M68kPageSize - 1); }
// A word access is served by the page when even; a long when even and wholly inside it.
inline bool WordInPage(uint32_t a) { return (a & 1) == 0; }
// (One test for the long: offset + 2 is odd for an odd address and reaches
// the page size for the two offsets past the last whole long.)
inline bool LongInPage(uint32_t a) { return ((PageOffset(a) + 2) & (M68kPageSize | 1)) == 0; }
static_assert(M68kPageSize == 1024, "LongInPage's test assumes offsets below 1024");

// ---------------------------------------------------------------------------
// Data memory of the open CPU (read, write and fetch maps)

using Via = M68000Via;

template <Via V>
[[gnu::always_inline]] inline uint8_t* const* PagesFor() {
  if constexpr (V == Via::kFetch) return pM68kMap->pFetchPages;
  else return pM68kMap->pReadPages;
}

// A data read of size S (1, 2, 4 bytes), through the read map or, for
// PC-relative operands, the fetch map.
template <int S, Via V = Via::kRead>
[[gnu::always_inline]] inline uint32_t MemRead(uint32_t a) {
  static_assert(S == 1 || S == 2 || S == 4);
  const uint8_t* p = PagesFor<V>()[PageOf(a)];
  if constexpr (S == 1) {
    if (p) [[likely]]
      return p[PageOffset(a) ^ 1];
    return pM68kMap->pReadByte(a) & 0xFF;
  } else if constexpr (S == 2) {
    if (p && WordInPage(a)) [[likely]]
      return HostWord(p + PageOffset(a));
    return M68000ReadSlow<2, V>(a);
  } else {
    if (p && LongInPage(a)) [[likely]]
      return HostLong(p + PageOffset(a));
    return M68000ReadSlow<4, V>(a);
  }
}
// The host bytes of an access of size S at a when the page serves it in
// place (a byte at its host position); else null.
template <int S, typename Byte>
[[gnu::always_inline]] inline Byte* InPlace(Byte* const* pages, uint32_t a) {
  Byte* p = pages[PageOf(a)];
  const bool inPage = S == 1 ? true : S == 2 ? WordInPage(a) : LongInPage(a);
  if (!p || !inPage) return nullptr;
  return p + (S == 1 ? PageOffset(a) ^ 1 : PageOffset(a));
}
template <int S>
[[gnu::always_inline]] inline void MemWrite(uint32_t a, uint32_t v) {
  static_assert(S == 1 || S == 2 || S == 4);
  uint8_t* p = pM68kMap->pWritePages[PageOf(a)];
  if constexpr (S == 1) {
    if (p) [[likely]] {
      p[PageOffset(a) ^ 1] = static_cast<uint8_t>(v);
      return;
    }
    pM68kMap->pWriteByte(a, v & 0xFF);
  } else if constexpr (S == 2) {
    if (p && WordInPage(a)) [[likely]] {
      SetHostWord(p + PageOffset(a), v);
      return;
    }
    M68000WriteSlow<2>(a, v);
  } else {
    if (p && LongInPage(a)) [[likely]] {
      SetHostLong(p + PageOffset(a), v);
      return;
    }
    M68000WriteSlow<4>(a, v);
  }
}

// ---------------------------------------------------------------------------
// Instruction stream

[[gnu::always_inline]] inline uint32_t StreamWord(uint32_t pc) {
  if (pc < nM68000FetchWordEnd) [[likely]]
    return HostWord(reinterpret_cast<const uint8_t*>(pM68000FetchBase + pc));
  return M68000FetchWordSlow(pc);
}
[[gnu::always_inline]] inline uint32_t StreamLong(uint32_t pc) {
  if (pc < nM68000FetchLongEnd) [[likely]]
    return HostLong(reinterpret_cast<const uint8_t*>(pM68000FetchBase + pc));
  return M68000FetchLongSlow(pc);
}
// The next extension word / long at the PC; the PC moves past it.
[[gnu::always_inline]] inline uint32_t NextWord() {
  const uint32_t pc = M68kLive.nPc;
  M68kLive.nPc = pc + 2;
  return StreamWord(pc);
}
[[gnu::always_inline]] inline uint32_t NextLong() {
  const uint32_t pc = M68kLive.nPc;
  M68kLive.nPc = pc + 4;
  return StreamLong(pc);
}
// A handler's first extension word; the PC moves past it. With P (the handler
// of M68000JumpTable) the dispatch has read it with the opcode, into bits
// 16-31 of op; without (the handler of M68000PlainTable) it is read here.
// Only for a handler's first read of its instruction stream, before any
// memory access.
template <bool P>
[[gnu::always_inline]] inline uint32_t FirstWord(uint32_t op) {
  if constexpr (P) {
    M68kLive.nPc += 2;
    return op >> 16;
  } else {
    return NextWord();
  }
}

// ---------------------------------------------------------------------------
// Registers

inline uint32_t& DReg(uint32_t n) { return M68kLive.nD[n]; }
inline uint32_t& AReg(uint32_t n) { return M68kLive.nA[n]; }
// The sixteen registers D0-D7, A0-A7 as one array (index 0-15).
// The bank is picked without a branch (a select), the index masked.
[[gnu::always_inline]] inline uint32_t& Reg(uint32_t i) {
  uint32_t* bank = (i & 8) ? M68kLive.nA : M68kLive.nD;
  return bank[i & 7];
}

// Operand sizes S are 1, 2 or 4 bytes.
template <int S>
inline constexpr uint32_t SizeMask = S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu;
template <int S>
inline constexpr int SizeBits = S * 8;

template <int S>
inline uint32_t SignExtend(uint32_t v) {
  if constexpr (S == 1) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v)));
  else if constexpr (S == 2) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v)));
  else return v;
}

// Writes the low S bytes of a data register; the rest keep their value. On
// a little-endian host they are the register's first S bytes in memory,
// written as one store of that size.
template <int S>
[[gnu::always_inline]] inline void SetDReg(uint32_t n, uint32_t v) {
  uint32_t& d = M68kLive.nD[n];
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&d, &v, S);
  } else {
    d = (d & ~SizeMask<S>) | (v & SizeMask<S>);
  }
}

// ---------------------------------------------------------------------------
// Flag image

inline constexpr uint32_t FlagC = 0x001;
inline constexpr uint32_t FlagZ = 0x040;
inline constexpr uint32_t FlagN = 0x080;
inline constexpr uint32_t FlagV = 0x800;
// The bits an image defines; the others may hold anything.
inline constexpr uint32_t FlagBits = FlagC | FlagZ | FlagN | FlagV;

inline uint32_t Flags() { return M68kLive.nCcrFlags; }
inline void SetFlags(uint32_t image) { M68kLive.nCcrFlags = image; }
// X is bit 0 of nX: storing a whole flag image puts C there.
inline void SetX(uint32_t image) { M68kLive.nX = image; }
inline uint32_t X() { return M68kLive.nX & 1; }

// N and Z of a result at size S, V and C clear. On x86-64 they are the sign
// and zero flags of a host test of that size: LAHF puts them at bits 7 and 6
// of AH (the test clears the carry at bit 0), and AH is the image, bits 1-5
// holding what LAHF leaves there.
template <int S>
[[gnu::always_inline]] inline uint32_t FlagsNZ(uint32_t r) {
#if defined(__x86_64__)
  uint32_t ax;
  if constexpr (S == 4) asm("testl %1, %1\n\tlahf\n\tmovzbl %%ah, %0" : "=a"(ax) : "r"(r) : "cc");
  else if constexpr (S == 2) asm("testw %w1, %w1\n\tlahf\n\tmovzbl %%ah, %0" : "=a"(ax) : "r"(r) : "cc");
  else asm("testb %b1, %b1\n\tlahf\n\tmovzbl %%ah, %0" : "=a"(ax) : "r"(r) : "cc");
  return ax;
#else
  const uint32_t n = (r >> (SizeBits<S> - 8)) & FlagN;
  return ((r & SizeMask<S>) == 0 ? FlagZ : 0) | n;
#endif
}
// The sixteen conditions on the flag image (condition field = opcode bits 11-8).
inline bool TestCondition(uint32_t cc) {
  const uint32_t f = M68kLive.nCcrFlags;
  const bool c = f & FlagC, z = f & FlagZ, n = f & FlagN, v = f & FlagV;
  switch (cc & 15) {
    case 0: return true;
    case 1: return false;
    case 2: return !c && !z;
    case 3: return c || z;
    case 4: return !c;
    case 5: return c;
    case 6: return !z;
    case 7: return z;
    case 8: return !v;
    case 9: return v;
    case 10: return !n;
    case 11: return n;
    case 12: return n == v;
    case 13: return n != v;
    case 14: return !z && n == v;
    default: return z || n != v;
  }
}
template <uint32_t CC>
inline bool Condition() {
  return TestCondition(CC);
}

inline bool Supervisor() { return (M68kLive.nSrHigh & 0x20) != 0; }

// ---------------------------------------------------------------------------
// Cycles

inline void Charge(int n) { nM68000CyclesLeft -= n; }
// Ends the slice when the counter is now exactly 0 as well as below 0.
inline void EndSliceAtZero() {
  if (nM68000CyclesLeft == 0) bM68000LeaveAtZero = true;
}

// ---------------------------------------------------------------------------
// Effective addresses

// Addressing-mode kinds (mode 7 counted per sub-mode).
enum : int {
  EaDn = 0,
  EaAn = 1,
  EaInd = 2,      // (An)
  EaPostInc = 3,  // (An)+
  EaPreDec = 4,   // -(An)
  EaDisp = 5,     // d16(An)
  EaIndex = 6,    // d8(An,Xn)
  EaAbsW = 7,
  EaAbsL = 8,
  EaPcDisp = 9,   // d16(PC)
  EaPcIndex = 10, // d8(PC,Xn)
  EaImm = 11,
  EaKindCount = 12
};

// Sets of kinds, one bit per kind.
inline constexpr uint32_t EaSetAll = 0xFFF;
inline constexpr uint32_t EaSetData = EaSetAll & ~(1u << EaAn);
inline constexpr uint32_t EaSetMemAlterable = 0x1FC;  // (An) to abs.L
inline constexpr uint32_t EaSetDataAlterable = EaSetMemAlterable | (1u << EaDn);
inline constexpr uint32_t EaSetAlterable = EaSetDataAlterable | (1u << EaAn);
inline constexpr uint32_t EaSetControl = (1u << EaInd) | (1u << EaDisp) | (1u << EaIndex) | (1u << EaAbsW) |
                                         (1u << EaAbsL) | (1u << EaPcDisp) | (1u << EaPcIndex);
inline constexpr uint32_t EaSetMemory = EaSetAll & ~((1u << EaDn) | (1u << EaAn) | (1u << EaImm));

constexpr bool EaIsMemory(int k) { return k >= EaInd && k <= EaPcIndex; }
constexpr bool EaIsPcRelative(int k) { return k == EaPcDisp || k == EaPcIndex; }

// The 6-bit ea field (bits 5-0: mode, register) of a kind; kinds 0-6 leave the
// register bits free.
constexpr uint16_t EaFieldMask(int k) { return k < 7 ? 0x38 : 0x3F; }
constexpr uint16_t EaFieldMatch(int k) { return static_cast<uint16_t>(k < 7 ? k << 3 : 0x38 | (k - 7)); }
// MOVE's destination field (bits 11-6: register, mode).
constexpr uint16_t MoveDestMask(int k) { return k < 7 ? 0x1C0 : 0xFC0; }
constexpr uint16_t MoveDestMatch(int k) { return static_cast<uint16_t>(k < 7 ? k << 6 : 0x1C0 | ((k - 7) << 9)); }
// Size field of MOVE (bits 13-12) and of most other instructions (bits 7-6).
constexpr uint16_t MoveSizeField(int s) { return s == 1 ? 0x1000 : s == 2 ? 0x3000 : 0x2000; }
constexpr uint16_t SizeField(int s) { return s == 1 ? 0x00 : s == 2 ? 0x40 : 0x80; }

// Cycles that an operand's mode adds to an instruction (immediates add nothing).
template <int K, int S>
inline constexpr int EaCycles = [] {
  constexpr int kWord[EaKindCount] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 0};
  return kWord[K] + ((S == 4 && EaIsMemory(K)) ? 4 : 0);
}();

// Address of d8(base,Xn) with its index word ext.
[[gnu::always_inline]] inline uint32_t IndexedAddress(uint32_t base, uint32_t ext) {
  uint32_t xn = Reg(ext >> 12);
  if (!(ext & 0x800)) xn = SignExtend<2>(xn);
  return base + xn + SignExtend<1>(ext);
}

// Forms the address of a memory operand of kind K and size S on register n.
// With First, the operand's first extension word is the one in op (see
// FirstWord).
template <int K, int S, bool First = false>
[[gnu::always_inline]] inline uint32_t EaAddress(uint32_t n, uint32_t op = 0) {
  static_assert(EaIsMemory(K), "EaAddress needs a memory kind");
  constexpr uint32_t step = S;
  const auto word = [op] { return FirstWord<First>(op); };
  if constexpr (K == EaInd) {
    return M68kLive.nA[n];
  } else if constexpr (K == EaPostInc) {
    const uint32_t a = M68kLive.nA[n];
    M68kLive.nA[n] = a + ((S == 1 && n == 7) ? 2 : step);
    return a;
  } else if constexpr (K == EaPreDec) {
    const uint32_t a = M68kLive.nA[n] - ((S == 1 && n == 7) ? 2 : step);
    M68kLive.nA[n] = a;
    return a;
  } else if constexpr (K == EaDisp) {
    return M68kLive.nA[n] + SignExtend<2>(word());
  } else if constexpr (K == EaIndex) {
    return IndexedAddress(M68kLive.nA[n], word());
  } else if constexpr (K == EaAbsW) {
    return SignExtend<2>(word());
  } else if constexpr (K == EaAbsL) {
    if constexpr (First) {
      const uint32_t high = word();
      return (high << 16) | NextWord();
    } else {
      return NextLong();
    }
  } else if constexpr (K == EaPcDisp) {
    const uint32_t base = M68kLive.nPc;
    return base + SignExtend<2>(word());
  } else {
    const uint32_t base = M68kLive.nPc;
    return IndexedAddress(base, word());
  }
}

// Read-modify-write of memory through the memory functions (board handlers,
// page edges, pages read and written apart): out of line, so that the in-place
// path stays short.
template <int S, typename F>
[[gnu::noinline]] void ModifyThroughMemory(uint32_t a, F f) {
  const uint32_t v = MemRead<S>(a);
  MemWrite<S>(a, f(v));
}

// One operand of kind K and size S. The constructor reads the operand's
// extension words (or its immediate) and forms its address. With First, its
// first extension word is the one in op (see FirstWord).
template <int K, int S, bool First = false>
struct Ea {
  uint32_t nReg;
  uint32_t nAddr;  // memory address, or the immediate value

  [[gnu::always_inline]] explicit Ea(uint32_t n, uint32_t op = 0) : nReg(n), nAddr(0) {
    if constexpr (K == EaImm) {
      if constexpr (S == 4 && !First) {
        nAddr = NextLong();
      } else {
        const uint32_t w = FirstWord<First>(op);
        if constexpr (S == 4) nAddr = (w << 16) | NextWord();
        else if constexpr (S == 2) nAddr = w;
        else nAddr = w & 0xFF;
      }
    } else if constexpr (EaIsMemory(K)) {
      nAddr = EaAddress<K, S, First>(n, op);
    }
  }

  // The operand, zero-extended from size S.
  [[gnu::always_inline]] uint32_t Read() const {
    if constexpr (K == EaDn) return M68kLive.nD[nReg] & SizeMask<S>;
    else if constexpr (K == EaAn) return M68kLive.nA[nReg] & SizeMask<S>;
    else if constexpr (K == EaImm) return nAddr;
    else return MemRead<S, EaIsPcRelative(K) ? Via::kFetch : Via::kRead>(nAddr);
  }

  // Read-modify-write: stores f(Read()). A memory operand on a page that the
  // read and write maps give alike is looked up once and served in place.
  template <typename F>
  [[gnu::always_inline]] void Modify(F&& f) const {
    if constexpr (EaIsMemory(K) && !EaIsPcRelative(K)) {
      const uint32_t page = PageOf(nAddr);
      uint8_t* const p = pM68kMap->pReadPages[page];
      const bool inPage = S == 1 ? true : S == 2 ? WordInPage(nAddr) : LongInPage(nAddr);
      if (inPage && p == pM68kMap->pWritePages[page] && p) [[likely]] {
        if constexpr (S == 1) {
          uint8_t* h = p + (PageOffset(nAddr) ^ 1);
          *h = static_cast<uint8_t>(f(*h));
        } else if constexpr (S == 2) {
          uint8_t* h = p + PageOffset(nAddr);
          SetHostWord(h, f(HostWord(h)));
        } else {
          uint8_t* h = p + PageOffset(nAddr);
          SetHostLong(h, f(HostLong(h)));
        }
        return;
      }
      ModifyThroughMemory<S>(nAddr, f);
    } else {
      Write(f(Read()));
    }
  }
  // Stores the low S bytes: the low part of Dn, all of An (a word is
  // sign-extended), or memory.
  [[gnu::always_inline]] void Write(uint32_t v) const {
    static_assert(K != EaImm && !EaIsPcRelative(K), "operand is not writable");
    if constexpr (K == EaDn) SetDReg<S>(nReg, v);
    else if constexpr (K == EaAn) M68kLive.nA[nReg] = SignExtend<S>(v);
    else MemWrite<S>(nAddr, v);
  }
};

// ---------------------------------------------------------------------------
// Compile-time loops for registration: ForEachSize, ForEachEa<Set> over the
// EaSet* kinds, ForEachIndex<N> (conditions, counts); patterns are written
// with EaFieldMask/EaFieldMatch, MoveDestMask/MoveDestMatch, MoveSizeField and
// SizeField.

// Calls f.template operator()<S>() for S = 1, 2, 4.
template <typename F>
inline void ForEachSize(F&& f) {
  f.template operator()<1>();
  f.template operator()<2>();
  f.template operator()<4>();
}

namespace detail {
template <uint32_t Set, typename F, int... K>
inline void ForEachEaImpl(F& f, std::integer_sequence<int, K...>) {
  (
      [&] {
        if constexpr ((Set >> K) & 1) f.template operator()<K>();
      }(),
      ...);
}
}  // namespace detail

// Calls f.template operator()<K>() for every kind K in Set.
template <uint32_t Set, typename F>
inline void ForEachEa(F&& f) {
  detail::ForEachEaImpl<Set>(f, std::make_integer_sequence<int, EaKindCount>{});
}

// Calls f.template operator()<I>() for I = 0 .. N-1 (conditions, counts, ...).
template <int N, typename F>
inline void ForEachIndex(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) { (f.template operator()<I>(), ...); }(
      std::make_integer_sequence<int, N>{});
}

// ---------------------------------------------------------------------------
// Program flow

// The 24-bit address bus, as nM68000PcMask holds it (a constant here, so jumps
// mask with an immediate).
inline constexpr uint32_t kPcMask = 0x00FFFFFF;

// Points the instruction stream at the fetch page of a new PC; the open CPU's
// map must be there.
[[gnu::always_inline]] inline void SetFetchPage(uint32_t pc) {
  const uint32_t lo = pc & ~(M68kPageSize - 1);
  const uint8_t* p = pM68kMap->pFetchPages[PageOf(pc)];
  nM68000FetchLo = lo;
  nM68000JumpLo = lo;
  if (p) [[likely]] {
    pM68000FetchBase = reinterpret_cast<uintptr_t>(p) - lo;
    nM68000FetchWordLimit = M68kPageSize - 1;
    nM68000FetchWordEnd = lo + (M68kPageSize - 1);
    nM68000FetchLongEnd = lo + (M68kPageSize - 3);
  } else {
    pM68000FetchBase = 0;
    nM68000FetchWordLimit = 0;
    nM68000FetchWordEnd = 0;
    nM68000FetchLongEnd = 0;
  }
}
// SetFetchPage plus the PC's high word, as M68kRebase does.
[[gnu::always_inline]] inline void Rebase(uint32_t pc) {
  SetFetchPage(pc);
  M68kLive.nPcHigh = pc >> 16;
}

// Loads a new PC after a jump, branch or return: an odd target raises the
// address error; otherwise the target is masked to 24 bits and the fetch page
// re-derived, unless the target lies on the mapped fetch page already in use
// and the map has not changed since it was derived (busy-wait loops are
// mostly such branches).
[[gnu::always_inline]] inline void JumpTo(uint32_t target) {
  if (target & 1) [[unlikely]] {
    M68000AddressError(target);
    return;
  }
  nM68000FullPc = target;
  const uint32_t pc = target & kPcMask;
  M68kLive.nPc = pc;
  if (pc - nM68000JumpLo < nM68000FetchWordLimit) [[likely]]
    return;
  Rebase(pc);
}

}  // namespace m68k

