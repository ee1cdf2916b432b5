// Data movement: MOVE, MOVEA, MOVEQ, LEA, PEA, MOVEP, EXG, SWAP, EXT, LINK
// and UNLK (MOVEM has a file of its own). None of them changes X.
#include <utility>

#include "cpu/m68000/m68k_core.h"

using namespace m68k;

namespace {

template <int S>
[[gnu::always_inline]] inline uint32_t InPlaceRead(const uint8_t* p) {
  if constexpr (S == 1) return *p;
  else if constexpr (S == 2) return HostWord(p);
  else return HostLong(p);
}
template <int S>
[[gnu::always_inline]] inline void InPlaceWrite(uint8_t* p, uint32_t v) {
  if constexpr (S == 1) *p = static_cast<uint8_t>(v);
  else if constexpr (S == 2) SetHostWord(p, v);
  else SetHostLong(p, v);
}

inline constexpr bool EaHasNoWords(int k) { return k == EaInd || k == EaPostInc || k == EaPreDec; }

template <int S, int Src, int Dst>
inline constexpr int kMoveCycles = 4 + EaCycles<Src, S> + EaCycles<Dst, S>;

// MOVE from memory to memory through the memory functions, from a to b.
template <int S, int Src, int Dst>
[[gnu::noinline]] void MoveThroughMemory(uint32_t a, uint32_t b) {
  const uint32_t v = MemRead<S, EaIsPcRelative(Src) ? Via::kFetch : Via::kRead>(a);
  SetFlags(FlagsNZ<S>(v));
  MemWrite<S>(b, v);
  Charge(kMoveCycles<S, Src, Dst>);
}

template <int S, int Src, int Dst, bool P = true>
void Move(uint32_t op) {
  if constexpr (EaIsMemory(Src) && EaHasNoWords(Dst)) {
    // Memory to memory with no words after the source's: both addresses
    // first (register updates in the same order), then one check for both
    // pages, so that the in-place path makes no call.
    const uint32_t a = EaAddress<Src, S, P>(op & 7, op);
    const uint32_t b = EaAddress<Dst, S>((op >> 9) & 7);
    const uint8_t* const from = InPlace<S>(EaIsPcRelative(Src) ? pM68kMap->pFetchPages : pM68kMap->pReadPages, a);
    uint8_t* const to = InPlace<S>(pM68kMap->pWritePages, b);
    if (!from || !to) [[unlikely]]
      return MoveThroughMemory<S, Src, Dst>(a, b);
    const uint32_t v = InPlaceRead<S>(from);
    SetFlags(FlagsNZ<S>(v));
    InPlaceWrite<S>(to, v);
  } else {
    const uint32_t v = Ea<Src, S, P>(op & 7, op).Read();
    SetFlags(FlagsNZ<S>(v));
    // The destination's words come first when the source has none and reads
    // no memory.
    Ea<Dst, S, P && (Src == EaDn || Src == EaAn)>((op >> 9) & 7, op).Write(v);
  }
  Charge(kMoveCycles<S, Src, Dst>);
}

template <int S, int Src, bool P = true>
void Movea(uint32_t op) {
  const uint32_t v = Ea<Src, S, P>(op & 7, op).Read();
  M68kLive.nA[(op >> 9) & 7] = SignExtend<S>(v);
  Charge(4 + EaCycles<Src, S>);
}

void Moveq(uint32_t op) {
  const uint32_t v = SignExtend<1>(op);
  M68kLive.nD[(op >> 9) & 7] = v;
  SetFlags(FlagsNZ<4>(v));
  Charge(4);
}

// Charges of LEA by mode; PEA costs 8 more.
template <int K>
inline constexpr int LeaCycles = K == EaInd      ? 12
                                 : K == EaDisp   ? 20
                                 : K == EaIndex  ? 26
                                 : K == EaAbsW   ? 20
                                 : K == EaAbsL   ? 24
                                 : K == EaPcDisp ? 20
                                                 : 22;

template <int K, bool P = true>
void Lea(uint32_t op) {
  M68kLive.nA[(op >> 9) & 7] = EaAddress<K, 4, P>(op & 7, op);
  Charge(LeaCycles<K>);
}

template <int K, bool P = true>
void Pea(uint32_t op) {
  const uint32_t a = EaAddress<K, 4, P>(op & 7, op);
  M68kLive.nA[7] -= 4;
  MemWrite<4>(M68kLive.nA[7], a);
  Charge(LeaCycles<K> + 8);
}

// MOVEP: a data register against every other byte of memory.
template <int S, bool ToMemory, bool P = true>
void Movep(uint32_t op) {
  uint32_t& d = M68kLive.nD[(op >> 9) & 7];
  uint32_t a = M68kLive.nA[op & 7] + SignExtend<2>(FirstWord<P>(op));
  constexpr int bytes = S;
  if constexpr (ToMemory) {
    for (int i = bytes - 1; i >= 0; --i, a += 2) MemWrite<1>(a, d >> (8 * i));
  } else {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i, a += 2) v = (v << 8) | MemRead<1>(a);
    if constexpr (S == 2) d = (d & 0xFFFF0000u) | v;
    else d = v;
  }
  Charge(S == 2 ? 28 : 36);
}

template <int Form>
void Exg(uint32_t op) {
  const uint32_t x = (op >> 9) & 7, y = op & 7;
  uint32_t& rx = Form == 1 ? M68kLive.nA[x] : M68kLive.nD[x];
  uint32_t& ry = Form == 0 ? M68kLive.nD[y] : M68kLive.nA[y];
  std::swap(rx, ry);
  Charge(6);
}

void Swap(uint32_t op) {
  uint32_t& d = M68kLive.nD[op & 7];
  d = (d << 16) | (d >> 16);
  SetFlags(FlagsNZ<4>(d));
  Charge(4);
}

void ExtW(uint32_t op) {
  const uint32_t n = op & 7;
  const uint32_t v = SignExtend<1>(M68kLive.nD[n]);
  SetDReg<2>(n, v);
  SetFlags(FlagsNZ<2>(v));
  Charge(4);
}

void ExtL(uint32_t op) {
  uint32_t& d = M68kLive.nD[op & 7];
  d = SignExtend<2>(d);
  SetFlags(FlagsNZ<4>(d));
  Charge(4);
}

// LINK A7 pushes A7's value from before the push, and UNLK A7 leaves A7
// holding the long it popped, as the 68000 does.
void Link(uint32_t op) {
  const uint32_t n = op & 7;
  const uint32_t v = M68kLive.nA[n];
  M68kLive.nA[7] -= 4;
  M68kLive.nA[n] = M68kLive.nA[7];
  MemWrite<4>(M68kLive.nA[7], v);
  M68kLive.nA[7] += SignExtend<2>(NextWord());
  Charge(16);
}

void Unlk(uint32_t op) {
  const uint32_t n = op & 7;
  const uint32_t old = M68kLive.nA[n];
  const uint32_t v = MemRead<4>(old);
  M68kLive.nA[7] = old + 4;
  M68kLive.nA[n] = v;
  Charge(12);
}

}  // namespace

void M68kAddMovePatterns(M68000PatternList& list) {
  ForEachSize([&]<int S>() {
    ForEachEa<EaSetAll>([&]<int Src>() {
      ForEachEa<EaSetDataAlterable>([&]<int Dst>() {
        list.Add(0xF000 | EaFieldMask(Src) | MoveDestMask(Dst),
                 MoveSizeField(S) | EaFieldMatch(Src) | MoveDestMatch(Dst), &Move<S, Src, Dst>, &Move<S, Src, Dst, false>);
      });
      if constexpr (S != 1) {
        list.Add(0xF000 | EaFieldMask(Src) | MoveDestMask(EaAn), MoveSizeField(S) | EaFieldMatch(Src) | MoveDestMatch(EaAn),
                 &Movea<S, Src>, &Movea<S, Src, false>);
      }
    });
  });
  list.Add(0xF000, 0x7000, &Moveq);
  ForEachEa<EaSetControl>([&]<int K>() {
    list.Add(0xF1C0 | EaFieldMask(K), 0x41C0 | EaFieldMatch(K), &Lea<K>, &Lea<K, false>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x4840 | EaFieldMatch(K), &Pea<K>, &Pea<K, false>);
  });
  list.Add(0xF1F8, 0x0108, &Movep<2, false>, &Movep<2, false, false>);
  list.Add(0xF1F8, 0x0148, &Movep<4, false>, &Movep<4, false, false>);
  list.Add(0xF1F8, 0x0188, &Movep<2, true>, &Movep<2, true, false>);
  list.Add(0xF1F8, 0x01C8, &Movep<4, true>, &Movep<4, true, false>);
  list.Add(0xF1F8, 0xC140, &Exg<0>);
  list.Add(0xF1F8, 0xC148, &Exg<1>);
  list.Add(0xF1F8, 0xC188, &Exg<2>);
  list.Add(0xFFF8, 0x4840, &Swap);
  list.Add(0xFFF8, 0x4880, &ExtW);
  list.Add(0xFFF8, 0x48C0, &ExtL);
  list.Add(0xFFF8, 0x49C0, &ExtL);
  list.Add(0xFFF8, 0x4E50, &Link);
  list.Add(0xFFF8, 0x4E58, &Unlk);
}
