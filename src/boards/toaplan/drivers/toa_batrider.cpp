// Batrider: one GP9001 with tile-bank registers and the text layer, whose
// graphics RAM the 68000 swaps into its text window; a banked Z80 on I/O
// ports plays a YM2151 and two OKIM6295 chips with banked samples.
#include "boards/toaplan/drivers/toa_batboard.h"
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

// Owns the single allocation; the pointers below lead into it, so they are valid only while Block
// is.
std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Z80Rom, *Gfx, *Samples, *RamStart, *TextRam, *TextExtra, *TextGfx, *Ram, *PalRam, *Z80Ram, *Vram,
    *Regs, *Latch, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;
int32_t nTextROMStatus = -1;
// Number of the 16 KB piece of Z80Rom shown at 0x8000-0xBFFF. After changing it, call MapBank or
// the Z80 keeps seeing the old piece.
int32_t nCurrentBank = 2;
// The word last written to 0x500060, which the 68000 reads back at 0x50000C.
uint32_t nRegisterWord = 0;

constexpr uint32_t kGfxSize = 0x1000000;
constexpr uint32_t kSampleSize = 0x200000;
constexpr int kNmiCycles = 6144;

void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x200000);
  Z80Rom = l.Take(0x40000);
  Gfx = l.Take(kGfxSize);
  Samples = l.Take(kSampleSize);
  // What lies between RamStart and RamEnd is handed to ToaScanBoard as one area, so a new or moved
  // Take in here changes the layout of saved states. ROMs, samples and PalOut stay outside it.
  RamStart = TextRam = l.Take(0x2000);
  TextExtra = l.Take(0x5000);
  TextGfx = l.Take(0x8000);
  Ram = l.Take(0x8000);
  PalRam = l.Take(0x1000);
  Z80Ram = l.Take(0x4000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  Latch = l.Take(8);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// The 68000's text window: the text graphics RAM, or the text, palette and
// extra text RAMs. CPU 0 must be open.
ToaTextWindow TextWindow() { return {TextGfx, TextRam, PalRam, TextExtra}; }
void MapTextRom(bool bGfx) { ToaMapTextWindow(TextWindow(), nTextROMStatus, bGfx); }

void MapBank() {
  // Bank 2 starts at 0x8000 in the ROM; bank 15, the highest, starts at 0x3C000 and ends exactly
  // at the ROM's 0x40000 bytes. Only reads and fetches are mapped.
  uint8_t* p = Z80Rom + static_cast<uint32_t>(nCurrentBank) * 0x4000;
  Z80Map(0x8000, 0xBFFF, Z80MapRead, p);
  Z80Map(0x8000, 0xBFFF, Z80MapFetch, p);
}

// Runs the Z80 at once, in the middle of the 68000's write, so the sound program can take the
// command before the 68000 goes on. The cycles go into nToaCycleCount[1], the sound CPU's tally.
void Nmi() {
  Z80RaiseNmi();
  Z80Run(kNmiCycles);
  nToaCycleCount[1] += kNmiCycles;
}

uint32_t ReadByte(uint32_t a) {
  a = ToaBus(a);
  uint32_t v = 0;
  // The Z80 ROM and the input bytes are handled here; other byte addresses read 0.
  if (ToaBatReadByte(a, Z80Rom, 0x7FFFF, In.Input, v)) return v;
  switch (a) {
    default:
      return 0;
  }
}

uint32_t ReadWord(uint32_t a) {
  a = ToaBus(a);
  uint32_t v = 0;
  if (ToaBatReadWord(a, Z80Rom, 0x7FFFF, v)) return v;
  switch (a) {
    case 0x500008:
      // Latch 4 and 5 carry the sound program's answers, set by its ports 0x40 and 0x42; latch 0
      // and 1 go the other way.
      return Latch[4];
    case 0x50000A:
      return Latch[5];
    case 0x50000C:
      return nRegisterWord;
    default:
      return 0;
  }
}

// Byte writes that reach the handler are dropped; the board's registers respond to word writes
// only.
void WriteByte(uint32_t, uint32_t) {}

void WriteWord(uint32_t a, uint32_t v) {
  a = ToaBus(a);
  if (ToaBatWriteWord(a, v)) return;
  switch (a) {
    case 0x500020:
      // The latch must be filled before Nmi, because the Z80 runs inside that call and may read
      // port 0x48 there. Of the values written here only 0x55 interrupts; others wait until the
      // Z80 next looks.
      Latch[0] = static_cast<uint8_t>(v);
      if ((v & 0xFFFF) == 0x55) Nmi();
      break;
    case 0x500022:
      // Unlike the first latch, this one interrupts the Z80 on each write, whatever the value.
      Latch[1] = static_cast<uint8_t>(v);
      Nmi();
      break;
    case 0x500024:
      M68kSetIrq(4);
      break;
    case 0x500060:
      nRegisterWord = v & 0xFFFF;
      break;
    case 0x500080:
      // Nonzero shows the text graphics RAM, zero the text, palette and extra RAMs.
      MapTextRom((v & 0xFFFF) != 0);
      break;
    default:
      break;
  }
}

uint8_t Z80In(uint16_t nPort) {
  // The Z80 puts a register on the upper half of the port address, so only the low byte tells the
  // ports apart.
  switch (nPort & 0xFF) {
    case 0x48:
      return Latch[0];
    case 0x4A:
      return Latch[1];
    case 0x81:
      return static_cast<uint8_t>(YM2151ReadStatus(0));
    case 0x82:
      return static_cast<uint8_t>(nOKIM6295Status[0]);
    case 0x84:
      return static_cast<uint8_t>(nOKIM6295Status[1]);
    default:
      return 0;
  }
}

void Z80Out(uint16_t nPort, uint8_t v) {
  switch (nPort & 0xFF) {
    case 0x40:
      Latch[4] = v;
      break;
    case 0x42:
      Latch[5] = v;
      break;
    case 0x80:
      ToaYmSelect(v);
      break;
    case 0x81:
      ToaYmData(v);
      break;
    case 0x82:
      OKIM6295Write(0, v);
      break;
    case 0x84:
      OKIM6295Write(1, v);
      break;
    case 0x88:
      // Remaps only on a real change; the mask keeps the number within the ROM's 16 banks.
      if ((v & 0x0F) != nCurrentBank) {
        nCurrentBank = v & 0x0F;
        MapBank();
      }
      break;
    case 0xC0:
      ToaOkiBankPair(0, 0, Samples, v);
      break;
    case 0xC2:
      ToaOkiBankPair(0, 2, Samples, v);
      break;
    case 0xC4:
      // The second OKIM6295 takes its samples from the second megabyte, where init loads ROM 10.
      ToaOkiBankPair(1, 0, Samples + 0x100000, v);
      break;
    case 0xC6:
      ToaOkiBankPair(1, 2, Samples + 0x100000, v);
      break;
    default:
      break;
  }
}

void Reset() {
  M68kOpen(0);
  // A reset may come while the text RAMs are showing, so the graphics RAM is put back before the
  // 68000 restarts.
  MapTextRom(true);
  M68kReset();
  M68kClose();
  Z80Reset();
}
// The 4 must equal the slice count that opens kFrame, or the Z80's share of each slice is wrong.
void Z80Slice(int i) { ToaZ80RunTo(i, 4); }
void Sound(int16_t* pOut, int nLen) { ToaYmOkiRender(pOut, nLen, 2); }
void AfterSlices() { M68kSetIrq(2); }

constexpr ToaFrameDef kFrame{4, 0, ToaVBlankPoint, 2, false, true, Reset, Z80Slice, Sound, AfterSlices, nullptr,
                             ToaBatriderRedraw};

}  // namespace

int ToaBatriderInit() {
  if (!ToaStartBlock(Block, Layout, true, kGfxSize)) return 1;
  nRegisterWord = 0;

  // A failed load of either CPU's program ends the init with 1; the results of the graphics and
  // sample loads are not tested.
  if (ToaProgramRomsLoad(Rom, 0, 4) != 0) return 1;
  ToaGfxRomsLoad(Gfx, 4, 4, kGfxSize, 0);
  if (EmuLoadRom(Z80Rom, 8, 1) != 0) return 1;
  EmuLoadRom(Samples, 9, 1);
  EmuLoadRom(Samples + 0x100000, 10, 1);

  M68kInit(1);
  M68kOpen(0);
  M68kMap(Rom, 0x000000, 0x1FFFFF, M68kMapRom);
  M68kMap(Ram, 0x208000, 0x20FFFF, M68kMapRam);
  // The status may be left from an earlier game; -1 makes sure that the next line really maps.
  nTextROMStatus = -1;
  MapTextRom(true);
  nTextROMStatus = -1;  // the reset maps it again
  ToaInstallHandlers(ReadByte, ReadWord, WriteByte, WriteWord, ToaZ80ResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 1, true, 0);
  // TextExtra serves two tables, the first 0x200 bytes and what follows them, in the places where
  // Battle Garegga passes its line select and line scroll RAMs.
  ToaStartText(TextGfx, TextRam, TextExtra, TextExtra + 0x200, 0x2C);

  ToaZ80Start(Z80Rom, Z80Ram, nullptr, nullptr, Z80In, Z80Out);
  // The lower 32 KB of ROM stay fixed. Starting at bank 2 makes the window continue straight after
  // them, at ROM offset 0x8000.
  for (int t : Z80MapRomTypes) Z80Map(0x0000, 0x7FFF, t, Z80Rom);
  nCurrentBank = 2;
  MapBank();
  for (int t : Z80MapEveryType) Z80Map(0xC000, 0xDFFF, t, Z80Ram);
  Z80MapDone();

  ToaStartPalette(PalRam, PalOut);
  ToaStartYmOki(4'000'000, Samples, kSampleSize, 24'242);
  OKIM6295Init(1, 19'393, 50.0f, true);

  return ToaStartDone(bDrawReady, Reset);
}

int ToaBatriderExit() { return ToaExitBoard({2, true, true, true}, Block); }

int ToaBatriderFrame() { return ToaRunFrame(kFrame, In); }
int ToaBatriderRedraw() { return ToaRedraw(bDrawReady, true); }

int ToaBatriderScan(int nAction, int* pnMin) {
  if (!ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "All Ram")) return 0;
  Z80Scan(nAction);
  EmuScanVar(nCurrentBank, "nCurrentBank");
  OKIM6295Scan(0);
  OKIM6295Scan(1);
  ToaScanYM2151(nAction);
  EmuScanVar(nTextROMStatus, "nTextROMStatus");
  EmuScanArea(nGP9001BankBase, sizeof(nGP9001BankBase), "GP9001TileBank");
  EmuScanArea(In.Input, 6, "drvInput");
  EmuScanVar(nRegisterWord, "nRegisterWord");
  EmuScanVar(nToaLastScanline, "nToaLastScanline");
  GP9001Scan(nAction);
  // Mappings are not part of a state, so after a load they are rebuilt from the loaded numbers.
  // The bank is masked first because MapBank turns it into a pointer.
  if (nAction & EmuScanWrite) {
    ToaBatFixTileBanks();
    nRegisterWord &= 0xFFFF;
    nCurrentBank &= 0x0F;
    MapBank();
    ToaRestoreTextWindow(TextWindow(), nTextROMStatus);
  }
  return 0;
}

constexpr ToaInputNames kNames{"Diagnostic", {"Dip 1", "Dip 2", "Dip 3"}};
constexpr auto kInputs = ToaTwoPlayerInputs(In, kNames);

int ToaBatriderInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
