// The video tests' rig: a frame buffer with guard bands round the visible
// 384 x 224 area, a graphics region, the RAM areas drawing reads, and the
// colour hooks the tests draw with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "support/png_golden.h"

namespace zvtest {

inline constexpr int CpsW = 384;
inline constexpr int CpsH = 224;

// A frame of bpp bytes a pixel with `Guard` pixels (and lines) of guard on
// every side, all bytes starting as `fill`.
class CpsFrame {
 public:
  static constexpr int Guard = 40;
  explicit CpsFrame(int bpp, uint8_t fill = 0x5A);
  void Install();  // pEmuDraw, nEmuPitch, nVidBytesPerPixel
  uint8_t* At(int x, int y);
  uint32_t Pixel(int x, int y);
  void Store(int x, int y, uint32_t colour);  // bpp low bytes of colour
  int bpp() const { return bpp_; }
  int pitch() const { return pitch_; }
  const std::vector<uint8_t>& bytes() const { return mem_; }
  // The visible area as RGB, decoding each pixel as 0x00RRGGBB (4 bytes a pixel only).
  RgbImage Rgb();
  // The first differing pixel of two frames (guards included), as "x,y", or "".
  static std::string FirstDifference(CpsFrame& a, CpsFrame& b);

 private:
  int bpp_;
  int pitch_;
  std::vector<uint8_t> mem_;
};

// A graphics region of `size` bytes installed as pCpsGfx with its size and mask.
class CpsGfxRig {
 public:
  explicit CpsGfxRig(std::size_t size);
  ~CpsGfxRig();
  std::span<uint8_t> region() { return gfx_; }

 private:
  std::vector<uint8_t> gfx_;
};

// Video RAM, the palette source, the priority buffer and the register latches.
class CpsRamRig {
 public:
  CpsRamRig();
  ~CpsRamRig();
  void SetReg(int split, int offset, uint16_t word);
  void SetFrg(int split, int offset, uint8_t byte);
  uint16_t* VideoWords(int byteOffset);  // host-order words of video RAM
  uint16_t* PalSource();
  uint16_t* Prio();

 private:
  std::vector<uint8_t> vram_, palSource_, prio_, regs_, frgs_;
};

// Colour hooks: 0x00RRGGBB, and 5-6-5.
uint32_t CpsHook32(int r, int g, int b);
uint32_t CpsHook565(int r, int g, int b);

}  // namespace zvtest
