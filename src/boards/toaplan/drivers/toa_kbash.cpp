// Knuckle Bash: one GP9001, no sound.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "cpu/m68000/m68k.h"

namespace {

// Block owns the memory. The pointers below are set by Layout to places inside it and must not be
// freed on their own.
std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx, *RamStart, *Ram, *PalRam, *Vram, *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr uint32_t kGfxSize = 0x800000;

// The order matters: what is taken between RamStart and RamEnd is saved as "All Ram", here 0x4000
// + 0x1000 + 0x4000 + 0x200 = 0x9200 bytes. The ROMs before it and PalOut after it stay out of the
// state.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x80000);
  Gfx = l.Take(kGfxSize);
  RamStart = Ram = l.Take(0x4000);
  PalRam = l.Take(0x1000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

constexpr ToaPortByte kPorts[] = {{0x208010, 0}, {0x208014, 1}, {0x208018, 2},
                                  {0x200004, 3}, {0x200006, 4}, {0x200008, 5}};

// A word access names the even address and a byte access the odd one, where the 68000 keeps a
// word's low byte. The status test also has to precede the 0x300000 range test, which would
// otherwise take word reads of 0x30000C. Unclaimed addresses read as 0.
uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if (a == (bWord ? 0x200000u : 0x200001u)) return 0xFF;
  if (bWord && a == 0x700000) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  if (!bWord) return;
  a = ToaBus(a);
  if ((a & 0xFFFFF0) == 0x300000) ToaPortAWrite(0, a & 0xF, v);
}

// The two nullptr after ToaReset68k stand where toa_mahoudai.cpp passes its Z80 and sound
// functions; this board has neither.
constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, false, ToaReset68k, nullptr, nullptr, nullptr, nullptr,
                             ToaKbashRedraw};

}  // namespace

int ToaKbashInit() {
  if (!ToaStartBlock(Block, Layout, false, kGfxSize)) return 1;

  EmuLoadRom(Rom, 0, 1);
  ToaGfxRomsLoad(Gfx, 1, 4, kGfxSize, 0);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x4000, PalRam, 0x400000);
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 17, true, 0);
  ToaStartPalette(PalRam, PalOut);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaKbashExit() { return ToaExitBoard({0, false, false, false}, Block); }

int ToaKbashFrame() { return ToaRunFrame(kFrame, In); }
int ToaKbashRedraw() { return ToaRedraw(bDrawReady, false); }

int ToaKbashScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  // Saved here because Read hands out ToaScanlineWord.
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaKbashInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
