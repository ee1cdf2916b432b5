// The Cave tile-layer engine: four layers of 8x8 or 16x16 tiles with row
// scroll and row select, drawn tile priority by tile priority with the
// sprite bands between them, into a 320x240 frame buffer whose pitch is
// 320 x nVidBytesPerPixel.
//
// Layer registers (raw 16-bit words): word 0 bits 0-8 X scroll, bit 14 row
// scroll; word 1 bits 0-8 Y scroll, bit 13 16x16 tiles, bit 14 row select
// (16x16 only); word 2 bits 0-1 layer priority, bit 4 layer off.
// Tile RAM: 16x16 map at 0x0000 (32 x 32 entries), line table at 0x1000
// (512 entries: X scroll, source line), 8x8 map at 0x4000 (64 x 64 entries);
// an entry is an attribute word (bits 14-15 priority, 8-13 colour, 0-7 upper
// tile number) and a code word.
#pragma once

#include <cstdint>

struct CaveTileEntry {
  int16_t nX;
  int16_t nY;
  uint32_t nCell;  // attribute << 16 | code
};
static_assert(sizeof(CaveTileEntry) == 8);

inline constexpr int CaveTileListLen = 1280;  // entries per priority sub-list
inline constexpr int16_t CaveTileListEnd = 9999;

// Set by the driver.
extern uint8_t* pCaveTileGfx[4];
extern uint16_t* pCaveTileRam[4];
extern int32_t nCaveXAdjust;
extern int32_t nCaveRowScrollAdjust;

// Written by the game.
extern int32_t nCaveXOffset;
extern int32_t nCaveYOffset;
extern int32_t nCaveTileBank;
extern int32_t CaveTileReg[4][3];

// Engine state per layer.
extern int32_t nCaveTileMask[4];
extern uint8_t* pCaveTileEmpty[4];
extern CaveTileEntry* pCaveTileList[4];
extern int32_t* pCaveLineX[4];
extern int32_t* pCaveLineSelect[4];
extern int32_t nCaveTileColourShift[4];
extern int32_t nCaveTilePaletteBase[4];

// Per redraw.
extern int32_t nCaveLayerX[4];
extern int32_t nCaveLineCells[4];
extern int32_t nCavePriorityTiles[4];

int CaveLayersReset();
// 0, or 1 when an allocation fails (what was allocated stays for CaveLayersStop).
int CaveLayerStart(int layer, int graphicsBytes, int colourShift, int paletteBase);
int CaveLayersStop();
// Draws the layers and, between their priorities, the sprites into pEmuDraw;
// a pitch shorter than a 320-pixel row gets nothing.
int CaveLayersPaint(int lineEffects);
// Fills the 320x240 picture with the background colour, row by row with
// nEmuPitch; a shorter pitch gets as many pixels a row as fit.
int CaveScreenFill();
int CaveVideoScan();
