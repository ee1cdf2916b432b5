// Tile drawing. Every CPS tile (scroll1 8x8, scroll2 and object 16x16,
// scroll3 32x32) goes through here: the caller writes the tile's description
// into the tile-draw state and calls an entry of CpsTileDispatchTable. The
// dispatcher culls a clipped tile that lies wholly outside, turns the
// description into the renderer state, picks a renderer by size, clip, row
// scroll and mirroring from its family's active table and returns its result:
// 1 for a tile found blank (or, except for CpsTileDispatchLines, a graphics
// address outside the region), else 0.
//
// The visible area is 384 x 224 with (0, 0) at the top left.
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Tile-draw state, written by the callers

extern const uint32_t* pCpsTilePal;   // the tile's 16 converted colours; pen p takes entry p
// Bit 1 clip, bit 2 row-scrolled, bits 3-4 size code (0 8x8, 1 16x16, 3 32x32).
extern int32_t nCpsTileFlags;
extern int32_t nCpsTileX;             // screen position of the top-left pixel
extern int32_t nCpsTileY;
extern int32_t nCpsTileGfxAddr;       // byte offset of the first row in pCpsGfx
extern int32_t nCpsTileFlip;          // bit 0 mirror left-right, bit 1 upside down
extern const int16_t* pCpsTileRowShift;  // row-scrolled tiles: one shift per tile row
extern int32_t nCpsTilePenMask;       // pen-mask pass: bit k lets the board's pen k through
extern int32_t nCpsTilePass;          // 0, or 1 in the CPS1 high-priority pass
extern uint32_t nCpsObjPriority;      // priority of the object drawn through the buffer (16 bits)
extern uint16_t* pCpsPrioPos;         // set by CpsTileDispatchPrio: entry of the top-left pixel
extern int32_t nCpsLineFirst;         // CPS2: first line of the split being drawn
extern int32_t nCpsLineEnd;           // CPS2: the line after its last

// Flag bits and sizes of nCpsTileFlags.
inline constexpr int32_t CpsTileClip = 0x02;
inline constexpr int32_t CpsTileRows = 0x04;
inline constexpr int32_t CpsTile8 = 0x00;
inline constexpr int32_t CpsTile16 = 0x08;
inline constexpr int32_t CpsTile32 = 0x18;

// ---------------------------------------------------------------------------
// Renderer state, written by the dispatchers

extern const uint8_t* pCpsTileSrc;    // first tile row to draw
extern int32_t nCpsTileSrcStep;       // signed distance from one drawn row to the next
extern uint8_t* pCpsTileDest;         // frame-buffer address of the top-left pixel (may lie outside)
extern uint32_t nCpsTileClipX;        // packed clip words of the first column and row
extern uint32_t nCpsTileClipY;

// Packed clip word: position p against 0..L is 0x40000000 + p x 0x8000 + (L - p).
// Adding 0x7FFF moves it on by one; inside exactly when (word AND 0x20004000) is 0.
inline constexpr uint32_t CpsClipStep = 0x7FFF;
inline constexpr uint32_t CpsClipOut = 0x20004000;
constexpr uint32_t CpsClipWord(int32_t p, int32_t last) {
  return static_cast<uint32_t>(p) * CpsClipStep + 0x40000000u + static_cast<uint32_t>(last);
}
constexpr bool CpsClipInside(uint32_t word) { return (word & CpsClipOut) == 0; }

// ---------------------------------------------------------------------------
// Dispatchers and renderer tables

using CpsTileRenderer = int (*)();

int CpsTileDispatch();       // plain table
int CpsTileDispatchMask();   // pen-mask table
int CpsTileDispatchLines();  // plain table, clipped to [nCpsLineFirst, nCpsLineEnd)
int CpsTileDispatchPrio();   // priority table, through pCpsPrioBuffer

// 0 plain, 1 pen-mask (CPS1 walkers use entry nCpsTilePass), 2 lines (CPS2
// layers), 3 plain (objects), 4 priority (CPS2 objects through the buffer).
extern const CpsTileRenderer CpsTileDispatchTable[5];

int CpsTileRenderNone();  // every empty slot: draws nothing, returns 0

// Nine tables of 32 slots: plain for 2, 3, 4 bytes per pixel, then priority,
// then pen-mask. Slot = (flags AND 0x1E) OR (flip AND 1).
using CpsTileRenderTable = std::array<CpsTileRenderer, 32>;
extern const std::array<CpsTileRenderTable, 9> CpsTileRenderTables;
// The tables for the current depth: plain, priority, pen-mask.
extern std::array<CpsTileRenderTable, 3> CpsTileRenderActive;
extern int32_t nCpsTileRenderDepth;  // bytes per pixel of the active tables, 0 at first

// Fills the active tables for nVidBytesPerPixel when it changed. Returns 0.
int CpsTileSelectTables();
