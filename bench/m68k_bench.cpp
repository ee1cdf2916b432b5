// 68000 core speed: a loop of register arithmetic, memory moves, MOVEM,
// shifts, a subroutine call and branches, run in frame-sized slices through
// M68kRun. Reports emulated instructions per second as MIPS.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cpu/m68000/m68k_debug.h"

namespace {

constexpr uint32_t kProgram = 0x400;
constexpr uint32_t kHandler = 0x300;
constexpr uint32_t kStack = 0x80000;

// The program at 0x400, as 68000 words.
constexpr uint16_t kCode[] = {
    0x7000,                  // 400 start: moveq   #0,d0
    0x3E3C, 0x03E7,          // 402        move.w  #999,d7
    0x41F9, 0x0001, 0x0000,  // 406        lea     $10000,a0
    0x43F9, 0x0002, 0x0000,  // 40c        lea     $20000,a1
    0xD081,                  // 412 loop:  add.l   d1,d0
    0x9642,                  // 414        sub.w   d2,d3
    0x5281,                  // 416        addq.l  #1,d1
    0x22D8,                  // 418        move.l  (a0)+,(a1)+
    0x3280,                  // 41a        move.w  d0,(a1)
    0x48E7, 0xF000,          // 41c        movem.l d0-d3,-(a7)
    0x4CDF, 0x000F,          // 420        movem.l (a7)+,d0-d3
    0xE38C,                  // 424        lsl.l   #1,d4
    0xC881,                  // 426        and.l   d1,d4
    0xB081,                  // 428        cmp.l   d1,d0
    0x4A47,                  // 42a        tst.w   d7
    0x6B02,                  // 42c        bmi.s   $430 (never taken)
    0x4E71,                  // 42e        nop
    0x2140, 0x0004,          // 430        move.l  d0,4(a0)
    0x6100, 0x0008,          // 434        bsr.w   sub
    0x51CF, 0xFFD8,          // 438        dbf     d7,loop
    0x60C2,                  // 43c        bra.s   start
    0x5285,                  // 43e sub:   addq.l  #1,d5
    0x4E75,                  // 440        rts
};

void PutWord(std::vector<uint8_t>& ram, uint32_t a, uint32_t v) { m68k::SetHostWord(&ram[a], v); }
void PutLong(std::vector<uint8_t>& ram, uint32_t a, uint32_t v) { m68k::SetHostLong(&ram[a], v); }

void BM_M68kMix(benchmark::State& state) {
  std::vector<uint8_t> ram(0x100000);
  PutLong(ram, 0, kStack);
  PutLong(ram, 4, kProgram);
  for (uint32_t v = 2; v < 64; ++v) PutLong(ram, v * 4, kHandler);
  PutWord(ram, kHandler, 0x4E73);  // rte
  for (uint32_t i = 0; i < std::size(kCode); ++i) PutWord(ram, kProgram + 2 * i, kCode[i]);

  M68kStartFlatRam(ram.data(), static_cast<uint32_t>(ram.size()));
  M68kReset();

  // Cycles per instruction of this loop, measured by single steps.
  constexpr int kCalibrationSteps = 200000;
  nM68000CyclesLeft = 0;
  for (int i = 0; i < kCalibrationSteps; ++i) M68kStep();
  const double cyclesPerInstruction = -static_cast<double>(nM68000CyclesLeft) / kCalibrationSteps;

  constexpr int kSlice = 200000;
  int64_t cycles = 0;
  for (auto _ : state) {
    cycles += M68kRun(kSlice);
    benchmark::ClobberMemory();
  }
  M68kClose();
  M68kExit();
  state.counters["MIPS"] =
      benchmark::Counter(static_cast<double>(cycles) / cyclesPerInstruction / 1e6, benchmark::Counter::kIsRate);
  state.counters["cycles/instr"] = cyclesPerInstruction;
}

}  // namespace

BENCHMARK(BM_M68kMix)->Unit(benchmark::kMillisecond);
