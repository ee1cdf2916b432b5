// Stepping and inspection of the open 68000, for the single-step suite
// runner, the benchmarks and the tests: one instruction at a time, SR and the
// full PC as the chip shows them, host-order access to mapped buffers and a
// one-call flat-RAM machine.
//
//   M68kStartFlatRam(ram, n)  one CPU, open, with n bytes of RAM at address 0
//   M68kStep()                run exactly one instruction
//   M68kGetSr / M68kSetSr     the status register as a word
//   M68kGetFullPc / M68kSetFullPc   the PC before masking to 24 bits
//   M68kGetOpcodeKind(w)      what the opcode table runs for a word
//   m68k::HostWord ...        68000 words and longs in a host buffer
#pragma once

#include <cstdint>
#include <cstring>

#include "cpu/m68000/m68k.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "host 16-bit order needs a little-endian host");

namespace m68k {

// 68000 words and longs in a host buffer held in host 16-bit order (see m68k.h).
inline uint32_t HostWord(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void SetHostWord(uint8_t* p, uint32_t v) {
  const uint16_t w = static_cast<uint16_t>(v);
  std::memcpy(p, &w, 2);
}
inline uint32_t HostLong(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return (v << 16) | (v >> 16);
}
inline void SetHostLong(uint8_t* p, uint32_t v) {
  const uint32_t w = (v << 16) | (v >> 16);
  std::memcpy(p, &w, 4);
}

}  // namespace m68k

// Makes one 68000 (M68kInit(1)), opens it and maps pRam, nSize bytes, at
// address 0 for reads, writes and fetches. nSize is a whole number of 1 KB
// pages, at most 16 MB. Returns 0, or 1 when the CPU cannot be made or the
// size cannot be mapped (then nothing is mapped).
int M68kStartFlatRam(uint8_t* pRam, uint32_t nSize);

// Runs exactly one instruction of the open CPU, with no interrupt check and no
// counter test; its cycles are subtracted from nM68000CyclesLeft.
void M68kStep();

// SR of the open CPU. Setting loads it as it stands (the always-zero bits
// dropped) and does not swap A7 between the stacks: set A7, USP and SSP to
// match.
uint32_t M68kGetSr();
void M68kSetSr(uint32_t nSr);

// The PC as last jumped to, before it was masked to the 24-bit bus. Setting it
// points the open CPU there: the PC masked, the fetch page re-derived.
uint32_t M68kGetFullPc();
void M68kSetFullPc(uint32_t nPc);

// What the opcode table of an initialised 68000 runs for an opcode word.
enum class M68kOpcodeKind { kIllegal, kLineA, kLineF, kInstruction };
M68kOpcodeKind M68kGetOpcodeKind(uint32_t nOpcode);
