// The settings and services the Cave driver files share.
#include "boards/cave/cave_config.h"

#include <memory>
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "core/eeprom.h"
#include "cpu/m68000/m68k.h"

uint8_t CaveInputRow[2][16];
uint8_t bCaveReset;
uint16_t CaveDrvInput[2];
uint8_t nCaveVideoIRQ = 1;
uint8_t nCaveSoundIRQ = 1;
uint8_t nCaveUnknownIRQ = 1;
uint8_t bCaveVBlank;

namespace {

// The sole owner of the block; pointers handed out from it die when it is replaced or reset.
std::unique_ptr<uint8_t[]> pBlock;
std::vector<int16_t> Scratch;

// 44100 / 58.01 is about 760.2, rounded down.
constexpr int kSilentLen = 760;  // a frame at 44.1 kHz and 58.01 Hz

}  // namespace

void CaveIrqUpdate() {
  // The causes share one level, so acknowledging one leaves the line raised while another is still
  // 0.
  M68kSetIrq((nCaveVideoIRQ == 0 || nCaveSoundIRQ == 0 || nCaveUnknownIRQ == 0) ? 1 : 0);
}

uint32_t CaveCausesFormA(uint32_t offset) {
  // Taken before the acknowledge, so the read that clears a request still reports it: with video
  // pending, offset 0 returns 6 and the next read 7. Bits 1 and 2 are fixed at 1.
  const uint32_t v = nCaveVideoIRQ | 6u;
  if (offset < 2) {
    nCaveVideoIRQ = 1;
    CaveIrqUpdate();
  }
  return v;
}

uint32_t CaveCausesFormB(uint32_t offset) {
  // Bit 0 is the video cause and bit 1 the unknown one, both 0 when pending. Offsets 0 to 3 only
  // report; with both pending, a read at 4 returns 0 and the next read returns 1.
  const uint32_t v = nCaveVideoIRQ | (static_cast<uint32_t>(nCaveUnknownIRQ) << 1);
  if (offset == 4 || offset == 5) {
    nCaveVideoIRQ = 1;
    CaveIrqUpdate();
  } else if (offset == 6 || offset == 7) {
    nCaveUnknownIRQ = 1;
    CaveIrqUpdate();
  }
  return v;
}

void CaveSoundIrq(int state) {
  nCaveSoundIRQ = state ? 0 : 1;
  CaveIrqUpdate();
}

void CaveComposeInputs(int rowLen, bool cancel) {
  for (int w = 0; w < 2; ++w) {
    uint32_t v = 0;
    for (int i = 0; i < rowLen; ++i) v |= static_cast<uint32_t>(CaveInputRow[w][i] & 1) << i;
    if (cancel) {
      // Bits 0 and 1 are one opposed pair and bits 2 and 3 the other. Both bits of a pair are
      // dropped together: 0x13 becomes 0x10.
      if ((v & 3) == 3) v &= ~3u;
      if ((v & 0xC) == 0xC) v &= ~0xCu;
    }
    CaveDrvInput[w] = static_cast<uint16_t>(v);
  }
}

uint32_t CaveReadInputsByte(uint32_t offset) {
  switch (offset) {
    case 0: return (CaveDrvInput[0] >> 8) ^ 0xFF;
    case 1: return (CaveDrvInput[0] & 0xFF) ^ 0xFF;
    // Inputs are inverted so that a pressed bit reads 0. The mask 0xF7 leaves bit 3 clear for the
    // EEPROM's output: with nothing pressed the byte is 0xF7 or 0xFF.
    case 2: return ((CaveDrvInput[1] >> 8) ^ 0xF7) | (static_cast<uint32_t>(EEPROMRead()) << 3);
    default: return (CaveDrvInput[1] & 0xFF) ^ 0xFF;
  }
}

uint32_t CaveReadInputsWord(uint32_t offset) {
  if (offset < 2) return CaveDrvInput[0] ^ 0xFFFFu;
  return (CaveDrvInput[1] ^ 0xF7FFu) | (static_cast<uint32_t>(EEPROMRead()) << 11);
}

void CaveEepromPins(uint32_t b) {
  // The pins arrive as 0 or their own mask bit (4, 2, 8), not as 0 or 1.
  EEPROMWrite(static_cast<int>(b & 0x04), static_cast<int>(b & 0x02), static_cast<int>(b & 0x08));
}

uint8_t* CaveBlock() { return pBlock.get(); }

void CaveTakeVideoRam(EmuBlockLayout& l, int layers, std::size_t paletteBytes) {
  for (int k = 0; k < layers; ++k) pCaveTileRam[k] = l.TakeAs<uint16_t>(0x8000);
  pCaveSpriteRam = l.TakeAs<uint16_t>(0x10000);
  pCavePaletteRam = l.TakeAs<uint16_t>(paletteBytes);
}

void CaveUnpackHigh(uint8_t* buf, std::size_t packedBytes) {
  // Going backwards, the writes at 2i and 2i + 1 touch no packed byte still to be read. buf must
  // hold twice packedBytes; 0x12 0x34 becomes 1 2 3 4.
  for (std::size_t i = packedBytes; i-- > 0;) {
    const uint8_t b = buf[i];
    buf[2 * i] = b >> 4;
    buf[2 * i + 1] = b & 0x0F;
  }
}

void CaveUnpackLow(uint8_t* buf, std::size_t packedBytes) {
  for (std::size_t i = packedBytes; i-- > 0;) {
    const uint8_t b = buf[i];
    // The opposite nibble order to CaveUnpackHigh: 0x12 becomes 2 1.
    buf[2 * i] = b & 0x0F;
    buf[2 * i + 1] = b >> 4;
  }
}

void CaveSwapNibbles(uint8_t* buf, std::size_t pairs) {
  for (std::size_t i = 0; i < pairs; ++i) {
    // Both bytes are read before either is written, as the result replaces them. The high nibbles
    // go to the first byte with b's on top, the low ones to the second: 0x12 0x34 becomes 0x31
    // 0x42.
    const uint8_t a = buf[2 * i], b = buf[2 * i + 1];
    buf[2 * i] = static_cast<uint8_t>((b & 0xF0) | (a >> 4));
    buf[2 * i + 1] = static_cast<uint8_t>(((b & 0x0F) << 4) | (a & 0x0F));
  }
}

void CaveSpritePairMerge(uint8_t* buf, std::size_t pairs) {
  for (std::size_t i = 0; i < pairs; ++i) {
    // Here the low nibbles go to the first byte and the high ones to the second, with a's on top:
    // 0x12 0x34 becomes 0x24 0x13.
    const uint8_t a = buf[2 * i], b = buf[2 * i + 1];
    buf[2 * i] = static_cast<uint8_t>(((a & 0x0F) << 4) | (b & 0x0F));
    buf[2 * i + 1] = static_cast<uint8_t>((a & 0xF0) | (b >> 4));
  }
}

void CaveLoadInterleaved(uint8_t* dest, int romA, int romB) {
  EmuLoadRom(dest, romA, 2);
  EmuLoadRom(dest + 1, romB, 2);
}

int CaveSoundLen() { return nEmuSoundLen > 0 ? nEmuSoundLen : kSilentLen; }

int16_t* CaveSoundTarget() {
  if (pEmuSoundOut && nEmuSoundLen > 0) return pEmuSoundOut;
  // Two values a sample, left and right. The buffer only grows, so a pointer from an earlier call
  // can go stale when a longer frame resizes it.
  const std::size_t need = 2 * static_cast<std::size_t>(CaveSoundLen());
  if (Scratch.size() < need) Scratch.resize(need);
  return Scratch.data();
}

void CaveRunSlice(int s, int32_t nCycles, int32_t nVBlankCycles, int32_t& nDone, int (*pRedraw)(),
                  uint8_t& bVBlank) {
  // Computed from the whole frame, not added up slice by slice, so rounding does not build up and
  // slice 4 ends exactly at nCycles. The 64-bit product avoids overflow.
  const int32_t target = static_cast<int32_t>(int64_t{nCycles} * s / 4);
  // Happens once a frame, as the flag is set inside. The comparison is strict, so a blank point
  // equal to nCycles would not be reached.
  if (!bVBlank && target > nVBlankCycles) {
      if (nDone < nVBlankCycles) nDone += M68kRun(nVBlankCycles - nDone);
    // Drawn before the interrupt is raised, so the picture shows memory as it was before the 68000
    // runs on into the blank.
    if (pEmuDraw) pRedraw();
    bVBlank = 1;
    nCaveVideoIRQ = 0;
    M68kSetIrq(1);
  }
  // A slice that ran past its end is taken off the next one.
  if (target > nDone) nDone += M68kRun(target - nDone);
}

int CavePlainFrame(const CavePlainBoard& board) {
  if (!CaveBlock()) return 1;
  // Done before M68kOpen below, because CaveMainCpuReset opens and closes the 68000 itself.
  if (bCaveReset) board.pReset();
  CaveComposeInputs(board.nRowLen, board.bCancelOpposite);

  int32_t done = 0;
  bCaveVBlank = 0;
  int16_t* out = CaveSoundTarget();
  const int len = CaveSoundLen();
  int pos = 0;
  M68kOpen(0);
  for (int s = 1; s <= 4; ++s) {
    CaveRunSlice(s, board.nCycles, board.nVBlankCycles, done, board.pRedraw, bCaveVBlank);
    // Each quarter of the sound is made after its CPU slice, so it follows the register writes of
    // that slice.
    board.pRender(out + 2 * pos, len / 4);
    pos += len / 4;
  }
  // The samples lost to the division by 4: a length of 735 gives four parts of 183 and a rest of
  // 3.
  if (pos != len) board.pRender(out + 2 * pos, len - pos);
  M68kClose();
  return 0;
}

void CaveScanCauses(int nAction, uint8_t& vblank, const char* vblankName) {
  EmuScanVar(nCaveVideoIRQ, "nVideoIRQ");
  EmuScanVar(nCaveSoundIRQ, "nSoundIRQ");
  EmuScanVar(nCaveUnknownIRQ, "nUnknownIRQ");
  EmuScanVar(vblank, vblankName);
  if (nAction & EmuScanWrite) {
    // The read-back forms OR these flags into bit positions, so a loaded value above 1 would spill
    // into other bits.
    for (uint8_t* f : {&nCaveVideoIRQ, &nCaveSoundIRQ, &nCaveUnknownIRQ, &vblank}) *f = *f ? 1 : 0;
  }
}

uint8_t* CaveBlockSetUp(void (*layout)(EmuBlockLayout& l)) {
  // Assigning frees any earlier block, so pointers the old layout gave out are invalid from here.
  pBlock = EmuBlockMake(layout);
  return pBlock.get();
}

void CaveMainCpuSetUp(std::span<const CaveRegion> regions, const CaveHandlers& handlers, int (*pResetHook)()) {
  M68kInit(1);
  M68kOpen(0);
  // pM68kMap is used only between M68kOpen and M68kClose. Without a hook the field keeps what it
  // had.
  if (pResetHook) pM68kMap->pResetHook = pResetHook;
  for (const CaveRegion& r : regions) M68kMap(r.pHost, r.nFirst, r.nLast, r.nMode);
  pM68kMap->pReadByte = handlers.pReadByte;
  pM68kMap->pReadWord = handlers.pReadWord;
  pM68kMap->pWriteByte = handlers.pWriteByte;
  pM68kMap->pWriteWord = handlers.pWriteWord;
  M68kClose();
}

void CaveVideoStart(const CaveVideoSetup& video) {
  nCaveRowScrollAdjust = video.nRowScrollAdjust;
  nCaveXAdjust = video.nXAdjust;
  CavePaletteStart();
  CaveSpritesStart(video.nSpriteFlags, video.nSpriteBytes);
  nCaveSpriteRamBanks = 4;
  CaveLayersReset();
  // nLayers may be at most 3, the size of Layers. CaveLayersReset comes first so that it does not
  // undo these starts.
  for (int k = 0; k < video.nLayers; ++k) {
    const CaveLayerSetup& l = video.Layers[k];
    CaveLayerStart(k, l.nGraphicsBytes, l.nColourShift, l.nPaletteBase);
  }
}

void CaveVideoStop() {
  CaveLayersStop();
  CaveSpritesStop();
  CavePaletteStop();
  nCaveSpriteRamBanks = 1;
}

void CaveMainStop() {
  M68kExit();
  // CaveBlock returns NULL from here on, which makes CavePlainFrame return 1 without running.
  pBlock.reset();
}

void CaveMainCpuReset() {
  M68kOpen(0);
  M68kReset();
  M68kClose();
}

// Changes the flags alone and leaves the interrupt line to CaveIrqUpdate.
void CaveCausesReset() { nCaveVideoIRQ = nCaveSoundIRQ = nCaveUnknownIRQ = 1; }

void CaveScanMain(int nAction, int* pnMin, int nMinVersion, uint8_t* pRam, std::size_t nRamLen) {
  if (pnMin) *pnMin = nMinVersion;
  EmuScanArea(pRam, static_cast<int32_t>(nRamLen), "RAM");
  // Other bits of nAction are masked off before the 68000 sees them.
  M68kScan(nAction & (EmuScanRead | EmuScanWrite));
}

void CaveScanBoard(int nAction, uint8_t& vblank, const char* vblankName) {
  CaveScanCauses(nAction, vblank, vblankName);
  CaveVideoScan();
  CavePaletteScan(nAction);
  EmuScanVar(CaveDrvInput, "DrvInput");
}

int CaveRedraw256() {
  if (!pEmuDraw) return 0;
  CavePaletteSync256(0, 128);
  CaveScreenFill();
  CaveLayersPaint(1);
  return 0;
}

int CaveRedraw16() {
  if (!pEmuDraw) return 0;
  CavePaletteSync16(0, 128);
  EmuClearScreen();
  CaveLayersPaint(1);
  return 0;
}

bool CaveVideoRegWrite(uint32_t video, uint32_t a, uint32_t v) {
  if (a == video) {
    nCaveXOffset = static_cast<int32_t>(v);
  } else if (a == video + 2) {
    nCaveYOffset = static_cast<int32_t>(v);
  } else if (a == video + 8) {
    // Called while nCaveSpriteBank still holds the old bank; the new value takes effect
    // afterwards.
    pCaveSpriteListBuilder();
    nCaveSpriteBank = static_cast<int32_t>(v);
  } else {
    return false;
  }
  return true;
}

bool CaveTileRegWrite(uint32_t base, int layers, uint32_t a, uint32_t v) {
  // The low 20 bits are tested on a itself, so base must be a multiple of 0x100000, and layers
  // must be at least 1. With base 0x500000 and three layers, 0x600002 is layer 1, register 1.
  if (a >= base && a <= base + static_cast<uint32_t>(layers - 1) * 0x100000 + 4 && (a & 0x0FFFFF) <= 4 &&
      (a & 1) == 0) {
    CaveTileReg[(a - base) >> 20][(a & 0xF) >> 1] = static_cast<int32_t>(v);
    return true;
  }
  return false;
}
