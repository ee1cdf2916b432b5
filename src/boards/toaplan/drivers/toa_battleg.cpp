// Battle Garegga: one GP9001 and the text layer; a banked Z80 plays a YM2151
// and an OKIM6295 with four sample windows, and takes the 68000's commands
// with an interrupt.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/drivers/toa_mahouboard.h"
#include "boards/toaplan/drivers/toa_z80snd.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
ToaMahouBlock B;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr ToaMahouSizes kSizes{0x100000, 0x20000, 0x800000, 0x10000, 0x100000};
// Used both by kFrame and by Z80Slice, which keeps the two in step.
constexpr int kSlices = 16;

// The 16 KB piece of the Z80's ROM visible at 0x8000-0xBFFF, 0 to 7; MapBank puts a change into
// effect.
int32_t nCurrentBank = 2;
// The command byte last written by the 68000, read by the Z80 at 0xE01C.
int32_t nSoundCommand = 0;

void Layout(EmuBlockLayout& l) { ToaMahouLayout(l, kSizes, B); }

// Bus address and the index into In.Input that it returns.
constexpr ToaPortByte kPorts[] = {{0x21C020, 0}, {0x21C024, 1}, {0x21C028, 2},
                                  {0x21C02C, 3}, {0x21C030, 4}, {0x21C034, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  if (!bWord && ToaInputPortRead(kPorts, a, false, In.Input, v)) return v;
  // The 68000 sees a byte of the Z80's RAM at each odd address from 0x218001: offset 0x21 halved
  // is 0x10 and 0x23 halved is 0x11. Only these two bytes are answered.
  if (!bWord && a == 0x218021) return B.Z80Ram[0x10];
  if (!bWord && a == 0x218023) return B.Z80Ram[0x11];
  if (bWord && a == 0x21C03C) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if (!bWord && a == 0x600001) {
    // The interrupt and the command are both in place before Z80Run, so the sound program finds
    // the new byte when it reads 0xE01C. Running it at once lets it take the command before the
    // 68000 can write another.
    Z80SetIrq(0xFF);
    nSoundCommand = static_cast<int32_t>(v & 0xFF);
    Z80Run(512);
    // The extra run is entered in the Z80's tally, as it is done outside the regular slices.
    nToaCycleCount[1] += 512;
  } else if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}

void MapBank() {
  // Bank 3, for example, shows ROM offset 0xC000 onwards. There is no write mapping.
  uint8_t* p = B.Z80Rom + static_cast<uint32_t>(nCurrentBank) * 0x4000;
  Z80Map(0x8000, 0xBFFF, Z80MapRead, p);
  Z80Map(0x8000, 0xBFFF, Z80MapFetch, p);
}

// Only the command latch is particular to this board; all other unmapped reads go to the shared
// sound board code.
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
    // The two registers split the chip's four sample windows: this one starts at window 0, the
    // next at window 2.
    case 0xE006:
      ToaOkiBankPair(0, 0, B.Samples, v);
      break;
    case 0xE008:
      ToaOkiBankPair(0, 2, B.Samples, v);
      break;
    case 0xE00A:
      // Three bits count, so 0x0A selects bank 2; a write of the current bank costs no remapping.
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

constexpr ToaFrameDef kFrame{kSlices, 4, ToaVBlankPoint, 2, false, true, ToaResetWithZ80, Z80Slice, Sound, nullptr,
                             nullptr, ToaBattlegRedraw};

}  // namespace

int ToaBattlegInit() {
  if (!ToaStartBlock(Block, Layout, true, kSizes.nGfx)) return 1;

  // Without the 68000 program there is nothing to run, so this failure ends the init; the later
  // loads are not tested.
  if (ToaProgramRomsLoad(B.Rom, 0, 2) != 0) return 1;
  ToaGfxRomsLoad(B.Gfx, 2, 4, kSizes.nGfx, 0);
  EmuLoadRom(B.TextGfx, 6, 1);
  EmuLoadRom(B.Z80Rom, 7, 1);
  EmuLoadRom(B.Samples, 8, 1);

  M68kInit(1);
  // Maps and handlers go to the open CPU, so both calls must stay between M68kOpen and M68kClose.
  M68kOpen(0);
  ToaMahouMap68k(B, kSizes.nRom);
  ToaInstallBus<Read, Write>(ToaZ80ResetHook);
  M68kClose();

  ToaStartOneChip(B.Gfx, B.Vram, B.Regs, 36, 1, true, 0);
  ToaStartText(B.TextGfx, B.TextRam, B.LineSelect, B.LineScroll, 0x2C);

  ToaZ80Start(B.Z80Rom, B.Z80Ram, Z80Read, Z80Write, nullptr, nullptr);
  for (int t : Z80MapRomTypes) Z80Map(0x0000, 0x7FFF, t, B.Z80Rom);
  // Set before MapBank, which reads it. Bank 2 follows directly on the fixed 32 KB mapped above.
  nCurrentBank = 2;
  MapBank();
  ToaSoundBoardMapDone(B.Z80Ram);

  ToaStartPalette(B.PalRam, B.PalOut);
  ToaStartYmOki(4'000'000, B.Samples, kSizes.nSamples, 15'151);
  // Cleared before ToaStartDone gets the reset, so a command left from an earlier game can't reach
  // the sound program.
  nSoundCommand = 0;

  return ToaStartDone(bDrawReady, ToaResetWithZ80);
}

int ToaBattlegExit() { return ToaExitBoard({1, true, true, true}, Block); }

int ToaBattlegFrame() { return ToaRunFrame(kFrame, In); }
int ToaBattlegRedraw() { return ToaRedraw(bDrawReady, true); }

int ToaBattlegScan(int nAction, int* pnMin) {
  // When ToaScanBoard says no, none of the chips and variables below are scanned either.
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, B.RamStart, B.RamEnd, "All Ram")) return 0;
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

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaBattlegInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
