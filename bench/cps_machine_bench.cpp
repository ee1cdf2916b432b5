// A whole CPS1 machine: the 68000 running a fixture program that draws all
// three scroll layers and 200 objects and moves them every frame, the Z80
// sound program keeping the YM2151 and the OKIM6295 busy, the frame drawn at
// 4 bytes a pixel and the sound made at 44,100 Hz. One iteration is 600
// frames; "fps" is frames per second of host time (60 is real time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_state.h"
#include "boards/cps/cps_video.h"
#include "core/emu.h"
#include "machine_bench_run.h"

namespace {

std::vector<uint8_t> program, soundProgram;

// The machine's set-up without ROM files: the regions are filled directly.
int Init() {
  nCpsBoardGen = 1;
  nCpsProgramSize = 0x100000;
  nCpsGfxSize = 0x400000;
  nCpsSoundProgramSize = 0x10000;
  nCpsOkiSampleSize = 0x40000;
  if (CpsEngineAlloc() != 0) return 1;
  for (std::size_t a = 0; a < program.size(); ++a) pCpsProgram[a ^ 1] = program[a];
  std::copy(soundProgram.begin(), soundProgram.end(), pCpsSoundProgram);
  // Graphics with three bytes in four zero, so the layers and objects show
  // through each other; samples of noise.
  uint32_t x = 12345;
  for (int32_t i = 0; i < nCpsGfxSize; ++i) {
    x = x * 1664525u + 1013904223u;
    pCpsGfx[i] = (x >> 12) & 3 ? 0 : static_cast<uint8_t>(x >> 24);
  }
  for (int32_t i = 0; i < nCpsOkiSampleSize; ++i) {
    x = x * 1664525u + 1013904223u;
    pCpsOkiSamples[i] = static_cast<uint8_t>(x >> 24);
  }
  nCpsLayerCtrlReg = 0x66;
  nCpsScrollEnableMask[0] = 2;
  nCpsScrollEnableMask[1] = 4;
  nCpsScrollEnableMask[2] = 8;
  for (int i = 0; i < 4; ++i) nCpsPenMaskReg[i] = 0x68 + 2 * i;
  return CpsEngineStart();
}

int Exit() {
  CpsEngineStop();
  CpsEngineFree();
  nCpsGfxSize = nCpsProgramSize = nCpsSoundProgramSize = nCpsOkiSampleSize = 0;
  nCpsBoardGen = 0;
  return 0;
}

int NoRom(EmuRomInfo*, unsigned) { return 1; }
int NoName(char**, unsigned, int) { return 1; }
int NoInput(EmuInputInfo*, unsigned) { return 1; }

const EmuDriver kMachine{"benchcps1", "CPS1 machine benchmark", "", "Capcom", "CPS1", "1990", nullptr, nullptr,
                         EmuFlagWorking, 2, EmuHwCapcom << 24, nullptr, NoRom, NoName, NoInput, nullptr, Init,
                         Exit, CpsFrameCps1, CpsRedrawFrame, CpsScanState, &bCpsRecalcPalette, 384, 224, 4, 3};

void BM_CpsMachineCps1(benchmark::State& state) {
  program = zvbench::Fixture("cps_machine.bin");
  soundProgram = zvbench::Fixture("psnd_play.bin");
  if (program.empty() || soundProgram.empty()) {
    state.SkipWithError("the fixture programs were not built");
    return;
  }
  zvbench::RunMachine(state, kMachine);
}
BENCHMARK(BM_CpsMachineCps1)->Unit(benchmark::kMillisecond);

}  // namespace
