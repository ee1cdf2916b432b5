// Save states of real boards: a CPS1 and a CPS2 set on zero-filled ROMs,
// saved, run 60 frames, loaded and run the same 60 frames again, give the
// same pictures, the same sound and the same state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/state_files.h"
#include "support/output_hash.h"
#include "support/test_drivers.h"

namespace {

// Stands in for the ROM loader by writing as many zero bytes as the driver's own ROM entry gives,
// so dest needs room for ri.nLen. An index the driver has no entry for returns 1, and pnWrote may
// be null.
int ZeroRoms(uint8_t* dest, int* pnWrote, int index) {
  EmuRomInfo ri{};
  if (EmuDrvGetRomInfo(&ri, index) != 0) return 1;
  std::memset(dest, 0, ri.nLen);
  if (pnWrote) *pnWrote = static_cast<int>(ri.nLen);
  return 0;
}

class StateCps : public ::testing::TestWithParam<const char*> {
 protected:
  zvshell::HomeScope home;
  // One frame of stereo sound: 44100 / 60 = 735 sample pairs, so 1470 values.
  std::vector<int16_t> sound = std::vector<int16_t>(2 * 735);
  // 512 rows of 512 four-byte pixels, matching the pitch of 2048 bytes that Frames sets.
  std::vector<uint8_t> frame = std::vector<uint8_t>(512 * 512 * 4);

  void SetUp() override {
    EmuLibInit();
    nEmuSoundRate = 44100;
    nEmuSoundLen = 735;
    nVidBytesPerPixel = 4;
    nVidColourDepth = 32;
    pEmuColourHook = EmuDefaultColourHook;
    pEmuRomLoadHook = ZeroRoms;
  }
  // The driver exits while the ROM hook and the library are still up. After a failed selection or
  // init bGameLoaded is still 0, so no exit runs.
  void TearDown() override {
    if (bGameLoaded) EmuDrvExit();
    bGameLoaded = 0;
    nEmuActiveDriver = EmuNoDriver;
    pEmuRomLoadHook = nullptr;
    pEmuAreaHook = EmuDefaultAreaHook;
    nEmuSoundRate = nEmuSoundLen = nVidBytesPerPixel = nVidColourDepth = 0;
    nFrameCounter = 0;
    EmuLibExit();
  }
  // The hashes of each frame's picture and sound.
  std::vector<uint64_t> Frames(int n) {
    std::vector<uint64_t> hashes;
    for (int i = 0; i < n; ++i) {
      ++nFrameCounter;
      pEmuSoundOut = sound.data();
      pEmuDraw = frame.data();
      nEmuPitch = 512 * 4;
      EmuDrvFrame();
      pEmuDraw = nullptr;
      pEmuSoundOut = nullptr;
      zvtest::OutputHash h;
      h.Bytes(frame.data(), frame.size());
      h.Bytes(sound.data(), sound.size() * 2);
      hashes.push_back(h.h);
    }
    return hashes;
  }
};

TEST_P(StateCps, SaveRunLoadRunGivesTheSameFramesSoundAndState) {
  ASSERT_TRUE(zvtest::SelectDriver(GetParam()));
  ASSERT_EQ(EmuDrvInit(), 0);
  bGameLoaded = 1;
  // Moves the board off its power-on state, so that the start state is taken mid-run.
  Frames(20);
  const std::string start = home.Path("state/start.zs");
  const std::string first = home.Path("state/first.zs");
  const std::string second = home.Path("state/second.zs");
  ASSERT_EQ(StateSaveFile(start, 1), 0);
  const std::vector<uint64_t> run1 = Frames(60);
  ASSERT_EQ(StateSaveFile(first, 1), 0);
  ASSERT_EQ(StateLoadFile(start, 1), 0);
  const std::vector<uint64_t> run2 = Frames(60);
  ASSERT_EQ(StateSaveFile(second, 1), 0);
  EXPECT_EQ(run1, run2);
  EXPECT_EQ(zvshell::ReadFile(first), zvshell::ReadFile(second));
  // A board that stood still would pass both checks above, so the 60 frames must also have changed
  // the state.
  EXPECT_NE(zvshell::ReadFile(first), zvshell::ReadFile(start));
}

INSTANTIATE_TEST_SUITE_P(Boards, StateCps, ::testing::Values("sf2", "ffight", "sfa", "ssf2"));

}  // namespace
