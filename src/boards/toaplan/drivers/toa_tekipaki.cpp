// Teki Paki: one GP9001, no sound.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx, *RamStart, *Ram, *PalRam, *Vram, *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr uint32_t kGfxSize = 0x800000;

// The order of these calls matters: what lies between RamStart and RamEnd is the span
// ToaTekipakiScan hands to ToaScanBoard, so new board state belongs before the empty RamEnd block,
// while Rom, Gfx and PalOut stay outside it.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x20000);
  Gfx = l.Take(kGfxSize);
  RamStart = Ram = l.Take(0x3000);
  PalRam = l.Take(0x1000);
  Vram = l.Take(0x8000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// Each entry pairs a port address with an index into In.Input. Index 5 is absent because Read adds
// a fixed bit to that byte itself.
constexpr ToaPortByte kPorts[] = {{0x180050, 0}, {0x180060, 1}, {0x180020, 2}, {0x180000, 3}, {0x180010, 4}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x14000Cu : 0x14000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  // Four input bits with bit 4 forced on: an input byte of 0x23 reads as 0x13.
  if (a == (bWord ? 0x180030u : 0x180031u)) return (In.Input[5] & 0x0F) | 0x10;
  // The mask also covers offset C, so the status test has to come before this one.
  if (bWord && (a & 0xFFFFF0) == 0x140000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  // Byte writes are dropped, even inside the GP9001 window.
  if (!bWord) return;
  a = ToaBus(a);
  if ((a & 0xFFFFF0) == 0x140000) ToaPortAWrite(0, a & 0xF, v);
}

constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, false, ToaReset68k, nullptr, nullptr, nullptr, nullptr,
                             ToaTekipakiRedraw};

}  // namespace

int ToaTekipakiInit() {
  if (!ToaStartBlock(Block, Layout, false, kGfxSize)) return 1;

  ToaProgramRomsLoad(Rom, 0, 2);
  ToaGfxRomsLoad(Gfx, 2, 2, kGfxSize, 0);

  ToaOpen68k(Rom, 0x20000, Ram, 0x80000, 0x3000, PalRam, 0xC0000);
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 17, true, 0);
  ToaStartPalette(PalRam, PalOut);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaTekipakiExit() { return ToaExitBoard({0, false, false, false}, Block); }

int ToaTekipakiFrame() { return ToaRunFrame(kFrame, In); }
int ToaTekipakiRedraw() { return ToaRedraw(bDrawReady, false); }

int ToaTekipakiScan(int nAction, int* pnMin) {
  // A false result skips the GP9001 state, yet the caller gets 0 either way.
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaTekipakiInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
