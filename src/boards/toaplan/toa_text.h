// The text layer of the later boards: a 64x32 map of 8x8 cells above the
// GP9001 picture, scrolled horizontally as a whole, drawn in the turned
// layout only (every board that has it is a vertical game).
//
//   ToaTextStart()   after the driver's own nToaTextScroll
//   ToaTextPaint()   after GP9001Paint, with the turned origin and steps
//   ToaTextStop()
//
// Cell graphics: 32 bytes a cell, four bytes a row, the high nibble of a byte
// the left pixel. A map word: bits 0-9 cell, bits 10-15 colour (palette
// entries 1024 + 16 x colour).
#pragma once

#include <cstdint>

extern uint8_t* pToaTextGfx;
extern uint16_t* pToaTextRam;        // 64 words a row
extern uint16_t* pToaTextScrollRam;  // the first word scrolls the layer
extern uint16_t* pToaTextSelectRam;  // mapped for the 68000, not read here
extern int32_t nToaTextScroll;       // added to the scroll word; 0x9999 = not set

inline constexpr int32_t ToaTextScrollUnset = 0x9999;

struct ToaTextRenderArgsRecord {
  int32_t nX;             // game x of the cell (clipped renderers)
  uint8_t* pDest;
  const uint8_t* pGfx;
  const uint32_t* pPal;
  void (*pUnclipped)();
  void (*pClipped)();
  int32_t nDepth;
};
extern ToaTextRenderArgsRecord ToaTextRenderArgs;

using ToaTextRendererFn = void (*)();
// Unclipped 2, 3, 4 bytes a pixel, then clipped 2, 3, 4.
extern const ToaTextRendererFn ToaTextRenderer[6];

int ToaTextStart();
int ToaTextStop();
// 1 (nothing drawn) when nVidBytesPerPixel is not 2, 3 or 4; draws nothing
// for a game that is not turned.
int ToaTextPaint();
