// V-Five and Grind Stormer: one GP9001, no sound. The sound microcontroller
// is stood in for by its reply value and its buffer.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx, *RamStart, *Ram, *SndBuf, *McuRam, *PalRam, *Vram, *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;
// Lives outside the memory block, so the RAM span does not cover it and Scan saves it by name.
uint32_t nMcuReply = 0xFF;

constexpr uint32_t kGfxSize = 0x200000;

// SndBuf and McuRam are taken between RamStart and RamEnd, so both travel with the saved RAM. A
// block added after RamEnd would be left out of the state.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x80000);
  Gfx = l.Take(kGfxSize);
  RamStart = Ram = l.Take(0x4000);
  SndBuf = l.Take(0x1000);
  McuRam = l.Take(0x400);
  PalRam = l.Take(0x1000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// Input indexes 0 to 5 all go through this table, so Read needs no extra case for the sixth.
constexpr ToaPortByte kPorts[] = {{0x200010, 0}, {0x200014, 1}, {0x200018, 2},
                                  {0x21F004, 3}, {0x21F006, 4}, {0x21F008, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if (a == (bWord ? 0x21F000u : 0x21F001u)) return ToaMcuReply(nMcuReply, bWord);
  if (bWord && a == 0x700000) return ToaScanlineWord();
  // Offset C falls inside this window too, but a word read there has already returned the status.
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  } else {
    // Receives everything except word writes to the GP9001 window, byte writes to that window
    // included, so the choice of which addresses count is left to it.
    ToaMcuBufferWrite(SndBuf, a, v);
  }
}

constexpr ToaFrameDef kFrame{4, 2, ToaVBlankPoint, 2, false, false, ToaReset68k, nullptr, nullptr, nullptr, nullptr,
                             ToaVfiveRedraw};

}  // namespace

int ToaVfiveInit() {
  if (!ToaStartBlock(Block, Layout, true, kGfxSize)) return 1;
  // The variable outlives a stop of the board, so a second start could otherwise begin with an old
  // reply.
  nMcuReply = 0xFF;

  EmuLoadRom(Rom, 0, 1);
  ToaGfxRomsLoad(Gfx, 1, 2, kGfxSize, 0);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x4000, PalRam, 0x400000);
  // Mapped while the 68000 is open: ToaOpen68k comes first, M68kClose after the last map and
  // handler.
  ToaMapMcu(SndBuf, McuRam);
  ToaInstallBus<Read, Write>(nullptr);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 1, true, 0);
  ToaStartPalette(PalRam, PalOut);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaVfiveExit() { return ToaExitBoard({0, false, false, false}, Block); }

int ToaVfiveFrame() { return ToaRunFrame(kFrame, In); }
int ToaVfiveRedraw() { return ToaRedraw(bDrawReady, false); }

int ToaVfiveScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  EmuScanVar(nMcuReply, "nMcuReply");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaVfiveInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
