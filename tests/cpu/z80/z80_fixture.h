// Test bench for the Z80: 64 KB of RAM mapped for reads, writes and fetches,
// board handlers that log every call (and serve an optional handler area from
// the same RAM), and helpers to place code and set registers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cpu/z80/z80.h"
#include "cpu/z80/z80_debug.h"

namespace z80test {

struct BusEvent {
  char kind;  // 'r' read, 'w' write, 'i' port in, 'o' port out
  uint16_t address;
  uint8_t value;
  bool operator==(const BusEvent&) const = default;
};

inline std::vector<uint8_t> gRam(0x10000);
inline std::vector<BusEvent> gEvents;
inline std::vector<uint8_t> gPortValues;  // values handed to successive port inputs
inline std::size_t gNextPort = 0;
inline void (*gOnWrite)(uint16_t, uint8_t) = nullptr;  // extra action of the write handler
inline void (*gOnIn)(uint16_t) = nullptr;              // extra action of the input handler

inline uint8_t LogRead(uint16_t a) {
  gEvents.push_back({'r', a, gRam[a]});
  return gRam[a];
}
inline void LogWrite(uint16_t a, uint8_t v) {
  gEvents.push_back({'w', a, v});
  gRam[a] = v;
  if (gOnWrite) gOnWrite(a, v);
}
inline uint8_t LogIn(uint16_t p) {
  const uint8_t v = gNextPort < gPortValues.size() ? gPortValues[gNextPort++] : 0xFF;
  gEvents.push_back({'i', p, v});
  if (gOnIn) gOnIn(p);
  return v;
}
inline void LogOut(uint16_t p, uint8_t v) { gEvents.push_back({'o', p, v}); }

inline uint16_t Pair(uint8_t hi, uint8_t lo) { return Z80DebugPair(hi, lo); }
inline uint16_t HL() { return Z80DebugGet(Z80Reg::HL); }
inline uint16_t BC() { return Z80DebugGet(Z80Reg::BC); }
inline uint16_t DE() { return Z80DebugGet(Z80Reg::DE); }
inline void SetHL(uint16_t v) { Z80DebugSet(Z80Reg::HL, v); }
inline void SetBC(uint16_t v) { Z80DebugSet(Z80Reg::BC, v); }
inline void SetDE(uint16_t v) { Z80DebugSet(Z80Reg::DE, v); }

class Z80Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(gRam.begin(), gRam.end(), 0);
    gEvents.clear();
    gPortValues.clear();
    gNextPort = 0;
    gOnWrite = nullptr;
    gOnIn = nullptr;
    MapFlatRam();
    Z80Reset();
    Z80SetIrq(-1);
    KobzRegs.nSP = 0xF000;
  }
  void TearDown() override {
    Z80Exit();
    Z80SetIrq(-1);
  }

  // All 64 KB of gRam mapped again for every access, the logging handlers
  // behind it.
  static void MapFlatRam() { Z80DebugMapFlatRam(gRam.data(), LogRead, LogWrite, LogIn, LogOut); }
  // Places bytes at an address (wrapping at 0xFFFF).
  static void Poke(uint16_t a, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) gRam[a++] = b;
  }
  // Sends data reads and writes of the pages of [first, last] to the logging
  // handlers (which serve them from the same RAM).
  static void HandlerPages(int first, int last) {
    Z80Unmap(first, last, 0);
    Z80Unmap(first, last, 1);
  }
  static uint8_t RAdvance(uint8_t before) { return static_cast<uint8_t>((KobzRegs.nR - before) & 0x7F); }
};

}  // namespace z80test
