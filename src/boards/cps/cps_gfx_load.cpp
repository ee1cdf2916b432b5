// The graphics ROM loaders: plane merging into the converted tile format.
#include "boards/cps/cps_gfx_load.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"

namespace {

constexpr std::size_t kRow = 8;         // bytes per converted row
constexpr std::size_t kUpper = 0x100000;  // where CpsGfxMergeUpper starts in its ROM
constexpr std::size_t kQuarter = 0x80000;
constexpr std::size_t kCps2Block = 0x80000;
constexpr std::size_t kCps2Span = 0x200000;  // region filled by one CPS2 block

struct LoadedRom {
  std::unique_ptr<uint8_t[]> data;
  std::size_t size = 0;  // the ROM's length
  std::size_t len = 0;   // rounded down to an even count: a last odd byte is never merged
  bool Load(int nIndex) {
    int n = 0;
    if (CpsRomLoadAlloc(&data, &n, nIndex) != 0) return false;
    size = static_cast<std::size_t>(n);
    len = size & ~std::size_t{1};
    return true;
  }
};

// A place in the graphics region as an offset from its start; kNowhere for a
// pointer that does not lie in it. Offsets may run past the region's end:
// every write tests them first.
constexpr int64_t kNowhere = -1;

int64_t RegionOffset(const uint8_t* dest) {
  const auto base = reinterpret_cast<uintptr_t>(pCpsGfx);
  const auto d = reinterpret_cast<uintptr_t>(dest);
  if (!pCpsGfx || d < base || d - base >= static_cast<uintptr_t>(CpsGfxRegionSize())) return kNowhere;
  return static_cast<int64_t>(d - base);
}

// The number of whole words the region holds at off, off + 8, ...
std::size_t RowsAt(int64_t off) {
  const int64_t size = CpsGfxRegionSize();
  if (off < 0 || off + 4 > size) return 0;
  return static_cast<std::size_t>((size - off - 4) / static_cast<int64_t>(kRow)) + 1;
}

void OrWord(int64_t off, uint32_t v) {
  uint8_t* p = pCpsGfx + off;
  uint32_t w;
  std::memcpy(&w, p, 4);
  w |= v;
  std::memcpy(p, &w, 4);
}

// ROM bytes [from, to) in steps of one (or two with bPair) half-row, shifted
// to plane p, into the words at off, off + 8, ...; bounded by both the ROM
// and the region.
void Walk(int64_t off, const LoadedRom& rom, std::size_t from, std::size_t to, bool bPair, int p) {
  if (off == kNowhere) return;
  if (to > rom.len) to = rom.len;
  if (from >= to) return;
  const std::size_t step = bPair ? 2 : 1;
  std::size_t rows = (to - from) / step;
  if (const std::size_t room = RowsAt(off); rows > room) rows = room;
  const uint8_t* s = rom.data.get() + from;
  for (std::size_t i = 0; i < rows; ++i, s += step, off += kRow) {
    uint32_t v = CpsPlaneTable[s[0]];
    if (bPair) v |= CpsPlaneTable[s[1]] << 1;
    OrWord(off, v << p);
  }
}

int64_t Plus(int64_t off, int64_t n) { return off == kNowhere ? kNowhere : off + n; }

int MergePlanes(int64_t off, int nRom, bool bPair, int p, std::size_t from) {
  LoadedRom rom;
  if (!rom.Load(nRom)) return 1;
  Walk(off, rom, from, rom.len, bPair, p);
  return 0;
}

int MergeQuarter(int64_t off, int nRom, bool bPair, int q) {
  LoadedRom lo, hi;
  if (!lo.Load(nRom) || !hi.Load(nRom + 1)) return 1;  // both buffers free themselves
  const std::size_t from = static_cast<std::size_t>(q) * kQuarter;
  Walk(off, lo, from, from + kQuarter, bPair, 0);
  Walk(off, hi, from, from + kQuarter, bPair, 2);
  return 0;
}

int MergeCps2(int64_t off, int nRom, int p) {
  LoadedRom rom;
  if (!rom.Load(nRom)) return 1;
  if (off == kNowhere) return 0;
  const std::size_t nBlocks = rom.len / kCps2Block;
  for (std::size_t k = 0; k < nBlocks; ++k) {
    const uint8_t* s = rom.data.get() + k * kCps2Block;
    for (std::size_t half = 0; half < 2; ++half) {
      const int64_t row = off + static_cast<int64_t>(k * kCps2Span + half * (kCps2Span / 2));
      const std::size_t room = RowsAt(row);
      const std::size_t rows = room < kCps2Block / 4 ? room : kCps2Block / 4;
      for (std::size_t j = 0; j < rows; ++j) {
        const uint8_t* u = s + 4 * j + 2 * half;
        OrWord(row + static_cast<int64_t>(kRow * j), (CpsPlaneTable[u[0]] | CpsPlaneTable[u[1]] << 1) << p);
      }
    }
  }
  return 0;
}

}  // namespace

int CpsGfxMergePlanes(uint8_t* dest, int nRom, bool bPair, int p) {
  return MergePlanes(RegionOffset(dest), nRom, bPair, p, 0);
}

int CpsGfxMergeUpper(uint8_t* dest, int nRom, bool bPair, int p) {
  return MergePlanes(RegionOffset(dest), nRom, bPair, p, kUpper);
}

int CpsGfxMergeQuarter(uint8_t* dest, int nRom, bool bPair, int q) {
  return MergeQuarter(RegionOffset(dest), nRom, bPair, q);
}

int CpsGfxMergeCps2(uint8_t* dest, int nRom, int p) { return MergeCps2(RegionOffset(dest), nRom, p); }

int CpsGfxLoadWide4(uint8_t* dest, int n) {
  const int64_t off = RegionOffset(dest);
  MergePlanes(off, n, true, 0, 0);
  MergePlanes(off, n + 1, true, 2, 0);
  MergePlanes(Plus(off, 4), n + 2, true, 0, 0);
  MergePlanes(Plus(off, 4), n + 3, true, 2, 0);
  return 0;
}

int CpsGfxLoadSplit2(uint8_t* dest, int n) {
  const int64_t off = RegionOffset(dest);
  MergePlanes(off, n, true, 0, 0);
  MergePlanes(off, n + 1, true, 2, 0);
  MergePlanes(Plus(off, 4), n, true, 0, kUpper);
  MergePlanes(Plus(off, 4), n + 1, true, 2, kUpper);
  return 0;
}

int CpsGfxLoadQuarters(uint8_t* dest, int n) {
  const int64_t off = RegionOffset(dest);
  MergeQuarter(off, n, true, 0);
  MergeQuarter(Plus(off, 4), n, true, 1);
  MergeQuarter(Plus(off, 0x200000), n, true, 2);
  MergeQuarter(Plus(off, 0x200004), n, true, 3);
  return 0;
}

int CpsGfxLoadNarrow8(uint8_t* dest, int n) {
  const int64_t off = RegionOffset(dest);
  for (int p = 0; p < 4; ++p) MergePlanes(off, n + p, false, p, 0);
  for (int p = 0; p < 4; ++p) MergePlanes(Plus(off, 4), n + 4 + p, false, p, 0);
  return 0;
}

int CpsGfxLoadCps2(uint8_t* dest, int n) {
  const int64_t off = RegionOffset(dest);
  MergeCps2(off, n, 0);
  MergeCps2(off, n + 1, 2);
  MergeCps2(Plus(off, 4), n + 2, 0);
  MergeCps2(Plus(off, 4), n + 3, 2);
  return 0;
}

int CpsStarLoad(uint8_t* dest, int n) {
  constexpr std::size_t kStars = 4096;
  const int64_t off = RegionOffset(dest);
  const int64_t size = CpsGfxRegionSize();
  for (int layer = 0; layer < 2; ++layer) {
    LoadedRom rom;
    if (!rom.Load(n + 2 * layer)) continue;
    if (off == kNowhere) continue;
    const int64_t d = off + static_cast<int64_t>(layer * kStars);
    for (std::size_t k = 0; k < kStars && 2 * k < rom.size && d + static_cast<int64_t>(k) < size; ++k) {
      pCpsGfx[d + static_cast<int64_t>(k)] = rom.data[2 * k];
    }
  }
  return 0;
}
