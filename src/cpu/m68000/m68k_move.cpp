// Data movement: MOVE, MOVEA, MOVEQ, LEA, PEA, MOVEP, MOVEM, EXG, SWAP, EXT,
// LINK and UNLK. None of them changes X.
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cpu/m68000/m68k_core.h"

using namespace m68k;

namespace {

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

// Fixed part of the MOVEM charge by mode.
template <int K, bool ToMemory>
inline constexpr int MovemCycles = K == EaInd      ? 16
                                   : K == EaPreDec ? 8
                                   : K == EaPostInc ? 0
                                   : K == EaDisp   ? 24
                                   : K == EaIndex  ? 28
                                   : K == EaAbsW   ? 24
                                   : K == EaAbsL   ? 28
                                   : K == EaPcDisp ? 24
                                                   : 26;

// A block of MOVEM registers is moved in one go when one page of the table
// serves it with plain accesses: an even address and no page edge crossed
// (tested first against the largest block, sixteen registers). With such a
// block no board handler runs during the transfer, so nothing can watch the
// registers, the memory or the cycle counter part-way, and one charge serves.
// Other blocks go register by register through the memory functions.
template <int S>
inline constexpr uint32_t kMovemMaxBytes = 16 * S;

// Registers named by a 16-bit MOVEM mask: two lookups in a table of byte
// counts (without target options the library popcount is an out-of-line call).
inline constexpr auto kByteBits = [] {
  std::array<uint8_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(std::popcount(i));
  return t;
}();
constexpr uint32_t MaskCount(uint32_t m) { return kByteBits[m & 0xFF] + kByteBits[(m >> 8) & 0xFF]; }
static_assert(MaskCount(0) == 0 && MaskCount(0xFFFF) == 16 && MaskCount(0x8001) == 2 && MaskCount(0x0F0F) == 8);

// The host bytes at a, for the block of `mask` upwards from a; else null. Near
// the page's end (a stack's top, say) the block's own size decides.
template <int S, typename Byte>
[[gnu::always_inline]] inline Byte* MovemBlockFrom(Byte* const* pages, uint32_t a, uint32_t mask) {
  Byte* p = pages[PageOf(a)];
  if (p && (a & 1) == 0) [[likely]] {
    const uint32_t offset = PageOffset(a);
    if (offset <= M68kPageSize - kMovemMaxBytes<S> || offset + MaskCount(mask) * S <= M68kPageSize) [[likely]]
      return p + offset;
  }
  return nullptr;
}
// The host bytes just past the block of `mask` that ends below a (the
// pre-decrement form); else null.
template <int S>
[[gnu::always_inline]] inline uint8_t* MovemBlockBelow(uint8_t* const* pages, uint32_t a, uint32_t mask) {
  const uint32_t last = a - 1;
  uint8_t* p = pages[PageOf(last)];
  if (p && (a & 1) == 0) [[likely]] {
    const uint32_t room = PageOffset(last) + 1;
    if (room >= kMovemMaxBytes<S> || room >= MaskCount(mask) * S) [[likely]]
      return p + room;
  }
  return nullptr;
}

template <int S>
[[gnu::always_inline]] inline uint32_t HostRead(const uint8_t* p) {
  if constexpr (S == 2) return HostWord(p);
  else return HostLong(p);
}
template <int S>
[[gnu::always_inline]] inline void HostWrite(uint8_t* p, uint32_t v) {
  if constexpr (S == 2) SetHostWord(p, v);
  else SetHostLong(p, v);
}

// One bit of a MOVEM bank (see MovemBank).
template <int S, bool Load, bool Down, int I, typename Byte>
[[gnu::always_inline]] inline void MovemBit(Byte*& p, uint32_t* bank, uint32_t bits) {
  if (bits & (1u << I)) {
    if constexpr (Down) {
      p -= S;
      HostWrite<S>(p, bank[7 - I]);
    } else if constexpr (Load) {
      bank[I] = SignExtend<S>(HostRead<S>(p));
      p += S;
    } else {
      HostWrite<S>(p, bank[I]);
      p += S;
    }
  }
}
template <int S, bool Load, bool Down, typename Byte, int... I>
[[gnu::always_inline]] inline Byte* MovemBits(Byte* p, uint32_t* bank, uint32_t bits,
                                              std::integer_sequence<int, I...>) {
  (MovemBit<S, Load, Down, I>(p, bank, bits), ...);
  return p;
}

// One bank's eight bits of a MOVEM mask, tested one by one. Bit i names
// bank[i]: loaded from ascending addresses from p, or stored there; for the
// pre-decrement form (Down) bit i names bank[7 - i], stored at descending
// addresses below p. Returns p past the registers moved.
template <int S, bool Load, bool Down, typename Byte>
[[gnu::always_inline]] inline Byte* MovemBank(Byte* p, uint32_t* bank, uint32_t bits) {
  if (bits == 0) return p;
  return MovemBits<S, Load, Down>(p, bank, bits, std::make_integer_sequence<int, 8>{});
}

// A mask that names one run of consecutive registers (bit i naming register
// i of D0-D7, A0-A7), as its first register and count; count 0 otherwise.
struct RegisterRun {
  uint32_t first;
  uint32_t count;
};
inline RegisterRun RunOf(uint32_t m) {
  const uint32_t low = m & (0u - m);
  if (m == 0 || ((m + low) & m) != 0) return {0, 0};
  const auto first = static_cast<uint32_t>(std::countr_zero(m));
  return {first, static_cast<uint32_t>(std::countr_zero(m + low)) - first};
}

// The sixteen registers as they lie in the context, D0-D7 then A0-A7.
static_assert(offsetof(M68kContext, nD) == 0 && offsetof(M68kContext, nA) == 32);
inline uint8_t* RegisterBytes() { return reinterpret_cast<uint8_t*>(&M68kLive); }

// A run of registers loaded from ascending host addresses from p (words
// sign-extended), or stored there.
template <int S, bool Load, typename Byte>
[[gnu::always_inline]] inline void MovemRun(Byte* p, RegisterRun run) {
  uint8_t* r = RegisterBytes() + 4 * run.first;
  uint32_t k = 0;
#if defined(__SSE2__)
  if constexpr (S == 4) {
    // Four longs at a time: a host long holds the 68000 long's two words
    // swapped, so swapping the 16-bit halves of each 32-bit lane converts.
    for (; k + 4 <= run.count; k += 4, p += 16, r += 16) {
      const auto swapHalves = [](__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1); };
      if constexpr (Load) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r), swapHalves(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), swapHalves(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r))));
      }
    }
  }
#endif
  for (; k < run.count; ++k, p += S, r += 4) {
    uint32_t v;
    if constexpr (Load) {
      v = SignExtend<S>(HostRead<S>(p));
      std::memcpy(r, &v, 4);
    } else {
      std::memcpy(&v, r, 4);
      HostWrite<S>(p, v);
    }
  }
}

// The block register by register through the memory functions, with the
// rest of the instruction: a is the first address the transfer uses (the
// pre-decrement form counts down from it), n the mode's address register.
// The handlers' fast paths end in these calls, so that they need no frame.
template <int S, int K>
[[gnu::noinline]] void MovemToMemorySlow(uint32_t mask, uint32_t a, uint32_t n) {
  constexpr int perReg = S == 2 ? 4 : 8;
  for (uint32_t m = mask; m != 0; m &= m - 1) {
    if constexpr (K == EaPreDec) {
      a -= S;
      MemWrite<S>(a, Reg(15 - static_cast<uint32_t>(std::countr_zero(m))));
    } else {
      MemWrite<S>(a, Reg(static_cast<uint32_t>(std::countr_zero(m))));
      a += S;
    }
    Charge(perReg);
  }
  if constexpr (K == EaPreDec) M68kLive.nA[n] = a;
  Charge(MovemCycles<K, true>);
}

template <int S, int K>
[[gnu::noinline]] void MovemToRegistersSlow(uint32_t mask, uint32_t a, uint32_t n) {
  constexpr int perReg = S == 2 ? 4 : 8;
  for (uint32_t m = mask; m != 0; m &= m - 1) {
    const uint32_t v = MemRead<S, EaIsPcRelative(K) ? Via::kFetch : Via::kRead>(a);
    Reg(static_cast<uint32_t>(std::countr_zero(m))) = SignExtend<S>(v);
    a += S;
    Charge(perReg);
  }
  if constexpr (K == EaPostInc) {
    M68kLive.nA[n] = a;
    EndSliceAtZero();
  } else {
    Charge(MovemCycles<K, false>);
  }
}

// The block charge: 4 cycles a word, 8 a long, for the block's byte count.
inline int MovemBlockCycles(std::ptrdiff_t bytes) { return static_cast<int>(bytes) * 2; }

template <int S, int K, bool P = true>
void MovemToMemory(uint32_t op) {
  const uint32_t mask = FirstWord<P>(op);
  const uint32_t n = op & 7;
  if constexpr (K == EaPreDec) {
    const uint32_t a = M68kLive.nA[n];
    uint8_t* const end = MovemBlockBelow<S>(pM68kMap->pWritePages, a, mask);
    if (!end) [[unlikely]]
      return MovemToMemorySlow<S, K>(mask, a, n);
    // Mask bits 0-7 name A7-A0, bits 8-15 name D7-D0; D0 lands lowest.
    uint8_t* p;
    if (const RegisterRun run = RunOf(mask); run.count != 0) [[likely]] {
      p = end - run.count * S;
      MovemRun<S, false>(p, {16 - run.first - run.count, run.count});
    } else {
      p = MovemBank<S, false, true>(end, M68kLive.nA, mask & 0xFF);
      p = MovemBank<S, false, true>(p, M68kLive.nD, mask >> 8);
    }
    const std::ptrdiff_t bytes = end - p;
    M68kLive.nA[n] = a - static_cast<uint32_t>(bytes);
    Charge(MovemBlockCycles(bytes) + MovemCycles<K, true>);
  } else {
    const uint32_t a = EaAddress<K, S>(n);
    uint8_t* const start = MovemBlockFrom<S>(pM68kMap->pWritePages, a, mask);
    if (!start) [[unlikely]]
      return MovemToMemorySlow<S, K>(mask, a, n);
    // Mask bits 0-7 name D0-D7, bits 8-15 name A0-A7.
    uint8_t* p;
    if (const RegisterRun run = RunOf(mask); run.count != 0) [[likely]] {
      MovemRun<S, false>(start, run);
      p = start + run.count * S;
    } else {
      p = MovemBank<S, false, false>(start, M68kLive.nD, mask & 0xFF);
      p = MovemBank<S, false, false>(p, M68kLive.nA, mask >> 8);
    }
    Charge(MovemBlockCycles(p - start) + MovemCycles<K, true>);
  }
}

template <int S, int K, bool P = true>
void MovemToRegisters(uint32_t op) {
  const uint32_t mask = FirstWord<P>(op);
  const uint32_t n = op & 7;
  uint32_t a;
  if constexpr (K == EaPostInc) a = M68kLive.nA[n];
  else a = EaAddress<K, S>(n);
  const uint8_t* const* pages = EaIsPcRelative(K) ? pM68kMap->pFetchPages : pM68kMap->pReadPages;
  const uint8_t* const start = MovemBlockFrom<S>(pages, a, mask);
  if (!start) [[unlikely]]
    return MovemToRegistersSlow<S, K>(mask, a, n);
  // Mask bits 0-7 name D0-D7, bits 8-15 name A0-A7.
  const uint8_t* p;
  if (const RegisterRun run = RunOf(mask); run.count != 0) [[likely]] {
    MovemRun<S, true>(start, run);
    p = start + run.count * S;
  } else {
    p = MovemBank<S, true, false>(start, M68kLive.nD, mask & 0xFF);
    p = MovemBank<S, true, false>(p, M68kLive.nA, mask >> 8);
  }
  if constexpr (K == EaPostInc) {
    M68kLive.nA[n] = a + static_cast<uint32_t>(p - start);
    Charge(MovemBlockCycles(p - start));
    EndSliceAtZero();
  } else {
    Charge(MovemBlockCycles(p - start) + MovemCycles<K, false>);
  }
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
  constexpr uint32_t toMemory = (EaSetControl & ~((1u << EaPcDisp) | (1u << EaPcIndex))) | (1u << EaPreDec);
  constexpr uint32_t toRegisters = EaSetControl | (1u << EaPostInc);
  ForEachEa<toMemory>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x4880 | EaFieldMatch(K), &MovemToMemory<2, K>, &MovemToMemory<2, K, false>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x48C0 | EaFieldMatch(K), &MovemToMemory<4, K>, &MovemToMemory<4, K, false>);
  });
  ForEachEa<toRegisters>([&]<int K>() {
    list.Add(0xFFC0 | EaFieldMask(K), 0x4C80 | EaFieldMatch(K), &MovemToRegisters<2, K>, &MovemToRegisters<2, K, false>);
    list.Add(0xFFC0 | EaFieldMask(K), 0x4CC0 | EaFieldMatch(K), &MovemToRegisters<4, K>, &MovemToRegisters<4, K, false>);
  });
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
