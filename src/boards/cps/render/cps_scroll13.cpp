/*
 * Draws the 8x8 and 32x32 tilemaps with one template, specialised by layer and board generation.
 * For the cells covering the screen it reads the code, lets a code test change or reject it, fills
 * the shared tile state and calls a renderer from CpsTileDispatchTable. CPS1 picks the renderer by
 * nCpsTilePass, and pass 1 also loads a pen mask; CPS2 limits the rows to the current line range.
 */
#include "boards/cps/render/cps_scroll13.h"

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_tile.h"

namespace {

constexpr int None = -1;  // no blank tile remembered yet

// The code tests of each walker: false skips the cell; the code may be changed.
bool Scroll1CodeCps1(int& code) {
  if (code == 0xF020) {
    if (bCpsQuirkKnights)
      code = 0x8820;
    else if (bCpsQuirkMsword)
      return false;
  }
  return code != 0x0020;
}

bool Scroll3CodeCps1(int& code) {
  if (bCpsQuirk3wonders && code <= 0x0DFF) {
    code += 0x1000;
  } else {
    if (bCpsQuirkVarth && code == 0x5996) return false;
    if (bCpsQuirkForgottn && code == 0x1000) return false;
  }
  // The limits are inclusive and apply to the code after any remapping above.
  return code >= nCpsScroll3CodeMin && code <= nCpsScroll3CodeMax;
}

bool Scroll3CodeCps2(int& code) {
  if (bCpsQuirkXmcota) {
    // For example, 0x5800 becomes 0x1800.
    if (code > 0x57FF) code -= 0x4000;
  } else if (bCpsQuirkSsf2t) {
    if (code <= 0x55FF) code += 0x4000;
  }
  return true;
}

template <int Layer, bool Cps2>
int Walk(const uint16_t* map, int x, int y) {
  constexpr int S = Layer == 1 ? 8 : 32;
  // K x S is 384 and M x S is 224. The loops include K and M, one extra column and row, to cover
  // the screen when the scroll is not a multiple of the tile size.
  constexpr int K = Layer == 1 ? 48 : 12;
  constexpr int M = Layer == 1 ? 28 : 7;
  constexpr int32_t flags = Layer == 1 ? CpsTile8 : CpsTile32;
  constexpr int palBase = Layer == 1 ? 512 : 1536;
  if (!map || !pCpsPal) return 0;

  const int sx = x % S;
  const int s = y % S;
  int mFirst = 0, mLast = M;
  if constexpr (Cps2) {
    mFirst = (s + nCpsLineFirst) / S;
    mLast = (s + nCpsLineEnd) / S;
  }
  const CpsTileRenderer dispatch = CpsTileDispatchTable[Cps2 ? 2 : (nCpsTilePass & 1)];
  const bool maskPass = !Cps2 && nCpsTilePass == 1;

  // The last tile found blank, one for each column parity: scroll1 cells
  // read the half of their tile that their column's parity picks, so
  // neighbouring cells alternate between two addresses.
  int blank[2] = {None, None};
  for (int m = mFirst; m <= mLast; ++m) {
    // The map wraps after 64 cells in both directions.
    const int ry = (y / S + m) & 63;
    const int ty = S * m - s;
    bool rowClip;
    if constexpr (Cps2)
      rowClip = ty < nCpsLineFirst || ty + S > nCpsLineEnd;
    else
      rowClip = m == 0 || m == M;
    for (int k = 0; k <= K; ++k) {
      const int cx = (x / S + k) & 63;
      // The cell helpers return byte offsets, while the map is indexed in 16-bit words.
      const int cell = (Layer == 1 ? CpsScroll1Cell(cx, ry) : CpsScroll3Cell(cx, ry)) >> 1;
      int code = map[cell];
      if constexpr (Layer == 1) {
        if (!Cps2 && !Scroll1CodeCps1(code)) continue;
      } else {
        if (!(Cps2 ? Scroll3CodeCps2(code) : Scroll3CodeCps1(code))) continue;
      }
      int addr;
      if constexpr (Layer == 1)
        addr = code * 64 + nCpsScroll1GfxBase + (cx & 1) * 4;
      else
        addr = code * 512 + nCpsScroll3GfxBase;
      const int parity = Layer == 1 ? (cx & 1) : 0;
      if (addr == blank[parity]) continue;

      const int attr = map[cell + 1];
      const bool clip = rowClip || k == 0 || k == K;
      pCpsTilePal = pCpsPal + palBase + 16 * (attr & 31);
      nCpsTileX = S * k - sx;
      nCpsTileY = ty;
      nCpsTileGfxAddr = addr;
      nCpsTileFlip = (attr >> 5) & 3;
      nCpsTileFlags = flags | (clip ? CpsTileClip : 0);
      if (maskPass) nCpsTilePenMask = CpsLatchWord(0, nCpsPenMaskReg[(attr >> 7) & 3]);
      // A clipped tile is not remembered, since its visible part alone need not tell whether the
      // whole tile is blank.
      if (dispatch() && !clip) blank[parity] = addr;
    }
  }
  return 0;
}

}  // namespace

int CpsScroll1DrawCps1(const uint16_t* map, int x, int y) { return Walk<1, false>(map, x, y); }
int CpsScroll1DrawCps2(const uint16_t* map, int x, int y) { return Walk<1, true>(map, x, y); }
int CpsScroll3DrawCps1(const uint16_t* map, int x, int y) { return Walk<3, false>(map, x, y); }
int CpsScroll3DrawCps2(const uint16_t* map, int x, int y) { return Walk<3, true>(map, x, y); }
