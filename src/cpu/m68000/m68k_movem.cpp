// MOVEM: registers to and from memory. A run of registers on one page moves
// in one go; other masks go run by run, and blocks that a page does not
// serve go register by register through the memory functions. It does not
// change the flags.
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cpu/m68000/m68k_core.h"

using namespace m68k;

namespace {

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
// serves it with plain accesses: an even address and no page edge crossed.
// With such a block no board handler runs during the transfer, so nothing can
// watch the registers, the memory or the cycle counter part-way, and one
// charge serves. Other blocks go register by register through the memory
// functions.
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

// Whether the block of the registers of `mask` fits in the page from page
// offset `offset` on (for the pre-decrement form, `offset` counts the bytes
// from the block's end to the page's end). The largest block is tested
// first, so that the count is taken only near the page's end.
template <int S>
[[gnu::always_inline]] inline bool MaskFits(uint32_t offset, uint32_t mask) {
  return offset <= M68kPageSize - kMovemMaxBytes<S> || offset + MaskCount(mask) * S <= M68kPageSize;
}

// A mask that names one run of consecutive registers (bit i naming register
// i of D0-D7, A0-A7), or none: adding its lowest bit clears the run and
// leaves one bit just above it.
constexpr uint32_t PastRun(uint32_t m) { return m + (m & (0u - m)); }
constexpr bool IsRun(uint32_t m) { return (PastRun(m) & m) == 0; }
static_assert(IsRun(0) && IsRun(0xFFFF) && IsRun(0x0FF0) && !IsRun(0x0505) && !IsRun(0x8001));

// The run of registers of each mask: its first register in bits 0-3, four
// times its length (its bytes in the context) in bits 4-15. A mask that
// names no run (none, or registers with gaps) gives kNoRun, whose length
// makes a block larger than a page in either size, so that it never passes
// the test of a block in place (see OutOfPlace) and the handler takes the
// general way. One lookup decodes the masks a program uses most, the pushes
// and pops of a routine's registers.
inline constexpr uint32_t kNoRun = 0xFFF0;
inline constexpr auto kMaskRuns = [] {
  std::array<uint16_t, 0x10000> t{};
  for (uint32_t m = 0; m < 0x10000; ++m) {
    if (m == 0 || !IsRun(m)) {
      t[m] = kNoRun;
      continue;
    }
    const auto first = static_cast<uint32_t>(std::countr_zero(m));
    const auto count = static_cast<uint32_t>(std::countr_zero(PastRun(m))) - first;
    t[m] = static_cast<uint16_t>(4 * count << 4 | first);
  }
  return t;
}();
static_assert(kMaskRuns[0] == kNoRun && kMaskRuns[0x0505] == kNoRun && kMaskRuns[0xFFFF] == 64 << 4 &&
              kMaskRuns[0x0FF0] == (32 << 4 | 4) && kMaskRuns[0x8000] == (4 << 4 | 15));

// A run's first register and the bytes of its registers in the context
// (four each); the bytes of its block in memory: four (a long) or two (a
// word) a register.
constexpr std::size_t RunFirst(std::size_t run) { return run & 15; }
constexpr std::size_t RunRegisterBytes(std::size_t run) { return run >> 4; }
template <int S>
constexpr std::size_t RunBytes(std::size_t run) {
  return S == 4 ? run >> 4 : run >> 5;
}
static_assert(RunBytes<4>(kNoRun) > 2 * M68kPageSize && RunBytes<2>(kNoRun) > 1 + M68kPageSize);

// The page offset at which a block of `bytes` bytes that ends at a starts
// (in the page of the byte below a). The page serves a block of an even byte
// count in place when the offset is even and not negative (a even, no page
// edge crossed), which OutOfPlace() tests at once.
inline uint32_t OffsetBelow(uint32_t a, std::size_t bytes) {
  return PageOffset(a - 1) + 1 - static_cast<uint32_t>(bytes);
}
inline bool OutOfPlace(uint32_t offset) { return (offset & 0x80000001u) != 0; }
// The same for a block starting at a: the offset of its end minus one past
// the page's end is negative and odd (a even) when the page serves it.
inline bool OutOfPlaceFrom(uint32_t a, std::size_t bytes) {
  const uint32_t over = PageOffset(a) + static_cast<uint32_t>(bytes) - (M68kPageSize + 1);
  return (over & 0x80000001u) != 0x80000001u;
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

// The sixteen registers as they lie in the context, D0-D7 then A0-A7.
static_assert(offsetof(M68kContext, nD) == 0 && offsetof(M68kContext, nA) == 32);
inline uint8_t* RegisterBytes() { return reinterpret_cast<uint8_t*>(&M68kLive); }

// Longs from `from` to `to`, converted between the context's registers and
// host memory: a host long holds the 68000 long's two words swapped, so
// swapping the 16-bit halves of each 32-bit lane converts either way. One
// long, sixteen bytes (four longs) and eight (two).
[[gnu::always_inline]] inline void MoveOneLong(uint8_t* to, const uint8_t* from) {
  uint32_t v;
  std::memcpy(&v, from, 4);
  v = (v << 16) | (v >> 16);
  std::memcpy(to, &v, 4);
}
[[gnu::always_inline]] inline void MoveFourLongs(uint8_t* to, const uint8_t* from) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1));
#else
  for (int k = 0; k < 16; k += 4) MoveOneLong(to + k, from + k);
#endif
}
[[gnu::always_inline]] inline void MoveTwoLongs(uint8_t* to, const uint8_t* from) {
#if defined(__SSE2__)
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to),
                   _mm_shufflelo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), 0xB1));
#else
  for (int k = 0; k < 8; k += 4) MoveOneLong(to + k, from + k);
#endif
}
// C (0-16) longs in straight code: four or more as sixteen-byte pieces, the
// last one ending at the block's end (overlapping the one before when C is
// not a multiple of four); two or three as two eight-byte pieces, the second
// ending at the block's end. Source and target never overlap, so bytes moved
// twice come out the same.
template <uint32_t C>
[[gnu::always_inline]] inline void MoveLongs(uint8_t* to, const uint8_t* from) {
  constexpr uint32_t bytes = 4 * C;
  if constexpr (C >= 4) {
    [&]<uint32_t... K>(std::integer_sequence<uint32_t, K...>) {
      (MoveFourLongs(to + 16 * K, from + 16 * K), ...);
    }(std::make_integer_sequence<uint32_t, C / 4>{});
    if constexpr (C % 4 != 0) MoveFourLongs(to + bytes - 16, from + bytes - 16);
  } else if constexpr (C >= 2) {
    MoveTwoLongs(to, from);
    if constexpr (C == 3) MoveTwoLongs(to + bytes - 8, from + bytes - 8);
  } else if constexpr (C == 1) {
    MoveOneLong(to, from);
  }
}

// `count` longs (1-16), for a count known only at run time: the same pieces
// in a loop.
[[gnu::always_inline]] inline void MoveLongs(uint8_t* to, const uint8_t* from, std::size_t count) {
  const std::size_t bytes = 4 * count;
  if (bytes >= 16) {
    for (std::size_t k = 0; k + 16 < bytes; k += 16) MoveFourLongs(to + k, from + k);
    MoveFourLongs(to + bytes - 16, from + bytes - 16);
  } else if (bytes >= 8) {
    MoveTwoLongs(to, from);
    MoveTwoLongs(to + bytes - 8, from + bytes - 8);
  } else {
    MoveOneLong(to, from);
  }
}

// A run of words or longs, `regs` bytes of registers (four a register) from
// the byte offset `offset` in the context, loaded from ascending host
// addresses from p (words sign-extended), or stored there.
template <int S, bool Load, typename Byte>
[[gnu::always_inline]] inline void MovemRun(Byte* p, std::size_t offset, std::size_t regs) {
  uint8_t* r = RegisterBytes() + offset;
  if constexpr (S == 4) {
    if constexpr (Load) MoveLongs(r, p, regs / 4);
    else MoveLongs(p, r, regs / 4);
    return;
  }
  for (std::size_t k = 0; k < regs; k += 4, p += S) {
    uint32_t v;
    if constexpr (Load) {
      v = SignExtend<S>(HostRead<S>(p));
      std::memcpy(r + k, &v, 4);
    } else {
      std::memcpy(&v, r + k, 4);
      HostWrite<S>(p, v);
    }
  }
}

// The registers of a mask one by one, lowest bit first (as MovemRuns below).
template <int S, bool Load, bool Down, typename Byte>
[[gnu::always_inline]] inline Byte* MovemEach(Byte* p, uint32_t mask) {
  uint8_t* const registers = RegisterBytes();
  for (uint32_t m = mask; m != 0; m &= m - 1) {
    const auto i = static_cast<std::size_t>(std::countr_zero(m));
    uint32_t v;
    if constexpr (Down) {
      p -= S;
      std::memcpy(&v, registers + 60 - 4 * i, 4);
      HostWrite<S>(p, v);
    } else if constexpr (Load) {
      v = SignExtend<S>(HostRead<S>(p));
      std::memcpy(registers + 4 * i, &v, 4);
      p += S;
    } else {
      std::memcpy(&v, registers + 4 * i, 4);
      HostWrite<S>(p, v);
      p += S;
    }
  }
  return p;
}
// The registers of any mask, run by run from its lowest bit: bit i names
// register i of D0-D7, A0-A7, loaded from ascending host addresses from p or
// stored there; for the pre-decrement form (Down) bit i names register
// 15 - i, stored at descending addresses below p. Returns p past the
// registers moved.
template <int S, bool Load, bool Down, typename Byte>
[[gnu::always_inline]] inline Byte* MovemRuns(Byte* p, uint32_t mask) {
  // Registers with no neighbour in the mask go one by one.
  if ((mask & (mask >> 1)) == 0) return MovemEach<S, Load, Down>(p, mask);
  for (uint32_t m = mask; m != 0;) {
    const uint32_t past = PastRun(m);
    const auto first = static_cast<std::size_t>(std::countr_zero(m));
    const auto count = static_cast<std::size_t>(std::countr_zero(past)) - first;
    m &= past;  // the rest above the run
    if constexpr (Down) {
      p -= count * S;
      MovemRun<S, false>(p, 4 * (16 - first - count), 4 * count);
    } else {
      MovemRun<S, Load>(p, 4 * first, 4 * count);
      p += count * S;
    }
  }
  return p;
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

// Charge(n) then EndSliceAtZero(), from one subtraction.
[[gnu::always_inline]] inline void ChargeEndingAtZero(int n) {
  const int32_t left = nM68000CyclesLeft - n;
  nM68000CyclesLeft = left;
  if (left == 0) [[unlikely]]
    bM68000LeaveAtZero = true;
}

// The block charge: 4 cycles a word, 8 a long, for the block's byte count.
constexpr int MovemBlockCycles(std::size_t bytes) { return static_cast<int>(bytes) * 2; }

// The rest of a MOVEM once `bytes` bytes have moved in place: the address
// register update of (An)+ and -(An) (An's value a before the instruction)
// and the charge.
template <int K, bool ToMemory>
[[gnu::always_inline]] inline void MovemDone(std::size_t n, uint32_t a, std::size_t bytes) {
  if constexpr (K == EaPreDec) {
    M68kLive.nA[n] = a - bytes;
    Charge(MovemBlockCycles(bytes) + MovemCycles<K, true>);
  } else if constexpr (K == EaPostInc) {
    M68kLive.nA[n] = a + bytes;
    ChargeEndingAtZero(MovemBlockCycles(bytes));
  } else {
    Charge(MovemBlockCycles(bytes) + MovemCycles<K, ToMemory>);
  }
}

// The end of a MOVEM of C longs in place, one function per count, so that
// the move is straight code and the handler ends in one jump: the longs
// between the block at `mem` and the registers at `regs` (for the
// pre-decrement form, whose registers run backwards from the mask's first
// bit, regs is the end of the block's registers), then the update of the
// mode's address register (at an; `past` is the address past the block, for
// the post-increment form) and the charge.
template <typename... Past>
using MovemLongsEndOf = void (*)(uint8_t* mem, uint8_t* regs, uint32_t* an, Past... past);
template <int K, bool ToMemory, uint32_t C, typename... Past>
void MovemLongsDone(uint8_t* mem, uint8_t* regs, uint32_t* an, Past... past) {
  constexpr uint32_t bytes = 4 * C;
  if constexpr (K == EaPreDec) {
    MoveLongs<C>(mem, regs - bytes);
    *an -= bytes;
    Charge(MovemBlockCycles(bytes) + MovemCycles<K, true>);
  } else if constexpr (K == EaPostInc) {
    // An takes the address past the block even when the block loaded it.
    MoveLongs<C>(regs, mem);
    ((*an = past), ...);
    ChargeEndingAtZero(MovemBlockCycles(bytes));
  } else {
    if constexpr (ToMemory) MoveLongs<C>(mem, regs);
    else MoveLongs<C>(regs, mem);
    Charge(MovemBlockCycles(bytes) + MovemCycles<K, ToMemory>);
  }
}
// Only the post-increment form takes the address past the block.
template <int K>
using MovemLongsEnd = std::conditional_t<K == EaPostInc, MovemLongsEndOf<uint32_t>, MovemLongsEndOf<>>;
template <int K, bool ToMemory, uint32_t... C>
constexpr std::array<MovemLongsEnd<K>, sizeof...(C)> MovemLongsEnds(std::integer_sequence<uint32_t, C...>) {
  if constexpr (K == EaPostInc) return {&MovemLongsDone<K, ToMemory, C, uint32_t>...};
  else return {&MovemLongsDone<K, ToMemory, C>...};
}
// By register count, 0-16.
template <int K, bool ToMemory>
inline constexpr auto kMovemLongsEnds = MovemLongsEnds<K, ToMemory>(std::make_integer_sequence<uint32_t, 17>{});
// The end for a run of `regs` register bytes (four a register): the entry
// regs / 4, taken at byte offset regs * 2 so that no shift is needed.
template <int K, bool ToMemory>
[[gnu::always_inline]] inline MovemLongsEnd<K> MovemLongsEndFor(std::size_t regs) {
  static_assert(sizeof(MovemLongsEnd<K>) == 8);
  MovemLongsEnd<K> end;
  std::memcpy(&end, reinterpret_cast<const uint8_t*>(kMovemLongsEnds<K, ToMemory>.data()) + regs * 2, sizeof end);
  return end;
}

// The opcode with the mask in bits 16-31, as the jump table's handlers have
// it: what a handler's fast path hands on to the general way, with the
// address and the page it found.
template <bool P>
[[gnu::always_inline]] inline uint32_t OpWithMask(uint32_t op, std::size_t mask) {
  if constexpr (P) return op;
  else return (op & 0xFFFF) | static_cast<uint32_t>(mask) << 16;
}

// A block whose registers make no run, or whose page does not serve it in
// place: run by run in place, or through the memory functions. The page is
// the handler's: the page of the byte below a for the pre-decrement form,
// the page of a for the others.
template <int S, int K>
[[gnu::noinline]] void MovemToMemoryAnyMask(uint32_t op, uint32_t a, uint8_t* page) {
  const uint32_t mask = op >> 16, n = op & 7;
  if constexpr (K == EaPreDec) {
    // Mask bits 0-7 name A7-A0, bits 8-15 name D7-D0; D0 lands lowest. The
    // block ends at a, in the page of the byte below it.
    const uint32_t top = M68kPageSize - 1 - PageOffset(a - 1);  // bytes from a to the page's end
    if (page && (a & 1) == 0 && MaskFits<S>(top, mask)) [[likely]] {
      uint8_t* const end = page + (M68kPageSize - top);
      uint8_t* const p = MovemRuns<S, false, true>(end, mask);
      return MovemDone<K, true>(n, a, static_cast<std::size_t>(end - p));
    }
  } else {
    // Mask bits 0-7 name D0-D7, bits 8-15 name A0-A7.
    if (page && (a & 1) == 0 && MaskFits<S>(PageOffset(a), mask)) [[likely]] {
      uint8_t* const start = page + PageOffset(a);
      uint8_t* const p = MovemRuns<S, false, false>(start, mask);
      return MovemDone<K, true>(n, a, static_cast<std::size_t>(p - start));
    }
  }
  return MovemToMemorySlow<S, K>(mask, a, n);
}

template <int S, int K, bool P = true>
void MovemToMemory(uint32_t op) {
  const std::size_t mask = FirstWord<P>(op);
  const std::size_t n = op & 7;
  const std::size_t run = kMaskRuns[mask];
  const std::size_t regs = RunRegisterBytes(run);
  const std::size_t bytes = RunBytes<S>(run);
  if constexpr (K == EaPreDec) {
    // The block ends at a, in the page of the byte below it. Mask bit i names
    // register 15 - i, so the run's registers end where its first bit's
    // register would start if the bits named registers straight.
    uint32_t* const an = reinterpret_cast<uint32_t*>(RegisterBytes() + offsetof(M68kContext, nA) + 4 * n);
    const uint32_t a = *an;
    uint8_t* const page = pM68kMap->pWritePages[PageOf(a - 1)];
    const uint32_t start = OffsetBelow(a, bytes);
    if (!page || OutOfPlace(start)) [[unlikely]]
      return MovemToMemoryAnyMask<S, K>(OpWithMask<P>(op, mask), a, page);
    // (16 - first is 1 + (first ^ 15) for a first register of 0-15.)
    uint8_t* const registersEnd = RegisterBytes() + 4 + 4 * (RunFirst(run) ^ 15);
    if constexpr (S == 4) {
      return MovemLongsEndFor<K, true>(regs)(page + start, registersEnd, an);
    } else {
      MovemRun<S, false>(page + start, static_cast<std::size_t>(registersEnd - RegisterBytes()) - regs, regs);
      return MovemDone<K, true>(n, a, bytes);
    }
  } else {
    const uint32_t a = EaAddress<K, S>(n);
    uint8_t* const page = pM68kMap->pWritePages[PageOf(a)];
    if (!page || OutOfPlaceFrom(a, bytes)) [[unlikely]]
      return MovemToMemoryAnyMask<S, K>(OpWithMask<P>(op, mask), a, page);
    if constexpr (S == 4) {
      return MovemLongsEndFor<K, true>(regs)(page + PageOffset(a), RegisterBytes() + 4 * RunFirst(run), nullptr);
    } else {
      MovemRun<S, false>(page + PageOffset(a), 4 * RunFirst(run), regs);
      return MovemDone<K, true>(n, a, bytes);
    }
  }
}

template <int K>
[[gnu::always_inline]] inline const uint8_t* const* MovemReadPages() {
  return EaIsPcRelative(K) ? pM68kMap->pFetchPages : pM68kMap->pReadPages;
}

template <int S, int K>
[[gnu::noinline]] void MovemToRegistersAnyMask(uint32_t op, uint32_t a, const uint8_t* page) {
  const uint32_t mask = op >> 16, n = op & 7;
  if (page && (a & 1) == 0 && MaskFits<S>(PageOffset(a), mask)) [[likely]] {
    // Mask bits 0-7 name D0-D7, bits 8-15 name A0-A7.
    const uint8_t* const start = page + PageOffset(a);
    const uint8_t* const p = MovemRuns<S, true, false>(start, mask);
    return MovemDone<K, false>(n, a, static_cast<std::size_t>(p - start));
  }
  return MovemToRegistersSlow<S, K>(mask, a, n);
}

template <int S, int K, bool P = true>
void MovemToRegisters(uint32_t op) {
  const std::size_t mask = FirstWord<P>(op);
  const std::size_t n = op & 7;
  const std::size_t run = kMaskRuns[mask];
  const std::size_t regs = RunRegisterBytes(run);
  const std::size_t bytes = RunBytes<S>(run);
  uint32_t* const an = reinterpret_cast<uint32_t*>(RegisterBytes() + offsetof(M68kContext, nA) + 4 * n);
  uint32_t a;
  if constexpr (K == EaPostInc) a = *an;
  else a = EaAddress<K, S>(n);
  const uint8_t* const page = MovemReadPages<K>()[PageOf(a)];
  if (!page || OutOfPlaceFrom(a, bytes)) [[unlikely]]
    return MovemToRegistersAnyMask<S, K>(OpWithMask<P>(op, mask), a, page);
  if constexpr (S == 4) {
    uint8_t* const mem = const_cast<uint8_t*>(page + PageOffset(a));
    uint8_t* const registers = RegisterBytes() + 4 * RunFirst(run);
    const auto end = MovemLongsEndFor<K, false>(regs);
    if constexpr (K == EaPostInc) return end(mem, registers, an, a + static_cast<uint32_t>(bytes));
    else return end(mem, registers, an);
  } else {
    MovemRun<S, true>(page + PageOffset(a), 4 * RunFirst(run), regs);
    return MovemDone<K, false>(n, a, bytes);
  }
}

}  // namespace

void M68kAddMovemPatterns(M68000PatternList& list) {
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
}
