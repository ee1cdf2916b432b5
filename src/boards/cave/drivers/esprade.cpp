// ESP Ra.De.: three tile layers of 8-bit pixels and zoomed sprites.
#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/drivers/cave_board.h"
#include "boards/cave/drivers/cave_files.h"
#include "core/eeprom.h"
#include "core/sound/ymz280b/ymz280b.h"
#include "cpu/m68000/m68k.h"

namespace {

uint8_t* pRom;
uint8_t* pRam;
std::size_t nRamLen;

constexpr std::size_t kSampleRomLen = 0x400000;

std::size_t Layout(uint8_t* base) {
  CaveLayout l{base};
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x1000000);
  pCaveTileGfx[0] = l.Take(0x800000);
  pCaveTileGfx[1] = l.Take(0x800000);
  pCaveTileGfx[2] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(kSampleRomLen);
  const std::size_t ram = l.nPos;
  pRam = l.Take(0x10000);
  for (int k = 0; k < 3; ++k) pCaveTileRam[k] = l.TakeAs<uint16_t>(0x8000);
  pCaveSpriteRam = l.TakeAs<uint16_t>(0x10000);
  pCavePaletteRam = l.TakeAs<uint16_t>(0x10000);
  nRamLen = l.nPos - ram;
  return l.nPos;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  CaveLoadInterleaved(pCaveSpriteGfx, 2, 3);
  CaveLoadInterleaved(pCaveSpriteGfx + 0x800000, 4, 5);
  CaveSpritePairMerge(pCaveSpriteGfx, 0x800000);
  EmuLoadRom(pCaveTileGfx[0], 6, 1);
  EmuLoadRom(pCaveTileGfx[0] + 0x400000, 7, 1);
  CaveSwapNibbles(pCaveTileGfx[0], 0x400000);
  EmuLoadRom(pCaveTileGfx[1], 8, 1);
  EmuLoadRom(pCaveTileGfx[1] + 0x400000, 9, 1);
  CaveSwapNibbles(pCaveTileGfx[1], 0x400000);
  EmuLoadRom(pCaveTileGfx[2], 10, 1);
  CaveSwapNibbles(pCaveTileGfx[2], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 11, 1);
}

uint32_t Read8(uint32_t a) {
  if (a == 0x300003) return YMZ280BReadStatus() & 0xFF;
  if (a >= 0x800000 && a <= 0x800007) return CaveCausesFormB(a - 0x800000);
  if (a >= 0xD00000 && a <= 0xD00003) return CaveReadInputsByte(a - 0xD00000);
  return 0;
}

uint32_t Read16(uint32_t a) {
  if (a >= 0x800000 && a <= 0x800007) return CaveCausesFormB(a - 0x800000);
  if (a == 0xD00000 || a == 0xD00002) return CaveReadInputsWord(a - 0xD00000);
  return 0;
}

void Write8(uint32_t a, uint32_t v) {
  if (a == 0x300001) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
  } else if (a == 0x300003) {
    YMZ280BWrite(v & 0xFF);
  } else if ((a & 0xFF0000) == 0xC00000) {
    CavePaletteStore8(a & 0xFFFF, static_cast<uint8_t>(v));
  } else if (a == 0xE00000) {
    CaveEepromPins(v);
  }
}

void Write16(uint32_t a, uint32_t v) {
  switch (a) {
    case 0x300000: nYMZ280BRegister = static_cast<int32_t>(v & 0xFF); return;
    case 0x300002: YMZ280BWrite(v & 0xFF); return;
    case 0x800000: nCaveXOffset = static_cast<int32_t>(v); return;
    case 0x800002: nCaveYOffset = static_cast<int32_t>(v); return;
    case 0x800008:
      pCaveSpriteListBuilder();
      nCaveSpriteBank = static_cast<int32_t>(v);
      return;
    case 0xE00000: CaveEepromPins(v >> 8); return;
    default: break;
  }
  if (a >= 0x900000 && a <= 0xB00004 && (a & 0x0FFFFF) <= 4 && (a & 1) == 0) {
    CaveTileReg[(a >> 20) - 9][(a & 0xF) >> 1] = static_cast<int32_t>(v);
  } else if ((a & 0xFF0000) == 0xC00000) {
    CavePaletteStore16(a & 0xFFFF, static_cast<uint16_t>(v));
  }
}

void Reset() {
  M68kOpen(0);
  M68kReset();
  M68kClose();
  EEPROMReset();
  YMZ280BReset();
  nCaveVideoIRQ = nCaveSoundIRQ = nCaveUnknownIRQ = 1;
}

void Render(int16_t* out, int n) { YMZ280BRender(out, n); }

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, EspradeRedraw, Reset, Render};

}  // namespace

int EspradeInit() {
  bCaveVBlank = 0;
  const std::size_t size = Layout(nullptr);
  uint8_t* base = CaveBlockAlloc(size);
  if (!base) return 1;
  Layout(base);
  nYMZ280BSampleRomSize = static_cast<uint32_t>(kSampleRomLen);

  EEPROMInit(6, 16);
  ReadRoms();

  M68kInit(1);
  M68kOpen(0);
  M68kMap(pRom, 0x000000, 0x0FFFFF, 5);
  M68kMap(pRam, 0x100000, 0x10FFFF, 7);
  M68kMap(pCaveSpriteRam, 0x400000, 0x40FFFF, 7);
  M68kMap(pCaveTileRam[0], 0x500000, 0x507FFF, 7);
  M68kMap(pCaveTileRam[1], 0x600000, 0x607FFF, 7);
  M68kMap(pCaveTileRam[2], 0x700000, 0x707FFF, 7);
  M68kMap(pCavePaletteRam, 0xC00000, 0xC0FFFF, 5);
  pM68kMap->pReadByte = Read8;
  pM68kMap->pReadWord = Read16;
  pM68kMap->pWriteByte = Write8;
  pM68kMap->pWriteWord = Write16;
  M68kClose();

  nCaveRowScrollAdjust = 0;
  nCaveXAdjust = 0;
  CavePaletteStart();
  CaveSpritesStart(1, 0x1000000);
  nCaveSpriteRamBanks = 4;
  CaveLayersReset();
  CaveLayerStart(0, 0x800000, 8, 0x4000);
  CaveLayerStart(1, 0x800000, 8, 0x4000);
  CaveLayerStart(2, 0x400000, 8, 0x4000);

  YMZ280BInit(CaveSoundIrq, 3);
  Reset();
  return 0;
}

int EspradeExit() {
  YMZ280BExit();
  EEPROMExit();
  CaveLayersStop();
  CaveSpritesStop();
  CavePaletteStop();
  nCaveSpriteRamBanks = 1;
  M68kExit();
  CaveBlockFree();
  YMZ280BReset();
  return 0;
}

int EspradeFrame() { return CavePlainFrame(kBoard); }

int EspradeRedraw() {
  if (!pEmuDraw) return 0;
  CavePaletteSync256(0, 128);
  CaveScreenFill();
  CaveLayersPaint(1);
  return 0;
}

int EspradeScan(int nAction, int* pnMin) {
  if (!CaveBlock()) return 0;
  if (nAction & EmuScanVolatile) {
    if (pnMin) *pnMin = CaveStateMinVersion;
    EmuScanArea(pRam, static_cast<int32_t>(nRamLen), "RAM");
    M68kScan(nAction & (EmuScanRead | EmuScanWrite));
    YMZ280BScan();
    CaveScanCauses(nAction, bCaveVBlank, "bVBlank");
    CaveVideoScan();
    CavePaletteScan(nAction);
    EmuScanVar(CaveDrvInput, "DrvInput");
  }
  EEPROMScan(nAction);
  return 0;
}
