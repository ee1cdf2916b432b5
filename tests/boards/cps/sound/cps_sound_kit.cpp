#include "cps_sound_kit.h"

#include "boards/cps/cps_block.h"
#include "boards/cps/cps_config.h"
#include "boards/cps/sound/qsnd_board.h"
#include "core/emu.h"
#include "cpu/z80/z80.h"

namespace zvtest {

std::vector<uint8_t> NoiseBytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) {
    seed = seed * 1664525 + 1013904223;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

uint8_t Z80Peek(uint16_t a) { return *reinterpret_cast<const uint8_t*>(pKobzReadPages[a >> 8] + a); }

void RunFrame(int (*run)(int, int), std::vector<int16_t>* out) {
  pEmuSoundOut = out ? out->data() : nullptr;
  for (int i = 0; i < 4; i++) run(256 * i, 256 * (i + 1));
  pEmuSoundOut = nullptr;
}

double Energy(const std::vector<int16_t>& v) {
  double e = 0;
  for (int16_t s : v) e += static_cast<double>(s) * s;
  return e;
}

void CpsSoundTest::ClearConfig() {
  CpsEngineFree();
  nCpsBoardGen = bCpsQsndBoard = bCpsQuirkSlammast = 0;
  nCpsGfxSize = nCpsProgramSize = nCpsOpcodeSize = nCpsSoundProgramSize = 0;
  nCpsOkiSampleSize = nCpsQsndSampleSize = 0;
  bCpsFastSoundIrq = bCpsQuirkKodb = bCpsQuirkForgottn = 0;
  pCpsZRamC0 = pCpsZRamF0 = nullptr;
  nEmuSoundRate = nEmuSoundLen = 0;
  nEmuFrameRate = 6000;
  pEmuSoundOut = nullptr;
}

}  // namespace zvtest
