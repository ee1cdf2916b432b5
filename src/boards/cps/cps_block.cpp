// The ROM block: allocation and layout of the regions, the per-set timing
// and masks, the layout defaults, and loading one ROM into its own buffer.
#include "boards/cps/cps_block.h"

#include <cstring>
#include <iterator>
#include <new>

#include "boards/cps/cps_config.h"
#include "core/block_layout.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"

uint32_t CpsPlaneTable[256] = {};
int32_t bCpsPlaneTableBuilt = 0;

namespace {

std::unique_ptr<uint8_t[]> gBlock;
int32_t gGfxRegionSize = 0;

constexpr uint32_t PlaneEntry(uint32_t b) {
  const uint32_t inv = 255 - b;
  uint32_t v = 0;
  for (int k = 0; k < 8; ++k) v |= ((inv >> k) & 1u) << (4 * k);
  return v;
}
static_assert(PlaneEntry(0x00) == 0x11111111 && PlaneEntry(0xFF) == 0 && PlaneEntry(0x0F) == 0x11110000);

int32_t AddrMaskFor(int32_t nSize) {
  int k = 0;
  while (k < 31 && (int64_t{1} << k) < nSize) ++k;
  return static_cast<int32_t>((int64_t{1} << k) - 1);
}

}  // namespace

int32_t CpsGfxRegionSize() { return gBlock ? gGfxRegionSize : 0; }

int CpsEngineAlloc() {
  nCpsCyclesPerFrame = nCpsBoardGen == 2 ? 196666 : 166666;
  if (EmuDrvIsShortName("dimahoo") || EmuDrvIsShortName("gmahou")) nCpsCyclesPerFrame = 214166;

  const int32_t sizes[] = {nCpsGfxSize, nCpsProgramSize, nCpsOpcodeSize, nCpsSoundProgramSize,
                           nCpsQsndSampleSize, nCpsOkiSampleSize};
  for (int32_t s : sizes) {
    if (s < 0) return 1;
  }
  const int64_t nSoundImage = bCpsQuirkSlammast ? int64_t{2} * nCpsSoundProgramSize : 0;
  int64_t nOki = nCpsOkiSampleSize;
  if (CpsHasOkiBoard() && nOki < CpsOkiWindowSize) nOki = CpsOkiWindowSize;

  // The regions in the block's order; the globals change only once it exists.
  const int64_t regionSizes[] = {nCpsGfxSize,          nCpsProgramSize,    nCpsOpcodeSize, nSoundImage,
                                 nCpsSoundProgramSize, nCpsQsndSampleSize, nOki};
  uint8_t* regions[std::size(regionSizes)] = {};
  std::unique_ptr<uint8_t[]> block = EmuBlockMake([&](EmuBlockLayout& l) {
    for (std::size_t i = 0; i < std::size(regions); ++i) regions[i] = l.Take(static_cast<std::size_t>(regionSizes[i]));
  });
  if (!block) return 1;
  gBlock = std::move(block);
  gGfxRegionSize = nCpsGfxSize;
  pCpsGfx = regions[0];
  pCpsProgram = regions[1];
  pCpsOpcodes = regions[2];
  pCpsSoundImage68k = regions[3];
  pCpsSoundProgram = regions[4];
  pCpsQsndSamples = regions[5];
  pCpsOkiSamples = regions[6];
  nOKIM6295SampleRomSize = static_cast<uint32_t>(nOki);

  nCpsGfxAddrMask = AddrMaskFor(nCpsGfxSize);
  const int32_t nBase = nCpsBoardGen == 2 ? 0x800000 : 0;
  nCpsScroll1GfxBase = nCpsScroll2GfxBase = nCpsScroll3GfxBase = nBase;

  if (nCpsSoundProgramSize >= static_cast<int32_t>(sizeof(CpsSoundStub))) {
    std::memcpy(pCpsSoundProgram, CpsSoundStub, sizeof(CpsSoundStub));
  }

  nCpsMulReg[0] = 0x40;
  nCpsMulReg[1] = 0x42;
  nCpsMulReg[2] = 0x44;
  nCpsMulReg[3] = 0x46;
  nCpsIdReg = 0x60;
  nCpsIdHigh = 0;
  nCpsIdLow = 4;

  if (!bCpsPlaneTableBuilt) {
    for (uint32_t b = 0; b < 256; ++b) CpsPlaneTable[b] = PlaneEntry(b);
    bCpsPlaneTableBuilt = 1;
  }

  nCpsResetInput = nCpsDipA = nCpsDipB = nCpsDipC = 0;
  nCpsLayerCtrlReg = 0x66;
  nCpsScrollEnableMask[0] = 2;
  nCpsScrollEnableMask[1] = 4;
  nCpsScrollEnableMask[2] = 8;
  nCpsStarEnableMask[0] = nCpsStarEnableMask[1] = 0;
  bCpsFastSoundIrq = 0;
  return 0;
}

int CpsEngineFree() {
  // Also reached by the exit of a set whose init never allocated: then there
  // is nothing to free and nothing to clear.
  if (!gBlock) return 0;

  bCpsFastSoundIrq = 0;
  nCpsScrollEnableMask[0] = nCpsScrollEnableMask[1] = nCpsScrollEnableMask[2] = 0;
  nCpsStarEnableMask[0] = nCpsStarEnableMask[1] = 0;
  nCpsLayerCtrlReg = 0;
  nCpsScroll1GfxBase = nCpsScroll2GfxBase = nCpsScroll3GfxBase = 0;
  nCpsGfxAddrMask = 0;

  // The sample chip must not keep reading a region that is going away.
  if (pOKIM6295SampleRom == pCpsOkiSamples) pOKIM6295SampleRom = nullptr;
  nOKIM6295SampleRomSize = 0;

  pCpsProgram = pCpsOpcodes = pCpsSoundImage68k = pCpsSoundProgram = nullptr;
  pCpsQsndSamples = pCpsOkiSamples = nullptr;
  gBlock.reset();
  gGfxRegionSize = 0;
  pCpsGfx = nullptr;
  pCpsStars = nullptr;
  nCpsCyclesPerFrame = 0;
  return 0;
}

int CpsRomLoadAlloc(std::unique_ptr<uint8_t[]>* ppBuf, int* pnLen, int nIndex) {
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, nIndex) != 0) return 1;
  // A record of type 0 is one the driver does not load: the core would report
  // it loaded without writing a byte, and its zeros would pass for a ROM.
  if (ri.nType == 0) return 1;
  if (ri.nLen == 0 || ri.nLen > 0x7FFFFFFFu) return 1;

  std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[ri.nLen]());
  if (!buf) return 1;
  if (EmuLoadRom(buf.get(), nIndex, 1) != 0) return 1;
  if (ppBuf) *ppBuf = std::move(buf);
  if (pnLen) *pnLen = static_cast<int>(ri.nLen);
  return 0;
}
