// The rainbow board running its fixture programs: the inputs the
// microcontroller hands the 68000, the scroll writes, the Z80's ROM banks,
// the mailbox with its delayed NMI and the sound CPU's reset; then the set on
// zero-filled ROMs (init, frames, a measuring scan, exit) and a state round
// trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boards/rainbow/rainbow_config.h"
#include "boards/rainbow/rainbow_mcu.h"
#include "boards/rainbow/rainbow_port.h"
#include "boards/rainbow/rainbow_video.h"
#include "support/rom_images.h"
#include "core/emu.h"
#include "core/sound/ym2151/ym2151.h"
#include "rainbow_board.h"
#include "support/scan_helper.h"

namespace {

using rainbowtest::Board;
using rainbowtest::Roms;

// Base of the 68000 RAM where the fixture program leaves its results: input bytes at 0 to 3, the
// vertical blank count at 0x10, a request byte at 0x20 and the status it read at 0x21.
constexpr uint32_t kRam = 0x10C000;

constexpr const char* kNoFixtures = "the rainbow fixture programs were not built";

// Each case differs from the idle bytes in one bit. Start and the directions clear theirs (P1 Left
// turns 0xFD into 0xED, bit 4), while the coin sets its bit (0x00 becomes 0x02).
TEST(RainbowBoard, GameReadsTheComposedInputBytes) {
  struct Case {
    const char* what;
    int port, bit;  // -1: nothing pressed
    uint8_t want[4];
  };
  const Case cases[] = {
      {"nothing pressed", -1, 0, {0xE0, 0x00, 0xFD, 0x7E}},
      {"P1 Left", 2, 4, {0xE0, 0x00, 0xED, 0x7E}},
      {"P2 Coin", 1, 1, {0xE0, 0x02, 0xFD, 0x7E}},
      {"P1 Start", 0, 6, {0xA0, 0x00, 0xFD, 0x7E}},
      {"P2 Right", 3, 4, {0xE0, 0x00, 0xFD, 0x6E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(Roms::Fixtures);
    if (!board.Started()) GTEST_SKIP() << kNoFixtures;
    // Pressed only after the Board exists, since its constructor clears the ports. The next case's
    // Board releases the button again.
    if (c.port >= 0) RainbowInputPort[c.port][c.bit] = 1;
    board.Frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board.Main(kRam + i), c.want[i]) << "byte " << i;
  }
}

TEST(RainbowBoard, ScrollWritesFollowTheFlipBit) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  board.Frame();
  EXPECT_EQ(nRainbowBgScrollX, -16);
  // -65520 is 16 - 0x10000: the scroll is kept as a wide negative number and not folded to 16
  // bits, where it would read 16.
  EXPECT_EQ(nRainbowFgScrollX, -65520);
}

// No frame is run here: by the end of init the sound program has already made its bank selections
// and stored what it read. The top two bits of the register value choose the bank, less one and
// wrapped to 0-3, so 0x40 gives 0, 0x80 gives 1 and 0x00 gives 3.
TEST(RainbowBoard, YmRegister1BSelectsTheZ80Bank) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  EXPECT_EQ(board.Z80(0x8000), 0xB0);  // 0x40: bank 0, ROM offset 0x4000
  EXPECT_EQ(board.Z80(0x8001), 0xFF);  // 0x00: bank 3, ROM offset 0x10000, past the ROM
  EXPECT_EQ(board.Z80(0x8005), 0xB1);  // 0x80: bank 1
  EXPECT_EQ(nRainbowCurrentBank, 1);
}

// The fixture's NMI handler leaves the posted byte at 0x8002 and its count at 0x8003. The second
// frame shows that a post already served does not raise the NMI again.
TEST(RainbowBoard, MailboxPostReachesTheZ80ThroughItsNmi) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  EXPECT_EQ(board.Z80(0x8003), 0);
  board.Frame();
  EXPECT_EQ(board.Z80(0x8002), 0x12);
  EXPECT_EQ(board.Z80(0x8003), 1) << "one NMI for one post";
  EXPECT_EQ(RainbowPort.nNmiReq, 0);
  EXPECT_EQ(RainbowPort.nStatus & 1, 0) << "the sound side has read byte 1";
  board.Frame();
  EXPECT_EQ(board.Z80(0x8003), 1);
}

TEST(RainbowBoard, MailboxIndex4HoldsTheSoundCpuInReset) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  board.Frame();
  const uint8_t boots = board.Z80(0x8004);
  // Asks the fixture program to pulse the reset through the mailbox. It puts the byte back to 0
  // when done, which is checked below along with one more boot of the sound program.
  board.SetMain(kRam + 0x20, 1);
  board.Frame();
  EXPECT_EQ(board.Z80(0x8004), static_cast<uint8_t>(boots + 1));
  EXPECT_EQ(board.Main(kRam + 0x20), 0);
  EXPECT_EQ(board.Main(kRam + 0x21), RainbowPort.nStatus) << "index 4 reads the status";
  EXPECT_EQ(RainbowPort.nMainMode, 4);
}

TEST(RainbowBoard, VerticalBlankInterruptEveryFrame) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  for (int i = 0; i < 5; ++i) board.Frame();
  // The interrupt asked for at the end of a frame is taken in the next.
  EXPECT_EQ(board.Main(kRam + 0x10), 4);
}

// Three frames give two counted blanks, with the third still pending. The reset frame clears the
// count to 0 and then takes that pending blank, so 1 proves a reboot; without one the count would
// be 3.
TEST(RainbowBoard, ResetInputRestartsBothCpus) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  for (int i = 0; i < 3; ++i) board.Frame();
  const uint8_t boots = board.Z80(0x8004);
  const uint8_t blanks = board.Main(kRam + 0x10);
  ASSERT_EQ(blanks, 2);
  bRainbowReset = 1;
  board.Frame();
  bRainbowReset = 0;
  EXPECT_EQ(board.Z80(0x8004), static_cast<uint8_t>(boots + 1));
  // The boot clears the count; the blank asked for before the reset is
  // still taken once the program lowers its interrupt mask.
  EXPECT_EQ(board.Main(kRam + 0x10), 1) << "the 68000 booted again this frame";
}

// The inner scope matters: the first board leaves a bank number and mailbox bytes behind in
// globals and is shut down before the second one starts. Each mailbox write needs its index set
// first, as the data goes to the slot last selected.
TEST(RainbowBoard, EachStartEmptiesTheMailboxAndShowsBankZero) {
  {
    Board board(Roms::Zeros);
    ASSERT_TRUE(board.Started());
    RainbowWrite8(0x800C01, 3);
    RainbowWrite8(0x3E0001, 1);
    RainbowWrite8(0x3E0003, 0x55);
    RainbowSoundPortIndex(3);
    RainbowSoundPortWrite(0x66);
  }
  Board board(Roms::Zeros);
  ASSERT_TRUE(board.Started());
  EXPECT_EQ(nRainbowMcuCurrentBank, 0u);
  EXPECT_EQ(RainbowPort.SlaveData[1], 0);
  EXPECT_EQ(RainbowPort.MasterData[3], 0);
  EXPECT_EQ(RainbowPort.nStatus, 0);
  EXPECT_EQ(RainbowPort.nNmiReq, 0);
  EXPECT_EQ(RainbowPort.nNmiEnabled, 1);
  EXPECT_EQ(RainbowPort.nMainMode, 0);
  EXPECT_EQ(RainbowPort.nSlaveMode, 0);
}

TEST(RainbowBoard, InitFailsOnlyForMissingProgramOrGraphicsRoms) {
  for (int missing = 0; missing < 11; ++missing) {
    SCOPED_TRACE(missing);
    Board board(Roms::Zeros, 735, [missing](zvtest::RomImages& images) { images.Remove(missing); });
    // The sound program's result is not checked: its region keeps 0xFF.
    EXPECT_EQ(board.Started(), missing == 6);
    if (missing == 6) {
      EXPECT_EQ(pRainbowZ80Rom[0], 0xFF);
    }
  }
}

// Pixels are four bits wide and the two bytes of each pair are swapped, high nibble first, so 0x12
// 0x34 decodes to 3, 4, 1, 2. A cell grows from 32 to 64 bytes and a sprite from 128 to 256, which
// puts row 1 of cell 5 at 5 * 64 + 8. Sprite 0x1000 is the first one past image 8, as 0x80000 /
// 128 is 0x1000.
TEST(RainbowBoard, GraphicsAreDecodedToOnePenPerByte) {
  Board board(Roms::Zeros, 735, [](zvtest::RomImages& images) {
    std::vector<uint8_t> tiles(0x80000, 0), sprites(0x80000, 0), odd(0x10000, 0), even(0x10000, 0);
    const uint8_t row[8] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    std::copy(row, row + 4, tiles.begin() + 32 * 5 + 4);  // cell 5, row 1
    std::copy(row, row + 8, sprites.begin() + 128 * 7);   // sprite 7, row 0
    // Sprite 0x1000 row 0 from the byte-wide pair: odd bytes, then even.
    for (int k = 0; k < 4; ++k) {
      even[static_cast<std::size_t>(k)] = row[2 * k];
      odd[static_cast<std::size_t>(k)] = row[2 * k + 1];
    }
    images.Set(7, tiles);
    images.Set(8, sprites);
    images.Set(9, odd);
    images.Set(10, even);
  });
  ASSERT_TRUE(board.Started());
  const uint8_t cell[8] = {3, 4, 1, 2, 7, 8, 5, 6};
  const uint8_t sprite[16] = {3, 4, 1, 2, 7, 8, 5, 6, 0xB, 0xC, 9, 0xA, 0xF, 0, 0xD, 0xE};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pRainbowTileGfx[5 * 64 + 8 + i], cell[i]) << "tile pixel " << i;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(pRainbowSpriteGfx[7 * 256 + i], sprite[i]) << "sprite pixel " << i;
    EXPECT_EQ(pRainbowSpriteGfx[0x1000 * 256 + i], sprite[i]) << "sprite 0x1000 pixel " << i;
  }
}

// The switches sit in the low half of the word, so a byte read at the even address sees the high
// half, which is 0.
TEST(RainbowBoard, DipBytesAreWordReads) {
  Board board(Roms::Zeros);
  ASSERT_TRUE(board.Started());
  nRainbowDip[0] = 0xA5;
  nRainbowDip[1] = 0x5A;
  EXPECT_EQ(RainbowRead8(0x390000), 0u);
  EXPECT_EQ(RainbowRead16(0x390000), 0xA5u);
  EXPECT_EQ(RainbowRead16(0x390002), 0xA5u);
  EXPECT_EQ(RainbowRead16(0x3B0000), 0x5Au);
  EXPECT_EQ(RainbowRead16(0x3A0000), 0u);
}

// 735 does not divide by ten: slices of 73 leave 5 samples for the remainder. The 0x5555 fill
// exposes both a gap inside the frame and a write into the 8 spare values behind it.
TEST(RainbowBoard, SoundFillsTheFrameInTenSlicesAndARemainder) {
  Board board(Roms::Zeros, 735);
  ASSERT_TRUE(board.Started());
  std::vector<int16_t> out(2 * 735 + 8, 0x5555);
  pEmuSoundOut = out.data();
  nEmuPitch = Board::kPitch;
  EmuDrvFrame();
  pEmuSoundOut = nullptr;
  for (int i = 0; i < 2 * 735; ++i) ASSERT_NE(out[i], 0x5555) << "sample " << i << " not written";
  for (int i = 2 * 735; i < 2 * 735 + 8; ++i) EXPECT_EQ(out[i], 0x5555) << "written past the frame";
}

TEST(RainbowBoard, SmokeOnZeroFilledRoms) {
  Board board(Roms::Zeros);
  ASSERT_TRUE(board.Started());
  // The two remainders bring up all four mixes of drawing and sound within the first four frames.
  for (int i = 0; i < 10; ++i) board.Frame(i % 2 == 0, i % 3 != 0);
  const zvtest::ScanMeasure m = zvtest::Measure(
      [](int nAction, int* pnMin) { EmuAreaScan(nAction, pnMin); }, EmuScanVolatile | EmuScanNonVolatile);
  EXPECT_EQ(m.nMin, RainbowStateMinVersion);
  ASSERT_FALSE(m.names.empty());
  EXPECT_EQ(m.names.front(), "All Ram");
  for (const char* name : {"68000", "Kobz", "CRAM[7]", "current_bank", "nmi_req", "YM2151[0]", "Z80Bank"}) {
    EXPECT_NE(std::find(m.names.begin(), m.names.end(), name), m.names.end()) << name;
  }
  EXPECT_GT(m.nBytes, 0x21D040u);
}

TEST(RainbowBoard, SaveRunLoadRunGivesTheSameFrames) {
  Board board(Roms::Fixtures);
  if (!board.Started()) GTEST_SKIP() << kNoFixtures;
  for (int i = 0; i < 20; ++i) board.Frame();
  const auto scan = [](int nAction, int* pnMin) { EmuAreaScan(nAction, pnMin); };
  const std::vector<uint8_t> state = zvtest::Save(scan, EmuScanVolatile | EmuScanNonVolatile);
  // Only the last frame is sure to refresh both buffers, so the hash compares a picture and sound
  // made at the end of the run, not leftovers.
  const auto run60 = [&] {
    for (int i = 0; i < 59; ++i) board.Frame(false, i % 2 == 0);
    board.Frame();
    return board.Hash();
  };
  const uint64_t first = run60();
  EXPECT_NE(std::count(board.Sound().begin(), board.Sound().end(), 0), static_cast<long>(board.Sound().size()))
      << "the tone is heard";
  // A bank selected meanwhile must not survive the load.
  YM2151Write(0, 0x1B, 0xC0);
  ASSERT_EQ(nRainbowCurrentBank, 2);
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile | EmuScanNonVolatile, state));
  EXPECT_EQ(nRainbowCurrentBank, 1);
  // The number alone could be restored without the memory map. Running a frame makes the sound
  // program read through the window again, and 0xB1 is the mark of bank 1.
  board.Frame();
  EXPECT_EQ(board.Z80(0x8006), 0xB1) << "the loaded bank is mapped again";
  // Loaded a second time because the frame just run has moved the machine past the saved point.
  ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile | EmuScanNonVolatile, state));
  EXPECT_EQ(run60(), first);
}

}  // namespace
