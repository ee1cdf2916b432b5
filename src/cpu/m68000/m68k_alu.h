// Flag, decimal, shift and division arithmetic of the 68000 instruction families,
// as functions of their operands: results at the operation's size and the
// flag images they leave (C bit 0, Z bit 6, N bit 7, V bit 11). They touch no
// CPU state; the handlers wrap them with operand fetch and store. Where an
// operation defines X, X equals the image's bit 0 and the handler stores the
// whole image into the X word.
#pragma once

#include <cstdint>
#include <type_traits>

#include "cpu/m68000/m68k_core.h"

namespace m68kalu {

using m68k::FlagC;
using m68k::FlagN;
using m68k::FlagV;
using m68k::FlagZ;
using m68k::FlagsNZ;

// The flag helpers of the hot handlers are always inlined: they are a few
// instructions each, and a call would cost more than their work.

// Flags of r = d + s (+ X when WithX) at size S, with d and s zero-extended
// from the size and r the sum before it is cut to the size.
template <int S, bool WithX = false>
[[gnu::always_inline]] inline uint32_t AddFlags(uint32_t d, uint32_t s, uint32_t r) {
  constexpr int top = m68k::SizeBits<S> - 1;
  uint32_t c;
  if constexpr (S != 4) c = (r >> m68k::SizeBits<S>) & 1;
  else if constexpr (WithX) c = ((d & s) | (~r & (d | s))) >> 31;
  else c = r < d ? 1u : 0u;
  const uint32_t v = (((d ^ r) & (s ^ r)) >> top) & 1;
  return FlagsNZ<S>(r) | c | (v << 11);
}

// Flags of r = d - s (- X when WithX) at size S, d and s zero-extended, r not
// yet cut.
template <int S, bool WithX = false>
[[gnu::always_inline]] inline uint32_t SubFlags(uint32_t d, uint32_t s, uint32_t r) {
  constexpr int top = m68k::SizeBits<S> - 1;
  uint32_t c;
  if constexpr (S != 4) c = (r >> m68k::SizeBits<S>) & 1;
  else if constexpr (WithX) c = ((s & ~d) | (r & ~d) | (s & r)) >> 31;
  else c = d < s ? 1u : 0u;
  const uint32_t v = (((d ^ s) & (d ^ r)) >> top) & 1;
  return FlagsNZ<S>(r) | c | (v << 11);
}

// r = d + s or d - s (Sub) at size S, d and s zero-extended from the size;
// the result cut to the size, its flag image in f. The image's bits are the
// x86 flag bits (CF 0, ZF 6, SF 7, OF 11), so on x86-64 the flags at every
// size are those of the host operation of that size; otherwise the overflow
// comes from the compiler's checked arithmetic.
template <int S, bool Sub>
[[gnu::always_inline]] inline uint32_t AddSub(uint32_t d, uint32_t s, uint32_t& f) {
#if defined(__x86_64__)
  // The byte and word forms work on the low part of the registers. LAHF puts
  // SF, ZF and CF in AH and SETO puts OF in AL; swapping the two bytes and
  // moving OF up three bits lays them out as the image (its other bits keep
  // what LAHF and the register leave there).
  if constexpr (S == 4) {
    if constexpr (Sub) asm("subl %2, %0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
    else asm("addl %2, %0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
  } else if constexpr (S == 2) {
    if constexpr (Sub) asm("subw %w2, %w0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
    else asm("addw %w2, %w0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
  } else {
    if constexpr (Sub) asm("subb %b2, %b0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
    else asm("addb %b2, %b0\n\tlahf\n\tseto %%al\n\trolw $8, %%ax\n\tshlb $3, %%ah" : "+r"(d), "=&a"(f) : "r"(s) : "cc");
  }
  return d & m68k::SizeMask<S>;
#else
  {
    using Signed = std::conditional_t<S == 1, int8_t, std::conditional_t<S == 2, int16_t, int32_t>>;
    const auto sd = static_cast<Signed>(d), ss = static_cast<Signed>(s);
    Signed sr;
    const bool v = Sub ? __builtin_sub_overflow(sd, ss, &sr) : __builtin_add_overflow(sd, ss, &sr);
    const uint32_t r = static_cast<uint32_t>(sr) & m68k::SizeMask<S>;
    uint32_t c;
    if constexpr (S == 4) c = Sub ? (d < s ? 1u : 0u) : (r < d ? 1u : 0u);
    else c = ((Sub ? d - s : d + s) >> m68k::SizeBits<S>) & 1;
    f = FlagsNZ<S>(r) | c | static_cast<uint32_t>(v) << 11;
    return r;
  }
#endif
}

// The X forms (ADDX, SUBX, NEGX) clear Z on a non-zero result and keep the
// previous Z on a zero one.
[[gnu::always_inline]] inline uint32_t KeepZ(uint32_t newFlags, uint32_t oldFlags) {
  return (newFlags & ~FlagZ) | (newFlags & oldFlags & FlagZ);
}

// ---------------------------------------------------------------------------
// Packed decimal. Each digit is corrected by the carry or borrow out of it,
// which gives the decimal result for decimal digits and, for digits 10 to 15,
// what the processor's adder produces.

struct BcdOut {
  uint32_t r;      // result byte
  uint32_t carry;  // decimal carry or borrow (0 or 1)
  uint32_t v;      // V as the adder leaves it (0 or 1)
};

// d + s + x in decimal.
inline BcdOut BcdAdd(uint32_t d, uint32_t s, uint32_t x) {
  d &= 0xFF;
  s &= 0xFF;
  const uint32_t t = d + s + (x & 1u);
  // Carries out of the units (bit 3) and tens (bit 7) digits of the binary sum.
  const uint32_t binCarry = ((d & s) | (~t & d) | (~t & s)) & 0x88u;
  // Digits above 9 that did not carry: adding 6 to them carries.
  const uint32_t decCarry = (((t + 0x66u) ^ t) & 0x110u) >> 1;
  const uint32_t carries = binCarry | decCarry;
  const uint32_t correction = carries - (carries >> 2);  // 6 per carrying digit
  const uint32_t r = t + correction;
  return {r & 0xFFu, ((carries | (t & ~r)) >> 7) & 1u, ((~t & r) >> 7) & 1u};
}

// d - s - x in decimal.
inline BcdOut BcdSub(uint32_t d, uint32_t s, uint32_t x) {
  d &= 0xFF;
  s &= 0xFF;
  const uint32_t t = (d - s - (x & 1u)) & 0xFFu;
  // Borrows out of the units (bit 3) and tens (bit 7) digits.
  const uint32_t borrows = ((~d & s) | (t & ~d) | (t & s)) & 0x88u;
  const uint32_t correction = borrows - (borrows >> 2);  // 6 per borrowing digit
  const uint32_t r = (t - correction) & 0xFFu;
  return {r, ((borrows | (~t & r)) >> 7) & 1u, ((t & ~r) >> 7) & 1u};
}

// ---------------------------------------------------------------------------
// Shifts and rotates on a register operand by a count of 0 to 63 (memory
// forms use a count of 1). No loop over the count: each case is a fixed
// number of steps.

enum class ShiftOp { kAs, kLs, kRox, kRo };

struct ShiftOut {
  uint32_t r;      // result at the size
  uint32_t flags;  // flag image
  bool setX;       // X takes C (the image's bit 0)
};

template <int Bytes, ShiftOp Op, bool Left>
inline ShiftOut Shift(uint32_t d, uint32_t n, uint32_t x) {
  constexpr uint32_t s = m68k::SizeBits<Bytes>;
  constexpr uint32_t mask = m68k::SizeMask<Bytes>;
  d &= mask;
  x &= 1u;
  if (n == 0) {
    // Operand unchanged, V clear, X kept; C is X for the rotates through X.
    const uint32_t c = (Op == ShiftOp::kRox) ? x : 0u;
    return {d, FlagsNZ<Bytes>(d) | c, false};
  }
  uint32_t r = 0;
  uint32_t c = 0;
  uint32_t v = 0;
  bool setX = true;
  if constexpr (Op == ShiftOp::kAs || Op == ShiftOp::kLs) {
    if constexpr (Left) {
      r = n >= s ? 0u : static_cast<uint32_t>((uint64_t{d} << n) & mask);
      c = n <= s ? (d >> (s - n)) & 1u : 0u;
      if constexpr (Op == ShiftOp::kAs) {
        if (n < s) {
          // The top n + 1 bits must all be equal for the sign to survive.
          const uint32_t top = static_cast<uint32_t>(((uint64_t{1} << (n + 1)) - 1) << (s - n - 1));
          const uint32_t bits = d & top;
          v = (bits != 0 && bits != top) ? 1u : 0u;
        } else {
          v = d != 0 ? 1u : 0u;
        }
      }
    } else if constexpr (Op == ShiftOp::kAs) {
      const int64_t sd = static_cast<int32_t>(m68k::SignExtend<Bytes>(d));
      const uint32_t sign = (d >> (s - 1)) & 1u;
      r = n >= s ? (sign ? mask : 0u) : static_cast<uint32_t>(sd >> n) & mask;
      c = n <= s ? (d >> (n - 1)) & 1u : sign;
    } else {
      r = n >= s ? 0u : d >> n;
      c = n <= s ? (d >> (n - 1)) & 1u : 0u;
    }
  } else if constexpr (Op == ShiftOp::kRox) {
    // X:d as an s + 1 bit value, X above the top bit.
    const uint32_t len = s + 1;
    uint32_t k = n % len;
    if (k == 0) {
      return {d, FlagsNZ<Bytes>(d) | x, false};
    }
    if (!Left) k = len - k;
    const uint64_t all = (uint64_t{1} << len) - 1;
    const uint64_t val = (uint64_t{x} << s) | d;
    const uint64_t rot = ((val << k) | (val >> (len - k))) & all;
    r = static_cast<uint32_t>(rot) & mask;
    c = static_cast<uint32_t>(rot >> s) & 1u;
  } else {
    const uint32_t k = n % s;
    if (k == 0) {
      r = d;
    } else {
      const uint32_t lk = Left ? k : s - k;
      r = static_cast<uint32_t>(((uint64_t{d} << lk) | (d >> (s - lk))) & mask);
    }
    c = Left ? (r & 1u) : (r >> (s - 1)) & 1u;
    setX = false;
  }
  return {r, FlagsNZ<Bytes>(r) | c | (v ? FlagV : 0u), setX};
}

// ---------------------------------------------------------------------------
// Division of a 32-bit dividend by a 16-bit divisor (not zero).

struct DivOut {
  bool overflow;  // quotient does not fit 16 bits: the register stays
  uint32_t r;     // remainder << 16 | quotient
  uint32_t flags; // N, Z from the quotient word (V, C clear) when not overflowed
};

inline DivOut DivU(uint32_t dividend, uint32_t divisor) {
  divisor &= 0xFFFF;
  const uint32_t q = dividend / divisor;
  if (q > 0xFFFF) return {true, 0, 0};
  const uint32_t m = dividend % divisor;
  return {false, (m << 16) | q, FlagsNZ<2>(q)};
}

inline DivOut DivS(uint32_t dividend, uint32_t divisor) {
  const int64_t a = static_cast<int32_t>(dividend);
  const int64_t b = static_cast<int16_t>(divisor & 0xFFFF);
  const int64_t q = a / b;  // truncates toward zero; 64 bits hold -2^31 / -1
  if (q < -32768 || q > 32767) return {true, 0, 0};
  const int64_t m = a - q * b;
  const uint32_t qw = static_cast<uint32_t>(q) & 0xFFFF;
  return {false, ((static_cast<uint32_t>(m) & 0xFFFF) << 16) | qw, FlagsNZ<2>(qw)};
}

}  // namespace m68kalu
