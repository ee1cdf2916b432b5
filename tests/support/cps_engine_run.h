// Runs the CPS engine on one of the kit's test sets (cps_test_drivers.h)
// with the board fixture program (tests/fixtures/cps/cps_board.s) as its
// 68000 program and the sound-board stand-in (cps_sound_standin.h).
#pragma once

#include <functional>
#include <memory>

#include "core/emu.h"
#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace zvtest {

class CpsEngineRun {
 public:
  // Selects the set and runs its init; `beforeStart` may change the
  // configuration before CpsEngineStart. Check Ok() (a missing fixture
  // skips, see HaveProgram).
  // With `runAs`, the set runs under that short name (for the behaviour the
  // engine picks by name).
  explicit CpsEngineRun(const char* shortName, const std::function<void()>& beforeStart = {},
                        const char* runAs = nullptr);
  ~CpsEngineRun();  // CpsEngineStop and the set's exit
  CpsEngineRun(const CpsEngineRun&) = delete;
  CpsEngineRun& operator=(const CpsEngineRun&) = delete;

  bool Ok() const { return initResult_ == 0 && startResult_ == 0; }
  int InitResult() const { return initResult_; }
  int StartResult() const { return startResult_; }
  // Runs the set's frame loop n times.
  void Frames(int n);

  static bool HaveProgram();

 private:
  EmuDriver renamed_{};
  DriverListScope scope_;
  RomImages roms_;
  int initResult_ = -1;
  int startResult_ = -1;
};

// Serves the fixture program as the set's program ROMs ("tslam" also gets a
// two-byte sound program, 0xA5 0x5A, which is its 68000 sound image too).
void CpsServeProgram(RomImages& roms, const char* shortName);

// The 68000 byte at address a of a host-order area.
inline uint8_t Byte68k(const uint8_t* area, uint32_t a) { return area[a ^ 1]; }

}  // namespace zvtest
