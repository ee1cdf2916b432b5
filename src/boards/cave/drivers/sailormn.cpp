// The sailormn and agallet board: the plain Cave board with a Z80 sound
// computer (YM2151 and two OKIM6295 chips on bank-switched sample ROM), a
// sound latch with a reply queue, a data ROM and a region switch copied into
// the EEPROM at every reset.
#include "boards/cave/drivers/sailormn.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_ym2151.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "core/eeprom.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

// Emulates a 68000 board with a Z80 sound computer, in two variants chosen by nVariant before
// Init. The 68000 sends a command through the sound latch, which interrupts the Z80 and runs it at
// once; replies come back through the queue. SailormnFrame runs the two CPUs and the sound in four
// slices, and nSailormnZ80Cycles keeps count of Z80 time, including those extra bursts. Init
// reserves the block before loading ROMs and mapping memory, and ends with Reset, which needs the
// CPUs and EEPROM already started. Scan saves the shared variables and brings restored numbers
// back into range.
uint32_t SailormnSoundLatch;
uint32_t SailormnSoundLatchStatus;
uint32_t SailormnReply[SailormnReplyLen];
// Unread replies lie from nSailormnReplyIndex to nSailormnReplyMax inclusive, so the queue is
// empty once the index passes the maximum. After two pushes and one read both are 1.
int32_t nSailormnReplyIndex;
int32_t nSailormnReplyMax = -1;
int32_t nSailormnBank;
uint8_t nSailormnRegion = 0x02;
// Z80 cycles already run towards the current frame; what exceeds a frame is carried into the next.
int32_t nSailormnZ80Cycles;

namespace {

constexpr int32_t kMainCycles = 278'016;
constexpr int32_t kVBlankCycles = 265'728;
constexpr int32_t kSoundCycles = 139'008;
constexpr int32_t kBurst = 1024;  // Z80 cycles run at once for a command or an interrupt

int nVariant;  // 0 sailormn and sailormo, 1 agallet
int nYmLen;    // samples the YM2151's buffer holds
uint8_t nVBlank;

uint8_t* pRom;
uint8_t* pDataRom;
uint8_t* pZ80Rom;
uint8_t* pRam;
uint8_t* pRam2;
uint8_t* pRam3;
uint8_t* pZ80Ram;
std::size_t nRamLen;

void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x80000);
  pDataRom = l.Take(0x200000);
  pZ80Rom = l.Take(0x80000);
  pCaveSpriteGfx = l.Take(0x800000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pCaveTileGfx[1] = l.Take(0x400000);
  // nVariant must be set before the layout is built: sailormn has 0xA00000 packed bytes here, each
  // giving two pixels, agallet 0x200000.
  pCaveTileGfx[2] = l.Take(nVariant == 0 ? 0x1400000 : 0x400000);
  pOKIM6295SampleRom = l.Take(0x400000);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10002);
  pRam2 = l.Take(0x8000);
  pRam3 = l.Take(0x4002);
  pZ80Ram = l.Take(0x2000);
  pCaveTileRam[0] = l.TakeAs<uint16_t>(0x8000);
  pCaveTileRam[1] = l.TakeAs<uint16_t>(0x8000);
  pCaveTileRam[2] = l.TakeAs<uint16_t>(0x8002);
  pCaveSpriteRam = l.TakeAs<uint16_t>(0x10002);
  pCavePaletteRam = l.TakeAs<uint16_t>(0x10000);
  nRamLen = l.Size() - ram;
}

// Bits 4-5 of four 6-bit pixels from each byte of the upper planes.
void AddUpperPlanes(uint8_t* pixels, const uint8_t* planes, std::size_t bytes) {
  for (std::size_t k = 0; k < bytes; ++k) {
    // A plane byte of 0xE4 adds 0x00, 0x10, 0x20 and 0x30 to four pixels in turn, lowest bit pair
    // first. The OR keeps the low four bits, which the unpacking must have written beforehand.
    const uint8_t b = planes[k];
    pixels[4 * k] |= static_cast<uint8_t>((b & 0x03) << 4);
    pixels[4 * k + 1] |= static_cast<uint8_t>((b & 0x0C) << 2);
    pixels[4 * k + 2] |= static_cast<uint8_t>(b & 0x30);
    pixels[4 * k + 3] |= static_cast<uint8_t>((b & 0xC0) >> 2);
  }
}

void ReadRomsSailormn() {
  EmuLoadRom(pRom, 0, 1);
  EmuLoadRom(pDataRom, 1, 1);
  EmuLoadRom(pZ80Rom, 2, 1);

  std::vector<uint8_t> temp(0x400000);
  EmuLoadRom(temp.data(), 3, 1);
  EmuLoadRom(temp.data() + 0x200000, 4, 1);
  // Sprite bytes are stored in scrambled order, so they go through temp, as moving them in place
  // would overwrite bytes still to be read. Byte 0 lands at 0x950C4.
  for (uint32_t i = 0; i < 0x400000; ++i) pCaveSpriteGfx[i ^ 0x950C4] = temp[SailormnSpriteSource(i)];
  temp = {};
  CaveUnpackLow(pCaveSpriteGfx, 0x400000);

  EmuLoadRom(pCaveTileGfx[0], 5, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pCaveTileGfx[1], 6, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x200000);

  for (int i = 0; i < 5; ++i) EmuLoadRom(pCaveTileGfx[2] + i * 0x200000, 7 + i, 1);
  CaveUnpackHigh(pCaveTileGfx[2], 0xA00000);
  std::vector<uint8_t> planes(0x600000);
  for (int i = 0; i < 3; ++i) EmuLoadRom(planes.data() + i * 0x200000, 12 + i, 1);
  // At four pixels each, 0x500000 bytes cover exactly the 0x1400000 pixels unpacked above.
  AddUpperPlanes(pCaveTileGfx[2], planes.data(), 0x500000);

  EmuLoadRom(pOKIM6295SampleRom, 15, 1);
  // Repeating the image at 0x80000 steps fills chip 1's 2 MB, so that each of its 16 banks finds
  // data; bank 5 shows the same as bank 1.
  for (int i = 0; i < 4; ++i) EmuLoadRom(pOKIM6295SampleRom + 0x200000 + i * 0x80000, 16, 1);
}

void ReadRomsAgallet() {
  EmuLoadRom(pRom, 0, 1);
  EmuLoadRom(pZ80Rom, 1, 1);
  EmuLoadRom(pCaveSpriteGfx, 2, 1);
  EmuLoadRom(pCaveSpriteGfx + 0x200000, 3, 1);
  CaveUnpackLow(pCaveSpriteGfx, 0x400000);
  EmuLoadRom(pCaveTileGfx[0], 4, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pCaveTileGfx[1], 5, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x200000);
  EmuLoadRom(pCaveTileGfx[2], 6, 1);
  CaveUnpackHigh(pCaveTileGfx[2], 0x200000);
  std::vector<uint8_t> planes(0x200000);
  EmuLoadRom(planes.data(), 7, 1);
  AddUpperPlanes(pCaveTileGfx[2], planes.data(), 0x100000);
  EmuLoadRom(pOKIM6295SampleRom, 8, 1);
  EmuLoadRom(pOKIM6295SampleRom + 0x200000, 9, 1);
}

void MapBank(int32_t bank) {
  // Bank 3 starts at 0xC000 of the ROM. The number is not checked here; callers keep it within 0
  // to 31, which matches the 0x80000 bytes of pZ80Rom.
  uint8_t* p = pZ80Rom + static_cast<uint32_t>(bank) * 0x4000;
  Z80Map(0x4000, 0x7FFF, Z80MapRead, p);
  Z80Map(0x4000, 0x7FFF, Z80MapFetch, p);
  nSailormnBank = bank;
}

// Chip c's two 128 KB windows from a bank byte.
void SetOkiBanks(int chip, uint8_t v) {
  uint8_t* base = pOKIM6295SampleRom + chip * 0x200000;
  // The two nibbles choose separately: 0x31 puts the lower window at 0x20000 and the upper at
  // 0x60000 of the chip's 2 MB. The sample table is taken from the start of the lower window,
  // whatever the upper one holds.
  uint8_t* lo = base + (v & 0x0F) * 0x20000;
  uint8_t* hi = base + ((v >> 4) & 0x0F) * 0x20000;
  for (int i = 0; i < 4; ++i) OKIM6295SampleInfo[chip][i] = lo + i * 0x100;
  OKIM6295SampleData[chip][0] = lo;
  OKIM6295SampleData[chip][1] = lo + 0x10000;
  OKIM6295SampleData[chip][2] = hi;
  OKIM6295SampleData[chip][3] = hi + 0x10000;
}

uint32_t Causes(uint32_t offset, bool word) {
  if (offset >= 2) return CaveCausesFormB(offset);
  // Bit 2 carries vertical blank as it is for words but inverted for bytes: during blank, with the
  // other two flags 0, a word read gives 4 and a byte read 0.
  const uint32_t vblank = word ? nVBlank : nVBlank ^ 1u;
  return (vblank << 2) | (static_cast<uint32_t>(nCaveUnknownIRQ) << 1) | nCaveVideoIRQ;
}

void SoundCommand(uint32_t v) {
  SailormnSoundLatchStatus |= 0x0C;
  SailormnSoundLatch = v & 0xFFFF;
  // The latch is filled before the NMI, and the Z80 runs straight away so that it can fetch the
  // command before the 68000 goes on. The burst is counted, which shortens the Z80's share of
  // later slices.
  Z80RaiseNmi();
  Z80Run(kBurst);
  nSailormnZ80Cycles += kBurst;
}

void TileBankAndEeprom(uint32_t b) {
  nCaveTileBank = static_cast<int32_t>(b & 1);
  CaveEepromPins(b);
}

uint32_t Read8(uint32_t a) {
  if (a >= 0x600000 && a <= 0x600003) return CaveReadInputsByte(a - 0x600000);
  if (a >= 0xB80000 && a <= 0xB80007) return Causes(a - 0xB80000, false);
  if (a == 0xB8006C || a == 0xB8006D) {
    std::puts("Soundlatch status read (byte).");
    return 0;
  }
  if (a == 0xB8006E || a == 0xB8006F) {
    std::puts("Sound latch read (byte).");
    return 0;
  }
  return 0;
}

uint32_t Read16(uint32_t a) {
  if (a == 0x600000 || a == 0x600002) return CaveReadInputsWord(a - 0x600000);
  if (a >= 0xB80000 && a <= 0xB80007) return Causes(a - 0xB80000, true);
  // A 2 tells the 68000 that no reply waits; it is needed because an empty queue reads as 0, just
  // like a reply of 0.
  if (a == 0xB8006C) return SailormnReplyEmpty() ? 2 : 0;
  if (a == 0xB8006E) return SailormnReplyRead();
  return 0;
}

void Write8(uint32_t a, uint32_t v) {
  if (a == 0x700000) {
    TileBankAndEeprom(v);
  } else if (a >= 0x408000 && a <= 0x40BFFF) {
    CavePaletteStore8(a & 0xFFFF, static_cast<uint8_t>(v));
  }
}

void Write16(uint32_t a, uint32_t v) {
  switch (a) {
    case 0x700000: TileBankAndEeprom(v >> 8); return;
    case 0xB80000: nCaveXOffset = static_cast<int32_t>(v); return;
    case 0xB80002: nCaveYOffset = static_cast<int32_t>(v); return;
    case 0xB80008:
      // The list is built before the new bank is stored, so the builder still sees the previous
      // nCaveSpriteBank.
      pCaveSpriteListBuilder();
      nCaveSpriteBank = static_cast<int32_t>(v);
      return;
    case 0xB8006E: SoundCommand(v); return;
    default: break;
  }
  static constexpr uint32_t kLayerBase[3] = {0xA00000, 0xA80000, 0xB00000};
  for (int k = 0; k < 3; ++k) {
    if (a == kLayerBase[k] || a == kLayerBase[k] + 2 || a == kLayerBase[k] + 4) {
      CaveTileReg[k][(a - kLayerBase[k]) >> 1] = static_cast<int32_t>(v);
      return;
    }
  }
  // The first 0x800 bytes of this range are plain RAM, so writes from 0x408800 on arrive here. The
  // mask turns 0x408800 into offset 0x8800, the place its read mapping points to.
  if (a >= 0x408000 && a <= 0x40BFFF) CavePaletteStore16(a & 0xFFFF, static_cast<uint16_t>(v));
}

int ResetHook() { return 0; }

uint8_t Z80In(uint16_t port) {
  switch (port & 0xFF) {
    case 0x30:
      SailormnSoundLatchStatus |= 0x04;
      return static_cast<uint8_t>(SailormnSoundLatch & 0xFF);
    case 0x40:
      SailormnSoundLatchStatus |= 0x08;
      return static_cast<uint8_t>((SailormnSoundLatch >> 8) & 0xFF);
    case 0x51: return static_cast<uint8_t>(YM2151ReadStatus(0) & 0xFF);
    case 0x60: return static_cast<uint8_t>(nOKIM6295Status[0] & 0xFF);
    case 0x80: return static_cast<uint8_t>(nOKIM6295Status[1] & 0xFF);
    default: return 0;
  }
}

void Z80Out(uint16_t port, uint8_t v) {
  switch (port & 0xFF) {
    case 0x00: {
      const int32_t bank = v & 0x1F;
      if (bank != nSailormnBank) MapBank(bank);
      return;
    }
    case 0x10: SailormnReplyPush(v); return;
    case 0x50: CaveCurrentYM2151Register = v; return;
    case 0x51:
      // A copy is kept beside the chip's own register so that a loaded state can write it back.
      CaveYM2151Registers[CaveCurrentYM2151Register & 0xFF] = v;
      YM2151Write(0, static_cast<unsigned>(CaveCurrentYM2151Register & 0xFF), v);
      return;
    case 0x60: OKIM6295Write(0, v); return;
    case 0x70: SetOkiBanks(0, v); return;
    case 0x80: OKIM6295Write(1, v); return;
    case 0xC0: SetOkiBanks(1, v); return;
    default: return;
  }
}

void SoundIrq(int state) {
  if (!state) return;
  // The Z80 runs at once when the line rises, so its program can answer the interrupt; the cycles
  // are counted as for a command.
  Z80SetIrq(0xFF);
  Z80Run(kBurst);
  nSailormnZ80Cycles += kBurst;
}

// n stereo samples at out: the YM2151 at a quarter level, the OKIM6295s added.
void RenderSound(int16_t* out, int n) {
  if (n <= 0) return;
  YM2151Render(0, pCaveYM2151Out, n);
  for (int i = 0; i < n; ++i) {
    // The YM2151 samples overwrite the buffer, so they must come before the chips that add to it.
    out[2 * i] = static_cast<int16_t>(pCaveYM2151Out[0][i] >> 2);
    out[2 * i + 1] = static_cast<int16_t>(pCaveYM2151Out[1][i] >> 2);
  }
  OKIM6295Render(0, out, n);
  OKIM6295Render(1, out, n);
}

void Reset() {
  CaveMainCpuReset();
  nSailormnBank = -1;
  MapBank(0);
  Z80Reset();
  EEPROMReset();
  CaveCausesReset();
  SailormnSoundLatch = 0;
  SailormnSoundLatchStatus = 0x0C;
  std::fill(std::begin(SailormnReply), std::end(SailormnReply), 0u);
  nSailormnReplyIndex = 0;
  nSailormnReplyMax = -1;
  nSailormnZ80Cycles = 0;
  uint8_t region = nSailormnRegion & 7;
  // Settings run from 0 to 5, so 6 and 7 fall back to 0. Writing the byte after EEPROMReset
  // replaces offset 16 or 30, whatever the EEPROM held there.
  if (region > 5) region = 0;
  EEPROMFill(&region, nVariant == 0 ? 16 : 30, 1);
}

constexpr uint8_t kEepromSailormn[18] = {0x00, 0xA5, 0x00, 0xA5, 0x00, 0xA5, 0x00, 0xA5, 0x01,
                                         0xA5, 0x01, 0xA5, 0x04, 0xA5, 0x01, 0xA5, 0x00, 0xA5};

int Init() {
  nVBlank = 0;
  if (!CaveBlockSetUp(Layout)) return 1;
  nOKIM6295SampleRomSize = 0x400000;

  EEPROMInit(6, 16);
  if (nVariant == 0) {
    EEPROMFill(kEepromSailormn, 0, sizeof kEepromSailormn);
  } else {
    uint8_t image[48];
    std::fill(image, image + 16, 0xFF);
    std::fill(image + 16, image + 32, 0x00);
    std::fill(image + 32, image + 48, 0xFF);
    image[20] = 0x03;
    image[40] = image[41] = 0x00;
    EEPROMFill(image, 0, sizeof image);
  }
  if (nVariant == 0) {
    ReadRomsSailormn();
  } else {
    ReadRomsAgallet();
  }

  // Whole pages: a range ending in ..001 takes the rest of its last page
  // from the region after it in the block.
  CaveMainCpuSetUp({{pRom, 0x000000, 0x07FFFF, M68kMapRom},
                    {pRam, 0x100000, 0x1103FF, M68kMapRam},
                    {pDataRom, 0x200000, 0x3FFFFF, M68kMapRom},
                    {pRam2, 0x400000, 0x407FFF, M68kMapRam},
                    {pCavePaletteRam, 0x408000, 0x4087FF, M68kMapRam},
                    {reinterpret_cast<uint8_t*>(pCavePaletteRam) + 0x8800, 0x408800, 0x40BFFF, M68kMapRom},
                    {pRam3, 0x40C000, 0x4103FF, M68kMapRam},
                    {pCaveSpriteRam, 0x500000, 0x5103FF, M68kMapRam},
                    {pCaveTileRam[0], 0x800000, 0x807FFF, M68kMapRam},
                    {pCaveTileRam[1], 0x880000, 0x887FFF, M68kMapRam},
                    {pCaveTileRam[2], 0x900000, 0x9083FF, M68kMapRam}},
                   {Read8, Read16, Write8, Write16}, ResetHook);

  pZ80ReadHandler = Z80DefaultRead;
  pZ80WriteHandler = Z80DefaultWrite;
  pZ80InHandler = Z80In;
  pZ80OutHandler = Z80Out;
  Z80Init();
  Z80Map(0x0000, 0x3FFF, Z80MapRead, pZ80Rom);
  Z80Map(0x0000, 0x3FFF, Z80MapFetch, pZ80Rom);
  Z80Map(0x4000, 0x7FFF, Z80MapRead, pZ80Rom);
  Z80Map(0x4000, 0x7FFF, Z80MapFetch, pZ80Rom);
  for (int type : Z80MapEveryType) {
    Z80Map(0xC000, 0xDFFF, type, pZ80Ram);
    // The same 8 KB appears twice: 0xE123 is 0xC123.
    Z80Map(0xE000, 0xFFFF, type, pZ80Ram);
  }
  Z80MapDone();

  CaveVideoStart({-1,
                  -1,
                  nVariant == 0 ? 3u : 1u,
                  0x800000,
                  3,
                  {{0x400000, 4, 0x4400}, {0x400000, 4, 0x4800}, {nVariant == 0 ? 0x1400000 : 0x400000, 6, 0x4C00}}});

  CaveYM2151Start(4'000'000);
  // Remembers the buffer length of the start, because nEmuSoundLen may differ by the time a frame
  // runs.
  nYmLen = std::max(nEmuSoundLen, 0);
  YM2151SetIrqHandler(0, SoundIrq);
  OKIM6295Init(0, 16000, 83.33f, true);
  OKIM6295Init(1, 16000, 83.33f, true);

  Reset();
  return 0;
}

}  // namespace

uint32_t SailormnSpriteSource(uint32_t i) {
  // Destination bit of the source address for each address bit of i.
  static constexpr uint8_t kFrom[22] = {0, 14, 9, 12, 3, 8, 16, 6, 4, 1, 18, 15, 17, 13, 7, 19, 11, 10, 5, 2, 20, 21};
  // Bits above 21 pass through. The table names each of 0 to 21 once, so no two inputs share a
  // source: bit 1 moves to 14, and i = 3 gives 0x4001.
  uint32_t p = i & ~0x3FFFFFu;
  for (uint32_t bit = 0; bit < 22; ++bit) {
    if (i & (1u << bit)) p |= 1u << kFrom[bit];
  }
  return p;
}

bool SailormnReplyEmpty() { return nSailormnReplyIndex > nSailormnReplyMax; }

// A push with every entry holding an unread reply is dropped.
void SailormnReplyPush(uint8_t v) {
  // Entries are reclaimed once everything has been read: the queue then starts again at entry 0.
  // Until that point a read entry is not reused.
  if (nSailormnReplyIndex > nSailormnReplyMax) {
    nSailormnReplyMax = -1;
    nSailormnReplyIndex = 0;
  }
  if (nSailormnReplyMax + 1 >= SailormnReplyLen) return;
  ++nSailormnReplyMax;
  SailormnReply[nSailormnReplyMax] = v;
}

uint32_t SailormnReplyRead() {
  if (SailormnReplyEmpty()) {
    nSailormnReplyIndex = 0;
    nSailormnReplyMax = -1;
    return 0;
  }
  return SailormnReply[nSailormnReplyIndex++] & 0xFFFF;
}

int SailormnInit() {
  nVariant = 0;
  return Init();
}

int AgalletInit() {
  nVariant = 1;
  return Init();
}

int SailormnExit() {
  EEPROMExit();
  OKIM6295Exit(1);
  OKIM6295Exit(0);
  CaveYM2151Stop();
  CaveVideoStop();
  nCaveXAdjust = 0;
  Z80Exit();
  CaveMainStop();
  return 0;
}

int SailormnFrame() {
  if (!CaveBlock()) return 1;
  if (bCaveReset) Reset();
  CaveComposeInputs(10, true);

  // If 140'032 cycles were counted last frame, 1'024 remain as a head start, and without new
  // bursts the first slice asks for 34'752 less 1'024, that is 33'728.
  nSailormnZ80Cycles = std::max(nSailormnZ80Cycles - kSoundCycles, 0);
  int32_t done = 0;
  nVBlank = 0;
  // The YM2151's buffer holds the nEmuSoundLen samples of the start: a
  // longer frame is rendered only that far (the rest is not written), and
  // without a length there is nothing to render into.
  const int len = std::clamp(nEmuSoundLen, 0, nYmLen);
  int16_t* out = CaveSoundTarget();
  int pos = 0;
  M68kOpen(0);
  for (int s = 1; s <= 4; ++s) {
    CaveRunSlice(s, kMainCycles, kVBlankCycles, done, SailormnRedraw, nVBlank);
    // The target is the total up to slice s, so bursts run by commands or interrupts come off;
    // with enough of them z is not positive and the Z80 waits.
    const int32_t z = kSoundCycles * s / 4 - nSailormnZ80Cycles;
    if (z > 0) nSailormnZ80Cycles += Z80Run(z);
    RenderSound(out + 2 * pos, len / 4);
    pos += len / 4;
  }
  M68kClose();
  // Picks up what the division by 4 dropped: 735 samples make four parts of 183 and a last one of
  // 3.
  RenderSound(out + 2 * pos, len - pos);
  return 0;
}

int SailormnRedraw() {
  if (!pEmuDraw) return 0;
  if (bCavePaletteDirty) {
    CavePaletteSync256(0x4400, 12);
    // Raised again so that the second sync still treats the palette as changed.
    bCavePaletteDirty = 1;
  }
  CavePaletteSync16(0, 64);
  CaveScreenFill();
  CaveLayersPaint(nVariant == 0 ? 1 : 0);
  return 0;
}

int SailormnScan(int nAction, int* pnMin) {
  if (!CaveBlock()) return 0;
  if (nAction & EmuScanVolatile) {
    CaveScanMain(nAction, pnMin, SailormnStateMinVersion, pRam, nRamLen);
    Z80Scan(nAction);
    EmuScanVar(nSailormnZ80Cycles, "nZ80Cycles");
    EmuScanVar(SailormnSoundLatch, "SoundLatch");
    EmuScanVar(SailormnSoundLatchStatus, "SoundLatchStatus");
    EmuScanVar(SailormnReply, "SoundLatchReply");
    EmuScanVar(nSailormnReplyIndex, "SoundLatchReplyIndex");
    EmuScanVar(nSailormnReplyMax, "SoundLatchReplyMax");
    EmuScanVar(nSailormnBank, "nCurrentBank");
    OKIM6295Scan(0);
    OKIM6295Scan(1);
    CaveYM2151Scan(nAction);
    // The chip itself (timers, envelopes, its interrupt line), loaded over
    // the register write-back above, so that its timers go on where they were.
    YM2151Scan(0, (nAction & (EmuScanRead | EmuScanWrite)) | EmuScanVolatile);
    CaveScanBoard(nAction, nVBlank, "nVBlank");
    if (nAction & EmuScanWrite) {
      // Restored numbers are not trusted: the queue stays inside its
      // entries, the bank inside the Z80 ROM (its window is mapped again) and
      // the carried Z80 cycles within two frames.
      nSailormnReplyMax = std::clamp(nSailormnReplyMax, -1, SailormnReplyLen - 1);
      // The index may equal SailormnReplyLen, one past the last entry, which is its value after a
      // full queue has been read out.
      nSailormnReplyIndex = std::clamp(nSailormnReplyIndex, 0, SailormnReplyLen);
      MapBank(nSailormnBank & 0x1F);
      nSailormnZ80Cycles = std::clamp(nSailormnZ80Cycles, 0, 2 * kSoundCycles);
    }
  }
  EEPROMScan(nAction);
  return 0;
}
