// Logic and bit instructions: AND, ANDI, OR, ORI, EOR, EORI, NOT, BTST,
// BCHG, BCLR, BSET and TAS, as handler templates over the operation, the
// operand size S and the addressing-mode kind K, registered by
// M68kAddLogicPatterns. None of them touches X.
#include "cpu/m68000/m68k_core.h"

namespace {

using namespace m68k;

enum class Logic { kAnd, kOr, kEor };
enum class BitOp { kTst, kChg, kClr, kSet };

inline uint32_t SrcReg(uint32_t op) { return op & 7; }
inline uint32_t DstReg(uint32_t op) { return (op >> 9) & 7; }

template <Logic L>
inline uint32_t Combine(uint32_t d, uint32_t s) {
  if constexpr (L == Logic::kAnd) return d & s;
  else if constexpr (L == Logic::kOr) return d | s;
  else return d ^ s;
}

// AND, OR <ea>,Dx
template <Logic L, int S, int K, bool P = true>
void LogicToDn(uint32_t op) {
  const uint32_t s = Ea<K, S, P>(SrcReg(op), op).Read();
  const uint32_t x = DstReg(op);
  const uint32_t r = Combine<L>(DReg(x), s);
  SetDReg<S>(x, r);
  SetFlags(FlagsNZ<S>(r));
  Charge(S == 4 ? (K == EaDn ? 8 : 6 + EaCycles<K, 4>) : 4 + EaCycles<K, S>);
}

// AND, OR Dx,<ea> in memory; EOR Dx,<ea> in a register or memory.
template <Logic L, int S, int K, bool P = true>
void LogicToEa(uint32_t op) {
  const uint32_t s = DReg(DstReg(op)) & SizeMask<S>;
  const Ea<K, S, P> dst(SrcReg(op), op);
  uint32_t r = 0;
  dst.Modify([s, &r](uint32_t d) { return r = Combine<L>(d, s); });
  SetFlags(FlagsNZ<S>(r));
  Charge((S == 4 ? 12 : 8) + EaCycles<K, S>);
}

// ANDI, ORI, EORI #imm,<ea>: the immediate comes before the destination's words.
template <Logic L, int S, int K, bool P = true>
void LogicImm(uint32_t op) {
  const uint32_t s = Ea<EaImm, S, P>(0, op).Read();
  const Ea<K, S> dst(SrcReg(op));
  uint32_t r = 0;
  dst.Modify([s, &r](uint32_t d) { return r = Combine<L>(d, s); });
  SetFlags(FlagsNZ<S>(r));
  if constexpr (K == EaDn) Charge(S == 4 ? (L == Logic::kAnd ? 14 : 16) : 8);
  else Charge((S == 4 ? 20 : 12) + EaCycles<K, S>);
}

// NOT <ea>
template <int S, int K>
void Not(uint32_t op) {
  const Ea<K, S> e(SrcReg(op));
  const uint32_t r = ~e.Read() & SizeMask<S>;
  e.Write(r);
  SetFlags(FlagsNZ<S>(r));
  Charge((S == 4 ? 6 : 4) + EaCycles<K, S>);
}

// Applies bit operation B to bit b of v; sets Z from the bit's old value.
template <BitOp B>
inline uint32_t ApplyBit(uint32_t v, uint32_t b) {
  const uint32_t m = 1u << b;
  SetFlags((Flags() & ~FlagZ) | ((v & m) ? 0u : FlagZ));
  if constexpr (B == BitOp::kChg) return v ^ m;
  else if constexpr (B == BitOp::kClr) return v & ~m;
  else if constexpr (B == BitOp::kSet) return v | m;
  else return v;
}

// The bit operation on its operand: all 32 bits of Dy (bit number & 31) or
// one byte (bit number & 7).
template <BitOp B, int K>
inline void BitOperand(uint32_t op, uint32_t number) {
  if constexpr (K == EaDn) {
    uint32_t& d = DReg(SrcReg(op));
    const uint32_t r = ApplyBit<B>(d, number & 31);
    if constexpr (B != BitOp::kTst) d = r;
  } else {
    const Ea<K, 1> e(SrcReg(op));
    const uint32_t r = ApplyBit<B>(e.Read(), number & 7);
    if constexpr (B != BitOp::kTst) e.Write(r);
  }
}

// BTST, BCHG, BCLR, BSET Dx,<ea> (BTST also on an immediate byte)
template <BitOp B, int K>
void BitByReg(uint32_t op) {
  BitOperand<B, K>(op, DReg(DstReg(op)));
  if constexpr (K == EaDn) Charge(B == BitOp::kTst ? 6 : B == BitOp::kClr ? 10 : 8);
  else if constexpr (K == EaImm) Charge(4);
  else Charge((B == BitOp::kTst ? 4 : 8) + EaCycles<K, 1>);
}

// BTST, BCHG, BCLR, BSET #b,<ea>: the bit-number word comes before the address words.
template <BitOp B, int K>
void BitByImm(uint32_t op) {
  const uint32_t number = NextWord() & 0xFF;
  BitOperand<B, K>(op, number);
  if constexpr (K == EaDn) Charge(B == BitOp::kTst ? 10 : B == BitOp::kClr ? 14 : 12);
  else Charge((B == BitOp::kTst ? 8 : 12) + EaCycles<K, 1>);
}

// TAS <ea>: flags from the byte, then bit 7 set (a read and a separate write in memory).
template <int K>
void Tas(uint32_t op) {
  const Ea<K, 1> e(SrcReg(op));
  const uint32_t v = e.Read();
  SetFlags(FlagsNZ<1>(v));
  e.Write(v | 0x80);
  Charge(K == EaDn ? 4 : 14 + EaCycles<K, 1>);
}

template <Logic L, int S>
void AddLogicSized(M68000PatternList& list, uint16_t line, uint16_t immBase) {
  constexpr uint16_t size = SizeField(S);
  if constexpr (L != Logic::kEor) {
    ForEachEa<EaSetData>([&]<int K>() {
      list.Add(0xF1C0 | EaFieldMask(K), line | size | EaFieldMatch(K), &LogicToDn<L, S, K>, &LogicToDn<L, S, K, false>);
    });
    ForEachEa<EaSetMemAlterable>([&]<int K>() {
      list.Add(0xF1C0 | EaFieldMask(K), line | 0x100 | size | EaFieldMatch(K), &LogicToEa<L, S, K>, &LogicToEa<L, S, K, false>);
    });
  } else {
    ForEachEa<EaSetDataAlterable>([&]<int K>() {
      list.Add(0xF1C0 | EaFieldMask(K), line | 0x100 | size | EaFieldMatch(K), &LogicToEa<L, S, K>, &LogicToEa<L, S, K, false>);
    });
  }
  ForEachEa<EaSetDataAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), immBase | size | EaFieldMatch(K), &LogicImm<L, S, K>, &LogicImm<L, S, K, false>);
  });
}

template <BitOp B>
void AddBitOp(M68000PatternList& list) {
  constexpr uint16_t op = static_cast<uint16_t>(static_cast<int>(B) << 6);
  // BTST reads any data operand (by register number also an immediate byte);
  // the others need an alterable one.
  constexpr uint32_t byRegSet = B == BitOp::kTst ? EaSetData : EaSetDataAlterable;
  constexpr uint32_t byImmSet = B == BitOp::kTst ? (EaSetData & ~(1u << EaImm)) : EaSetDataAlterable;
  ForEachEa<byRegSet>([&]<int K>() {
    list.Add(0xF1C0 | EaFieldMask(K), 0x0100 | op | EaFieldMatch(K), &BitByReg<B, K>);
  });
  ForEachEa<byImmSet>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x0800 | op | EaFieldMatch(K), &BitByImm<B, K>);
  });
}

}  // namespace

void M68kAddLogicPatterns(M68000PatternList& list) {
  ForEachSize([&]<int S>() {
    AddLogicSized<Logic::kAnd, S>(list, 0xC000, 0x0200);
    AddLogicSized<Logic::kOr, S>(list, 0x8000, 0x0000);
    AddLogicSized<Logic::kEor, S>(list, 0xB000, 0x0A00);
    ForEachEa<EaSetDataAlterable>([&]<int K>() {
      list.Add(0xFFC0 | EaFieldMask(K), 0x4600 | SizeField(S) | EaFieldMatch(K), &Not<S, K>);
    });
  });
  AddBitOp<BitOp::kTst>(list);
  AddBitOp<BitOp::kChg>(list);
  AddBitOp<BitOp::kClr>(list);
  AddBitOp<BitOp::kSet>(list);
  ForEachEa<EaSetDataAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x4AC0 | EaFieldMatch(K), &Tas<K>);
  });
}
