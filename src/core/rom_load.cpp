// ROM loading: a driver's init asks for ROM i of the selected driver, placed
// with a spacing or XORed into memory; the bytes come from the front-end's
// callback pEmuRomLoadHook. The core itself opens no file.
#include <memory>
#include <new>

#include "core/emu.h"

int (*pEmuRomLoadHook)(uint8_t* dest, int* pnWrote, int index) = nullptr;

int EmuLoadRom(uint8_t* dest, int index, int step) { return EmuLoadRomEx(dest, index, step, 0); }

int EmuXorLoadRom(uint8_t* dest, int index, int step) { return EmuLoadRomEx(dest, index, step, 1); }

int EmuLoadRomEx(uint8_t* dest, int index, int step, int bXor) {
  if (!pEmuRomLoadHook || !dest) return 1;
  if (bXor && step < 1) return 1;

  // An index past the end of the driver's list is a failure: the driver asked
  // for a ROM that does not exist, and reporting success would leave its
  // memory unfilled without a word.
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, index) != 0) return 1;
  if (ri.nType == 0) return 0;  // a record that is not loaded
  if (static_cast<int32_t>(ri.nLen) <= 0) return 1;

  if (!bXor && step <= 1) {
    // Straight into dest; the callback must deliver the whole ROM.
    int nWrote = 0;
    if (pEmuRomLoadHook(dest, &nWrote, index) != 0) return 1;
    return nWrote < static_cast<int>(ri.nLen) ? 1 : 0;
  }

  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[ri.nLen]());
  if (!buffer) return 1;
  int n = 0;
  if (pEmuRomLoadHook(buffer.get(), &n, index) != 0) return 1;
  if (n < 0) n = 0;
  if (n > static_cast<int>(ri.nLen)) n = static_cast<int>(ri.nLen);
  // A short read places nothing: half a ROM in memory is worse than none.
  if (n < static_cast<int>(ri.nLen)) return 1;

  const std::size_t s = static_cast<std::size_t>(step);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    if (bXor) {
      dest[k * s] ^= buffer[k];
    } else {
      dest[k * s] = buffer[k];
    }
  }
  return 0;
}
