// Kobz internals shared by the instruction families: register access, fetches,
// bus steps, flag tables and the ALU operations. Included by the kernel only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "cpu/z80/kobz.h"

namespace kobz {

inline constexpr uint8_t FlagS = 0x80;
inline constexpr uint8_t FlagZ = 0x40;
inline constexpr uint8_t Flag5 = 0x20;
inline constexpr uint8_t FlagH = 0x10;
inline constexpr uint8_t Flag3 = 0x08;
inline constexpr uint8_t FlagPV = 0x04;
inline constexpr uint8_t FlagN = 0x02;
inline constexpr uint8_t FlagC = 0x01;
inline constexpr uint8_t Flags53 = Flag5 | Flag3;
inline constexpr uint8_t FlagsSZPV = FlagS | FlagZ | FlagPV;

constexpr bool EvenParity(unsigned v) {
  v &= 0xFF;
  v ^= v >> 4;
  v ^= v >> 2;
  v ^= v >> 1;
  return (v & 1) == 0;
}

// Per-byte flag images: S and Z, bits 5 and 3 copied, and parity in P/V.
struct ByteFlags {
  std::array<uint8_t, 256> sz{};     // S, Z
  std::array<uint8_t, 256> sz53{};   // S, Z, 5, 3
  std::array<uint8_t, 256> szp{};    // S, Z, P/V (parity)
  std::array<uint8_t, 256> sz53p{};  // S, Z, 5, 3, P/V (parity)
};

constexpr ByteFlags MakeByteFlags() {
  ByteFlags t;
  for (unsigned v = 0; v < 256; ++v) {
    const uint8_t sz = static_cast<uint8_t>((v & FlagS) | (v == 0 ? FlagZ : 0));
    const uint8_t p = EvenParity(v) ? FlagPV : 0;
    t.sz[v] = sz;
    t.sz53[v] = static_cast<uint8_t>(sz | (v & Flags53));
    t.szp[v] = static_cast<uint8_t>(sz | p);
    t.sz53p[v] = static_cast<uint8_t>(sz | (v & Flags53) | p);
  }
  return t;
}
inline constexpr ByteFlags kFlags = MakeByteFlags();

// ---------------------------------------------------------------------------
// The run loop's working state: PC, the budget, R's pending advances, A and F
// live here, in locals of the loop, while instructions run. Spill() writes
// them to KobzRegs, nKobzCyclesLeft and nKobzRAdd before every call out of the
// core; Reload() takes them back afterwards, since the call may have changed
// any of them. A Ctx never has its address handed out of the core's inline
// code, so the compiler can keep it in registers.

struct Ctx {
  uint16_t pc;
  int32_t cycles;
  uint32_t radd;
  // A and F, 0-255, held as full words so that they get registers of their own.
  uint32_t a;
  uint32_t f;
};

[[gnu::always_inline]] inline void Spill(const Ctx& c) {
  KobzRegs.nPC = c.pc;
  nKobzCyclesLeft = c.cycles;
  nKobzRAdd = static_cast<uint8_t>(c.radd);
  KobzRegs.nA = static_cast<uint8_t>(c.a);
  KobzRegs.nF = static_cast<uint8_t>(c.f);
}
[[gnu::always_inline]] inline void Reload(Ctx& c) {
  c.pc = KobzRegs.nPC;
  c.cycles = nKobzCyclesLeft;
  c.radd = nKobzRAdd;
  c.a = KobzRegs.nA;
  c.f = KobzRegs.nF;
}
[[gnu::always_inline]] inline Ctx Loaded() {
  Ctx c;
  Reload(c);
  return c;
}
// Folds the pending R advances into KobzRegs.nR.
[[gnu::always_inline]] inline void SyncR(Ctx& c) {
  KobzRegs.nR = static_cast<uint8_t>((KobzRegs.nR & 0x80) | ((KobzRegs.nR + c.radd) & 0x7F));
  c.radd = 0;
}

// ---------------------------------------------------------------------------
// Registers. Pairs are read and written as little-endian words of KobzRegs;
// A and F are the loop's (Ctx).

[[gnu::always_inline]] inline uint16_t Word(std::size_t nOffset) {
  uint16_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&KobzRegs) + nOffset, 2);
  return v;
}
[[gnu::always_inline]] inline void SetWord(std::size_t nOffset, uint16_t v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&KobzRegs) + nOffset, &v, 2);
}
[[gnu::always_inline]] inline uint16_t AF(const Ctx& c) { return static_cast<uint16_t>((c.a << 8) | c.f); }
[[gnu::always_inline]] inline uint16_t BC() { return Word(2); }
[[gnu::always_inline]] inline uint16_t DE() { return Word(4); }
[[gnu::always_inline]] inline uint16_t HL() { return Word(6); }
[[gnu::always_inline]] inline void SetAF(Ctx& c, uint16_t v) {
  c.a = static_cast<uint8_t>(v >> 8);
  c.f = static_cast<uint8_t>(v);
}
[[gnu::always_inline]] inline void SetBC(uint16_t v) { SetWord(2, v); }
[[gnu::always_inline]] inline void SetDE(uint16_t v) { SetWord(4, v); }
[[gnu::always_inline]] inline void SetHL(uint16_t v) { SetWord(6, v); }

// Index selectors of the instruction templates: HL, IX or IY.
inline constexpr int kHL = 0;
inline constexpr int kIX = 1;
inline constexpr int kIY = 2;

template <int Idx>
[[gnu::always_inline]] inline uint16_t IndexReg() {
  if constexpr (Idx == kHL) return HL();
  else if constexpr (Idx == kIX) return KobzRegs.nIX;
  else return KobzRegs.nIY;
}
template <int Idx>
[[gnu::always_inline]] inline void SetIndexReg(uint16_t v) {
  if constexpr (Idx == kHL) SetHL(v);
  else if constexpr (Idx == kIX) KobzRegs.nIX = v;
  else KobzRegs.nIY = v;
}

// 8-bit register by its 3-bit code (0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A); with an
// index selector, codes 4 and 5 name the index register's high and low byte.
template <int Idx, int R>
[[gnu::always_inline]] inline uint8_t Reg8(const Ctx& c) {
  static_assert(R >= 0 && R <= 7 && R != 6);
  if constexpr (R == 0) return KobzRegs.nB;
  else if constexpr (R == 1) return KobzRegs.nC;
  else if constexpr (R == 2) return KobzRegs.nD;
  else if constexpr (R == 3) return KobzRegs.nE;
  else if constexpr (R == 7) return c.a;
  else if constexpr (Idx == kHL) return R == 4 ? KobzRegs.nH : KobzRegs.nL;
  else return static_cast<uint8_t>(R == 4 ? IndexReg<Idx>() >> 8 : IndexReg<Idx>());
}
template <int Idx, int R>
[[gnu::always_inline]] inline void SetReg8(Ctx& c, uint8_t v) {
  static_assert(R >= 0 && R <= 7 && R != 6);
  if constexpr (R == 0) KobzRegs.nB = v;
  else if constexpr (R == 1) KobzRegs.nC = v;
  else if constexpr (R == 2) KobzRegs.nD = v;
  else if constexpr (R == 3) KobzRegs.nE = v;
  else if constexpr (R == 7) c.a = v;
  else if constexpr (Idx == kHL) {
    if constexpr (R == 4) KobzRegs.nH = v;
    else KobzRegs.nL = v;
  } else if constexpr (R == 4) {
    SetIndexReg<Idx>(static_cast<uint16_t>((IndexReg<Idx>() & 0x00FF) | (v << 8)));
  } else {
    SetIndexReg<Idx>(static_cast<uint16_t>((IndexReg<Idx>() & 0xFF00) | v));
  }
}

// 16-bit register by its 2-bit code: 0 BC, 1 DE, 2 HL/IX/IY, 3 SP (or AF for
// PUSH and POP).
template <int Idx, int P, bool Af = false>
[[gnu::always_inline]] inline uint16_t Reg16(const Ctx& c) {
  if constexpr (P == 0) return BC();
  else if constexpr (P == 1) return DE();
  else if constexpr (P == 2) return IndexReg<Idx>();
  else if constexpr (Af) return AF(c);
  else return KobzRegs.nSP;
}
template <int Idx, int P, bool Af = false>
[[gnu::always_inline]] inline void SetReg16(Ctx& c, uint16_t v) {
  if constexpr (P == 0) SetBC(v);
  else if constexpr (P == 1) SetDE(v);
  else if constexpr (P == 2) SetIndexReg<Idx>(v);
  else if constexpr (Af) SetAF(c, v);
  else KobzRegs.nSP = v;
}

// ---------------------------------------------------------------------------
// Fetches and data accesses.

[[gnu::always_inline]] inline uint8_t* HostByte(uintptr_t nEntry, uint16_t nAddress) {
  return reinterpret_cast<uint8_t*>(nEntry + nAddress);
}

[[gnu::always_inline]] inline void Charge(Ctx& c, int32_t n) { c.cycles -= n; }

// Opcode and prefix bytes: through the opcode map; every such fetch is one
// advance of R.
[[gnu::always_inline]] inline uint8_t FetchOpcode(Ctx& c) {
  const uint16_t pc = c.pc;
  c.pc = static_cast<uint16_t>(pc + 1);
  ++c.radd;
  return *HostByte(pKobzOpcodePages[pc >> 8], pc);
}
[[gnu::always_inline]] inline uint8_t OperandAt(uint16_t nAddress) { return *HostByte(pKobzOperandPages[nAddress >> 8], nAddress); }
[[gnu::always_inline]] inline uint8_t FetchOperand(Ctx& c) {
  const uint16_t pc = c.pc;
  c.pc = static_cast<uint16_t>(pc + 1);
  return OperandAt(pc);
}
// Each byte of an operand word goes through its own page, so a word that
// straddles a page end (or wraps at 0xFFFF) takes its high byte from the page
// that maps it.
[[gnu::always_inline]] inline uint16_t FetchOperandWord(Ctx& c) {
  const uint16_t pc = c.pc;
  const uint16_t next = static_cast<uint16_t>(pc + 1);
  c.pc = static_cast<uint16_t>(pc + 2);
  return static_cast<uint16_t>(OperandAt(pc) | (OperandAt(next) << 8));
}

// The calls out; KobzRegs must be complete (see Spill) when they are made.
uint8_t BusRead(uint16_t nAddress);
void BusWrite(uint16_t nAddress, uint8_t nValue);
uint8_t BusIn(uint16_t nPort);
void BusOut(uint16_t nPort, uint8_t nValue);

[[gnu::always_inline]] inline uint8_t Read(Ctx& c, uint16_t nAddress) {
  const uintptr_t e = pKobzReadPages[nAddress >> 8];
  if (e) [[likely]]
    return *HostByte(e, nAddress);
  Spill(c);
  const uint8_t v = BusRead(nAddress);
  Reload(c);
  return v;
}
[[gnu::always_inline]] inline void Write(Ctx& c, uint16_t nAddress, uint8_t v) {
  const uintptr_t e = pKobzWritePages[nAddress >> 8];
  if (e) [[likely]] {
    *HostByte(e, nAddress) = v;
    return;
  }
  Spill(c);
  BusWrite(nAddress, v);
  Reload(c);
}
[[gnu::always_inline]] inline uint8_t In(Ctx& c, uint16_t nPort) {
  Spill(c);
  const uint8_t v = BusIn(nPort);
  Reload(c);
  return v;
}
[[gnu::always_inline]] inline void Out(Ctx& c, uint16_t nPort, uint8_t v) {
  Spill(c);
  BusOut(nPort, v);
  Reload(c);
}
// 16-bit data accesses take the byte at address + 1 first.
[[gnu::always_inline]] inline uint16_t Read16(Ctx& c, uint16_t nAddress) {
  const uint8_t hi = Read(c, static_cast<uint16_t>(nAddress + 1));
  const uint8_t lo = Read(c, nAddress);
  return static_cast<uint16_t>(lo | (hi << 8));
}
[[gnu::always_inline]] inline void Write16(Ctx& c, uint16_t nAddress, uint16_t v) {
  Write(c, static_cast<uint16_t>(nAddress + 1), static_cast<uint8_t>(v >> 8));
  Write(c, nAddress, static_cast<uint8_t>(v));
}
[[gnu::always_inline]] inline void Push(Ctx& c, uint16_t v) {
  const uint16_t sp = static_cast<uint16_t>(KobzRegs.nSP - 2);
  KobzRegs.nSP = sp;
  Write16(c, sp, v);
}
[[gnu::always_inline]] inline uint16_t Pop(Ctx& c) {
  const uint16_t v = Read16(c, KobzRegs.nSP);
  KobzRegs.nSP = static_cast<uint16_t>(KobzRegs.nSP + 2);
  return v;
}

// ---------------------------------------------------------------------------
// Run control shared by the loop and the handlers that end a run.

// Ending the run after this instruction, whatever the budget: the budget is
// parked in nKobzBreakBudget and replaced by a negative mark, so the loop's one
// budget test also sees the break.
extern bool bKobzBreak;
extern int32_t nKobzBreakBudget;
extern bool bKobzEiNoTest;  // an EI spent the budget: run the next instruction anyway

// ---------------------------------------------------------------------------
// 8-bit ALU on A. Op: 0 ADD, 1 ADC, 2 SUB, 3 SBC, 4 AND, 5 XOR, 6 OR, 7 CP.

template <int Op>
[[gnu::always_inline]] inline void Alu(Ctx& c, uint8_t v) {
  const unsigned a = c.a;
  if constexpr (Op == 0 || Op == 1) {
    const unsigned carry = Op == 1 ? (c.f & FlagC) : 0;
    const unsigned r = a + v + carry;
    c.a = static_cast<uint8_t>(r);
    c.f = static_cast<uint8_t>(kFlags.sz53[r & 0xFF] | ((a ^ v ^ r) & FlagH) | ((r >> 8) & FlagC) |
                                       ((~(a ^ v) & (a ^ r) & 0x80) >> 5));
  } else if constexpr (Op == 2 || Op == 3 || Op == 7) {
    const unsigned carry = Op == 3 ? (c.f & FlagC) : 0;
    const unsigned r = a - v - carry;
    const uint8_t f = static_cast<uint8_t>(FlagN | ((a ^ v ^ r) & FlagH) | ((r >> 8) & FlagC) |
                                           (((a ^ v) & (a ^ r) & 0x80) >> 5));
    if constexpr (Op == 7) {
      c.f = static_cast<uint8_t>(f | kFlags.sz[r & 0xFF] | (v & Flags53));
    } else {
      c.a = static_cast<uint8_t>(r);
      c.f = static_cast<uint8_t>(f | kFlags.sz53[r & 0xFF]);
    }
  } else if constexpr (Op == 4) {
    c.a = static_cast<uint8_t>(a & v);
    c.f = static_cast<uint8_t>(kFlags.sz53p[c.a] | FlagH);
  } else if constexpr (Op == 5) {
    c.a = static_cast<uint8_t>(a ^ v);
    c.f = kFlags.sz53p[c.a];
  } else {
    c.a = static_cast<uint8_t>(a | v);
    c.f = kFlags.sz53p[c.a];
  }
}

[[gnu::always_inline]] inline uint8_t Inc8(Ctx& c, uint8_t v) {
  const uint8_t r = static_cast<uint8_t>(v + 1);
  c.f = static_cast<uint8_t>((c.f & FlagC) | KobzIncFlags[r]);
  return r;
}
[[gnu::always_inline]] inline uint8_t Dec8(Ctx& c, uint8_t v) {
  const uint8_t r = static_cast<uint8_t>(v - 1);
  c.f = static_cast<uint8_t>((c.f & FlagC) | KobzDecFlags[r]);
  return r;
}

// ADD HL,rr (and ADD IX/IY): S, Z, P/V kept; H from bit 11, C from bit 15;
// bits 5 and 3 from the high byte of the result.
[[gnu::always_inline]] inline uint16_t Add16(Ctx& c, uint16_t a, uint16_t b) {
  const unsigned r = static_cast<unsigned>(a) + b;
  c.f = static_cast<uint8_t>((c.f & FlagsSZPV) | (((a ^ b ^ r) >> 8) & FlagH) | (r >> 16) |
                                     ((r >> 8) & Flags53));
  return static_cast<uint16_t>(r);
}

// Rotates and shifts of the CB family (operation 0-7); F as the family sets it:
// S, Z and parity from the result, C the bit shifted out, H = N = 0, bits 5 and
// 3 clear. Operation 6 shifts left and puts 1 into bit 0.
template <int Op>
[[gnu::always_inline]] inline uint8_t Shift(Ctx& c, uint8_t v) {
  unsigned r;
  unsigned out;
  if constexpr (Op == 0) {
    out = v >> 7;
    r = (v << 1) | out;
  } else if constexpr (Op == 1) {
    out = v & 1;
    r = (v >> 1) | (out << 7);
  } else if constexpr (Op == 2) {
    out = v >> 7;
    r = (v << 1) | (c.f & FlagC);
  } else if constexpr (Op == 3) {
    out = v & 1;
    r = (v >> 1) | ((c.f & FlagC) << 7);
  } else if constexpr (Op == 4) {
    out = v >> 7;
    r = v << 1;
  } else if constexpr (Op == 5) {
    out = v & 1;
    r = (v >> 1) | (v & 0x80);
  } else if constexpr (Op == 6) {
    out = v >> 7;
    r = (v << 1) | 1;
  } else {
    out = v & 1;
    r = v >> 1;
  }
  const uint8_t r8 = static_cast<uint8_t>(r);
  c.f = static_cast<uint8_t>(kFlags.szp[r8] | out);
  return r8;
}

// BIT b: Z and P/V when the bit is clear, S for a set bit 7, H = 1, N = 0, C
// kept, bits 5 and 3 clear.
template <int B>
[[gnu::always_inline]] inline void BitTest(Ctx& c, uint8_t v) {
  const unsigned bit = v & (1u << B);
  c.f = static_cast<uint8_t>((c.f & FlagC) | FlagH | (bit ? 0 : (FlagZ | FlagPV)) | (bit & FlagS));
}

}  // namespace kobz
