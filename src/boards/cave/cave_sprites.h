// The Cave sprite engine: a bank of sprite RAM becomes a list of visible
// sprites when the game flips its sprite bank; the tile-layer engine asks
// for ranges of the four priority bands while it draws. A buffer of 16-bit
// sprite ids keeps the list order (a later sprite covers an earlier one)
// across bands drawn at different times.
//
// Plain entry (8 words): 0 attributes (bits 0-1 code 16-17, 2 Y flip, 3 X
// flip, 4-5 band, 8-13 colour), 1 code, 2 X, 3 Y, 4 width (bits 8-12) and
// height (bits 0-4) in 16-pixel units. Zoom entry: 0 X, 1 Y (both shifted
// right by nCaveSpriteShift), 2 attributes, 3 code, 4 X zoom, 5 Y zoom
// (0x100 = 1.0), 6 width and height.
#pragma once

#include <array>
#include <cstdint>

struct CaveSpriteEntry {
  uint8_t nFlags;    // bit 0 Y flip, bit 1 X flip
  uint8_t nColour;   // 0-63
  uint8_t nBandBit;  // 8 >> band
  int32_t nX;        // 0-1023
  int32_t nY;
  int32_t nWidth;    // pixels, 16-496
  int32_t nHeight;
  int32_t nZoomX;    // 0x100 = 1.0
  int32_t nZoomY;
  uint32_t nCode;    // 18 bits
};

// Set by the driver.
extern uint8_t* pCaveSpriteGfx;
extern uint16_t* pCaveSpriteRam;
extern int32_t nCaveSpriteRamBanks;  // 0x4000-byte banks in pCaveSpriteRam (default 1)
// Written by the game (saved by CaveVideoScan); taken modulo the banks present.
extern int32_t nCaveSpriteBank;

extern CaveSpriteEntry* pCaveSpriteList;
extern int32_t nCaveBandFirst[4];
extern int32_t nCaveBandLast[4];
extern uint16_t* pCavePriorityBuffer;  // 320 x 240 ids
extern int32_t nCavePriorityBase;
extern int32_t nCaveSpriteGfxMask;
extern int32_t nCaveSpriteShift;
extern int (*pCaveSpriteListBuilder)();

// flags bit 0: zoom format; bit 1: positions in whole pixels (else 1/64).
// 0, or 1 when an allocation fails (nothing stays allocated).
int CaveSpritesStart(unsigned flags, int graphicsBytes);
int CaveSpritesStop();
int CaveSpriteListPlain();
int CaveSpriteListZoom();
int CaveSpritesPaint(int firstBand, int lastBand);

// The renderer family's inputs. pDest and pPrio are the starts of the first
// row to draw (x not added); nX is the screen X of the first column.
struct CaveSpriteRenderArgs {
  uint8_t* pDest;
  const uint8_t* pGfx;  // first source pixel of the first row (zoomed: row 0, column 0)
  const uint32_t* pPal;
  uint16_t* pPrio;
  uint16_t nId;
  int32_t nX;
  int32_t nWidth;   // unzoomed: source columns, a multiple of 16; zoomed: destination pixels
  int32_t nHeight;  // rows to draw
  intptr_t nStride; // bytes between source rows (negative for Y flip)
  int32_t nXStart, nXStep, nYStart, nYStep;  // zoomed: 16.16 source positions
};

extern CaveSpriteRenderArgs CaveSpriteArgs;

using CaveSpriteRenderer = void (*)();
using CaveSpriteRendererRow = std::array<CaveSpriteRenderer, 16>;
// Rows for 2, 3, 4 bytes per pixel; index = kind x 4 (unzoomed, flipped,
// zoomed down, zoomed up) + 1 to test ids + 2 to write them.
extern const std::array<CaveSpriteRendererRow, 3> CaveSpriteRendererTable;
