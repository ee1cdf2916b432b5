// The common init and exit of the CPS2 driver files. The sets of one file
// differ only in ROM names and CRC-32s, so a file is described by its layout:
// the counts of its five ROM runs (XOR tables, program, graphics quads, sound
// program, samples, in this order from index 0), the graphics offsets, the
// sample region and the few per-file extras.
//
//   constexpr Cps2Layout kSfaLayout{...};
//   .pInit = Cps2GameInit<kSfaLayout>, .pExit = Cps2GameExit<kSfaLayout>
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t Cps2RomSize = 0x80000;          // an XOR table or a program ROM
inline constexpr int32_t Cps2SoundRomSize = 0x20000;     // a sound-program ROM

enum class Cps2Quirk : uint8_t { None, Ssf2t, Xmcota };

struct Cps2Layout {
  int32_t nXorTables;      // 0x80000 each; the opcode copy covers as many program bytes
  int32_t nProgramRoms;    // 0x80000 each
  int32_t nGfxSize;
  int32_t nQuads;          // graphics quads, four ROMs each
  int32_t nQuadOffset[3];  // where each quad goes in the graphics region
  int32_t nSoundRoms;      // 1 or 2 sound-program ROMs
  int32_t nSampleSize;     // the QSound sample region
  int32_t nSampleRoms;     // each nSampleSize / nSampleRoms long
  Cps2Quirk quirk;
  bool bScroll3AtZero;     // scroll3 tiles at the start of the graphics region
  bool bSwapSamples;       // the sample ROMs hold their words byte-swapped

  constexpr int32_t FirstProgram() const { return nXorTables; }
  constexpr int32_t FirstGfx() const { return nXorTables + nProgramRoms; }
  constexpr int32_t FirstSound() const { return FirstGfx() + 4 * nQuads; }
  constexpr int32_t FirstSample() const { return FirstSound() + nSoundRoms; }
  constexpr int32_t RomCount() const { return FirstSample() + nSampleRoms; }
  constexpr int32_t OpcodeSize() const { return nXorTables * Cps2RomSize; }
  constexpr int32_t ProgramSize() const { return nProgramRoms * Cps2RomSize; }
  constexpr int32_t SampleStep() const { return nSampleRoms > 0 ? nSampleSize / nSampleRoms : 0; }

  // The opcode copy lies inside the program, the quads and samples inside
  // their regions.
  constexpr bool Sound() const {
    if (nXorTables < 1 || nProgramRoms < nXorTables || nQuads < 1 || nQuads > 3) return false;
    if (nSoundRoms < 1 || nSoundRoms > 2 || nSampleRoms < 1 || nSampleSize % nSampleRoms != 0) return false;
    for (int32_t q = 0; q < nQuads; ++q) {
      if (nQuadOffset[q] < 0 || nQuadOffset[q] >= nGfxSize) return false;
    }
    return true;
  }
};

// GameInit: 0 when the set is ready to run, 1 on failure. A program ROM or
// XOR table that is missing or short stops the init with that ROM named
// (Cps2InitFailedRom) and the opcode copy left all zero, never partly XORed.
int Cps2Init(const Cps2Layout& layout);
// GameExit: stops and frees the engine and clears what the init set; 0.
int Cps2Exit(const Cps2Layout& layout);

// The name of the ROM that stopped the last init, or null.
const char* Cps2InitFailedRom();

template <const Cps2Layout& Layout>
int Cps2GameInit() {
  static_assert(Layout.Sound(), "a CPS2 layout whose runs do not fit its regions");
  return Cps2Init(Layout);
}

template <const Cps2Layout& Layout>
int Cps2GameExit() {
  return Cps2Exit(Layout);
}
