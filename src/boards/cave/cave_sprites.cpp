/*
 * Turns sprite RAM into a list of visible sprites and paints it band by band between the tile
 * priorities. A list builder has to run before CaveSpritesPaint, which paints whatever list was
 * left last. Within a call a higher list index covers a lower one; across calls the id buffer
 * keeps that order, though bands are painted at different times. CaveLayersPaint makes the calls
 * with rising bands, starting at band 0 and ending at band 3, and the state in between lives in
 * the per-redraw variables.
 */
#include "boards/cave/cave_sprites.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "core/emu.h"
#include "core/frame.h"

uint8_t* pCaveSpriteGfx = nullptr;
uint16_t* pCaveSpriteRam = nullptr;
int32_t nCaveSpriteRamBanks = 1;
int32_t nCaveSpriteBank = 0;

CaveSpriteEntry* pCaveSpriteList = nullptr;
int32_t nCaveBandFirst[4] = {};
int32_t nCaveBandLast[4] = {};
uint16_t* pCavePriorityBuffer = nullptr;
int32_t nCavePriorityBase = 0;
int32_t nCaveSpriteGfxMask = 0;
int32_t nCaveSpriteShift = 6;
int (*pCaveSpriteListBuilder)() = CaveSpriteListPlain;

namespace {

constexpr int kEntries = 1024;
// Above any list index, so an empty band never wins a minimum and gives a loop that does not run.
constexpr int kBandNone = 0x10000;
constexpr size_t kIdBytes = 320 * 240 * sizeof(uint16_t);
// The size fields hold 5 bits in units of 16 pixels: 31 x 16 = 496.
constexpr int kMaxSide = 496;

int nListed = 0;
uint32_t nGfxBytes = 0;
// A sprite whose pixels would run past the end of the graphics is drawn
// from a copy here, padded with transparent pixels.
uint8_t* pGfxPad = nullptr;

const CaveSpriteRendererRow* pRenderers = nullptr;
int nRendererDepth = 0;

// Per redraw.
int nLastListed = -1;
int nBoxLeft = 9999, nBoxTop = 9999, nBoxRight = -1, nBoxBottom = -1;
int nLastId = -1;

void ClearBands() {
  for (int b = 0; b < 4; ++b) {
    nCaveBandFirst[b] = kBandNone;
    nCaveBandLast[b] = -1;
  }
  nListed = 0;
}

// The modulo keeps any bank value, negative ones included, within the banks present. A bank is
// 0x4000 bytes, that is 1,024 entries of 8 words.
const uint16_t* Bank() {
  const int banks = std::max(nCaveSpriteRamBanks, 1);
  const unsigned bank = static_cast<unsigned>(nCaveSpriteBank) % static_cast<unsigned>(banks);
  return pCaveSpriteRam + bank * (0x4000 / 2);
}

// Coordinates wrap at 1,024, so a sprite at x = 1016 with width 16 ends at 1032 and shows its last
// 8 columns at the left edge.
bool Visible(int x, int y, int w, int h) {
  return (x <= 319 || x + w > 1024) && (y <= 239 || y + h > 1024);
}

// The list keeps sprite RAM order, so the index ranges of two bands may overlap; that is why each
// entry also carries its band bit. In nFlags bit 0 flips vertically and bit 1 horizontally.
void Keep(uint16_t attr, int x, int y, int w, int h, uint16_t code) {
  const int b = (attr >> 4) & 3;
  if (nCaveBandLast[b] == -1) nCaveBandFirst[b] = nListed;
  nCaveBandLast[b] = nListed;
  CaveSpriteEntry& e = pCaveSpriteList[nListed++];
  e.nBandBit = static_cast<uint8_t>(8 >> b);
  e.nFlags = static_cast<uint8_t>((attr >> 2) & 3);
  e.nColour = static_cast<uint8_t>((attr >> 8) & 0x3F);
  e.nX = x;
  e.nY = y;
  e.nWidth = w;
  e.nHeight = h;
  e.nCode = static_cast<uint32_t>(attr & 3) << 16 | code;
}

// The returned pointer may be the shared pad, so it holds only until the next call. The mask
// covers a power of two and can let an offset past the real graphics through; then nothing is
// copied and the sprite is all transparent.
const uint8_t* SpriteGraphics(const CaveSpriteEntry& e) {
  const uint32_t offset = (e.nCode << 8) & static_cast<uint32_t>(nCaveSpriteGfxMask);
  const uint32_t bytes = static_cast<uint32_t>(e.nWidth * e.nHeight);
  if (offset <= nGfxBytes && bytes <= nGfxBytes - offset) return pCaveSpriteGfx + offset;
  const uint32_t have = offset < nGfxBytes ? nGfxBytes - offset : 0;
  if (have) std::memcpy(pGfxPad, pCaveSpriteGfx + offset, have);
  std::memset(pGfxPad + have, 0, bytes - have);
  return pGfxPad;
}

// The id-buffer use of sprite i over its clipped rectangle: bit 0 test, bit 1 write.
int PriorityBits(int i, int x, int y, int w, int h, int nextFirst) {
  int bits = 0;
  // Sprites painted by earlier calls matter only if one has a higher index and the written area
  // overlaps this rectangle.
  if (nLastListed > i && x < nBoxRight && x + w >= nBoxLeft && y < nBoxBottom && y + h >= nBoxTop) bits |= 1;
  // A later band holds a lower index, so this sprite must leave its id behind. If band 0 has
  // sprite 5 and band 2 has sprite 2, sprite 5 writes, and sprite 2 later tests and stays beneath
  // it.
  if (nextFirst < i) {
    bits |= 2;
    nBoxLeft = std::min(nBoxLeft, x);
    nBoxRight = std::max(nBoxRight, x + w);
    nBoxTop = std::min(nBoxTop, y);
    nBoxBottom = std::max(nBoxBottom, y + h);
  }
  if (bits) {
    CaveSpriteArgs.nId = static_cast<uint16_t>(i + nCavePriorityBase);
    nLastId = CaveSpriteArgs.nId;
  }
  return bits;
}

void Target(int y) {
  CaveSpriteArgs.pDest = EmuFramePixel(0, y);
  CaveSpriteArgs.pPrio = pCavePriorityBuffer + y * 320;
}

void DrawUnzoomed(int i, const CaveSpriteEntry& e, const uint8_t* gfx, int nextFirst) {
  int w = e.nWidth, h = e.nHeight, x = e.nX, y = e.nY;
  intptr_t stride = w;
  // A vertical flip starts at the last source row and steps backwards; the top clipping below
  // relies on this signed stride.
  if (e.nFlags & 1) {
    gfx += static_cast<intptr_t>(h - 1) * w;
    stride = -w;
  }
  if (y > 511) y -= 1024;
  if (y < 0) {
    h += y;
    gfx += -y * stride;
    y = 0;
  }
  if (y + h > 240) h = 240 - y;
  if (x > 511) x -= 1024;
  if (x < 0) {
    // Only whole groups of 16 columns are cut, because the renderer works in such groups and clips
    // the rest itself: x = -20 with width 32 becomes x = -4 with width 16.
    const int cut = (-x) & ~15;
    if (!(e.nFlags & 2)) gfx += cut;
    w -= cut;
    x += cut;
  }
  if (x + w > 319) {
    const int cut = (x + w - 320) & ~15;
    // The renderer reads a flipped row from its right end, so cutting on the right of the screen
    // drops the start of the source row.
    if (e.nFlags & 2) gfx += cut;
    w -= cut;
  }
  if (h <= 0 || w <= 0) return;
  const int index = ((e.nFlags & 2) ? 4 : 0) + PriorityBits(i, x, y, w, h, nextFirst);
  Target(y);
  CaveSpriteArgs.pGfx = gfx;
  CaveSpriteArgs.nX = x;
  CaveSpriteArgs.nWidth = w;
  CaveSpriteArgs.nHeight = h;
  CaveSpriteArgs.nStride = stride;
  (*pRenderers)[static_cast<size_t>(index)]();
}

// One axis of a zoomed sprite: its clipped destination position and size
// and the 16.16 source start and step; false when nothing of it is on screen.
bool ZoomAxis(int size, int zoom, bool flip, int screen, int& pos, int& d, int32_t& start, int32_t& step) {
  // Size 32 at zoom 0x80 gives 16 pixels with a step of 2.0, and the half-step start samples
  // source positions 1, 3, 5 up to 31. A size below one pixel becomes 1, which also keeps a zoom
  // of 0 out of the division.
  d = size * zoom / 256;
  if (d >= 1) {
    step = 0x1000000 / zoom;
  } else {
    d = 1;
    step = 0x1000000;
  }
  // Keeps the sample of a tiny sprite inside the source: for size 16 the start becomes 8.
  step = std::min(step, size << 16);
  start = step / 2;
  if (flip) {
    start = (size << 16) - step / 2;
    step = -step;
    // A flipped sprite keeps its far edge in place, so its position moves by the difference in
    // size.
    pos += size - d;
  }
  if (pos > 511) pos -= 1024;
  if (pos < 0) {
    if (pos + d <= 0) return false;
    // Moves the source start past the pixels cut off before the screen edge; the sign of step
    // makes this work for flips too.
    start += -pos * step;
    d -= -pos;
    pos = 0;
  }
  if (pos + d > screen - 1) {
    if (pos > screen - 1) return false;
    d = screen - pos;
  }
  return true;
}

void DrawZoomed(int i, const CaveSpriteEntry& e, const uint8_t* gfx, int nextFirst) {
  int x = e.nX, y = e.nY, w = 0, h = 0;
  int32_t xs = 0, xstep = 0, ys = 0, ystep = 0;
  if (!ZoomAxis(e.nWidth, e.nZoomX, (e.nFlags & 2) != 0, 320, x, w, xs, xstep)) return;
  if (!ZoomAxis(e.nHeight, e.nZoomY, (e.nFlags & 1) != 0, 240, y, h, ys, ystep)) return;
  // One enlarged axis is enough to need the Up kind, which skips repeated source rows and columns.
  const int kind = e.nZoomX <= 0x100 && e.nZoomY <= 0x100 ? 8 : 12;
  const int index = kind + PriorityBits(i, x, y, w, h, nextFirst);
  Target(y);
  CaveSpriteArgs.pGfx = gfx;
  CaveSpriteArgs.nX = x;
  CaveSpriteArgs.nWidth = w;
  CaveSpriteArgs.nHeight = h;
  CaveSpriteArgs.nStride = e.nWidth;
  CaveSpriteArgs.nXStart = xs;
  CaveSpriteArgs.nXStep = xstep;
  CaveSpriteArgs.nYStart = ys;
  CaveSpriteArgs.nYStep = ystep;
  (*pRenderers)[static_cast<size_t>(index)]();
}

}  // namespace

int CaveSpritesStart(unsigned flags, int graphicsBytes) {
  CaveSpritesStop();
  pCaveSpriteList = static_cast<CaveSpriteEntry*>(std::calloc(kEntries + 1, sizeof(CaveSpriteEntry)));
  pCavePriorityBuffer = static_cast<uint16_t*>(std::calloc(1, kIdBytes));
  pGfxPad = static_cast<uint8_t*>(std::malloc(kMaxSide * kMaxSide));
  if (pCaveSpriteList == nullptr || pCavePriorityBuffer == nullptr || pGfxPad == nullptr) {
    CaveSpritesStop();
    return 1;
  }
  // The plain builder never writes the zoom fields, so they must hold 0x100 for its sprites to
  // take the unzoomed path.
  for (int n = 0; n <= kEntries; ++n) pCaveSpriteList[n].nZoomX = pCaveSpriteList[n].nZoomY = 0x100;
  ClearBands();
  nCavePriorityBase = 0;
  nGfxBytes = graphicsBytes > 0 ? static_cast<uint32_t>(graphicsBytes) : 0;
  uint32_t size = 1;
  while (size < nGfxBytes) size <<= 1;
  nCaveSpriteGfxMask = static_cast<int32_t>(size - 1);
  pCaveSpriteListBuilder = (flags & 1) ? CaveSpriteListZoom : CaveSpriteListPlain;
  // Flag bit 1 says that the zoom format holds whole-pixel coordinates; otherwise the low 6 bits
  // are dropped.
  nCaveSpriteShift = (flags & 2) ? 0 : 6;
  nCaveSpriteBank = 0;
  return 0;
}

int CaveSpritesStop() {
  std::free(pCaveSpriteList);
  std::free(pCavePriorityBuffer);
  std::free(pGfxPad);
  pCaveSpriteList = nullptr;
  pCavePriorityBuffer = nullptr;
  pGfxPad = nullptr;
  ClearBands();
  return 0;
}

int CaveSpriteListPlain() {
  ClearBands();
  const uint16_t* ram = Bank();
  for (int n = 0; n < kEntries; ++n, ram += 8) {
    const int w = ((ram[4] >> 8) & 0x1F) * 16, h = (ram[4] & 0x1F) * 16;
    if (w == 0 || h == 0) continue;
    const int x = (ram[2] + nCaveXAdjust) & 0x3FF, y = ram[3] & 0x3FF;
    if (!Visible(x, y, w, h)) continue;
    Keep(ram[0], x, y, w, h, ram[1]);
  }
  return 0;
}

int CaveSpriteListZoom() {
  ClearBands();
  const uint16_t* ram = Bank();
  for (int n = 0; n < kEntries; ++n, ram += 8) {
    const int w = ((ram[6] >> 8) & 0x1F) * 16, h = (ram[6] & 0x1F) * 16;
    if (w == 0 || h == 0) continue;
    const int x = ((ram[0] >> nCaveSpriteShift) + nCaveXAdjust) & 0x3FF;
    const int y = (ram[1] >> nCaveSpriteShift) & 0x3FF;
    // The size read here is the unzoomed one, so an enlarged sprite cannot be rejected by it;
    // ZoomAxis decides when painting.
    const bool enlarged = ram[4] > 0x100 || ram[5] > 0x100;
    if (!enlarged && !Visible(x, y, w, h)) continue;
    // Taken before Keep, which advances nListed.
    CaveSpriteEntry& e = pCaveSpriteList[nListed];
    Keep(ram[2], x, y, w, h, ram[3]);
    e.nZoomX = ram[4];
    e.nZoomY = ram[5];
  }
  return 0;
}

int CaveSpritesPaint(int firstBand, int lastBand) {
  if (nVidBytesPerPixel < 2 || nVidBytesPerPixel > 4 || pCaveSpriteList == nullptr || !EmuFrameFits(320)) return 0;
  if (nVidBytesPerPixel != nRendererDepth) {
    pRenderers = &CaveSpriteRendererTable[static_cast<size_t>(nVidBytesPerPixel - 2)];
    nRendererDepth = nVidBytesPerPixel;
  }
  // Band 0 opens a redraw. The reset comes before the mask tests so that a hidden band still
  // starts it afresh.
  if (firstBand == 0) {
    nLastListed = -1;
    nBoxLeft = nBoxTop = 9999;
    nBoxRight = nBoxBottom = -1;
    nLastId = -1;
  }
  if ((nEmuLayerMask & 1) == 0) return 0;

  int nextFirst = kBandNone;
  for (int b = lastBand + 1; b < 4; ++b) nextFirst = std::min(nextFirst, nCaveBandFirst[b]);
  int firstIndex = kBandNone, lastIndex = -1, bits = 0;
  for (int b = firstBand; b <= lastBand; ++b) {
    firstIndex = std::min(firstIndex, nCaveBandFirst[b]);
    lastIndex = std::max(lastIndex, nCaveBandLast[b]);
    bits |= 8 >> b;
  }
  bits &= nEmuSpriteMask;
  if (bits == 0) return 0;

  for (int i = firstIndex; i <= lastIndex; ++i) {
    const CaveSpriteEntry& e = pCaveSpriteList[i];
    // The index range can include sprites of bands outside this call, or bands switched off by
    // nEmuSpriteMask.
    if ((e.nBandBit & bits) == 0) continue;
    CaveSpriteArgs.pPal = pCavePaletteOut + e.nColour * 256;
    const uint8_t* gfx = SpriteGraphics(e);
    if (e.nZoomX == 0x100 && e.nZoomY == 0x100) DrawUnzoomed(i, e, gfx, nextFirst);
    else DrawZoomed(i, e, gfx, nextFirst);
  }

  nLastListed = std::max(nLastListed, lastIndex);
  if (lastBand == 3 && nLastId != -1) {
    // The next redraw's ids start no lower than this one's highest, so old ids do not hide new
    // sprites and the buffer need not be cleared each time. At a base of 0xFC00 the highest id is
    // 0xFC00 + 1023 = 0xFFFF, the last that fits 16 bits; beyond that the buffer is cleared and
    // numbering restarts.
    nCavePriorityBase += nLastListed;
    if (nCavePriorityBase > 0xFC00) {
      std::memset(pCavePriorityBuffer, 0, kIdBytes);
      nCavePriorityBase = 0;
    }
  }
  return 0;
}
