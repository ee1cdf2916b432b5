// The descriptors the program runs with. Each board library offers its
// descriptors as one list (drivers/<board>_sets.h); the program's driver list
// takes from them the sets of EmuListedShortNames, in that order. A listed
// name no board builds, or one built twice, stops the program before main
// with the names at fault: the driver-list test shows the same faults.
#include "boards/built_drivers.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boards/cave/drivers/cave_sets.h"
#include "boards/cps/drivers/cps1_sets.h"
#include "boards/cps/drivers/cps2_sets.h"
#include "boards/rainbow/drivers/rainbow_sets.h"
#include "boards/toaplan/drivers/toa_sets.h"
#include "core/emu.h"

std::span<const EmuSetList> BuiltBoardSets() {
  static const EmuSetList boards[] = {Cps1Sets(), Cps2Sets(), ToaSets(), CaveSets(), RainbowSets()};
  return boards;
}

namespace {

// The listed sets and the closing NULL; never destroyed, so the list stays
// valid for destructors run at exit.
const EmuDriver* gListed[EmuListedDriverCount + 1];

// Installed during static initialisation, over the core's empty list; a test
// may still install a list of its own before EmuLibInit.
[[maybe_unused]] const bool bInstalled = [] {
  std::vector<const EmuDriver*> list;
  const std::string faults = EmuKitListSets(BuiltBoardSets(), EmuListedShortNames, list);
  if (!faults.empty() || list.size() != EmuListedDriverCount) {
    std::fprintf(stderr, "The driver list does not match the built sets:\n%s", faults.c_str());
    std::abort();
  }
  for (std::size_t i = 0; i < list.size(); ++i) gListed[i] = list[i];
  gListed[list.size()] = nullptr;
  pEmuDriverList = gListed;
  nEmuDriverListLen = static_cast<uint32_t>(list.size());
  return true;
}();

}  // namespace
