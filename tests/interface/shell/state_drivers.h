// A small driver list for the save-state and recording tests: sets whose
// scans offer a battery-backed area and a running-state area, whose frames
// follow their inputs and draw and sound from their memory, a set with a
// 32-character short name and one that offers nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/emu.h"
#include "support/test_drivers.h"

namespace zvshell {

struct StateMachine {
  uint8_t nvram[24];
  uint8_t ram[200];
  uint8_t inputs[4];  // coin, start, analog, DIP
  uint32_t frames;
};
// The memory of the running test set.
StateMachine& TestMachine();
// The version the sets' scans give as their minimum (both passes).
extern int32_t nTestMinVersion;
// Input 3 of every set has no byte; inputs 0, 1, 2 and 4 are the bytes of
// TestMachine().inputs.
inline constexpr int TestInputCount = 5;

// The one ROM of "gamma", "gamma.bin" in "gamma.zip", and the extra area
// its scan offers after the others.
std::vector<uint8_t> GammaRom();
uint8_t* GammaBank();
inline constexpr int GammaBankLen = 16;

// Installs "alpha", "beta", the 32-character "abcdefghijklmnopqrstuvwxyz012345",
// "hollow" (offers no areas), "volatile" (no battery-backed area), the
// vertical "upright" (20 x 12) and "gamma" (an essential ROM its init fails
// without, and one more running-state area than the others), in that order.
class StateDrivers {
 public:
  StateDrivers();
  ~StateDrivers();
  StateDrivers(const StateDrivers&) = delete;
  StateDrivers& operator=(const StateDrivers&) = delete;
  // Selects and starts a set as the shell's running game, without the
  // shell's game start.
  void Run(const char* name);
  void Stop();
  // One frame, drawn into a 32-bit image and sounding into a buffer.
  void Frame();
  std::vector<uint32_t> image;
  std::vector<int16_t> sound;

 private:
  std::unique_ptr<zvtest::DriverListScope> scope_;
};

}  // namespace zvshell
