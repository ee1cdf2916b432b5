// Z80 core speed: a loop mixing 8-bit ALU work, loads, indexed forms, calls,
// 16-bit loads and a block move, run in 1,000,000-cycle slices from mapped RAM.
// Counter MIPS: millions of emulated instructions per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "cpu/z80/z80.h"
#include "cpu/z80/z80_debug.h"

namespace {

constexpr uint16_t kLoop = 0x000E;

// Hand-assembled; every pass of the loop takes the same path.
const uint8_t kProgram[] = {
    0x31, 0x00, 0xF0,        // 0000 LD SP,0xF000
    0xDD, 0x21, 0x00, 0x80,  // 0003 LD IX,0x8000
    0xFD, 0x21, 0x00, 0x81,  // 0007 LD IY,0x8100
    0x01, 0x34, 0x12,        // 000B LD BC,0x1234
    0xDD, 0x7E, 0x01,        // 000E loop: LD A,(IX+1)
    0x80,                    // 0011 ADD A,B
    0xA9,                    // 0012 XOR C
    0xFD, 0x77, 0x02,        // 0013 LD (IY+2),A
    0x47,                    // 0016 LD B,A
    0xE6, 0x0F,              // 0017 AND 0x0F
    0x4F,                    // 0019 LD C,A
    0x3C,                    // 001A INC A
    0x87,                    // 001B ADD A,A
    0xCD, 0x40, 0x00,        // 001C CALL 0x0040
    0xDD, 0x34, 0x03,        // 001F INC (IX+3)
    0xCB, 0x11,              // 0022 RL C
    0x21, 0x00, 0x82,        // 0024 LD HL,0x8200
    0x11, 0x00, 0x83,        // 0027 LD DE,0x8300
    0xC5,                    // 002A PUSH BC
    0x01, 0x08, 0x00,        // 002B LD BC,8
    0xED, 0xB0,              // 002E LDIR
    0xC1,                    // 0030 POP BC
    0x18, 0xDB,              // 0031 JR loop
};
const uint8_t kSubroutine[] = {
    0xE5,              // 0040 PUSH HL
    0x2A, 0x00, 0x81,  // 0041 LD HL,(0x8100)
    0x19,              // 0044 ADD HL,DE
    0x22, 0x02, 0x81,  // 0045 LD (0x8102),HL
    0xE1,              // 0048 POP HL
    0xC9,              // 0049 RET
};

std::vector<uint8_t> gMemory(0x10000);

void Setup() {
  std::fill(gMemory.begin(), gMemory.end(), 0);
  std::memcpy(gMemory.data(), kProgram, sizeof kProgram);
  std::memcpy(gMemory.data() + 0x40, kSubroutine, sizeof kSubroutine);
  for (int i = 0; i < 0x100; ++i) gMemory[0x8200 + i] = static_cast<uint8_t>(i * 7);
  Z80DebugMapFlatRam(gMemory.data());
  Z80Reset();
  Z80SetIrq(-1);
}

// Instructions and cycles of one pass of the loop, by single steps (the loop
// has no EI, so each step is one instruction).
void MeasurePass(long& nInstructions, long& nCycles) {
  while (Z80DebugGet(Z80Reg::PC) != kLoop) Z80DebugStep();
  nInstructions = 0;
  nCycles = 0;
  do {
    nCycles += Z80DebugStep();
    ++nInstructions;
  } while (Z80DebugGet(Z80Reg::PC) != kLoop);
}

void BM_Z80Mix(benchmark::State& state) {
  Setup();
  long passInstructions = 0, passCycles = 0;
  MeasurePass(passInstructions, passCycles);
  long long cycles = 0;
  for (auto _ : state) {
    cycles += Z80Run(1'000'000);
  }
  const double instructions = static_cast<double>(cycles) * passInstructions / passCycles;
  state.counters["MIPS"] = benchmark::Counter(instructions / 1e6, benchmark::Counter::kIsRate);
  state.counters["cycles_per_pass"] = static_cast<double>(passCycles);
  state.counters["instructions_per_pass"] = static_cast<double>(passInstructions);
}
BENCHMARK(BM_Z80Mix)->Unit(benchmark::kMillisecond);

}  // namespace
