// Guwange: 32 MB of sprites, inputs in their own order and no opposite-direction cancel.
#include <algorithm>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_ymz_board.h"
#include "core/eeprom.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {

// Builds on the shared YMZ start-up, frame and scan code but decodes addresses itself. Layout,
// ReadRoms and MapMemory prepare the block through kYmz; after that, CPU accesses outside the
// mapped memory arrive at the four handlers. These exchange input words, EEPROM pins, sound
// registers, tile registers and palette writes with the shared state that the frame, sound and
// redraw code uses.
uint8_t* pRom;
uint8_t* pRam;
std::size_t nRamLen;

constexpr std::size_t kSampleRomLen = 0x400000;
constexpr uint8_t kEeprom[12] = {0x0C, 0x00, 0x11, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x11};

void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x2000000);
  pCaveTileGfx[0] = l.Take(0x800000);
  pCaveTileGfx[1] = l.Take(0x400000);
  pCaveTileGfx[2] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(kSampleRomLen);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  CaveTakeVideoRam(l, 3, 0x10000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  CaveLoadInterleaved(pCaveSpriteGfx, 2, 3);
  CaveLoadInterleaved(pCaveSpriteGfx + 0x1000000, 4, 5);
  CaveSpritePairMerge(pCaveSpriteGfx, 0xC00000);
  // Repeats the third 8 MB quarter in the last one, so that the full 32 MB holds sprite data:
  // 0x1800010 equals 0x1000010. It runs after the merge, so the repeated bytes are already
  // converted.
  std::copy(pCaveSpriteGfx + 0x1000000, pCaveSpriteGfx + 0x1800000, pCaveSpriteGfx + 0x1800000);
  EmuLoadRom(pCaveTileGfx[0], 6, 1);
  CaveSwapNibbles(pCaveTileGfx[0], 0x400000);
  EmuLoadRom(pCaveTileGfx[1], 7, 1);
  CaveSwapNibbles(pCaveTileGfx[1], 0x200000);
  EmuLoadRom(pCaveTileGfx[2], 8, 1);
  CaveSwapNibbles(pCaveTileGfx[2], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 9, 1);
}

// Word 1 with the EEPROM's data-out pin in bit 7.
uint32_t Word1() {
  // Inputs are active low, so each bit but 7 is inverted. With nothing pressed the result is
  // 0xFF7F for a data-out of 0 and 0xFFFF for 1. Bit 7 of the input word has to stay clear, or the
  // OR would hide a 0 from the EEPROM.
  return (CaveDrvInput[1] ^ 0xFF7Fu) | (static_cast<uint32_t>(EEPROMRead()) << 7);
}

uint32_t Read8(uint32_t a) {
  if (a == 0x800002 || a == 0x800003) return YMZ280BReadStatus() & 0xFF;
  if (a >= 0x300000 && a <= 0x300007) return CaveCausesFormB(a - 0x300000);
  switch (a) {
    case 0xD00010: return (CaveDrvInput[0] >> 8) ^ 0xFF;
    case 0xD00011: return (CaveDrvInput[0] & 0xFF) ^ 0xFF;
    case 0xD00012: return (CaveDrvInput[1] >> 8) ^ 0xFF;
    case 0xD00013: return Word1() & 0xFF;
    default: return 0;
  }
}

uint32_t Read16(uint32_t a) {
  if (a == 0x800002) return YMZ280BReadStatus();
  if (a >= 0x300000 && a <= 0x300007) return CaveCausesFormB(a - 0x300000);
  if (a == 0xD00010) return CaveDrvInput[0] ^ 0xFFFFu;
  if (a == 0xD00012) return Word1();
  return 0;
}

// Clock 0x40, chip select 0x20, data 0x80.
void EepromPins(uint32_t b) {
  EEPROMWrite(static_cast<int>(b & 0x40), static_cast<int>(b & 0x20), static_cast<int>(b & 0x80));
}

void Write8(uint32_t a, uint32_t v) {
  if (a == 0x800000 || a == 0x800001) {
    // The chip is driven in two steps: this selects the register, and a write at 0x800002 or
    // 0x800003 then supplies its data.
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
  } else if (a == 0x800002 || a == 0x800003) {
    YMZ280BWrite(v & 0xFF);
  } else if ((a & 0xFF0000) == 0xC00000) {
    CavePaletteStore8(a & 0xFFFF, static_cast<uint8_t>(v));
  } else if (a == 0xD00011) {
    EepromPins(v);
  }
}

void Write16(uint32_t a, uint32_t v) {
  if (a == 0x800000) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
    return;
  }
  if (a == 0x800002) {
    YMZ280BWrite(v & 0xFF);
    return;
  }
  if (CaveVideoRegWrite(0x300000, a, v)) return;
  if (a == 0xD00010) {
    // The pins sit in the low byte, at odd address 0xD00011 for byte writes, so the word is not
    // shifted.
    EepromPins(v & 0xFF);
    return;
  }
  if (CaveTileRegWrite(0x900000, 3, a, v)) return;
  // Writes get here because the palette is mapped read-only; reads go straight to its RAM.
  if ((a & 0xFF0000) == 0xC00000) CavePaletteStore16(a & 0xFFFF, static_cast<uint16_t>(v));
}

void MapMemory() {
  CaveYmzMapMemory(pRom, pRam, 0x200000, 3,
                   {{pCavePaletteRam, 0xC00000, 0xC0FFFF, M68kMapRom}},
                   CaveHandlers{Read8, Read16, Write8, Write16});
}

const CaveYmzBoard kYmz = {Layout, kSampleRomLen, kEeprom, sizeof kEeprom, ReadRoms, MapMemory,
                           {-1, 0, 1, 0x2000000, 3, {{0x800000, 8, 0x4000}, {0x400000, 8, 0x4000}, {0x400000, 8, 0x4000}}},
                           true};

// Passes 16 input bits and no cancelling where the other boards give 10 and true.
const CavePlainBoard kBoard = {278'016, 265'728, 16, false, GuwangeRedraw, CaveYmzReset, CaveYmzRender};

}  // namespace

int GuwangeInit() { return CaveYmzInit(kYmz); }

int GuwangeExit() { return CaveYmzExit(kYmz); }

int GuwangeFrame() { return CavePlainFrame(kBoard); }

int GuwangeRedraw() { return CaveRedraw256(); }

int GuwangeScan(int nAction, int* pnMin) { return CaveYmzScan(nAction, pnMin, pRam, nRamLen); }
