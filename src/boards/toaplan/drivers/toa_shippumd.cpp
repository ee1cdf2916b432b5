// Shippu Mahou Daisakusen (and Kingdom Grand Prix): the Mahou Daisakusen
// board with a larger program, a 512 KB sample ROM switched in halves by the
// 68000 and Z80 program above the sound chips.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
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

constexpr uint32_t kGfxSize = 0x400000;
constexpr uint32_t kSampleSize = 0x80000;

void Layout(ToaLayout& l) {
  Rom = l.Take(0x100000);
  Z80Rom = l.Take(0x10000);
  Gfx = l.Take(kGfxSize);
  TextGfx = l.Take(0x8000);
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
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if ((a & 0xFFC000) == 0x218000) return Z80Ram[(a & 0x3FFF) >> 1];
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (bWord && a == 0x21C03C) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if ((a & 0xFFC000) == 0x218000) {
    Z80Ram[(a & 0x3FFF) >> 1] = static_cast<uint8_t>(v);
  } else if (a == (bWord ? 0x21C01Cu : 0x21C01Du)) {
    ToaOkiBank(0, Samples + (v & 0x10 ? 0x40000 : 0));
  } else if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}

uint32_t ReadByte(uint32_t a) { return Read(a, false); }
uint32_t ReadWord(uint32_t a) { return Read(a, true); }
void WriteByte(uint32_t a, uint32_t v) { Write(a, v, false); }
void WriteWord(uint32_t a, uint32_t v) { Write(a, v, true); }
int ResetHook() {
  Z80Reset();
  return 0;
}

uint8_t Z80Read(uint16_t a) {
  switch (a) {
    case 0xE001:
      return static_cast<uint8_t>(YM2151ReadStatus(0));
    case 0xE004:
      return static_cast<uint8_t>(nOKIM6295Status[0]);
    default:
      return 0;
  }
}

void Z80Write(uint16_t a, uint8_t v) {
  switch (a) {
    case 0xE000:
      ToaYmSelect(v);
      break;
    case 0xE001:
      ToaYmData(v);
      break;
    case 0xE004:
      OKIM6295Write(0, v);
      break;
    default:
      break;
  }
}

void Reset() {
  ToaReset68k();
  Z80Reset();
}
void Z80Slice(int i) { ToaZ80RunTo(i, 4); }
void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }
void Redraw() { ToaRedraw(bDrawReady, true); }

constexpr ToaFrameDef kFrame{4, 4, ToaVBlankPoint, 2, false, true, Reset, Z80Slice, Sound, nullptr, nullptr, Redraw};

}  // namespace

int ToaShippumdInit() {
  bToaRotated = 1;
  nGP9001GfxSize[0] = kGfxSize;
  if (!ToaAllocBlock(Block, Layout)) return 1;
  nToaLastScanline = 0;

  if (ToaProgramRomsLoad(Rom, 0, 2) != 0) return 1;
  ToaGfxRomsLoad(Gfx, 2, 2, kGfxSize, 0);
  EmuLoadRom(TextGfx, 4, 1);
  EmuLoadRom(Z80Rom, 5, 1);
  EmuLoadRom(Samples, 6, 1);

  M68kInit(1);
  M68kOpen(0);
  M68kMap(Rom, 0x000000, 0x0FFFFF, 5);
  M68kMap(Ram, 0x100000, 0x10FFFF, 7);
  M68kMap(PalRam, 0x400000, 0x400FFF, 7);
  M68kMap(Ram2, 0x401000, 0x4017FF, 7);
  M68kMap(TextRam, 0x500000, 0x501FFF, 7);
  M68kMap(LineSelect, 0x502000, 0x502FFF, 7);
  M68kMap(LineScroll, 0x503000, 0x503FFF, 7);
  ToaInstallHandlers(ReadByte, ReadWord, WriteByte, WriteWord, ResetHook);
  M68kClose();

  ToaSetChip(0, Gfx, Vram, Regs);
  ToaSetOffsets(0, 0, true, 0);
  GP9001Start(1);
  pToaTextGfx = TextGfx;
  pToaTextRam = reinterpret_cast<uint16_t*>(TextRam);
  pToaTextScrollRam = reinterpret_cast<uint16_t*>(LineScroll);
  pToaTextSelectRam = reinterpret_cast<uint16_t*>(LineSelect);
  nToaTextScroll = 0x2C;
  ToaTextStart();

  pToaZ80Rom = Z80Rom;
  pToaZ80Ram = Z80Ram;
  pZ80ReadHandler = Z80Read;
  pZ80WriteHandler = Z80Write;
  pZ80InHandler = nullptr;
  pZ80OutHandler = nullptr;
  Z80Init();
  for (int t = 0; t < 3; t += 2) Z80Map(0x0000, 0xBFFF, t, Z80Rom);
  for (int t = 0; t < 3; ++t) Z80Map(0xC000, 0xDFFF, t, Z80Ram);
  for (int t = 0; t < 3; t += 2) Z80Map(0xE000, 0xFFFF, t, Z80Rom + 0xE000);
  Z80Unmap(0xE000, 0xE0FF, 0);
  Z80Unmap(0xE000, 0xE0FF, 1);
  Z80MapDone();

  ToaStartPalette(PalRam, PalOut);
  ToaYM2151Start(3'375'000);
  pOKIM6295SampleRom = Samples;
  nOKIM6295SampleRomSize = kSampleSize;
  OKIM6295Init(0, 7'575, 50.0f, true);

  bDrawReady = 1;
  Reset();
  return 0;
}

int ToaShippumdExit() {
  OKIM6295Exit(0);
  ToaYM2151Stop();
  ToaPaletteStop();
  GP9001Stop();
  ToaTextStop();
  ToaSoundCpuExit();
  M68kExit();
  ToaDropPointers();
  pOKIM6295SampleRom = nullptr;
  nOKIM6295SampleRomSize = 0;
  Block.reset();
  return 0;
}

int ToaShippumdFrame() { return ToaRunFrame(kFrame, In); }
int ToaShippumdRedraw() { return ToaRedraw(bDrawReady, true); }

int ToaShippumdScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  Z80Scan(nAction);
  OKIM6295Scan(0);
  ToaScanYM2151(nAction);
  EmuScanArea(In.Input, 6, "DrvInput");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  return 0;
}

int ToaShippumdInputInfo(EmuInputInfo* out, unsigned index) {
  static constexpr ToaInputNames kNames{"Diagnostics", {"Dip A", "Dip B", "Dip C"}};
  return ToaTwoPlayerInputInfo(In, kNames, out, index);
}
