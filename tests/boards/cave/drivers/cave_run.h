// Starting a Cave set in tests: the listed driver selected, every ROM served
// as zeros unless the test gives an image, a 320x240 frame buffer and a
// sound buffer, and the 68000's bus as the board's program sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/emu.h"
#include "support/rom_images.h"

namespace cavetest {

// The twelve sets in list order, and one set of each driver file.
extern const std::vector<std::string> kAllSets;
extern const std::vector<std::string> kOneSetPerFile;

class Board {
 public:
  explicit Board(const std::string& set);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  zvtest::RomImages& Images() { return images_; }
  uint32_t RomLen(int index) const;
  int RomCount() const;
  // Serves the probe program with its parameters as ROM 0 (and 1, for the
  // files whose program comes in two byte halves); false when not built.
  bool ServeProbe();

  int Init();
  void Frames(int n, bool bDraw = true, bool bSound = true);
  void Exit();

  // The 68000's bus (opens the CPU around the access).
  static uint32_t Read8(uint32_t a);
  static uint32_t Read16(uint32_t a);
  static uint32_t Read32(uint32_t a);
  static void Write8(uint32_t a, uint32_t v);
  static void Write16(uint32_t a, uint32_t v);

  // A hash of the running state (the volatile scan), the picture and the
  // sound of the last frame.
  uint64_t Hash() const;

  // Where the probe program keeps its results.
  uint32_t ProbeResults() const { return results_; }

  std::vector<uint8_t> picture;
  std::vector<int16_t> sound;

 private:
  std::string set_;
  zvtest::RomImages images_;
  bool started_ = false;
  uint32_t results_ = 0;
};

}  // namespace cavetest
