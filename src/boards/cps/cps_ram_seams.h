// The names of the CPS RAM block that the video side reads. The block itself
// (its layout, allocation and the latching of the register copies) belongs to
// the memory map; the video code takes from it only what is declared here.
#pragma once

#include <cstdint>

// Video RAM, 0x30000 bytes (host 16-bit order): tilemaps, row-scroll tables,
// object lists and the palette RAM.
extern uint8_t* pCpsVideoRam;
// The 8 KB copy of the palette RAM the frame loops make each frame: words
// 0-2047 the palette, 2048-2175 and 2560-2687 the two star palettes.
extern uint8_t* pCpsPalSource;
// The CPS2 object priority buffer: 224 lines of 384 unsigned 16-bit entries.
extern uint8_t* pCpsPrioBuffer;
// The copies of the CpsReg and CpsFrg blocks taken by the frame loops: entry 0
// on every board, entries 1-10 (one per raster split) on CPS2. Drawing reads
// only these, never the live blocks.
extern uint8_t* pCpsRegLatch[11];
extern uint8_t* pCpsFrgLatch[11];

// A latched register word: the 16-bit word the 68000 wrote at I/O offset
// 0x100 + offset, held as one host word.
inline uint16_t CpsLatchWord(int split, int offset) {
  const uint8_t* p = pCpsRegLatch[split] + offset;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
