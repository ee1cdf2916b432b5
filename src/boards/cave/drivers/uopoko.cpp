// Uo Poko: one tile layer of 8-bit pixels.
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

constexpr std::size_t kSampleRomLen = 0x200000;
constexpr uint8_t kEeprom[10] = {0x03, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08};

std::size_t Layout(uint8_t* base) {
  CaveLayout l{base};
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x800000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(kSampleRomLen);
  const std::size_t ram = l.nPos;
  pRam = l.Take(0x10000);
  pCaveTileRam[0] = l.TakeAs<uint16_t>(0x8000);
  pCaveSpriteRam = l.TakeAs<uint16_t>(0x10000);
  pCavePaletteRam = l.TakeAs<uint16_t>(0x10000);
  nRamLen = l.nPos - ram;
  return l.nPos;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  EmuLoadRom(pCaveSpriteGfx, 2, 1);
  CaveUnpackLow(pCaveSpriteGfx, 0x400000);
  EmuLoadRom(pCaveTileGfx[0], 3, 1);
  CaveSwapNibbles(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 4, 1);
}

uint32_t Read8(uint32_t a) {
  if (a == 0x300003) return YMZ280BReadStatus() & 0xFF;
  if (a >= 0x600000 && a <= 0x600007) return CaveCausesFormB(a - 0x600000);
  if (a >= 0x900000 && a <= 0x900003) return CaveReadInputsByte(a - 0x900000);
  return 0;
}

uint32_t Read16(uint32_t a) {
  if (a >= 0x600000 && a <= 0x600007) return CaveCausesFormB(a - 0x600000);
  if (a == 0x900000 || a == 0x900002) return CaveReadInputsWord(a - 0x900000);
  return 0;
}

void Write8(uint32_t a, uint32_t v) {
  if (a == 0x300001) {
    nYMZ280BRegister = static_cast<int32_t>(v & 0xFF);
  } else if (a == 0x300003) {
    YMZ280BWrite(v & 0xFF);
  } else if ((a & 0xFF0000) == 0x800000) {
    CavePaletteStore8(a & 0xFFFF, static_cast<uint8_t>(v));
  } else if (a == 0xA00000) {
    CaveEepromPins(v);
  }
}

void Write16(uint32_t a, uint32_t v) {
  switch (a) {
    case 0x300000: nYMZ280BRegister = static_cast<int32_t>(v & 0xFF); return;
    case 0x300002: YMZ280BWrite(v & 0xFF); return;
    case 0x600000: nCaveXOffset = static_cast<int32_t>(v); return;
    case 0x600002: nCaveYOffset = static_cast<int32_t>(v); return;
    case 0x600008:
      pCaveSpriteListBuilder();
      nCaveSpriteBank = static_cast<int32_t>(v);
      return;
    case 0x700000:
    case 0x700002:
    case 0x700004: CaveTileReg[0][(a & 0xF) >> 1] = static_cast<int32_t>(v); return;
    case 0xA00000: CaveEepromPins(v >> 8); return;
    default: break;
  }
  if ((a & 0xFF0000) == 0x800000) CavePaletteStore16(a & 0xFFFF, static_cast<uint16_t>(v));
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

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, UopokoRedraw, Reset, Render};

}  // namespace

int UopokoInit() {
  bCaveVBlank = 0;
  const std::size_t size = Layout(nullptr);
  uint8_t* base = CaveBlockAlloc(size);
  if (!base) return 1;
  Layout(base);
  nYMZ280BSampleRomSize = static_cast<uint32_t>(kSampleRomLen);

  EEPROMInit(6, 16);
  EEPROMFill(kEeprom, 0, sizeof kEeprom);
  ReadRoms();

  M68kInit(1);
  M68kOpen(0);
  M68kMap(pRom, 0x000000, 0x0FFFFF, 5);
  M68kMap(pRam, 0x100000, 0x10FFFF, 7);
  M68kMap(pCaveSpriteRam, 0x400000, 0x40FFFF, 7);
  M68kMap(pCaveTileRam[0], 0x500000, 0x507FFF, 7);
  M68kMap(pCavePaletteRam, 0x800000, 0x80FFFF, 5);
  pM68kMap->pReadByte = Read8;
  pM68kMap->pReadWord = Read16;
  pM68kMap->pWriteByte = Write8;
  pM68kMap->pWriteWord = Write16;
  M68kClose();

  nCaveRowScrollAdjust = -1;
  nCaveXAdjust = 0;
  CavePaletteStart();
  CaveSpritesStart(1, 0x800000);
  nCaveSpriteRamBanks = 4;
  CaveLayersReset();
  CaveLayerStart(0, 0x400000, 8, 0x4000);

  YMZ280BInit(CaveSoundIrq, 3);
  Reset();
  return 0;
}

int UopokoExit() {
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

int UopokoFrame() { return CavePlainFrame(kBoard); }

int UopokoRedraw() {
  if (!pEmuDraw) return 0;
  CavePaletteSync256(0, 128);
  CaveScreenFill();
  CaveLayersPaint(1);
  return 0;
}

int UopokoScan(int nAction, int* pnMin) {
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
