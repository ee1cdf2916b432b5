// Multiplication, division and packed decimal: MULU, MULS, DIVU, DIVS,
// ABCD, SBCD and NBCD, as handler templates over the source's addressing-mode
// kind, registered by M68kAddMulDivPatterns.
#include "cpu/m68000/m68k_alu.h"
#include "cpu/m68000/m68k_core.h"

namespace {

using namespace m68k;

inline uint32_t SrcReg(uint32_t op) { return op & 7; }
inline uint32_t DstReg(uint32_t op) { return (op >> 9) & 7; }

// MULU, MULS <ea>,Dx: 16 x 16 -> 32 bits; a fixed charge whatever the operands.
template <bool Signed, int K>
void Mul(uint32_t op) {
  const uint32_t s = Ea<K, 2>(SrcReg(op)).Read();
  uint32_t& d = DReg(DstReg(op));
  uint32_t p;
  if constexpr (Signed) {
    p = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(d)) * static_cast<int16_t>(s));
  } else {
    p = (d & 0xFFFF) * s;
  }
  d = p;
  SetFlags(FlagsNZ<4>(p));
  Charge(70 + EaCycles<K, 2>);
}

// The division's own charge for its source mode.
template <int K>
inline constexpr int kDivEaCycles = [] {
  constexpr int kCycles[EaKindCount] = {0, 0, 4, 4, 6, 8, 12, 8, 12, 8, 10, 4};
  return kCycles[K];
}();

// DIVU, DIVS <ea>,Dx: charged before the source is read. A zero divisor gives
// cycles back and raises the division-by-zero exception with C cleared; an
// overflowing quotient sets V and leaves Dx, N and Z as they were. The slice
// ends when the counter reaches zero as well as below it.
template <bool Signed, int K>
void Div(uint32_t op) {
  constexpr int kBase = Signed ? 150 : 133;
  const uint32_t kept = Flags() & ~FlagC;
  SetFlags(kept);
  Charge(kBase + kDivEaCycles<K>);
  const uint32_t s = Ea<K, 2>(SrcReg(op)).Read();
  if (s == 0) {
    Charge(-(kBase - 38));
    M68000Exception(5);
  } else {
    uint32_t& d = DReg(DstReg(op));
    const m68kalu::DivOut q = Signed ? m68kalu::DivS(d, s) : m68kalu::DivU(d, s);
    if (q.overflow) {
      SetFlags(kept | FlagV);
    } else {
      d = q.r;
      SetFlags(q.flags);
    }
  }
  EndSliceAtZero();
}

// Flags of ABCD and SBCD: C = X = N = the decimal carry, Z only ever
// cleared, V kept.
inline void SetBcdFlags(uint32_t r, uint32_t carry) {
  const uint32_t old = Flags();
  const uint32_t f = (old & (FlagV | (r == 0 ? FlagZ : 0u))) | (carry ? (FlagC | FlagN) : 0u);
  SetFlags(f);
  SetX(carry);
}

template <bool Subtract>
inline m68kalu::BcdOut Bcd(uint32_t d, uint32_t s) {
  return Subtract ? m68kalu::BcdSub(d, s, X()) : m68kalu::BcdAdd(d, s, X());
}

// ABCD, SBCD Dy,Dx
template <bool Subtract>
void BcdReg(uint32_t op) {
  const uint32_t x = DstReg(op);
  const m68kalu::BcdOut o = Bcd<Subtract>(DReg(x), DReg(SrcReg(op)));
  SetDReg<1>(x, o.r);
  SetBcdFlags(o.r, o.carry);
  Charge(6);
}

// ABCD, SBCD -(Ay),-(Ax): source first; A7 steps by 2.
template <bool Subtract>
void BcdMem(uint32_t op) {
  const uint32_t s = Ea<EaPreDec, 1>(SrcReg(op)).Read();
  const Ea<EaPreDec, 1> dst(DstReg(op));
  const m68kalu::BcdOut o = Bcd<Subtract>(dst.Read(), s);
  dst.Write(o.r);
  SetBcdFlags(o.r, o.carry);
  Charge(18);
}

// NBCD <ea>: 0 - operand - X in decimal; N from the result, V as the
// subtraction leaves it.
template <int K>
void Nbcd(uint32_t op) {
  const Ea<K, 1> e(SrcReg(op));
  const m68kalu::BcdOut o = m68kalu::BcdSub(0, e.Read(), X());
  e.Write(o.r);
  const uint32_t z = o.r == 0 ? (Flags() & FlagZ) : 0u;
  SetFlags(z | (o.r & FlagN) | o.carry | (o.v ? FlagV : 0u));
  SetX(o.carry);
  Charge(K == EaDn ? 6 : 8 + EaCycles<K, 1>);
}

}  // namespace

void M68kAddMulDivPatterns(M68000PatternList& list) {
  ForEachEa<EaSetData>([&]<int K>() {
    list.Add(0xF1C0 | EaFieldMask(K), 0xC0C0 | EaFieldMatch(K), &Mul<false, K>);
    list.Add(0xF1C0 | EaFieldMask(K), 0xC1C0 | EaFieldMatch(K), &Mul<true, K>);
    list.Add(0xF1C0 | EaFieldMask(K), 0x80C0 | EaFieldMatch(K), &Div<false, K>);
    list.Add(0xF1C0 | EaFieldMask(K), 0x81C0 | EaFieldMatch(K), &Div<true, K>);
  });
  list.Add(0xF1F8, 0xC100, &BcdReg<false>);
  list.Add(0xF1F8, 0xC108, &BcdMem<false>);
  list.Add(0xF1F8, 0x8100, &BcdReg<true>);
  list.Add(0xF1F8, 0x8108, &BcdMem<true>);
  ForEachEa<EaSetDataAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x4800 | EaFieldMatch(K), &Nbcd<K>);
  });
}
