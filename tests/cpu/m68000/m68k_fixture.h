// A small 68000 machine for the tests: 64 KB of RAM at 0-0xFFFF (read, write
// and fetch), reset vectors SSP = 0x8000 and PC = 0x1000, every other vector
// pointing at a small handler, and helpers to place programs and run them.
// A test that wants to see the data accesses an instruction makes calls
// LogBoardPage(): the page at kLogged is then served by logging board
// handlers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cpu/m68000/m68k_debug.h"

namespace m68ktest {

inline constexpr uint32_t kCode = 0x1000;      // where programs are loaded
inline constexpr uint32_t kSsp = 0x8000;       // supervisor stack
inline constexpr uint32_t kStack = kSsp;
inline constexpr uint32_t kUsp = 0x6000;       // user stack
inline constexpr uint32_t kLogged = 0x100000;  // page served by the logging handlers

// Every exception vector points at kVectorBase + 16 * vector, where a
// handler loops over seven NOPs; tests look at the frame and the PC.
inline constexpr uint32_t kVectorBase = 0x4000;
inline constexpr uint32_t HandlerOf(uint32_t vector) { return kVectorBase + 16 * vector; }

// One data access that reached the board handlers.
struct Access {
  char kind;      // 'r' or 'w'
  int size;       // 1, 2 or 4
  uint32_t addr;
  uint32_t value;
  uint32_t pc;    // the context's PC during the access
  bool operator==(const Access&) const = default;
};

// Condition codes as the 68000 shows them: X N Z V C in bits 4-0.
inline constexpr uint32_t kC = 1, kV = 2, kZ = 4, kN = 8, kX = 16;

class CpuFixture : public ::testing::Test {
 public:
  std::vector<uint8_t> ram = std::vector<uint8_t>(0x10000);

  void SetUp() override {
    ASSERT_EQ(M68kStartFlatRam(ram.data(), static_cast<uint32_t>(ram.size())), 0);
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

  // Serves the page at kLogged by handlers that log every access, and resets
  // the CPU (A7 = kSsp, PC = kCode, supervisor mode, mask 7).
  void LogBoardPage() {
    Log().clear();
    LoggedMem().assign(M68kPageSize, 0);
    pM68kMap->pReadByte = [](uint32_t a) { return LoggedRead(1, a); };
    pM68kMap->pReadWord = [](uint32_t a) { return LoggedRead(2, a); };
    pM68kMap->pReadLong = [](uint32_t a) { return LoggedRead(4, a); };
    pM68kMap->pWriteByte = [](uint32_t a, uint32_t v) { LoggedWrite(1, a, v); };
    pM68kMap->pWriteWord = [](uint32_t a, uint32_t v) { LoggedWrite(2, a, v); };
    pM68kMap->pWriteLong = [](uint32_t a, uint32_t v) { LoggedWrite(4, a, v); };
    M68kSetIrq(0);
    M68kReset();
  }

  // The RAM buffer seen directly, in 68000 order.
  void PutWord(uint32_t a, uint32_t v) { m68k::SetHostWord(&ram[a], v); }
  void PutLong(uint32_t a, uint32_t v) { m68k::SetHostLong(&ram[a], v); }
  void PutByte(uint32_t a, uint32_t v) { ram[a ^ 1] = static_cast<uint8_t>(v); }
  uint32_t GetWord(uint32_t a) const { return m68k::HostWord(&ram[a]); }
  uint32_t GetLong(uint32_t a) const { return m68k::HostLong(&ram[a]); }
  uint32_t GetByte(uint32_t a) const { return ram[a ^ 1]; }

  // Memory through the open CPU's maps and handlers.
  static uint32_t Byte(uint32_t a) { return M68kReadByte(a); }
  static uint32_t Word(uint32_t a) { return M68kReadWord(a); }
  static uint32_t Long(uint32_t a) { return M68kReadLong(a); }
  static void SetByte(uint32_t a, uint32_t v) { M68kWriteByte(a, v); }
  static void SetWord(uint32_t a, uint32_t v) { M68kWriteWord(a, v); }
  static void SetLong(uint32_t a, uint32_t v) { M68kWriteLong(a, v); }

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
    M68kSetSr(sr);
    M68kLive.nPendingIrq = 0;
    M68kSetFullPc(at);
  }

  // Writes words at kCode (or at `at`) and points the PC there, keeping the
  // registers, SR and stacks as they are.
  void Place(const std::vector<uint16_t>& words, uint32_t at = kCode) {
    uint32_t a = at;
    for (uint16_t w : words) {
      M68kWriteWord(a, w);
      a += 2;
    }
    M68kLive.nPc = at;
    M68kRebase(at);
  }
  // Places and runs one instruction.
  int Run(const std::vector<uint16_t>& words) {
    Place(words);
    return Step();
  }

  // Runs one instruction through M68kRun(0) and returns its cycles.
  int Step() { return M68kRun(0); }

  uint32_t Sr() const { return M68kGetSr(); }
  uint32_t& D(int n) { return M68kLive.nD[n]; }
  uint32_t& A(int n) { return M68kLive.nA[n]; }
  uint32_t Pc() const { return M68kLive.nPc; }

  // X N Z V C of the open CPU, and setting them.
  static uint32_t Ccr() {
    const uint32_t f = M68kLive.nCcrFlags;
    return (M68kLive.nX & 1) << 4 | ((f >> 7) & 1) << 3 | ((f >> 6) & 1) << 2 | ((f >> 11) & 1) << 1 | (f & 1);
  }
  static void SetCcr(uint32_t ccr) {
    M68kLive.nCcrFlags = (ccr & kC) | ((ccr & kV) ? 0x800 : 0) | ((ccr & kZ) ? 0x40 : 0) | ((ccr & kN) ? 0x80 : 0);
    M68kLive.nX = (ccr >> 4) & 1;
  }

  // Runs the word (with zero words after it) and tells whether it took the
  // illegal-instruction exception, stacking its own address.
  bool IsIllegal(uint16_t opcode) {
    constexpr uint32_t kIllegalHandler = 0x3000;
    SetLong(4 * 4, kIllegalHandler);
    for (int n = 0; n < 7; ++n) A(n) = 0x2000;
    A(7) = kStack;
    M68kLive.nSrHigh = 0x27;
    Place({opcode, 0, 0, 0, 0});
    Step();
    return Pc() == kIllegalHandler && A(7) == kStack - 6 && Long(kStack - 4) == kCode;
  }

  // Accesses that went to the logging page since the last clear.
  static std::vector<Access>& Log() {
    static std::vector<Access> log;
    return log;
  }
  // M68kCyclesSoFar() at the most recent logged access.
  static int& CyclesAtAccess() {
    static int cycles = 0;
    return cycles;
  }

 private:
  static std::vector<uint8_t>& LoggedMem() {
    static std::vector<uint8_t> mem;
    return mem;
  }
  static uint32_t Peek(int size, uint32_t a) {
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | LoggedMem()[(a + i) & (M68kPageSize - 1)];
    return v;
  }
  static uint32_t LoggedRead(int size, uint32_t a) {
    const uint32_t v = Peek(size, a);
    Log().push_back({'r', size, a, v, M68kLive.nPc});
    CyclesAtAccess() = M68kCyclesSoFar();
    return v;
  }
  static void LoggedWrite(int size, uint32_t a, uint32_t v) {
    Log().push_back({'w', size, a, v, M68kLive.nPc});
    CyclesAtAccess() = M68kCyclesSoFar();
    for (int i = size - 1; i >= 0; --i, v >>= 8) LoggedMem()[(a + i) & (M68kPageSize - 1)] = static_cast<uint8_t>(v);
  }
};

}  // namespace m68ktest
