// Donpachi: the board with two OKIM6295 chips on bank-switched sample ROM.
#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "core/eeprom.h"
#include "core/sound/okim6295/okim6295.h"

namespace {

// Runs a 68000 board whose sound comes from two sample chips, with its own address decoding. Init
// reserves one block through Layout, loads and unpacks the ROMs into it, maps the plain memory and
// starts the devices. CPU accesses outside that map reach the four read and write handlers, which
// pass them to the inputs, EEPROM pins, video registers or sound chips. SetBank moves the chips'
// pointers within the sample ROM, and Render mixes both chips for the frame code.
uint8_t* pRom;
uint8_t* pRam;
std::size_t nRamLen;

constexpr uint32_t kChip0Area = 0x100000;  // chip 0's banks start here in the sample ROM
// Chip 0 reaches from 0x100000 to the end of the 0x300000-byte ROM, chip 1 the whole of it, so the
// first 0x100000 bytes belong to chip 1 alone.
constexpr uint32_t kAreaSize[2] = {0x200000, 0x300000};

void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x80000);
  pCaveSpriteGfx = l.Take(0x800000);
  pCaveTileGfx[0] = l.Take(0x200000);
  pCaveTileGfx[1] = l.Take(0x200000);
  pCaveTileGfx[2] = l.Take(0x80000);
  pOKIM6295SampleRom = l.Take(0x300000);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  CaveTakeVideoRam(l, 3, 0x1000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  EmuLoadRom(pRom, 0, 1);
  EmuLoadRom(pCaveSpriteGfx, 1, 1);
  EmuLoadRom(pCaveSpriteGfx + 0x200000, 2, 1);
  // The swap needs both halves loaded and still packed; afterwards each byte becomes two pixels,
  // so the 0x400000 bytes fill the 0x800000 taken in Layout.
  EmuByteSwap(pCaveSpriteGfx, 0x400000);
  CaveUnpackHigh(pCaveSpriteGfx, 0x400000);
  EmuLoadRom(pCaveTileGfx[0], 3, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x100000);
  EmuLoadRom(pCaveTileGfx[1], 4, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x100000);
  EmuLoadRom(pCaveTileGfx[2], 5, 1);
  CaveUnpackHigh(pCaveTileGfx[2], 0x40000);
  EmuLoadRom(pOKIM6295SampleRom, 6, 1);
  EmuLoadRom(pOKIM6295SampleRom + 0x100000, 7, 1);
}

// A sample-bank write: the offset wraps by whole bank areas, so every bank
// lies inside the sample ROM.
void SetBank(uint32_t a, uint32_t v) {
  // Address bit 3 picks the chip and bits 1-2 the slot: 0xB0002A is chip 1, slot 1. Value 0x31
  // there gives 0x310000, which wraps past 0x300000 to offset 0x10000.
  const int chip = static_cast<int>((a >> 3) & 1);
  const int slot = static_cast<int>((a >> 1) & 3);
  const uint32_t offset = (v << 16) % kAreaSize[chip];
  if (chip == 0) {
    uint8_t* area = pOKIM6295SampleRom + kChip0Area + offset;
    OKIM6295SampleData[0][slot] = area;
    // Chip 0 takes its complete sample table from the bank in slot 0, whereas chip 1 takes a
    // quarter of its table from each slot's bank.
    if (slot == 0) {
      for (int i = 0; i < 4; ++i) OKIM6295SampleInfo[0][i] = area + i * 0x100;
    }
  } else {
    uint8_t* area = pOKIM6295SampleRom + offset;
    OKIM6295SampleData[1][slot] = area;
    OKIM6295SampleInfo[1][slot] = area + slot * 0x100;
  }
}

uint32_t Read8(uint32_t a) {
  if (a >= 0x900000 && a <= 0x900007) return CaveCausesFormB(a - 0x900000);
  if (a >= 0xC00000 && a <= 0xC00003) return CaveReadInputsByte(a - 0xC00000);
  if (a == 0xB00001) return nOKIM6295Status[0] & 0xFF;
  if (a == 0xB00011) return nOKIM6295Status[1] & 0xFF;
  return 0;
}

uint32_t Read16(uint32_t a) {
  if (a >= 0x900000 && a <= 0x900007) return CaveCausesFormB(a - 0x900000);
  if (a == 0xC00000 || a == 0xC00002) return CaveReadInputsWord(a - 0xC00000);
  if (a == 0xB00000) return static_cast<uint32_t>(nOKIM6295Status[0]);
  if (a == 0xB00010) return static_cast<uint32_t>(nOKIM6295Status[1]);
  return 0;
}

void Write8(uint32_t a, uint32_t v) {
  if (a >= 0xB00000 && a <= 0xB00003) {
    OKIM6295Write(0, static_cast<unsigned char>(v));
  } else if (a >= 0xB00010 && a <= 0xB00013) {
    OKIM6295Write(1, static_cast<unsigned char>(v));
  } else if (a >= 0xB00020 && a <= 0xB0002F) {
    SetBank(a, v & 0xFF);
  } else if (a == 0xD00000) {
    CaveEepromPins(v);
  }
}

void Write16(uint32_t a, uint32_t v) {
  if (CaveVideoRegWrite(0x900000, a, v)) return;
  switch (a) {
    case 0xB00000:
    case 0xB00002: OKIM6295Write(0, static_cast<unsigned char>(v)); return;
    case 0xB00010:
    case 0xB00012: OKIM6295Write(1, static_cast<unsigned char>(v)); return;
    // The 68000 is big-endian, so the byte written at 0xD00000 is the upper half of this word.
    case 0xD00000: CaveEepromPins(v >> 8); return;
    default: break;
  }
  if (a >= 0xB00020 && a <= 0xB0002F) {
    SetBank(a, v & 0xFFFF);
    return;
  }
  static constexpr uint32_t kLayerBase[3] = {0x700000, 0x600000, 0x800000};
  for (int k = 0; k < 3; ++k) {
    if (a == kLayerBase[k] || a == kLayerBase[k] + 2 || a == kLayerBase[k] + 4) {
      CaveTileReg[k][(a - kLayerBase[k]) >> 1] = static_cast<int32_t>(v);
    }
  }
}

void Reset() {
  CaveMainCpuReset();
  EEPROMReset();
  CaveCausesReset();
}

void Render(int16_t* out, int n) {
  OKIM6295Render(0, out, n);
  OKIM6295Render(1, out, n);
}

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, DonpachiRedraw, Reset, Render};

}  // namespace

int DonpachiInit() {
  bCaveVBlank = 0;
  if (!CaveBlockSetUp(Layout)) return 1;
  nOKIM6295SampleRomSize = 0x300000;

  EEPROMInit(6, 16);
  ReadRoms();

  // Layer 2's RAM is mapped twice, so 0x404000 shows the same bytes as 0x400000. The 0x2000 counts
  // 16-bit words, which puts the start of both windows 0x4000 bytes into that RAM.
  CaveMainCpuSetUp({{pRom, 0x000000, 0x07FFFF, M68kMapRom},
                    {pRam, 0x100000, 0x10FFFF, M68kMapRam},
                    {pCaveTileRam[1], 0x200000, 0x207FFF, M68kMapRam},
                    {pCaveTileRam[0], 0x300000, 0x307FFF, M68kMapRam},
                    {pCaveTileRam[2] + 0x2000, 0x400000, 0x403FFF, M68kMapRam},
                    {pCaveTileRam[2] + 0x2000, 0x404000, 0x407FFF, M68kMapRam},
                    {pCaveSpriteRam, 0x500000, 0x50FFFF, M68kMapRam},
                    {pCavePaletteRam, 0xA08000, 0xA08FFF, M68kMapRam}},
                   {Read8, Read16, Write8, Write16});
  CaveVideoStart({0, 0, 0, 0x800000, 3, {{0x200000, 8, 0x4000}, {0x200000, 8, 0x4000}, {0x80000, 8, 0x4000}}});

  OKIM6295Init(0, 8000, 50.0f, false);
  OKIM6295Init(1, 16000, 50.0f, false);
  // Chip 0 needs valid pointers before the game selects a bank: its four slots start on bank 0, at
  // 0x100000.
  for (int i = 0; i < 4; ++i) {
    OKIM6295SampleData[0][i] = pOKIM6295SampleRom + kChip0Area;
    OKIM6295SampleInfo[0][i] = pOKIM6295SampleRom + kChip0Area + i * 0x100;
  }
  Reset();
  return 0;
}

int DonpachiExit() {
  OKIM6295Exit(1);
  OKIM6295Exit(0);
  EEPROMExit();
  CaveVideoStop();
  CaveMainStop();
  return 0;
}

int DonpachiFrame() { return CavePlainFrame(kBoard); }

int DonpachiRedraw() { return CaveRedraw16(); }

int DonpachiScan(int nAction, int* pnMin) {
  if (!CaveBlock()) return 0;
  if (nAction & EmuScanVolatile) {
    CaveScanMain(nAction, pnMin, CaveStateMinVersion, pRam, nRamLen);
    OKIM6295Scan(0);
    OKIM6295Scan(1);
    CaveScanBoard(nAction, bCaveVBlank, "bVBlank");
  }
  // Kept outside the volatile branch so that a request for the EEPROM alone still reaches it.
  EEPROMScan(nAction);
  return 0;
}
