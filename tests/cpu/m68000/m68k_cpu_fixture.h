// A 68000 with 64 KB of RAM at 0-0xFFFF (read, write and fetch), vectors
// pointing at small handlers, and helpers to place programs and run them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cpu/m68000/m68k_core.h"

namespace m68kcore {

// Every exception vector points at kVectorBase + 16 * vector, where a
// handler loops over seven NOPs; tests look at the frame and the PC.
inline constexpr uint32_t kVectorBase = 0x4000;
inline constexpr uint32_t kCode = 0x1000;
inline constexpr uint32_t kSsp = 0x8000;
inline constexpr uint32_t kUsp = 0x6000;

inline constexpr uint32_t HandlerOf(uint32_t vector) { return kVectorBase + 16 * vector; }

class CoreFixture : public ::testing::Test {
 protected:
  std::vector<uint8_t> ram = std::vector<uint8_t>(0x10000);

  void SetUp() override {
    ASSERT_EQ(M68kInit(1), 0);
    ASSERT_EQ(M68kOpen(0), 0);
    ASSERT_EQ(M68kMap(ram.data(), 0, 0xFFFF, 7), 0);
    for (uint32_t v = 0; v < 64; ++v) {
      PutLong(4 * v, HandlerOf(v));
      for (uint32_t i = 0; i < 14; i += 2) PutWord(HandlerOf(v) + i, 0x4E71);
      PutWord(HandlerOf(v) + 14, 0x60F0);  // bra.s back to the handler's start
    }
    PutLong(0, kSsp);
    PutLong(4, kCode);
  }
  void TearDown() override {
    M68kClose();
    M68kExit();
  }

  void PutWord(uint32_t a, uint32_t v) { m68k::SetHostWord(&ram[a], v); }
  void PutLong(uint32_t a, uint32_t v) { m68k::SetHostLong(&ram[a], v); }
  void PutByte(uint32_t a, uint32_t v) { ram[a ^ 1] = static_cast<uint8_t>(v); }
  uint32_t GetWord(uint32_t a) const { return m68k::HostWord(&ram[a]); }
  uint32_t GetLong(uint32_t a) const { return m68k::HostLong(&ram[a]); }
  uint32_t GetByte(uint32_t a) const { return ram[a ^ 1]; }

  // Places 68000 words at `at` (through the write map) and points the CPU there: supervisor mode,
  // mask `sr`, flags from the low byte of sr, A7 = kSsp, USP = kUsp.
  void Load(std::initializer_list<uint16_t> words, uint32_t sr = 0x2700, uint32_t at = kCode) {
    uint32_t a = at;
    for (uint16_t w : words) {
      M68kWriteWord(a, w);
      a += 2;
    }
    M68kWriteWord(a, 0x4E71);  // a NOP after the program
    M68kLive.nSrHigh = 0;
    M68kLive.nA[7] = 0;
    M68kLive.nSsp = kSsp;
    M68kLive.nUsp = kUsp;
    M68kLive.nA[7] = (sr & 0x2000) ? kSsp : kUsp;
    M68kLive.nSrHigh = (sr >> 8) & 0xA7;
    M68000SetCcr(sr & 0x1F);
    M68kLive.nPendingIrq = 0;
    M68kLive.nPc = at;
    nM68000FullPc = at;
    M68kRebase(at);
  }

  // Runs one instruction through M68kRun(0) and returns its cycles.
  int Step() { return M68kRun(0); }

  uint32_t Sr() const { return M68000GetSr(); }
  uint32_t& D(int n) { return M68kLive.nD[n]; }
  uint32_t& A(int n) { return M68kLive.nA[n]; }
  uint32_t Pc() const { return M68kLive.nPc; }
};

}  // namespace m68kcore
