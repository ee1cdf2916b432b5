/*
 * Owns the one buffer behind both output pointers and rebuilds the chip from its register shadow
 * on a load. Start lays the two halves end to end and Stop releases them, so the pointers hold
 * only between those calls. A loading Scan writes to the chip, so it needs a started one.
 */
#include "boards/cave/cave_ym2151.h"

#include <cstdlib>

#include "core/emu.h"
#include "core/sound/ym2151/ym2151.h"

int32_t CaveCurrentYM2151Register = 0;
uint8_t CaveYM2151Registers[256] = {};
int16_t* pCaveYM2151Out[2] = {nullptr, nullptr};

namespace {
int16_t* pBuffer = nullptr;
}

int CaveYM2151Start(int clockHz) {
  YM2151Init(1, clockHz, static_cast<unsigned>(nEmuSoundRate));
  std::free(pBuffer);
  // At least one sample, since calloc of zero bytes may return null and would pass for a failure.
  const int len = nEmuSoundLen > 0 ? nEmuSoundLen : 1;
  pBuffer = static_cast<int16_t*>(std::calloc(static_cast<size_t>(len) * 2, sizeof(int16_t)));
  if (pBuffer == nullptr) {
    CaveYM2151Stop();
    return 1;
  }
  pCaveYM2151Out[0] = pBuffer;
  pCaveYM2151Out[1] = pBuffer + len;
  return 0;
}

void CaveYM2151Stop() {
  YM2151Exit();
  std::free(pBuffer);
  pBuffer = nullptr;
  pCaveYM2151Out[0] = pCaveYM2151Out[1] = nullptr;
}

void CaveYM2151Scan(int action) {
  EmuScanVar(CaveCurrentYM2151Register, "CaveCurrentYM2151Register");
  EmuScanArea(CaveYM2151Registers, sizeof CaveYM2151Registers, "CaveYM2151Registers");
  if (action & EmuScanWrite) {
    CaveCurrentYM2151Register &= 0xFF;  // a restored value is not trusted
    for (unsigned r = 0; r < 256; ++r) YM2151Write(0, r, CaveYM2151Registers[r]);
  }
}
