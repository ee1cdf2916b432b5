// The mix buffers of the sample chips: 32-bit accumulators that the chips
// render into (whether or not the caller gave an output) and that only grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// Makes buf hold at least n entries, the new ones 0; false, with buf as it
// was, when the memory cannot be had.
inline bool AudGrowMix(std::vector<int32_t>& buf, std::size_t n) {
  if (n <= buf.size()) return true;
  try {
    buf.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
