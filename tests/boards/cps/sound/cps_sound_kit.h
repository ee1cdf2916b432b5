// What the sound-board tests share: the engine configuration a board reads,
// set and cleared around each test, and helpers that run frames and read the
// sound CPU's memory as it sees it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boards/cps/sound/cps_zdecode.h"

namespace zvtest {

// Sample bytes from a fixed generator.
std::vector<uint8_t> NoiseBytes(std::size_t n, uint32_t seed);

// The byte the sound CPU reads at address a (through its read map).
uint8_t Z80Peek(uint16_t a);

// Runs one frame of a board the way the CPS1 frame loop does: four parts of
// 256/1024, into out (null: no output buffer this frame).
void RunFrame(int (*run)(int, int), std::vector<int16_t>* out);

// Sum of squares of the samples: zero for silence.
double Energy(const std::vector<int16_t>& v);

// A family of the QSound-style CPS1 boards: its decoder entry point and its
// key constants as measured on the board (the data mask, common to all, is
// the encryption's own).
struct CpsZFamily {
  const char* szName;
  int (*pDecode)();
  CpsZKeySet keys;
};
extern const CpsZFamily kCpsZFamilies[4];

// The encryption the board undoes: the byte that decodes to p at address a,
// as an opcode (bOpcode) or as data. The decoder's four rounds in reverse.
uint8_t CpsZEncrypt(uint8_t p, int a, const CpsZKeySet& k, bool bOpcode);

// Clears every configuration variable and shared sound variable the boards
// read, on entry and on exit.
class CpsSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearConfig(); }
  void TearDown() override { ClearConfig(); }
  static void ClearConfig();
};

}  // namespace zvtest
