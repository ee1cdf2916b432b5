// The boards with one YMZ280B on the 68000 bus (ddonpach, dfeveron,
// esprade, guwange, uopoko): their start-up, exit, reset and state as one
// board record, and the memory handlers of those that share one register
// layout, as templates over the board's addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "core/sound/ymz280b/ymz280b.h"

// What a board's start-up, exit and state need of it, in the order they use it.
struct CaveYmzBoard {
  void (*pLayout)(EmuBlockLayout& l);
  uint32_t nSampleRomSize;
  const uint8_t* pEepromImage;  // written over the EEPROM at start-up; NULL for none
  std::size_t nEepromImageLen;
  void (*pReadRoms)();
  void (*pMapMemory)();
  CaveVideoSetup Video;
  bool bSoundResetOnExit;  // the YMZ280B is reset once more after the block is freed
};

// The 68000 map these boards share: 1 MB of program ROM at 0, 64 KB of work
// RAM at ramAt, the sprite RAM at 0x400000 and the first tileWindows layers'
// tile RAM at 0x500000, 0x600000, 0x700000; then the board's own regions.
void CaveYmzMapMemory(uint8_t* rom, uint8_t* ram, uint32_t ramAt, int tileWindows,
                      std::initializer_list<CaveRegion> more, const CaveHandlers& handlers);

int CaveYmzInit(const CaveYmzBoard& board);
int CaveYmzExit(const CaveYmzBoard& board);
int CaveYmzScan(int nAction, int* pnMin, uint8_t* pRam, std::size_t nRamLen);
// The 68000, the EEPROM, the YMZ280B and the causes.
void CaveYmzReset();
void CaveYmzRender(int16_t* out, int count);

// Where the registers of a board with the common layout stand.
struct CaveYmzMap {
  uint32_t nSound;       // YMZ280B: register select at +1 (word +0), data and status at +3 (word +2)
  bool bStatusWide;      // the status reads at +2 too, and as a word
  uint32_t nVideo;       // causes read back here; screen offsets at +0, +2, sprite bank at +8
  bool bFormA;           // the causes' read-back form
  uint32_t nInputs;      // the input words
  uint32_t nEeprom;      // the EEPROM pins
  uint32_t nTileRegs;    // layer k's three registers at nTileRegs + k * 0x100000
  int nLayers;
  uint32_t nPalette;     // the palette's 64 KB window when writes go through the store; 0 for none
};

template <const CaveYmzMap& M>
uint32_t CaveYmzCauses(uint32_t offset) {
  return M.bFormA ? CaveCausesFormA(offset) : CaveCausesFormB(offset);
}

template <const CaveYmzMap& M>
uint32_t CaveYmzRead8(uint32_t a) {
  if (a == M.nSound + 3 || (M.bStatusWide && a == M.nSound + 2)) return YMZ280BReadStatus() & 0xFF;
  if (a >= M.nVideo && a <= M.nVideo + 7) return CaveYmzCauses<M>(a - M.nVideo);
  if (a >= M.nInputs && a <= M.nInputs + 3) return CaveReadInputsByte(a - M.nInputs);
  return 0;
}

template <const CaveYmzMap& M>
uint32_t CaveYmzRead16(uint32_t a) {
  if (M.bStatusWide && a == M.nSound + 2) return YMZ280BReadStatus();
  if (a >= M.nVideo && a <= M.nVideo + 7) return CaveYmzCauses<M>(a - M.nVideo);
  if (a == M.nInputs || a == M.nInputs + 2) return CaveReadInputsWord(a - M.nInputs);
  return 0;
}

template <const CaveYmzMap& M>
void CaveYmzWrite8(uint32_t a, uint32_t v) {
  if (a == M.nSound + 1) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
  } else if (a == M.nSound + 3) {
    YMZ280BWrite(v & 0xFF);
  } else if (M.nPalette && (a & 0xFF0000) == M.nPalette) {
    CavePaletteStore8(a & 0xFFFF, static_cast<uint8_t>(v));
  } else if (a == M.nEeprom) {
    CaveEepromPins(v);
  }
}

template <const CaveYmzMap& M>
void CaveYmzWrite16(uint32_t a, uint32_t v) {
  if (a == M.nSound) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
    return;
  }
  if (a == M.nSound + 2) {
    YMZ280BWrite(v & 0xFF);
    return;
  }
  if (CaveVideoRegWrite(M.nVideo, a, v)) return;
  if (a == M.nEeprom) {
    CaveEepromPins(v >> 8);
    return;
  }
  if (CaveTileRegWrite(M.nTileRegs, M.nLayers, a, v)) return;
  if (M.nPalette && (a & 0xFF0000) == M.nPalette) CavePaletteStore16(a & 0xFFFF, static_cast<uint16_t>(v));
}

template <const CaveYmzMap& M>
inline constexpr CaveHandlers CaveYmzHandlers = {CaveYmzRead8<M>, CaveYmzRead16<M>, CaveYmzWrite8<M>,
                                                 CaveYmzWrite16<M>};
