// The software-effects back-end's rules that need no window: which pass runs,
// where the pass writes, where the picture goes and when the surfaces are
// doubled.
#include "interface/media/vid_soft.h"

#include <gtest/gtest.h>

#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "interface/media/vid_scale.h"
#include "media_fixture.h"

namespace {

struct Soft : ::testing::Test {
  zvmedia::SettingsScope settings;
  Soft() {
    rcWorkArea = {0, 0, 1024, 768};
    nVidBlitterOpt[0] = nVidBlitterOpt[1] = nVidBlitterOpt[2] = 0;
    bVidSoftDouble = 0;
  }
  ~Soft() override {
    nVidBlitterOpt[0] = nVidBlitterOpt[1] = nVidBlitterOpt[2] = 0;
    bVidSoftDouble = 0;
  }
};

TEST_F(Soft, DepthRulesFallBackToTheStretch) {
  struct Case {
    int configured;
    bool doubled;
    int depth, runs;
  };
  const Case cases[] = {
      {1, true, 16, 1},  {1, true, 32, 1}, {1, true, 15, 0}, {1, true, 24, 0},  {1, false, 16, 0},
      {2, true, 16, 2},  {3, true, 15, 3}, {4, true, 16, 4}, {3, true, 32, 0},  {4, true, 24, 0},
      {2, false, 15, 0}, {0, true, 16, 0}, {5, true, 16, 5}, {5, false, 16, 0}, {9, true, 32, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VidSoftPassFor(c.configured, c.doubled, c.depth), c.runs)
        << "pass " << c.configured << (c.doubled ? " doubled" : " single") << " at " << c.depth;
  }
}

TEST_F(Soft, ArrangementFollowsTheMemorySettingAndTheOptionWord) {
  struct Case {
    int useSysMemory;
    bool canStretch;
    int option;
    bool sysMem, direct;
  };
  const Case cases[] = {
      {-1, false, 3, true, false},          // no hardware stretch: system memory
      {-1, true, 3, false, true},           // a pass writes the texture directly
      {-1, true, 0, false, false},          // the stretch is staged
      {-1, true, 3 | 0x200, false, false},  // no direct access: staged
      {0, false, 0x103, false, true},       // video memory asked for; autosize changes nothing
      {1, true, 3, true, false},           {7, true, 1, true, false},
  };
  for (const Case& c : cases) {
    const VidSoftArrangement a = VidSoftArrange(c.useSysMemory, c.canStretch, c.option);
    EXPECT_EQ(a.sysMem, c.sysMem) << c.useSysMemory << " " << c.canStretch << " " << std::hex << c.option;
    EXPECT_EQ(a.direct, c.direct) << c.useSysMemory << " " << c.canStretch << " " << std::hex << c.option;
  }
}

TEST_F(Soft, AutosizeScalesToTwiceTheGameWhereItFitsAndSaysSo) {
  nVidBlitterOpt[2] = 0x100;
  struct Case {
    VidRect in, out;
    int doubled;
  };
  const Case cases[] = {
      {{0, 0, 800, 500}, {16, 26, 784, 474}, 1},
      {{0, 0, 768, 448}, {0, 0, 768, 448}, 1},
      {{0, 0, 767, 600}, {191, 188, 575, 412}, 0},  // too narrow for twice: the game's size
      {{0, 0, 400, 300}, {8, 38, 392, 262}, 0},
      {{100, 50, 900, 550}, {116, 76, 884, 524}, 1},  // centred in the rectangle given
  };
  for (const Case& c : cases) {
    VidRect r = c.in;
    bVidSoftDouble = 1 - c.doubled;
    EXPECT_EQ(VidSoftScale(&r, 384, 224), 0);
    EXPECT_EQ(r, c.out) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(bVidSoftDouble, c.doubled);
  }
}

TEST_F(Soft, FittingIgnoresScanlinesAndLeavesTheirSetting) {
  zvmedia::GameScope game("horz");
  VidRect plain{0, 0, 800, 500};
  VidFitRect(&plain, 384, 224, false);
  bVidScanlines = 1;
  VidRect scan{0, 0, 800, 500};
  VidFitRect(&scan, 384, 224, false);
  ASSERT_NE(scan, plain);  // the shared fitting does see the setting

  VidRect r{0, 0, 800, 500};
  bVidSoftDouble = 1;
  EXPECT_EQ(VidSoftScale(&r, 384, 224), 0);
  EXPECT_EQ(r, plain);
  EXPECT_EQ(bVidSoftDouble, 1);  // only autosize decides it
  EXPECT_EQ(VidSoftTarget({0, 0, 800, 500}, 384, 224), plain);
  EXPECT_EQ(bVidScanlines, 1);
}

TEST_F(Soft, OnlyItsOwnOptionWordCounts) {
  zvmedia::GameScope game("horz");
  VidRect fitted{0, 0, 800, 500};
  VidFitRect(&fitted, 384, 224, false);
  nVidSelect = 0;
  nVidBlitterOpt[0] = 0x100;  // another back-end's word
  VidRect r{0, 0, 800, 500};
  VidSoftScale(&r, 384, 224);
  EXPECT_EQ(r, fitted);
  EXPECT_EQ(VidSoftTarget({0, 0, 800, 500}, 384, 224), fitted);

  nVidBlitterOpt[0] = 0;
  nVidBlitterOpt[2] = 0x100;
  r = {0, 0, 800, 500};
  VidSoftScale(&r, 384, 224);
  EXPECT_EQ(r, (VidRect{16, 26, 784, 474}));
  EXPECT_EQ(VidSoftTarget({0, 0, 800, 500}, 384, 224), (VidRect{16, 26, 784, 474}));
}

TEST_F(Soft, FittingBeforeAnyInitDecidesTheDoubling) {
  zvmedia::GameScope game("horz");
  nVidBlitterOpt[2] = 0x100;
  ASSERT_EQ(VidChooseBlitter(2), 0);
  VidRect r{0, 0, 768, 448};
  EXPECT_EQ(VidFitImage(&r, 384, 224), 0);
  EXPECT_EQ(bVidSoftDouble, 1);
  r = {0, 0, 700, 448};
  EXPECT_EQ(VidFitImage(&r, 384, 224), 0);
  EXPECT_EQ(bVidSoftDouble, 0);
  EXPECT_EQ(r, (VidRect{158, 112, 542, 336}));
}

TEST_F(Soft, PaintTargetRules) {
  zvmedia::GameScope game("horz");
  VidRect fitted{0, 20, 800, 520};
  VidFitRect(&fitted, 384, 224, false);
  struct Case {
    int option, arcade, exclusive, stretch;
    VidRect client, target;
  };
  const Case cases[] = {
      // Autosize: twice the game centred, also where the area is smaller (the window clips it).
      {0x100, 0, 0, 0, {0, 20, 800, 520}, {16, 46, 784, 494}},
      {0x100, 0, 0, 1, {0, 20, 600, 320}, {-84, -54, 684, 394}},
      {0x100, 1, 1, 0, {0, 0, 800, 600}, {16, 76, 784, 524}},
      // Arcade resolution in fullscreen: the game's own size centred.
      {0, 1, 1, 0, {0, 0, 800, 600}, {208, 188, 592, 412}},
      {0, 0, 0, 1, {0, 20, 800, 520}, {0, 20, 800, 520}},  // stretched over the whole area
      {0, 1, 0, 0, {0, 20, 800, 520}, fitted},             // arcade resolution is for fullscreen only
  };
  for (const Case& c : cases) {
    nVidBlitterOpt[2] = c.option;
    bVidArcaderes = c.arcade;
    bVidExclusive = c.exclusive;
    bVidFullStretch = c.stretch;
    const VidRect t = VidSoftTarget(c.client, 384, 224);
    EXPECT_EQ(t, c.target) << std::hex << c.option << std::dec << " " << c.arcade << c.exclusive << c.stretch << ": "
                           << t.left << "," << t.top << "," << t.right << "," << t.bottom;
  }
}

}  // namespace
