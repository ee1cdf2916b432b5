// Every CPS2 set started on ROMs served by the test: with zero-filled ROMs
// of the table's lengths it runs frames with sound and a frame buffer and
// measures its state; with patterned ROMs its regions hold what the set's
// file loads where, the opcode copy the program XOR the XOR tables.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/drivers/cps2_sets.h"
#include "cps2_roms.h"
#include "core/emu.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace {

using cps2test::Cps2Roms;

// Per driver file, named after its root set: XOR tables, program ROMs,
// graphics region, sample region, sample ROMs.
struct FileLayout {
  int nXor, nProgram;
  int32_t nGfx, nSamples;
  int nSampleRoms;
};
const std::map<std::string, FileLayout> kFiles = {
    {"armwar", {2, 8, 0x1800000, 0x400000, 2}},   {"batcir", {4, 7, 0x1000000, 0x400000, 2}},
    {"cscluba", {4, 5, 0x800000, 0x400000, 2}},   {"ddsom", {2, 8, 0x1800000, 0x400000, 2}},
    {"dimahoo", {1, 4, 0x1000000, 0x800000, 2}},  {"dstlk", {2, 8, 0x1400000, 0x400000, 2}},
    {"ecofghtr", {4, 4, 0xC00000, 0x400000, 2}},  {"mshvsf", {2, 8, 0x2000000, 0x800000, 2}},
    {"megaman2", {2, 3, 0x800000, 0x400000, 2}},  {"ringdest", {3, 6, 0x1200000, 0x400000, 2}},
    {"19xx", {4, 5, 0x1000000, 0x400000, 2}},     {"avsp", {2, 4, 0x1000000, 0x400000, 2}},
    {"cybots", {2, 8, 0x2000000, 0x400000, 2}},   {"ddtod", {3, 5, 0xC00000, 0x400000, 2}},
    {"gigawing", {2, 3, 0x1000000, 0x800000, 2}}, {"msh", {2, 8, 0x2000000, 0x400000, 2}},
    {"mvsc", {2, 8, 0x2000000, 0x800000, 2}},     {"nwarr", {3, 8, 0x2000000, 0x400000, 2}},
    {"qndream", {1, 4, 0x800000, 0x400000, 2}},   {"sfa", {1, 4, 0x800000, 0x400000, 2}},
    {"sfa2", {2, 6, 0x1400000, 0x400000, 2}},     {"sfa3", {2, 8, 0x2000000, 0x800000, 2}},
    {"sgemf", {1, 5, 0x1400000, 0x800000, 2}},    {"spf2t", {1, 2, 0x400000, 0x400000, 2}},
    {"ssf2", {5, 5, 0xC00000, 0x400000, 8}},      {"ssf2t", {6, 7, 0x1000000, 0x400000, 2}},
    {"vhunt2", {2, 8, 0x2000000, 0x800000, 2}},   {"vsav", {2, 8, 0x2000000, 0x800000, 2}},
    {"vsav2", {2, 8, 0x2000000, 0x800000, 2}},    {"xmcota", {2, 8, 0x2000000, 0x400000, 2}},
    {"xmvsf", {2, 7, 0x2000000, 0x400000, 2}},
};

// The root set of a set's file: the file's sets share one init. (The ssf2t
// sets name ssf2 as their parent but have a file and an init of their own.)
std::string FileOf(const EmuDriver& d) {
  for (const EmuDriver* root : Cps2Sets()) {
    if (root->pInit == d.pInit && kFiles.count(root->szShortName)) return root->szShortName;
  }
  return "";
}

class Cps2Set : public ::testing::TestWithParam<const EmuDriver*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zvtest::SelectDriver(GetParam()->szShortName));
    file_ = FileOf(*GetParam());
    ASSERT_EQ(kFiles.count(file_), 1u) << "no file for " << GetParam()->szShortName;
  }
  void TearDown() override { EmuDrvExit(); }

  zvtest::DriverListScope scope_{cps2test::AllCps2Sets()};
  std::string file_;
};

TEST_P(Cps2Set, RunsFramesWithSoundAndStateOnZeroRoms) {
  Cps2Roms roms;
  ASSERT_EQ(EmuDrvInit(), 0);

  std::vector<uint8_t> frame(384 * 384 * 4, 0);
  std::vector<int16_t> sound(2 * 800, 0);
  pEmuDraw = frame.data();
  nEmuPitch = 384 * 4;
  nVidBytesPerPixel = 4;
  nEmuSoundRate = 44100;
  nEmuSoundLen = 44100 * 100 / 5900;
  pEmuSoundOut = sound.data();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EmuDrvFrame(), 0);
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
  nEmuSoundRate = 0;
  nEmuSoundLen = 0;

  const zvtest::ScanMeasure measured = zvtest::Measure(
      [](int nAction, int* pnMin) { EmuAreaScan(nAction, pnMin); }, EmuScanVolatile | EmuScanNonVolatile);
  EXPECT_GT(measured.nBytes, 0u);

  EXPECT_EQ(EmuDrvExit(), 0);
  EXPECT_EQ(nCpsBoardGen, 0);
  EXPECT_EQ(nCpsProgramSize | nCpsOpcodeSize | nCpsGfxSize | nCpsSoundProgramSize | nCpsQsndSampleSize, 0);
  EXPECT_EQ(bCpsQuirkSsf2t | bCpsQuirkXmcota, 0);
}

uint8_t Pattern(int index, uint32_t offset) {
  return static_cast<uint8_t>(index * 37 + offset * 13 + (offset >> 9));
}

TEST_P(Cps2Set, LoadsEachRegionAsItsFileGives) {
  const FileLayout& f = kFiles.at(file_);
  Cps2Roms roms(Pattern);
  ASSERT_EQ(EmuDrvInit(), 0);

  ASSERT_EQ(nCpsOpcodeSize, f.nXor * 0x80000);
  if (!(GetParam()->nFlags & EmuFlagWorking)) {
    // A set the list does not offer: its XOR tables are found by name alone.
    for (int k = 0; k < f.nXor; ++k) {
      EmuRomInfo ri{};
      ASSERT_EQ(EmuDrvGetRomInfo(&ri, k), 0);
      EXPECT_EQ(ri.nCrc, 0u) << "XOR table " << k;
    }
  }
  ASSERT_EQ(nCpsProgramSize, f.nProgram * 0x80000);
  EXPECT_EQ(nCpsGfxSize, f.nGfx);
  ASSERT_EQ(nCpsQsndSampleSize, f.nSamples);

  // The program plain, in file order; the opcode copy its first tables'
  // worth, each byte XOR the table of its slice.
  for (int k = 0; k < f.nProgram; ++k) {
    const std::vector<uint8_t> rom = roms.Bytes(f.nXor + k);
    ASSERT_EQ(std::memcmp(pCpsProgram + k * 0x80000, rom.data(), rom.size()), 0) << "program ROM " << k;
  }
  for (int k = 0; k < f.nXor; ++k) {
    const std::vector<uint8_t> table = roms.Bytes(k);
    const uint8_t* plain = pCpsProgram + k * 0x80000;
    const uint8_t* opcodes = pCpsOpcodes + k * 0x80000;
    int wrong = 0;
    for (uint32_t i = 0; i < 0x80000; ++i) wrong += opcodes[i] != (plain[i] ^ table[i]);
    EXPECT_EQ(wrong, 0) << "XOR table " << k;
  }

  // Samples in file order, the two bytes of each word exchanged but in ssf2.
  // The samples are the last records of the table.
  int count = 0;
  while (EmuDrvGetRomInfo(nullptr, count) == 0) ++count;
  const int sampleFirst = count - f.nSampleRoms;
  const bool swapped = file_ != "ssf2";
  const uint32_t step = static_cast<uint32_t>(f.nSamples / f.nSampleRoms);
  for (int k = 0; k < f.nSampleRoms; ++k) {
    const std::vector<uint8_t> rom = roms.Bytes(sampleFirst + k);
    ASSERT_EQ(rom.size(), step);
    int wrong = 0;
    for (uint32_t j = 0; j < step; ++j) wrong += pCpsQsndSamples[k * step + j] != rom[swapped ? j ^ 1 : j];
    EXPECT_EQ(wrong, 0) << "sample ROM " << k;
  }

  const bool scroll3AtZero = file_ == "ssf2" || file_ == "ssf2t";
  EXPECT_EQ(nCpsScroll3GfxBase, scroll3AtZero ? 0 : 0x800000);
  EXPECT_EQ(bCpsQuirkSsf2t, file_ == "ssf2t" ? 1 : 0);
  EXPECT_EQ(bCpsQuirkXmcota, file_ == "xmcota" ? 1 : 0);

  EXPECT_EQ(EmuDrvExit(), 0);
  EXPECT_EQ(bCpsQuirkSsf2t | bCpsQuirkXmcota, 0);
}

std::string SetName(const ::testing::TestParamInfo<const EmuDriver*>& info) {
  std::string name = info.param->szShortName;
  return "set_" + name;
}

INSTANTIATE_TEST_SUITE_P(EveryCps2Set, Cps2Set, ::testing::ValuesIn(cps2test::AllCps2Sets()), SetName);

}  // namespace
