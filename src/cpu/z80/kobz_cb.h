// The CB instructions (rotates, shifts, BIT, RES, SET on B, C, D, E, H, L,
// (HL), A) and their indexed DD CB / FD CB forms, one template per code.
#pragma once

#include "cpu/z80/kobz_core.h"

namespace kobz {

// Family by bits 7-6 (0 rotate/shift, 1 BIT, 2 RES, 3 SET), operation or bit
// number by bits 5-3, operand by bits 2-0.
template <int Op>
[[gnu::always_inline]] inline uint8_t CbApply(Ctx& c, uint8_t v) {
  constexpr int family = Op >> 6;
  constexpr int y = (Op >> 3) & 7;
  if constexpr (family == 0) return Shift<y>(c, v);
  else if constexpr (family == 2) return static_cast<uint8_t>(v & ~(1u << y));
  else return static_cast<uint8_t>(v | (1u << y));
}

template <int Op>
[[gnu::always_inline]] inline void Cb(Ctx& c) {
  constexpr int family = Op >> 6;
  constexpr int y = (Op >> 3) & 7;
  constexpr int z = Op & 7;
  if constexpr (z == 6) {
    const uint16_t a = HL();
    const uint8_t v = Read(c, a);
    if constexpr (family == 1) {
      BitTest<y>(c, v);
      Charge(c, 8);
    } else {
      Write(c, a, CbApply<Op>(c, v));
      Charge(c, 11);
    }
  } else {
    if constexpr (family == 1) BitTest<y>(c, Reg8<kHL, z>(c));
    else SetReg8<kHL, z>(c, CbApply<Op>(c, Reg8<kHL, z>(c)));
    Charge(c, 4);
  }
}

// DD CB d op / FD CB d op: PC is already past the four bytes; d is read again
// at PC - 2. Rotates, shifts, RES and SET also copy the result into the
// register the operand code names (the real H and L) unless it is 6.
template <int Idx, int Op>
[[gnu::always_inline]] inline void IndexCb(Ctx& c) {
  constexpr int family = Op >> 6;
  constexpr int y = (Op >> 3) & 7;
  constexpr int z = Op & 7;
  ++c.radd;
  const int8_t d = static_cast<int8_t>(OperandAt(static_cast<uint16_t>(c.pc - 2)));
  const uint16_t a = static_cast<uint16_t>(IndexReg<Idx>() + d);
  const uint8_t v = Read(c, a);
  if constexpr (family == 1) {
    BitTest<y>(c, v);
    Charge(c, 16);
  } else {
    const uint8_t r = CbApply<Op>(c, v);
    Write(c, a, r);
    if constexpr (z != 6) SetReg8<kHL, z>(c, r);
    Charge(c, 15);
  }
}

}  // namespace kobz
