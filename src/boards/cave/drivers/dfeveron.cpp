// Dangun Feveron: two tile layers, 16-colour drawing and a work area seen
// through two windows.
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
uint8_t* pWork;
std::size_t nRamLen;

constexpr uint8_t kEeprom[12] = {0x0C, 0x00, 0x11, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x11};

std::size_t Layout(uint8_t* base) {
  CaveLayout l{base};
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x1000000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pCaveTileGfx[1] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(0x400000);
  const std::size_t ram = l.nPos;
  pRam = l.Take(0x10000);
  pWork = l.Take(0x1000);
  for (int k = 0; k < 2; ++k) pCaveTileRam[k] = l.TakeAs<uint16_t>(0x8000);
  pCaveSpriteRam = l.TakeAs<uint16_t>(0x10000);
  pCavePaletteRam = l.TakeAs<uint16_t>(0x1000);
  nRamLen = l.nPos - ram;
  return l.nPos;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  EmuLoadRom(pCaveSpriteGfx, 2, 1);
  EmuLoadRom(pCaveSpriteGfx + 0x400000, 3, 1);
  CaveUnpackLow(pCaveSpriteGfx, 0x800000);
  EmuLoadRom(pCaveTileGfx[0], 4, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pCaveTileGfx[1], 5, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 6, 1);
}

uint32_t Read8(uint32_t a) {
  if (a == 0x300003) return YMZ280BReadStatus() & 0xFF;
  if (a >= 0x800000 && a <= 0x800007) return CaveCausesFormB(a - 0x800000);
  if (a >= 0xB00000 && a <= 0xB00003) return CaveReadInputsByte(a - 0xB00000);
  return 0;
}

uint32_t Read16(uint32_t a) {
  if (a >= 0x800000 && a <= 0x800007) return CaveCausesFormB(a - 0x800000);
  if (a == 0xB00000 || a == 0xB00002) return CaveReadInputsWord(a - 0xB00000);
  return 0;
}

void Write8(uint32_t a, uint32_t v) {
  if (a == 0x300001) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
  } else if (a == 0x300003) {
    YMZ280BWrite(v & 0xFF);
  } else if (a == 0xC00000) {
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
    case 0xC00000: CaveEepromPins(v >> 8); return;
    default: break;
  }
  if (a >= 0x900000 && a <= 0xA00004 && (a & 0x0FFFFF) <= 4 && (a & 1) == 0) {
    CaveTileReg[(a >> 20) - 9][(a & 0xF) >> 1] = static_cast<int32_t>(v);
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

const CavePlainBoard kBoard = {284'572, 271'995, 10, true, DfeveronRedraw, Reset, Render};

}  // namespace

int DfeveronInit() {
  bCaveVBlank = 0;
  const std::size_t size = Layout(nullptr);
  uint8_t* base = CaveBlockAlloc(size);
  if (!base) return 1;
  Layout(base);
  nYMZ280BSampleRomSize = 0x400000;

  EEPROMInit(6, 16);
  EEPROMFill(kEeprom, 0, sizeof kEeprom);
  ReadRoms();

  M68kInit(1);
  M68kOpen(0);
  M68kMap(pRom, 0x000000, 0x0FFFFF, 5);
  M68kMap(pRam, 0x100000, 0x10FFFF, 7);
  M68kMap(pCaveSpriteRam, 0x400000, 0x40FFFF, 7);
  M68kMap(pCaveTileRam[0], 0x500000, 0x507FFF, 7);
  M68kMap(pCaveTileRam[1], 0x600000, 0x607FFF, 7);
  M68kMap(pCavePaletteRam, 0x708000, 0x708FFF, 7);
  // Both windows start at the work area's first byte.
  M68kMap(pWork, 0x710000, 0x710BFF, 5);
  M68kMap(pWork, 0x710C00, 0x710FFF, 7);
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
  CaveLayerStart(0, 0x400000, 8, 0x4000);
  CaveLayerStart(1, 0x400000, 8, 0x4000);

  YMZ280BInit(CaveSoundIrq, 3);
  Reset();
  return 0;
}

int DfeveronExit() {
  YMZ280BExit();
  EEPROMExit();
  CaveLayersStop();
  CaveSpritesStop();
  CavePaletteStop();
  nCaveSpriteRamBanks = 1;
  M68kExit();
  CaveBlockFree();
  return 0;
}

int DfeveronFrame() { return CavePlainFrame(kBoard); }

int DfeveronRedraw() {
  if (!pEmuDraw) return 0;
  CavePaletteSync16(0, 128);
  EmuClearScreen();
  CaveLayersPaint(1);
  return 0;
}

int DfeveronScan(int nAction, int* pnMin) {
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
