// A full GP9001 frame at 4 bytes a pixel: the background fill, three layers
// of tiles on every cell of the screen, 256 enabled 2x2 sprites and the
// palette conversion, as one redraw does them. The fps counter is redraws per
// second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"

namespace {

// Owns every buffer the GP9001 and palette globals are pointed at below, so it must outlive the
// last redraw and its vectors must not be resized.
struct Rig {
  std::vector<uint8_t> gfx = std::vector<uint8_t>(0x400000);
  std::vector<uint16_t> vram = std::vector<uint16_t>(0x2000 + 0x100);
  std::vector<uint16_t> palRam = std::vector<uint16_t>(0x800);
  std::vector<uint32_t> palOut = std::vector<uint32_t>(0x800);
  std::vector<uint8_t> frame;
  std::mt19937 rng{9};

  explicit Rig(bool turned) : frame(76800 * 4) {
    // Cells with about a third of their pixels transparent, as in games;
    // every eighth cell fully opaque.
    for (std::size_t i = 0; i < gfx.size(); i += 4) {
      // A cell is 32 bytes, eight rows of eight 4-bit pixels, so i / 32 is the cell number. The
      // opaque test short-circuits the first rng() call, and pen 0 is the transparent one.
      const bool opaque = (i / 32) % 8 == 0;
      uint32_t w = 0;
      for (int k = 0; k < 8; ++k) w |= static_cast<uint32_t>(opaque || rng() % 3 ? rng() % 15 + 1 : 0) << (4 * k);
      std::memcpy(gfx.data() + i, &w, 4);
    }
    // A 16x16 tile takes four cells, 128 bytes, which gives 32768 tiles here; the numbers drawn
    // below run from 1 to 32767.
    const int tiles = static_cast<int>(gfx.size() / 128);
    for (int i = 0; i < 0x1800; i += 2) {
      vram[i] = static_cast<uint16_t>((rng() % 16) << 8 | rng() % 128);
      vram[i + 1] = static_cast<uint16_t>(1 + rng() % (tiles - 1));
    }
    for (int s = 0; s < 256; ++s) {
      uint16_t* w = vram.data() + 0x1800 + 4 * s;
      w[0] = static_cast<uint16_t>(0x8000 | (rng() & 0x3FFC));
      w[1] = static_cast<uint16_t>(rng() & 0x7FFF);
      // The position sits in the top nine bits and the low bits hold the size less one, so 1 means
      // two cells.
      w[2] = static_cast<uint16_t>((rng() % 320) << 7 | 1);
      w[3] = static_cast<uint16_t>((rng() % 240) << 7 | 1);
    }
    for (int r = 0; r < 6; ++r) vram[0x2000 + r] = static_cast<uint16_t>(rng());
    for (auto& c : palRam) c = static_cast<uint16_t>(rng());
    pGP9001Gfx[0] = gfx.data();
    nGP9001GfxSize[0] = static_cast<int32_t>(gfx.size());
    pGP9001Vram[0] = vram.data();
    pGP9001RegFile[0] = vram.data() + 0x2000;
    bToaRotated = turned;
    GP9001Start(1);
    pToaPaletteRam = palRam.data();
    pToaPaletteOut = palOut.data();
    nToaPaletteSize = 0x800;
    ToaPaletteConvert();
    nVidBytesPerPixel = 4;
    pEmuDraw = frame.data();
    nEmuPitch = (turned ? 240 : 320) * 4;
    // Turned, the surface is 240 pixels wide and 320 rows high with a pitch of 960 bytes. The
    // origin is the start of row 319, a step in x goes up one row and a step in y goes right one
    // pixel, so x = 319 lands on row 0.
    pToaOrigin = turned ? frame.data() + 319 * nEmuPitch : frame.data();
    nToaStepX = turned ? -nEmuPitch : 4;
    nToaStepY = turned ? 4 : nEmuPitch;
  }
  // This body runs before the vectors are freed, so the chip is stopped while its memory still
  // exists.
  ~Rig() {
    GP9001Stop();
    pEmuDraw = nullptr;
    pToaPaletteOut = nullptr;
    pToaPaletteRam = nullptr;
    bToaRotated = 0;
  }
};

void Redraw(benchmark::State& state, bool turned) {
  // Built outside the timed loop, so filling the random graphics is not measured.
  Rig rig(turned);
  for (auto _ : state) {
    ToaScreenFill();
    GP9001Paint();
    ToaPaletteConvert();
    benchmark::DoNotOptimize(rig.frame.data());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GP9001FullFrame(benchmark::State& state) { Redraw(state, false); }
void BM_GP9001FullFrameTurned(benchmark::State& state) { Redraw(state, true); }

}  // namespace

BENCHMARK(BM_GP9001FullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GP9001FullFrameTurned)->Unit(benchmark::kMicrosecond);
