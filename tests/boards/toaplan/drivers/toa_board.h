// Starting the Toaplan driver files in tests: a test-only descriptor per
// file with a small ROM table, the probe program as its 68000 program (and
// the sound program as its Z80 program), a frame buffer and a sound buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/emu.h"
#include <memory>

#include "support/rom_images.h"
#include "support/test_drivers.h"

namespace toatest {

enum class ProgramLoad { Split, Plain68k, PlainHost };

struct FileDef {
  const char* szName;  // the file, and the test set's short name
  int (*pInit)();
  int (*pExit)();
  int (*pFrame)();
  int (*pRedraw)();
  int (*pScan)(int, int*);
  int (*pInput)(EmuInputInfo*, unsigned);
  std::vector<uint32_t> romLens;  // the ROM table, by load index
  ProgramLoad load;
  int nProgramRoms;
  int nZ80Rom;         // index of the Z80 program, -1 for none
  uint32_t nMailbox;   // work RAM the probe uses
  bool bRotated;
};

// The twelve files in the order of their entry points.
const std::vector<FileDef>& Files();
const FileDef& File(const std::string& name);

// Sets a 68000 program (as the 68000 sees it, from address 0) as the file's
// program ROM images, with its stack and mailbox patched for the board.
void ProgramImages(const FileDef& def, zvtest::RomImages& images, std::vector<uint8_t> bin);

class Board {
 public:
  // shortName: the test set's short name (the file's, unless given); adjust
  // may change the ROM images before the start.
  explicit Board(const FileDef& def, int nSoundLen = 735, const char* shortName = nullptr,
                 const std::function<void(zvtest::RomImages&)>& adjust = {});
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  bool Started() const { return started_; }
  int InitResult() const { return init_; }
  void Frame(bool bDraw = true, bool bSound = true);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Probe accesses: each runs frames until the probe has made it.
  uint32_t ReadByte(uint32_t a);
  uint32_t ReadWord(uint32_t a);
  void WriteByte(uint32_t a, uint32_t v);
  void WriteWord(uint32_t a, uint32_t v);
  void Stop();  // the probe executes STOP
  uint32_t Irqs(int level) const;
  uint32_t Done() const;

  // An input of the file's list, by index.
  void SetInput(unsigned index, uint8_t v);
  uint8_t* Input(unsigned index);

  const std::vector<int16_t>& Sound() const { return sound_; }
  std::vector<int16_t>& Sound() { return sound_; }
  const std::vector<uint8_t>& Picture() const { return draw_; }
  const FileDef& Def() const { return def_; }
  std::vector<uint8_t> SaveState() const;
  bool LoadState(const std::vector<uint8_t>& bytes) const;

 private:
  uint32_t Command(uint16_t cmd, uint32_t a, uint32_t v);
  uint32_t MailLong(uint32_t off) const;
  void SetMailLong(uint32_t off, uint32_t v);

  const FileDef& def_;
  zvtest::RomImages images_;
  std::vector<uint8_t> draw_;
  std::vector<int16_t> sound_;
  EmuDriver driver_{};
  std::unique_ptr<zvtest::DriverListScope> list_;
  bool started_ = false;
  int init_ = -1;
};

// The probe and sound programs were assembled.
bool FixturesBuilt();

}  // namespace toatest
