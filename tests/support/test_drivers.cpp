/*
 * Swaps the global driver list for a test's own and selects from it by name. The scope keeps its
 * own vector, since pEmuDriverList points into that storage until the destructor runs.
 */
#include "support/test_drivers.h"

#include <cstring>

namespace zvtest {

DriverListScope::DriverListScope(std::vector<const EmuDriver*> list)
    : list_(std::move(list)), savedList_(pEmuDriverList), savedLen_(nEmuDriverListLen) {
  pEmuDriverList = list_.data();
  nEmuDriverListLen = static_cast<uint32_t>(list_.size());
  EmuLibInit();
  nEmuActiveDriver = EmuNoDriver;
}

DriverListScope::~DriverListScope() {
  nEmuActiveDriver = EmuNoDriver;
  // The library is shut down while the test's list is still installed; only then does the old list
  // return.
  EmuLibExit();
  pEmuDriverList = savedList_;
  nEmuDriverListLen = savedLen_;
  pEmuRomLoadHook = nullptr;
  pEmuAreaHook = EmuDefaultAreaHook;
  bForce60Hz = 0;
  nEmuFrameRate = 6000;
}

bool SelectDriver(const char* shortName) {
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    if (std::strcmp(pEmuDriverList[i]->szShortName, shortName) == 0) {
      nEmuActiveDriver = i;
      return true;
    }
  }
  return false;
}

}  // namespace zvtest
