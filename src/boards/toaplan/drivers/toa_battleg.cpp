// Battle Garegga: one GP9001 and the text layer; a banked Z80 plays a YM2151
// and an OKIM6295 with four sample windows, and takes the 68000's commands
// with an interrupt.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/drivers/toa_z80snd.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_services.h"
#include "boards/toaplan/toa_text.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Z80Rom, *Gfx, *TextGfx, *Samples, *RamStart, *Ram, *Ram2, *TextRam, *LineScroll, *LineSelect, *PalRam,
    *Z80Ram, *Vram, *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr uint32_t kGfxSize = 0x800000;
constexpr uint32_t kSampleSize = 0x100000;
constexpr int kSlices = 16;

int32_t nCurrentBank = 2;
int32_t nSoundCommand = 0;

void Layout(ToaLayout& l) {
  Rom = l.Take(0x100000);
  Z80Rom = l.Take(0x20000);
  Gfx = l.Take(kGfxSize);
  TextGfx = l.Take(0x10000);
  Samples = l.Take(kSampleSize);
  RamStart = Ram = l.Take(0x10000);
  Ram2 = l.Take(0x800);
  TextRam = l.Take(0x2000);
  LineScroll = l.Take(0x1000);
  LineSelect = l.Take(0x1000);
  PalRam = l.Take(0x1000);
  Z80Ram = l.Take(0x4000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

constexpr ToaPortByte kPorts[] = {{0x21C020, 0}, {0x21C024, 1}, {0x21C028, 2},
                                  {0x21C02C, 3}, {0x21C030, 4}, {0x21C034, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  if (!bWord && ToaInputPortRead(kPorts, a, false, In.Input, v)) return v;
  if (!bWord && a == 0x218021) return Z80Ram[0x10];
  if (!bWord && a == 0x218023) return Z80Ram[0x11];
  if (bWord && a == 0x21C03C) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if (!bWord && a == 0x600001) {
    Z80SetIrq(0xFF);
    nSoundCommand = static_cast<int32_t>(v & 0xFF);
    Z80Run(512);
    nToaCycleCount[1] += 512;
  } else if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}


void MapBank() {
  uint8_t* p = Z80Rom + static_cast<uint32_t>(nCurrentBank) * 0x4000;
  Z80Map(0x8000, 0xBFFF, 0, p);
  Z80Map(0x8000, 0xBFFF, 2, p);
}

uint8_t Z80Read(uint16_t a) {
  switch (a) {
    case 0xE01C:
      return static_cast<uint8_t>(nSoundCommand);
    default:
      return ToaSoundBoardRead(a);
  }
}

void Z80Write(uint16_t a, uint8_t v) {
  switch (a) {
    case 0xE006:
      ToaOkiBankPair(0, 0, Samples, v);
      break;
    case 0xE008:
      ToaOkiBankPair(0, 2, Samples, v);
      break;
    case 0xE00A:
      if ((v & 7) != nCurrentBank) {
        nCurrentBank = v & 7;
        MapBank();
      }
      break;
    default:
      ToaSoundBoardWrite(a, v);
      break;
  }
}

void Z80Slice(int i) { ToaZ80RunTo(i, kSlices); }
void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }
void Redraw() { ToaRedraw(bDrawReady, true); }

constexpr ToaFrameDef kFrame{kSlices, 4, ToaVBlankPoint, 2, false, true, ToaResetWithZ80, Z80Slice, Sound, nullptr, nullptr, Redraw};

}  // namespace

int ToaBattlegInit() {
  if (!ToaStartBlock(Block, Layout, true, kGfxSize)) return 1;

  if (ToaProgramRomsLoad(Rom, 0, 2) != 0) return 1;
  ToaGfxRomsLoad(Gfx, 2, 4, kGfxSize, 0);
  EmuLoadRom(TextGfx, 6, 1);
  EmuLoadRom(Z80Rom, 7, 1);
  EmuLoadRom(Samples, 8, 1);

  M68kInit(1);
  M68kOpen(0);
  M68kMap(Rom, 0x000000, 0x0FFFFF, 5);
  M68kMap(Ram, 0x100000, 0x10FFFF, 7);
  M68kMap(PalRam, 0x400000, 0x400FFF, 7);
  M68kMap(Ram2, 0x401000, 0x4017FF, 7);
  M68kMap(TextRam, 0x500000, 0x501FFF, 7);
  M68kMap(LineSelect, 0x502000, 0x502FFF, 7);
  M68kMap(LineScroll, 0x503000, 0x503FFF, 7);
  ToaInstallBus<Read, Write>(ToaZ80ResetHook);
  M68kClose();

  ToaSetChip(0, Gfx, Vram, Regs);
  ToaSetOffsets(36, 1, true, 0);
  GP9001Start(1);
  ToaStartText(TextGfx, TextRam, LineSelect, LineScroll, 0x2C);

  ToaZ80Start(Z80Rom, Z80Ram, Z80Read, Z80Write, nullptr, nullptr);
  for (int t = 0; t < 3; t += 2) Z80Map(0x0000, 0x7FFF, t, Z80Rom);
  nCurrentBank = 2;
  MapBank();
  ToaSoundBoardMapDone(Z80Ram);

  ToaStartPalette(PalRam, PalOut);
  ToaStartYmOki(4'000'000, Samples, kSampleSize, 15'151);
  nSoundCommand = 0;

  bDrawReady = 1;
  ToaResetWithZ80();
  return 0;
}

int ToaBattlegExit() {
  ToaExitBoard({1, true, true, true}, Block);
  return 0;
}

int ToaBattlegFrame() { return ToaRunFrame(kFrame, In); }
int ToaBattlegRedraw() { return ToaRedraw(bDrawReady, true); }

int ToaBattlegScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  Z80Scan(nAction);
  EmuScanVar(nCurrentBank, "nCurrentBank");
  OKIM6295Scan(0);
  ToaScanYM2151(nAction);
  EmuScanArea(In.Input, 6, "DrvInput");
  EmuScanVar(nSoundCommand, "nSoundCommand");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  if (nAction & EmuScanWrite) {
    // The window follows the loaded bank number, whatever was mapped before.
    nCurrentBank &= 7;
    MapBank();
  }
  return 0;
}

int ToaBattlegInputInfo(EmuInputInfo* out, unsigned index) {
  return ToaTwoPlayerInputInfo(In, ToaDefaultInputNames, out, index);
}
