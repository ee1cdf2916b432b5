// The board test kit's CPS sets: small test-only drivers (never in the
// user's driver list) whose inits configure the CPS engine the way real sets
// of their kind do, with small ROMs. Install them with DriverListScope and
// serve their ROMs with RomImages.
//
//   "tcps1"    CPS1 with stars (as forgottn): program pair 0, 1 at 0; Wide4 2
//              at 0 and stars 2; sound 6; OKIM6295 samples 7, 8
//   "tghouls"  CPS1 without sample ROMs (as ghouls): program word 0 at 0, then
//              swapped; Wide4 1 at 0, Narrow8 5 at 0x200000; sound 13
//   "tpang3"   CPS1 with the EEPROM port (as pang3): program word 0 at 0;
//              Split2 1; sound 3; samples 4; fast sound IRQ
//   "tslam"    QSound CPS1 with the 68000 sound image (as slammast): program
//              pair 0, 1 at 0; Quarters 2; sound 4 (also the 68000 image);
//              QSound samples 5, 6
//   "tcps2"    CPS2: XOR table 0, program 1, 2; Cps2 3 at 0 (1 MB ROMs); sound 7; QSound
//              samples 8, 9, then the sample words swapped
//
// Each init stops where a real one starts the engine, so its regions can be
// read back; each exit frees the block and clears what the init set.
#pragma once

#include <vector>

#include "core/emu.h"

namespace zvtest {

extern const EmuDriver CpsTestCps1;
extern const EmuDriver CpsTestGhouls;
extern const EmuDriver CpsTestPang3;
extern const EmuDriver CpsTestSlam;
extern const EmuDriver CpsTestCps2;

std::vector<const EmuDriver*> CpsTestDrivers();

}  // namespace zvtest
