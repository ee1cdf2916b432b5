/*
 * Supplies the memory layout, 68000 map, bus handlers and state scan that toa_mahoudai.cpp and
 * toa_shippumd.cpp share. The layout fills a ToaMahouBlock owned by the caller, the map then gives
 * those pointers to the open 68000, and the read and write functions answer for the ports, the
 * Z80's RAM and the GP9001. Nothing is kept here between calls, so each board passes its own block
 * and input bytes.
 */
#include "boards/toaplan/drivers/toa_mahouboard.h"

#include "boards/toaplan/gp9001.h"
#include "core/sound/okim6295/okim6295.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

void ToaMahouLayout(EmuBlockLayout& l, const ToaMahouSizes& s, ToaMahouBlock& b) {
  b.Rom = l.Take(s.nRom);
  b.Z80Rom = l.Take(s.nZ80Rom);
  b.Gfx = l.Take(s.nGfx);
  b.TextGfx = l.Take(s.nTextGfx);
  b.Samples = l.Take(s.nSamples);
  b.RamStart = b.Ram = l.Take(0x10000);
  b.Ram2 = l.Take(0x800);
  b.TextRam = l.Take(0x2000);
  b.LineScroll = l.Take(0x1000);
  b.LineSelect = l.Take(0x1000);
  b.PalRam = l.Take(0x1000);
  b.Z80Ram = l.Take(0x4000);
  b.Vram = l.Take(0x4000);
  b.Regs = l.Take(0x200);
  b.RamEnd = l.Take(0);
  b.PalOut = l.Take(0x800 * 4);
}

void ToaMahouMap68k(const ToaMahouBlock& b, uint32_t nRom) {
  // M68kMap takes inclusive ends, hence nRom - 1: a size of 0x80000 ends at 0x7FFFF.
  M68kMap(b.Rom, 0x000000, nRom - 1, M68kMapRom);
  M68kMap(b.Ram, 0x100000, 0x10FFFF, M68kMapRam);
  M68kMap(b.PalRam, 0x400000, 0x400FFF, M68kMapRam);
  M68kMap(b.Ram2, 0x401000, 0x4017FF, M68kMapRam);
  M68kMap(b.TextRam, 0x500000, 0x501FFF, M68kMapRam);
  M68kMap(b.LineSelect, 0x502000, 0x502FFF, M68kMapRam);
  M68kMap(b.LineScroll, 0x503000, 0x503FFF, M68kMapRam);
}

namespace {

constexpr ToaPortByte kPorts[] = {{0x21C020, 0}, {0x21C024, 1}, {0x21C028, 2},
                                  {0x21C02C, 3}, {0x21C030, 4}, {0x21C034, 5}};

}  // namespace

uint32_t ToaMahouRead(const ToaMahouBlock& b, const uint8_t* pInput, uint32_t a, bool bWord) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The status first: games poll it in their wait loops.
  if (a == (bWord ? 0x30000Cu : 0x30000Du)) return ToaVBlankStatus();
  if (ToaInputPortRead(kPorts, a, bWord, pInput, v)) return v;
  // Each Z80 byte fills one 68000 word, so the 0x4000-byte window shows 0x2000 bytes. Both
  // 0x218006 and 0x218007 give index 3.
  if ((a & 0xFFC000) == 0x218000) return b.Z80Ram[(a & 0x3FFF) >> 1];
  if (bWord && a == 0x21C03C) return ToaScanlineWord();
  if (bWord && (a & 0xFFFFF0) == 0x300000) return ToaPortARead(0, a & 0xF);
  return 0;
}

void ToaMahouWrite(const ToaMahouBlock& b, uint32_t a, uint32_t v, bool bWord) {
  a = ToaBus(a);
  if ((a & 0xFFC000) == 0x218000) {
    // Just the low byte is stored: a word write of 0x1234 leaves 0x34.
    b.Z80Ram[(a & 0x3FFF) >> 1] = static_cast<uint8_t>(v);
  } else if (bWord && (a & 0xFFFFF0) == 0x300000) {
    ToaPortAWrite(0, a & 0xF, v);
  }
}

int ToaMahouScan(int nAction, int* pnMin, const ToaMahouBlock& b, uint8_t* pInput) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, b.RamStart, b.RamEnd, "All Ram")) return 0;
  Z80Scan(nAction);
  OKIM6295Scan(0);
  ToaScanYM2151(nAction);
  // Six bytes cover indices 0 to 5 of kPorts.
  EmuScanArea(pInput, 6, "DrvInput");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  return 0;
}
