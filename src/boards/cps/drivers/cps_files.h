// The entry points of the CPS driver files, for their sets' descriptors, with
// the plans they run.
//
// The CPS1 and CPS Changer file (cps1_driver.cpp) runs a board plan. A plan
// holds, in the order the init works: the board generation and region sizes
// with the set's flag, the program loads and their fix-ups, the graphics
// loads and star data, the CPS-B layout, the sound program (with the
// QSound-style boards' decoder) and the samples. A set's init is one line:
//
//   constexpr CpsSetPlan kPlanA = {...};
//   .pInit = CpsDrvInitOf<kPlanA>   (cps1_sets.h)
//
// The CPS2 file (cps2_init.cpp) holds the common init and exit of the CPS2
// sets. The sets of one set file differ only in ROM names and CRC-32s, so a
// file is described by its layout: the counts of its five ROM runs (XOR
// tables, program, graphics quads, sound program, samples, in this order
// from index 0), the graphics offsets, the sample region and the few
// per-file extras.
//
//   constexpr Cps2Layout kSfaLayout{...};
//   .pInit = Cps2GameInit<kSfaLayout>, .pExit = Cps2GameExit<kSfaLayout>   (cps2_sets.h)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// ===========================================================================
// CPS1 and CPS Changer

// ---------------------------------------------------------------------------
// Load steps

enum class CpsProg : uint8_t {
  Pair,     // ROM i the even (high) bytes, i+1 the odd bytes from X on
  Word,     // a 16-bit ROM image, byte for byte at X
  Swapped,  // ROM i the odd bytes, i+1 the even bytes (a byte swap follows)
};

struct CpsProgLoad {
  CpsProg kind;
  uint32_t nAt;  // 68000 address
  int nRom;
};

constexpr CpsProgLoad CpsPair(uint32_t at, int rom) { return {CpsProg::Pair, at, rom}; }
constexpr CpsProgLoad CpsWord(uint32_t at, int rom) { return {CpsProg::Word, at, rom}; }
constexpr CpsProgLoad CpsSwapped(uint32_t at, int rom) { return {CpsProg::Swapped, at, rom}; }

enum class CpsFix : uint8_t {
  Swap,  // exchange the bytes of each word of nLen bytes from nAt
  Word,  // the 16-bit value at 68000 address nAt
  Byte,  // the byte at 68000 address nAt
};

struct CpsFixup {
  CpsFix kind;
  uint32_t nAt;
  uint32_t nValue;  // the value, or the length of a swap
};

constexpr CpsFixup CpsSwapFix(uint32_t at, uint32_t len) { return {CpsFix::Swap, at, len}; }
constexpr CpsFixup CpsPatch(uint32_t at, uint16_t value) { return {CpsFix::Word, at, value}; }
constexpr CpsFixup CpsPatchByte(uint32_t at, uint8_t value) { return {CpsFix::Byte, at, value}; }

enum class CpsGfx : uint8_t { Wide4, Narrow8, Split2, Quarters };

struct CpsGfxLoad {
  CpsGfx kind;
  uint32_t nAt;  // offset in the graphics region
  int nRom;
};

constexpr CpsGfxLoad CpsW4(uint32_t at, int rom) { return {CpsGfx::Wide4, at, rom}; }
constexpr CpsGfxLoad CpsN8(uint32_t at, int rom) { return {CpsGfx::Narrow8, at, rom}; }
constexpr CpsGfxLoad CpsS2(int rom) { return {CpsGfx::Split2, 0, rom}; }
constexpr CpsGfxLoad CpsQ(int rom) { return {CpsGfx::Quarters, 0, rom}; }

// ---------------------------------------------------------------------------
// CPS-B layout: a value of CpsKeep leaves what CpsEngineAlloc wrote (or, for
// the pen masks and code windows, what the exit left).

inline constexpr int32_t CpsKeep = -1;

struct CpsLayout {
  int32_t nLayer = CpsKeep;
  int32_t nEnable[3] = {CpsKeep, CpsKeep, CpsKeep};
  int32_t nStarEnable[2] = {CpsKeep, CpsKeep};
  int32_t nIdReg = CpsKeep;  // with nIdValue: high byte nCpsIdHigh, low byte nCpsIdLow
  int32_t nIdValue = 0;
  int32_t nMul[4] = {CpsKeep, CpsKeep, CpsKeep, CpsKeep};
  int32_t nPen[4] = {CpsKeep, CpsKeep, CpsKeep, CpsKeep};
  int32_t nGfxBase[3] = {CpsKeep, CpsKeep, CpsKeep};
  int32_t nScroll2Codes[2] = {CpsKeep, CpsKeep};
  int32_t nScroll3Codes[2] = {CpsKeep, CpsKeep};
};

// ---------------------------------------------------------------------------
// The plan of one board variant

struct CpsSetPlan {
  int32_t nGen = 1;
  int32_t nProgramSize = 0;
  int32_t nGfxSize = 0;
  int32_t nSoundSize = 0;
  int32_t nOkiSize = 0;
  int32_t nQsndSize = 0;
  int32_t* pFlag = nullptr;  // the set's quirk flag, set to 1 before Alloc
  std::span<const CpsProgLoad> program;
  std::span<const CpsFixup> fixups;  // applied in order once the program loaded
  std::span<const CpsGfxLoad> gfx;
  int nStarRom = -1;  // >= 0: star data at pCpsGfx + 0x400000 from ROMs n and n+2
  CpsLayout layout;
  int nSoundRom = -1;
  int (*pDecode)() = nullptr;  // the QSound-style boards' sound-program decoder
  bool bSoundImage68k = false; // the sound ROM again, undecoded, for the 68000
  int nSampleRom = -1;
  int nSampleCount = 0;  // OKIM6295 ROMs (1 or 2) or QSound ROMs of 512 KB
  bool bFastSoundIrq = false;
};

// Runs a plan: 0 when the machine is ready, 1 on failure (engine not
// allocated, a program ROM missing, a load or fix-up outside its region, the
// engine not started).
int CpsDrvInit(const CpsSetPlan& plan);
// Stops and frees the engine and puts every variable a CPS init may store
// back to its value between games, whatever the init got to. Always 0.
int CpsDrvExit();

// The frame of the sf2ce family: the CPS1 frame at a lower 68000 clock.
int CpsFrameSf2ce();

// ===========================================================================
// CPS2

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
