// The GP9001 video engine: one or two chips, each with three scrolling layers
// of 16x16 tiles and 256 sprites of 8x8 cells, drawn by 16 priorities into
// the 320x240 game picture (240x320 frame buffer for a turned game).
//
//   set pGP9001Gfx/Size, pGP9001Vram, pGP9001RegFile, bToaRotated, offsets
//   GP9001Start(mode)      1 one chip, 2 chip 1 below chip 0, 3 interleaved
//   GP9001LatchSprites()   once a frame at vertical blank
//   per redraw: ToaScreenFill, pToaOrigin/nToaStepX/nToaStepY, GP9001Paint,
//               ToaTextPaint, ToaPaletteConvert
//   GP9001Scan(nAction)    from the board's scan, after its own areas
//   GP9001Stop()
//
// The chips' video RAM (8192 host-order words) and registers live in the
// driver's block; the drivers' 68000 handlers reach them through the port
// functions below.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Set by the driver

extern uint8_t* pGP9001Gfx[2];       // packed graphics, 32 bytes a cell
extern int32_t nGP9001GfxSize[2];    // their size in bytes
extern uint16_t* pGP9001Vram[2];     // 0x2000 words
extern uint16_t* pGP9001RegFile[2];  // 256 registers
extern uint8_t bToaRotated;          // a vertical game drawn turned
extern int32_t nGP9001SpriteXOffset;
extern int32_t nGP9001SpriteYOffset;
extern int32_t nGP9001SpriteLag;           // 0-15, one-chip boards
extern int32_t nGP9001LayerOffset[3][2];   // X, Y per layer

// Set by every redraw before GP9001Paint.
extern uint8_t* pToaOrigin;  // frame-buffer address of game pixel (0, 0)
extern int32_t nToaStepX;    // bytes to the right neighbour
extern int32_t nToaStepY;    // bytes to the pixel below

// ---------------------------------------------------------------------------
// The port (per chip)

inline constexpr uint32_t GP9001VramWords = 0x2000;

extern uint16_t* pGP9001VramPort[2];  // current word of the video RAM
extern uint32_t nGP9001RegIndex[2];   // register selected

void GP9001PortSetAddress(int nChip, uint32_t nValue);  // word address & 0x1FFF
void GP9001PortWrite(int nChip, uint32_t nValue);       // store, then advance (wrapping)
uint32_t GP9001PortRead(int nChip);                     // current word
uint32_t GP9001PortReadNext(int nChip);                 // the word after it (wrapping)
void GP9001PortSetRegIndex(int nChip, uint32_t nValue);
void GP9001PortWriteReg(int nChip, uint32_t nValue);
// The port's word offset in video RAM (0-0x1FFF).
uint32_t GP9001PortOffset(int nChip);

// ---------------------------------------------------------------------------
// Owned by the engine

struct GP9001TileEntry {
  uint16_t nCode;
  uint16_t nAttr;
  int16_t nY;
  int16_t nX;
};
static_assert(sizeof(GP9001TileEntry) == 8);

inline constexpr int GP9001TileListLen = 1536;
inline constexpr int GP9001SpriteListLen = 257;

extern int32_t nGP9001Mode;
extern int32_t nGP9001Chips;
extern int32_t nGP9001BankBase[8];  // first cell of each bank
extern int32_t nGP9001MaxTile[2];
extern int32_t nGP9001MaxCell[2];
extern uint8_t* pGP9001CellClass[2];  // 0 empty, 1 transparent, 9 opaque
extern GP9001TileEntry* pGP9001TileLists[2];       // 16 lists of GP9001TileListLen
extern const uint16_t** pGP9001SpriteLists[2];     // 16 lists of GP9001SpriteListLen
extern uint8_t* pGP9001SpriteBuffer[2];            // two halves of 2048 bytes
extern int32_t nGP9001SpriteHalf;
extern const uint16_t* pGP9001SpriteDraw[2];

int GP9001Start(int nMode);
int GP9001Stop();
int GP9001LatchSprites();
// The engine's own state (volatile actions only): per chip the latched
// sprite buffer, the port's word offset and the register index, then the
// half the next latch fills. A loaded offset, index or half is masked to its
// range and the port and drawing pointers are rebuilt from them. Returns 0.
int GP9001Scan(int nAction);
// Draws nothing into a frame buffer whose rows are shorter than the picture's.
int GP9001Paint();

// The paint's steps, open to tests.
void GP9001CollectTiles();
void GP9001CollectLayer(int nChip, const uint16_t* pMap, int32_t nX, int32_t nY);
void GP9001CollectLayerRaised(int nChip, const uint16_t* pMap, int32_t nX, int32_t nY);
void GP9001SortSprites();
void GP9001PaintTiles(int nChip, int nPriority);
void GP9001PaintSprites(int nChip, int nPriority);

// The class of a cell of a chip; 0 for any cell outside its graphics.
inline uint8_t GP9001CellClassOf(int nChip, int32_t nCell) {
  const int32_t nCells = (nGP9001GfxSize[nChip] + 31) >> 5;
  return nCell >= 0 && nCell < nCells ? pGP9001CellClass[nChip][nCell] : 0;
}
