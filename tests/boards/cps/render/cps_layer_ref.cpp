/*
 * Works backwards from the screen: each pixel is traced to a map cell, a tile row and a pen, so
 * tiles need no clipping and no drawing order. RefLayer gets the cell from RefCell and the final
 * code from DrawnCode, then stores a colour. Graphics bases, code limits, quirk flags and the
 * palette come from the board's globals, which must be set first.
 */
#include "cps_layer_ref.h"

#include <cstring>

#include "boards/cps/cps_config.h"
#include "boards/cps/render/cps_pal.h"

namespace zvtest {

int RefCell(int layer, int cx, int ry) {
  // Cells take 4 bytes and run down a column within each page of rows: scroll1 (1, 33) is 128 + 4
  // + 8192 = 8324.
  switch (layer) {
    case 1: return cx * 128 + (ry % 32) * 4 + (ry / 32) * 8192;
    case 2: return cx * 64 + (ry % 16) * 4 + (ry / 16) * 4096;
    default: return cx * 32 + (ry % 8) * 4 + (ry / 8) * 2048;
  }
}

namespace {

// The code drawn for a cell, or -1 when the cell is skipped.
int DrawnCode(const LayerView& v, int code) {
  if (v.layer == 1 && !v.cps2) {
    if (code == 0xF020 && bCpsQuirkKnights) code = 0x8820;
    else if (code == 0xF020 && bCpsQuirkMsword) return -1;
    if (code == 0x0020) return -1;
  }
  if (v.layer == 2 && !v.cps2) {
    if (bCpsQuirkMercs && code >= 0x1E00 && code < 0x5400) return -1;
    if (code < nCpsScroll2CodeMin || code > nCpsScroll2CodeMax) return -1;
  }
  if (v.layer == 3 && !v.cps2) {
    // Shifted before the range test, so the limits judge the new code: 0x0DFF is tested as 0x1DFF.
    if (bCpsQuirk3wonders && code < 0x0E00) code += 0x1000;
    else if ((bCpsQuirkVarth && code == 0x5996) || (bCpsQuirkForgottn && code == 0x1000)) return -1;
    if (code < nCpsScroll3CodeMin || code > nCpsScroll3CodeMax) return -1;
  }
  if (v.layer == 3 && v.cps2) {
    if (bCpsQuirkXmcota && code >= 0x5800) code -= 0x4000;
    else if (!bCpsQuirkXmcota && bCpsQuirkSsf2t && code < 0x5600) code += 0x4000;
  }
  return code;
}

}  // namespace

void RefLayer(const LayerView& v, CpsFrame& f, std::span<const uint8_t> gfx) {
  const int S = v.layer == 1 ? 8 : v.layer == 2 ? 16 : 32;
  const int W = 64 * S;
  const int palBase = 512 * v.layer;
  const int base = v.layer == 1 ? nCpsScroll1GfxBase : v.layer == 2 ? nCpsScroll2GfxBase : nCpsScroll3GfxBase;
  for (int line = v.first; line < v.end; ++line) {
    int sx = v.x;
    if (v.rows) sx += v.rows[(v.rowOffset + line) & 1023] & 1023;
    // The second modulo brings a negative sum into range: -8 with W = 512 becomes 504.
    const int my = ((v.y + line) % W + W) % W;
    for (int x = 0; x < 384; ++x) {
      const int mx = (sx + x) % W;
      const int cx = mx / S, ry = my / S;
      const int cell = RefCell(v.layer, cx, ry) / 2;
      const int code = DrawnCode(v, v.map[cell]);
      if (code < 0) continue;
      const int attr = v.map[cell + 1];
      int px = mx % S, py = my % S;
      if (attr & 0x20) px = S - 1 - px;
      if (attr & 0x40) py = S - 1 - py;
      const int64_t addr = static_cast<int64_t>(code) * (S == 8 ? 64 : S == 16 ? 128 : 512) + base +
                           (S == 8 ? (cx % 2) * 4 : 0);
      const int64_t row = addr + py * (S == 32 ? 16 : 8) + (px / 8) * 4;
      if (row + 4 > static_cast<int64_t>(gfx.size())) continue;
      uint32_t w;
      std::memcpy(&w, gfx.data() + row, 4);
      // The leftmost pixel is the top nibble: px 0 shifts by 28, px 7 by 0.
      const int pen = static_cast<int>((w >> (4 * (7 - px % 8))) & 15);
      if (pen == 0) continue;
      // Mask bits run opposite to pens, so pen 1 tests bit 14.
      if (v.maskPass && !((v.masks[(attr >> 7) & 3] >> (pen ^ 15)) & 1)) continue;
      f.Store(x, line, pCpsPal[palBase + 16 * (attr & 31) + pen]);
    }
  }
}

}  // namespace zvtest
