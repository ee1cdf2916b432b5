// The Taito rainbow board: its memory block and maps, the 68000 and Z80
// buses, the frame, the state and the set's entry points.
#include "boards/rainbow/drivers/rainbow_files.h"
#include "boards/rainbow/rainbow_config.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "boards/rainbow/rainbow_mcu.h"
#include "boards/rainbow/rainbow_port.h"
#include "boards/rainbow/rainbow_video.h"
#include "core/block_layout.h"
#include "core/emu.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

uint8_t RainbowInputPort[4][8] = {};
uint8_t bRainbowReset = 0;
uint8_t nRainbowDip[2] = {};
uint8_t RainbowInput[4] = {};
int32_t nRainbowCurrentBank = -1;
int32_t nRainbowCycleCount[2] = {};
uint8_t* pRainbowRam = nullptr;
uint8_t* pRainbowZ80Ram = nullptr;
uint8_t* pRainbowZ80Rom = nullptr;
uint8_t* pRainbowFlipReg = nullptr;

namespace {

constexpr int kMainClock = 133'333;  // 68000 cycles a frame
constexpr int kSoundClock = 66'666;  // Z80 cycles a frame
constexpr int kSlices = 10;
constexpr int kSilentLen = 735;      // samples a frame rendered when sound is off

constexpr uint32_t kRomLen = 0x80000;
constexpr uint32_t kRamLen = 0x204000;
constexpr uint32_t kZ80RomLen = 0x1C000;
constexpr uint32_t kAllRamLen = 0x21D040;

// The memory block, in the board's order: the regions between the RAM image
// and the Z80 RAM are "All Ram"; a whole-page mapping of a small register
// runs on into the region after it, which stays inside the block.
struct Layout {
  std::size_t nRom, nRam, nPalette, nSpriteBank, nTileRam, nReserved, nFlip, nSpriteRam, nPaletteOut, nZ80Ram,
      nZ80Rom, nEnd;
};
constexpr Layout MakeLayout() {
  Layout l{};
  EmuBlockLayout block;
  l.nRom = block.TakeOffset(kRomLen);
  l.nRam = block.TakeOffset(kRamLen);
  l.nPalette = block.TakeOffset(0x1000);
  l.nSpriteBank = block.TakeOffset(0x10);
  l.nTileRam = block.TakeOffset(0x10000);
  l.nReserved = block.TakeOffset(0x20);
  l.nFlip = block.TakeOffset(0x10);
  l.nSpriteRam = block.TakeOffset(0x4000);
  l.nPaletteOut = block.TakeOffset(0x2000);
  l.nZ80Ram = block.TakeOffset(0x2000);
  l.nZ80Rom = block.TakeOffset(kZ80RomLen);
  l.nEnd = block.Size();
  return l;
}
constexpr Layout kLayout = MakeLayout();
static_assert(kLayout.nZ80Rom - kLayout.nRam == kAllRamLen);
static_assert(kLayout.nSpriteBank + M68kPageSize <= kLayout.nEnd && kLayout.nFlip + M68kPageSize <= kLayout.nEnd);
static_assert(kLayout.nPaletteOut % alignof(uint32_t) == 0);

std::unique_ptr<uint8_t[]> pBlock;
std::vector<uint8_t> TileGfx;
std::vector<uint8_t> SpriteGfx;
std::vector<int16_t> YmOut;  // left half, then right half
int32_t nYmHalf = 0;
int32_t nZ80Bank = -1;
int32_t nYmRegister = 0;
bool bYmStarted = false;

// ---------------------------------------------------------------------------
// Z80 side

void MapZ80Bank() {
  if (nRainbowCurrentBank < 0) {
    Z80Unmap(0x4000, 0x7FFF, Z80MapRead);
    Z80Unmap(0x4000, 0x7FFF, Z80MapFetch);
    return;
  }
  uint8_t* p = pRainbowZ80Rom + 0x4000 + static_cast<uint32_t>(nRainbowCurrentBank) * 0x4000;
  Z80Map(0x4000, 0x7FFF, Z80MapRead, p);
  Z80Map(0x4000, 0x7FFF, Z80MapFetch, p);
}

void RainbowZ80Bank(int, int nValue) {
  nRainbowCurrentBank = (nValue - 1) & 3;
  nZ80Bank = nRainbowCurrentBank;
  MapZ80Bank();
}

void RainbowYM2151Irq(int nState) { Z80SetIrq(nState ? 1 : -1); }

uint8_t RainbowZ80Read(uint16_t a) {
  switch (a) {
    case 0x9001:
      return static_cast<uint8_t>(YM2151ReadStatus(0));
    case 0xA001:
      return RainbowSoundPortRead();
    default:
      return 0;
  }
}

void RainbowZ80Write(uint16_t a, uint8_t v) {
  switch (a) {
    case 0x9000:
      nYmRegister = v;
      break;
    case 0x9001:
      YM2151Write(0, static_cast<unsigned>(nYmRegister), v);
      break;
    case 0xA000:
      RainbowSoundPortIndex(v);
      break;
    case 0xA001:
      RainbowSoundPortWrite(v);
      break;
    default:
      break;
  }
}

// The main side's reset command: the Z80 starts again and runs a little,
// inside the 68000's slice.
void ResetSoundFromPort() {
  Z80Reset();
  nRainbowCycleCount[1] += Z80Run(4096);
}

void ResetBoard() {
  M68kOpen(0);
  M68kReset();
  M68kClose();
  Z80Reset();
  Z80Run(kSoundClock);
}

// ---------------------------------------------------------------------------
// Loading

// Two 8-bit ROMs as the high and low bytes of 68000 words: in host order the
// even address is the odd host byte.
int LoadProgramPair(int nHigh, int nLow, uint32_t nAt) {
  uint8_t* p = pBlock.get() + kLayout.nRom + nAt;
  if (EmuLoadRom(p + 1, nHigh, 2) != 0) return 1;
  return EmuLoadRom(p, nLow, 2);
}

void DecodeTiles(const uint8_t* src) {
  for (int cell = 0; cell < RainbowTileCount; ++cell) {
    for (int row = 0; row < 8; ++row) {
      const uint8_t* b = src + cell * 32 + row * 4;
      uint8_t* d = TileGfx.data() + cell * 64 + row * 8;
      const uint8_t order[4] = {b[1], b[0], b[3], b[2]};
      for (int k = 0; k < 4; ++k) {
        d[2 * k] = order[k] >> 4;
        d[2 * k + 1] = order[k] & 15;
      }
    }
  }
}

void DecodeSprites(const uint8_t* src) {
  for (int s = 0; s < RainbowSpriteCount; ++s) {
    for (int row = 0; row < 16; ++row) {
      const uint8_t* b = src + s * 128 + row * 8;
      uint8_t* d = SpriteGfx.data() + s * 256 + row * 16;
      for (int pair = 0; pair < 4; ++pair) {
        const uint8_t first = b[2 * pair + 1];
        const uint8_t second = b[2 * pair];
        d[4 * pair] = first >> 4;
        d[4 * pair + 1] = first & 15;
        d[4 * pair + 2] = second >> 4;
        d[4 * pair + 3] = second & 15;
      }
    }
  }
}

int ReadRoms() {
  if (LoadProgramPair(0, 1, 0x00000) || LoadProgramPair(2, 3, 0x20000) || LoadProgramPair(4, 5, 0x40000)) return 1;
  EmuLoadRom(pRainbowZ80Rom, 6, 1);  // a missing sound program leaves 0xFF
  std::vector<uint8_t> tmp;
  try {
    tmp.assign(0xA0000, 0);
    TileGfx.assign(static_cast<std::size_t>(RainbowTileCount) * 64, 0);
    SpriteGfx.assign(static_cast<std::size_t>(RainbowSpriteCount) * 256, 0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  if (EmuLoadRom(tmp.data(), 7, 1) != 0) return 1;
  DecodeTiles(tmp.data());
  std::fill(tmp.begin(), tmp.end(), 0);
  if (EmuLoadRom(tmp.data(), 8, 1) != 0 || EmuLoadRom(tmp.data() + 0x80001, 9, 2) != 0 ||
      EmuLoadRom(tmp.data() + 0x80000, 10, 2) != 0) {
    return 1;
  }
  DecodeSprites(tmp.data());
  return 0;
}

void MapMain() {
  uint8_t* b = pBlock.get();
  M68kMap(b + kLayout.nRom, 0x000000, 0x07FFFF, M68kMapRom);
  M68kMap(pRainbowRam + 0x10C000, 0x10C000, 0x10FFFF, M68kMapRam);
  M68kMap(b + kLayout.nPalette, 0x200000, 0x200FFF, M68kMapRam);
  M68kMap(pRainbowRam + 0x201000, 0x201000, 0x203FFF, M68kMapRam);
  M68kMap(b + kLayout.nSpriteBank, 0x3A0000, 0x3A03FF, M68kMapWrite);
  M68kMap(pRainbowRam, 0x3C0000, 0x3C03FF, M68kMapRam);
  M68kMap(b + kLayout.nTileRam, 0xC00000, 0xC0FFFF, M68kMapRam);
  M68kMap(b + kLayout.nFlip, 0xC50000, 0xC503FF, M68kMapWrite);
  M68kMap(b + kLayout.nSpriteRam, 0xD00000, 0xD03FFF, M68kMapRam);
  pM68kMap->pReadByte = RainbowRead8;
  pM68kMap->pWriteByte = RainbowWrite8;
  pM68kMap->pReadWord = RainbowRead16;
  pM68kMap->pWriteWord = RainbowWrite16;
}

void FreeAll() {
  RainbowMcuStop();
  std::vector<uint8_t>().swap(TileGfx);
  std::vector<uint8_t>().swap(SpriteGfx);
  std::vector<int16_t>().swap(YmOut);
  pRainbowTileGfx = pRainbowSpriteGfx = nullptr;
  pRainbowRam = pRainbowZ80Ram = pRainbowZ80Rom = pRainbowFlipReg = nullptr;
  pRainbowPaletteRam = pRainbowTileRam = pRainbowSpriteRam = pRainbowSpriteBankReg = nullptr;
  pRainbowPaletteOut = nullptr;
  pBlock.reset();
}

// Renders n samples into the halves and, when sound is heard, copies them at
// half level into the output at sample position pos.
void RenderSound(int pos, int n) {
  if (n <= 0 || pos + n > nYmHalf) return;
  int16_t* bufs[2] = {YmOut.data() + pos, YmOut.data() + nYmHalf + pos};
  YM2151Render(0, bufs, n);
  if (!pEmuSoundOut) return;
  int16_t* out = pEmuSoundOut + 2 * pos;
  for (int i = 0; i < n; ++i) {
    out[2 * i] = static_cast<int16_t>(bufs[0][i] >> 1);
    out[2 * i + 1] = static_cast<int16_t>(bufs[1][i] >> 1);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// 68000 handlers

uint32_t RainbowRead8(uint32_t a) {
  if (a >= 0x800000 && a <= 0x8007FF) return RainbowMcuRead((a - 0x800000) >> 1);
  if (a == 0x800802 || a == 0x800803) return RainbowMcuStatus();
  if (a == 0x3E0003) return RainbowMainPortRead();
  return 0;
}

uint32_t RainbowRead16(uint32_t a) {
  if (a >= 0x390000 && a <= 0x390003) return nRainbowDip[0];
  if (a >= 0x3B0000 && a <= 0x3B0003) return nRainbowDip[1];
  if (a == 0x3E0002) return RainbowMainPortRead();
  return RainbowRead8(a);
}

void RainbowWrite8(uint32_t a, uint32_t v) {
  const auto byte = static_cast<uint8_t>(v);
  // 0x800000 has no bank byte under the window's odd-address mapping.
  if (a > 0x800000 && a <= 0x8007FF) {
    RainbowMcuWrite((a - 0x800001) >> 1, byte);
  } else if (a == 0x800C00 || a == 0x800C01) {
    RainbowMcuBank(byte);
  } else if (a == 0x3E0001) {
    RainbowMainPortIndex(byte);
  } else if (a == 0x3E0003) {
    RainbowMainPortWrite(byte);
  }
}

void RainbowWrite16(uint32_t a, uint32_t v) {
  int32_t* scroll = nullptr;
  switch (a) {
    case 0xC20000: scroll = &nRainbowBgScrollY; break;
    case 0xC20002: scroll = &nRainbowFgScrollY; break;
    case 0xC40000: scroll = &nRainbowBgScrollX; break;
    case 0xC40002: scroll = &nRainbowFgScrollX; break;
    default: return;
  }
  uint32_t w = v & 0xFFFF;
  // The flip register's byte at 0xC50001 is host byte 0.
  if (pRainbowFlipReg[0] & 1) w = (0u - w) & 0xFFFF;
  *scroll = -static_cast<int32_t>(w);
}

void RainbowComposeInputs() {
  static constexpr uint8_t kBase[4] = {0xE0, 0x00, 0xFD, 0x7E};
  for (int p = 0; p < 4; ++p) {
    uint8_t sum = 0;
    for (int i = 0; i < 8; ++i) sum = static_cast<uint8_t>(sum + ((RainbowInputPort[p][i] & 1) << i));
    RainbowInput[p] = static_cast<uint8_t>(p == 1 ? kBase[p] + sum : kBase[p] - sum);
  }
}

// ---------------------------------------------------------------------------
// Driver roles

int RainbowInit() {
  pBlock.reset(new (std::nothrow) uint8_t[kLayout.nEnd]);
  if (!pBlock) return 1;
  uint8_t* b = pBlock.get();
  std::memset(b, 0xFF, kLayout.nEnd);
  pRainbowRam = b + kLayout.nRam;
  pRainbowPaletteRam = b + kLayout.nPalette;
  pRainbowSpriteBankReg = b + kLayout.nSpriteBank;
  pRainbowTileRam = b + kLayout.nTileRam;
  pRainbowFlipReg = b + kLayout.nFlip;
  pRainbowSpriteRam = b + kLayout.nSpriteRam;
  pRainbowPaletteOut = reinterpret_cast<uint32_t*>(b + kLayout.nPaletteOut);
  pRainbowZ80Ram = b + kLayout.nZ80Ram;
  pRainbowZ80Rom = b + kLayout.nZ80Rom;

  if (ReadRoms() != 0) {
    FreeAll();
    return 1;
  }
  pRainbowTileGfx = TileGfx.data();
  pRainbowSpriteGfx = SpriteGfx.data();

  M68kInit(1);
  M68kOpen(0);
  MapMain();
  M68kClose();

  Z80Init();
  Z80Map(0x0000, 0x3FFF, Z80MapRead, pRainbowZ80Rom);
  Z80Map(0x0000, 0x3FFF, Z80MapFetch, pRainbowZ80Rom);
  for (int type : Z80MapEveryType) Z80Map(0x8000, 0x8FFF, type, pRainbowZ80Ram);
  Z80MapDone();
  pZ80ReadHandler = RainbowZ80Read;
  pZ80WriteHandler = RainbowZ80Write;
  Z80Reset();

  // The chip runs with sound off too, at the default rate, so its timers
  // and the sound program do not depend on the audio setting.
  const int32_t rate = nEmuSoundRate > 0 ? nEmuSoundRate : 0;
  if (YM2151Init(1, 4'000'000, static_cast<unsigned>(rate)) != 0) {
    M68kExit();
    Z80Exit();
    FreeAll();
    return 1;
  }
  bYmStarted = true;
  YM2151SetIrqHandler(0, RainbowYM2151Irq);
  YM2151SetPortHandler(0, RainbowZ80Bank);
  nRainbowCurrentBank = nZ80Bank = -1;
  nYmRegister = 0;
  nYmHalf = std::max(nEmuSoundRate > 0 ? nEmuSoundLen : 0, kSilentLen);
  try {
    YmOut.assign(2 * static_cast<std::size_t>(nYmHalf), 0);
  } catch (const std::bad_alloc&) {
    RainbowExit();
    return 1;
  }

  // The microcontroller and the mailbox start empty with each game.
  if (RainbowMcuStart() != 0) {
    RainbowExit();
    return 1;
  }
  RainbowPortReset();
  pRainbowPortResetSound = ResetSoundFromPort;
  nRainbowBgScrollX = nRainbowBgScrollY = nRainbowFgScrollX = nRainbowFgScrollY = 0;

  ResetBoard();
  return 0;
}

int RainbowExit() {
  pRainbowPortResetSound = nullptr;
  if (bYmStarted) YM2151Exit();
  bYmStarted = false;
  M68kExit();
  Z80Exit();
  FreeAll();
  return 0;
}

int RainbowFrame() {
  if (!pBlock) return 1;
  if (bRainbowReset) ResetBoard();
  RainbowComposeInputs();
  RainbowMcuFrame(RainbowInput);

  M68kOpen(0);
  nRainbowCycleCount[0] = nRainbowCycleCount[1] = 0;
  // The chip runs the frame's samples whether or not they are heard.
  const int len = (nEmuSoundRate > 0 && nEmuSoundLen > 0) ? std::min(nEmuSoundLen, nYmHalf) : kSilentLen;
  const int step = len / kSlices;
  int pos = 0;
  for (int i = 1; i <= kSlices; ++i) {
    nRainbowCycleCount[0] += M68kRun(i * kMainClock / kSlices - nRainbowCycleCount[0]);
    const int z = i * kSoundClock / kSlices - nRainbowCycleCount[1];
    if (z > 0) nRainbowCycleCount[1] += Z80Run(z);
    RenderSound(pos, step);
    pos += step;
  }
  RenderSound(pos, len - pos);
  M68kSetIrq(4);
  M68kClose();

  if (pEmuDraw) {
    RainbowPaletteConvert();
    RainbowBgPaint();
    RainbowSpritesPaint();
    RainbowFgPaint();
  }
  return 0;
}

int RainbowScan(int nAction, int* pnMin) {
  if (pnMin) *pnMin = RainbowStateMinVersion;
  if (!(nAction & EmuScanVolatile) || !pBlock) return 0;
  EmuScanArea(pRainbowRam, static_cast<int32_t>(kAllRamLen), "All Ram");
  M68kScan(nAction & 3);
  Z80Scan(nAction);
  EmuScanVar(nRainbowCurrentBank, "nCurrentBank");
  EmuScanVar(nZ80Bank, "Z80Bank");
  EmuScanVar(nYmRegister, "nCurrentYM2151Register");
  EmuScanArea(RainbowInputPort[0], 8, "rainbowInputPort0");
  EmuScanArea(RainbowInputPort[1], 8, "rainbowInputPort1");
  EmuScanArea(RainbowInputPort[2], 8, "rainbowInputPort2");
  EmuScanArea(RainbowInputPort[3], 8, "rainbowInputPort3");
  EmuScanArea(RainbowInput, 4, "rainbowInput");
  RainbowMcuScan(nAction);
  RainbowPortScan(nAction);
  EmuScanVar(nRainbowBgScrollX, "nRainbowBgScrollX");
  EmuScanVar(nRainbowBgScrollY, "nRainbowBgScrollY");
  EmuScanVar(nRainbowFgScrollX, "nRainbowFgScrollX");
  EmuScanVar(nRainbowFgScrollY, "nRainbowFgScrollY");
  YM2151Scan(0, (nAction & (EmuScanRead | EmuScanWrite)) | EmuScanVolatile);
  if (nAction & EmuScanWrite) {
    // The bank is rebuilt from the restored number, which is not trusted.
    if (nRainbowCurrentBank < -1 || nRainbowCurrentBank > 3) nRainbowCurrentBank &= 3;
    nZ80Bank = nRainbowCurrentBank;
    nYmRegister &= 0xFF;
    MapZ80Bank();
  }
  return 0;
}
