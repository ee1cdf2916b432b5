// The text layer and its six renderers.
#include "boards/toaplan/toa_text.h"

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/gp9001_render.h"
#include "boards/toaplan/toa_config.h"
#include "core/emu.h"
#include "core/frame.h"

uint8_t* pToaTextGfx = nullptr;
uint16_t* pToaTextRam = nullptr;
uint16_t* pToaTextScrollRam = nullptr;
uint16_t* pToaTextSelectRam = nullptr;
int32_t nToaTextScroll = ToaTextScrollUnset;
ToaTextRenderArgsRecord ToaTextRenderArgs{};

namespace {

// Draws one cell turned: a step right in the game goes back one 240-pixel buffer row, a step down
// goes one pixel forward. The arguments are only read, so the caller sets the graphics pointer for
// each cell.
template <int Bpp, bool Clip>
void RenderTextCell() {
  constexpr std::ptrdiff_t nColStep = -240 * Bpp;
  const ToaTextRenderArgsRecord& a = ToaTextRenderArgs;
  const uint8_t* pGfx = a.pGfx;
  for (int r = 0; r < 8; ++r, pGfx += 4) {
    uint8_t* pLine = a.pDest + r * Bpp;
    for (int k = 0; k < 8; ++k) {
      // A byte 0x4A gives pen 4 at even k, then pen 10 at odd k.
      const uint32_t nPen = (k & 1) ? pGfx[k >> 1] & 15 : pGfx[k >> 1] >> 4;
      if (nPen == 0) continue;
      if constexpr (Clip) {
        // Only x needs a test: the 30 rows of cells end at y = 8 * 29 + 7 = 239.
        if (a.nX + k < 0 || a.nX + k > 319) continue;
      }
      EmuPutPixel<Bpp>(pLine + k * nColStep, a.pPal[nPen]);
    }
  }
}

}  // namespace

const ToaTextRendererFn ToaTextRenderer[6] = {RenderTextCell<2, false>, RenderTextCell<3, false>,
                                              RenderTextCell<4, false>, RenderTextCell<2, true>,
                                              RenderTextCell<3, true>,  RenderTextCell<4, true>};

int ToaTextStart() {
  if (nToaTextScroll == ToaTextScrollUnset) nToaTextScroll = 0x2B;
  // Depth 0 matches no drawable depth, so the next paint has to choose its renderers afresh.
  ToaTextRenderArgs.nDepth = 0;
  return 0;
}

int ToaTextStop() {
  nToaTextScroll = ToaTextScrollUnset;
  return 0;
}

int ToaTextPaint() {
  ToaTextRenderArgsRecord& a = ToaTextRenderArgs;
  if (nVidBytesPerPixel != a.nDepth) {
    if (nVidBytesPerPixel < 2 || nVidBytesPerPixel > 4) return 1;
    a.nDepth = nVidBytesPerPixel;
    // Depth 3 picks entry 1 here and entry 4 for the clipped one.
    a.pUnclipped = ToaTextRenderer[a.nDepth - 2];
    a.pClipped = ToaTextRenderer[a.nDepth + 1];
  }
  // The renderers step through a turned frame buffer; in an upright one their
  // column steps would leave the buffer, so nothing is drawn there.
  if (!bToaRotated || !EmuFrameFits(240) || !pToaTextGfx || !pToaTextRam || !pToaTextScrollRam || !pToaPaletteOut) return 0;
  // The scroll wraps at 512 pixels, the width of 64 cells. For s = 0x1FD the first cell is map
  // column 63 at x = -5, and the next is column 0 at x = 3.
  const uint32_t s = static_cast<uint32_t>(pToaTextScrollRam[0] + nToaTextScroll) & 0x1FF;
  const int32_t nFine = static_cast<int32_t>(s & 7);
  for (int r = 0; r < 30; ++r) {
    const uint16_t* pRow = pToaTextRam + r * 64;
    // A fine scroll cuts the cells at both edges, so 41 columns are needed to cover 320 pixels;
    // only the first and last can cross an edge and take the slower clipped renderer.
    for (int k = 0; k <= 40; ++k) {
      const uint16_t w = pRow[((s >> 3) + k) & 63];
      // The whole word is compared, so cell 0x20 with a nonzero colour is still drawn.
      if (w == 0 || w == 0x20) continue;
      const int32_t x = 8 * k - nFine, y = 8 * r;
      a.nX = x;
      a.pGfx = pToaTextGfx + 32 * (w & 0x3FF);
      // Colour 63 ends at entry 1024 + 16 * 63 + 15 = 2047, so the converted palette must hold
      // 2048 entries.
      a.pPal = pToaPaletteOut + 1024 + 16 * (w >> 10);
      a.pDest = pToaOrigin + static_cast<std::ptrdiff_t>(x) * nToaStepX + static_cast<std::ptrdiff_t>(y) * nToaStepY;
      (k == 0 || k == 40 ? a.pClipped : a.pUnclipped)();
    }
  }
  return 0;
}
