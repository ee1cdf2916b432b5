// Integer arithmetic: ADD, ADDA, ADDI, ADDQ, ADDX, SUB, SUBA, SUBI, SUBQ,
// SUBX, CMP, CMPA, CMPI, CMPM, NEG, NEGX, CLR and TST.
//
// Each handler is a template over the operation, the operand size S (1, 2 or
// 4 bytes) and the addressing-mode kind K; M68kAddArithPatterns instantiates
// it for every size and mode the instruction has and registers the opcode
// pattern that reaches it.
#include "cpu/m68000/m68k_alu.h"
#include "cpu/m68000/m68k_core.h"

namespace {

using namespace m68k;

enum class Op { kAdd, kSub, kCmp };

inline uint32_t SrcReg(uint32_t op) { return op & 7; }
inline uint32_t DstReg(uint32_t op) { return (op >> 9) & 7; }

// d op s at size S: sets the flag image (and X for ADD and SUB), returns r.
template <Op O, int S>
[[gnu::always_inline]] inline uint32_t Apply(uint32_t d, uint32_t s) {
  uint32_t f;
  const uint32_t r = m68kalu::AddSub<S, O != Op::kAdd>(d, s, f);
  SetFlags(f);
  if constexpr (O != Op::kCmp) SetX(f);
  return r;
}

// Base time of ADD, SUB, CMP <ea>,Dx and of ADDA, SUBA, CMPA: 4 + EA for
// bytes and words; 6 + EA for longs, 8 from a register.
template <int S, int K>
inline constexpr int kToRegCycles = S == 4 ? ((K == EaDn || K == EaAn) ? 8 : 6 + EaCycles<K, 4>) : 4 + EaCycles<K, S>;

// ADD, SUB, CMP <ea>,Dx
template <Op O, int S, int K, bool P = true>
void OpToDn(uint32_t op) {
  const uint32_t s = Ea<K, S, P>(SrcReg(op), op).Read();
  const uint32_t x = DstReg(op);
  const uint32_t r = Apply<O, S>(DReg(x) & SizeMask<S>, s);
  if constexpr (O != Op::kCmp) SetDReg<S>(x, r);
  Charge(kToRegCycles<S, K>);
}

// ADD, SUB Dx,<ea> (memory destination: one read, then one write)
template <Op O, int S, int K, bool P = true>
void OpToEa(uint32_t op) {
  const uint32_t s = DReg(DstReg(op)) & SizeMask<S>;
  const Ea<K, S, P> dst(SrcReg(op), op);
  dst.Modify([s](uint32_t d) { return Apply<O, S>(d, s); });
  Charge((S == 4 ? 12 : 8) + EaCycles<K, S>);
}

// ADDA, SUBA, CMPA <ea>,Ax: a word source is sign-extended; ADDA and SUBA
// leave the flags alone, CMPA compares all 32 bits.
template <Op O, int S, int K, bool P = true>
void OpToAn(uint32_t op) {
  const uint32_t s = SignExtend<S>(Ea<K, S, P>(SrcReg(op), op).Read());
  uint32_t& a = AReg(DstReg(op));
  if constexpr (O == Op::kAdd) a += s;
  else if constexpr (O == Op::kSub) a -= s;
  else Apply<Op::kCmp, 4>(a, s);
  Charge(kToRegCycles<S, K>);
}

// ADDI, SUBI, CMPI #imm,<ea>: the immediate comes before the destination's words.
template <Op O, int S, int K, bool P = true>
void OpImm(uint32_t op) {
  const uint32_t s = Ea<EaImm, S, P>(0, op).Read();
  const Ea<K, S> dst(SrcReg(op));
  if constexpr (O == Op::kCmp) Apply<O, S>(dst.Read(), s);
  else dst.Modify([s](uint32_t d) { return Apply<O, S>(d, s); });
  if constexpr (K == EaDn) {
    Charge(S == 4 ? (O == Op::kCmp ? 14 : 16) : 8);
  } else if constexpr (O == Op::kCmp) {
    Charge((S == 4 ? 12 : 8) + EaCycles<K, S>);
  } else {
    Charge((S == 4 ? 20 : 12) + EaCycles<K, S>);
  }
}

// The 1-8 of ADDQ and SUBQ (field value 0 standing for 8).
inline uint32_t QuickValue(uint32_t op) { return ((((op >> 9) & 7) - 1) & 7) + 1; }

// ADDQ, SUBQ #q,<ea> to a data register or memory
template <Op O, int S, int K, bool P = true>
void OpQuick(uint32_t op) {
  const Ea<K, S, P> dst(SrcReg(op), op);
  const uint32_t q = QuickValue(op);
  dst.Modify([q](uint32_t d) { return Apply<O, S>(d, q); });
  if constexpr (K == EaDn) Charge(S == 4 ? 8 : 4);
  else Charge((S == 4 ? 12 : 8) + EaCycles<K, S>);
}

// ADDQ, SUBQ #q,An, any size field: all 32 bits of An, flags untouched.
template <Op O>
void OpQuickAn(uint32_t op) {
  uint32_t& a = AReg(SrcReg(op));
  if constexpr (O == Op::kAdd) a += QuickValue(op);
  else a -= QuickValue(op);
  Charge(8);
}

// d op s op X with the Z rule of the X forms (Z only ever cleared).
template <Op O, int S>
[[gnu::always_inline]] inline uint32_t ApplyX(uint32_t d, uint32_t s) {
  const uint32_t old = Flags();
  uint32_t r;
  uint32_t f;
  if constexpr (O == Op::kAdd) {
    r = d + s + X();
    f = m68kalu::AddFlags<S, true>(d, s, r);
  } else {
    r = d - s - X();
    f = m68kalu::SubFlags<S, true>(d, s, r);
  }
  f = m68kalu::KeepZ(f, old);
  SetFlags(f);
  SetX(f);
  return r & SizeMask<S>;
}

// ADDX, SUBX Dy,Dx
template <Op O, int S>
void OpXReg(uint32_t op) {
  const uint32_t x = DstReg(op);
  SetDReg<S>(x, ApplyX<O, S>(DReg(x) & SizeMask<S>, DReg(SrcReg(op)) & SizeMask<S>));
  Charge(S == 4 ? 8 : 4);
}

// ADDX, SUBX -(Ay),-(Ax): source first; with Ax = Ay the register steps twice.
template <Op O, int S>
void OpXMem(uint32_t op) {
  const uint32_t s = Ea<EaPreDec, S>(SrcReg(op)).Read();
  const Ea<EaPreDec, S> dst(DstReg(op));
  dst.Write(ApplyX<O, S>(dst.Read(), s));
  Charge(S == 4 ? 30 : 18);
}

// CMPM (Ay)+,(Ax)+
template <int S>
void Cmpm(uint32_t op) {
  const uint32_t s = Ea<EaPostInc, S>(SrcReg(op)).Read();
  const uint32_t d = Ea<EaPostInc, S>(DstReg(op)).Read();
  Apply<Op::kCmp, S>(d, s);
  Charge(S == 4 ? 20 : 12);
}

// Charge of NEG, NEGX and CLR: 4 (long 6), plus the mode's charge in memory.
template <int S, int K>
inline constexpr int kUnaryCycles = (S == 4 ? 6 : 4) + EaCycles<K, S>;

// NEG <ea>
template <int S, int K>
void Neg(uint32_t op) {
  const Ea<K, S> e(SrcReg(op));
  const uint32_t d = e.Read();
  const uint32_t r = 0u - d;
  const uint32_t f = m68kalu::SubFlags<S>(0, d, r);
  SetFlags(f);
  SetX(f);
  e.Write(r & SizeMask<S>);
  Charge(kUnaryCycles<S, K>);
}

// NEGX <ea>
template <int S, int K>
void Negx(uint32_t op) {
  const Ea<K, S> e(SrcReg(op));
  e.Write(ApplyX<Op::kSub, S>(0, e.Read()));
  Charge(kUnaryCycles<S, K>);
}

// CLR <ea>: memory is written without being read.
template <int S, int K>
void Clr(uint32_t op) {
  const Ea<K, S> e(SrcReg(op));
  e.Write(0);
  SetFlags(FlagZ);
  Charge(kUnaryCycles<S, K>);
}

// TST <ea> (An for words and longs)
template <int S, int K, bool P = true>
void Tst(uint32_t op) {
  SetFlags(FlagsNZ<S>(Ea<K, S, P>(SrcReg(op), op).Read()));
  Charge(4 + EaCycles<K, S>);
}

constexpr uint32_t kBit(int k) { return 1u << k; }

// Opcode bases of the three operations: <ea>,Dx forms, immediate forms.
constexpr uint16_t LineBase(Op o) { return o == Op::kAdd ? 0xD000 : o == Op::kSub ? 0x9000 : 0xB000; }
constexpr uint16_t ImmBase(Op o) { return o == Op::kAdd ? 0x0600 : o == Op::kSub ? 0x0400 : 0x0C00; }

// Registers the patterns of operation O at size S: the <ea>,Dx, Dx,<ea>,
// immediate, quick and X forms (whichever O has).
template <Op O, int S>
void AddSized(M68000PatternList& list) {
  constexpr uint16_t line = LineBase(O);
  constexpr uint16_t size = SizeField(S);
  // <ea>,Dx: every mode; An as a byte source only for CMP.
  constexpr uint32_t toDnSet = (S == 1 && O != Op::kCmp) ? EaSetData : EaSetAll;
  ForEachEa<toDnSet>([&]<int K>() {
    list.Add(0xF1C0 | EaFieldMask(K), line | size | EaFieldMatch(K), &OpToDn<O, S, K>, &OpToDn<O, S, K, false>);
  });
  ForEachEa<EaSetDataAlterable>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), ImmBase(O) | size | EaFieldMatch(K), &OpImm<O, S, K>, &OpImm<O, S, K, false>);
  });
  if constexpr (O == Op::kCmp) {
    list.Add(0xF1F8, 0xB108 | size, &Cmpm<S>);
  } else {
    ForEachEa<EaSetMemAlterable>([&]<int K>() {
      list.Add(0xF1C0 | EaFieldMask(K), line | 0x100 | size | EaFieldMatch(K), &OpToEa<O, S, K>, &OpToEa<O, S, K, false>);
    });
    list.Add(0xF1F8, line | 0x100 | size, &OpXReg<O, S>);
    list.Add(0xF1F8, line | 0x108 | size, &OpXMem<O, S>);
    constexpr uint16_t quick = O == Op::kAdd ? 0x5000 : 0x5100;
    ForEachEa<EaSetDataAlterable>([&]<int K>() {
      list.Add(0xF1C0 | EaFieldMask(K), quick | size | EaFieldMatch(K), &OpQuick<O, S, K>, &OpQuick<O, S, K, false>);
    });
    list.Add(0xF1F8, quick | size | 0x08, &OpQuickAn<O>);
  }
}

// ADDA, SUBA, CMPA: opmode 3 (word) and 7 (long).
template <Op O>
void AddAddressForms(M68000PatternList& list) {
  constexpr uint16_t line = LineBase(O);
  ForEachEa<EaSetAll>([&]<int K>() {
    list.Add(0xF1C0 | EaFieldMask(K), line | 0x0C0 | EaFieldMatch(K), &OpToAn<O, 2, K>, &OpToAn<O, 2, K, false>);
    list.Add(0xF1C0 | EaFieldMask(K), line | 0x1C0 | EaFieldMatch(K), &OpToAn<O, 4, K>, &OpToAn<O, 4, K, false>);
  });
}

}  // namespace

void M68kAddArithPatterns(M68000PatternList& list) {
  ForEachSize([&]<int S>() {
    AddSized<Op::kAdd, S>(list);
    AddSized<Op::kSub, S>(list);
    AddSized<Op::kCmp, S>(list);
    constexpr uint16_t size = SizeField(S);
    ForEachEa<EaSetDataAlterable>([&]<int K>() {
      list.Add(0xFFC0 | EaFieldMask(K), 0x4000 | size | EaFieldMatch(K), &Negx<S, K>);
      list.Add(0xFFC0 | EaFieldMask(K), 0x4200 | size | EaFieldMatch(K), &Clr<S, K>);
      list.Add(0xFFC0 | EaFieldMask(K), 0x4400 | size | EaFieldMatch(K), &Neg<S, K>);
    });
    constexpr uint32_t tstSet = S == 1 ? EaSetDataAlterable : EaSetDataAlterable | kBit(EaAn);
    ForEachEa<tstSet>([&]<int K>() {
      list.Add(0xFFC0 | EaFieldMask(K), 0x4A00 | size | EaFieldMatch(K), &Tst<S, K>, &Tst<S, K, false>);
    });
  });
  AddAddressForms<Op::kAdd>(list);
  AddAddressForms<Op::kSub>(list);
  AddAddressForms<Op::kCmp>(list);
}
