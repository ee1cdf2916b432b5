// The unprefixed instructions and their DD and FD forms: one template per
// opcode, with Idx selecting HL, IX or IY for the codes that name HL, H, L or
// (HL). Each handler does its work and charges its cycles; the opcode byte
// (and R's advance for it) has been taken by the caller.
#pragma once

#include "cpu/z80/kobz_core.h"

namespace kobz {

// Prefix steps: the unprefixed CB, DD, ED and FD entries (and the DD CB and
// FD CB steps), defined in kobz_prefix.h and, for PrefixDD and PrefixFD, by
// the kernel. The run loop takes DD and FD itself; PrefixDD and PrefixFD serve
// the dispatch tables.
[[gnu::always_inline]] inline void PrefixCB(Ctx& c);
[[gnu::always_inline]] inline void PrefixED(Ctx& c);
void PrefixDD(Ctx& c);
void PrefixFD(Ctx& c);
template <int Idx>
[[gnu::always_inline]] inline void PrefixIndexCb(Ctx& c);

// Condition by its 3-bit code: NZ Z NC C PO PE P M.
template <int Cc>
[[gnu::always_inline]] inline bool Condition(const Ctx& c) {
  const uint8_t f = c.f;
  if constexpr (Cc == 0) return !(f & FlagZ);
  else if constexpr (Cc == 1) return f & FlagZ;
  else if constexpr (Cc == 2) return !(f & FlagC);
  else if constexpr (Cc == 3) return f & FlagC;
  else if constexpr (Cc == 4) return !(f & FlagPV);
  else if constexpr (Cc == 5) return f & FlagPV;
  else if constexpr (Cc == 6) return !(f & FlagS);
  else return f & FlagS;
}

// Address of the memory operand: HL, or IX/IY plus a displacement byte.
template <int Idx>
[[gnu::always_inline]] inline uint16_t MemoryOperand(Ctx& c) {
  if constexpr (Idx == kHL) {
    return HL();
  } else {
    const int8_t d = static_cast<int8_t>(FetchOperand(c));
    return static_cast<uint16_t>(IndexReg<Idx>() + d);
  }
}

// Extra cycles of an indexed memory operand over (HL).
template <int Idx>
inline constexpr int32_t kIndexedExtra = Idx == kHL ? 0 : 8;

[[gnu::always_inline]] inline void JumpRelative(Ctx& c) {
  const int8_t e = static_cast<int8_t>(FetchOperand(c));
  c.pc = static_cast<uint16_t>(c.pc + e);
}

// CALL: the target word is read, as on the chip, before the return address is
// pushed (it matters when the stack overlaps the instruction).
[[gnu::always_inline]] inline void Call(Ctx& c) {
  const uint16_t target = FetchOperandWord(c);
  Push(c, c.pc);
  c.pc = target;
}

[[gnu::always_inline]] inline void Halt(Ctx& c) {
  c.pc = static_cast<uint16_t>(c.pc - 1);
  c.cycles = (c.cycles & 3) - 4;
}

[[gnu::always_inline]] inline void EnableInterrupts(Ctx& c) {
  const bool bWasEnabled = KobzRegs.nIFF1 && KobzRegs.nIFF2;
  KobzRegs.nIFF1 = KobzRegs.nIFF2 = 1;
  Charge(c, 4);
  if ((nKobzIrqWait & 1) && !bWasEnabled) {
    nKobzIrqWait = 2;
    bKobzBreak = true;
    nKobzBreakBudget = c.cycles;
    c.cycles = -1;
  } else if (c.cycles <= 0) {
    bKobzEiNoTest = true;
  }
}

template <int Idx, int Op>
[[gnu::always_inline]] inline void MainBody(Ctx& c) {
  constexpr int x = Op >> 6;
  constexpr int y = (Op >> 3) & 7;
  constexpr int z = Op & 7;
  constexpr int p = y >> 1;
  constexpr int q = y & 1;

  if constexpr (x == 1) {
    if constexpr (Op == 0x76) {
      Halt(c);
    } else if constexpr (y == 6) {  // LD (HL),r with the real H and L
      const uint16_t a = MemoryOperand<Idx>(c);
      Write(c, a, Reg8<kHL, z>(c));
      Charge(c, 7 + kIndexedExtra<Idx>);
    } else if constexpr (z == 6) {  // LD r,(HL) with the real H and L
      const uint16_t a = MemoryOperand<Idx>(c);
      SetReg8<kHL, y>(c, Read(c, a));
      Charge(c, 7 + kIndexedExtra<Idx>);
    } else {
      if constexpr (y != z) SetReg8<Idx, y>(c, Reg8<Idx, z>(c));
      Charge(c, 4);
    }
  } else if constexpr (x == 2) {
    if constexpr (z == 6) {
      const uint16_t a = MemoryOperand<Idx>(c);
      Alu<y>(c, Read(c, a));
      Charge(c, 7 + kIndexedExtra<Idx>);
    } else {
      Alu<y>(c, Reg8<Idx, z>(c));
      Charge(c, 4);
    }
  } else if constexpr (x == 0) {
    if constexpr (z == 0) {
      if constexpr (y == 0) {  // NOP
        Charge(c, 4);
      } else if constexpr (y == 1) {  // EX AF,AF'
        const uint16_t t = AF(c);
        SetAF(c, KobzRegs.nAF2);
        KobzRegs.nAF2 = t;
        Charge(c, 4);
      } else if constexpr (y == 2) {  // DJNZ e
        KobzRegs.nB = static_cast<uint8_t>(KobzRegs.nB - 1);
        if (KobzRegs.nB) {
          JumpRelative(c);
          Charge(c, 13);
        } else {
          c.pc = static_cast<uint16_t>(c.pc + 1);
          Charge(c, 8);
        }
      } else if constexpr (y == 3) {  // JR e
        JumpRelative(c);
        Charge(c, 12);
      } else {  // JR cc,e
        if (Condition<y - 4>(c)) {
          JumpRelative(c);
          Charge(c, 12);
        } else {
          c.pc = static_cast<uint16_t>(c.pc + 1);
          Charge(c, 7);
        }
      }
    } else if constexpr (z == 1) {
      if constexpr (q == 0) {  // LD rr,nn
        SetReg16<Idx, p>(c, FetchOperandWord(c));
        Charge(c, 10);
      } else {  // ADD HL,rr
        SetIndexReg<Idx>(Add16(c, IndexReg<Idx>(), Reg16<Idx, p>(c)));
        Charge(c, 11);
      }
    } else if constexpr (z == 2) {
      if constexpr (Op == 0x02) {
        Write(c, BC(), c.a);
        Charge(c, 7);
      } else if constexpr (Op == 0x12) {
        Write(c, DE(), c.a);
        Charge(c, 7);
      } else if constexpr (Op == 0x22) {  // LD (nn),HL
        const uint16_t a = FetchOperandWord(c);
        Write16(c, a, IndexReg<Idx>());
        Charge(c, 16);
      } else if constexpr (Op == 0x32) {  // LD (nn),A
        const uint16_t a = FetchOperandWord(c);
        Write(c, a, c.a);
        Charge(c, 13);
      } else if constexpr (Op == 0x0A) {
        c.a = Read(c, BC());
        Charge(c, 7);
      } else if constexpr (Op == 0x1A) {
        c.a = Read(c, DE());
        Charge(c, 7);
      } else if constexpr (Op == 0x2A) {  // LD HL,(nn)
        const uint16_t a = FetchOperandWord(c);
        SetIndexReg<Idx>(Read16(c, a));
        Charge(c, 16);
      } else {  // LD A,(nn)
        const uint16_t a = FetchOperandWord(c);
        c.a = Read(c, a);
        Charge(c, 13);
      }
    } else if constexpr (z == 3) {  // INC rr, DEC rr
      SetReg16<Idx, p>(c, static_cast<uint16_t>(Reg16<Idx, p>(c) + (q == 0 ? 1 : -1)));
      Charge(c, 6);
    } else if constexpr (z == 4 || z == 5) {  // INC r, DEC r
      if constexpr (y == 6) {
        const uint16_t a = MemoryOperand<Idx>(c);
        const uint8_t v = Read(c, a);
        Write(c, a, z == 4 ? Inc8(c, v) : Dec8(c, v));
        Charge(c, 11 + kIndexedExtra<Idx>);
      } else {
        SetReg8<Idx, y>(c, z == 4 ? Inc8(c, Reg8<Idx, y>(c)) : Dec8(c, Reg8<Idx, y>(c)));
        Charge(c, 4);
      }
    } else if constexpr (z == 6) {  // LD r,n
      if constexpr (y == 6) {
        const uint16_t a = MemoryOperand<Idx>(c);
        const uint8_t n = FetchOperand(c);
        Write(c, a, n);
        Charge(c, Idx == kHL ? 10 : 15);
      } else {
        SetReg8<Idx, y>(c, FetchOperand(c));
        Charge(c, 7);
      }
    } else {  // z == 7: operations on A and the flags
      const uint8_t a = c.a;
      const uint8_t f = c.f;
      const uint8_t keep = f & FlagsSZPV;
      if constexpr (y == 0) {  // RLCA
        c.a = static_cast<uint8_t>((a << 1) | (a >> 7));
        c.f = static_cast<uint8_t>(keep | (a >> 7));
      } else if constexpr (y == 1) {  // RRCA
        c.a = static_cast<uint8_t>((a >> 1) | (a << 7));
        c.f = static_cast<uint8_t>(keep | (a & 1));
      } else if constexpr (y == 2) {  // RLA
        c.a = static_cast<uint8_t>((a << 1) | (f & FlagC));
        c.f = static_cast<uint8_t>(keep | (a >> 7));
      } else if constexpr (y == 3) {  // RRA
        c.a = static_cast<uint8_t>((a >> 1) | ((f & FlagC) << 7));
        c.f = static_cast<uint8_t>(keep | (a & 1));
      } else if constexpr (y == 4) {  // DAA
        const uint16_t r = KobzDaaTable[a | ((f & FlagC) << 8) | ((f & FlagN) << 8) | ((f & FlagH) << 6)];
        c.a = static_cast<uint8_t>(r);
        c.f = static_cast<uint8_t>(r >> 8);
      } else if constexpr (y == 5) {  // CPL
        c.a = static_cast<uint8_t>(~a);
        c.f = static_cast<uint8_t>((f & (FlagsSZPV | FlagC)) | FlagH | FlagN | (c.a & Flags53));
      } else if constexpr (y == 6) {  // SCF
        c.f = static_cast<uint8_t>(keep | FlagC);
      } else {  // CCF
        c.f = static_cast<uint8_t>(keep | ((f & FlagC) << 4) | ((f & FlagC) ^ FlagC));
      }
      Charge(c, 4);
    }
  } else {  // x == 3
    if constexpr (z == 0) {  // RET cc
      if (Condition<y>(c)) {
        c.pc = Pop(c);
        Charge(c, 11);
      } else {
        Charge(c, 5);
      }
    } else if constexpr (z == 1) {
      if constexpr (q == 0) {  // POP qq
        SetReg16<Idx, p, true>(c, Pop(c));
        Charge(c, 10);
      } else if constexpr (p == 0) {  // RET
        c.pc = Pop(c);
        Charge(c, 10);
      } else if constexpr (p == 1) {  // EXX
        const uint16_t bc = BC(), de = DE(), hl = HL();
        SetBC(KobzRegs.nBC2);
        SetDE(KobzRegs.nDE2);
        SetHL(KobzRegs.nHL2);
        KobzRegs.nBC2 = bc;
        KobzRegs.nDE2 = de;
        KobzRegs.nHL2 = hl;
        Charge(c, 4);
      } else if constexpr (p == 2) {  // JP (HL)
        c.pc = IndexReg<Idx>();
        Charge(c, 4);
      } else {  // LD SP,HL
        KobzRegs.nSP = IndexReg<Idx>();
        Charge(c, 6);
      }
    } else if constexpr (z == 2) {  // JP cc,nn
      if (Condition<y>(c)) {
        c.pc = FetchOperandWord(c);
      } else {
        c.pc = static_cast<uint16_t>(c.pc + 2);
      }
      Charge(c, 10);
    } else if constexpr (z == 3) {
      if constexpr (y == 0) {  // JP nn
        c.pc = FetchOperandWord(c);
        Charge(c, 10);
      } else if constexpr (y == 1) {
        if constexpr (Idx == kHL) PrefixCB(c);
        else PrefixIndexCb<Idx>(c);
      } else if constexpr (y == 2) {  // OUT (n),A
        const uint8_t n = FetchOperand(c);
        Out(c, static_cast<uint16_t>((c.a << 8) | n), c.a);
        Charge(c, 11);
      } else if constexpr (y == 3) {  // IN A,(n)
        const uint8_t n = FetchOperand(c);
        c.a = In(c, static_cast<uint16_t>((c.a << 8) | n));
        Charge(c, 11);
      } else if constexpr (y == 4) {  // EX (SP),HL
        const uint16_t sp = KobzRegs.nSP;
        const uint16_t v = Read16(c, sp);
        Write16(c, sp, IndexReg<Idx>());
        SetIndexReg<Idx>(v);
        Charge(c, 19);
      } else if constexpr (y == 5) {  // EX DE,HL
        const uint16_t de = DE();
        SetDE(HL());
        SetHL(de);
        Charge(c, 4);
      } else if constexpr (y == 6) {  // DI
        KobzRegs.nIFF1 = KobzRegs.nIFF2 = 0;
        Charge(c, 4);
      } else {  // EI
        EnableInterrupts(c);
      }
    } else if constexpr (z == 4) {  // CALL cc,nn
      if (Condition<y>(c)) {
        Call(c);
        Charge(c, 17);
      } else {
        c.pc = static_cast<uint16_t>(c.pc + 2);
        Charge(c, 10);
      }
    } else if constexpr (z == 5) {
      if constexpr (q == 0) {  // PUSH qq
        Push(c, Reg16<Idx, p, true>(c));
        Charge(c, 11);
      } else if constexpr (p == 0) {  // CALL nn
        Call(c);
        Charge(c, 17);
      } else if constexpr (p == 1) {
        PrefixDD(c);
      } else if constexpr (p == 2) {
        PrefixED(c);
      } else {
        PrefixFD(c);
      }
    } else if constexpr (z == 6) {  // ALU A,n
      Alu<y>(c, FetchOperand(c));
      Charge(c, 8);
    } else {  // RST p
      Push(c, c.pc);
      c.pc = static_cast<uint16_t>(Op & 0x38);
      Charge(c, 11);
    }
  }
}

template <int Idx, int Op>
[[gnu::always_inline]] inline void Main(Ctx& c) {
  MainBody<Idx, Op>(c);
}

// True for the codes whose DD and FD forms use the index register; every other
// code runs its unprefixed handler after the prefix.
constexpr bool UsesIndex(int op) {
  const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
  auto names_hl = [](int r) { return r == 4 || r == 5 || r == 6; };
  switch (x) {
    case 0:
      return op == 0x09 || op == 0x19 || op == 0x29 || op == 0x39 || op == 0x21 || op == 0x22 || op == 0x2A ||
             op == 0x23 || op == 0x2B || op == 0x24 || op == 0x25 || op == 0x26 || op == 0x2C || op == 0x2D ||
             op == 0x2E || op == 0x34 || op == 0x35 || op == 0x36;
    case 1:
      return op != 0x76 && (names_hl(y) || names_hl(z));
    case 2:
      return names_hl(z);
    default:
      return op == 0xCB || op == 0xE1 || op == 0xE3 || op == 0xE5 || op == 0xE9 || op == 0xF9;
  }
}

}  // namespace kobz
