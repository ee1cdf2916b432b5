// Snow Bros. 2: one GP9001, four players, a YM2151 and an OKIM6295 with a
// switched sample bank on the 68000's bus.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx, *Samples, *RamStart, *Ram, *PalRam, *Vram, *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr uint32_t kGfxSize = 0x400000;
constexpr uint32_t kSampleSize = 0x80000;

// RamStart to RamEnd is the saved stretch: 0x10000 + 0x1000 + 0x4000 + 0x200 = 0x15200 bytes. A
// region added between them changes what a saved state holds.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x80000);
  Gfx = l.Take(kGfxSize);
  Samples = l.Take(kSampleSize);
  RamStart = Ram = l.Take(0x10000);
  PalRam = l.Take(0x1000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// The second number is the index into In.Input. Index 5 is absent because Read answers it
// separately, for byte reads of 0x700000.
constexpr ToaPortByte kPorts[] = {{0x70000C, 0}, {0x700010, 1}, {0x700014, 6}, {0x700018, 7},
                                  {0x70001C, 2}, {0x700004, 3}, {0x700008, 4}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if (!bWord && a == 0x700000) return In.Input[5];
  // The mask trims the status to the width of the access, 16 or 8 bits.
  if (a == (bWord ? 0x600000u : 0x600001u)) return static_cast<uint32_t>(nOKIM6295Status[0]) & (bWord ? 0xFFFF : 0xFF);
  if (a == (bWord ? 0x500002u : 0x500003u)) return static_cast<uint32_t>(YM2151ReadStatus(0)) & (bWord ? 0xFFFF : 0xFF);
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  // The YM2151 takes a register number first and the data for it second, so 0x500000 and 0x500002
  // have to stay separate cases.
  if (a == (bWord ? 0x500000u : 0x500001u)) {
    ToaYmSelect(v);
  } else if (a == (bWord ? 0x500002u : 0x500003u)) {
    ToaYmData(v);
  } else if (a == (bWord ? 0x600000u : 0x600001u)) {
    OKIM6295Write(0, static_cast<uint8_t>(v));
  } else if (bWord && a == 0x700030) {
    // Bit 0 picks one of the two 0x40000-byte halves of the sample ROM: 3 & 1 is 1, which gives
    // the upper half.
    ToaOkiBank(0, Samples + (v & 1) * 0x40000);
  } else if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}

void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }

// The fourth value is 4 here and 2 on the two-player boards. The nullptr before Sound is the place
// of a Z80 function, which this board doesn't need.
constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 4, false, false, ToaReset68k, nullptr, Sound, nullptr, nullptr,
                             ToaSnowbro2Redraw};

}  // namespace

int ToaSnowbro2Init() {
  if (!ToaStartBlock(Block, Layout, false, kGfxSize)) return 1;

  EmuLoadRom(Rom, 0, 1);
  ToaGfxRomsLoad(Gfx, 1, 4, kGfxSize, 0);
  EmuLoadRom(Samples, 5, 1);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x10000, PalRam, 0x400000);
  // There is no Z80 for a 68000 reset instruction to reach, hence ToaNoResetHook where
  // toa_mahoudai.cpp installs ToaZ80ResetHook.
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 17, true, 0);
  ToaStartPalette(PalRam, PalOut);

  ToaStartYmOki(3'375'000, Samples, kSampleSize, 20'454);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

// One OKIM6295 and a YM2151, but no Z80 and no text layer, matching what the start set up.
int ToaSnowbro2Exit() { return ToaExitBoard({1, true, false, false}, Block); }

int ToaSnowbro2Frame() { return ToaRunFrame(kFrame, In); }
int ToaSnowbro2Redraw() { return ToaRedraw(bDrawReady, false); }

int ToaSnowbro2Scan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  OKIM6295Scan(0);
  ToaScanYM2151(nAction);
  // Eight bytes, as kPorts reaches index 7; the two-player Mahou boards save six. nToaLastScanline
  // isn't saved because Read has no scanline port.
  EmuScanArea(In.Input, 8, "DrvInput");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaFourPlayerInputs(In);

int ToaSnowbro2InputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
