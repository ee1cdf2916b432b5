// The board's picture: palette conversion, the background tilemap (opaque),
// the 16x16 sprites and the foreground tilemap (pen 0 transparent), drawn in
// that order straight into pEmuDraw at nEmuPitch. Cells and sprites go
// through families of plotters by depth, flip and clipping.
#pragma once

#include <cstdint>

// The board memory the painters read; the driver points these at its block.
extern uint8_t* pRainbowPaletteRam;   // 2048 words, host order
extern uint32_t* pRainbowPaletteOut;  // 2048 converted colours
extern uint8_t* pRainbowTileRam;      // 64 KB: background map, then foreground map
extern uint8_t* pRainbowSpriteRam;    // 16 KB, the first 2 KB 256 sprites
extern uint8_t* pRainbowSpriteBankReg;
extern uint8_t* pRainbowTileGfx;      // 0x4000 cells of 64 pens
extern uint8_t* pRainbowSpriteGfx;    // 0x1400 sprites of 256 pens
extern int32_t nRainbowBgScrollX;
extern int32_t nRainbowBgScrollY;
extern int32_t nRainbowFgScrollX;
extern int32_t nRainbowFgScrollY;

inline constexpr int RainbowTileCount = 0x4000;
inline constexpr int RainbowSpriteCount = 0x1400;
inline constexpr int RainbowScreenWidth = 320;
inline constexpr int RainbowScreenHeight = 240;

int RainbowPaletteConvert();
void RainbowBgPaint();
void RainbowFgPaint();
void RainbowSpritesPaint();

// The plotters' inputs: what one call of a family member draws.
struct RainbowPlotArgs {
  const uint8_t* pPens;      // the cell's or sprite's pens, row-major
  const uint32_t* pColours;  // the colour block's 16 converted entries
  int nX;
  int nY;
};
using RainbowPlotter = void (*)(const RainbowPlotArgs&);

// Draws one 8x8 cell or one 16x16 sprite with the family member for the
// current depth; entry as in the tables (flip 0-3, + 4 clipped).
void RainbowTileRenderer(int nCode, int nX, int nY, int nColourBase);
void RainbowSpriteRenderer(int nCode, int nColourBase, int nX, int nY);
