// The CPS tile renderers on whole layers at 4 bytes a pixel: a full screen of
// scroll2 with row scroll, and a full scroll1 text screen. The fps counter is
// layer draws per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_scroll13.h"
#include "boards/cps/render/cps_scroll2.h"
#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"

namespace {

struct Rig {
  std::vector<uint8_t> gfx = std::vector<uint8_t>(0x400000);
  std::vector<uint16_t> map = std::vector<uint16_t>(0x2000);
  std::vector<uint16_t> rows = std::vector<uint16_t>(1024);
  std::vector<uint8_t> regs = std::vector<uint8_t>(0x100);
  std::vector<uint8_t> frame = std::vector<uint8_t>(384 * 224 * 4);
  std::mt19937 rng{7};

  Rig() {
    // Tiles with about a third of their pixels transparent, as in games.
    for (std::size_t i = 0; i < gfx.size(); i += 4) {
      uint32_t w = 0;
      for (int k = 0; k < 8; ++k) w |= static_cast<uint32_t>(rng() % 3 ? rng() % 15 + 1 : 0) << (4 * k);
      std::memcpy(gfx.data() + i, &w, 4);
    }
    pCpsGfx = gfx.data();
    nCpsGfxSize = static_cast<int32_t>(gfx.size());
    nCpsGfxAddrMask = nCpsGfxSize - 1;
    pCpsRegLatch[0] = regs.data();
    nCpsBoardGen = 1;
    CpsPalAlloc();
    pEmuDraw = frame.data();
    nEmuPitch = 384 * 4;
    nVidBytesPerPixel = 4;
    CpsTileSelectTables();
  }
  ~Rig() {
    CpsPalFree();
    pCpsGfx = nullptr;
    nCpsGfxSize = nCpsGfxAddrMask = 0;
    pCpsRegLatch[0] = nullptr;
    pEmuDraw = nullptr;
  }
};

void BM_CpsScroll2RowScroll(benchmark::State& state) {
  Rig rig;
  for (std::size_t i = 0; i < rig.map.size(); i += 2) {
    rig.map[i] = static_cast<uint16_t>(rig.rng() % 0x8000);
    rig.map[i + 1] = static_cast<uint16_t>(rig.rng() & 0x7F);
  }
  // A wave of 24 pixels: every band row-scrolled.
  for (int i = 0; i < 1024; ++i) rig.rows[static_cast<std::size_t>(i)] = static_cast<uint16_t>((i % 48 < 24 ? i % 48 : 48 - i % 48));
  pCpsScroll2Map = rig.map.data();
  pCpsRowScroll = rig.rows.data();
  nCpsRowScrollOffset = 16;
  nCpsScroll2X = 100;
  nCpsScroll2Y = 37;
  for (auto _ : state) {
    CpsScroll2PrepareCps1();
    CpsScroll2DrawCps1();
    benchmark::DoNotOptimize(rig.frame.data());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  pCpsScroll2Map = nullptr;
  pCpsRowScroll = nullptr;
}
BENCHMARK(BM_CpsScroll2RowScroll);

void BM_CpsScroll1Text(benchmark::State& state) {
  Rig rig;
  // Every cell a character (none of them the blank code 0x20).
  for (std::size_t i = 0; i < rig.map.size(); i += 2) {
    rig.map[i] = static_cast<uint16_t>(0x21 + rig.rng() % 0x5E);
    rig.map[i + 1] = static_cast<uint16_t>(rig.rng() & 0x7F);
  }
  for (auto _ : state) {
    CpsScroll1DrawCps1(rig.map.data(), 64 + 3, 16 + 5);
    benchmark::DoNotOptimize(rig.frame.data());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CpsScroll1Text);

}  // namespace
