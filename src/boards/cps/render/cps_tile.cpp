// The tile-draw state, the four dispatchers and the choice of renderer tables.
#include "boards/cps/render/cps_tile.h"

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_tile_render.h"
#include "boards/cps/render/cps_tile_shuffle.h"
#include "boards/cps/render/cps_tile_wide.h"
#include "core/emu.h"
#include "core/host_cpu.h"

const uint32_t* pCpsTilePal = nullptr;
int32_t nCpsTileFlags = 0;
int32_t nCpsTileX = 0;
int32_t nCpsTileY = 0;
int32_t nCpsTileGfxAddr = 0;
int32_t nCpsTileFlip = 0;
const int16_t* pCpsTileRowShift = nullptr;
int32_t nCpsTilePenMask = 0;
int32_t nCpsTilePass = 0;
uint32_t nCpsObjPriority = 0;
uint16_t* pCpsPrioPos = nullptr;
int32_t nCpsLineFirst = 0;
int32_t nCpsLineEnd = 224;

const uint8_t* pCpsTileSrc = nullptr;
int32_t nCpsTileSrcStep = 0;
uint8_t* pCpsTileDest = nullptr;
uint32_t nCpsTileClipX = 0;
uint32_t nCpsTileClipY = 0;

// Until a supported depth is seen every slot draws nothing.
std::array<CpsTileRenderTable, 3> CpsTileRenderActive = [] {
  std::array<CpsTileRenderTable, 3> t{};
  for (auto& table : t) table.fill(CpsTileRenderNone);
  return t;
}();
int32_t nCpsTileRenderDepth = 0;

namespace {

enum class Kind { Plain, Mask, Lines, Prio };

// Bytes a tile's rows span from its first: the last row's start plus its
// width (8x8 rows are one word 8 bytes apart, 16x16 two, 32x32 four words 16
// bytes apart). Size code 2 has no renderer and no rows to bound.
constexpr uint32_t TileSpan[4] = {7 * 8 + 4, 15 * 8 + 8, 1, 31 * 16 + 16};

template <Kind K>
int Dispatch() {
  const int32_t flags = nCpsTileFlags;
  const int32_t size = (flags & 0x18) + 8;
  const int32_t x = nCpsTileX;
  const int32_t y = nCpsTileY;

  if (flags & CpsTileClip) {
    if (!(flags & CpsTileRows)) {
      if (x <= -size || x > 383) return 0;
      if constexpr (K == Kind::Lines) {
        if (y <= nCpsLineFirst - size || y >= nCpsLineEnd) return 0;
      } else {
        if (y <= -size || y > 223) return 0;
      }
    }
    nCpsTileClipX = CpsClipWord(x, 383);
    if constexpr (K == Kind::Lines)
      nCpsTileClipY = CpsClipWord(y - nCpsLineFirst, nCpsLineEnd - nCpsLineFirst - 1);
    else
      nCpsTileClipY = CpsClipWord(y, 223);
  }

  // Every read stays inside the graphics region, whatever code and base the
  // game set: a tile whose rows would run past its end is not drawn.
  const uint32_t addr = static_cast<uint32_t>(nCpsTileGfxAddr & nCpsGfxAddrMask);
  nCpsTileGfxAddr = static_cast<int32_t>(addr);
  const uint32_t region = static_cast<uint32_t>(nCpsGfxSize);
  if (addr >= region || region - addr < TileSpan[(flags >> 3) & 3]) return K == Kind::Lines ? 0 : 1;

  const uint8_t* src = pCpsGfx + addr;
  int32_t step = size == 32 ? 16 : 8;
  if (nCpsTileFlip & 2) {
    src += (size - 1) * step;
    step = -step;
  }
  pCpsTileSrc = src;
  nCpsTileSrcStep = step;
  pCpsTileDest = EmuFramePixel(x, y);
  if constexpr (K == Kind::Prio)
    pCpsPrioPos = EmuFrameAt(reinterpret_cast<uint16_t*>(pCpsPrioBuffer), (static_cast<intptr_t>(y) * 384 + x) * 2);

  const int slot = (flags & 0x1E) | (nCpsTileFlip & 1);
  constexpr int family = K == Kind::Mask ? 2 : K == Kind::Prio ? 1 : 0;
  return CpsTileRenderActive[family][slot]();
}

}  // namespace

int CpsTileDispatch() { return Dispatch<Kind::Plain>(); }
int CpsTileDispatchMask() { return Dispatch<Kind::Mask>(); }
int CpsTileDispatchLines() { return Dispatch<Kind::Lines>(); }
int CpsTileDispatchPrio() { return Dispatch<Kind::Prio>(); }

const CpsTileRenderer CpsTileDispatchTable[5] = {CpsTileDispatch, CpsTileDispatchMask, CpsTileDispatchLines,
                                                 CpsTileDispatch, CpsTileDispatchPrio};

bool CpsTileShuffleSupported() { return CpsTileShuffleBuilt() && zvhost::HasSsse3(); }
bool CpsTileWideSupported() { return CpsTileWideBuilt() && zvhost::HasAvx2(); }

int CpsTileSelectTables() {
  const int32_t d = nVidBytesPerPixel;
  if (d == nCpsTileRenderDepth) return 0;
  if (d >= 2 && d <= 4) {
    for (int f = 0; f < 3; ++f) CpsTileRenderActive[f] = CpsTileRenderTables[f * 3 + (d - 2)];
    if (d == 4 && CpsTileWideSupported()) {
      CpsTileWideInto(CpsTileRenderActive[0].data(), CpsTileRenderActive[2].data());
    } else if (d == 4 && CpsTileShuffleSupported()) {
      CpsTileShuffleInto(CpsTileRenderActive[0].data(), CpsTileRenderActive[2].data());
    }
  }
  nCpsTileRenderDepth = d;
  return 0;
}
