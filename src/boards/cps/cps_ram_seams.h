// What the video side reads of the CPS RAM block: video RAM (pCpsVideoRam,
// host 16-bit order: tilemaps, row-scroll tables, object lists, palette RAM),
// the frame's palette copy (pCpsPalSource: words 0-2047 the palette,
// 2048-2175 and 2560-2687 the two star palettes), the CPS2 object priority
// buffer (pCpsPrioBuffer) and the register copies the frame loops latch
// (pCpsRegLatch / pCpsFrgLatch: entry 0 on every board, 1-10 per raster split
// on CPS2). Drawing reads only these copies, never the live blocks. The block
// itself belongs to the memory map.
#pragma once

#include <cstdint>

#include "boards/cps/cps_mem.h"

// A latched register word: the 16-bit word the 68000 wrote at I/O offset
// 0x100 + offset, held as one host word.
inline uint16_t CpsLatchWord(int split, int offset) {
  const uint8_t* p = pCpsRegLatch[split] + offset;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
