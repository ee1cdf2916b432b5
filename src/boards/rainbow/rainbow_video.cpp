/*
 * Turns the board's palette words into output colours and paints two scrolling cell maps and 256
 * sprites into the frame buffer. Each painting call first checks that there is a buffer and lets
 * PickSets choose the plotter row for the current depth; without both it draws nothing. It then
 * works out position, flips and whether the square needs clipping, and calls one plotter through a
 * table. Plotters fetch finished colours from pRainbowPaletteOut, so a palette change shows only
 * after RainbowPaletteConvert has run again. The table order and the index sums in the painters
 * depend on each other and must change together.
 */
#include "boards/rainbow/rainbow_video.h"

#include <array>
#include <cstring>

#include "core/emu.h"
#include "core/frame.h"

uint8_t* pRainbowPaletteRam = nullptr;
uint32_t* pRainbowPaletteOut = nullptr;
uint8_t* pRainbowTileRam = nullptr;
uint8_t* pRainbowSpriteRam = nullptr;
uint8_t* pRainbowSpriteBankReg = nullptr;
uint8_t* pRainbowTileGfx = nullptr;
uint8_t* pRainbowSpriteGfx = nullptr;
int32_t nRainbowBgScrollX = 0;
int32_t nRainbowBgScrollY = 0;
int32_t nRainbowFgScrollX = 0;
int32_t nRainbowFgScrollY = 0;

namespace {

constexpr int kPaletteEntries = 2048;
// Colour fields name up to 512 blocks, the palette holds 128: the block
// number wraps inside it.
constexpr int kBlockMask = 0x7F;

// One member of a plotter family: a Size x Size square at (nX, nY), mirrored
// inside its square by the flips, every pen written or pen 0 skipped, and
// with Clip only the pixels inside the picture.
template <int Bpp, int Size, bool FlipX, bool FlipY, bool Clip, bool Opaque>
void Plot(const RainbowPlotArgs& a) {
  for (int j = 0; j < Size; ++j) {
    const int y = a.nY + j;
    // Without Clip nothing is tested here: the caller must have made sure that the whole square
    // lies inside the picture, or writes land outside it.
    if (Clip && (y < 0 || y >= RainbowScreenHeight)) continue;
    // With FlipY the pens are read from the last row up: for Size 8, screen row 0 takes pens
    // 56-63.
    const uint8_t* src = a.pPens + (FlipY ? Size - 1 - j : j) * Size;
    uint8_t* row = pEmuDraw + static_cast<std::ptrdiff_t>(y) * nEmuPitch;
    for (int i = 0; i < Size; ++i) {
      const int x = a.nX + i;
      if (Clip && (x < 0 || x >= RainbowScreenWidth)) continue;
      const uint8_t pen = src[FlipX ? Size - 1 - i : i];
      if (!Opaque && pen == 0) continue;
      EmuPutPixel<Bpp>(row + static_cast<std::ptrdiff_t>(x) * Bpp, a.pColours[pen]);
    }
  }
}

// Index = flip X + 2 * flip Y + 4 if clipped. A clipped cell with both flips is 1 + 2 + 4 = 7, the
// last member.
template <int Bpp, int Size, bool Opaque>
constexpr std::array<RainbowPlotter, 8> kFlipFamily{
    Plot<Bpp, Size, false, false, false, Opaque>, Plot<Bpp, Size, true, false, false, Opaque>,
    Plot<Bpp, Size, false, true, false, Opaque>,  Plot<Bpp, Size, true, true, false, Opaque>,
    Plot<Bpp, Size, false, false, true, Opaque>,  Plot<Bpp, Size, true, false, true, Opaque>,
    Plot<Bpp, Size, false, true, true, Opaque>,   Plot<Bpp, Size, true, true, true, Opaque>};

// Foreground cells have no flips, so the family holds just the unclipped member at 0 and the
// clipped one at 1.
template <int Bpp>
constexpr std::array<RainbowPlotter, 2> kFgFamily{Plot<Bpp, 8, false, false, false, false>,
                                                  Plot<Bpp, 8, false, false, true, false>};

// Rows by depth: 2, 3 and 4 bytes per pixel.
constexpr std::array<std::array<RainbowPlotter, 8>, 3> RainbowBgRendererTable{
    kFlipFamily<2, 8, true>, kFlipFamily<3, 8, true>, kFlipFamily<4, 8, true>};
constexpr std::array<std::array<RainbowPlotter, 2>, 3> RainbowFgRendererTable{kFgFamily<2>, kFgFamily<3>,
                                                                              kFgFamily<4>};
constexpr std::array<std::array<RainbowPlotter, 8>, 3> RainbowSpriteRendererTable{
    kFlipFamily<2, 16, false>, kFlipFamily<3, 16, false>, kFlipFamily<4, 16, false>};

// The current rows, picked again whenever the depth changes.
int nSetDepth = 0;
// Null until PickSets first succeeds, so each drawing function calls it before indexing these.
const RainbowPlotter* pBgSet = nullptr;
const RainbowPlotter* pFgSet = nullptr;
const RainbowPlotter* pSpriteSet = nullptr;

// False, so that nothing is drawn, at a depth without plotters or at a
// pitch shorter than a row of the picture (the last rows would run past the
// buffer).
bool PickSets() {
  // The range test also guards the row number below: depths 2, 3 and 4 give rows 0, 1 and 2.
  if (nVidBytesPerPixel < 2 || nVidBytesPerPixel > 4 || !EmuFrameFits(RainbowScreenWidth)) return false;
  if (nSetDepth != nVidBytesPerPixel) {
    const auto row = static_cast<std::size_t>(nVidBytesPerPixel - 2);
    pBgSet = RainbowBgRendererTable[row].data();
    pFgSet = RainbowFgRendererTable[row].data();
    pSpriteSet = RainbowSpriteRendererTable[row].data();
    nSetDepth = nVidBytesPerPixel;
  }
  return true;
}

uint16_t Word(const uint8_t* base, std::size_t byteOffset) {
  uint16_t v;
  // Copying the two bytes avoids an unaligned or wrongly typed read; the word comes out in host
  // order.
  std::memcpy(&v, base + byteOffset, 2);
  return v;
}

RainbowPlotArgs TileArgs(int nCode, int nX, int nY, int nColourBase) {
  // The code wraps at 0x4000 cells and the colour base at 0x7FF, so a base that is a multiple of
  // 16 keeps all 16 colours inside the palette.
  return {pRainbowTileGfx + static_cast<std::size_t>(nCode & (RainbowTileCount - 1)) * 64,
          pRainbowPaletteOut + (nColourBase & ((kBlockMask << 4) | 15)), nX, nY};
}

// Walks one 64x64 map; Fg picks the foreground's colour field and plotters.
template <bool Fg>
void PaintMap(const uint8_t* map, int32_t scrollX, int32_t scrollY) {
  for (int r = 0; r < 64; ++r) {
    // The map is 512 pixels each way and wraps. With scrollX 100, column 12 gives 96 - 100 = -4,
    // which wraps to 508 and is skipped; column 14 gives 12 and is drawn at nX = 12 - 16 = -4 by a
    // clipped plotter.
    const int sy = (8 * r - scrollY) & 0x1FF;
    // No sy above 241 is drawn further down, so this drops a whole row without testing its 64
    // cells.
    if (sy > 254) continue;
    for (int c = 0; c < 64; ++c) {
      const int sx = (8 * c - scrollX) & 0x1FF;
      if (sx > 344) continue;
      int entry;
      if (sx > 19 && sx <= 323 && sy > 19 && sy <= 231) {
        // These bounds mean nX 4 to 307 and nY 12 to 223, where an 8x8 cell fits wholly in 320x240
        // and needs no clipping.
        entry = 0;
      } else if (sx > 7 && sx <= 331 && sy > 7 && sy <= 241) {
        entry = 4;
      } else {
        continue;
      }
      // A cell takes 4 bytes, attribute word then code word, and a row 64 * 4 = 256. Row 2, column
      // 3 starts at 512 + 12 = 524.
      const std::size_t cell = static_cast<std::size_t>(r) * 256 + static_cast<std::size_t>(c) * 4;
      const uint16_t attr = Word(map, cell);
      const int code = Word(map, cell + 2) & 0x3FFF;
      // The background has nine colour bits and the foreground eight; TileArgs wraps both. Field
      // 0x85 gives base 0x850, masked to 0x050, which is block 5.
      const RainbowPlotArgs a = TileArgs(code, sx - 16, sy - 8, (attr & (Fg ? 0xFF : 0x1FF)) * 16);
      if constexpr (Fg) {
        // Entry is 0 or 4 here, but the foreground family has two members, so it is reduced to 0
        // or 1.
        pFgSet[entry ? 1 : 0](a);
      } else {
        // Attribute bit 14 mirrors in X and bit 15 in Y, matching the order of kFlipFamily.
        pBgSet[entry + ((attr >> 14) & 1) + ((attr >> 15) & 1) * 2](a);
      }
    }
  }
}

}  // namespace

// Converts all 2048 entries on each call, without tracking changes, and returns 0 even when a
// buffer or the colour hook is not set yet.
int RainbowPaletteConvert() {
  if (!pRainbowPaletteRam || !pRainbowPaletteOut || !pEmuColourHook) return 0;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const uint16_t w = Word(pRainbowPaletteRam, static_cast<std::size_t>(i) * 2);
    pRainbowPaletteOut[i] = pEmuColourHook(EmuExpand5(w), EmuExpand5(w >> 5), EmuExpand5(w >> 10));
  }
  return 0;
}

void RainbowBgPaint() {
  if (!pEmuDraw || !PickSets()) return;
  PaintMap<false>(pRainbowTileRam, nRainbowBgScrollX, nRainbowBgScrollY);
}

void RainbowFgPaint() {
  if (!pEmuDraw || !PickSets()) return;
  PaintMap<true>(pRainbowTileRam + 0x8000, nRainbowFgScrollX, nRainbowFgScrollY);
}

void RainbowSpritesPaint() {
  if (!pEmuDraw || !PickSets()) return;
  // The register is the byte at the odd address 0x3A0001: host byte 0.
  const int bank = pRainbowSpriteBankReg[0] >> 5;
  // Going from the last sprite to the first puts lower numbers on top where sprites overlap.
  for (int s = 255; s >= 0; --s) {
    const std::size_t base = static_cast<std::size_t>(s) * 8;
    const int code = Word(pRainbowSpriteRam, base + 4) & 0x1FFF;
    // Thirteen code bits reach 0x1FFF but the graphics hold 0x1400 sprites; higher codes are
    // skipped, not wrapped.
    if (code >= RainbowSpriteCount) continue;
    const uint16_t attr = Word(pRainbowSpriteRam, base);
    int x = Word(pRainbowSpriteRam, base + 6) & 0x1FF;
    int y = Word(pRainbowSpriteRam, base + 2) & 0x1FF;
    // Nine-bit positions above 320 stand for negative ones: 504 becomes -8, so a sprite can slide
    // in over the left edge.
    if (x > 320) x -= 0x200;
    if (y > 320) y -= 0x200;
    y -= 8;
    const int flip = ((attr >> 14) & 1) + ((attr >> 15) & 1) * 2;
    // At x 304 the sprite ends at column 319 and at y 221 on row 236, so the unclipped plotters
    // stay in the picture.
    const bool inside = x >= 8 && x <= 304 && y >= 8 && y <= 221;
    // The bank supplies block bits 4-6. Register 0xA0 gives bank 5; with attribute bits 3 the
    // block is 0x53. The largest is 0x7F, so no mask is needed.
    const int block = (attr & 15) | (bank << 4);
    pSpriteSet[flip + (inside ? 0 : 4)](
        {pRainbowSpriteGfx + static_cast<std::size_t>(code) * 256, pRainbowPaletteOut + block * 16, x, y});
  }
}

void RainbowTileRenderer(int nCode, int nX, int nY, int nColourBase) {
  if (!pEmuDraw || !PickSets()) return;
  // Entry 4 is unflipped and clipped, so the position may lie partly or wholly outside the
  // picture.
  pBgSet[4](TileArgs(nCode, nX, nY, nColourBase));
}

void RainbowSpriteRenderer(int nCode, int nColourBase, int nX, int nY) {
  if (!pEmuDraw || !PickSets()) return;
  // The sprite count is not a power of two, hence the remainder instead of a mask; nCode must not
  // be negative. The colour base comes before the position here, unlike in RainbowTileRenderer.
  pSpriteSet[4]({pRainbowSpriteGfx + static_cast<std::size_t>(nCode % RainbowSpriteCount) * 256,
                 pRainbowPaletteOut + (nColourBase & ((kBlockMask << 4) | 15)), nX, nY});
}
