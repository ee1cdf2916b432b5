/*
 * Brings up one test set in a fixed order: install the driver list, select the driver, serve its
 * ROMs, run its init, let the caller adjust the configuration, then start the engine. A failure at
 * one step skips the later ones and leaves their results at -1, so Ok() is false. Frames then
 * steps the engine, and destruction stops it before the set's exit.
 */
#include "support/cps_engine_run.h"

#include <cstring>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_run.h"
#include "core/emu.h"
#include "support/cps_sound_standin.h"
#include "support/cps_test_drivers.h"
#include "support/fixtures.h"

namespace zvtest {
void CpsServeProgram(RomImages& roms, const char* name) {
  if (std::strcmp(name, "tcps1") == 0 || std::strcmp(name, "tslam") == 0) {
    roms.Set(0, ReadFixture("cps_board.even"));
    roms.Set(1, ReadFixture("cps_board.odd"));
    // Tells tslam from tcps1, where ROM 4 holds graphics.
    if (name[1] == 's') roms.Set(4, {0xA5, 0x5A});  // the sound program, also the 68000's image
  } else if (std::strcmp(name, "tghouls") == 0) {
    roms.Set(0, ReadFixture("cps_board.bin"));  // the init swaps it
  } else if (std::strcmp(name, "tpang3") == 0) {
    roms.Set(0, ReadFixture("cps_board_word.swap"));
  } else if (std::strcmp(name, "tcps2") == 0) {
    std::vector<uint8_t> program = ReadFixture("cps_board_word.swap");
    program.resize(0x80000);
    roms.Set(0, std::vector<uint8_t>(0x80000, 0));  // an XOR table of zeros: opcodes as the program
    roms.Set(1, std::move(program));
    roms.Set(2, std::vector<uint8_t>(0x80000, 0));
  }
}

bool CpsEngineRun::HaveProgram() {
  return !ReadFixture("cps_board.bin").empty() && !ReadFixture("cps_board_word.swap").empty();
}

namespace {

std::vector<const EmuDriver*> ListWith(EmuDriver& renamed, const char* shortName, const char* runAs) {
  std::vector<const EmuDriver*> list = CpsTestDrivers();
  if (!runAs) return list;
  for (const EmuDriver*& d : list) {
    if (std::strcmp(d->szShortName, shortName) == 0) {
      renamed = *d;
      renamed.szShortName = runAs;
      d = &renamed;
    }
  }
  return list;
}

}  // namespace

// renamed_ is declared ahead of scope_, so it exists when ListWith fills it and outlives the scope
// whose list points to it.
CpsEngineRun::CpsEngineRun(const char* shortName, const std::function<void()>& beforeStart, const char* runAs)
    : scope_(ListWith(renamed_, shortName, runAs)) {
  if (!SelectDriver(runAs ? runAs : shortName)) return;
  // The ROMs follow shortName even under runAs, since the renamed driver keeps its own ROM table.
  CpsServeProgram(roms_, shortName);
  initResult_ = EmuDrvInit();
  if (initResult_ != 0) return;
  if (beforeStart) beforeStart();
  startResult_ = CpsEngineStart();
}

CpsEngineRun::~CpsEngineRun() {
  CpsEngineStop();
  EmuDrvExit();
  pEmuDraw = nullptr;
}

void CpsEngineRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (nCpsBoardGen == 2) {
      CpsFrameCps2();
    } else {
      CpsFrameCps1();
    }
  }
}

}  // namespace zvtest
