/*
 * Answers the emulator's ROM loads from memory. Constructing an instance installs a static hook,
 * which reaches the instance through one file-level pointer, so only one may live at a time and it
 * must exist before the init that loads the ROMs. Each load is counted first and then refused, or
 * served from an image, the rule or zeros.
 */
#include "cps2_roms.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "boards/cps/drivers/cps2_sets.h"
#include "core/emu.h"

namespace cps2test {

namespace {
Cps2Roms* gActive = nullptr;
}  // namespace

Cps2Roms::Cps2Roms(Rule rule) : rule_(std::move(rule)) {
  gActive = this;
  pEmuRomLoadHook = Hook;
}

Cps2Roms::~Cps2Roms() {
  gActive = nullptr;
  pEmuRomLoadHook = nullptr;
}

int Cps2Roms::Requests(int index) const {
  const auto it = requests_.find(index);
  return it == requests_.end() ? 0 : it->second;
}

std::vector<uint8_t> Cps2Roms::Bytes(int index) const {
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, index) != 0) return {};
  const auto it = images_.find(index);
  if (it != images_.end()) return it->second;
  std::vector<uint8_t> bytes(ri.nLen, 0);
  if (rule_ && ri.nType != EmuRomGraphics) {
    for (uint32_t k = 0; k < ri.nLen; ++k) bytes[k] = rule_(index, k);
  }
  return bytes;
}

int Cps2Roms::Hook(uint8_t* dest, int* pnWrote, int index) {
  Cps2Roms& self = *gActive;
  // Counted ahead of the missing check, so Requests() also reports loads that were refused.
  ++self.requests_[index];
  if (self.missing_.count(index)) return 1;
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, index) != 0) return 1;
  const auto it = self.images_.find(index);
  if (it != self.images_.end()) {
    // An image longer than the record is cut to nLen. A shorter one, say 0x40000 bytes for a
    // 0x80000 record, leaves the rest of dest untouched and reports 0x40000.
    const std::size_t n = std::min<std::size_t>(it->second.size(), ri.nLen);
    std::memcpy(dest, it->second.data(), n);
    *pnWrote = static_cast<int>(n);
  } else if (self.rule_ && ri.nType != EmuRomGraphics) {
    for (uint32_t k = 0; k < ri.nLen; ++k) dest[k] = self.rule_(index, k);
    *pnWrote = static_cast<int>(ri.nLen);
  } else {
    std::memset(dest, 0, ri.nLen);
    *pnWrote = static_cast<int>(ri.nLen);
  }
  return 0;
}

std::vector<const EmuDriver*> AllCps2Sets() {
  return std::vector<const EmuDriver*>(Cps2Sets().begin(), Cps2Sets().end());
}

}  // namespace cps2test
