// A small driver list for tests of the driver interface and of anything that
// loads ROMs or scans state through it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/emu.h"

namespace zvtest {

// Installs a driver list for the test's lifetime and restores the previous
// one (and the library state) afterwards.
class DriverListScope {
 public:
  explicit DriverListScope(std::vector<const EmuDriver*> list);
  ~DriverListScope();
  DriverListScope(const DriverListScope&) = delete;
  DriverListScope& operator=(const DriverListScope&) = delete;

 private:
  std::vector<const EmuDriver*> list_;
  const EmuDriver* const* savedList_;
  uint32_t savedLen_;
};

// Selects a driver by short name; returns false when it is not in the list.
bool SelectDriver(const char* shortName);

}  // namespace zvtest
