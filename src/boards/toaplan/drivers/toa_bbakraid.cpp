// Battle Bakraid: the Batrider board with a YMZ280B on the Z80's ports, a
// periodic Z80 interrupt and a serial EEPROM for the settings.
#include <array>
#include <cstring>

#include "boards/toaplan/drivers/toa_batboard.h"
#include "boards/toaplan/drivers/toa_driver.h"
#include "boards/toaplan/drivers/toa_files.h"
#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "boards/toaplan/toa_text.h"
#include "core/eeprom.h"
#include "core/sound/ymz280b/ymz280b.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

namespace {

// Holds all the memory that Layout divides up; ToaBbakraidExit frees it after everything using it
// has stopped.
std::unique_ptr<uint8_t[]> Block;
uint8_t *Rom, *Z80Rom, *Gfx, *Samples, *RamStart, *TextGfx, *TextRam, *TextExtra, *Ram, *PalRam, *Z80Ram, *Vram,
    *Regs, *RamEnd, *PalOut;
ToaInputs In;
uint8_t bDrawReady = 0;
int32_t nTextROMStatus = -1;
// Entries 0 and 1 go from the 68000 to the Z80, 2 and 3 come back.
int32_t nSoundData[4] = {};
// Either 0 or 0x10: bit 4 of the last write to the EEPROM port, kept in place.
int32_t Z80BusRQ = 0;
// The value of nToaCycleCount[1] at which the next periodic Z80 interrupt is due.
int32_t nTimerPoint = 0;

constexpr uint32_t kGfxSize = 0x1000000;
constexpr uint32_t kSampleSize = 0xC00000;
constexpr int kNmiCycles = 512;
constexpr int32_t kTimerPeriod = 8988;
constexpr int32_t kVBlank = 264'631;

// The factory settings of the unlimited version, at the end of the EEPROM.
constexpr std::array<uint8_t, 66> kEepromImage = [] {
  std::array<uint8_t, 66> b{};
  b[0] = b[64] = 0xC2;
  b[1] = b[65] = 0x49;
  constexpr uint8_t kSettings[12] = {0x33, 0xCF, 0x00, 0x04, 0x00, 0x00, 0x27, 0x14, 0x00, 0x05, 0x06, 0xFF};
  for (int i = 0; i < 12; ++i) b[static_cast<std::size_t>(42 + i)] = kSettings[i];
  return b;
}();
// 0x1BE is 446, and 446 + 66 = 512, so the image ends exactly at byte 512.
constexpr int kEepromImageAt = 0x1BE;

void Layout(EmuBlockLayout& l) {
  Rom = l.Take(0x200000);
  Z80Rom = l.Take(0x20000);
  Gfx = l.Take(kGfxSize);
  Samples = l.Take(kSampleSize);
  // The text graphics RAM comes first here, unlike on Batrider. The area up to RamEnd is scanned
  // as one piece, so its order must stay as it is for existing states to load correctly.
  RamStart = TextGfx = l.Take(0x8000);
  TextRam = l.Take(0x2000);
  TextExtra = l.Take(0x5000);
  Ram = l.Take(0x8000);
  PalRam = l.Take(0x1000);
  Z80Ram = l.Take(0x4000);
  Vram = l.Take(0x4000);
  Regs = l.Take(0x200);
  RamEnd = l.Take(0);
  PalOut = l.Take(0x800 * 4);
}

// The 68000's text window (CPU 0 open).
ToaTextWindow TextWindow() { return {TextGfx, TextRam, PalRam, TextExtra}; }
void MapTextRom(bool bGfx) { ToaMapTextWindow(TextWindow(), nTextROMStatus, bGfx); }

void EepromPort(uint32_t v) {
  // One write serves two purposes: bit 4 is the bus request, while bits 3, 0 and 2 drive the
  // EEPROM, each reduced to 0 or 1.
  Z80BusRQ = static_cast<int32_t>(v & 0x10);
  EEPROMWrite(v & 8 ? 1 : 0, v & 1 ? 1 : 0, v & 4 ? 1 : 0);
}

// The EEPROM's output appears in bit 4 and the bus request, moved down, in bit 0. With both set
// the 68000 reads 0x11.
uint32_t EepromRead() { return static_cast<uint32_t>(EEPROMRead() << 4 | Z80BusRQ >> 4); }

uint32_t ReadByte(uint32_t a) {
  a = ToaBus(a);
  uint32_t v = 0;
  if (ToaBatReadByte(a, Z80Rom, 0x3FFFF, In.Input, v)) return v;
  switch (a) {
    // The odd address is the low half of the word that ReadWord returns for 0x500010.
    case 0x500011:
      return static_cast<uint32_t>(nSoundData[2]) & 0xFF;
    case 0x500013:
      return static_cast<uint32_t>(nSoundData[3]) & 0xFF;
    case 0x500019:
      return EepromRead() & 0xFF;
    default:
      return 0;
  }
}

uint32_t ReadWord(uint32_t a) {
  a = ToaBus(a);
  uint32_t v = 0;
  if (ToaBatReadWord(a, Z80Rom, 0x3FFFF, v)) return v;
  switch (a) {
    case 0x500010:
      return static_cast<uint32_t>(nSoundData[2]) & 0xFFFF;
    case 0x500012:
      return static_cast<uint32_t>(nSoundData[3]) & 0xFFFF;
    case 0x500018:
      return EepromRead() & 0xFFFF;
    default:
      return 0;
  }
}

void WriteByte(uint32_t a, uint32_t v) {
  // The low byte of the word register 0x50001E, so byte and word writes have the same effect on
  // the EEPROM.
  if (ToaBus(a) == 0x50001F) EepromPort(v);
}

void WriteWord(uint32_t a, uint32_t v) {
  a = ToaBus(a);
  if (ToaBatWriteWord(a, v)) return;
  switch (a) {
    case 0x500014:
      // Storing data doesn't wake the Z80. The game can fill both words and then interrupt once
      // through 0x50001A.
      nSoundData[0] = static_cast<int32_t>(v & 0xFFFF);
      break;
    case 0x500016:
      nSoundData[1] = static_cast<int32_t>(v & 0xFFFF);
      break;
    case 0x50001A:
      // The Z80 runs right here so that it can fetch the data before the 68000 continues, and the
      // cycles are added to its tally, which Z80Slice compares with its targets.
      Z80RaiseNmi();
      Z80Run(kNmiCycles);
      nToaCycleCount[1] += kNmiCycles;
      break;
    case 0x50001E:
      EepromPort(v);
      break;
    case 0x500080:
      // The value written is ignored: any write brings in the text, palette and extra RAMs, and no
      // write brings the graphics RAM back.
      MapTextRom(false);
      break;
    default:
      break;
  }
}

uint8_t Z80In(uint16_t nPort) {
  switch (nPort & 0xFF) {
    case 0x48:
      // The 68000 stores 16 bits, but the Z80 gets only the low eight.
      return static_cast<uint8_t>(nSoundData[0]);
    case 0x4A:
      return static_cast<uint8_t>(nSoundData[1]);
    case 0x81:
      return static_cast<uint8_t>(YMZ280BReadStatus());
    default:
      return 0;
  }
}

void Z80Out(uint16_t nPort, uint8_t v) {
  switch (nPort & 0xFF) {
    case 0x40:
      nSoundData[2] = v;
      break;
    case 0x42:
      nSoundData[3] = v;
      break;
    case 0x80:
      // Port 0x80 only notes the register number; the data written to port 0x81 then goes to that
      // register, so the order of the two writes matters.
      nYMZ280BRegister = v;
      break;
    case 0x81:
      YMZ280BWrite(v);
      break;
    default:
      break;
  }
}

void Reset() {
  M68kOpen(0);
  M68kSetIrq(0);
  M68kReset();
  M68kClose();
  Z80Reset();
  EEPROMReset();
  std::memset(nSoundData, 0, sizeof(nSoundData));
  Z80BusRQ = 0;
  // The first interrupt comes one full period after the reset.
  nTimerPoint = kTimerPeriod;
  YMZ280BReset();
  // Gives the sound program a head start of ToaZ80Cycles, the amount that Z80Slice divides over a
  // frame, so it can set itself up before the 68000 begins.
  Z80Run(ToaZ80Cycles);
}

void Z80Slice(int i) {
  const int32_t nTarget = i * ToaZ80Cycles / 4;
  // Splits the slice at each interrupt due in it. With the count at 0 and a target of 20000,
  // interrupts fall at 8988 and 17976, the next is set for 26964, and 2024 cycles remain for the
  // last run, if each run takes exactly what it is given.
  while (nTarget >= nTimerPoint) {
    const int n = Z80Run(nTimerPoint - nToaCycleCount[1]);
    Z80SetIrq(0xFF);
    // The cycles really used are counted, so a run that goes over its length shortens the next one
    // instead of delaying later interrupts.
    nToaCycleCount[1] += n;
    nTimerPoint += kTimerPeriod;
  }
  // An interrupt run started by the 68000 may have carried the count past the target already; then
  // nothing is run.
  if (nTarget - nToaCycleCount[1] > 0) nToaCycleCount[1] += Z80Run(nTarget - nToaCycleCount[1]);
}

void Sound(int16_t* pOut, int nLen) {
  if (nLen > 0) YMZ280BRender(pOut, nLen);
}
// Moves the due point onto the next frame's count so the period carries on across frames. If 66700
// cycles were used and the next interrupt was due at 71904, it comes 5204 cycles into the new
// frame.
void AfterFrame() { nTimerPoint -= nToaCycleCount[1]; }

constexpr ToaFrameDef kFrame{4, 3, kVBlank, 2, false, true, Reset, Z80Slice, Sound, nullptr, AfterFrame, ToaBbakraidRedraw};

}  // namespace

int ToaBbakraidInit() {
  if (!ToaStartBlock(Block, Layout, true, kGfxSize)) return 1;

  EEPROMInit(9, 8);
  // Only the set with this short name gets the prepared settings; other sets on this driver don't.
  if (EmuDrvIsShortName("bbakraid")) EEPROMFill(kEepromImage.data(), kEepromImageAt, static_cast<int>(kEepromImage.size()));

  if (ToaProgramRomsLoad(Rom, 0, 4) != 0) return 1;
  ToaGfxRomsLoad(Gfx, 4, 4, kGfxSize, 0);
  EmuLoadRom(Z80Rom, 8, 1);
  // Three ROMs, 4 MB apart, fill the 12 MB of kSampleSize.
  EmuLoadRom(Samples, 9, 1);
  EmuLoadRom(Samples + 0x400000, 10, 1);
  EmuLoadRom(Samples + 0x800000, 11, 1);

  M68kInit(1);
  M68kOpen(0);
  M68kMap(Rom, 0x000000, 0x1FFFFF, M68kMapRom);
  M68kMap(Ram, 0x208000, 0x20FFFF, M68kMapRam);
  // Mapped directly, with the status left at -1. The first write to 0x500080 therefore always
  // finds a status other than 0 and maps the RAMs.
  M68kMap(TextGfx, 0x200000, 0x207FFF, M68kMapRam);
  nTextROMStatus = -1;
  ToaInstallHandlers(ReadByte, ReadWord, WriteByte, WriteWord, ToaNoResetHook);
  M68kClose();

  ToaStartOneChip(Gfx, Vram, Regs, 0, 1, true, 0);
  ToaStartText(TextGfx, TextRam, TextExtra, TextExtra + 0x200, 0x2C);

  ToaZ80Start(Z80Rom, Z80Ram, nullptr, nullptr, Z80In, Z80Out);
  // No bank switching here: the first 48 KB of the ROM stay in view, with 16 KB of RAM above.
  for (int t : Z80MapRomTypes) Z80Map(0x0000, 0xBFFF, t, Z80Rom);
  for (int t : Z80MapEveryType) Z80Map(0xC000, 0xFFFF, t, Z80Ram);
  Z80MapDone();

  ToaStartPalette(PalRam, PalOut);
  // The sound chip finds its samples through these globals, which point into Block; the exit
  // clears them before the memory goes.
  pYMZ280BSampleRom = Samples;
  nYMZ280BSampleRomSize = kSampleSize;
  YMZ280BInit(nullptr, 2);

  return ToaStartDone(bDrawReady, Reset);
}

int ToaBbakraidExit() {
  // Everything that holds a pointer into Block is stopped first and the pointers are dropped;
  // Block itself goes last.
  ToaPaletteStop();
  YMZ280BExit();
  GP9001Stop();
  ToaTextStop();
  ToaSoundCpuExit();
  M68kExit();
  EEPROMExit();
  ToaDropPointers();
  pYMZ280BSampleRom = nullptr;
  nYMZ280BSampleRomSize = 0;
  Block.reset();
  return 0;
}

int ToaBbakraidFrame() { return ToaRunFrame(kFrame, In); }
int ToaBbakraidRedraw() { return ToaRedraw(bDrawReady, true); }

int ToaBbakraidScan(int nAction, int* pnMin) {
  if (ToaScanBoard(nAction, pnMin, ToaStateMinVersion, RamStart, RamEnd, "RAM")) {
    Z80Scan(nAction);
    YMZ280BScan();
    EmuScanArea(nGP9001BankBase, sizeof(nGP9001BankBase), "GP9001TileBank");
    EmuScanArea(In.Input, 6, "DrvInput");
    EmuScanArea(nSoundData, sizeof(nSoundData), "nSoundData");
    EmuScanVar(Z80BusRQ, "Z80BusRQ");
    EmuScanVar(nTextROMStatus, "nTextROMStatus");
    // Saved along with the rest so that the interrupt keeps its rhythm after a load.
    EmuScanVar(nTimerPoint, "nTimerPoint");
    EmuScanVar(nToaLastScanline, "nToaLastScanline");
    GP9001Scan(nAction);
    if (nAction & EmuScanWrite) {
      ToaBatFixTileBanks();
      // Only bit 4 may be set, or EepromRead would return stray bits next to the EEPROM's output.
      Z80BusRQ &= 0x10;
      // The window follows the loaded status: until the game first asks for
      // the text RAMs it shows the text graphics RAM.
      if (ToaRestoreTextWindow(TextWindow(), nTextROMStatus) < 0) nTextROMStatus = -1;
    }
  }
  // Stands outside the test above, so the EEPROM is offered to each scan, even one for which
  // ToaScanBoard turns the board's state down.
  EEPROMScan(nAction);
  return 0;
}

constexpr auto kInputs = ToaTwoPlayerInputs(In, ToaDefaultInputNames);

int ToaBbakraidInputInfo(EmuInputInfo* out, unsigned index) { return EmuKitInputInfo<kInputs>(out, index); }
