// The board test kit's ROM source: serves in-memory images to EmuLoadRom by
// ROM index of the selected driver, in place of the front-end's archive
// callback (no zip, no CRC). While an instance lives it is pEmuRomLoadHook.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace zvtest {

class RomImages {
 public:
  RomImages();
  ~RomImages();
  RomImages(const RomImages&) = delete;
  RomImages& operator=(const RomImages&) = delete;

  // The image of ROM index. The callback delivers at most the ROM record's
  // length, so a shorter image is a short read.
  void Set(int index, std::vector<uint8_t> bytes);
  // ROM index is absent: the callback fails for it, as for a file missing
  // from the archive. (So is every index without an image.)
  void Remove(int index);
  // How often the callback was asked for ROM index.
  int Requests(int index) const;

 private:
  static int Hook(uint8_t* dest, int* pnWrote, int index);
  std::map<int, std::vector<uint8_t>> images_;
  std::map<int, int> requests_;
  int (*saved_)(uint8_t*, int*, int);
};

}  // namespace zvtest
