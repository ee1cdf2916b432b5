// The Cave palette: palette RAM holds 15-bit words (bits 10-14 green, 5-9
// red, 0-4 blue); each becomes a frame-buffer pixel value through
// pEmuColourHook in pCavePaletteOut. Games that write palette RAM through
// the stores get each entry converted at the write; the others are compared
// once per drawn frame in blocks of 16 (CavePaletteSync16). A full pass runs
// whenever bCavePaletteDirty is set (the front-end sets it when the colour
// conversion changes; a state load sets it too).
#pragma once

#include <cstdint>

inline constexpr int CavePaletteEntries = 32768;

extern uint16_t* pCavePaletteRam;   // set by the driver: the game's palette RAM
extern uint32_t* pCavePaletteOut;   // 32,768 converted entries
extern uint16_t* pCavePaletteCopy;  // the word each entry was last converted from
extern uint8_t bCavePaletteDirty;

// Both return 0, or 1 when an allocation fails (nothing stays allocated).
int CavePaletteStart();
int CavePaletteStop();
// With the dirty flag set, converts words firstEntry .. firstEntry + banks x
// 256 - 1 into the entries of the same numbers and clears the flag.
int CavePaletteSync256(int firstEntry, int banks);
// Block i (words firstWord + 16i ..) lands in entries i x 256 .. i x 256 + 15;
// only changed words are converted unless the dirty flag is set.
int CavePaletteSync16(int firstWord, int blocks);
// 68000 writes at a byte offset of palette RAM (offsets wrap at 64 KB).
int CavePaletteStore8(uint32_t offset, uint8_t value);
int CavePaletteStore16(uint32_t offset, uint16_t value);
// Called from a driver's scan: after a load the restored palette RAM is
// converted again at the next drawn frame. Registers no area.
int CavePaletteScan(int action);
