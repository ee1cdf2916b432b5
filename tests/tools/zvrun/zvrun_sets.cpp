/*
 * Turns the two CPS test drivers into whole drivers the tool can run, and builds the ROM images
 * they load. Whole copies a base driver and replaces its entry points; RomInfo then reports CRCs
 * computed from the same ZvrunSetRom images that the tests write to disk, so the two agree.
 * ZvrunInstallSets publishes the pair through the global driver list.
 */
#include "zvrun_sets.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/cps_state.h"
#include "boards/cps/cps_video.h"
#include "core/emu.h"
#include "support/cps_test_drivers.h"
#include "support/fixtures.h"

namespace zvtest {
namespace {

const EmuDriver* Base(int set) { return set == 0 ? &CpsTestGhouls : &CpsTestCps2; }
const char* Name(int set) { return set == 0 ? "tghouls" : "tcps2"; }

template <int Set>
int RomInfo(EmuRomInfo* out, unsigned i) {
  EmuRomInfo ri{};
  if (Base(Set)->pGetRomInfo(&ri, i) != 0) return 1;
  if (out) {
    *out = ri;
    // Each Set has its own cache, where zero means not computed yet. ZvrunSetRom asks the base
    // driver and not this wrapper, so the call does not come back here.
    static std::array<uint32_t, 32> crcs{};
    if (i < crcs.size() && ri.nType != 0) {
      if (crcs[i] == 0) {
        const std::vector<uint8_t> image = ZvrunSetRom(Name(Set), static_cast<int>(i));
        crcs[i] = static_cast<uint32_t>(crc32(0, image.data(), static_cast<uInt>(image.size())));
      }
      out->nCrc = crcs[i];
    }
  }
  return 0;
}

template <int Set>
int Init() {
  if (Base(Set)->pInit() != 0) return 1;
  // If the engine does not start, the board already set up is taken down before the failure is
  // returned.
  if (CpsEngineStart() != 0) {
    Base(Set)->pExit();
    return 1;
  }
  return 0;
}

template <int Set>
int Exit() {
  // The reverse of Init: the engine stops before the board goes.
  CpsEngineStop();
  return Base(Set)->pExit();
}

template <int Set>
EmuDriver Whole() {
  EmuDriver d = *Base(Set);
  d.pGetRomInfo = RomInfo<Set>;
  d.pInit = Init<Set>;
  d.pExit = Exit<Set>;
  d.pFrame = Set == 0 ? CpsFrameCps1 : CpsFrameCps2;
  d.pRedraw = CpsRedrawFrame;
  d.pAreaScan = CpsScanState;
  return d;
}

const EmuDriver kSets[2] = {Whole<0>(), Whole<1>()};
const EmuDriver* const kList[2] = {&kSets[0], &kSets[1]};

}  // namespace

void ZvrunInstallSets() {
  pEmuDriverList = kList;
  nEmuDriverListLen = 2;
}

std::vector<uint8_t> ZvrunSetRom(const std::string& shortName, int index) {
  const int set = shortName == "tghouls" ? 0 : shortName == "tcps2" ? 1 : -1;
  if (set < 0) return {};
  EmuRomInfo ri{};
  if (Base(set)->pGetRomInfo(&ri, static_cast<unsigned>(index)) != 0) return {};
  std::vector<uint8_t> image;
  const int soundProgram = set == 0 ? 13 : 7;
  if (set == 0 && index == 0) {
    image = ReadFixture("cps_machine.bin");  // the init swaps it
  } else if (set == 1 && index == 1) {
    image = ReadFixture("cps_machine.swap");
  } else if (index == soundProgram) {
    image = ReadFixture(set == 0 ? "psnd_play.bin" : "qsnd_play.bin");
  } else if (set == 1 && (index == 0 || index == 2)) {
    image.assign(ri.nLen, 0);  // an XOR table of zeros: the opcodes are the program
  } else {
    // Graphics and samples: a fixed pattern, three bytes in four zero so
    // that the layers show through one another.
    image.resize(ri.nLen);
    // The index moves the seed by 977 a step, so ROMs of a set start from different seeds;
    // unsigned wrap-around keeps the bytes the same in every run.
    uint32_t x = 0x1234567u + static_cast<uint32_t>(index) * 977u;
    for (uint8_t& b : image) {
      x = x * 1664525u + 1013904223u;
      b = (x >> 12) & 3 ? 0 : static_cast<uint8_t>(x >> 24);
    }
  }
  // Fixtures are padded with zeros or cut to the length the ROM list declares.
  image.resize(ri.nLen);
  return image;
}

std::vector<std::string> ZvrunSetRomNames(const std::string& shortName) {
  const int set = shortName == "tghouls" ? 0 : 1;
  std::vector<std::string> names;
  char* name = nullptr;
  for (unsigned i = 0; Base(set)->pGetRomName(&name, i, 0) == 0; ++i) names.emplace_back(name);
  return names;
}

}  // namespace zvtest
