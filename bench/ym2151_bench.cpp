// YM2151: one second of eight sounding channels at 44,100 Hz, rendered in
// frame-sized slices as a board does. One iteration is one second of sound,
// so x_realtime is how many times faster than real time the chip runs. Every
// iteration resets the chip and keys the voices on again, so each renders the
// same second: the voices never decay into silence over a long run.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/sound/ym2151/ym2151.h"

namespace {

// Eight four-operator voices, one per connection, all operators sounding,
// both timers running with interrupts. With bLfo every channel also takes
// the LFO's phase and amplitude modulation.
void EightChannels(bool bLfo) {
  YM2151Write(0, 0x18, 0xC4);
  YM2151Write(0, 0x19, 40);         // AMD
  YM2151Write(0, 0x19, 0x80 | 30);  // PMD
  for (int c = 0; c < 8; c++) {
    YM2151Write(0, 0x20 + c, 0xC0 | (5 << 3) | c);
    YM2151Write(0, 0x28 + c, 0x30 + 6 * c);
    YM2151Write(0, 0x38 + c, bLfo ? 0x21 : 0x00);
    for (int k = 0; k < 4; k++) {
      const int s = c + 8 * k;
      YM2151Write(0, 0x40 + s, 0x10 + k + 1);
      YM2151Write(0, 0x60 + s, k == 3 ? 4 : 24);
      YM2151Write(0, 0x80 + s, 0x1C);
      YM2151Write(0, 0xA0 + s, 0x80 | 4);
      YM2151Write(0, 0xC0 + s, 2);
      YM2151Write(0, 0xE0 + s, 0x24);
    }
    YM2151Write(0, 0x08, 0x78 | c);
  }
  YM2151Write(0, 0x10, 0xC0);
  YM2151Write(0, 0x12, 0xC0);
  YM2151Write(0, 0x14, 0x0F);
}

void RenderOneSecond(benchmark::State& state, bool bLfo) {
  constexpr int kRate = 44100;
  constexpr int kSlice = kRate / 60;
  YM2151Init(1, 3579545, kRate);
  std::vector<int16_t> left(kSlice), right(kSlice);
  int16_t* bufs[2] = {left.data(), right.data()};
  for (auto _ : state) {
    YM2151Reset(0);
    EightChannels(bLfo);
    for (int done = 0; done < kRate; done += kSlice) {
      YM2151Render(0, bufs, done + kSlice <= kRate ? kSlice : kRate - done);
      if (YM2151ReadStatus(0)) YM2151Write(0, 0x14, 0x3F);
    }
    benchmark::DoNotOptimize(left.data());
    benchmark::ClobberMemory();
  }
  YM2151Exit();
  state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_YM2151OneSecondEightChannels(benchmark::State& state) { RenderOneSecond(state, false); }
void BM_YM2151OneSecondEightChannelsLfo(benchmark::State& state) { RenderOneSecond(state, true); }
BENCHMARK(BM_YM2151OneSecondEightChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YM2151OneSecondEightChannelsLfo)->Unit(benchmark::kMillisecond);

}  // namespace
