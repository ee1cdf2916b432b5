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

const CpsZFamily kCpsZFamilies[4] = {
    {"wof", CpsZDecodeWof, {0x01234567, 0x54163072, 0x5151, 0x51}},
    {"dino", CpsZDecodeDino, {0x76543210, 0x24601357, 0x4343, 0x43}},
    {"punisher", CpsZDecodePunisher, {0x67452103, 0x75316024, 0x2222, 0x22}},
    {"slammast", CpsZDecodeSlammast, {0x54321076, 0x65432107, 0x3131, 0x19}},
};

uint8_t CpsZEncrypt(uint8_t p, int a, const CpsZKeySet& k, bool bOpcode) {
  // Each pair exchange depends on the key and the select value only, so a
  // round is its own inverse once the rotation before it is undone.
  const auto rotr = [](uint8_t v) { return static_cast<uint8_t>((v >> 1) | (v << 7)); };
  const uint32_t address = static_cast<uint32_t>(a);
  constexpr uint32_t kDataMask = 0x1FC0;  // as measured, common to the families
  const uint32_t t = k.nAddrKey + (bOpcode ? address : (address ^ kDataMask) + 1);
  const uint32_t s0 = t & 0xFF, s1 = t >> 8;
  uint8_t x = rotr(CpsZSwapPairs(p, static_cast<uint16_t>(k.nSwapB >> 16), s1));
  x = static_cast<uint8_t>(rotr(CpsZSwapPairsRev(x, static_cast<uint16_t>(k.nSwapB), s1)) ^ k.nXorKey);
  x = rotr(CpsZSwapPairsRev(x, static_cast<uint16_t>(k.nSwapA >> 16), s0));
  return CpsZSwapPairs(x, static_cast<uint16_t>(k.nSwapA), s0);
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
