// The frame buffer the video layer lends a driver (pEmuDraw, nEmuPitch,
// nVidBytesPerPixel) as the renderers of every board reach it: addresses,
// pixel stores by depth, the check that a picture's rows fit the pitch, the
// fill of a whole picture, and the 5-bit colour channel widened to 8 bits.
// All inline: the renderers call these for every pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/emu.h"

// The address `bytes` from base. It may lie outside the buffer (a clipped
// cell's corner, a row above the picture) as long as only addresses inside
// are written through, so it is worked out on integers, not on pointers.
template <typename T>
inline T* EmuFrameAt(T* base, intptr_t bytes) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(bytes));
}

// Pixel (x, y) of pEmuDraw at the current pitch and depth (see EmuFrameAt).
inline uint8_t* EmuFramePixel(int x, int y) {
  return EmuFrameAt(pEmuDraw, static_cast<intptr_t>(y) * nEmuPitch + static_cast<intptr_t>(x) * nVidBytesPerPixel);
}

// Whether rows of `pixels` pixels at the current depth fit in the pitch, so
// that a renderer stepping whole rows stays inside a buffer of that pitch.
inline bool EmuFrameFits(int pixels) {
  return nVidBytesPerPixel > 0 && nEmuPitch >= static_cast<int64_t>(pixels) * nVidBytesPerPixel;
}

// One pixel of Bpp bytes: 2 the low 16 bits of c, 3 its three low bytes
// lowest first, 4 all of c.
template <int Bpp>
inline void EmuPutPixel(uint8_t* p, uint32_t c) {
  static_assert(Bpp >= 2 && Bpp <= 4);
  if constexpr (Bpp == 2) {
    const auto v = static_cast<uint16_t>(c);
    std::memcpy(p, &v, 2);
  } else if constexpr (Bpp == 3) {
    p[0] = static_cast<uint8_t>(c);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c >> 16);
  } else {
    std::memcpy(p, &c, 4);
  }
}

// The same at a depth known only at run time: 4 bytes or more one 32-bit
// store, 1 or less the low byte alone.
inline void EmuPutPixel(uint8_t* p, uint32_t c, int bpp) {
  if (bpp >= 4) EmuPutPixel<4>(p, c);
  else if (bpp == 3) EmuPutPixel<3>(p, c);
  else if (bpp == 2) EmuPutPixel<2>(p, c);
  else p[0] = static_cast<uint8_t>(c);
}

// Fills `rows` rows of `pixels` pixels from pEmuDraw, each next row nEmuPitch
// bytes further, with colour c: every depth for c = 0, 2 to 4 bytes a pixel
// for any other colour. A pitch shorter than a row gets as many pixels as fit;
// bytes past a row's pixels are left alone. The first row is written pixel by
// pixel, the others are copies of it.
inline void EmuFrameFill(uint32_t c, int pixels, int rows) {
  const int bpp = nVidBytesPerPixel;
  if (pEmuDraw == nullptr || bpp <= 0 || nEmuPitch <= 0 || pixels <= 0 || rows <= 0) return;
  if (c != 0 && (bpp < 2 || bpp > 4)) return;
  const int fit = nEmuPitch / bpp < pixels ? nEmuPitch / bpp : pixels;
  const std::size_t rowBytes = static_cast<std::size_t>(fit) * static_cast<std::size_t>(bpp);
  uint8_t* const first = pEmuDraw;
  if (c == 0) {
    for (int y = 0; y < rows; ++y) std::memset(first + static_cast<std::ptrdiff_t>(y) * nEmuPitch, 0, rowBytes);
    return;
  }
  for (int x = 0; x < fit; ++x) std::memcpy(first + static_cast<std::ptrdiff_t>(x) * bpp, &c, static_cast<std::size_t>(bpp));
  for (int y = 1; y < rows; ++y) std::memcpy(first + static_cast<std::ptrdiff_t>(y) * nEmuPitch, first, rowBytes);
}

// The low 5 bits of v, a colour channel, widened to 8 bits with its top bits
// repeated below.
constexpr int EmuExpand5(uint32_t v) {
  v &= 31;
  return static_cast<int>((v << 3) | (v >> 2));
}
