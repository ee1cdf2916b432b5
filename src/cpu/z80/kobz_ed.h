// The ED instructions: port access through C, 16-bit ADC and SBC, absolute
// 16-bit loads, NEG, RETN/RETI, interrupt modes, I and R transfers, RRD/RLD
// and the block instructions. Codes without an instruction run the NOP handler.
#pragma once

#include <algorithm>

#include "cpu/z80/kobz_core.h"

namespace kobz {

constexpr bool EdDefined(int op) {
  return (op >= 0x40 && op <= 0x7F && op != 0x77 && op != 0x7F) || (op >= 0xA0 && op <= 0xBF && (op & 7) <= 3);
}

// Flags of an 8-bit value read into a register by IN r,(C), RRD and RLD:
// S, Z and parity, H = N = 0, C kept, bits 5 and 3 clear.
[[gnu::always_inline]] inline void SetParityFlags(Ctx& c, uint8_t v) { c.f = static_cast<uint8_t>((c.f & FlagC) | kFlags.szp[v]); }

[[gnu::always_inline]] inline void AdcHL(Ctx& c, uint16_t v) {
  const unsigned hl = HL();
  const unsigned r = hl + v + (c.f & FlagC);
  SetHL(static_cast<uint16_t>(r));
  c.f = static_cast<uint8_t>(((r >> 8) & (FlagS | Flags53)) | ((r & 0xFFFF) ? 0 : FlagZ) |
                                     (((hl ^ v ^ r) >> 8) & FlagH) | ((~(hl ^ v) & (hl ^ r) & 0x8000) >> 13) |
                                     ((r >> 16) & FlagC));
}
[[gnu::always_inline]] inline void SbcHL(Ctx& c, uint16_t v) {
  const unsigned hl = HL();
  const unsigned r = hl - v - (c.f & FlagC);
  SetHL(static_cast<uint16_t>(r));
  c.f = static_cast<uint8_t>(((r >> 8) & (FlagS | Flags53)) | ((r & 0xFFFF) ? 0 : FlagZ) |
                                     (((hl ^ v ^ r) >> 8) & FlagH) | (((hl ^ v) & (hl ^ r) & 0x8000) >> 13) |
                                     ((r >> 16) & FlagC) | FlagN);
}

// One pass of a block instruction. Dir +1 for the I forms, -1 for the D forms.
// Returns true when the repeating form goes on.
template <int Dir>
[[gnu::always_inline]] inline bool BlockLoad(Ctx& c) {
  const uint8_t v = Read(c, HL());
  Write(c, DE(), v);
  SetDE(static_cast<uint16_t>(DE() + Dir));
  SetHL(static_cast<uint16_t>(HL() + Dir));
  const uint16_t bc = static_cast<uint16_t>(BC() - 1);
  SetBC(bc);
  const unsigned n = static_cast<uint8_t>(v + c.a);
  c.f = static_cast<uint8_t>((c.f & (FlagS | FlagZ | FlagC)) | (bc ? FlagPV : 0) | ((n & 0x02) << 4) |
                                     (n & Flag3));
  return bc != 0;
}

// LDIR and LDDR after a pass that repeats: each further pass would end the
// instruction with PC back on the ED byte, and the run loop would fetch the
// same two opcodes again at once while the budget lasts. Those passes run
// here, with the same charges, R advances and result, for as long as both
// pages are mapped to host memory and the two opcode bytes stay in place.
// Returns false, having changed nothing, when no such pass can run.
template <int Dir, int Op>
[[gnu::always_inline]] inline bool RepeatBlockLoad(Ctx& c) {
  const uint16_t pc = static_cast<uint16_t>(c.pc - 2);
  const uint16_t pc1 = static_cast<uint16_t>(pc + 1);
  const uint8_t* opcode0 = HostByte(pKobzOpcodePages[pc >> 8], pc);
  const uint8_t* opcode1 = HostByte(pKobzOpcodePages[pc1 >> 8], pc1);
  uint16_t hl = HL(), de = DE(), bc = BC();
  int32_t cycles = c.cycles - 17;  // the pass just done
  unsigned radd = c.radd + 1u;
  bool passes = false, done = false;
  uint8_t v = 0;
  const uintptr_t op0 = reinterpret_cast<uintptr_t>(opcode0);
  const uintptr_t op1 = reinterpret_cast<uintptr_t>(opcode1);
  while (cycles > 0 && *opcode0 == 0xED && *opcode1 == Op) {
    const uintptr_t re = pKobzReadPages[hl >> 8];
    const uintptr_t we = pKobzWritePages[de >> 8];
    if (!re || !we) break;
    passes = true;
    // A stretch of passes that stays on both pages, within BC and within the
    // budget (each pass needs budget left when it starts). When a write of
    // the stretch could land on an opcode byte, the stretch is one pass, so
    // that the opcode test above sees every write.
    unsigned n = Dir > 0 ? 256u - std::max(hl & 0xFFu, de & 0xFFu) : std::min(hl & 0xFFu, de & 0xFFu) + 1u;
    n = std::min({n, static_cast<unsigned>(bc), (static_cast<unsigned>(cycles) + 20u) / 21u});
    const uintptr_t first = we + de;
    const uintptr_t lo = Dir > 0 ? first : first - (n - 1);
    const uintptr_t hi = Dir > 0 ? first + (n - 1) : first;
    if ((op0 >= lo && op0 <= hi) || (op1 >= lo && op1 <= hi)) n = 1;
    for (unsigned i = 0; i < n; ++i) {
      v = *HostByte(re, hl);
      *HostByte(we, de) = v;
      hl = static_cast<uint16_t>(hl + Dir);
      de = static_cast<uint16_t>(de + Dir);
    }
    bc = static_cast<uint16_t>(bc - n);
    radd += 3 * n;
    cycles -= 21 * static_cast<int32_t>(n);
    if (bc == 0) {
      // The last pass charges 16, and R advances twice for it.
      cycles += 5;
      --radd;
      done = true;
      break;
    }
  }
  if (!passes) return false;
  SetHL(hl);
  SetDE(de);
  SetBC(bc);
  c.pc = done ? static_cast<uint16_t>(pc + 2) : pc;
  c.cycles = cycles;
  c.radd = static_cast<uint8_t>(radd);
  const unsigned n = static_cast<uint8_t>(v + c.a);
  c.f = static_cast<uint8_t>((c.f & (FlagS | FlagZ | FlagC)) | (bc ? FlagPV : 0) | ((n & 0x02) << 4) |
                                     (n & Flag3));
  return true;
}

template <int Dir>
[[gnu::always_inline]] inline bool BlockCompare(Ctx& c) {
  const uint8_t v = Read(c, HL());
  const unsigned a = c.a;
  const unsigned r = a - v;
  const unsigned h = (a ^ v ^ r) & FlagH;
  SetHL(static_cast<uint16_t>(HL() + Dir));
  const uint16_t bc = static_cast<uint16_t>(BC() - 1);
  SetBC(bc);
  const unsigned n = static_cast<uint8_t>(r - (h >> 4));
  c.f = static_cast<uint8_t>((c.f & FlagC) | FlagN | kFlags.sz[r & 0xFF] | h | (bc ? FlagPV : 0) |
                                     ((n & 0x02) << 4) | (n & Flag3));
  return bc != 0 && (r & 0xFF) != 0;
}

// S, Z, 5, 3 from the new B; N from bit 7 of the value; H and C from the
// carry of value + k; P/V clear.
[[gnu::always_inline]] inline void BlockIoFlags(Ctx& c, uint8_t v, unsigned k) {
  const unsigned sum = v + (k & 0xFF);
  c.f = static_cast<uint8_t>(kFlags.sz53[KobzRegs.nB] | ((v >> 6) & FlagN) | (sum > 0xFF ? (FlagH | FlagC) : 0));
}

template <int Dir>
[[gnu::always_inline]] inline bool BlockIn(Ctx& c) {
  const uint8_t v = In(c, BC());
  Write(c, HL(), v);
  SetHL(static_cast<uint16_t>(HL() + Dir));
  KobzRegs.nB = static_cast<uint8_t>(KobzRegs.nB - 1);
  BlockIoFlags(c, v, KobzRegs.nC + 1u);
  return KobzRegs.nB != 0;
}

template <int Dir>
[[gnu::always_inline]] inline bool BlockOut(Ctx& c) {
  const uint8_t v = Read(c, HL());
  SetHL(static_cast<uint16_t>(HL() + Dir));
  KobzRegs.nB = static_cast<uint8_t>(KobzRegs.nB - 1);
  Out(c, BC(), v);
  BlockIoFlags(c, v, KobzRegs.nC - 1u);
  return KobzRegs.nB != 0;
}

template <int Op>
[[gnu::always_inline]] inline void Ed(Ctx& c) {
  constexpr int y = (Op >> 3) & 7;
  constexpr int z = Op & 7;
  constexpr int p = y >> 1;
  constexpr int q = y & 1;
  if constexpr (Op >= 0xA0) {
    constexpr int dir = (Op & 0x08) ? -1 : 1;
    constexpr bool repeat = Op >= 0xB0;
    bool more;
    if constexpr (z == 0) more = BlockLoad<dir>(c);
    else if constexpr (z == 1) more = BlockCompare<dir>(c);
    else if constexpr (z == 2) more = BlockIn<dir>(c);
    else more = BlockOut<dir>(c);
    if constexpr (repeat) {
      if (more) {
        if constexpr (z == 0) {
          if (RepeatBlockLoad<dir, Op>(c)) return;
        }
        ++c.radd;
        c.pc = static_cast<uint16_t>(c.pc - 2);
        Charge(c, 17);
        return;
      }
      if constexpr (z >= 2) c.f |= FlagPV;
    }
    Charge(c, 12);
  } else if constexpr (z == 0) {  // IN r,(C)
    const uint8_t v = In(c, BC());
    if constexpr (y != 6) SetReg8<kHL, y>(c, v);
    SetParityFlags(c, v);
    Charge(c, 8);
  } else if constexpr (z == 1) {  // OUT (C),r
    if constexpr (y == 6) Out(c, BC(), 0);
    else Out(c, BC(), Reg8<kHL, y>(c));
    Charge(c, 8);
  } else if constexpr (z == 2) {  // SBC HL,rr / ADC HL,rr
    if constexpr (q == 0) SbcHL(c, Reg16<kHL, p>(c));
    else AdcHL(c, Reg16<kHL, p>(c));
    Charge(c, 11);
  } else if constexpr (z == 3) {  // LD (nn),rr / LD rr,(nn)
    const uint16_t a = FetchOperandWord(c);
    if constexpr (q == 0) Write16(c, a, Reg16<kHL, p>(c));
    else SetReg16<kHL, p>(c, Read16(c, a));
    Charge(c, 16);
  } else if constexpr (z == 4) {  // NEG
    const uint8_t v = c.a;
    c.a = 0;
    Alu<2>(c, v);
    Charge(c, 4);
  } else if constexpr (z == 5) {  // RETN, RETI
    c.pc = Pop(c);
    KobzRegs.nIFF1 = KobzRegs.nIFF2;
    Charge(c, 10);
  } else if constexpr (z == 6) {  // IM 0, 0, 1, 2 by bits 4-3
    constexpr int mode = (y & 3) == 3 ? 2 : (y & 3) == 2 ? 1 : 0;
    KobzRegs.nIM = static_cast<uint16_t>((KobzRegs.nIM & 0xFF00) | mode);
    Charge(c, 4);
  } else if constexpr (Op == 0x47) {  // LD I,A
    KobzRegs.nI = c.a;
    Charge(c, 5);
  } else if constexpr (Op == 0x4F) {  // LD R,A
    c.radd = 0;
    KobzRegs.nR = c.a;
    Charge(c, 5);
  } else if constexpr (Op == 0x57 || Op == 0x5F) {  // LD A,I / LD A,R
    if constexpr (Op == 0x57) {
      c.a = KobzRegs.nI;
    } else {
      SyncR(c);
      c.a = KobzRegs.nR;
    }
    c.f = static_cast<uint8_t>((c.f & FlagC) | kFlags.sz53[c.a] | (KobzRegs.nIFF2 ? FlagPV : 0));
    Charge(c, 5);
  } else if constexpr (Op == 0x67) {  // RRD
    const uint16_t a = HL();
    const uint8_t m = Read(c, a);
    const uint8_t acc = c.a;
    Write(c, a, static_cast<uint8_t>((acc << 4) | (m >> 4)));
    c.a = static_cast<uint8_t>((c.a & 0xF0) | (m & 0x0F));
    SetParityFlags(c, c.a);
    Charge(c, 14);
  } else if constexpr (Op == 0x6F) {  // RLD
    const uint16_t a = HL();
    const uint8_t m = Read(c, a);
    const uint8_t acc = c.a;
    Write(c, a, static_cast<uint8_t>((m << 4) | (acc & 0x0F)));
    c.a = static_cast<uint8_t>((c.a & 0xF0) | (m >> 4));
    SetParityFlags(c, c.a);
    Charge(c, 14);
  }
}

}  // namespace kobz
