/*
 * Drives the video layer's start, stop, frame, present and fit calls against three recording
 * back-ends installed in place of the real list. The fakes share one call log, so a test can
 * compare the exact order of back-end calls, including those that must not happen. Their slot
 * number also picks a scripted init result and a pixel buffer. The fixture resets the log and the
 * results before each of its tests; the last test works on VidBlitterList without the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "media_fixture.h"

namespace {

// Fake back-ends: each records its calls and keeps the frame contract with a
// buffer of the game's size at 16 bits.
std::vector<std::string> calls;
int initResult[3] = {0, 0, 0};
std::vector<uint8_t> buffers[3];
// Written by a successful Init and read by Frame; one pair serves all three fakes because the
// tests have one up at a time.
int width = 0, height = 0;

template <int N>
struct Fake {
  static int Init() {
    calls.push_back("init" + std::to_string(N));
    // A failed start only logs itself: it sizes no buffer and reports no depth, so the tests can
    // see what the layer leaves behind.
    if (initResult[N] == 0) {
      EmuDrvGetVisibleSize(&width, &height);
      // The fill is deliberately not zero, so that a cleared image can be told from an untouched
      // one.
      buffers[N].assign(static_cast<size_t>(width * 2 * height), 0xEE);
      VidSetSurfaceDepth(16);
    }
    return initResult[N];
  }
  static int Exit() {
    calls.push_back("exit" + std::to_string(N));
    return 0;
  }
  static int Frame(bool redraw) {
    calls.push_back((redraw ? "redraw" : "frame") + std::to_string(N));
    VidDrawIntoImage(buffers[N].data(), width * 2, height, redraw);
    return 0;
  }
  static int Paint(int flags) {
    calls.push_back("paint" + std::to_string(N) + ":" + std::to_string(flags));
    return 0;
  }
  static int Scale(VidRect* r, int, int) {
    calls.push_back("scale" + std::to_string(N));
    // Moves the edge by the slot number plus one, so that slot 0 leaves a trace too.
    r->left += N + 1;
    return 0;
  }
  static constexpr VidBlitterOps ops{Init, Exit, Frame, Paint, Scale, "fake"};
};

const VidBlitterOps* const fakeList[3] = {&Fake<0>::ops, &Fake<1>::ops, &Fake<2>::ops};

struct Layer : ::testing::Test {
  zvmedia::SettingsScope settings;
  Layer() {
    pVidBlitterList = fakeList;
    calls.clear();
    initResult[0] = initResult[1] = initResult[2] = 0;
  }
};

TEST_F(Layer, ChooseBlitterRefusesUnknownIndices) {
  EXPECT_EQ(VidChooseBlitter(2), 0);
  EXPECT_EQ(nVidSelect, 2);
  EXPECT_EQ(VidChooseBlitter(3), 1);
  // As a signed number this is -1, which would slip through a check that only asked for less than
  // 3.
  EXPECT_EQ(VidChooseBlitter(0xFFFFFFFF), 1);
  EXPECT_EQ(nVidSelect, 2);
  EXPECT_TRUE(calls.empty());  // the back-end changes only at the next VidInit
}

TEST_F(Layer, InitBringsUpTheSelectedBackEnd) {
  zvmedia::GameScope game("horz");
  VidChooseBlitter(2);
  EXPECT_EQ(VidInit(), 0);
  EXPECT_TRUE(bVidReady);
  EXPECT_EQ(nVidActiveBlitter, 2);
  EXPECT_EQ(nVidBytesPerPixel, 2);
  EXPECT_EQ(nVidColourDepth, 16);
  // Again: the old one goes first.
  VidChooseBlitter(1);
  EXPECT_EQ(VidInit(), 0);
  // exit2 stands before init1: the old back-end is released before the next one starts.
  EXPECT_EQ(calls, (std::vector<std::string>{"init2", "exit2", "init1"}));
  EXPECT_EQ(VidShutdown(), 0);
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(nVidBytesPerPixel, 0);
  EXPECT_EQ(VidShutdown(), 1);
}

TEST_F(Layer, InitWithoutAGameShutsTheOldOneDownAndFails) {
  {
    zvmedia::GameScope game("horz");
    ASSERT_EQ(VidInit(), 0);
    // Planted so that the zero pitch expected below means something.
    nEmuPitch = 77;
  }
  EXPECT_EQ(VidInit(), 1);
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(nEmuPitch, 0);
  EXPECT_EQ(nVidColourDepth, 0);
  EXPECT_EQ(nVidBytesPerPixel, 0);
  // One init0 only: the failing VidInit did not get as far as starting a back-end again.
  EXPECT_EQ(calls, (std::vector<std::string>{"init0", "exit0"}));
  // Written directly, because VidChooseBlitter would refuse 5. With a game loaded again, the bad
  // index is what makes VidInit fail.
  nVidSelect = 5;
  zvmedia::GameScope game("horz");
  EXPECT_EQ(VidInit(), 1);
}

TEST_F(Layer, AFailedInitLeavesNoBackEndUp) {
  zvmedia::GameScope game("horz");
  initResult[1] = 1;
  VidChooseBlitter(1);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_FALSE(bVidReady);
  // The index names the back-end that was tried, so bVidReady is what tells whether one is up.
  EXPECT_EQ(nVidActiveBlitter, 1);
  EXPECT_EQ(VidRunFrame(), 1);
  EXPECT_EQ(VidRedrawImage(), 1);
  EXPECT_EQ(VidPresent(0), 1);
  // No exit1 for a back-end that did not start, and none of the three refused calls reached it.
  EXPECT_EQ(calls, (std::vector<std::string>{"init1"}));
}

TEST_F(Layer, FramesKeepTheContract) {
  zvmedia::GameScope game("horz");
  ASSERT_EQ(VidInit(), 0);
  EXPECT_EQ(VidRunFrame(), 0);
  EXPECT_TRUE(zvmedia::bLastFrameNullDuringFrame);
  EXPECT_EQ(pVidLastFrame, buffers[0].data());
  EXPECT_EQ(pEmuDraw, nullptr);
  EXPECT_EQ(nEmuPitch, 0);
  EXPECT_EQ(zvmedia::nPictureFrames, 1);
  // The picture went through the 565 converter.
  const auto c = zvmedia::PictureColour(5, 3, 384, 224);
  uint16_t px = 0;
  // Pixel (5, 3) starts at byte 3 * 768 + 5 * 2 = 2314.
  std::memcpy(&px, buffers[0].data() + 3 * 768 + 5 * 2, 2);
  EXPECT_EQ(px, VidPixel565(c.r, c.g, c.b));

  EXPECT_EQ(VidRedrawImage(), 0);
  EXPECT_EQ(zvmedia::nPictureRedraws, 1);
  EXPECT_EQ(zvmedia::nPictureFrames, 1);
  EXPECT_EQ(VidPresent(2), 0);
  EXPECT_EQ(calls.back(), "paint0:2");

  bGameLoaded = 0;  // the frame calls test for a game, the present does not
  EXPECT_EQ(VidRunFrame(), 1);
  EXPECT_EQ(VidRedrawImage(), 1);
  EXPECT_EQ(VidPresent(1), 0);
}

TEST_F(Layer, RedrawWithoutARedrawFunctionEmulatesAFrame) {
  zvmedia::GameScope game("tall");
  ASSERT_EQ(VidInit(), 0);
  // Falls back to a whole emulated frame, so the frame count rises and the redraw count stays at
  // 0.
  EXPECT_EQ(VidRedrawImage(), 0);
  EXPECT_EQ(zvmedia::nPictureFrames, 1);
  EXPECT_EQ(zvmedia::nPictureRedraws, 0);
}

TEST_F(Layer, WithoutAGameTheImageIsCleared) {
  zvmedia::GameScope game("horz");
  ASSERT_EQ(VidInit(), 0);
  bGameLoaded = 0;
  VidDrawIntoImage(buffers[0].data(), 768, 224, false);
  EXPECT_EQ(zvmedia::nPictureFrames, 0);
  for (uint8_t b : buffers[0]) ASSERT_EQ(b, 0);
  EXPECT_EQ(pVidLastFrame, buffers[0].data());
}

TEST_F(Layer, FitImageUsesTheActiveOrSelectedBackEnd) {
  VidRect r{0, 0, 10, 10};
  nVidSelect = 2;
  // Nothing is up yet, so the selected slot 2 does the fitting and left becomes 0 + 2 + 1 = 3.
  EXPECT_EQ(VidFitImage(&r, 4, 3), 0);
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"scale2"}));
  nVidSelect = 7;
  r = {0, 0, 10, 10};
  EXPECT_EQ(VidFitImage(&r, 4, 3), 1);
  EXPECT_EQ(r.left, 0);
  zvmedia::GameScope game("horz");
  nVidSelect = 1;
  ASSERT_EQ(VidInit(), 0);
  nVidSelect = 7;
  // Slot 1 is up and takes precedence over the invalid selection: left becomes 2.
  EXPECT_EQ(VidFitImage(&r, 4, 3), 0);
  EXPECT_EQ(r.left, 2);
}

TEST(VidBlitterList, RealSlotsKeepTheirTextsAndUnbuiltOnesFailCleanly) {
  zvmedia::SettingsScope settings;
  EXPECT_STREQ(VidBlitterList[0]->szMenuText, "Default (SDL)");
  EXPECT_STREQ(VidBlitterList[1]->szMenuText, "Enhanced (OpenGL)");
  EXPECT_STREQ(VidBlitterList[2]->szMenuText, "Software effects");
  // Loaded so that the failures below come from the back-ends and not from a missing game.
  zvmedia::GameScope game("horz");
  for (unsigned i : {1u, 2u}) {
    VidChooseBlitter(i);
    EXPECT_EQ(VidInit(), 1) << i;
    EXPECT_FALSE(bVidReady);
    EXPECT_EQ(VidRunFrame(), 1);
    VidRect r{0, 0, 640, 480};
    EXPECT_EQ(VidFitImage(&r, 384, 224), 0);  // their fitting works all the same
    EXPECT_EQ(r, (VidRect{0, 0, 640, 480}));
  }
  // No window: the default back-end fails too, and leaves nothing up.
  VidChooseBlitter(0);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_FALSE(bVidReady);
}

}  // namespace
