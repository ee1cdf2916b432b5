// The 68000's side of the Mahou Daisakusen board and its successors
// (Shippu Mahou Daisakusen, Battle Garegga): one GP9001 at 300000, the text
// layer at 500000, palette RAM at 400000 and the sound Z80's RAM seen at
// 218000 (toa_z80snd.h has the Z80's side).
#pragma once

#include <cstdint>

#include "boards/toaplan/drivers/toa_driver.h"

// What differs between the boards' memory blocks.
struct ToaMahouSizes {
  uint32_t nRom;
  uint32_t nZ80Rom;
  uint32_t nGfx;
  uint32_t nTextGfx;
  uint32_t nSamples;
};

// The block's regions; RamStart to RamEnd is the saved RAM stretch.
struct ToaMahouBlock {
  uint8_t *Rom, *Z80Rom, *Gfx, *TextGfx, *Samples, *RamStart, *Ram, *Ram2, *TextRam, *LineScroll, *LineSelect,
      *PalRam, *Z80Ram, *Vram, *Regs, *RamEnd, *PalOut;
};

void ToaMahouLayout(EmuBlockLayout& l, const ToaMahouSizes& s, ToaMahouBlock& b);

// Into the open 68000 map: the program (its first nRom bytes), work RAM,
// palette RAM, the second RAM and the text layer's RAMs.
void ToaMahouMap68k(const ToaMahouBlock& b, uint32_t nRom);

// The 68000 bus of Mahou Daisakusen: the input ports at 21C020-21C034, the
// Z80's RAM at 218000, the status bit, the scanline word and the GP9001.
uint32_t ToaMahouRead(const ToaMahouBlock& b, const uint8_t* pInput, uint32_t a, bool bWord);
void ToaMahouWrite(const ToaMahouBlock& b, uint32_t a, uint32_t v, bool bWord);

// The input list's names of Mahou Daisakusen and Shippu Mahou Daisakusen.
inline constexpr ToaInputNames ToaMahouInputNames{"Diagnostics", {"Dip A", "Dip B", "Dip C"}};

// The areas of Mahou Daisakusen after the first ones: Z80, OKIM6295, YM2151,
// the input bytes, the scanline and the GP9001 engine.
int ToaMahouScan(int nAction, int* pnMin, const ToaMahouBlock& b, uint8_t* pInput);
