// The ROM source of the CPS2 driver tests: serves every ROM of the selected
// set from a rule (zeros without one; graphics ROMs are always zeros), an
// image given for one index, or refuses it as missing. While an instance lives it is
// pEmuRomLoadHook.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/emu.h"

namespace cps2test {

class Cps2Roms {
 public:
  // The byte at offset of ROM index, for ROMs without an image of their own.
  using Rule = std::function<uint8_t(int index, uint32_t offset)>;

  explicit Cps2Roms(Rule rule = {});
  ~Cps2Roms();
  Cps2Roms(const Cps2Roms&) = delete;
  Cps2Roms& operator=(const Cps2Roms&) = delete;

  // ROM index is these bytes (a shorter image is a short file).
  void Set(int index, std::vector<uint8_t> bytes) { images_[index] = std::move(bytes); }
  void Remove(int index) { missing_.insert(index); }
  int Requests(int index) const;
  // The bytes ROM index is served as (its record's length).
  std::vector<uint8_t> Bytes(int index) const;

 private:
  static int Hook(uint8_t* dest, int* pnWrote, int index);
  Rule rule_;
  std::map<int, std::vector<uint8_t>> images_;
  std::set<int> missing_;
  std::map<int, int> requests_;
};

// The set list every CPS2 test runs on: all descriptors, listed or not.
std::vector<const EmuDriver*> AllCps2Sets();

}  // namespace cps2test
