// The CPS2 init: the engine configured for the second board generation, the
// program loaded, the opcode copy made as the program XOR the XOR tables,
// then graphics, sound program and samples, and the engine started.
#include "boards/cps/drivers/cps_files.h"

#include <cstdio>
#include <cstring>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_gfx_load.h"
#include "boards/cps/cps_run.h"
#include "core/emu.h"

namespace {

const char* szFailedRom = nullptr;

int32_t* QuirkFlag(Cps2Quirk quirk) {
  switch (quirk) {
    case Cps2Quirk::Ssf2t: return &bCpsQuirkSsf2t;
    case Cps2Quirk::Xmcota: return &bCpsQuirkXmcota;
    case Cps2Quirk::None: break;
  }
  return nullptr;
}

// Notes ROM index as the one the set cannot start without; 1.
int Refuse(int index) {
  char* name = nullptr;
  szFailedRom = EmuDrvGetRomName(&name, index, 0) == 0 ? name : "?";
  std::fprintf(stderr, "CPS2: ROM %s (%d) is missing or short; the set cannot start\n", szFailedRom, index);
  return 1;
}

// The opcode copy: the first OpcodeSize() program bytes, each XOR table onto
// its 0x80000 slice. On any failure the copy is cleared, so no partly
// decrypted stream is left.
int MakeOpcodes(const Cps2Layout& layout) {
  const std::size_t size = static_cast<std::size_t>(layout.OpcodeSize());
  std::memcpy(pCpsOpcodes, pCpsProgram, size);
  for (int32_t k = 0; k < layout.nXorTables; ++k) {
    if (EmuXorLoadRom(pCpsOpcodes + std::size_t(k) * Cps2RomSize, k, 1) != 0) {
      std::memset(pCpsOpcodes, 0, size);
      return Refuse(k);
    }
  }
  return 0;
}

}  // namespace

const char* Cps2InitFailedRom() { return szFailedRom; }

int Cps2Init(const Cps2Layout& layout) {
  szFailedRom = nullptr;
  if (!layout.Sound()) return 1;

  nCpsBoardGen = 2;
  nCpsProgramSize = layout.ProgramSize();
  nCpsOpcodeSize = layout.OpcodeSize();
  nCpsGfxSize = layout.nGfxSize;
  nCpsSoundProgramSize = layout.nSoundRoms * Cps2SoundRomSize;
  nCpsQsndSampleSize = layout.nSampleSize;
  if (int32_t* quirk = QuirkFlag(layout.quirk)) *quirk = 1;

  if (CpsEngineAlloc() != 0) return 1;

  for (int32_t k = 0; k < layout.nProgramRoms; ++k) {
    const int index = layout.FirstProgram() + k;
    if (EmuLoadRom(pCpsProgram + std::size_t(k) * Cps2RomSize, index, 1) != 0) return Refuse(index);
  }
  if (MakeOpcodes(layout) != 0) return 1;

  for (int32_t q = 0; q < layout.nQuads; ++q) {
    CpsGfxLoadCps2(pCpsGfx + layout.nQuadOffset[q], layout.FirstGfx() + 4 * q);
  }
  if (layout.bScroll3AtZero) nCpsScroll3GfxBase = 0;

  for (int32_t k = 0; k < layout.nSoundRoms; ++k) {
    EmuLoadRom(pCpsSoundProgram + std::size_t(k) * Cps2SoundRomSize, layout.FirstSound() + k, 1);
  }
  const std::size_t step = static_cast<std::size_t>(layout.SampleStep());
  for (int32_t k = 0; k < layout.nSampleRoms; ++k) {
    EmuLoadRom(pCpsQsndSamples + std::size_t(k) * step, layout.FirstSample() + k, 1);
  }
  if (layout.bSwapSamples) EmuByteSwap(pCpsQsndSamples, nCpsQsndSampleSize);

  return CpsEngineStart() != 0 ? 1 : 0;
}

int Cps2Exit(const Cps2Layout& layout) {
  CpsEngineStop();
  CpsEngineFree();
  nCpsQsndSampleSize = nCpsSoundProgramSize = nCpsGfxSize = nCpsOpcodeSize = nCpsProgramSize = 0;
  nCpsBoardGen = 0;
  if (int32_t* quirk = QuirkFlag(layout.quirk)) *quirk = 0;
  return 0;
}
