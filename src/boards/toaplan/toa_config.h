// The Toaplan engine's settings and services every driver shares beside the
// GP9001 engine:
//
//   ToaProgramRomsLoad(dest, first, count)        68000 program from ROM pairs
//   ToaGfxRomsLoad(dest, first, count, size, ord) one chip's graphics, packed
//   ToaPaletteStart / ToaPaletteConvert / Stop    palette RAM to display colours
//   ToaScreenFill()                               frame buffer to colour 0
//   ToaYM2151Start(clock) / Reserve / Scan / Stop the YM2151 glue
//   ToaSoundCpuExit()                             stops the Z80 interface
//
// Packed graphics: an 8x8 cell is 32 bytes, one little-endian 32-bit word per
// row, top row first; pixel k of a row is the pen in bits 4k..4k+3.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// ROM loading

// The first count / 2 ROMs hold the high byte of every 68000 word, the next
// count / 2 the low byte. 0, or 1 when a ROM fails (what came before stays).
int ToaProgramRomsLoad(uint8_t* pDest, int nFirst, int nCount);

// Loads count graphics ROMs (the first half on even bytes, the second half on
// odd bytes) into size bytes at dest and decodes them in place. Missing ROMs
// leave their bytes as they were.
int ToaGfxRomsLoad(uint8_t* pDest, int nFirst, int nCount, int nSize, int nByteOrder);

// The in-place decode of ToaGfxRomsLoad: every whole 4-byte block of four bit
// planes (order 0: planes at bytes 0, 2, 1, 3; order 1: bytes 2, 0, 3, 1)
// becomes one packed row.
void ToaGfxDecode(uint8_t* pData, int nSize, int nByteOrder);

// ---------------------------------------------------------------------------
// Palette and screen

extern uint16_t* pToaPaletteRam;  // BGR555 words, host order
extern int32_t nToaPaletteSize;   // entries converted
extern uint32_t* pToaPaletteOut;  // one converted colour per entry
extern uint8_t bToaPaletteDirty;  // the descriptors' recalculation flag

int ToaPaletteStart();
int ToaPaletteStop();
// Converts nToaPaletteSize entries through pEmuColourHook.
int ToaPaletteConvert();

// Fills the game picture (320x240, or 240x320 when turned) of pEmuDraw with
// converted colour 0, row by row with nEmuPitch, never past those rows.
int ToaScreenFill();

// ---------------------------------------------------------------------------
// YM2151 glue

extern int16_t* pToaYM2151Out[2];          // left and right halves of the glue's buffer
extern uint32_t ToaCurrentYM2151Register;  // register last selected
extern uint8_t ToaYM2151Registers[256];    // last value written to each register

// YM2151Init(1, clock, nEmuSoundRate) and a buffer of nEmuSoundLen samples a
// side. 0; a caller that needs to know checks pToaYM2151Out[0].
int ToaYM2151Start(int nClock);
void ToaYM2151Stop();
// Makes the buffer hold at least nLen samples a side, growing it when the
// frame's sound length grew under the running game; false when the glue was
// not started or the buffer cannot grow (the old one is kept).
bool ToaYM2151Reserve(int nLen);
// The register number and the shadow as two areas; after a load the shadow is
// written back to the chip, registers 0 to 255 in order.
int ToaYM2151Scan(int nAction);

int ToaSoundCpuExit();
