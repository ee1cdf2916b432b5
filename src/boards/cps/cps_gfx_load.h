// The graphics ROM loaders. Each converts one arrangement of the boards' tile
// ROMs, once at game start, into the one format the tile renderers read, in
// the graphics region of the ROM block (pCpsGfx, CpsGfxRegionSize()):
//
// - rows of 16 pixels, 8 bytes each: the host 32-bit word at the row's start
//   holds pixels 0-7, the word at +4 pixels 8-15;
// - in a word, pixel x (0 = leftmost) is the nibble at bits 4(7-x)..4(7-x)+3;
// - bit p of a pixel comes from bit plane p, stored inverted, so a pixel whose
//   four ROM bits are all 1 is pen 0 (transparent): stored pen = 15 - ROM pen;
// - a ROM byte gives one plane bit to each of 8 pixels of a half-row, its
//   bit 7 to the leftmost.
//
// A 16x16 tile is 16 consecutive rows (128 bytes); an 8x8 tile is one word in
// each of 8 consecutive rows (tiles 64 bytes apart); a 32x32 tile is 32 rows
// of 16 bytes (two 8-byte units side by side).
//
// dest points into the graphics region; n is the driver's index of the first
// ROM. Planes are ORed into the zeroed region, so the order of the merges does
// not matter and a ROM that cannot be loaded leaves its planes 0. Every read
// stays within its ROM and every write within the graphics region, whatever
// the ROMs' lengths. The loaders always return 0.
#pragma once

#include <cstdint>

// n, n+1: planes 0-1 and 2-3 of the left words; n+2, n+3 of the right words.
// 16-bit ROMs, first byte of each word the lower plane. L bytes fill 4L.
int CpsGfxLoadWide4(uint8_t* dest, int n);
// Two 16-bit ROMs (planes 0-1, 2-3): all of each ROM into the left words, the
// part from 1 MB on once more into the right words.
int CpsGfxLoadSplit2(uint8_t* dest, int n);
// Two 2 MB 16-bit ROMs read in 512 KB quarters: quarter 0 the left words of
// the first 2 MB of region, 1 their right words, 2 and 3 the same of the next 2 MB.
int CpsGfxLoadQuarters(uint8_t* dest, int n);
// Eight 8-bit ROMs of one plane each: n+p plane p of the left halves, n+4+p of
// the right halves. L bytes fill 8L.
int CpsGfxLoadNarrow8(uint8_t* dest, int n);
// CPS2: four ROMs as Wide4, but each whole 512 KB block fills 2 MB of region,
// its 4-byte units giving a row of the first MB (bytes 0-1) and of the second
// (bytes 2-3). A tail shorter than 512 KB is ignored.
int CpsGfxLoadCps2(uint8_t* dest, int n);
// Star data: every second byte of the first 8 KB of ROM n to dest, of ROM n+2
// to dest + 4096. A ROM that cannot be loaded leaves its 4096 bytes as they are.
int CpsStarLoad(uint8_t* dest, int n);

// The merge steps behind the loaders: 0, or 1 when a ROM could not be loaded
// (then nothing changes). With bPair a step takes two bytes (lower plane
// first), else one; each step ORs one half-row, shifted to plane p, into the
// word at dest and moves dest on by a row.
int CpsGfxMergePlanes(uint8_t* dest, int nRom, bool bPair, int p);
// The same walk from ROM offset 0x100000 on.
int CpsGfxMergeUpper(uint8_t* dest, int nRom, bool bPair, int p);
// Quarter q of ROM nRom as planes 0-1 and of ROM nRom + 1 as planes 2-3.
int CpsGfxMergeQuarter(uint8_t* dest, int nRom, bool bPair, int q);
// One CPS2 ROM as plane pair p, p+1.
int CpsGfxMergeCps2(uint8_t* dest, int nRom, int p);
