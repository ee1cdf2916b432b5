// The settings dialogs' conversions and the Shots Factory's steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_fixture.h"
#include "interface/shell/settings_conv.h"
#include "interface/shell/shots.h"
#include "interface/shell/shell_fixture.h"

namespace {

TEST(Settings, GammaBetweenSliderAndValue) {
  struct Case {
    double gamma;
    int pos;
  } cases[] = {{1.25, 12501}, {0.8, 7500}, {1.0, 10000}, {2.0, 20001}, {0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(GammaToPos(c.gamma), c.pos) << c.gamma;
  char text[16];
  std::snprintf(text, sizeof text, "%0.2f", GammaFromPos(20000));
  EXPECT_STREQ(text, "2.00");
  std::snprintf(text, sizeof text, "%0.2f", GammaFromPos(1));
  EXPECT_STREQ(text, "0.50");
  // The two directions are not exact inverses: 1.0 goes to position 10000, which comes back as
  // about 0.9999. The checks above therefore compare the text at two decimals.
  EXPECT_DOUBLE_EQ(GammaFromPos(10000), 1.0 / 1.0001);
  // Zero and extreme values must end at a slider limit. Converting a double outside int's range to
  // int is undefined in C++, so the clamp has to come before the conversion.
  EXPECT_EQ(GammaToPos(0.0), GammaSliderMin);
  EXPECT_EQ(GammaToPos(1e300), GammaSliderMax);  // a typed value far past the end
  EXPECT_EQ(GammaToPos(1e-300), GammaSliderMin);
}

TEST(Settings, TypedTextsAreCheckedThenReadAndClamped) {
  struct Case {
    const char* text;
    bool dot;
    bool taken;
  } taken[] = {{"300", false, true}, {"", false, true}, {"1.5", false, false}, {"1.5", true, true},
               {"-3", false, false},  {"0x10", false, false}, {"1234567890123456", false, true}};
  // This check looks at the characters and not at the value: an empty text and "300" pass, while a
  // sign, the x of a hexadecimal prefix or a dot where none is allowed do not.
  for (const Case& c : taken) EXPECT_EQ(SliderTextTaken(c.text, c.dot), c.taken) << c.text;
  EXPECT_EQ(SliderTextInt("300", 0, 255), 255);
  // The clamped 255 is repeated in all three colour bytes, giving 0xFFFFFF.
  EXPECT_EQ(ScanIntensityGrey(SliderTextInt("300", 0, 255)), 0xFFFFFF);
  // A leading zero makes the text octal, so "010" is 1 * 8 + 0.
  EXPECT_EQ(SliderTextInt("010", 0, 255), 8);
  EXPECT_EQ(SliderTextInt("200", 0, 127), 127);
  EXPECT_EQ(SliderTextInt("", 0, 255), 0);
  // Sixteen digits pass the character check above yet read as 0, not as the upper limit.
  EXPECT_EQ(SliderTextInt("1234567890123456", 0, 255), 0);
}

TEST(Settings, ProjectionInDegreesOnTheSlidersRadiansInTheSettings) {
  // The angle is limited to 120 degrees, so 150 becomes 2 * pi / 3. Its slider counts hundredths
  // of a degree, hence 12000 here and 45.25 for position 4525.
  const float angle = ProjectionAngleFromDegrees(150.0);
  EXPECT_FLOAT_EQ(angle, static_cast<float>(2.0 * M_PI / 3.0));
  EXPECT_EQ(ProjectionAngleToPos(angle), 12000);
  // The curvature is limited to 80 degrees, so 90 becomes 1.396 radians. Its slider spreads those
  // 80 degrees over 12000 positions, 150 per degree, which puts 40 degrees at 6000.
  EXPECT_FLOAT_EQ(ProjectionCurvatureFromDegrees(90.0), 1.3962634f);
  EXPECT_EQ(ProjectionCurvatureToPos(ProjectionCurvatureFromDegrees(40.0)), 6000);
  EXPECT_FLOAT_EQ(ProjectionAngleFromPos(6000), static_cast<float>(M_PI / 3.0));
  EXPECT_FLOAT_EQ(ProjectionCurvatureFromPos(12000), static_cast<float>(80.0 * M_PI / 180.0));
  char text[16];
  std::snprintf(text, sizeof text, "%0.2f", RadiansToDegrees(ProjectionAngleFromPos(4525)));
  EXPECT_STREQ(text, "45.25");
}

TEST(Settings, SegmentCountIsKeptTo2Through64) {
  struct Case {
    const char* text;
    bool parsed;
    int count;
  } cases[] = {{"6", true, 6}, {"0", true, 2}, {"1", true, 2}, {"64", true, 64}, {"65", true, 64},
               {"99999999999999999999", false, 0}, {"", false, 0}, {"x", false, 0}};
  // A number out of range is moved to the nearer limit, so 0 becomes 2 and 65 becomes 64. Twenty
  // nines overflow 64 bits and count as a failed parse, just like an empty text.
  for (const Case& c : cases) {
    int n = 0;
    EXPECT_EQ(SoundBufferParse(c.text, &n), c.parsed) << c.text;
    if (c.parsed) {
      EXPECT_EQ(n, c.count) << c.text;
    }
  }
}

TEST(Settings, ResolutionsOnceEachFirstMetOrderAndVersionLine) {
  const std::vector<DisplayMode> modes = {{640, 480, 8},   {640, 480, 15}, {800, 600, 32}, {640, 480, 16},
                                          {800, 600, 16},  {1024, 768, 24}, {640, 480, 32}};
  // The first two 640x480 entries, at 8 and 15 bits, do not count, so 800x600 is met first and
  // 640x480 follows from its 16-bit entry.
  const auto list = ResolutionChoices(modes);
  ASSERT_EQ(list.size(), 3u);
  // The width is padded to four characters, and the escaped bytes are the UTF-8 form of the
  // multiplication sign.
  EXPECT_EQ(ResolutionText(list[0]), " 800 \xC3\x97 600");
  EXPECT_EQ(list[1].nWidth, 640);
  EXPECT_EQ(list[2].nWidth, 1024);
  // A release candidate is announced under the version it leads to: 0x00029995 becomes candidate 5
  // of v0.3, and in 0x00099995 the 9 carries over to v1.0.
  struct Case {
    uint32_t version;
    const char* line;
  } lines[] = {{0x00029995, "v (v0.3 Release Candidate 5)"},
               {0x00099995, "v (v1.0 Release Candidate 5)"},
               {0x00020901, "v (alpha version)"},
               {0x00020900, "v (beta version)"},
               {0x00020000, "v"}};
  for (const Case& c : lines) EXPECT_EQ(AboutVersionLine(c.version, "v"), c.line) << std::hex << c.version;
}

class Shots : public ::testing::Test {
 protected:
  zvshell::FakeShell shell;
  // Static so that the save hook's lambda can count without a capture, which a plain function
  // pointer could not hold.
  static inline int saves = 0;
  void SetUp() override {
    saves = 0;
    pShotsSaveHook = [] { return ++saves, 0; };
    pShotsCreateHook = nullptr;
    nEmuLayerMask = 0xFF;
    nEmuSpriteMask = 0xFF;
    bGameLoaded = 1;
    bPaused = 0;
  }
  void TearDown() override {
    // The dialog's state is global, so a test that ends early or with the dialog open must not
    // hand it on. Closing it a second time does no harm.
    DlgShotsFactoryClose();
    pShotsSaveHook = nullptr;
    pShotsCreateHook = nullptr;
    bGameLoaded = 0;
    bPaused = 0;
  }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(shell.media.log.begin(), shell.media.log.end(), call));
  }
};

TEST_F(Shots, MasksFromTheBoxesAndAllRestoredOnClose) {
  // 0xF7 has bit 3 clear, so the fourth layer box must open unchecked.
  nEmuLayerMask = 0xF7;
  ASSERT_EQ(DlgShotsFactory(), 0);
  EXPECT_EQ(bPaused, 1);
  EXPECT_EQ(DlgShotsFactory(), 1);  // F8 again: nothing
  EXPECT_FALSE(ShotsDlg.boxes[3]);
  EXPECT_TRUE(ShotsDlg.boxes[0]);
  // Boxes 0 to 3 stand for the layers and 4 to 7 for the sprite priorities. Priority 3 is
  // therefore box 6 and bit 2 of the sprite mask, and clearing that bit turns 0xFF into 0xFB.
  DlgShotsFactoryCommand(1092);  // "Sprite Priority 3"
  EXPECT_EQ(nEmuSpriteMask, 0xFB);
  EXPECT_FALSE(ShotsDlg.boxes[6]);
  DlgShotsFactoryCommand(1091);  // "Sprite Priority 4"
  EXPECT_EQ(nEmuSpriteMask, 0xF3);
  DlgShotsFactoryCommand(1086);  // "Layer 2"
  EXPECT_EQ(nEmuLayerMask, 0xF5);
  EXPECT_FALSE(ShotsDlg.boxes[1]);
  EXPECT_GE(Count("VidRedrawImage"), 3);
  DlgShotsFactoryCommand(ShotsCapture);
  EXPECT_EQ(saves, 1);
  DlgShotsFactoryCommand(ShotsDone);
  EXPECT_FALSE(ShotsDlg.bOpen);
  // The mask goes back to its value at opening, 0xF7, and not to all layers on.
  EXPECT_EQ(nEmuLayerMask, 0xF7);
  EXPECT_EQ(nEmuSpriteMask, 0xFF);
  EXPECT_EQ(bPaused, 0);  // the game that ran runs again
  // A game paused before stays paused.
  bPaused = 1;
  DlgShotsFactory();
  DlgShotsFactoryClose();
  EXPECT_EQ(bPaused, 1);
}

TEST_F(Shots, AdvanceRunsOneFrameOnlyAndFailedCreationLeavesNothingForced) {
  zvshell::FakeDrivers drivers({zvshell::FakeSet("s0", "Set")});
  nEmuActiveDriver = 0;
  ASSERT_EQ(DlgShotsFactory(), 0);
  const uint32_t counter = nFrameCounter;
  // The counters outlive each driver list, so they are cleared right before the step that is
  // measured.
  zvshell::FakeDrivers::Calls() = {};
  DlgShotsFactoryCommand(ShotsAdvance);
  EXPECT_EQ(zvshell::FakeDrivers::Calls().frames, 1);
  EXPECT_EQ(zvshell::FakeDrivers::Calls().drawn, 1);
  EXPECT_EQ(nFrameCounter, counter);
  EXPECT_EQ(Count("VidPresent(0)"), 1);
  DlgShotsFactoryClose();

  // A creation that fails must leave the dialog closed and the game unpaused, and must not block a
  // later opening.
  pShotsCreateHook = [] { return 1; };
  EXPECT_EQ(DlgShotsFactory(), 1);
  EXPECT_FALSE(ShotsDlg.bOpen);
  EXPECT_EQ(bPaused, 0);
  pShotsCreateHook = nullptr;
  EXPECT_EQ(DlgShotsFactory(), 0);
}

}  // namespace
