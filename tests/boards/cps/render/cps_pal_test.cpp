// Palette conversion, the change-only refresh, the star palettes and the
// delayed object banks of the gigawing sets.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/render/cps_pal.h"
#include "cps_render_rig.h"
#include "core/emu.h"

namespace {

int nHookCalls = 0;
uint32_t CountingHook(int r, int g, int b) {
  ++nHookCalls;
  return zvtest::CpsHook32(r, g, b);
}
uint32_t OtherHook(int r, int g, int b) {
  ++nHookCalls;
  return zvtest::CpsHook32(r, g, b) | 0xFF000000u;
}

class PalTest : public ::testing::Test {
 protected:
  void Start(int gen, bool delayed = false, uint8_t* stars = nullptr) {
    nCpsBoardGen = gen;
    bCpsQuirkGigawingPal = delayed;
    pCpsStars = stars;
    ASSERT_EQ(CpsPalAlloc(), 0);
  }
  void TearDown() override {
    CpsPalFree();
    nCpsBoardGen = 0;
    bCpsQuirkGigawingPal = 0;
    pCpsStars = nullptr;
    nFrameCounter = 0;
    pEmuColourHook = EmuDefaultColourHook;
  }
  void SetUp() override {
    pEmuColourHook = CountingHook;
    nHookCalls = 0;
  }
  std::vector<uint16_t> source = std::vector<uint16_t>(4096, 0);
};

TEST_F(PalTest, BrightnessFormulas) {
  struct Row {
    uint16_t word;
    uint32_t cps1, cps2;
  } rows[] = {
      {0x0FFF, 0x000000, 0x838383},  // brightness 0: black, or about half on CPS2 (131)
      {0xFFFF, 0xFFFFFF, 0xFFFFFF},
      {0xF000, 0x000000, 0x000000},
      {0x8F00, 0x880000, 0xC50000},  // 136 and 197
  };
  for (int gen : {1, 2}) {
    Start(gen);
    for (const Row& r : rows) {
      source[7] = r.word;
      CpsPalRefresh(source.data(), 0);
      EXPECT_EQ(pCpsPal[7 ^ 15], gen == 1 ? r.cps1 : r.cps2) << std::hex << r.word;
    }
    CpsPalFree();
  }
}

TEST_F(PalTest, WordsLandAtTheirReversedEntry) {
  Start(1);
  source[5] = 0xF00F;
  source[16] = 0xF0F0;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(pCpsPal[10], 0x0000FFu);
  EXPECT_EQ(pCpsPal[31], 0x00FF00u);
  EXPECT_EQ(pCpsPal[5], 0u);
}

TEST_F(PalTest, OnlyChangedWordsAreConverted) {
  Start(1);
  EXPECT_EQ(nHookCalls, 2048);  // Alloc converts everything from the zeroed shadow
  nHookCalls = 0;
  source[100] = 0xF123;
  source[2047] = 0xF456;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(nHookCalls, 2);
  // An unchanged source (no palette copy this frame, or nothing written)
  // converts nothing, even after the hook changed; a full refresh follows it.
  pEmuColourHook = OtherHook;
  nHookCalls = 0;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(nHookCalls, 0);
  EXPECT_EQ(pCpsPal[100 ^ 15] >> 24, 0u);
  CpsPalRefresh(source.data(), 1);
  EXPECT_EQ(nHookCalls, 2048);
  EXPECT_EQ(pCpsPal[100 ^ 15] >> 24, 0xFFu);
  EXPECT_EQ(pCpsPal[100 ^ 15] & 0xFFFFFF, 0x112233u);
}

TEST_F(PalTest, StarPalettes) {
  std::vector<uint8_t> stars(8192, 0x0F);
  Start(1, false, stars.data());
  EXPECT_EQ(nHookCalls, 2048 + 256);
  nHookCalls = 0;
  source[2048 + 3] = 0x0FFF;   // brightness 0: black even on CPS2
  source[2560 + 20] = 0xF800;
  CpsPalRefreshStars(source.data(), 0, 0);
  EXPECT_EQ(nHookCalls, 1);
  CpsPalRefreshStars(source.data(), 1, 0);
  EXPECT_EQ(nHookCalls, 2);
  EXPECT_EQ(pCpsPal[2560 + (20 ^ 15)], 0x880000u);
  CpsPalRefreshStars(source.data(), 1, 1);
  EXPECT_EQ(nHookCalls, 2 + 128);
  // The palette's own rebuild leaves the star entries alone.
  pCpsPal[2560 + 5] = 0x12345678;
  CpsPalRebuild();
  EXPECT_EQ(pCpsPal[2560 + 5], 0x12345678u);
}

// gigawing: objects draw with the colours one frame old.
TEST_F(PalTest, DelayedObjectBanks) {
  Start(2, true);
  EXPECT_EQ(pCpsObjPal, pCpsPal + 3072);
  source[3] = 0xFFFF;
  source[600] = 0xFFFF;
  nFrameCounter = 10;  // even
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(pCpsObjPal, pCpsPal + 3072);
  EXPECT_NE(pCpsObjPal[3 ^ 15], 0xFFFFFFu);    // not this frame
  EXPECT_EQ(pCpsPal[600 ^ 15], 0xFFFFFFu);     // scroll colours at once
  nFrameCounter = 11;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(pCpsObjPal, pCpsPal + 3584);
  EXPECT_EQ(pCpsObjPal[3 ^ 15], 0xFFFFFFu);    // the next frame
  nFrameCounter = 12;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(pCpsObjPal[3 ^ 15], 0xFFFFFFu);    // the bank written last frame

  // A full refresh leaves both banks equal to the current source.
  for (uint32_t frame : {20u, 21u}) {
    source[3] = frame == 20 ? 0xF00F : 0xF0F0;
    nFrameCounter = frame;
    CpsPalRefresh(source.data(), 1);
    EXPECT_EQ(pCpsObjPal, pCpsPal + 3072 + 512 * (frame & 1));
    for (int i = 0; i < 512; ++i) ASSERT_EQ(pCpsPal[3072 + i], pCpsPal[3584 + i]) << i;
    EXPECT_EQ(pCpsPal[3072 + (3 ^ 15)], frame == 20 ? 0x0000FFu : 0x00FF00u);
  }
}

TEST_F(PalTest, DelayedModeIsCps2Only) {
  Start(1, true);
  EXPECT_EQ(pCpsObjPal, pCpsPal);
  source[3] = 0xFFFF;
  CpsPalRefresh(source.data(), 0);
  EXPECT_EQ(pCpsObjPal[3 ^ 15], 0xFFFFFFu);
}

TEST_F(PalTest, FreeClearsEverything) {
  Start(1);
  CpsPalFree();
  EXPECT_EQ(pCpsPal, nullptr);
  EXPECT_EQ(pCpsPalShadow, nullptr);
  EXPECT_EQ(pCpsObjPal, nullptr);
  EXPECT_EQ(CpsPalRefresh(source.data(), 1), 0);  // nothing to convert into
  EXPECT_EQ(CpsPalFree(), 0);
}

}  // namespace
