// Object-list latch and the CPS1 and CPS2 object drawers.
#include "boards/cps/render/cps_obj.h"

#include <cstring>
#include <new>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_tile.h"
#include "core/emu.h"

CpsObjBuffer CpsObjBuffers[2] = {};
uint16_t* pCpsObjMem = nullptr;
int32_t nCpsObjMax = 0;
int32_t nCpsObjBufCount = 0;
int32_t nCpsObjCur = 0;
int32_t nCpsObjBandStart = 1;
int32_t nCpsObjPrioHigh = 0;

namespace {

constexpr int kPrioEntries = 384 * 224;

// Reads through memcpy because the list is addressed as bytes, which avoids aliasing and alignment
// rules; the word comes out in host order.
uint16_t Word(const uint8_t* p, int i) {
  uint16_t w;
  std::memcpy(&w, p + 2 * i, 2);
  return w;
}

// Subtracts the sign bit from the bits below it and ignores everything above, so callers may pass
// a word that still carries level or code bits. With 9 bits, 0x1F0 gives 0xF0 - 0x100 = -16.
int32_t Signed(int32_t v, int bits) {
  const int32_t top = 1 << (bits - 1);
  return (v & (top - 1)) - (v & top);
}

// The tiles of one block: columns k, rows j, code of each tile by `code`.
template <typename Code>
void DrawBlock(int32_t x, int32_t y, uint16_t attr, int32_t right, int32_t bottom, CpsTileRenderer dispatch,
               Code code) {
  const int w = ((attr >> 8) & 15) + 1;
  const int h = ((attr >> 12) & 15) + 1;
  const int flip = (attr >> 5) & 3;
  pCpsTilePal = pCpsObjPal + 16 * (attr & 0x1F);
  nCpsTileFlags = (x < 0 || y < 0 || x + 16 * w > right || y + 16 * h > bottom) ? (CpsTile16 | CpsTileClip) : CpsTile16;
  for (int j = 0; j < h; ++j) {
    // A flip mirrors the places of the tiles while the codes keep their order: with x-flip and w =
    // 3, column 0 lands at x + 32.
    const int ty = y + 16 * ((flip & 2) ? h - 1 - j : j);
    for (int k = 0; k < w; ++k) {
      nCpsTileX = x + 16 * ((flip & 1) ? w - 1 - k : k);
      nCpsTileY = ty;
      // Codes stay below 2^18 + 256, so the address fits; the dispatcher
      // keeps it inside the graphics region.
      nCpsTileGfxAddr = code(k, j) * 128;
      nCpsTileFlip = flip;
      dispatch();
    }
  }
}

}  // namespace

int CpsObjAlloc() {
  // Freeing first lets a repeated call change the size for another board generation without
  // leaking the old block.
  CpsObjFree();
  nCpsObjMax = nCpsBoardGen == 2 ? 1024 : 256;
  // Zeroed: the state holds both buffers whole, past their counts too.
  pCpsObjMem = new (std::nothrow) uint16_t[2 * static_cast<std::size_t>(nCpsObjMax) * 4]();
  if (!pCpsObjMem) {
    nCpsObjMax = 0;
    return 1;
  }
  nCpsObjBufCount = 2;
  for (int b = 0; b < 2; ++b) CpsObjBuffers[b] = {0, 0, pCpsObjMem + b * nCpsObjMax * 4, 0};
  nCpsObjCur = 0;
  return 0;
}

int CpsObjFree() {
  for (auto& b : CpsObjBuffers) b = {};
  delete[] pCpsObjMem;
  pCpsObjMem = nullptr;
  nCpsObjBufCount = 0;
  nCpsObjMax = 0;
  return 0;
}

// Fills the buffer at nCpsObjCur and then flips the index, so the drawers that run next read the
// other buffer, filled one latch before.
int CpsObjLatch() {
  if (!pCpsObjMem) return 1;
  CpsObjBuffer& r = CpsObjBuffers[nCpsObjCur & 1];
  r.nXOffset = -64;
  r.nYOffset = -16;
  r.nCount = 0;
  const bool cps2 = nCpsBoardGen == 2;
  const uint8_t* src = nullptr;
  uint16_t relX = 0;
  if (cps2) {
    if (!pCpsRam708 || !pCpsFrgLatch[0]) return 1;
    // Adding the register here cancels the offset subtracted when drawing: with 64 in it, x 100 is
    // stored as 164 and drawn at 100.
    relX = pCpsFrgLatch[0][9];
    r.nXOffset = -static_cast<int32_t>(pCpsFrgLatch[0][9]);
    r.nYOffset = -static_cast<int32_t>(pCpsFrgLatch[0][11]);
    src = pCpsRam708 + 0x8000 * ((bCpsQuirkGigawing ^ nCpsObjBank) & 1);
  } else if (bCpsQuirkSf2Hack) {
    src = pCpsVideoRam + 0x10000;
  } else {
    const uint16_t w = static_cast<uint16_t>(pCpsReg[0] | (pCpsReg[1] << 8));
    if (w < 0x9000 || w > 0x92FF) return 1;
    // Dropping the low three bits aligns the base to 0x800 bytes, the size of 256 entries. Word
    // 0x9100 gives offset 0x10000; the highest base, 0x2F800, ends its list at 0x30000.
    src = pCpsVideoRam + ((w - 0x9000) & 0xFFF8) * 256;
  }
  for (int i = 0; i < nCpsObjMax; ++i, src += 8) {
    // Works on a copy, since the relative x is rewritten below and object RAM must keep its value.
    uint16_t e[4] = {Word(src, 0), Word(src, 1), Word(src, 2), Word(src, 3)};
    if (cps2) {
      if ((e[1] & 0x8000) || (e[0] == 0 && e[1] == 0x0100 && e[2] == 0 && e[3] == 0xFF00)) break;
      if (e[3] & 0x80) e[0] = static_cast<uint16_t>(e[0] + relX);
    } else if (e[3] == 0xFF00) {
      break;
    }
    // Skipped entries take no room, so the buffer stays packed and nCount is the number kept, not
    // the length of the source list.
    if (e[0] == 0 && e[3] == 0) continue;
    std::memcpy(r.pEntries + 4 * r.nCount, e, 8);
    ++r.nCount;
  }
  nCpsObjCur ^= 1;
  return 0;
}

void CpsObjScan(int nAction) {
  if (!pCpsObjMem) return;
  EmuScanArea(pCpsObjMem, 2 * nCpsObjMax * 8, "CpsObjBuffers");
  EmuScanVar(nCpsObjCur, "nCpsObjCur");
  for (CpsObjBuffer& b : CpsObjBuffers) {
    EmuScanVar(b.nXOffset, "CpsObjBuffer.nXOffset");
    EmuScanVar(b.nYOffset, "CpsObjBuffer.nYOffset");
    EmuScanVar(b.nCount, "CpsObjBuffer.nCount");
  }
  // Loaded values bound the drawers' loops and index the buffer array, so they are forced into
  // range before the next draw. The pEntries pointers are not part of the state and stay those of
  // the allocation.
  if (nAction & EmuScanWrite) {
    nCpsObjCur &= 1;
    for (CpsObjBuffer& b : CpsObjBuffers) {
      if (b.nCount < 0) b.nCount = 0;
      if (b.nCount > nCpsObjMax) b.nCount = nCpsObjMax;
      // The latch sets offsets of -255 to 0; keep loaded ones near that.
      for (int32_t* v : {&b.nXOffset, &b.nYOffset}) {
        if (*v < -1024) *v = -1024;
        if (*v > 1024) *v = 1024;
      }
    }
  }
}

// Has to run before a new sequence of CPS2 bands, because drawing moves the band start forward and
// a nonzero nCpsObjPrioHigh suppresses the clearing of the priority buffer.
void CpsObjResetBands() {
  nCpsObjBandStart = 1;
  nCpsObjPrioHigh = 0;
}

int CpsObjDrawCps1(int, int) {
  if (!pCpsObjMem || !pCpsObjPal) return 0;
  const CpsObjBuffer& r = CpsObjBuffers[nCpsObjCur & 1];
  const CpsTileRenderer dispatch = CpsTileDispatchTable[3];
  const int n = r.nCount;
  for (int m = 0; m < n; ++m) {
    // Painting from the last entry to the first leaves the first in front; the bCpsQuirkSf2Hack
    // order is the reverse.
    const uint16_t* e = r.pEntries + 4 * (bCpsQuirkSf2Hack ? m : n - 1 - m);
    int32_t c = e[2];
    if (bCpsQuirk3wonders) {
      if (c >= 0x2A00) {
        if (c == 0xFFFF) continue;
        c += 0x4000;
      }
    } else if (bCpsQuirkForgottn) {
      if (c == 0xD400) continue;
      c += 0x4000;
    } else if (bCpsQuirkGhouls) {
      if (c > 0x0FFF) c += 0x4000;
    }
    c |= (e[1] & 0x6000) << 3;
    int32_t x = e[0] & 0x1FF;
    // With the usual offset of -64, raw x 447 is the last screen column, 383. Larger values wrap
    // to -64..-1, so they end up left of the screen.
    if (x > 447) x -= 512;
    x += r.nXOffset;
    const int32_t y = Signed(e[1], 9) + r.nYOffset;
    // Codes run on without wrapping along a row: code 0x1F is followed by 0x20. The CPS2 drawer
    // differs here.
    DrawBlock(x, y, e[3], 384, 224, dispatch, [c](int k, int j) { return c + k + 16 * j; });
  }
  return 0;
}

int CpsObjDrawCps2(int lowest, int highest) {
  if (!pCpsObjMem || !pCpsObjPal) return 0;
  const CpsObjBuffer& r = CpsObjBuffers[nCpsObjCur & 1];
  bool passed = false;
  for (int n = nCpsObjBandStart < 1 ? 1 : nCpsObjBandStart; n <= r.nCount; ++n) {
    const uint16_t* e = r.pEntries + 4 * (n - 1);
    const int level = e[0] >> 13;
    if (!(nEmuSpriteMask & (1 << level))) continue;
    // An entry left for a later band sets passed; entries after it that are drawn now must still
    // cover it when its band comes.
    if (level > highest) {
      passed = true;
      continue;
    }
    if (level < lowest) continue;
    if (!passed) {
      nCpsObjBandStart = n;
    } else {
      // Cleared on the first use since the reset, so a sequence of bands that needs no priority
      // never pays for it.
      if (nCpsObjPrioHigh == 0 && pCpsPrioBuffer) std::memset(pCpsPrioBuffer, 0, kPrioEntries * 2);
      nCpsObjPrioHigh = n;
    }
    // Earlier entries drawn in a later band need the buffer too. Say entry 1 has level 5 and entry
    // 2 level 1: band 0-1 draws entry 2 and sets nCpsObjPrioHigh to 2, then the band with level 5
    // restarts at entry 1 and, as 2 > 1, draws it through the buffer.
    const bool prio = (passed || nCpsObjPrioHigh > nCpsObjBandStart) && pCpsPrioBuffer;
    nCpsObjPriority = static_cast<uint32_t>(n) & 0xFFFF;
    const int32_t x = Signed(e[0], 10) + r.nXOffset;
    const int32_t y = Signed(e[1], 10) + r.nYOffset;
    const int32_t c = e[2] | ((e[1] & 0x6000) << 3);
    // The column wraps inside its row of sixteen codes: code 0x1F is followed by 0x10.
    DrawBlock(x, y, e[3], 383, 223, CpsTileDispatchTable[prio ? 4 : 3],
              [c](int k, int j) { return (c & ~15) + 16 * j + ((c + k) & 15); });
  }
  return 0;
}
