// A whole CPS1 machine: the 68000 running a fixture program that draws all
// three scroll layers and 200 objects and moves them every frame, the Z80
// sound program keeping the YM2151 and the OKIM6295 busy, the frame drawn at
// 4 bytes a pixel and the sound made at 44,100 Hz. One iteration is 600
// frames; "fps" is frames per second of host time (60 is real time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_video.h"
#include "core/emu.h"

namespace {

constexpr int kFrames = 600;

std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream f(std::string(ZV_FIXTURE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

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
const EmuDriver* const kList[] = {&kMachine};

uint32_t Colour(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

void BM_CpsMachineCps1(benchmark::State& state) {
  program = Fixture("cps_machine.bin");
  soundProgram = Fixture("psnd_play.bin");
  if (program.empty() || soundProgram.empty()) {
    state.SkipWithError("the fixture programs were not built");
    return;
  }
  const EmuDriver* const* savedList = pEmuDriverList;
  const uint32_t savedLen = nEmuDriverListLen;
  pEmuDriverList = kList;
  nEmuDriverListLen = 1;
  EmuLibInit();
  nEmuActiveDriver = 0;
  std::vector<uint32_t> picture(384 * 224);
  std::vector<int16_t> sound(735 * 2);
  pEmuDraw = reinterpret_cast<uint8_t*>(picture.data());
  nEmuPitch = 384 * 4;
  nVidBytesPerPixel = 4;
  pEmuColourHook = Colour;
  nEmuSoundRate = 44100;
  nEmuSoundLen = 735;
  pEmuSoundOut = sound.data();
  if (EmuDrvInit() != 0) {
    state.SkipWithError("the machine did not start");
  } else {
    EmuDrvFrame();  // past the program's set-up
    for (auto _ : state) {
      for (int f = 0; f < kFrames; ++f) {
        EmuDrvFrame();
        ++nFrameCounter;
      }
      benchmark::DoNotOptimize(picture.data());
      benchmark::DoNotOptimize(sound.data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
    EmuDrvExit();
  }
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  pEmuColourHook = EmuDefaultColourHook;
  EmuLibExit();
  pEmuDriverList = savedList;
  nEmuDriverListLen = savedLen;
}
BENCHMARK(BM_CpsMachineCps1)->Unit(benchmark::kMillisecond);

}  // namespace
