/*
 * Runs the emulated board for tests from ROM images held in memory. The constructor selects the
 * driver, fills the images, sets the emulator's globals and calls init last; each frame then lends
 * the core the two buffers for one call. Driver choice, inputs and output pointers are
 * process-wide, so two boards alive at once would disturb each other.
 */
#include "rainbow_board.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boards/rainbow/rainbow_config.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "support/fixtures.h"
#include "support/output_hash.h"

namespace rainbowtest {

namespace {

constexpr uint32_t kRomLens[11] = {0x10000, 0x10000, 0x10000, 0x10000, 0x20000, 0x20000,
                                   0x10000, 0x80000, 0x80000, 0x10000, 0x10000};

uint32_t Identity(int r, int g, int b) {
  return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// The index is made active before the name is read, because EmuDrvGetText is given no index. A
// match leaves that driver selected for init.
bool SelectRainbow() {
  EmuLibInit();
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    nEmuActiveDriver = i;
    if (std::strcmp(EmuDrvGetText(EmuTextShortName), "rainbow") == 0) return true;
  }
  return false;
}

}  // namespace

bool FixtureRoms(zvtest::RomImages& images) {
  std::vector<uint8_t> even = zvtest::ReadFixture("rainbow_main.even");
  std::vector<uint8_t> odd = zvtest::ReadFixture("rainbow_main.odd");
  std::vector<uint8_t> sound = zvtest::ReadFixture("rainbow_sound.bin");
  if (even.empty() || odd.empty() || sound.empty()) return false;
  even.resize(0x10000, 0xFF);
  odd.resize(0x10000, 0xFF);
  images.Set(0, even);
  images.Set(1, odd);
  // Marks at the start of the ROM banks the sound program selects.
  sound.resize(0x10000, 0x00);
  sound[0x4000] = 0xB0;
  sound[0x8000] = 0xB1;
  sound[0xC000] = 0xB2;
  images.Set(6, sound);
  return true;
}

Board::Board(Roms roms, int nSoundLen, const std::function<void(zvtest::RomImages&)>& adjust) {
  if (!SelectRainbow()) {
    ADD_FAILURE() << "rainbow is not in the driver list";
    return;
  }
  for (int i = 0; i < 11; ++i) images_.Set(i, std::vector<uint8_t>(kRomLens[i], 0));
  // Returning here leaves started_ false, so the tests can skip and the destructor does not call
  // EmuDrvExit.
  if (roms == Roms::Fixtures && !FixtureRoms(images_)) return;
  if (adjust) adjust(images_);
  pEmuColourHook = Identity;
  nVidBytesPerPixel = 4;
  nEmuSoundRate = 44100;
  nEmuSoundLen = nSoundLen;
  draw_.assign(static_cast<std::size_t>(kPitch) * 240, 0);
  sound_.assign(2 * static_cast<std::size_t>(nSoundLen), 0);
  // These globals outlive a Board, so a button pressed by an earlier test would otherwise still be
  // held. Tests must press buttons after construction.
  std::memset(RainbowInputPort, 0, sizeof RainbowInputPort);
  bRainbowReset = 0;
  nRainbowDip[0] = 0xF6;
  nRainbowDip[1] = 0x37;
  started_ = EmuDrvInit() == 0;
}

Board::~Board() {
  if (started_) EmuDrvExit();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
}

void Board::Frame(bool bDraw, bool bSound) {
  pEmuDraw = bDraw ? draw_.data() : nullptr;
  nEmuPitch = kPitch;
  pEmuSoundOut = bSound ? sound_.data() : nullptr;
  EmuDrvFrame();
  pEmuDraw = nullptr;
  pEmuSoundOut = nullptr;
}

uint8_t Board::Main(uint32_t a) const {
  M68kOpen(0);
  const auto v = static_cast<uint8_t>(M68kReadByte(a));
  M68kClose();
  return v;
}

void Board::SetMain(uint32_t a, uint8_t v) {
  M68kOpen(0);
  M68kWriteByte(a, v);
  M68kClose();
}

uint8_t Board::Z80(uint16_t a) const { return pRainbowZ80Ram[a - 0x8000]; }

uint64_t Board::Hash() const {
  zvtest::OutputHash h;
  // A frame run without drawing or sound leaves the old buffer contents in place, and they are
  // hashed too.
  h.Bytes(pRainbowRam, 0x21D040);
  h.Bytes(draw_.data(), draw_.size());
  h.Bytes(sound_.data(), sound_.size() * 2);
  return h.h;
}

}  // namespace rainbowtest
