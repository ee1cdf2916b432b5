// A full Cave frame at 4 bytes a pixel: the background fill, three tile
// layers (8x8 flat, 16x16 with row scroll, 16x16 flat) and 1,024 zoom-format
// sprites of 16-64 pixels at zooms from 0.5 to 1.5 in all four bands, with
// the sprite list built as a bank write does. The fps counter is frames per
// second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "core/emu.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// Owns the memory a frame is drawn from and into, and points the emulator's globals at it for its
// lifetime. Keep one rig alive at a time and do not copy it, because the destructor clears those
// shared pointers. The fixed seed repeats the same scene from run to run.
struct CaveRig {
  static constexpr int kTileGfx = 4 << 20;
  static constexpr int kSpriteGfx = 8 << 20;
  std::vector<uint8_t> tileGfx[3];
  std::vector<uint16_t> tileRam[3];
  std::vector<uint8_t> spriteGfx = std::vector<uint8_t>(kSpriteGfx);
  std::vector<uint16_t> spriteRam = std::vector<uint16_t>(0x4000);
  std::vector<uint16_t> paletteRam = std::vector<uint16_t>(CavePaletteEntries);
  std::vector<uint8_t> frame = std::vector<uint8_t>(320 * 240 * 4);
  std::mt19937 rng{11};

  // Pixels about a third transparent, as in games.
  uint8_t Pixel() { return rng() % 3 ? static_cast<uint8_t>(rng() % 255 + 1) : 0; }

  CaveRig() {
    // The colour hook and pixel size go in before the palette is synced, so that colours are
    // converted for this frame's format.
    pEmuColourHook = Rgb;
    nVidBytesPerPixel = 4;
    nEmuPitch = 320 * 4;
    pEmuDraw = frame.data();
    nEmuLayerMask = nEmuSpriteMask = 0xFF;
    for (auto& w : paletteRam) w = static_cast<uint16_t>(rng());
    pCavePaletteRam = paletteRam.data();
    CavePaletteStart();
    bCavePaletteDirty = 1;
    CavePaletteSync256(0, 128);
    CaveLayersReset();
    for (int k = 0; k < 3; ++k) {
      tileGfx[k].resize(kTileGfx);
      for (auto& v : tileGfx[k]) v = Pixel();
      tileRam[k].resize(0x4000);
      for (auto& w : tileRam[k]) w = static_cast<uint16_t>(rng());
      pCaveTileGfx[k] = tileGfx[k].data();
      pCaveTileRam[k] = tileRam[k].data();
      CaveLayerStart(k, kTileGfx, 8, 0x4000);
      CaveTileReg[k][0] = static_cast<int32_t>(rng() & 0x1FF);
      // Layer 0 leaves bit 0x2000 clear for 8x8 tiles; layers 1 and 2 set it for 16x16.
      CaveTileReg[k][1] = static_cast<int32_t>(rng() & 0x1FF) | (k ? 0x2000 : 0);
      CaveTileReg[k][2] = k;
    }
    // Bit 0x4000 selects row scroll; the 0x1FF mask above left it clear in the other layers.
    CaveTileReg[1][0] |= 0x4000;
    for (auto& v : spriteGfx) v = Pixel();
    pCaveSpriteGfx = spriteGfx.data();
    // An entry is eight words, so 1,024 of them fill the first 0x2000 words and the rest stay
    // zero.
    for (int n = 0; n < 1024; ++n) {
      uint16_t* e = spriteRam.data() + n * 8;
      // Positions are held shifted left by six. The column runs to 351, so some sprites start
      // beyond the 320-pixel frame.
      e[0] = static_cast<uint16_t>((rng() % 352) << 6);
      e[1] = static_cast<uint16_t>((rng() % 272) << 6);
      e[2] = static_cast<uint16_t>((rng() % 4) << 4 | (rng() % 4) << 2 | (rng() % 64) << 8);
      e[3] = static_cast<uint16_t>(rng());
      // A zoom of 0x100 is full size: 0x80 gives 0.5 and the largest value, 0x17F, just under 1.5.
      e[4] = static_cast<uint16_t>(0x80 + rng() % 0x100);
      e[5] = static_cast<uint16_t>(0x80 + rng() % 0x100);
      // Sizes count 16-pixel units from 1 to 4, one in each byte: 0x0203 means 32 pixels one way
      // and 48 the other.
      e[6] = static_cast<uint16_t>((1 + rng() % 4) << 8 | (1 + rng() % 4));
    }
    pCaveSpriteRam = spriteRam.data();
    CaveSpritesStart(1, kSpriteGfx);
  }
  // The modules stop while their buffers still exist. The vectors are freed after this body, once
  // the globals no longer point into them.
  ~CaveRig() {
    CaveSpritesStop();
    CaveLayersStop();
    CavePaletteStop();
    for (auto& p : pCaveTileGfx) p = nullptr;
    for (auto& p : pCaveTileRam) p = nullptr;
    pCaveSpriteGfx = nullptr;
    pCaveSpriteRam = nullptr;
    pCavePaletteRam = nullptr;
    pEmuDraw = nullptr;
    pEmuColourHook = EmuDefaultColourHook;
  }
};

void BM_CaveFullFrame(benchmark::State& state) {
  // Built outside the timed loop, so filling the graphics and RAM is not measured.
  CaveRig rig;
  for (auto _ : state) {
    pCaveSpriteListBuilder();
    CaveScreenFill();
    CaveLayersPaint(1);
    benchmark::DoNotOptimize(rig.frame.data());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CaveFullFrame);

}  // namespace
