// The command line: the first word, the options, states, recordings, short
// names and unknown names.
#include "interface/shell/app_cmdline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_main.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/replay.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/state_chunk.h"
#include "interface/shell/state_files.h"

namespace {

using zvshell::FakeDrivers;
using zvshell::FakeSet;

TEST(CommandLineWords, FirstWord) {
  struct Case {
    const char* line;
    const char* word;
    const char* rest;
  };
  const Case cases[] = {
      {"", "", ""},
      {"sf2 -w", "sf2", " -w"},
      {"sf2", "sf2", ""},
      {"\"my games/a b.zs\" -w", "my games/a b.zs", " -w"},
      {"\"unclosed -w", "", ""},  // an unclosed quote: empty word, empty rest
      {"\"\" -a", "", " -a"},
  };
  for (const Case& c : cases) {
    std::string rest = "junk";
    EXPECT_EQ(AppFirstWord(c.line, &rest), c.word) << c.line;
    EXPECT_EQ(rest, c.rest) << c.line;
  }
}

class CommandLine : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  FakeDrivers drivers{{FakeSet("alpha", "Alpha Game").WithRam(), FakeSet("beta", "Beta Game").WithRam()}};
  zvshell::FakeShell shell;
  zvshell::HostScope host;
  std::vector<std::string> alerts;
  static CommandLine* self;
  static void Catch(const char* caption, const char* text, int) { self->alerts.push_back(std::string(caption) + ": " + text); }

  void SetUp() override {
    self = this;
    host.ops.pAlert = Catch;
    EmuLibInit();
  }
  void TearDown() override {
    AppStopGame();
    host.ops.pAlert = nullptr;
    nVidWidth = 640, nVidHeight = 480, nVidDepth = 16, bVidArcaderes = 0;
    EmuLibExit();
  }
  int Parse(const char* line) {
    szCommandLine = line;
    return AppParseCommandLine();
  }
};
CommandLine* CommandLine::self = nullptr;

TEST_F(CommandLine, OptionsAndTheFullScreenRule) {
  struct Case {
    const char* line;
    int exclusive, escQuits, width, height, depth, arcade;
  };
  const Case cases[] = {
      {"", 0, 0, 640, 480, 16, 0},
      {"alpha", 1, 1, 640, 480, 16, 0},
      {"alpha -w", 0, 0, 640, 480, 16, 0},
      {"alpha -a", 1, 1, 640, 480, 16, 1},
      {"alpha -r 800 x 600 x 32", 1, 1, 800, 600, 32, 0},
      {"alpha -r 800 x 600", 1, 1, 800, 600, 16, 0},
      {"alpha -r 800 x 0", 1, 1, 640, 480, 16, 0},  // no size, no depth
      {"alpha -rx 800 x 600", 1, 1, 640, 480, 16, 0},  // -rx is no option at all
      {"alpha -wx", 1, 1, 640, 480, 16, 0},
      {"\"alpha -w", 0, 0, 640, 480, 16, 0},  // unclosed quote: nothing happens
  };
  for (const Case& c : cases) {
    nVidWidth = 640, nVidHeight = 480, nVidDepth = 16, bVidArcaderes = 0, bVidExclusive = 0, bEscQuits = 0;
    shell.media.log.clear();
    EXPECT_EQ(Parse(c.line), 0) << c.line;
    EXPECT_EQ(bVidExclusive, c.exclusive) << c.line;
    EXPECT_EQ(bEscQuits, c.escQuits) << c.line;
    EXPECT_EQ(nVidWidth, c.width) << c.line;
    EXPECT_EQ(nVidHeight, c.height) << c.line;
    EXPECT_EQ(nVidDepth, c.depth) << c.line;
    EXPECT_EQ(bVidArcaderes, c.arcade) << c.line;
    // A game started full screen re-creates window and video in the loop.
    EXPECT_EQ(shell.media.Logged("PostRecreate"), bGameLoaded && c.exclusive) << c.line;
    EXPECT_EQ(shell.media.Logged("MenuSetEnabled"), !(bGameLoaded && c.exclusive)) << c.line;
    AppStopGame();
  }
  EXPECT_TRUE(alerts.empty());
}

TEST_F(CommandLine, ShortNameStartsThatGameWithItsExtras) {
  AppInstallGameFeatures();
  ASSERT_EQ(Parse("beta -w"), 0);
  EXPECT_TRUE(bGameLoaded);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
  EXPECT_TRUE(shell.media.Logged("GameStarted(1)"));  // extras: the automatic state and cheats
  EXPECT_TRUE(bAutoStateLoaded);
}

TEST_F(CommandLine, NamesAreComparedWithCase) {
  EXPECT_EQ(Parse("ALPHA"), 1);
  EXPECT_FALSE(bGameLoaded);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Zorvane Error: ALPHA is not supported by Zorvane.");
}

TEST_F(CommandLine, UnknownNameShowsItsMessageAndEnds) {
  EXPECT_EQ(Parse("nosuchset -w"), 1);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Zorvane Error: nosuchset is not supported by Zorvane.");
  EXPECT_EQ(nEmuActiveDriver, EmuNoDriver);
  // A very long word is cut in the message, never overflowing it.
  alerts.clear();
  const std::string longName(1000, 'z');
  EXPECT_EQ(Parse(longName.c_str()), 1);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Zorvane Error: " + std::string(283, 'z') + " is not supported by Zorvane.");
}

TEST_F(CommandLine, StatesOpenPausedAndRecordingsPlayBack) {
  // A state of beta and a recording of alpha, made in the data folder.
  std::filesystem::create_directories(home.Path("state"));
  std::filesystem::create_directories(home.Path("replay"));
  ASSERT_EQ(AppStartGame(1, 0), 0);
  ASSERT_EQ(StateSaveFile(home.Path("state/beta 01.zs"), 1), 0);
  ASSERT_EQ(AppStartGame(0, 0), 0);
  host.ops.pFileDialog = [](const AppFileRequest&) {
    std::snprintf(szAppFileName, sizeof(szAppFileName), "replay/run");
    return 0;
  };
  ASSERT_EQ(ReplayStartRecording(), 0);
  host.ops.pFileDialog = nullptr;
  for (int i = 0; i < 3; ++i) ReplayWriteFrame();
  ReplayEnd();
  AppStopGame();

  // A relative file on the command line is the user's, from the folder he
  // started in; an absolute one stays as it is.
  const std::string state = std::filesystem::relative(home.Path("state/beta 01.zs"), AppStartFolder()).string();
  ASSERT_NE(state.front(), '/');
  EXPECT_EQ(Parse(("\"" + state + "\"").c_str()), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
  EXPECT_TRUE(bGameLoaded);
  EXPECT_TRUE(bPaused);
  EXPECT_TRUE(bVidExclusive);
  EXPECT_TRUE(bEscQuits);

  bPaused = 0;
  EXPECT_EQ(Parse((home.Path("replay/run.zr") + " -w").c_str()), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  EXPECT_EQ(nReplayMode, 2);
  EXPECT_FALSE(bPaused);
  ReplayEnd();
  EXPECT_TRUE(alerts.empty());

  // Files that fail to load end the program, having said why; ".ZS" is no
  // state (compared with case).
  bPaused = 0;
  EXPECT_EQ(Parse("bad.zs"), 1);
  EXPECT_FALSE(bPaused);
  EXPECT_EQ(Parse("bad.zr"), 1);
  EXPECT_EQ(alerts, (std::vector<std::string>{"Zorvane Error: Error loading state",
                                               "Zorvane Error: Error loading input recording."}));
  alerts.clear();
  EXPECT_EQ(Parse("bad.ZS"), 1);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Zorvane Error: bad.ZS is not supported by Zorvane.");
}

}  // namespace
