// Helpers of the whole-render regression tests: a 64-bit FNV-1a hash over the
// bytes of what a chip rendered and left, and a small LCG that drives the
// tests' set-ups the same way on every run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvtest {

struct OutputHash {
  uint64_t h = 0xCBF29CE484222325ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (std::size_t i = 0; i < n; i++) h = (h ^ b[i]) * 0x100000001B3ull;
  }
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof(v));
  }
};

struct Lcg {
  uint32_t x;
  uint32_t Next() {
    x = x * 1664525 + 1013904223;
    return x >> 8;
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

}  // namespace zvtest
