/*
 * Keeps converted pixel values in step with the game's palette RAM. The copy remembers the word
 * behind each converted entry, so the stores and CavePaletteSync16 convert only what changed,
 * while the dirty flag forces a full pass. The copy is numbered by output entry, which
 * CavePaletteSync16 spaces differently from the RAM words.
 */
#include "boards/cave/cave_pal.h"

#include <cstdlib>
#include <cstring>

#include "core/emu.h"
#include "core/frame.h"

uint16_t* pCavePaletteRam = nullptr;
uint32_t* pCavePaletteOut = nullptr;
uint16_t* pCavePaletteCopy = nullptr;
uint8_t bCavePaletteDirty = 0;

namespace {

constexpr uint32_t kByteMask = CavePaletteEntries * 2 - 1;

uint32_t Convert(uint16_t w) {
  return pEmuColourHook(EmuExpand5(w >> 5), EmuExpand5(w >> 10), EmuExpand5(w));
}

void ConvertEntry(int entry, uint16_t w) {
  pCavePaletteCopy[entry] = w;
  pCavePaletteOut[entry] = Convert(w);
}

bool InRange(int first, int count) {
  return first >= 0 && count >= 0 && first + count <= CavePaletteEntries;
}

}  // namespace

// Both arrays start at zero, so an entry whose word stays 0 keeps output 0 until a full pass
// converts it.
int CavePaletteStart() {
  CavePaletteStop();
  pCavePaletteOut = static_cast<uint32_t*>(std::calloc(CavePaletteEntries, sizeof(uint32_t)));
  pCavePaletteCopy = static_cast<uint16_t*>(std::calloc(CavePaletteEntries, sizeof(uint16_t)));
  if (pCavePaletteOut == nullptr || pCavePaletteCopy == nullptr) {
    CavePaletteStop();
    return 1;
  }
  return 0;
}

int CavePaletteStop() {
  std::free(pCavePaletteOut);
  std::free(pCavePaletteCopy);
  pCavePaletteOut = nullptr;
  pCavePaletteCopy = nullptr;
  return 0;
}

// A range outside the palette converts nothing, yet the flag is still cleared.
int CavePaletteSync256(int firstEntry, int banks) {
  if (!bCavePaletteDirty) return 0;
  const int count = banks * 256;
  if (InRange(firstEntry, count)) {
    for (int e = firstEntry; e < firstEntry + count; ++e) ConvertEntry(e, pCavePaletteRam[e]);
  }
  bCavePaletteDirty = 0;
  return 0;
}

int CavePaletteSync16(int firstWord, int blocks) {
  // At most 128 blocks fit, as each takes 256 output entries; a refused call leaves the dirty flag
  // set.
  if (!InRange(firstWord, blocks * 16) || blocks > CavePaletteEntries / 256) return 0;
  const bool all = bCavePaletteDirty != 0;
  for (int i = 0; i < blocks; ++i) {
    const uint16_t* src = pCavePaletteRam + firstWord + i * 16;
    // With firstWord 0, block 3 takes words 48 to 63 into entries 768 to 783.
    const int entry = i * 256;
    if (!all && std::memcmp(src, pCavePaletteCopy + entry, 32) == 0) continue;
    for (int j = 0; j < 16; ++j) {
      if (all || src[j] != pCavePaletteCopy[entry + j]) ConvertEntry(entry + j, src[j]);
    }
  }
  bCavePaletteDirty = 0;
  return 0;
}

int CavePaletteStore8(uint32_t offset, uint8_t value) {
  offset &= kByteMask;
  auto* ram = reinterpret_cast<uint8_t*>(pCavePaletteRam);
  auto* copy = reinterpret_cast<uint8_t*>(pCavePaletteCopy);
  // Words are kept in little-endian host order, so the 68000's high byte at offset 10 lives at
  // index 11.
  ram[offset ^ 1] = value;
  if (copy[offset ^ 1] != value) {
    copy[offset ^ 1] = value;
    const int entry = static_cast<int>(offset >> 1);
    pCavePaletteOut[entry] = Convert(pCavePaletteCopy[entry]);
  }
  return 0;
}

int CavePaletteStore16(uint32_t offset, uint16_t value) {
  const int entry = static_cast<int>((offset & kByteMask) >> 1);
  pCavePaletteRam[entry] = value;
  if (pCavePaletteCopy[entry] != value) ConvertEntry(entry, value);
  return 0;
}

int CavePaletteScan(int action) {
  if (action & EmuScanWrite) bCavePaletteDirty = 1;
  return 0;
}
