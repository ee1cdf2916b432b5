// Shifts and rotates: ASL, ASR, LSL, LSR, ROXL, ROXR, ROL and ROR on a data
// register (by an immediate count or by a count register) and on a word in
// memory (by one position). The handlers are templates over size, operation,
// direction and count source, registered by M68kAddShiftPatterns; the
// arithmetic of every count lives in m68kalu::Shift, without a loop.
#include "cpu/m68000/m68k_alu.h"
#include "cpu/m68000/m68k_core.h"

namespace {

using namespace m68k;
using m68kalu::ShiftOp;

inline void SetShiftFlags(const m68kalu::ShiftOut& o) {
  SetFlags(o.flags);
  if (o.setX) SetX(o.flags);
}

// Register form. Count: FixedCount when non-zero, else from the opcode: Dx
// modulo 64 (RegCount) or the immediate field, 0 standing for 8. The charge
// is 6 + 2n (long: 8 + 2n) for the count n used.
template <int S, ShiftOp O, bool Left, bool RegCount, uint32_t FixedCount = 0>
void ShiftReg(uint32_t op) {
  const uint32_t field = (op >> 9) & 7;
  uint32_t n;
  if constexpr (FixedCount != 0) n = FixedCount;
  else if constexpr (RegCount) n = DReg(field) & 63;
  else n = ((field - 1) & 7) + 1;
  const uint32_t y = op & 7;
  const m68kalu::ShiftOut o = m68kalu::Shift<S, O, Left>(DReg(y), n, X());
  SetDReg<S>(y, o.r);
  SetShiftFlags(o);
  Charge((S == 4 ? 8 : 6) + 2 * static_cast<int>(n));
}

// Memory form: one word, one position; read once, written once.
template <ShiftOp O, bool Left, int K>
void ShiftMem(uint32_t op) {
  const Ea<K, 2> e(op & 7);
  const m68kalu::ShiftOut o = m68kalu::Shift<2, O, Left>(e.Read(), 1, X());
  e.Write(o.r);
  SetShiftFlags(o);
  Charge(8 + EaCycles<K, 2>);
}

template <ShiftOp O, bool Left>
void AddShiftOp(M68000PatternList& list) {
  constexpr uint16_t type = static_cast<uint16_t>(static_cast<int>(O) << 3);
  constexpr uint16_t dir = Left ? 0x100 : 0;
  ForEachSize([&]<int S>() {
    constexpr uint16_t base = 0xE000 | dir | SizeField(S) | type;
    list.Add(0xF1F8, base, &ShiftReg<S, O, Left, false>);
    list.Add(0xF1F8, base | 0x20, &ShiftReg<S, O, Left, true>);
    if constexpr (O == ShiftOp::kAs && Left) {
      // ASL by 1, the common doubling, with its count known at compile time.
      list.Add(0xFFF8, base | 0x200, &ShiftReg<S, O, Left, false, 1>);
    }
  });
  constexpr uint16_t memBase = 0xE0C0 | static_cast<uint16_t>(static_cast<int>(O) << 9) | dir;
  ForEachEa<EaSetMemAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), memBase | EaFieldMatch(K), &ShiftMem<O, Left, K>);
  });
}

}  // namespace

void M68kAddShiftPatterns(M68000PatternList& list) {
  AddShiftOp<ShiftOp::kAs, false>(list);
  AddShiftOp<ShiftOp::kAs, true>(list);
  AddShiftOp<ShiftOp::kLs, false>(list);
  AddShiftOp<ShiftOp::kLs, true>(list);
  AddShiftOp<ShiftOp::kRox, false>(list);
  AddShiftOp<ShiftOp::kRox, true>(list);
  AddShiftOp<ShiftOp::kRo, false>(list);
  AddShiftOp<ShiftOp::kRo, true>(list);
}
