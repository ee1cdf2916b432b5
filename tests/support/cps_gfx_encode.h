// The board test kit's CPS graphics encoders: the exact inverse of each
// graphics loader, so that a test describes tiles as pens in the converted
// format and gets the ROM images that the loader turns back into them.
//
// Pens here are the converted format's own (0 transparent, 15 minus the pen
// the ROM bits spell); see boards/cps/cps_gfx_load.h for the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zvtest {

using CpsRom = std::vector<uint8_t>;

// Pixel x (0-15) of row `row` (8 bytes each) of a converted region.
int CpsGfxPen(std::span<const uint8_t> region, std::size_t row, int x);
void CpsGfxSetPen(std::span<uint8_t> region, std::size_t row, int x, int pen);

// A square tile of `size` 8, 16 or 32 at byte address `address` of the
// region, from size x size pens in rows top to bottom. An 8x8 tile is the
// word at its address in 8 consecutive rows; a 32x32 tile takes rows of 16 bytes.
void CpsGfxPutTile(std::span<uint8_t> region, std::size_t address, int size, std::span<const uint8_t> pens);
std::vector<uint8_t> CpsGfxGetTile(std::span<const uint8_t> region, std::size_t address, int size);

// ROMs for CpsGfxLoadWide4: four ROMs of region / 4 bytes.
std::vector<CpsRom> CpsGfxEncodeWide4(std::span<const uint8_t> region);
// ROMs for CpsGfxLoadNarrow8: eight ROMs of region / 8 bytes.
std::vector<CpsRom> CpsGfxEncodeNarrow8(std::span<const uint8_t> region);
// ROMs for CpsGfxLoadSplit2: a 4 MB region of complete rows gives two 2 MB
// ROMs (the loader also copies their second MB into the left words of the
// next 4 MB).
std::vector<CpsRom> CpsGfxEncodeSplit2(std::span<const uint8_t> region);
// ROMs for CpsGfxLoadQuarters: a 4 MB region gives two 2 MB ROMs.
std::vector<CpsRom> CpsGfxEncodeQuarters(std::span<const uint8_t> region);
// ROMs for CpsGfxLoadCps2: four ROMs of region / 4 bytes, a whole number of
// 512 KB blocks each.
std::vector<CpsRom> CpsGfxEncodeCps2(std::span<const uint8_t> region);
// Star data for CpsStarLoad: the two 4096-byte layers into the even offsets
// of the first 8 KB of the first and the third ROM (each at least 8 KB).
void CpsStarEncode(CpsRom& first, CpsRom& third, std::span<const uint8_t> stars);

}  // namespace zvtest
