// A whole Toaplan GP9001 machine (the Truxton II board): the 68000 running a
// fixture program that fills all three layers, 256 sprites and the text
// layer over a background that is not black, moves them every frame and
// idles in addq.l/bra between interrupts, with the YM2151's eight voices
// and the OKIM6295's four playing; the frame drawn at 4 bytes a pixel and
// the sound made at 44,100 Hz. One iteration is 600 frames; "fps" is frames
// per second of host time (60 is real time).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "boards/toaplan/drivers/toa_sets.h"
#include "machine_bench_run.h"

namespace {

void BM_ToaMachineGp9001(benchmark::State& state) {
  std::vector<uint8_t> program = zvbench::Fixture("toa_machine.bin");
  if (program.empty() || program.size() > 0x80000) {
    state.SkipWithError("the fixture program was not built");
    return;
  }
  program.resize(0x80000);
  // Samples: phrase 1 from 0x400 to the end of the first 256 KB.
  std::vector<uint8_t> samples = zvbench::NoiseBytes(0x80000, 3);
  std::fill_n(samples.begin(), 0x400, 0);
  const uint8_t phrase[6] = {0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF};
  std::copy_n(phrase, 6, samples.begin() + 8);
  zvbench::ServeRoms({program, zvbench::SparseBytes(0x100000, 1), zvbench::SparseBytes(0x100000, 2), samples});
  const EmuDriver* set = EmuKitFindSet(ToaSets(), "truxton2");
  if (!set) {
    state.SkipWithError("the set is not built");
    return;
  }
  zvbench::RunMachine(state, *set);
}
BENCHMARK(BM_ToaMachineGp9001)->Unit(benchmark::kMillisecond);

}  // namespace
