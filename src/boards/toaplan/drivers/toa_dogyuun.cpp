// Dogyuun: two GP9001 chips, one above the other; no sound. The sound
// microcontroller is stood in for by its reply value, its buffer and a
// counter word.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"

namespace {

// Owns the one allocation that Layout divides up; ToaExitBoard frees it, so the pointers below are
// valid only between a successful init and exit.
std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx0, *Gfx1, *RamStart, *Ram, *SndBuf, *McuRam, *PalRam, *Vram0, *Regs0, *Vram1, *Regs1, *RamEnd,
    *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;
uint32_t nMcuReply = 0xFF;
uint32_t nCounter = 0;

constexpr uint32_t kRomSize = 0x80000;
constexpr uint32_t kGfx0Size = 0x200000;
constexpr uint32_t kGfx1Size = 0x400000;

// Everything taken between RamStart and RamEnd is saved as one stretch by ToaDogyuunScan, so
// moving a buffer across either mark, or reordering inside, changes the state's layout. PalOut
// lies past RamEnd because it is rebuilt from palette RAM.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(kRomSize);
  Gfx0 = l.Take(kGfx0Size);
  Gfx1 = l.Take(kGfx1Size);
  RamStart = Ram = l.Take(0x4000);
  SndBuf = l.Take(0xF000);
  McuRam = l.Take(0x400);
  PalRam = l.Take(0x1000);
  Vram0 = l.Take(0x4000);
  Regs0 = l.Take(0x200);
  Vram1 = l.Take(0x4000);
  Regs1 = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

constexpr ToaPortByte kPorts[] = {{0x200010, 0}, {0x200014, 1}, {0x200018, 2},
                                  {0x21F004, 3}, {0x21F006, 4}, {0x21F008, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  // The reply starts at 0xFF and is flipped before it is returned, so successive reads give 0xAA,
  // 0xFF, 0xAA and so on.
  if (a == (bWord ? 0x21F000u : 0x21F001u)) return ToaMcuReply(nMcuReply, bWord);
  if (bWord && a == 0x700000) {
    // The low byte counts down while the high byte alternates: the first read after init gives
    // 0x00FE, the second 0xFFFD, the third 0x00FC.
    ++nCounter;
    const uint32_t n = ~nCounter & 0xFF;
    return nCounter & 1 ? n : 0xFF00 | n;
  }
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  if (bWord && (a & 0xFFFFF0) == 0x500000) return ToaPortARead(1, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if (!bWord) {
    // 0x21F001 and 0x21F003 fall inside the window ToaMcuBufferWrite accepts; without this test
    // they would overwrite SndBuf[0x800] and SndBuf[0x801].
    if (a != 0x20001D && a != 0x21F001 && a != 0x21F003) ToaMcuBufferWrite(SndBuf, a, v);
  } else if ((a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  } else if ((a & 0xFFFFF0) == 0x500000) {
    ToaPortAWrite(1, a & 0xF, v);
  } else if (a != 0x20001C) {
    ToaMcuBufferWrite(SndBuf, a, v);
  }
}

// The slices end at cycles 66,666, 133,333, 199,999 and 266,666, so the fourth is the one split at
// the vertical-blank point, where interrupt 4 is raised.
constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, false, ToaReset68k, nullptr, nullptr, nullptr, nullptr,
                             ToaDogyuunRedraw};

}  // namespace

int ToaDogyuunInit() {
  // ToaStartBlock sets the size for chip 0 alone, so chip 1's is set here.
  nGP9001GfxSize[1] = kGfx1Size;
  if (!ToaStartBlock(Block, Layout, true, kGfx0Size)) return 1;
  nMcuReply = 0xFF;
  nCounter = 0;

  EmuLoadRom(Rom, 0, 1);
  EmuByteSwap(Rom, kRomSize);
  ToaGfxRomsLoad(Gfx0, 1, 2, kGfx0Size, 1);
  ToaGfxRomsLoad(Gfx1, 3, 2, kGfx1Size, 1);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x4000, PalRam, 0x400000);
  ToaMapMcu(SndBuf, McuRam);
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  // ToaReset68k, run by ToaStartDone, opens the 68000 itself, so the CPU left open by ToaOpen68k
  // is closed once its map and handlers are in.
  M68kClose();

  ToaSetChip(0, Gfx0, Vram0, Regs0);
  ToaSetChip(1, Gfx1, Vram1, Regs1);
  ToaSetOffsets(36, 1, true, 0);
  GP9001Start(2);
  ToaStartPalette(PalRam, PalOut);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaDogyuunExit() { return ToaExitBoard({0, false, false, false}, Block); }

int ToaDogyuunFrame() { return ToaRunFrame(kFrame, In); }
int ToaDogyuunRedraw() { return ToaRedraw(bDrawReady, false); }

int ToaDogyuunScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  // These two live outside the RAM stretch; left out, a loaded game would read a different reply
  // and counter sequence from the one it was saved with.
  EmuScanVar(nMcuReply, "nMcuReply");
  EmuScanVar(nCounter, "nCounter");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaDogyuunInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
