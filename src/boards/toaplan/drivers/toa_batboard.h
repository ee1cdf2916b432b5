// What the Batrider and Battle Bakraid boards share on the 68000's side: the
// text window at 200000-207FFF, the Z80 program readable at 300000, the
// GP9001 at 400000 (port layout B), the input bytes at 500000-500005, the
// scanline word at 500006 and the tile-bank registers at 5000C0-5000CE.
#pragma once

#include <cstdint>

// The RAMs the text window shows: the text graphics RAM alone, or the text,
// palette and extra text RAMs.
struct ToaTextWindow {
  uint8_t* pTextGfx;
  uint8_t* pTextRam;
  uint8_t* pPalRam;
  uint8_t* pTextExtra;
};

// Maps the text graphics RAM (bGfx) or the three RAMs into the window unless
// nStatus (1 graphics, 0 RAMs, -1 neither) says they are there. CPU 0 open.
void ToaMapTextWindow(const ToaTextWindow& w, int32_t& nStatus, bool bGfx);
// After a load: maps what the loaded status names (the graphics RAM when it
// names neither) and returns the loaded status.
int32_t ToaRestoreTextWindow(const ToaTextWindow& w, int32_t& nStatus);

// The shared reads of a bus address (already on 24 bits); true with v set
// when the address is one of them. nZ80Mask: the Z80 program's size - 1.
bool ToaBatReadByte(uint32_t a, const uint8_t* pZ80Rom, uint32_t nZ80Mask, const uint8_t* pInput, uint32_t& v);
bool ToaBatReadWord(uint32_t a, const uint8_t* pZ80Rom, uint32_t nZ80Mask, uint32_t& v);
// The shared word writes; true when the address is one of them.
bool ToaBatWriteWord(uint32_t a, uint32_t v);
// After a load: the tile banks back on their 32 KB steps.
void ToaBatFixTileBanks();
