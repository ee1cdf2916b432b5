/*
 * Draws the 16x16 tilemap in bands of sixteen lines, with an optional scroll value for each line.
 * A prepare call comes first: for each band it finds the lowest row scroll and the spread above
 * it, then the shift of each line, and keeps them in CpsScroll2Bands. The draw call takes a band
 * without spread as a plain row of tiles and others through the line shifts. The scroll globals
 * must not change between the two calls, because drawing reads both them and the records.
 */
#include "boards/cps/render/cps_scroll2.h"

#include <algorithm>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_tile.h"

const uint16_t* pCpsScroll2Map = nullptr;
int32_t nCpsScroll2X = 0;
int32_t nCpsScroll2Y = 0;
const uint16_t* pCpsRowScroll = nullptr;
int32_t nCpsRowScrollOffset = 0;

CpsBandRecord CpsScroll2Bands[15] = {};
int32_t nCpsScroll2BandTop = 16;
int32_t nCpsScroll2BandEnd = 14;
int32_t nCpsScroll2Blank = -1;
int32_t bCpsScroll2BandClip = 0;

namespace {

constexpr int32_t None = -1;

// The index wraps at 1024 entries and the value at 1024 pixels, the width of the map.
int RowValue(int index) { return pCpsRowScroll[index & 1023] & 1023; }

int Prepare() {
  if (!pCpsScroll2Map) return 1;
  const int s = nCpsScroll2Y & 15;
  const int roff = nCpsRowScrollOffset;
  const int limit = nCpsLineEnd;
  nCpsScroll2BandTop = 16 - s;
  for (int k = 0; k <= nCpsScroll2BandEnd; ++k) {
    // Record 0 starts above the screen unless the fine scroll s is 0; with s = 5 it covers lines
    // -5 to 10.
    const int line = 16 * k - s;
    int start = 0, spread = 0;
    // Clamping to the picture keeps row-scroll values of unseen lines from widening the band.
    if (pCpsRowScroll) CpsScroll2RowSpan(&start, &spread, std::max(line, 0) + roff, std::min(line + 16, limit) + roff);
    CpsBandRecord& r = CpsScroll2Bands[k];
    r.nStart = (nCpsScroll2X + start) & 1023;
    r.nSpread = spread;
    r.nFirstCol = r.nStart >> 4;
    // One past the last column needed: 399 is the 384-pixel width plus 15 to round up. Start 100
    // with spread 20 gives columns 6 to 31 and nLastCol 32.
    r.nLastCol = (spread + r.nStart + 399) >> 4;
  }
  // Has to follow the loop, as it reads each record's nStart and nFirstCol.
  CpsScroll2RowShifts();
  return 0;
}

template <bool Cps2>
void DrawCell(int cx, int ry, bool clip, int32_t flags, CpsTileRenderer dispatch) {
  const int cell = CpsScroll2Cell(cx & 63, ry) >> 1;
  const int code = pCpsScroll2Map[cell];
  if constexpr (!Cps2) {
    if (bCpsQuirkMercs && code >= 0x1E00 && code <= 0x53FF) return;
    if (code < nCpsScroll2CodeMin || code > nCpsScroll2CodeMax) return;
  }
  const int32_t addr = code * 128 + nCpsScroll2GfxBase;
  if (addr == nCpsScroll2Blank) return;
  const int attr = pCpsScroll2Map[cell + 1];
  pCpsTilePal = pCpsPal + 1024 + 16 * (attr & 31);
  nCpsTileFlip = (attr >> 5) & 3;
  nCpsTileGfxAddr = addr;
  nCpsTileFlags = flags | (clip ? CpsTileClip : 0);
  if (!Cps2 && nCpsTilePass == 1) nCpsTilePenMask = CpsLatchWord(0, nCpsPenMaskReg[(attr >> 7) & 3]);
  if (dispatch() && !clip) nCpsScroll2Blank = addr;
}

template <bool Cps2>
CpsTileRenderer Dispatcher() {
  return CpsTileDispatchTable[Cps2 ? 2 : (nCpsTilePass & 1)];
}

int MapRow(int k) { return ((nCpsScroll2Y >> 4) + k) & 63; }

template <bool Cps2>
void Band(int band, int start) {
  // Band numbers are one below the record index, so band -1 is the row at the top edge.
  const int k = band + 1;
  if constexpr (!Cps2) bCpsScroll2BandClip = k == 0 || k == 14;
  const CpsTileRenderer dispatch = Dispatcher<Cps2>();
  const int ry = MapRow(k);
  nCpsTileY = 16 * k - (nCpsScroll2Y & 15);
  // Twenty-five tiles cover 384 pixels plus a fine offset of up to 15; the two outer ones are
  // drawn clipped.
  for (int c = 0; c <= 24; ++c) {
    nCpsTileX = 16 * c - (start & 15);
    DrawCell<Cps2>((start >> 4) + c, ry, bCpsScroll2BandClip || c == 0 || c == 24, CpsTile16, dispatch);
  }
}

template <bool Cps2>
void BandRow(int band, const CpsBandRecord& r) {
  const int k = band + 1;
  if constexpr (!Cps2) bCpsScroll2BandClip = k == 0 || k == 14;
  const CpsTileRenderer dispatch = Dispatcher<Cps2>();
  const int ry = MapRow(k);
  nCpsTileY = 16 * k - (nCpsScroll2Y & 15);
  // Points into the record itself, so the record must stay in place while its tiles are drawn.
  pCpsTileRowShift = r.nShift;
  for (int i = 0; i < r.nLastCol - r.nFirstCol; ++i) {
    nCpsTileX = 16 * i;
    // 368 is 384 - 16, the last x at which a whole tile fits; one line shifted outside 0..368 is
    // enough to clip the tile.
    const bool clip = bCpsScroll2BandClip || r.nShiftMin + 16 * i < 0 || r.nShiftMax + 16 * i > 368;
    DrawCell<Cps2>(r.nFirstCol + i, ry, clip, CpsTile16 | CpsTileRows, dispatch);
  }
}

template <bool Cps2>
void DrawRecord(int k) {
  const CpsBandRecord& r = CpsScroll2Bands[k];
  if (r.nSpread != 0) {
    BandRow<Cps2>(k - 1, r);
  } else {
    Band<Cps2>(k - 1, r.nStart);
  }
}

}  // namespace

void CpsScroll2RowSpan(int* start, int* spread, int first, int end) {
  int base = RowValue(first);
  int sp = 0;
  for (int i = first; i < end; ++i) {
    // The wrapped difference lies in -512..511, so going from 1023 to 2 counts as +3, not -1021.
    const int d = ((RowValue(i) - base + 512) & 1023) - 512;
    if (d < 0) {
      // A new lowest value moves the base down and widens the spread by the same amount. Values
      // 10, 14, 7 give base 10 with spread 4, then base 7 with spread 7.
      base = (base + d) & 1023;
      sp -= d;
    } else {
      sp = std::max(sp, d);
    }
  }
  *start = base;
  *spread = std::min(sp, 1024);
}

void CpsScroll2RowShifts() {
  const int s = nCpsScroll2Y & 15;
  for (int k = 0; k <= nCpsScroll2BandEnd; ++k) {
    CpsBandRecord& r = CpsScroll2Bands[k];
    const int left = r.nFirstCol * 16 - r.nStart;  // -15..0
    if (!pCpsRowScroll) {
      const int shift = r.nFirstCol * 16 - nCpsScroll2X;
      std::fill(std::begin(r.nShift), std::end(r.nShift), static_cast<int16_t>(shift));
      r.nShiftMin = r.nShiftMax = shift;
      continue;
    }
    // Each line sits its distance from the band's lowest value further left;
    // the distance is taken whole (0 to the spread), so a band wider than
    // 512 pixels keeps every line.
    const int base = r.nStart - nCpsScroll2X;
    int lo = 0, hi = 0;
    for (int j = 0; j < 16; ++j) {
      const int line = 16 * k - s + j;
      int shift = 0;
      // Example: scroll 100 and lowest row value 7 give nStart 107, nFirstCol 6 and left -11. A
      // line with row value 14 then gets -11 - 7 = -18, which puts map pixel 114 at screen x 0.
      if (line >= 0 && line < nCpsLineEnd) shift = left - ((RowValue(nCpsRowScrollOffset + line) - base) & 1023);
      r.nShift[j] = static_cast<int16_t>(shift);
      if (shift < lo)
        lo = shift;
      else if (shift > hi)
        hi = shift;
    }
    r.nShiftMin = lo;
    r.nShiftMax = hi;
  }
}

int CpsScroll2PrepareCps1() {
  // Set before Prepare, which takes it as the lower limit of the picture.
  nCpsLineEnd = 224;
  nCpsScroll2BandEnd = 14;
  return Prepare();
}

int CpsScroll2PrepareCps2() {
  nCpsScroll2BandEnd = std::clamp((nCpsLineEnd + 15) >> 4, 0, 14);
  return Prepare();
}

int CpsScroll2DrawCps1() {
  if (!pCpsScroll2Map || !pCpsPal) return 1;
  // A blank tile is remembered across the bands of one draw and forgotten before the next.
  nCpsScroll2Blank = None;
  for (int k = 0; k <= 14; ++k) DrawRecord<false>(k);
  return 0;
}

int CpsScroll2DrawCps2() {
  if (!pCpsScroll2Map || !pCpsPal) return 1;
  nCpsScroll2Blank = None;
  const int s = nCpsScroll2Y & 15;
  const int first = std::max((s + nCpsLineFirst) >> 4, 0);
  const int last = std::min((s + nCpsLineEnd) >> 4, nCpsScroll2BandEnd);
  for (int k = first; k <= last; ++k) {
    const int top = 16 * k - s;
    // Bands that cross either end of the split are clipped, so they cannot paint lines of a
    // neighbouring split.
    bCpsScroll2BandClip = top < nCpsLineFirst || top + 16 > nCpsLineEnd;
    DrawRecord<true>(k);
  }
  return 0;
}

void CpsScroll2BandCps1(int band, int start) { Band<false>(band, start); }
// Unlike the CPS1 form, this uses bCpsScroll2BandClip as the caller left it.
void CpsScroll2BandCps2(int band, int start) { Band<true>(band, start); }
void CpsScroll2BandRowCps1(int band, const CpsBandRecord& record) { BandRow<false>(band, record); }
void CpsScroll2BandRowCps2(int band, const CpsBandRecord& record) { BandRow<true>(band, record); }
