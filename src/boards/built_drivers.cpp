// The descriptors the program runs with. A board library offers its drivers'
// descriptors through a header of its drivers/ folder; they join the table
// below in the order of EmuListedShortNames (the driver-list test checks the
// order, the names and each descriptor's tables).
#include <iterator>

#include "boards/rainbow/drivers/rainbow_drivers.h"
#include "core/emu.h"

namespace {

constexpr const EmuDriver* kBuiltDrivers[] = {
    &RainbowDriver,
    nullptr,  // end of the list
};

// Installed during static initialisation, over the core's empty list; a test
// may still install a list of its own before EmuLibInit.
[[maybe_unused]] const bool bInstalled = [] {
  pEmuDriverList = kBuiltDrivers;
  nEmuDriverListLen = static_cast<uint32_t>(std::size(kBuiltDrivers) - 1);
  return true;
}();

}  // namespace
