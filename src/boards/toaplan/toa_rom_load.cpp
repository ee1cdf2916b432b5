// Program and graphics ROM loading.
#include <array>
#include <cstring>

#include "boards/toaplan/toa_config.h"
#include "core/emu.h"

int ToaProgramRomsLoad(uint8_t* pDest, int nFirst, int nCount) {
  const int nHalf = nCount / 2;
  // Host 16-bit order: the odd host byte of a word is the 68000's even (high) byte.
  for (int nPass = 0; nPass < 2; ++nPass) {
    uint8_t* pPos = pDest + (nPass == 0 ? 1 : 0);
    for (int i = 0; i < nHalf; ++i) {
      const int nIndex = nFirst + nPass * nHalf + i;
      if (EmuLoadRom(pPos, nIndex, 2) != 0) return 1;
      EmuRomInfo ri{};
      EmuDrvGetRomInfo(&ri, nIndex);
      pPos += 2 * static_cast<std::size_t>(ri.nLen);
    }
  }
  return 0;
}

namespace {

// Spreads the eight bits of a plane byte to bit 0 of each pen nibble: bit
// 7 - k (pixel k) lands in bit 4k.
constexpr std::array<uint32_t, 256> kSpread = [] {
  std::array<uint32_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    uint32_t w = 0;
    for (int k = 0; k < 8; ++k) {
      if (v & (0x80 >> k)) w |= 1u << (4 * k);
    }
    t[static_cast<std::size_t>(v)] = w;
  }
  return t;
}();

}  // namespace

void ToaGfxDecode(uint8_t* pData, int nSize, int nByteOrder) {
  const int c = nByteOrder ? 2 : 0;
  for (int nPos = 0; nPos + 4 <= nSize; nPos += 4) {
    uint8_t* b = pData + nPos;
    const uint32_t nRow = kSpread[b[c]] | kSpread[b[c ^ 2]] << 1 | kSpread[b[c ^ 1]] << 2 | kSpread[b[c ^ 3]] << 3;
    std::memcpy(b, &nRow, 4);
  }
}

int ToaGfxRomsLoad(uint8_t* pDest, int nFirst, int nCount, int nSize, int nByteOrder) {
  const int n = nCount / 2;
  for (int i = 0; i < n; ++i) {
    const std::size_t nPos = static_cast<std::size_t>(i) * 2 * static_cast<std::size_t>(nSize) /
                             static_cast<std::size_t>(nCount);
    EmuLoadRom(pDest + nPos, nFirst + i, 2);
    EmuLoadRom(pDest + nPos + 1, nFirst + n + i, 2);
  }
  ToaGfxDecode(pDest, nSize, nByteOrder);
  return 0;
}
