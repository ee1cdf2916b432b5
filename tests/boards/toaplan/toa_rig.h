// What the Toaplan video tests share: a gap-free frame buffer with
// guard bytes on both sides, random graphics and palettes, the origin set-up
// of a redraw and packing of cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"

namespace toatest {

inline constexpr std::size_t kGuard = 4096;
inline constexpr uint8_t kGuardByte = 0xA5;

// 320x240 game pixels at bpp bytes, normal or turned, rows without gaps.
struct Frame {
  Frame(int bpp, bool turned) : bpp(bpp), turned(turned), mem(kGuard * 2 + 76800u * bpp, kGuardByte) {}
  uint8_t* Data() { return mem.data() + kGuard; }
  int Pitch() const { return (turned ? 240 : 320) * bpp; }
  std::size_t Bytes() const { return 76800u * static_cast<std::size_t>(bpp); }
  // Points the core's frame variables and the engine's origin at this frame.
  void Install() {
    nVidBytesPerPixel = bpp;
    pEmuDraw = Data();
    nEmuPitch = Pitch();
    bToaRotated = turned ? 1 : 0;
    if (turned) {
      pToaOrigin = Data() + 319 * nEmuPitch;
      nToaStepX = -nEmuPitch;
      nToaStepY = bpp;
    } else {
      pToaOrigin = Data();
      nToaStepX = bpp;
      nToaStepY = nEmuPitch;
    }
  }
  // Byte offset of game pixel (x, y).
  std::size_t Offset(int x, int y) const {
    return turned ? (static_cast<std::size_t>(319 - x) * 240 + y) * bpp : (static_cast<std::size_t>(y) * 320 + x) * bpp;
  }
  uint32_t Pixel(int x, int y) {
    uint32_t v = 0;
    std::memcpy(&v, Data() + Offset(x, y), static_cast<std::size_t>(bpp));
    return v;
  }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
      if (mem[i] != kGuardByte || mem[mem.size() - 1 - i] != kGuardByte) return false;
    }
    return true;
  }
  int bpp;
  bool turned;
  std::vector<uint8_t> mem;
};

// The stored form of a colour at a depth.
inline uint32_t AtDepth(uint32_t c, int bpp) { return bpp == 4 ? c : bpp == 3 ? c & 0xFFFFFF : c & 0xFFFF; }

// Writes 64 pens (row-major) as a packed cell.
inline void PutCell(uint8_t* gfx, const uint8_t* pens) {
  for (int r = 0; r < 8; ++r) {
    uint32_t w = 0;
    for (int k = 0; k < 8; ++k) w |= static_cast<uint32_t>(pens[r * 8 + k] & 15) << (4 * k);
    std::memcpy(gfx + 4 * r, &w, 4);
  }
}

inline int PenOf(const uint8_t* gfx, int cell, int col, int row) {
  uint32_t w;
  std::memcpy(&w, gfx + 32 * static_cast<std::size_t>(cell) + 4 * row, 4);
  return static_cast<int>((w >> (4 * col)) & 15);
}

// Random cells: a third empty, a third with no pen 0, the rest mixed.
inline void RandomGfx(std::vector<uint8_t>& gfx, std::mt19937& rng) {
  uint8_t pens[64];
  for (std::size_t c = 0; c < gfx.size() / 32; ++c) {
    const int kind = static_cast<int>(rng() % 3);
    for (uint8_t& p : pens) {
      p = kind == 0 ? 0 : kind == 1 ? static_cast<uint8_t>(1 + rng() % 15) : static_cast<uint8_t>(rng() % 3 ? rng() % 16 : 0);
    }
    PutCell(gfx.data() + 32 * c, pens);
  }
}

inline void RandomPalette(std::vector<uint32_t>& pal, std::mt19937& rng) {
  for (uint32_t& c : pal) c = rng() | 0x01010101u;
}

}  // namespace toatest
