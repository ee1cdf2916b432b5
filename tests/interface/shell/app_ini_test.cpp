// The application .ini: the default file byte for byte, reading values of
// every kind, the write rule, and the two line helpers.
#include "interface/shell/app_ini.h"
#include "interface/shell/cfg_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <string>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_start.h"
#include "interface/shell/settings_conv.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::ReadFile;
using zvshell::WriteFile;

// Puts every setting the tests change back to its default.
class Ini : public ::testing::Test {
 protected:
  // The tests build the paths of the .ini they write and read from this object; only the golden
  // file comes from elsewhere.
  zvshell::HomeScope home;
  void SetUp() override {
    AppBuildVersionText();
    // CfgWriteAppIni returns 1 and writes nothing while this is set, so each test has to begin
    // with it cleared.
    bEscQuits = 0;
  }
  // The settings are globals that outlive a test. One left changed would break the byte comparison
  // with the golden file and the tests that expect 640 by 480, so a test that changes a further
  // setting needs it reset here too.
  void TearDown() override {
    bEscQuits = 0;
    nVidWidth = 640, nVidHeight = 480, nVidDepth = 16;
    bForce60Hz = 0;
    bAutoPause = 1;
    bModelessMenu = 0;
    nGamma = 1.25f;
    nAudSegCount = 6;
    nAudSampleRate = 22050;
    fVidScreenAngle = 0.174533f, fVidScreenCurvature = 0.698132f;
    nVidScanIntensity = 0xBFBFBF;
    std::snprintf(szAppRomPaths[0], AppRomPathLen, "roms/");
    for (int i = 1; i < AppRomPathCount; ++i) szAppRomPaths[i][0] = 0;
    szPlayerDefaultIni[0][0] = 0;
  }
  // Replaces the whole file and reads it into the globals. Settings whose keys are absent from
  // text keep their present values. The assertion ends only this helper when it fails; the calling
  // test goes on.
  void Read(const std::string& text) {
    WriteFile(home.Path("cfg/zorvane.ini"), text);
    ASSERT_EQ(CfgReadAppIni(), 0);
  }
};

// Holds only while the globals have their default values, which is what TearDown restores for the
// tests that ran before.
TEST_F(Ini, DefaultFileEqualsTheGoldenFile) {
  ASSERT_EQ(CfgWriteAppIni(), 0);
  EXPECT_EQ(ReadFile(home.Path("cfg/zorvane.ini")), ReadFile(ZV_SHELL_GOLDEN_DIR "/default.ini"));
  // Read back, the file changes nothing, and writing again gives the same bytes.
  ASSERT_EQ(CfgReadAppIni(), 0);
  // Compares the text built from the globals after the reading, so a value that lost precision or
  // changed form on the way in would show here.
  EXPECT_EQ(CfgAppIniText(), ReadFile(ZV_SHELL_GOLDEN_DIR "/default.ini"));
}

TEST_F(Ini, MissingFileReadsAsOneAndChangesNothing) {
  // A value other than the default, so that a reader falling back to defaults would be noticed as
  // well.
  nVidWidth = 1234;
  EXPECT_EQ(CfgReadAppIni(), 1);
  EXPECT_EQ(nVidWidth, 1234);
}

TEST_F(Ini, NumbersFlagsRealsAndTexts) {
  struct Case {
    const char* line;
    int* var;
    int expected;
  };
  // The prefix picks the base: 010 is 1 * 8 = 8 and 0x20 is 2 * 16 = 32. Text without digits still
  // stores a value, 0, instead of leaving the setting alone.
  const Case cases[] = {
      {"nVidDepth 010", &nVidDepth, 8},        // leading zero: octal
      {"nVidDepth 0x20", &nVidDepth, 32},      // hexadecimal
      {"nVidDepth 24", &nVidDepth, 24},
      {"  nVidWidth\t-7", &nVidWidth, -7},     // blanks before the key
      {"nVidHeight zz", &nVidHeight, 0},       // no digits
      {"bAutoPause 5", &bAutoPause, 5},        // an integer key keeps 5
      {"bModelessMenu 5", &bModelessMenu, 1},  // a flag stores 1
      {"bModelessMenu 0x0", &bModelessMenu, 0},
  };
  // Each variable first gets 12345, which no case expects, so a line that was skipped cannot pass
  // by luck.
  for (const Case& c : cases) {
    *c.var = 12345;
    Read(std::string(c.line) + "\n");
    EXPECT_EQ(*c.var, c.expected) << c.line;
  }
  Read("bForce60Hz 5\nnGamma 2.5\n");
  EXPECT_EQ(bForce60Hz, 1);
  EXPECT_FLOAT_EQ(nGamma, 2.5f);
  bAutoPause = 5;
  // The searches include the newline on both sides, so the key must start its line and the value
  // must end it: a flag read from 5 is written as 1, an integer key keeps 5, and a real gets six
  // decimals.
  const std::string text = CfgAppIniText();
  EXPECT_NE(text.find("\nbForce60Hz 1\n"), std::string::npos);
  EXPECT_NE(text.find("\nbAutoPause 5\n"), std::string::npos);
  EXPECT_NE(text.find("\nnGamma 2.500000\n"), std::string::npos);
}

TEST_F(Ini, TextValuesKeepTrailingBlanksAndLinesMayEndInCrLf) {
  Read("szAppRomPaths[1] /games/arcade  \r\nszAppRomPaths[0] \r\nnVidWidth 800\r\n// nVidHeight 1\r\n");
  EXPECT_STREQ(szAppRomPaths[1], "/games/arcade  ");
  EXPECT_STREQ(szAppRomPaths[0], "");
  EXPECT_EQ(nVidWidth, 800);
  EXPECT_EQ(nVidHeight, 480);  // a comment line is no key line
  const std::string text = CfgAppIniText();
  EXPECT_NE(text.find("\nszAppRomPaths[1] /games/arcade  \n"), std::string::npos);
}

TEST_F(Ini, LongLinesAreReadWholeAndLongTextsAreCut) {
  // The tail of a long line is not a line of its own.
  Read("szPlayerDefaultIni[0] " + std::string(300, 'a') + "nVidWidth 999\n" + "// " + std::string(400, 'b') +
       "nVidHeight 777\n");
  EXPECT_EQ(nVidWidth, 640);
  EXPECT_EQ(nVidHeight, 480);
  // The value is 300 letters plus the 13 characters of the tail, 313 in all; the stored part
  // leaves room for the terminator.
  EXPECT_EQ(std::strlen(szPlayerDefaultIni[0]), static_cast<std::size_t>(AppRomPathLen - 1));
}

TEST_F(Ini, SegmentCountIsClampedToTwoToSixtyFour) {
  const std::pair<const char*, int> cases[] = {{"0", 2}, {"1", 2}, {"-5", 2}, {"2", 2}, {"6", 6}, {"64", 64},
                                               {"65", 64}, {"100000", 64}};
  for (const auto& [value, expected] : cases) {
    Read(std::string("nAudSegCount ") + value + "\n");
    EXPECT_EQ(nAudSegCount, expected) << value;
  }
}

// Text without digits counts as 0 and is then raised to the lower limit, so "rate" gives 8000 just
// as "0" and "-22050" do.
TEST_F(Ini, SampleRateIsClampedToWhatTheOutputOpens) {
  const std::pair<const char*, int> cases[] = {{"2147483647", 192000}, {"192001", 192000}, {"192000", 192000},
                                               {"44100", 44100},       {"8000", 8000},     {"7999", 8000},
                                               {"0", 8000},            {"-22050", 8000},   {"rate", 8000}};
  for (const auto& [value, expected] : cases) {
    Read(std::string("nAudSampleRate ") + value + "\n");
    EXPECT_EQ(nAudSampleRate, expected) << value;
  }
}

// Values no float holds keep the setting; large finite ones are kept and
// come out of the dialogs' conversions clamped.
TEST_F(Ini, RealsThatAreNotFiniteAreRefusedAndLargeOnesConvertClamped) {
  // The last two are finite as decimals but lie beyond the largest float, about 3.4e38, so they
  // are refused like a written infinity.
  const char* refused[] = {"nan", "-nan", "inf", "-inf", "infinity", "1e39", "-1e300"};
  for (const char* value : refused) {
    // Set again for every value, so that one wrongly accepted does not make the following ones
    // fail too.
    nGamma = 1.25f, fVidScreenAngle = 0.174533f, fVidScreenCurvature = 0.698132f;
    Read(std::string("nGamma ") + value + "\nfVidScreenAngle " + value + "\nfVidScreenCurvature " + value + "\n");
    EXPECT_FLOAT_EQ(nGamma, 1.25f) << value;
    EXPECT_FLOAT_EQ(fVidScreenAngle, 0.174533f) << value;
    EXPECT_FLOAT_EQ(fVidScreenCurvature, 0.698132f) << value;
  }
  struct Case {
    const char* value;
    int gammaPos, anglePos, curvaturePos;
  };
  // 3.4e38 lies just below the float limit and is therefore kept, while 1e-30 is positive but so
  // small that it lands on the lowest position.
  const Case cases[] = {{"1e30", GammaSliderMax, ProjectionSliderMax, ProjectionSliderMax},
                        {"-1e30", GammaSliderMin, 0, 0},
                        {"3.4e38", GammaSliderMax, ProjectionSliderMax, ProjectionSliderMax},
                        {"1e-30", GammaSliderMin, 0, 0}};
  for (const Case& c : cases) {
    Read(std::string("nGamma ") + c.value + "\nfVidScreenAngle " + c.value + "\nfVidScreenCurvature " + c.value +
         "\n");
    EXPECT_TRUE(std::isfinite(nGamma) && std::isfinite(fVidScreenAngle) && std::isfinite(fVidScreenCurvature));
    // The gamma position is clamped here by the test, whereas the two projection conversions must
    // return a position in range by themselves.
    EXPECT_EQ(std::clamp(GammaToPos(nGamma), GammaSliderMin, GammaSliderMax), c.gammaPos) << c.value;
    EXPECT_EQ(ProjectionAngleToPos(fVidScreenAngle), c.anglePos) << c.value;
    EXPECT_EQ(ProjectionCurvatureToPos(fVidScreenCurvature), c.curvaturePos) << c.value;
  }
  // The conversions stand on their own too.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN compares false with every number, so a plain range check can let it through; it has to end
  // at the minimum, as minus infinity does.
  EXPECT_EQ(GammaToPos(nan), GammaSliderMin);
  EXPECT_EQ(GammaToPos(-inf), GammaSliderMin);
  EXPECT_EQ(GammaToPos(inf), GammaSliderMax);
  for (const float v : {nan, -inf}) {
    EXPECT_EQ(ProjectionAngleToPos(v), 0);
    EXPECT_EQ(ProjectionCurvatureToPos(v), 0);
  }
  EXPECT_EQ(ProjectionAngleToPos(inf), ProjectionSliderMax);
  EXPECT_EQ(ProjectionCurvatureToPos(inf), ProjectionSliderMax);
  // What is written back reads again.
  Read("nGamma 1e30\n");
  const std::string text = CfgAppIniText();
  const std::size_t at = text.find("\nnGamma ");
  ASSERT_NE(at, std::string::npos);
  nGamma = 1.25f;
  // Cuts out the nGamma line with its closing newline: with newlines at 100 and 140, 40 characters
  // are taken from 101 on, the last being the one at 140. The reset before it ensures that the
  // value comes from the text.
  Read(text.substr(at + 1, text.find('\n', at + 1) - at));
  EXPECT_FLOAT_EQ(nGamma, 1e30f);
}

TEST_F(Ini, NotWrittenWithACommandLineGameAndNeverHalfWritten) {
  ASSERT_EQ(CfgWriteAppIni(), 0);
  const std::string before = ReadFile(home.Path("cfg/zorvane.ini"));
  bEscQuits = 1;
  // Makes the settings differ from the saved file, so any write would change its bytes.
  nVidWidth = 1024;
  EXPECT_EQ(CfgWriteAppIni(), 1);
  EXPECT_EQ(ReadFile(home.Path("cfg/zorvane.ini")), before);
  // A file that cannot be replaced stays as it was.
  bEscQuits = 0;
  // Without write permission on the directory, no file can be created in it or renamed over
  // another. A privileged user is not held back by this, so the write may succeed, and the bytes
  // are compared only when it failed.
  std::filesystem::permissions(home.Path("cfg"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool writable = CfgWriteAppIni() == 0;
  // Restored before the comparison, so the directory is usable again whatever the outcome.
  std::filesystem::permissions(home.Path("cfg"), std::filesystem::perms::owner_all);
  if (!writable) {
    EXPECT_EQ(ReadFile(home.Path("cfg/zorvane.ini")), before);
  }
}

TEST(IniLines, MatchKey) {
  const char* line = " \tcheat \"x\"";
  // Blank, tab and the five letters of the key make 7; the result points just behind the key, with
  // the blank before the quote not yet skipped.
  EXPECT_EQ(CfgMatchKey(line, "cheat"), line + 7);
  EXPECT_STREQ(CfgMatchKey("cheats 1", "cheat"), "s 1");  // a key matches lines that begin with it
  EXPECT_EQ(CfgMatchKey("include", "cheat"), nullptr);
  EXPECT_EQ(CfgMatchKey(nullptr, "cheat"), nullptr);
  EXPECT_EQ(CfgMatchKey(line, nullptr), nullptr);
}

TEST(IniLines, QuotedString) {
  // Preset so that the failing call below, whose text does not begin with a quote after its
  // blanks, can be seen to leave the output alone.
  const char* out = "untouched";
  const char* rest = "untouched";
  EXPECT_EQ(CfgQuotedString(&out, &rest, "  plain"), 1);
  EXPECT_STREQ(out, "untouched");
  const char* text = " \t\"Infinite lives\" 0x10";
  ASSERT_EQ(CfgQuotedString(&out, &rest, text), 0);
  EXPECT_STREQ(out, "Infinite lives");
  EXPECT_STREQ(rest, " 0x10");
  // A missing closing quote is accepted: the text then runs to the end of the line and nothing
  // remains.
  ASSERT_EQ(CfgQuotedString(&out, &rest, "\"open to the end"), 0);
  EXPECT_STREQ(out, "open to the end");
  EXPECT_STREQ(rest, "");
  // A long text is cut at 127 characters; the rest starts after the last one copied.
  const std::string longText = "\"" + std::string(200, 'x') + "\" tail";
  ASSERT_EQ(CfgQuotedString(&out, &rest, longText.c_str()), 0);
  EXPECT_EQ(std::string(out), std::string(127, 'x'));
  // The opening quote is at 0 and the copied letters at 1 to 127, so the rest begins at 128, still
  // inside the quoted text, with 73 letters left before the closing quote.
  EXPECT_EQ(rest, longText.c_str() + 128);
  // Both outputs may be null when only the result code is wanted.
  ASSERT_EQ(CfgQuotedString(nullptr, nullptr, "\"x\""), 0);
}

}  // namespace
