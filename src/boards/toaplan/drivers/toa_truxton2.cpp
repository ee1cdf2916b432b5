// Truxton II: one GP9001 and the text layer, whose cell graphics the 68000
// writes itself; a YM2151 and an OKIM6295 on the 68000's bus.
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"

namespace {

std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Gfx, *Samples, *RamStart, *Ram, *TextGfx, *TextRam, *LineScroll, *LineSelect, *PalRam, *Vram, *Regs,
    *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;

constexpr uint32_t kRomSize = 0x80000;
constexpr uint32_t kGfxSize = 0x200000;
constexpr uint32_t kSampleSize = 0x80000;

// RamStart to RamEnd also takes in the text layer's graphics, cells and line tables, since the
// 68000 writes them and a saved state must carry them. The ROM areas and PalOut lie outside.
void Layout(EmuBlockLayout& l) {
  Rom = l.Take(kRomSize);
  Gfx = l.Take(kGfxSize);
  Samples = l.Take(kSampleSize);
  RamStart = Ram = l.Take(0x10000);
  TextGfx = l.Take(0x10000);
  TextRam = l.Take(0x2000);
  LineScroll = l.Take(0x1000);
  LineSelect = l.Take(0x1000);
  PalRam = l.Take(0x1000);
  // 0x2000 words, the whole address range of the GP9001 port.
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

constexpr ToaPortByte kPorts[] = {{0x700006, 0}, {0x700008, 1}, {0x70000A, 2},
                                  {0x700000, 3}, {0x700002, 4}, {0x700004, 5}};

uint32_t Read(uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (bWord && a == 0x20000C) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, In.Input, v)) return v;
  if ((a & 0xFF0000) == 0x500000) {
    // Each 16-bit word of the window carries one graphics byte in its low half, so the address is
    // halved: 0x500006 gives index 3. High halves live 0x8000 further on, within the 0x10000 bytes
    // of TextGfx.
    const uint32_t i = (a & 0xFFFF) >> 1;
    return bWord ? static_cast<uint32_t>(TextGfx[i + 0x8000]) << 8 | TextGfx[i] : TextGfx[i];
  }
  if (a == (bWord ? 0x700010u : 0x700011u)) return static_cast<uint32_t>(nOKIM6295Status[0]) & (bWord ? 0xFFFF : 0xFF);
  if (a == (bWord ? 0x700016u : 0x700017u)) return static_cast<uint32_t>(YM2151ReadStatus(0)) & (bWord ? 0xFFFF : 0xFF);
  if (bWord && a == 0x600000) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x200000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void Write(uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if ((a & 0xFF0000) == 0x500000) {
    const uint32_t i = (a & 0xFFFF) >> 1;
    TextGfx[i] = static_cast<uint8_t>(v);
    // A word write of 0x1234 stores 0x34 and zeroes the high half, so a word read returns 0x0034.
    // A byte write leaves the high half alone, and its even and odd addresses reach the same byte.
    if (bWord) TextGfx[i + 0x8000] = 0;
    return;
  }
  // The sound chips sit on the low byte of a word, so a byte access must use the odd address; an
  // even byte address matches none of these cases.
  if (a == (bWord ? 0x700014u : 0x700015u)) {
    ToaYmSelect(v);
  } else if (a == (bWord ? 0x700016u : 0x700017u)) {
    ToaYmData(v);
  } else if (a == (bWord ? 0x700010u : 0x700011u)) {
    OKIM6295Write(0, static_cast<uint8_t>(v));
  } else if (bWord && (a & 0xFFFFF0) == 0x200000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}

void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 1); }

constexpr ToaFrameDef kFrame{4, 2, ToaVBlankPoint, 2, false, false, ToaReset68k, nullptr, Sound, nullptr, nullptr,
                             ToaTruxton2Redraw};

}  // namespace

int ToaTruxton2Init() {
  if (!ToaStartBlock(Block, Layout, true, kGfxSize)) return 1;

  EmuLoadRom(Rom, 0, 1);
  // Has to follow the load, since it swaps the bytes in place.
  EmuByteSwap(Rom, kRomSize);
  ToaGfxRomsLoad(Gfx, 1, 2, kGfxSize, 0);
  EmuLoadRom(Samples, 3, 1);

  ToaOpen68k(Rom, 0x80000, Ram, 0x100000, 0x10000, PalRam, 0x300000);
  M68kMap(TextRam, 0x400000, 0x401FFF, M68kMapRam);
  // The addresses run in the opposite order to Layout, which takes LineScroll before LineSelect,
  // so these two maps can't be merged into one.
  M68kMap(LineSelect, 0x402000, 0x402FFF, M68kMapRam);
  M68kMap(LineScroll, 0x403000, 0x403FFF, M68kMapRam);
  ToaInstallBus<Read, Write>(ToaNoResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 1, true, 0);
  ToaStartText(TextGfx, TextRam, LineSelect, LineScroll, ToaTextScrollUnset);
  ToaStartPalette(PalRam, PalOut);

  ToaStartYmOki(3'375'000, Samples, kSampleSize, 20'454);

  return ToaStartDone(bDrawReady, ToaReset68k);
}

int ToaTruxton2Exit() { return ToaExitBoard({1, true, true, false}, Block); }

int ToaTruxton2Frame() { return ToaRunFrame(kFrame, In); }
int ToaTruxton2Redraw() { return ToaRedraw(bDrawReady, true); }

int ToaTruxton2Scan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "RAM")) return 0;
  // The sound chips, the inputs and the last scanline lie outside RamStart to RamEnd, so each
  // needs its own entry in the state.
  OKIM6295Scan(0);
  ToaScanYM2151(nAction);
  EmuScanArea(In.Input, 6, "DrvInput");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaTruxton2InputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
