// The CPS sound boards: one emulated second (60 frames, each run in the four
// parts the CPS1 frame loop gives) of the board's Z80 running a fixture
// program that keeps every channel sounding, with its chips, at 44,100 Hz.
// The "realtime" counter says how many emulated seconds one second of host
// time runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/sound/psnd_board.h"
#include "boards/cps/sound/qsnd_board.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/qsound/qsound.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/z80/z80.h"

namespace {

constexpr int kRate = 44100;
constexpr int kLen = 735;

std::vector<uint8_t> Fixture(const char* szName) {
  std::ifstream f(std::string(ZV_FIXTURE_DIR) + "/" + szName, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Noise(std::size_t n, uint32_t x) {
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

void OneSecond(benchmark::State& state, int (*run)(int, int)) {
  std::vector<int16_t> out(2 * kLen);
  for (auto _ : state) {
    for (int f = 0; f < 60; f++) {
      pEmuSoundOut = out.data();
      for (int i = 0; i < 4; i++) run(256 * i, 256 * (i + 1));
      pEmuSoundOut = nullptr;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void StartSound() {
  nEmuSoundRate = kRate;
  nEmuSoundLen = kLen;
  nEmuFrameRate = 6000;
}

void StopSound() {
  nEmuSoundRate = nEmuSoundLen = 0;
  pEmuSoundOut = nullptr;
}

// Eight FM channels held on and four ADPCM voices restarted as they end.
void BM_CpsPsndBoardOneSecond(benchmark::State& state) {
  const std::vector<uint8_t> prog = Fixture("psnd_play.bin");
  if (prog.empty()) {
    state.SkipWithError("psnd_play.bin was not assembled");
    return;
  }
  nCpsBoardGen = 1;
  nCpsSoundProgramSize = 0x8000;
  nCpsOkiSampleSize = CpsOkiWindowSize;
  CpsEngineAlloc();
  std::copy_n(prog.begin(), std::min<std::size_t>(prog.size(), 0x8000), pCpsSoundProgram);
  std::vector<uint8_t> samples = Noise(CpsOkiWindowSize, 7);
  const uint8_t phrase[6] = {0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF};  // bytes 0x400 .. 0x3FFFF
  std::fill_n(samples.begin(), 0x400, 0);
  std::copy_n(phrase, 6, samples.begin() + 8);
  std::copy(samples.begin(), samples.end(), pCpsOkiSamples);
  StartSound();
  PsndBoardStart();
  Z80Reset();
  OneSecond(state, PsndBoardRun);
  // What sounded at the end: keyed-on FM channels and playing ADPCM voices.
  int voices = std::popcount(static_cast<unsigned>(nOKIM6295Status[0] & 0x0F));
  for (int c = 0; c < 8; c++) voices += pYM2151Chips && pYM2151Chips[0].Oper[c].bKeyOn ? 1 : 0;
  state.counters["voices"] = voices;
  PsndBoardStop();
  CpsEngineFree();
  StopSound();
  nCpsBoardGen = nCpsSoundProgramSize = nCpsOkiSampleSize = 0;
}
BENCHMARK(BM_CpsPsndBoardOneSecond)->Unit(benchmark::kMillisecond);

// All sixteen QSound channels looping over the sample region, set up by
// register writes queued for the Z80 in shared RAM.
void BM_CpsQsndBoardOneSecond(benchmark::State& state) {
  const std::vector<uint8_t> prog = Fixture("qsnd_play.bin");
  if (prog.empty()) {
    state.SkipWithError("qsnd_play.bin was not assembled");
    return;
  }
  std::vector<uint8_t> region(0x20000);
  std::copy(prog.begin(), prog.end(), region.begin());
  std::vector<uint8_t> samples = Noise(0x100000, 3);
  std::vector<uint8_t> ramC0(0x1000), ramF0(0x1000);
  nCpsBoardGen = 2;
  nCpsSoundProgramSize = static_cast<int32_t>(region.size());
  pCpsSoundProgram = region.data();
  pCpsQsndSamples = samples.data();
  nCpsQsndSampleSize = static_cast<int32_t>(samples.size());
  pCpsZRamC0 = ramC0.data();
  pCpsZRamF0 = ramF0.data();
  int n = 0;
  auto queue = [&](int reg, unsigned value) {
    ramC0[0x10 + 3 * n] = static_cast<uint8_t>(reg);
    ramC0[0x11 + 3 * n] = static_cast<uint8_t>(value >> 8);
    ramC0[0x12 + 3 * n] = static_cast<uint8_t>(value);
    n++;
  };
  for (int c = 0; c < 16; c++) {
    queue(((c + 15) & 15) * 8, static_cast<unsigned>(c & 15));  // bank c: the channel's own 64 KB
    queue(c * 8 + 1, 0x0000);
    queue(c * 8 + 5, 0xFFFF);
    queue(c * 8 + 4, 0x8000);
    queue(c * 8 + 6, 0x2000);
    queue(128 + c, 0x0110 + 2 * static_cast<unsigned>(c));
    queue(c * 8 + 2, 0x0800 + 0x100 * static_cast<unsigned>(c));
  }
  ramC0[0] = static_cast<uint8_t>(n);
  StartSound();
  QsndBoardStart();
  Z80Reset();
  OneSecond(state, QsndBoardRun);
  state.counters["voices"] = static_cast<double>(
      std::count_if(std::begin(QChan), std::end(QChan), [](const QSoundChannel& c) { return c.bKeyOn != 0; }));
  QsndBoardStop();
  StopSound();
  pCpsZRamC0 = pCpsZRamF0 = nullptr;
  pCpsSoundProgram = pCpsQsndSamples = nullptr;
  nCpsBoardGen = nCpsSoundProgramSize = nCpsQsndSampleSize = 0;
}
BENCHMARK(BM_CpsQsndBoardOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
