// The sample-playing chips: one second at 44,100 Hz with every channel
// sounding, rendered in frame-sized slices as a board does. The "realtime"
// counter says how many seconds of sound one second of host time renders.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "core/sound/qsound/cps_qsound_seams.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/qsound/qsound.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSlice = kRate / 60;

template <typename Render>
void OneSecond(benchmark::State& state, Render render) {
  std::vector<int16_t> out(2 * kSlice);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kSlice) {
      const int n = done + kSlice <= kRate ? kSlice : kRate - done;
      render(out.data(), n);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

std::vector<uint8_t> Noise(std::size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 0x12345678;
  for (uint8_t& b : v) {
    x = x * 1664525 + 1013904223;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

// Four voices on one long phrase at the highest rate the boards use.
void BM_OKIM6295OneSecondFourVoices(benchmark::State& state) {
  nEmuSoundRate = kRate;
  nInterpolation = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> rom = Noise(0x40000);
  const uint8_t phrase[6] = {0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF};  // 0x400 .. 0x3FFFF
  for (int i = 0; i < 6; i++) rom[8 + i] = phrase[i];
  pOKIM6295SampleRom = rom.data();
  nOKIM6295SampleRomSize = static_cast<uint32_t>(rom.size());
  OKIM6295Init(0, 24242, 50.0f, false);
  OneSecond(state, [](int16_t* out, int n) {
    if (nOKIM6295Status[0] != 0xF) {
      OKIM6295Write(0, 0x81);
      OKIM6295Write(0, 0xF0);
    }
    OKIM6295Render(0, out, n);
  });
  OKIM6295Exit(0);
  pOKIM6295SampleRom = nullptr;
  nInterpolation = 1;
}
BENCHMARK(BM_OKIM6295OneSecondFourVoices)->Arg(1)->Arg(3)->ArgName("interpolation");

// Sixteen looping channels at different pitches across two banks.
void BM_QSoundOneSecondSixteenChannels(benchmark::State& state) {
  std::vector<uint8_t> region = Noise(0x200000);
  pCpsQsndSamples = region.data();
  nCpsQsndSampleSize = static_cast<int32_t>(region.size());
  nQSoundRate = kRate;
  QSoundReset();
  for (int k = 0; k < 16; k++) {
    QSoundWrite(8 * ((k + 15) & 15), k & 3);  // bank
    QSoundWrite(8 * k + 1, 0x100 * k);        // start
    QSoundWrite(8 * k + 5, 0x100 * k + 0x8000);
    QSoundWrite(8 * k + 4, 0x4000);  // loop
    QSoundWrite(8 * k + 6, 0x2000 + 0x400 * k);
    QSoundWrite(128 + k, 272 + 2 * k);
    QSoundWrite(8 * k + 2, 0x800 + 0x180 * k);  // pitch, keys on
  }
  OneSecond(state, [](int16_t* out, int n) { QSoundRender(out, n); });
  QSoundReset();
  nQSoundRate = 0;
  QSoundExit();
  pCpsQsndSamples = nullptr;
  nCpsQsndSampleSize = 0;
}
BENCHMARK(BM_QSoundOneSecondSixteenChannels);

// Eight looping channels between 22 and 44 thousand nibbles a second.
void BM_YMZ280BOneSecondEightChannels(benchmark::State& state) {
  nEmuSoundRate = kRate;
  nInterpolation = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> rom = Noise(0x400000);
  pYMZ280BSampleRom = rom.data();
  nYMZ280BSampleRomSize = static_cast<uint32_t>(rom.size());
  YMZ280BInit(nullptr, 3);
  auto write = [](int reg, unsigned v) {
    nYMZ280BRegister = reg;
    YMZ280BWrite(v);
  };
  write(0xFF, 0x80);
  for (int j = 0; j < 8; j++) {
    const uint32_t start = 0x80000u * j, loop = start + 0x100, end = start + 0x40000;
    const uint32_t addr[4] = {start, loop, end, end};
    for (int a = 0; a < 4; a++) {
      write(0x20 + 4 * j + a, addr[a] >> 16);
      write(0x40 + 4 * j + a, (addr[a] >> 8) & 0xFF);
      write(0x60 + 4 * j + a, addr[a] & 0xFF);
    }
    write(0x02 + 4 * j, 0x80 + 0x10 * j);
    write(0x03 + 4 * j, 2 * j);
    write(0x00 + 4 * j, 127 + 16 * j);
    write(0x01 + 4 * j, 0x90);  // key on, looping
  }
  OneSecond(state, [](int16_t* out, int n) { YMZ280BRender(out, n); });
  YMZ280BExit();
  pYMZ280BSampleRom = nullptr;
  nInterpolation = 1;
}
BENCHMARK(BM_YMZ280BOneSecondEightChannels)->Arg(1)->Arg(3)->ArgName("interpolation");

}  // namespace
