// Palette conversion and the background fill.
#include <cstring>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"

uint16_t* pToaPaletteRam = nullptr;
int32_t nToaPaletteSize = 0;
uint32_t* pToaPaletteOut = nullptr;
uint8_t bToaPaletteDirty = 0;

int ToaPaletteStart() { return 0; }
int ToaPaletteStop() { return 0; }

int ToaPaletteConvert() {
  if (pToaPaletteRam == nullptr || pToaPaletteOut == nullptr) return 0;
  for (int32_t i = 0; i < nToaPaletteSize; ++i) {
    const uint32_t w = pToaPaletteRam[i];
    const auto Expand = [](uint32_t v) { return static_cast<int>((v << 3) | (v >> 2)); };
    pToaPaletteOut[i] = pEmuColourHook(Expand(w & 0x1F), Expand((w >> 5) & 0x1F), Expand((w >> 10) & 0x1F));
  }
  return 0;
}

int ToaScreenFill() {
  const int32_t nBpp = nVidBytesPerPixel;
  if (pEmuDraw == nullptr || pToaPaletteOut == nullptr || nBpp < 2 || nBpp > 4 || nEmuPitch <= 0) return 0;
  const int nWidth = bToaRotated ? 240 : 320;
  const int nRows = bToaRotated ? 320 : 240;
  // A pitch shorter than the picture's row gets as many pixels as fit.
  const int nPixels = nEmuPitch / nBpp < nWidth ? nEmuPitch / nBpp : nWidth;
  const uint32_t c = pToaPaletteOut[0];
  const std::size_t nRowBytes = static_cast<std::size_t>(nPixels * nBpp);
  // The first row pixel by pixel, the others copies of it.
  uint8_t* const pFirst = pEmuDraw;
  if (c == 0) {
    std::memset(pFirst, 0, nRowBytes);
  } else {
    for (int x = 0; x < nPixels; ++x) std::memcpy(pFirst + x * nBpp, &c, static_cast<std::size_t>(nBpp));
  }
  for (int y = 1; y < nRows; ++y) std::memcpy(pEmuDraw + static_cast<std::ptrdiff_t>(y) * nEmuPitch, pFirst, nRowBytes);
  return 0;
}
