// A whole Cave machine (the Dangun Feveron board): the 68000 running a
// fixture program that fills a 16x16 layer with row scroll and an 8x8 layer,
// 512 zoom-format sprites (a quarter of them zoomed down or up), moves them
// every frame and idles in addq.l/bra between interrupts, with the
// YMZ280B's eight voices looping; the frame drawn at 4 bytes a pixel and the
// sound made at 44,100 Hz. One iteration is 600 frames; "fps" is frames per
// second of host time (60 is real time).
#include <benchmark/benchmark.h>

#include "boards/cave/drivers/cave_sets.h"
#include "machine_bench_run.h"

namespace {

void BM_CaveMachine(benchmark::State& state) {
  const std::vector<uint8_t> program = zvbench::Fixture("cave_machine.bin");
  if (program.empty() || program.size() > 0x100000) {
    state.SkipWithError("the fixture program was not built");
    return;
  }
  // The program's bytes at even and odd addresses: the two 512 KB ROMs.
  std::vector<uint8_t> even(0x80000), odd(0x80000);
  for (std::size_t a = 0; a < program.size(); ++a) (a & 1 ? odd : even)[a >> 1] = program[a];
  zvbench::ServeRoms({even, odd, zvbench::SparseBytes(0x400000, 1), zvbench::SparseBytes(0x400000, 2),
                      zvbench::SparseBytes(0x200000, 3), zvbench::SparseBytes(0x200000, 4),
                      zvbench::NoiseBytes(0x400000, 5)});
  const EmuDriver* set = EmuKitFindSet(CaveSets(), "dfeveron");
  if (!set) {
    state.SkipWithError("the set is not built");
    return;
  }
  zvbench::RunMachine(state, *set);
}
BENCHMARK(BM_CaveMachine)->Unit(benchmark::kMillisecond);

}  // namespace
