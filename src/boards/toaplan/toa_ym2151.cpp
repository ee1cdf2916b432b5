// The glue around the boards' YM2151, and the sound CPU's stop.
#include <memory>

#include "boards/toaplan/toa_config.h"
#include "core/emu.h"
#include "core/sound/ym2151/ym2151.h"
#include "cpu/z80/z80.h"

int16_t* pToaYM2151Out[2] = {nullptr, nullptr};
uint32_t ToaCurrentYM2151Register = 0;
uint8_t ToaYM2151Registers[256] = {};

namespace {
std::unique_ptr<int16_t[]> pBuffer;
std::size_t nBufferLen = 0;  // samples a side

// A zeroed buffer of nLen samples a side in place of the old one; false
// (the old one kept) when there is no memory for it.
bool Allocate(std::size_t nLen) {
  std::unique_ptr<int16_t[]> p(new (std::nothrow) int16_t[nLen * 2]());
  if (!p) return false;
  pBuffer = std::move(p);
  nBufferLen = nLen;
  pToaYM2151Out[0] = pBuffer.get();
  pToaYM2151Out[1] = pBuffer.get() + nLen;
  return true;
}
}  // namespace

int ToaYM2151Start(int nClock) {
  YM2151Init(1, nClock, static_cast<unsigned>(nEmuSoundRate > 0 ? nEmuSoundRate : 0));
  pBuffer.reset();
  nBufferLen = 0;
  pToaYM2151Out[0] = pToaYM2151Out[1] = nullptr;
  Allocate(nEmuSoundLen > 0 ? static_cast<std::size_t>(nEmuSoundLen) : 1);
  return 0;
}

bool ToaYM2151Reserve(int nLen) {
  if (!pBuffer) return false;
  return nLen <= 0 || static_cast<std::size_t>(nLen) <= nBufferLen || Allocate(static_cast<std::size_t>(nLen));
}

void ToaYM2151Stop() {
  YM2151Exit();
  pBuffer.reset();
  nBufferLen = 0;
  pToaYM2151Out[0] = pToaYM2151Out[1] = nullptr;
}

int ToaYM2151Scan(int nAction) {
  EmuScanVar(ToaCurrentYM2151Register, "ToaCurrentYM2151Register");
  EmuScanArea(ToaYM2151Registers, sizeof(ToaYM2151Registers), "ToaYM2151Registers");
  if (nAction & EmuScanWrite) {
    // The drivers index the shadow with this number: a loaded one is kept in range.
    ToaCurrentYM2151Register &= 0xFF;
    for (unsigned r = 0; r < 256; ++r) YM2151Write(0, r, ToaYM2151Registers[r]);
  }
  return 0;
}

int ToaSoundCpuExit() { return Z80Exit(); }
