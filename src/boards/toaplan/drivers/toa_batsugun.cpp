// Batsugun: two GP9001 chips interleaved by priority; no sound and no frame
// interrupt (the game times itself by the status bit).
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"

namespace {

// Owns all the board's memory; Layout sets the pointers below to places inside it.
std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx0, *Gfx1, *RamStart, *Ram, *Shared, *McuRam, *PalRam, *Vram0, *Vram1, *Regs0, *Regs1, *RamEnd,
    *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;
// The last answer given at 0x21F001; only its low eight bits are returned.
uint32_t nMcuReply = 0xFF;

constexpr uint32_t kGfx0Size = 0x400000;
constexpr uint32_t kGfx1Size = 0x200000;

void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x80000);
  Gfx0 = l.Take(kGfx0Size);
  Gfx1 = l.Take(kGfx1Size);
  // From here to RamEnd is the area that ToaBatsugunScan passes on as one piece, so the order and
  // sizes of these Takes fix the saved layout.
  RamStart = Ram = l.Take(0x10000);
  Shared = l.Take(0xF000);
  McuRam = l.Take(0x400);
  PalRam = l.Take(0x1000);
  Vram0 = l.Take(0x4000);
  Vram1 = l.Take(0x4000);
  Regs0 = l.Take(0x200);
  Regs1 = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// Each pair ties a bus address to the byte of In.Input that it reads.
constexpr ToaPortByte kPorts[] = {{0x200010, 0}, {0x200014, 1}, {0x200018, 2},
                                  {0x21F004, 3}, {0x21F006, 4}, {0x21F008, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (!bWord && a == 0x30000D) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if (!bWord && a == 0x21F001) {
    // Answers alternate between two values: from 0xFF the reads give 0xAA, 0xFF, 0xAA and so on. A
    // loop waiting for either one, or for a change, ends within two reads.
    nMcuReply ^= 0x55;
    return nMcuReply & 0xFF;
  }
  // The first chip answers at 0x300000-0x30000F and the second at 0x500000-0x50000F, both with
  // port layout A.
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  if (bWord && (a & 0xFFFFF0) == 0x500000) return ToaPortARead(1, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  // The chips take word writes only; byte writes that get here are ignored.
  if (!bWord) return;
  a = ToaBus(a);
  if ((a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  } else if ((a & 0xFFFFF0) == 0x500000) {
    ToaPortAWrite(1, a & 0xF, v);
  }
}

// The empty callbacks are the Z80 slice and sound ones that the other boards fill in; the reset is
// the plain 68000 one.
constexpr ToaFrameDef kFrame{4, 0, ToaVBlankPoint, 2, true, false, ToaReset68k, nullptr, nullptr, nullptr, nullptr,
                             ToaBatsugunRedraw};

}  // namespace

int ToaBatsugunInit() {
  // ToaStartBlock is given the size of the first chip's graphics only, so the second chip's is set
  // by hand.
  nGP9001GfxSize[1] = kGfx1Size;
  if (!ToaStartBlock(Block, Layout, true, kGfx0Size)) return 1;
  nMcuReply = 0xFF;

  EmuLoadRom(Rom, 0, 1);
  ToaGfxRomsLoad(Gfx0, 1, 4, kGfx0Size, 0);
  ToaGfxRomsLoad(Gfx1, 5, 2, kGfx1Size, 0);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x10000, PalRam, 0x400000);
  // The two maps leave 0x21F000-0x21FBFF unmapped, so that reads of 0x21F001 and of the DIP-side
  // ports from 0x21F004 reach Read. Mapping RAM over the gap would hide them.
  M68kMap(Shared, 0x210000, 0x21EFFF, M68kMapRam);
  M68kMap(McuRam, 0x21FC00, 0x21FFFF, M68kMapRam);
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  M68kClose();

  ToaSetChip(0, Gfx0, Vram0, Regs0);
  ToaSetChip(1, Gfx1, Vram1, Regs1);
  ToaSetOffsets(0, 1, true, 0);
  GP9001Start(3);
  ToaStartPalette(PalRam, PalOut);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaBatsugunExit() { return ToaExitBoard({0, false, false, false}, Block); }

int ToaBatsugunFrame() { return ToaRunFrame(kFrame, In); }
int ToaBatsugunRedraw() { return ToaRedraw(bDrawReady, false); }

int ToaBatsugunScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  // No repair is needed after a load, since Read masks the reply to eight bits.
  EmuScanVar(nMcuReply, "nMcuReply");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaBatsugunInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
