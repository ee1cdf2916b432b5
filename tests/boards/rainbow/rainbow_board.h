// Starting the rainbow set in tests: the listed driver selected, its ROMs
// served from memory (zero-filled, or the board fixture programs), a frame
// buffer and a sound buffer of the test's choice.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "support/rom_images.h"

namespace rainbowtest {

enum class Roms { Zeros, Fixtures };

class Board {
 public:
  // Starts the set; Started() tells whether init succeeded (a fixture that
  // was not built skips the test).
  // adjust may change the ROM images before the start.
  explicit Board(Roms roms, int nSoundLen = 735, const std::function<void(zvtest::RomImages&)>& adjust = {});
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  bool Started() const { return started_; }
  // Runs a frame, with or without drawing and sound.
  void Frame(bool bDraw = true, bool bSound = true);
  // The byte the 68000 sees at address a, and one it writes there.
  uint8_t Main(uint32_t a) const;
  void SetMain(uint32_t a, uint8_t v);
  uint8_t Z80(uint16_t a) const;  // Z80 RAM byte
  const std::vector<uint8_t>& Picture() const { return draw_; }
  const std::vector<int16_t>& Sound() const { return sound_; }
  // A hash of the RAM, the picture and the sound of the last frame.
  uint64_t Hash() const;

  static constexpr int kPitch = 320 * 4;

 private:
  zvtest::RomImages images_;
  std::vector<uint8_t> draw_;
  std::vector<int16_t> sound_;
  bool started_ = false;
};

// The fixture programs as ROM images; empty when they were not built.
bool FixtureRoms(zvtest::RomImages& images);

}  // namespace rainbowtest
