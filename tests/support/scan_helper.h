// Save-state round trips for unit tests: measure, save into a buffer and load
// back through pEmuAreaHook, the way the front-end's state code drives a scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/emu.h"

namespace zvtest {

// A scan under test: called once per pass with the pass's action and pnMin.
using ScanFn = std::function<void(int nAction, int* pnMin)>;

// What a measuring pass saw.
struct ScanMeasure {
  std::size_t nBytes = 0;
  std::vector<std::string> names;  // area names in hand-over order
  int nMin = -1;                   // last value stored through pnMin, -1 if none
};

// passes: EmuScanVolatile, EmuScanNonVolatile or both (non-volatile runs first,
// as the state code does).
ScanMeasure Measure(const ScanFn& scan, int passes);
std::vector<uint8_t> Save(const ScanFn& scan, int passes);
// Loads the bytes back; returns false (with a gtest failure) when the scan asks
// for a different number of bytes than the buffer holds.
bool Load(const ScanFn& scan, int passes, const std::vector<uint8_t>& bytes);

// Folder of the external test data, or "" when it is absent.
std::string TestDataDir();

}  // namespace zvtest
