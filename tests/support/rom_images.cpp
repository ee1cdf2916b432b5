/*
 * Feeds ROM loads from memory by putting a static callback into pEmuRomLoadHook. The callback
 * reaches the instance through gActive, so one instance at a time can serve. The destructor puts
 * the former hook back.
 */
#include "support/rom_images.h"

#include <algorithm>
#include <cstring>

#include "core/emu.h"

namespace zvtest {
namespace {
RomImages* gActive = nullptr;
}  // namespace

RomImages::RomImages() : saved_(pEmuRomLoadHook) {
  gActive = this;
  pEmuRomLoadHook = Hook;
}

RomImages::~RomImages() {
  pEmuRomLoadHook = saved_;
  gActive = nullptr;
}

void RomImages::Set(int index, std::vector<uint8_t> bytes) { images_[index] = std::move(bytes); }

void RomImages::Remove(int index) { images_.erase(index); }

int RomImages::Requests(int index) const {
  const auto it = requests_.find(index);
  return it == requests_.end() ? 0 : it->second;
}

int RomImages::Hook(uint8_t* dest, int* pnWrote, int index) {
  if (!gActive) return 1;
  // Counted before the lookup, so failed requests count too.
  ++gActive->requests_[index];
  const auto it = gActive->images_.find(index);
  EmuRomInfo ri{};
  if (it == gActive->images_.end() || EmuDrvGetRomInfo(&ri, index) != 0) return 1;
  // A 100-byte image for a 64-byte ROM delivers 64.
  const std::size_t n = std::min<std::size_t>(it->second.size(), ri.nLen);
  if (n) std::memcpy(dest, it->second.data(), n);
  if (pnWrote) *pnWrote = static_cast<int>(n);
  return 0;
}

}  // namespace zvtest
