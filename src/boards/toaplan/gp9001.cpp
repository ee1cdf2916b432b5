// The GP9001 engine: start and stop, the sprite latch, and the paint, which
// buckets tiles and sprites by priority and draws them through the renderers.
#include "boards/toaplan/gp9001.h"

#include <cstring>
#include <new>

#include "boards/toaplan/gp9001_render.h"
#include "boards/toaplan/gp9001_shuffle.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"
#include "core/frame.h"
#include "core/host_cpu.h"

uint8_t* pGP9001Gfx[2] = {nullptr, nullptr};
int32_t nGP9001GfxSize[2] = {0, 0};
uint16_t* pGP9001Vram[2] = {nullptr, nullptr};
uint16_t* pGP9001RegFile[2] = {nullptr, nullptr};
uint8_t bToaRotated = 0;
int32_t nGP9001SpriteXOffset = 0;
int32_t nGP9001SpriteYOffset = 0;
int32_t nGP9001SpriteLag = 0;
int32_t nGP9001LayerOffset[3][2] = {};

uint8_t* pToaOrigin = nullptr;
int32_t nToaStepX = 0;
int32_t nToaStepY = 0;

int32_t nGP9001Mode = 0;
int32_t nGP9001Chips = 0;
int32_t nGP9001BankBase[8] = {};
int32_t nGP9001MaxTile[2] = {0, 0};
int32_t nGP9001MaxCell[2] = {0, 0};
uint8_t* pGP9001CellClass[2] = {nullptr, nullptr};
GP9001TileEntry* pGP9001TileLists[2] = {nullptr, nullptr};
const uint16_t** pGP9001SpriteLists[2] = {nullptr, nullptr};
uint8_t* pGP9001SpriteBuffer[2] = {nullptr, nullptr};
// The half the last latch filled. Drawing uses the other half, so sprites reach the screen one
// latch after they were copied.
int32_t nGP9001SpriteHalf = 0;
const uint16_t* pGP9001SpriteDraw[2] = {nullptr, nullptr};

namespace {

// The three layer maps take 0x800 words each from 0 on; sprite RAM holds 256 sprites of four
// words, which makes 0x800 bytes.
constexpr int kSpriteRamWords = 0x1800;  // word offset of sprite RAM
constexpr int kSpriteRamBytes = 0x800;

// One past the last entry of each priority's list. The collecting steps advance these cursors and
// the painters take them as the end, so collecting must come before painting.
GP9001TileEntry* pTileCursor[2][16];
const uint16_t** pSpriteCursor[2][16];
const GP9001Renderer* pRenderers = nullptr;
// The pixel size pRenderers was picked for; 0 forces a new pick. Paint looks at bToaRotated only
// when this changes, so a new rotation needs another GP9001Start.
int32_t nRendererDepth = 0;

// A byte holds two 4-bit pixels and pixel 0 is transparent. A cell with a byte 0x50 therefore gets
// class 1, and class 9 needs every nibble nonzero. Both painters skip class 0; the tile painter
// uses class minus 1 as a renderer index, so the values can't be changed freely.
uint8_t Classify(const uint8_t* p) {
  bool bAnySet = false;
  bool bAllSet = true;
  for (int i = 0; i < 32; ++i) {
    if (p[i] != 0) bAnySet = true;
    if ((p[i] & 0x0F) == 0 || (p[i] & 0xF0) == 0) bAllSet = false;
  }
  return !bAnySet ? 0 : bAllSet ? 9 : 1;
}

// Clearing the pointers lets Start and Stop call this on a chip already freed, as delete[] accepts
// null.
void FreeChip(int c) {
  delete[] pGP9001SpriteBuffer[c];
  delete[] pGP9001SpriteLists[c];
  delete[] pGP9001TileLists[c];
  delete[] pGP9001CellClass[c];
  pGP9001SpriteBuffer[c] = nullptr;
  pGP9001SpriteLists[c] = nullptr;
  pGP9001TileLists[c] = nullptr;
  pGP9001CellClass[c] = nullptr;
  pGP9001SpriteDraw[c] = nullptr;
}

// x and y may be as low as -7, so the offsets are signed and pDest can point outside the picture.
// Such cells must go to the clipping renderers, which get the position in nX and nY.
void SetArgs(int nChip, int32_t x, int32_t y, int32_t nCell, const uint32_t* pPal) {
  GP9001RenderArgs.pDest = pToaOrigin + static_cast<std::ptrdiff_t>(x) * nToaStepX +
                           static_cast<std::ptrdiff_t>(y) * nToaStepY;
  GP9001RenderArgs.pGfx = pGP9001Gfx[nChip] + 32 * static_cast<std::ptrdiff_t>(nCell);
  GP9001RenderArgs.pPal = pPal;
  GP9001RenderArgs.nX = x;
  GP9001RenderArgs.nY = y;
}

// The template's set, or at 4 bytes a pixel with SSSE3 a copy of it holding
// the shuffle members.
const GP9001Renderer* GP9001ActiveSet(int nSet) {
  // Sets 0-2 are upright at 2, 3 and 4 bytes a pixel, 3-5 the same turned. Turned at 4 bytes is 4
  // - 2 + 3 = 5, and 5 % 3 = 2 selects the shuffle path.
  if (nSet % 3 != 2 || !GP9001ShuffleSupported()) return GP9001RendererSets[nSet];
  static GP9001Renderer sets[2][16];
  GP9001Renderer* set = sets[nSet / 3];
  std::memcpy(set, GP9001RendererSets[nSet], sizeof sets[0]);
  GP9001ShuffleInto(set, nSet >= 3);
  return set;
}

template <bool Raised>
void CollectLayer(int nChip, const uint16_t* pMap, int32_t nX, int32_t nY) {
  // With nX = 37 the first column is map column 2 at x = -5. Negative scrolls wrap as well: nX =
  // -1 gives column 31 at x = -15, leaving its last pixel visible.
  const int32_t fx = nX & 15, fy = nY & 15;
  const int32_t cx = nX >> 4, cy = nY >> 4;
  // 16 rows of 21 tiles cover 256 by 336 pixels, enough for the 320x240 picture at any fine scroll
  // of 0 to 15.
  for (int r = 0; r < 16; ++r) {
    const uint16_t* pRow = pMap + ((cy + r) & 31) * 64;
    for (int k = 0; k < 21; ++k) {
      const uint16_t* e = pRow + ((cx + k) & 31) * 2;
      const uint16_t nCode = e[1];
      if (nCode == 0 || nCode > nGP9001MaxTile[nChip]) continue;
      uint16_t nAttr = e[0];
      // Moves priority 0 to list 1 and leaves the other priorities as they are.
      if (Raised && (nAttr & 0x0F00) == 0) nAttr |= 0x0100;
      GP9001TileEntry*& pCur = pTileCursor[nChip][(nAttr >> 8) & 15];
      *pCur++ = {nCode, nAttr, static_cast<int16_t>(16 * r - fy), static_cast<int16_t>(16 * k - fx)};
    }
  }
}

}  // namespace

// Returns 1 for a bad mode, before any state changes, and 2 when memory runs out. Graphics, their
// sizes and the video RAM pointers must be set first, because cells are classified and sprites
// latched here.
int GP9001Start(int nMode) {
  if (nMode < 1 || nMode > 3) return 1;
  nGP9001Mode = nMode;
  nGP9001Chips = nMode == 1 ? 1 : 2;
  nRendererDepth = 0;
  pRenderers = nullptr;
  // Both chips are freed, not just those in use, so going from a two-chip mode to one leaves no
  // old lists behind.
  for (int c = 0; c < 2; ++c) FreeChip(c);
  for (int c = 0; c < nGP9001Chips; ++c) {
    const int32_t nSize = nGP9001GfxSize[c] > 0 ? nGP9001GfxSize[c] : 0;
    // A tile takes 128 bytes and a cell 32, so 0x200000 bytes give limits of 0x3FFF and 0xFFFF.
    // Without graphics both become -1 and every tile code is rejected.
    nGP9001MaxTile[c] = (nSize - 1) >> 7;
    nGP9001MaxCell[c] = (nSize - 1) >> 5;
    // A trailing part cell is counted as empty: it is never drawn.
    const int32_t nCells = (nSize + 31) >> 5;
    pGP9001TileLists[c] = new (std::nothrow) GP9001TileEntry[16 * GP9001TileListLen]();
    pGP9001SpriteLists[c] = new (std::nothrow) const uint16_t*[16 * GP9001SpriteListLen]();
    pGP9001SpriteBuffer[c] = new (std::nothrow) uint8_t[2 * kSpriteRamBytes]();
    pGP9001CellClass[c] = new (std::nothrow) uint8_t[static_cast<std::size_t>(nCells) + 1]();
    if (!pGP9001TileLists[c] || !pGP9001SpriteLists[c] || !pGP9001SpriteBuffer[c] || !pGP9001CellClass[c]) {
      for (int k = 0; k <= c; ++k) FreeChip(k);
      return 2;
    }
    for (int32_t n = 0; n < nSize >> 5; ++n) pGP9001CellClass[c][n] = Classify(pGP9001Gfx[c] + 32 * n);
  }
  if (nMode == 3) {
    // Marks up to sixteen cells of chip 1 as empty, so the painters skip them whatever their
    // graphics hold; the nCells test keeps the loop inside the class table.
    const int32_t nCells = (nGP9001GfxSize[1] + 31) >> 5;
    for (int32_t n = 0x8970; n < 0x8980 && n < nCells; ++n) pGP9001CellClass[1][n] = 0;
  }
  for (int b = 0; b < 8; ++b) nGP9001BankBase[b] = b * 0x8000;
  // The first call fills one half and the second points drawing at it while filling the other, so
  // both halves start with the current sprite RAM.
  GP9001LatchSprites();
  GP9001LatchSprites();
  // Zero means not set by the driver, so an offset of exactly 0 can't be requested. Stop zeroes
  // the offsets again so that the next board gets these defaults.
  if (nGP9001SpriteXOffset == 0) nGP9001SpriteXOffset = 36;
  if (nGP9001SpriteYOffset == 0) nGP9001SpriteYOffset = -1;
  constexpr int32_t kLayerX[3] = {-469, -471, -473};
  for (int l = 0; l < 3; ++l) {
    if (nGP9001LayerOffset[l][0] == 0) nGP9001LayerOffset[l][0] = kLayerX[l];
    if (nGP9001LayerOffset[l][1] == 0) nGP9001LayerOffset[l][1] = -495;
  }
  return 0;
}

int GP9001Stop() {
  nGP9001SpriteXOffset = nGP9001SpriteYOffset = nGP9001SpriteLag = 0;
  std::memset(nGP9001LayerOffset, 0, sizeof(nGP9001LayerOffset));
  for (int c = 0; c < 2; ++c) FreeChip(c);
  nGP9001Mode = nGP9001Chips = 0;
  return 0;
}

int GP9001LatchSprites() {
  int h = nGP9001SpriteHalf & 1;
  for (int c = 0; c < nGP9001Chips; ++c) {
    if (!pGP9001SpriteBuffer[c]) continue;
    // Drawing moves to the half filled last time before the copy below overwrites the half drawn
    // until now.
    pGP9001SpriteDraw[c] = reinterpret_cast<const uint16_t*>(pGP9001SpriteBuffer[c] + h * kSpriteRamBytes);
  }
  h ^= 1;
  for (int c = 0; c < nGP9001Chips; ++c) {
    if (!pGP9001SpriteBuffer[c] || !pGP9001Vram[c]) continue;
    std::memcpy(pGP9001SpriteBuffer[c] + h * kSpriteRamBytes, pGP9001Vram[c] + kSpriteRamWords, kSpriteRamBytes);
  }
  nGP9001SpriteHalf = h;
  return 0;
}

int GP9001Scan(int nAction) {
  if (!(nAction & EmuScanVolatile)) return 0;
  for (int c = 0; c < nGP9001Chips; ++c) {
    if (pGP9001SpriteBuffer[c]) EmuScanArea(pGP9001SpriteBuffer[c], 2 * kSpriteRamBytes, "pGP9001SpriteBuffer");
    // The port is saved as an offset because a pointer would mean nothing in another run. On a
    // load the scan replaces nPort and the pointer is rebuilt from it.
    uint32_t nPort = pGP9001Vram[c] ? GP9001PortOffset(c) : 0;
    EmuScanVar(nPort, "pGP9001VramPort");
    EmuScanVar(nGP9001RegIndex[c], "nGP9001RegIndex");
    if (nAction & EmuScanWrite) {
      if (pGP9001Vram[c]) GP9001PortSetAddress(c, nPort);
      nGP9001RegIndex[c] &= 0xFF;
    }
  }
  EmuScanVar(nGP9001SpriteHalf, "nGP9001SpriteHalf");
  if (nAction & EmuScanWrite) {
    nGP9001SpriteHalf &= 1;
    // The drawing half is the one the last latch did not fill.
    for (int c = 0; c < nGP9001Chips; ++c) {
      if (!pGP9001SpriteBuffer[c]) continue;
      pGP9001SpriteDraw[c] =
          reinterpret_cast<const uint16_t*>(pGP9001SpriteBuffer[c] + (nGP9001SpriteHalf ^ 1) * kSpriteRamBytes);
    }
  }
  return 0;
}

void GP9001CollectLayer(int nChip, const uint16_t* pMap, int32_t nX, int32_t nY) {
  CollectLayer<false>(nChip, pMap, nX, nY);
}

void GP9001CollectLayerRaised(int nChip, const uint16_t* pMap, int32_t nX, int32_t nY) {
  CollectLayer<true>(nChip, pMap, nX, nY);
}

void GP9001CollectTiles() {
  for (int c = 0; c < nGP9001Chips; ++c) {
    // Three layers add at most 3 * 16 * 21 = 1008 entries, so a list of 1536 holds them even if
    // all share one priority, with room for the end entry PaintTiles writes.
    for (int p = 0; p < 16; ++p) pTileCursor[c][p] = pGP9001TileLists[c] + p * GP9001TileListLen;
    const uint16_t* pRegs = pGP9001RegFile[c];
    for (int l = 0; l < 3; ++l) {
      const int32_t nX = pRegs[2 * l] + nGP9001LayerOffset[l][0];
      const int32_t nY = pRegs[2 * l + 1] + nGP9001LayerOffset[l][1];
      const uint16_t* pMap = pGP9001Vram[c] + l * 0x800;
      // The raised tiles leave list 0, which Paint draws first for both chips, and so come after
      // chip 1's priority 0 tiles.
      if (nGP9001Mode == 3 && c == 0 && l == 2 && nX != 0) {
        GP9001CollectLayerRaised(c, pMap, nX, nY);
      } else {
        GP9001CollectLayer(c, pMap, nX, nY);
      }
    }
  }
}

// Keeps sprite RAM order within a priority, so later sprites cover earlier ones. The lists point
// into the drawing half, which the next latch overwrites, so they serve the current paint only.
// 257 slots hold all 256 sprites and the closing null.
void GP9001SortSprites() {
  for (int c = 0; c < nGP9001Chips; ++c) {
    for (int p = 0; p < 16; ++p) pSpriteCursor[c][p] = pGP9001SpriteLists[c] + p * GP9001SpriteListLen;
    const uint16_t* s = pGP9001SpriteDraw[c];
    for (int n = 0; n < 256; ++n, s += 4) {
      if (s[0] & 0x8000) *pSpriteCursor[c][(s[0] >> 8) & 15]++ = s;
    }
  }
}

void GP9001PaintTiles(int nChip, int nPriority) {
  GP9001TileEntry* pEnd = pTileCursor[nChip][nPriority];
  *pEnd = {0, 0, 0, 0};
  const GP9001Renderer* pSet = pRenderers;
  for (const GP9001TileEntry* e = pGP9001TileLists[nChip] + nPriority * GP9001TileListLen; e != pEnd; ++e) {
    // The top three code bits pick the bank and the other 13 the tile, four cells each: code
    // 0x2001 starts at 0x8000 + 4 = 0x8004.
    const int32_t nFirst = nGP9001BankBase[e->nCode >> 13] + 4 * (e->nCode & 0x1FFF);
    const uint32_t* pPal = pToaPaletteOut + (e->nAttr & 0x7F) * 16;
    const bool bInside = e->nX >= 0 && e->nX <= 303 && e->nY >= 0 && e->nY <= 223;
    for (int q = 0; q < 4; ++q) {
      const int32_t nCell = nFirst + q;
      const uint8_t nClass = GP9001CellClassOf(nChip, nCell);
      if (nClass == 0) continue;
      const int32_t x = e->nX + (q & 1) * 8, y = e->nY + (q >> 1) * 8;
      // Entry 0 draws transparent cells and 8 opaque ones; their clipping versions are four
      // higher, at 4 and 12. Cells of a tile well inside the picture skip the edge tests.
      int nEntry = nClass - 1;
      if (!bInside) {
        if (x < -7 || x > 319 || y < -7 || y > 239) continue;
        if (!(x >= 1 && x <= 312 && y >= 1 && y <= 232)) nEntry = nClass + 3;
      }
      SetArgs(nChip, x, y, nCell, pPal);
      pSet[nEntry]();
    }
  }
}

void GP9001PaintSprites(int nChip, int nPriority) {
  const uint16_t** pEnd = pSpriteCursor[nChip][nPriority];
  *pEnd = nullptr;
  const GP9001Renderer* pSet = pRenderers;
  const uint16_t* pRegs = pGP9001RegFile[nChip];
  for (const uint16_t** ps = pGP9001SpriteLists[nChip] + nPriority * GP9001SpriteListLen; ps != pEnd; ++ps) {
    const uint16_t* s = *ps;
    const int nFlip = (s[0] >> 12) & 3;
    const uint32_t* pPal = pToaPaletteOut + ((s[0] >> 2) & 0x3F) * 16;
    // Bank 0-7 from two bits of the first word and the top bit of the second: 2 and 0x8005 give
    // bank 5, cell 0x28005.
    const int nBank = (s[0] & 3) * 2 + (s[1] >> 15);
    const int32_t nFirst = (s[1] & 0x7FFF) + nGP9001BankBase[nBank];
    const int w = (s[2] & 15) + 1, h = (s[3] & 15) + 1;
    // Positions wrap at 512: a raw X of 476 with the default offset 36 and a zero register lands
    // on 0. High results are then made negative, so a sprite can slide in from the left or top.
    int32_t X = ((s[2] >> 7) + pRegs[6] + nGP9001SpriteXOffset) & 0x1FF;
    int32_t Y = ((s[3] >> 7) + pRegs[7] + nGP9001SpriteYOffset) & 0x1FF;
    int32_t nStepX = 8, nStepY = 8;
    // A flipped sprite is laid out backwards from its position: X = 10 puts the first cell at 3
    // and the next at -5.
    if (nFlip & 1) {
      X -= 7;
      nStepX = -8;
      if (X > 0x1C0) X -= 0x200;
    } else if (X > 0x180) {
      X -= 0x200;
    }
    if (nFlip & 2) {
      Y -= 7;
      nStepY = -8;
    }
    if (Y > 0x180) Y -= 0x200;
    for (int r = 0; r < h; ++r) {
      for (int k = 0; k < w; ++k) {
        const int32_t nCell = nFirst + r * w + k;
        // Cell numbers only grow through both loops, so once one passes the limit the rest of the
        // sprite would too.
        if (nCell > nGP9001MaxCell[nChip]) goto next_sprite;
        if (GP9001CellClassOf(nChip, nCell) == 0) continue;
        const int32_t x = X + k * nStepX, y = Y + r * nStepY;
        if (x < -7 || x > 319 || y < -7 || y > 239) continue;
        const bool bInside = x >= 0 && x <= 312 && y >= 0 && y <= 232;
        SetArgs(nChip, x, y, nCell, pPal);
        pSet[bInside ? nFlip : nFlip + 4]();
      }
    }
  next_sprite:;
  }
}

int GP9001Paint() {
  if (nGP9001Chips == 0 || pToaPaletteOut == nullptr || nVidBytesPerPixel < 2 || nVidBytesPerPixel > 4) return 0;
  // The renderers step whole rows of the picture's width: a buffer with
  // shorter rows would be overrun, so it gets nothing.
  if (!EmuFrameFits(bToaRotated ? 240 : 320)) return 0;
  if (nVidBytesPerPixel != nRendererDepth) {
    pRenderers = GP9001ActiveSet(nVidBytesPerPixel - 2 + (bToaRotated ? 3 : 0));
    nRendererDepth = nVidBytesPerPixel;
  }
  GP9001CollectTiles();
  GP9001SortSprites();
  const auto T = GP9001PaintTiles;
  const auto S = GP9001PaintSprites;
  if (nGP9001Mode == 1) {
    const int L = nGP9001SpriteLag & 15;
    // Sprites of priority q go over tiles of priority q + L. With L = 1 the order is T0, T1, S0
    // and so on to T15, S14, and the last loop adds S15.
    for (int p = 0; p < L; ++p) T(0, p);
    for (int p = L; p < 16; ++p) {
      T(0, p);
      S(0, p - L);
    }
    for (int p = 16 - L; p < 16; ++p) S(0, p);
  } else if (nGP9001Mode == 2) {
    for (int c = 1; c >= 0; --c) {
      for (int p = 0; p < 16; ++p) {
        T(c, p);
        S(c, p);
      }
    }
  } else {
    const int32_t s1 = pGP9001RegFile[1][0] + nGP9001LayerOffset[0][0];
    const int32_t s2 = pGP9001RegFile[1][2] + nGP9001LayerOffset[1][0];
    const int32_t s3 = pGP9001RegFile[0][4] + nGP9001LayerOffset[1][0];
    const int32_t s4 = pGP9001RegFile[1][4] + nGP9001LayerOffset[2][0];
    // The scroll positions decide which chip's priority 0 tiles are painted second and so cover
    // the other's.
    if (s4 == 0 && ((s1 != 0 && s2 != 0) || s3 < 0)) {
      T(0, 0);
      T(1, 0);
    } else {
      T(1, 0);
      T(0, 0);
    }
    // Chip 0's sprites run one priority behind its tiles. Chip 1's tiles 1-3 are woven in between,
    // while its sprites and tiles 4-15 wait until chip 0 is finished and cover it.
    for (int p = 1; p < 16; ++p) {
      T(0, p);
      if (p <= 3) T(1, p);
      S(0, p - 1);
    }
    S(0, 15);
    S(1, 0);
    for (int p = 1; p < 16; ++p) {
      if (p >= 4) T(1, p);
      S(1, p);
    }
  }
  return 0;
}

bool GP9001ShuffleSupported() { return GP9001ShuffleBuilt() && zvhost::HasSsse3(); }
