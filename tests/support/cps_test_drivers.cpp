/*
 * Defines small CPS drivers by pairing ROM tables with init functions. The templates turn a table
 * into the ROM info and name callbacks, and Descriptor fills in what the sets share. An init sets
 * the board generation, region sizes and flags, calls CpsEngineAlloc, then loads ROMs through the
 * region pointers, so that order matters. CommonExit frees the block and clears sizes and flags
 * for the next set.
 */
#include "support/cps_test_drivers.h"

#include <cstring>
#include <iterator>

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/cps_gfx_load.h"

namespace zvtest {
namespace {

constexpr uint32_t P = EmuRomEssential;
constexpr uint32_t G = EmuRomGraphics;
constexpr uint32_t S = EmuRomSound;

// The table is a template argument, so each one gets a plain function that fits the driver's
// callback pointer. An index past the end returns 1, and out may be null to test an index.
template <const auto& Table>
int RomInfo(EmuRomInfo* out, unsigned i) {
  if (i >= std::size(Table)) return 1;
  if (out) {
    out->nLen = Table[i].nLen;
    out->nCrc = Table[i].nCrc;
    out->nType = Table[i].nType;
  }
  return 0;
}

// Alias 0 is the one name a ROM has. The const_cast serves the callback's char** signature; the
// string is a literal and must not be written.
template <const auto& Table>
int RomName(char** out, unsigned i, int alias) {
  if (i >= std::size(Table) || alias != 0) return 1;
  *out = const_cast<char*>(Table[i].szName);
  return 0;
}

int NoInputs(EmuInputInfo*, unsigned) { return 1; }

// The first ROM of a pair goes to the odd offsets, since the 68000's even byte sits at address ^ 1
// in host order. With pair 0, 1 at 0, ROM 0 fills 1, 3, 5 and so on, and ROM 1 fills 0, 2, 4.
int LoadPair(int i, int offset) {
  if (EmuLoadRom(pCpsProgram + offset + 1, i, 2) != 0) return 1;
  return EmuLoadRom(pCpsProgram + offset, i + 1, 2);
}

// What every exit of these sets clears, over what the engine frees.
int CommonExit() {
  CpsEngineFree();
  // Inits set just the sizes their set has. tghouls leaves nCpsOkiSampleSize alone, so without
  // this it would inherit 0x40000 from a tcps1 run.
  nCpsGfxSize = nCpsProgramSize = nCpsOpcodeSize = nCpsSoundProgramSize = 0;
  nCpsOkiSampleSize = nCpsQsndSampleSize = 0;
  nCpsBoardGen = bCpsQsndBoard = 0;
  bCpsQuirkForgottn = bCpsQuirkGhouls = bCpsEepromPort = bCpsQuirkSlammast = 0;
  return 0;
}

constexpr EmuDriver Descriptor(const char* shortName, const char* fullName, const char* system,
                               int (*romInfo)(EmuRomInfo*, unsigned), int (*romName)(char**, unsigned, int),
                               int (*init)()) {
  return EmuDriver{shortName, fullName, "", "Capcom", system, "1990", nullptr, nullptr, EmuFlagWorking, 2,
                   EmuHwCapcom << 24, nullptr, romInfo, romName, NoInputs, nullptr, init, CommonExit,
                   nullptr, nullptr, nullptr, &bCpsRecalcPalette, 384, 224, 4, 3};
}

// tcps1 -----------------------------------------------------------------------

constexpr EmuRomInfo kCps1Roms[] = {
    {"tc1_p0.bin", 0x400, 0, P},    {"tc1_p1.bin", 0x400, 0, P},    {"tc1_g0.bin", 0x10000, 0, G},
    {"tc1_g1.bin", 0x10000, 0, G},  {"tc1_g2.bin", 0x10000, 0, G},  {"tc1_g3.bin", 0x10000, 0, G},
    {"tc1_snd.bin", 0x8000, 0, S},  {"tc1_o0.bin", 0x20000, 0, S},  {"tc1_o1.bin", 0x20000, 0, S},
};

int Cps1Init() {
  nCpsBoardGen = 1;
  nCpsProgramSize = 0x100000;
  // 0x400000 for tiles plus 0x2000 for two star layers of 4096 bytes, where pCpsStars points
  // below.
  nCpsGfxSize = 0x402000;
  nCpsSoundProgramSize = 0x10000;
  nCpsOkiSampleSize = 0x40000;
  bCpsQuirkForgottn = 1;
  if (CpsEngineAlloc() != 0) return 1;
  pCpsStars = pCpsGfx + 0x400000;
  if (LoadPair(0, 0) != 0) return 1;
  CpsGfxLoadWide4(pCpsGfx, 2);
  // Stars come out of the same ROMs as the tiles, the first and third of the four.
  CpsStarLoad(pCpsStars, 2);
  nCpsStarEnableMask[0] = nCpsStarEnableMask[1] = 0x30;
  nCpsPenMaskReg[0] = 0x68;
  nCpsPenMaskReg[1] = 0x6A;
  nCpsPenMaskReg[2] = 0x6C;
  nCpsPenMaskReg[3] = 0x6E;
  // Failed sound and sample loads do not fail the init, unlike program loads, so a test can serve
  // the program ROMs alone.
  EmuLoadRom(pCpsSoundProgram, 6, 1);
  EmuLoadRom(pCpsOkiSamples, 7, 1);
  EmuLoadRom(pCpsOkiSamples + 0x20000, 8, 1);
  return 0;
}

// tghouls ---------------------------------------------------------------------

constexpr EmuRomInfo kGhoulsRoms[] = {
    {"tgh_p.bin", 0x800, 0, P},    {"tgh_g0.bin", 0x8000, 0, G},  {"tgh_g1.bin", 0x8000, 0, G},
    {"tgh_g2.bin", 0x8000, 0, G},  {"tgh_g3.bin", 0x8000, 0, G},  {"tgh_n0.bin", 0x4000, 0, G},
    {"tgh_n1.bin", 0x4000, 0, G},  {"tgh_n2.bin", 0x4000, 0, G},  {"tgh_n3.bin", 0x4000, 0, G},
    {"tgh_n4.bin", 0x4000, 0, G},  {"tgh_n5.bin", 0x4000, 0, G},  {"tgh_n6.bin", 0x4000, 0, G},
    {"tgh_n7.bin", 0x4000, 0, G},  {"tgh_snd.bin", 0x8000, 0, S},
};

int GhoulsInit() {
  nCpsBoardGen = 1;
  nCpsProgramSize = 0x100000;
  nCpsGfxSize = 0x300000;
  nCpsSoundProgramSize = 0x10000;
  bCpsQuirkGhouls = 1;
  if (CpsEngineAlloc() != 0) return 1;
  if (EmuLoadRom(pCpsProgram, 0, 1) != 0) return 1;
  // The ROM holds words in 68000 byte order; swapping its 0x800 bytes gives the host order the
  // engine reads.
  EmuByteSwap(pCpsProgram, 0x800);
  CpsGfxLoadWide4(pCpsGfx, 1);
  CpsGfxLoadNarrow8(pCpsGfx + 0x200000, 5);
  nCpsPenMaskReg[0] = 0x68;
  nCpsPenMaskReg[1] = 0x6A;
  nCpsPenMaskReg[2] = 0x6C;
  nCpsPenMaskReg[3] = 0x6E;
  EmuLoadRom(pCpsSoundProgram, 13, 1);
  return 0;
}

// tpang3 ----------------------------------------------------------------------

constexpr EmuRomInfo kPang3Roms[] = {
    {"tp3_p.bin", 0x800, 0, P},      {"tp3_g0.bin", 0x200000, 0, G}, {"tp3_g1.bin", 0x200000, 0, G},
    {"tp3_snd.bin", 0x8000, 0, S},   {"tp3_o.bin", 0x40000, 0, S},
};

int Pang3Init() {
  nCpsBoardGen = 1;
  nCpsProgramSize = 0x100000;
  // Twice the 4 MB in the two ROMs, because the Split2 loader also writes into the next 4 MB.
  nCpsGfxSize = 0x800000;
  nCpsSoundProgramSize = 0x10000;
  nCpsOkiSampleSize = 0x40000;
  bCpsEepromPort = 1;
  if (CpsEngineAlloc() != 0) return 1;
  // The image served here is already word-swapped, so it loads as it is.
  if (EmuLoadRom(pCpsProgram, 0, 1) != 0) return 1;
  CpsGfxLoadSplit2(pCpsGfx, 1);
  nCpsLayerCtrlReg = 0x66;
  EmuLoadRom(pCpsSoundProgram, 3, 1);
  EmuLoadRom(pCpsOkiSamples, 4, 1);
  bCpsFastSoundIrq = 1;
  return 0;
}

// tslam -----------------------------------------------------------------------

constexpr EmuRomInfo kSlamRoms[] = {
    {"tsl_p0.bin", 0x400, 0, P},      {"tsl_p1.bin", 0x400, 0, P},     {"tsl_g0.bin", 0x200000, 0, G},
    {"tsl_g1.bin", 0x200000, 0, G},   {"tsl_snd.bin", 0x8000, 0, S},  {"tsl_q0.bin", 0x80000, 0, S},
    {"tsl_q1.bin", 0x80000, 0, S},
};

int SlamInit() {
  nCpsBoardGen = 1;
  nCpsProgramSize = 0x100000;
  nCpsGfxSize = 0x400000;
  nCpsSoundProgramSize = 0x40000;
  nCpsQsndSampleSize = 0x100000;
  bCpsQsndBoard = 1;
  bCpsQuirkSlammast = 1;
  if (CpsEngineAlloc() != 0) return 1;
  if (LoadPair(0, 0) != 0) return 1;
  CpsGfxLoadQuarters(pCpsGfx, 2);
  EmuLoadRom(pCpsSoundProgram, 4, 1);
  EmuLoadRom(pCpsSoundImage68k, 4, 1);
  for (int j = 0; j < 2; ++j) EmuLoadRom(pCpsQsndSamples + j * 0x80000, 5 + j, 1);
  return 0;
}

// tcps2 -----------------------------------------------------------------------

constexpr EmuRomInfo kCps2Roms[] = {
    {"tc2_x.bin", 0x80000, 0, P},    {"tc2_p0.bin", 0x80000, 0, P},  {"tc2_p1.bin", 0x80000, 0, P},
    {"tc2_g0.bin", 0x100000, 0, G},   {"tc2_g1.bin", 0x100000, 0, G},  {"tc2_g2.bin", 0x100000, 0, G},
    {"tc2_g3.bin", 0x100000, 0, G},   {"tc2_snd.bin", 0x8000, 0, S},  {"tc2_q0.bin", 0x80000, 0, S},
    {"tc2_q1.bin", 0x80000, 0, S},
};

int Cps2Init() {
  nCpsBoardGen = 2;
  nCpsProgramSize = 0x100000;
  nCpsOpcodeSize = 0x80000;
  nCpsGfxSize = 0x800000;
  nCpsSoundProgramSize = 0x20000;
  nCpsQsndSampleSize = 0x100000;
  if (CpsEngineAlloc() != 0) return 1;
  for (int k = 0; k < 2; ++k) {
    // ROM 0 is the XOR table, so the program is ROMs 1 and 2, at 0 and 0x80000.
    if (EmuLoadRom(pCpsProgram + k * 0x80000, 1 + k, 1) != 0) return 1;
  }
  // Copy before the XOR load, which works on the copy: pCpsProgram keeps its data, and pCpsOpcodes
  // gets the first 0x80000 bytes combined with ROM 0. A table of zeros leaves the two equal.
  std::memcpy(pCpsOpcodes, pCpsProgram, static_cast<std::size_t>(nCpsOpcodeSize));
  if (EmuXorLoadRom(pCpsOpcodes, 0, 1) != 0) return 1;
  CpsGfxLoadCps2(pCpsGfx, 3);
  EmuLoadRom(pCpsSoundProgram, 7, 1);
  for (int j = 0; j < 2; ++j) EmuLoadRom(pCpsQsndSamples + j * 0x80000, 8 + j, 1);
  // Runs once both sample ROMs are in, as it swaps the whole 0x100000 bytes.
  EmuByteSwap(pCpsQsndSamples, nCpsQsndSampleSize);
  return 0;
}

}  // namespace

// A const at namespace scope is local by default; the extern declarations in the header give these
// external linkage.
const EmuDriver CpsTestCps1 =
    Descriptor("tcps1", "CPS1 test set with stars", "CPS1", RomInfo<kCps1Roms>, RomName<kCps1Roms>, Cps1Init);
const EmuDriver CpsTestGhouls = Descriptor("tghouls", "CPS1 test set without sample ROMs", "CPS1",
                                           RomInfo<kGhoulsRoms>, RomName<kGhoulsRoms>, GhoulsInit);
const EmuDriver CpsTestPang3 = Descriptor("tpang3", "CPS1 test set with the EEPROM port", "CPS1",
                                          RomInfo<kPang3Roms>, RomName<kPang3Roms>, Pang3Init);
const EmuDriver CpsTestSlam = Descriptor("tslam", "QSound CPS1 test set", "CPS1", RomInfo<kSlamRoms>,
                                         RomName<kSlamRoms>, SlamInit);
const EmuDriver CpsTestCps2 =
    Descriptor("tcps2", "CPS2 test set", "CPS2", RomInfo<kCps2Roms>, RomName<kCps2Roms>, Cps2Init);

// Built afresh on each call, so a caller may replace entries in its own copy, as ListWith does.
std::vector<const EmuDriver*> CpsTestDrivers() {
  return {&CpsTestCps1, &CpsTestGhouls, &CpsTestPang3, &CpsTestSlam, &CpsTestCps2};
}

}  // namespace zvtest
