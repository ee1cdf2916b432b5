/*
 * Builds one 320x240 picture from four scrolling tile layers with the sprite bands mixed in.
 * CaveLayerStart prepares a layer's mask, empty flags and buffers. On each redraw CaveLayersPaint
 * first sorts the cells on screen into four lists by tile priority, then goes through the
 * priorities, painting sprites and then tiles. Layers with row scroll or row select skip the lists
 * and are read from tile RAM while painting. A cell travels as one 32-bit value with the attribute
 * word on top, and the shared CaveTileArgs is filled just before each renderer call.
 */
#include "boards/cave/cave_layers.h"

#include <cstdlib>
#include <cstring>

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_tiles.h"
#include "core/emu.h"
#include "core/frame.h"

uint8_t* pCaveTileGfx[4] = {};
uint16_t* pCaveTileRam[4] = {};
int32_t nCaveXAdjust = 0;
int32_t nCaveRowScrollAdjust = 0;

int32_t nCaveXOffset = 0;
int32_t nCaveYOffset = 0;
int32_t nCaveTileBank = 0;
int32_t CaveTileReg[4][3] = {};

// The cell count rounded up to a power of two, minus one; ANDing with it keeps a cell number
// inside the flag table.
int32_t nCaveTileMask[4] = {};
// One byte per 8x8 cell, nonzero when its 64 pixels are all 0 or its number lies past the
// graphics.
uint8_t* pCaveTileEmpty[4] = {};
CaveTileEntry* pCaveTileList[4] = {};
// Scroll of each of the 240 screen lines, filled at priority 0 and reused for priorities 1 to 3.
int32_t* pCaveLineX[4] = {};
int32_t* pCaveLineSelect[4] = {};
int32_t nCaveTileColourShift[4] = {};
int32_t nCaveTilePaletteBase[4] = {};

int32_t nCaveLayerX[4] = {};
int32_t nCaveLineCells[4] = {};
// Zero means that no layer claims tiles of that priority, so its sprite band can be painted
// together with a later one.
int32_t nCavePriorityTiles[4] = {};

namespace {

constexpr uint32_t kMap16 = 0x0000 / 2;  // word offsets inside a layer's tile RAM
constexpr uint32_t kLines = 0x1000 / 2;
constexpr uint32_t kMap8 = 0x4000 / 2;

const CaveTileRendererRow* pRenderers = nullptr;
int nRendererDepth = 0;

// A layer that was never started stays off whatever its registers say (a
// loaded state may switch it on).
bool Off(int k) { return (CaveTileReg[k][2] & 0x10) != 0 || pCaveTileList[k] == nullptr || pCaveTileRam[k] == nullptr; }
bool Shown(int k) { return (nEmuLayerMask & (8 >> k)) != 0; }
bool Big(int k) { return (CaveTileReg[k][1] & 0x2000) != 0; }
bool RowScroll(int k) { return (CaveTileReg[k][0] & 0x4000) != 0; }
bool RowSelect(int k) { return (CaveTileReg[k][1] & 0x4000) != 0; }

// The registers hold 16-bit words; a loaded state may hold anything.
int Word(int32_t v) { return v & 0xFFFF; }

// The mask wraps the scroll at 512 pixels and also brings a negative sum into range: an 8x8 layer
// with nCaveLayerX 0 and register value 4 gives 4 - 10 = -6, which becomes 506.
int ScrollX(int k) { return (nCaveLayerX[k] + Word(CaveTileReg[k][0]) - (Big(k) ? 18 : 10)) & 0x1FF; }
int ScrollY(int k) { return (Word(CaveTileReg[k][1]) - Word(nCaveYOffset) + 18) & 0x1FF; }

uint32_t Cell8(int k, int row, int col) {
  const uint16_t* e = pCaveTileRam[k] + kMap8 + (row * 64 + col) * 2;
  uint32_t cell = static_cast<uint32_t>(e[0]) << 16 | e[1];
  if (nCaveTileBank) cell |= 0x40000;
  return cell;
}

uint32_t Cell16(int k, int row, int col) {
  const uint16_t* e = pCaveTileRam[k] + kMap16 + (row * 32 + col) * 2;
  return static_cast<uint32_t>(e[0]) << 16 | e[1];
}

const uint16_t* LineEntry(int k, int n) { return pCaveTileRam[k] + kLines + (n & 0x1FF) * 2; }

int Priority(uint32_t cell) { return static_cast<int>(cell >> 30); }

// A shift of 6 leaves 16 colours of 64 entries, 1,024 in all; other shifts keep all 64 colours.
const uint32_t* Palette(int k, uint32_t cell) {
  uint32_t colour = (cell >> 24) & 0x3F;
  if (nCaveTileColourShift[k] == 6) colour &= 0x0F;
  return pCavePaletteOut + nCaveTilePaletteBase[k] + (colour << nCaveTileColourShift[k]);
}

bool Empty(int k, uint32_t n) { return pCaveTileEmpty[k][n] != 0; }

// The first of a 16x16 tile's cells, and whether all four are empty.
uint32_t FirstCell(int k, uint32_t cell) { return (cell * 4) & static_cast<uint32_t>(nCaveTileMask[k]); }
bool EmptyTile(int k, uint32_t first) {
  return Empty(k, first) && Empty(k, first + 1) && Empty(k, first + 2) && Empty(k, first + 3);
}

void DrawCell(int slot, int x, int y, const uint8_t* gfx, const uint32_t* pal) {
  CaveTileArgs.pDest = EmuFramePixel(x, y);
  CaveTileArgs.pGfx = gfx;
  CaveTileArgs.pPal = pal;
  CaveTileArgs.nX = x;
  CaveTileArgs.nY = y;
  (*pRenderers)[slot]();
}

// pDest is column 0 of the line, not the cell's own column, because each pixel line takes its own
// scroll from pLineX; the cell's map position goes into nX.
void DrawLines(bool clip, int k, int x, int y, const uint8_t* gfx, const uint32_t* pal) {
  CaveTileArgs.pDest = EmuFramePixel(0, y);
  CaveTileArgs.pGfx = gfx;
  CaveTileArgs.pPal = pal;
  CaveTileArgs.pLineX = pCaveLineX[k];
  CaveTileArgs.nX = x;
  CaveTileArgs.nY = y;
  (*pRenderers)[CaveTileLines + (clip ? CaveTileClipped : 0)]();
}

// True when the whole cell fits the frame: 312 + 8 = 320 and 232 + 8 = 240.
bool CellOnScreen(int x, int y) { return x >= 0 && x <= 312 && y >= 0 && y <= 232; }

// List building.
CaveTileEntry* pCursor[4] = {};

// There is no bound test because none can be exceeded: the 8x8 scan offers at most 31 x 41 = 1,271
// cells and the 16x16 scan 16 x 21 = 336, so even if all share one priority, they and the end mark
// fit into 1,280 entries.
void Append(uint32_t cell, int x, int y) {
  CaveTileEntry* e = pCursor[Priority(cell)]++;
  e->nX = static_cast<int16_t>(x);
  e->nY = static_cast<int16_t>(y);
  e->nCell = cell;
}

// Visits one row and one column more than the screen holds, since a partial scroll shows pieces at
// both edges. With Y = 13 the first row lands at y = -5 and comes from map row 1; map rows and
// columns wrap at 64.
void CaveCollect8x8(int k) {
  const int X = ScrollX(k), Y = ScrollY(k);
  const uint32_t mask = static_cast<uint32_t>(nCaveTileMask[k]);
  for (int r = 0; r <= 30; ++r) {
    const int y = 8 * r - (Y & 7);
    if (y < -7 || y > 239) continue;
    const int row = ((Y >> 3) + r) & 63;
    for (int c = 0; c <= 40; ++c) {
      const int x = 8 * c - (X & 7);
      const uint32_t cell = Cell8(k, row, ((X >> 3) + c) & 63);
      if (Empty(k, cell & mask) || x < -7 || x > 319) continue;
      Append(cell, x, y);
    }
  }
}

// The same walk over a 32 x 32 map. A tile is dropped only when all four cells are empty, so
// CavePaint16x16 has to test each cell again.
void CaveCollect16x16(int k) {
  const int X = ScrollX(k), Y = ScrollY(k);
  for (int r = 0; r <= 15; ++r) {
    const int y = 16 * r - (Y & 15);
    if (y < -15 || y > 239) continue;
    const int row = ((Y >> 4) + r) & 31;
    for (int c = 0; c <= 20; ++c) {
      const int x = 16 * c - (X & 15);
      if (x < -15 || x > 319) continue;
      const uint32_t cell = Cell16(k, row, ((X >> 4) + c) & 31);
      if (EmptyTile(k, FirstCell(k, cell))) continue;
      Append(cell, x, y);
    }
  }
}

// Painters from the lists.
void CavePaint8x8(int k, int p) {
  const uint32_t mask = static_cast<uint32_t>(nCaveTileMask[k]);
  // A collected nX is at most 319, so the end mark 9999 cannot be mistaken for a position.
  for (const CaveTileEntry* e = pCaveTileList[k] + p * CaveTileListLen; e->nX != CaveTileListEnd; ++e) {
    const int slot = CaveTileCell + (CellOnScreen(e->nX, e->nY) ? 0 : CaveTileClipped);
    DrawCell(slot, e->nX, e->nY, pCaveTileGfx[k] + (e->nCell & mask) * 64, Palette(k, e->nCell));
  }
}

void CavePaint16x16(int k, int p) {
  for (const CaveTileEntry* e = pCaveTileList[k] + p * CaveTileListLen; e->nX != CaveTileListEnd; ++e) {
    const uint32_t first = FirstCell(k, e->nCell);
    const uint32_t* pal = Palette(k, e->nCell);
    // A tile fully inside the frame (304 + 16 = 320, 224 + 16 = 240) spares its four cells the
    // edge tests.
    const bool whole = e->nX >= 0 && e->nX <= 304 && e->nY >= 0 && e->nY <= 224;
    for (uint32_t q = 0; q < 4; ++q) {
      if (Empty(k, first + q)) continue;
      // Bit 0 of q steps right and bit 1 steps down, so the cells run top left, top right, bottom
      // left, bottom right.
      const int cx = e->nX + static_cast<int>(q & 1) * 8, cy = e->nY + static_cast<int>(q >> 1) * 8;
      if (!whole && (cx < -7 || cx > 319 || cy < -7 || cy > 239)) continue;
      const int slot = CaveTileCell + (whole || CellOnScreen(cx, cy) ? 0 : CaveTileClipped);
      DrawCell(slot, cx, cy, pCaveTileGfx[k] + (first + q) * 64, pal);
    }
  }
}

// The line-effect painters scan the map for each priority. A layer's count of
// entries seen runs across the four calls of a redraw; once it has passed
// bound the layer has been drawn whole and gives up its priority claims.
bool LineScanDone(int k, int bound) { return nCaveLineCells[k] > bound; }
void LineScanEnd(int k, int bound, bool doneBefore) {
  if (!doneBefore && nCaveLineCells[k] > bound) {
    // Takes back the 320 that CaveLayersPaint added to each priority for this layer, so the
    // priorities still to come no longer split the sprite bands on its account.
    for (int& n : nCavePriorityTiles) n -= 320;
  }
}

void CavePaint8x8Lines(int k, int p) {
  // 31 rows of 64 entries make 1,984, each counted under its one priority, so the count passes
  // 1,983 exactly when the last entry has been met.
  constexpr int kBound = 31 * 64 - 1;
  if (LineScanDone(k, kBound)) return;
  const int X = ScrollX(k), Y = ScrollY(k);
  // The line table is filled only here, so a redraw has to call the painter with p = 0 before the
  // other priorities.
  if (p == 0) {
    for (int n = 0; n < 240; ++n)
      pCaveLineX[k][n] = LineEntry(k, (Y & 7) + nCaveRowScrollAdjust + n)[0] + X;
  }
  const uint32_t mask = static_cast<uint32_t>(nCaveTileMask[k]);
  for (int r = 0; r <= 30; ++r) {
    const int row = ((Y >> 3) + r) & 63;
    const int y = 8 * r - (Y & 7);
    // All 64 columns are visited, since the scroll of a single line can bring any of them on
    // screen.
    for (int c = 0; c < 64; ++c) {
      const uint32_t cell = Cell8(k, row, c);
      if (Priority(cell) != p) continue;
      // Counted before the empty and off-screen tests; otherwise the total could stay below the
      // bound and the layer would keep its claims.
      ++nCaveLineCells[k];
      if (Empty(k, cell & mask) || y < -7 || y > 239) continue;
      const int x = 8 * c;
      DrawLines(!(y >= 0 && y <= 232 && x <= 312), k, x, y, pCaveTileGfx[k] + (cell & mask) * 64,
                Palette(k, cell));
    }
  }
  LineScanEnd(k, kBound, false);
}

// Works as CavePaint8x8Lines does, over 16 rows of 32 tiles. Only the vertical position decides
// whether a tile is whole, because its horizontal position differs from line to line.
void CavePaint16x16Rows(int k, int p) {
  constexpr int kBound = 16 * 32 - 1;
  if (LineScanDone(k, kBound)) return;
  const int X = ScrollX(k), Y = ScrollY(k);
  if (p == 0) {
    for (int n = 0; n < 240; ++n)
      pCaveLineX[k][n] = LineEntry(k, (Y & 15) + nCaveRowScrollAdjust + n)[0] + X;
  }
  for (int r = 0; r <= 15; ++r) {
    const int row = ((Y >> 4) + r) & 31;
    const int y = 16 * r - (Y & 15);
    for (int c = 0; c < 32; ++c) {
      const uint32_t cell = Cell16(k, row, c);
      if (Priority(cell) != p) continue;
      ++nCaveLineCells[k];
      const uint32_t first = FirstCell(k, cell);
      if (EmptyTile(k, first)) continue;
      const uint32_t* pal = Palette(k, cell);
      const bool whole = y >= 0 && y <= 224;
      for (uint32_t q = 0; q < 4; ++q) {
        if (Empty(k, first + q)) continue;
        const int cy = y + static_cast<int>(q >> 1) * 8;
        if (!whole && (cy < -7 || cy > 239)) continue;
        DrawLines(!(whole || (cy >= 0 && cy <= 232)), k, 16 * c + static_cast<int>(q & 1) * 8, cy,
                  pCaveTileGfx[k] + (first + q) * 64, pal);
      }
    }
  }
  LineScanEnd(k, kBound, false);
}

// Paints one screen line at a time, since row select can give neighbouring lines unrelated source
// lines. It handles row scroll as well when both are on.
void CavePaint16x16Select(int k, int p) {
  constexpr int kBound = 240 * 21 - 1;
  if (LineScanDone(k, kBound)) return;
  const int X = ScrollX(k), Y = ScrollY(k);
  const bool rows = RowScroll(k);
  if (p == 0) {
    for (int n = 0; n < 240; ++n) {
      const uint16_t* e = LineEntry(k, Y + nCaveRowScrollAdjust + n);
      pCaveLineSelect[k][n] = e[1];
      if (rows) pCaveLineX[k][n] = e[0] + X;
    }
  }
  for (int n = 0; n < 240; ++n) {
    const int s = pCaveLineSelect[k][n];
    const int row = (s >> 4) & 31;
    const uint32_t half = (s & 15) >= 8 ? 2 : 0;  // bottom cells
    const int lineOffset = (s & 7) * 8;
    // Without row scroll pCaveLineX was not filled for this redraw, so the layer's own scroll
    // serves for each line.
    const int xn = rows ? pCaveLineX[k][n] : X;
    // 21 tiles span 336 pixels, enough for 320 plus a partial scroll of up to 15.
    for (int c = 0; c <= 20; ++c) {
      const uint32_t cell = Cell16(k, row, ((xn >> 4) + c) & 31);
      if (Priority(cell) != p) continue;
      ++nCaveLineCells[k];
      const int x = 16 * c - (xn & 15);
      const uint32_t first = FirstCell(k, cell);
      if (EmptyTile(k, first) || (rows && (x < -15 || x > 319))) continue;
      const uint32_t* pal = Palette(k, cell);
      for (uint32_t q = 0; q < 2; ++q) {
        const uint32_t n8 = first + half + q;
        if (Empty(k, n8)) continue;
        const int cx = x + static_cast<int>(q) * 8;
        if (cx < -7 || cx > 319) continue;
        CaveTileArgs.pDest = EmuFramePixel(cx, n);
        CaveTileArgs.pGfx = pCaveTileGfx[k] + n8 * 64 + lineOffset;
        CaveTileArgs.pPal = pal;
        CaveTileArgs.nX = cx;
        CaveTileArgs.nY = n;
        (*pRenderers)[CaveTileLine + (cx >= 0 && cx <= 312 ? 0 : CaveTileClipped)]();
      }
    }
  }
  LineScanEnd(k, kBound, false);
}

// Frees the old block before allocating, so its contents are gone and p is null after a failure.
// The new memory is uninitialised.
template <typename T>
void Replace(T*& p, size_t count) {
  std::free(p);
  p = static_cast<T*>(std::malloc(count * sizeof(T)));
}

}  // namespace

// Sets the off bit of all four layers, so a layer started earlier stays dark until its register
// word 2 is written again.
int CaveLayersReset() {
  for (auto& reg : CaveTileReg) {
    reg[0] = 0;
    reg[1] = 0;
    reg[2] = 0x10;
  }
  nCaveTileBank = 0;
  return 0;
}

// pCaveTileGfx[layer] must already point to the final pixels, one byte each, because the empty
// flags are worked out only here. With a null pointer all cells count as empty.
int CaveLayerStart(int layer, int graphicsBytes, int colourShift, int paletteBase) {
  if (layer < 0 || layer > 3 || graphicsBytes < 0) return 1;
  // 0x30000 bytes, for example, are 3,072 cells, which gives a size of 4,096 and a mask of 0xFFF.
  const uint32_t count = static_cast<uint32_t>(graphicsBytes) / 64;
  uint32_t size = 1;
  while (size < count) size <<= 1;
  nCaveTileMask[layer] = static_cast<int32_t>(size - 1);

  // A 16x16 tile looks at four cells from a multiple of four: at least four flags.
  const uint32_t flags = size < 4 ? 4 : size;
  Replace(pCaveTileEmpty[layer], flags);
  if (pCaveTileEmpty[layer] == nullptr) return 1;
  // Flags start as empty, so numbers between the real count and the power of two are skipped and
  // no pixels past the graphics are read for them.
  std::memset(pCaveTileEmpty[layer], 1, flags);
  for (uint32_t n = 0; n < count && pCaveTileGfx[layer] != nullptr; ++n) {
    const uint8_t* g = pCaveTileGfx[layer] + static_cast<size_t>(n) * 64;
    uint8_t any = 0;
    for (int i = 0; i < 64; ++i) any |= g[i];
    pCaveTileEmpty[layer][n] = any == 0 ? 1 : 0;
  }

  Replace(pCaveTileList[layer], 4 * CaveTileListLen);
  Replace(pCaveLineX[layer], 240);
  Replace(pCaveLineSelect[layer], 240);
  if (pCaveTileList[layer] == nullptr || pCaveLineX[layer] == nullptr || pCaveLineSelect[layer] == nullptr)
    return 1;
  std::memset(pCaveLineX[layer], 0, 240 * sizeof(int32_t));
  std::memset(pCaveLineSelect[layer], 0, 240 * sizeof(int32_t));
  // An end mark at the head of each sub-list makes it a valid empty list before the first redraw.
  for (int p = 0; p < 4; ++p) pCaveTileList[layer][p * CaveTileListLen].nX = CaveTileListEnd;

  nCaveTileColourShift[layer] = colourShift;
  nCaveTilePaletteBase[layer] = paletteBase;
  CaveTileReg[layer][2] = 0;
  return 0;
}

// Null lists make Off report the layers as off. The graphics and tile RAM pointers belong to the
// driver and are left alone, but its two adjustments are zeroed and have to be set again.
int CaveLayersStop() {
  for (int k = 0; k < 4; ++k) {
    std::free(pCaveTileEmpty[k]);
    std::free(pCaveTileList[k]);
    std::free(pCaveLineX[k]);
    std::free(pCaveLineSelect[k]);
    pCaveTileEmpty[k] = nullptr;
    pCaveTileList[k] = nullptr;
    pCaveLineX[k] = nullptr;
    pCaveLineSelect[k] = nullptr;
  }
  nCaveYOffset = nCaveXOffset = 0;
  nCaveRowScrollAdjust = nCaveXAdjust = 0;
  return 0;
}

int CaveLayersPaint(int lineEffects) {
  // The renderers step whole rows of 320 pixels: a buffer with shorter rows
  // would be overrun, so it gets nothing.
  if (nVidBytesPerPixel < 2 || nVidBytesPerPixel > 4 || !EmuFrameFits(320)) return 0;
  if (nVidBytesPerPixel != nRendererDepth) {
    pRenderers = &CaveTileRendererTable[static_cast<size_t>(nVidBytesPerPixel - 2)];
    nRendererDepth = nVidBytesPerPixel;
  }
  // Both counts belong to a single redraw; leftovers would end a line-effect scan early or split
  // the sprites needlessly.
  for (int i = 0; i < 4; ++i) nCaveLineCells[i] = nCavePriorityTiles[i] = 0;

  int adjust = 0;
  for (int k = 0; k < 4; ++k) {
    // Each layer is shifted by its number, plus 8 for every shown 8x8 layer before it: with layers
    // 0 and 1 both such layers and zero offsets, layer 2 gets 16 + 2 = 18.
    nCaveLayerX[k] = adjust + k - Word(nCaveXOffset) - nCaveXAdjust;
    if (Off(k)) continue;
    for (int p = 0; p < 4; ++p) pCursor[p] = pCaveTileList[k] + p * CaveTileListLen;
    if (Shown(k)) {
      if (Big(k)) {
        if (lineEffects && (RowScroll(k) || RowSelect(k))) {
          // Which priorities the layer uses is unknown until its map is scanned, so it claims all
          // four for now.
          for (int& n : nCavePriorityTiles) n += 320;
        } else {
          CaveCollect16x16(k);
        }
      } else {
        if (lineEffects && RowScroll(k)) {
          for (int& n : nCavePriorityTiles) n += 320;
        } else {
          CaveCollect8x8(k);
        }
        adjust += 8;
      }
    }
    for (int p = 0; p < 4; ++p) {
      // Closing the lists even for a hidden layer leaves them empty, so nothing from the previous
      // redraw adds a claim below.
      pCursor[p]->nX = CaveTileListEnd;
      if (pCaveTileList[k][p * CaveTileListLen].nX <= 319) nCavePriorityTiles[p] += 320;
    }
  }

  int firstBand = 0;
  for (int p = 0; p < 4; ++p) {
    // Sprites of bands up to p go under the tiles of priority p. With tiles only in priorities 0
    // and 2, the calls cover band 0, bands 1 to 2 and band 3; the test for 3 makes sure the last
    // bands are painted even without tiles.
    if (nCavePriorityTiles[p] != 0 || p == 3) {
      CaveSpritesPaint(firstBand, p);
      firstBand = p + 1;
    }
    // Within one tile priority the layers go by register priority, then by layer number, and later
    // ones cover earlier ones.
    for (int q = 0; q < 4; ++q) {
      for (int k = 0; k < 4; ++k) {
        if (Off(k) || !Shown(k) || (CaveTileReg[k][2] & 3) != q) continue;
        if (Big(k)) {
          if (lineEffects && RowSelect(k)) CavePaint16x16Select(k, p);
          else if (lineEffects && RowScroll(k)) CavePaint16x16Rows(k, p);
          else CavePaint16x16(k, p);
        } else {
          if (lineEffects && RowScroll(k)) CavePaint8x8Lines(k, p);
          else CavePaint8x8(k, p);
        }
      }
    }
  }
  return 0;
}

// The fill value combines two converted entries with a bitwise OR, so the palette has to be
// started and synced beforehand.
int CaveScreenFill() {
  EmuFrameFill(pCavePaletteOut[0x3F00] | pCavePaletteOut[0], 320, 240);
  return 0;
}

// Only values written by the game are registered. Masks, flags, lists and line tables are left out
// because CaveLayerStart and CaveLayersPaint work them out again.
int CaveVideoScan() {
  EmuScanVar(nCaveXOffset, "nCaveXOffset");
  EmuScanVar(nCaveYOffset, "nCaveYOffset");
  EmuScanVar(nCaveTileBank, "nCaveTileBank");
  EmuScanVar(nCaveSpriteBank, "nCaveSpriteBank");
  for (int k = 0; k < 4; ++k) {
    EmuScanVar(CaveTileReg[k][0], "CaveTileReg[i][0]");
    EmuScanVar(CaveTileReg[k][1], "CaveTileReg[i][1]");
    EmuScanVar(CaveTileReg[k][2], "CaveTileReg[i][2]");
  }
  return 0;
}
