// Starting and stopping games: the order of what is saved and released, the
// ROM report boxes, a driver that fails to start and video that fails.
#include "interface/shell/app_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_main.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/state_chunk.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;
using zvshell::FakeDrivers;
using zvshell::FakeRom;
using zvshell::FakeSet;
using zvshell::ZipFile;

const std::vector<uint8_t> kProgram = Bytes(1024, 1);
const std::vector<uint8_t> kGraphics = Bytes(2048, 2);

std::vector<FakeRom> Roms() {
  return {{"prog.bin", 1024, Crc(kProgram), EmuRomEssential}, {"gfx.bin", 2048, Crc(kGraphics), EmuRomGraphics}};
}

class Game : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  FakeDrivers drivers{
      {Tolerant(FakeSet("alpha", "Alpha Game", nullptr, nullptr, nullptr, EmuFlagWorking, Roms())).WithRam(),
       FakeSet("beta", "Beta Game", nullptr, nullptr, nullptr, EmuFlagWorking, Roms()).WithRam()}};
  static FakeSet Tolerant(FakeSet s) {
    s.tolerant = true;
    return s;
  }
  zvshell::FakeShell shell;
  zvshell::HostScope host;
  zvshell::FakeMedia& media = shell.media;
  FakeDrivers::Counts& calls = FakeDrivers::Calls();
  std::vector<std::string> alerts;
  static Game* self;

  // What a feature's hook finds when game start and stop run it.
  struct Seen {
    std::string game;
    bool bindings = false;  // the game's bindings exist
    bool iniFile = false;   // the game's per-game file exists
  };
  std::vector<Seen> started, stopping;
  static Seen Now() {
    const char* name = EmuDrvGetText(EmuTextShortName);
    return {name ? name : "", pBindRecords != nullptr, std::filesystem::exists(CfgGameIniPath())};
  }
  static constexpr AppGameHook kWatch = {[](int) { self->started.push_back(Now()); },
                                         [] {
                                           if (bGameLoaded) self->stopping.push_back(Now());
                                         }};
  bool Exists(const char* relative) const { return std::filesystem::exists(home.Path(relative)); }

  void SetUp() override {
    self = this;
    host.ops.pAlert = [](const char*, const char* text, int) { self->alerts.push_back(text); };
    AppInstallGameFeatures();
    AppAddGameHook(&kWatch);
    EmuLibInit();
    Zip("alpha", {{"prog.bin", kProgram}, {"gfx.bin", kGraphics}});
    Zip("beta", {{"prog.bin", kProgram}, {"gfx.bin", kGraphics}});
    calls = {};
  }
  void TearDown() override {
    AppStopGame();
    CheatShellFreeList();
    bNetplay = 0;
    host.ops.pAlert = nullptr;
    EmuLibExit();
  }
  void Zip(const char* set, const std::vector<ZipFile>& files) {
    zvshell::WriteZip(home.Path(std::string("roms/") + set + ".zip"), files);
  }
};
Game* Game::self = nullptr;

TEST_F(Game, StartingAnotherGameSavesTheFirstOneBeforeSelectingTheSecond) {
  ASSERT_EQ(AppStartGame(0, 1), 0);
  EXPECT_TRUE(bGameLoaded);
  EXPECT_TRUE(bAutoStateLoaded);  // set whether or not a state file existed
  EXPECT_EQ(FakeDrivers::Loaded()[0], kProgram);
  // The features start with the game's bindings and per-game file read,
  // before the media objects are made for it.
  const std::vector<std::string> startOrder = {"GameStarted(1)", "MediaStop(1)", "MediaStart", "VidInit"};
  int at = 0;
  for (const std::string& call : startOrder) {
    const int next = media.Find(call, at);
    EXPECT_GE(next, at) << call;
    at = next;
  }
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].game, "alpha");
  EXPECT_TRUE(started[0].bindings);
  media.log.clear();
  ASSERT_EQ(AppStartGame(1, 1), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
  // alpha's automatic state and per-game file are written while alpha is
  // selected, the features stopping first with its bindings still there.
  EXPECT_EQ(media.Find("VidShutdown"), 0);
  EXPECT_GT(media.Find("GameStopping"), 0);
  EXPECT_TRUE(Exists("cfg/alpha.zs"));
  EXPECT_TRUE(Exists("cfg/alpha.ini"));
  EXPECT_FALSE(Exists("cfg/beta.ini"));
  ASSERT_EQ(stopping.size(), 1u);
  EXPECT_EQ(stopping[0].game, "alpha");
  EXPECT_TRUE(stopping[0].bindings);
  EXPECT_FALSE(stopping[0].iniFile);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].game, "beta");
  EXPECT_TRUE(started[1].bindings);
  EXPECT_EQ(calls.exits, 1);
  // Stopping writes beta's files and leaves no game selected.
  media.log.clear();
  AppStopGame();
  EXPECT_TRUE(Exists("cfg/beta.zs"));
  EXPECT_TRUE(Exists("cfg/beta.ini"));
  EXPECT_EQ(calls.exits, 2);
  EXPECT_FALSE(bGameLoaded);
  EXPECT_EQ(nEmuActiveDriver, EmuNoDriver);
}

TEST_F(Game, WithoutExtrasOrDuringNetplayNoAutomaticStateNorCheats) {
  std::filesystem::create_directories(home.Path("cheat"));
  for (const char* game : {"alpha", "beta"}) {
    zvshell::WriteFile(home.Path(std::string("cheat/") + game + ".ini"), "cheat \"Lives\"\n0 \"Off\"\n");
  }
  ASSERT_EQ(AppStartGame(0, 0), 0);
  EXPECT_FALSE(bAutoStateLoaded);
  EXPECT_EQ(pCheatList, nullptr);
  bNetplay = 1;
  ASSERT_EQ(AppStartGame(1, 1), 0);
  EXPECT_FALSE(bAutoStateLoaded);
  EXPECT_EQ(pCheatList, nullptr);
  // The session's exchange runs with the frame: with no session in the
  // layer it ends the netplay game's loop.
  AppStepFrame(0, 0);
  EXPECT_FALSE(bNetplay);
  EXPECT_TRUE(media.Logged("PostQuit"));
  AppStopGame();
  EXPECT_FALSE(Exists("cfg/alpha.zs"));
  EXPECT_FALSE(Exists("cfg/beta.zs"));
  EXPECT_EQ(started.size(), 2u);
  // With its extras and outside netplay the game has its cheats.
  ASSERT_EQ(AppStartGame(1, 1), 0);
  ASSERT_NE(pCheatList, nullptr);
  EXPECT_STREQ(pCheatList->szName, "Lives");
}

// Each feature's hook runs once per start and stop, in the order the
// features registered, however often one registers; a stop with no game
// runs the stop hooks too (a feature may have something open).
TEST_F(Game, HooksRunOnceEachInTheirOrder) {
  static std::string order;
  order.clear();
  static constexpr AppGameHook kFirst = {[](int extras) { order += "first(" + std::to_string(extras) + ") "; },
                                         [] { order += "first-stop "; }};
  static constexpr AppGameHook kSecond = {[](int) { order += "second "; }, nullptr};
  static constexpr AppGameHook kStopOnly = {nullptr, [] { order += "stop-only "; }};
  for (int i = 0; i < 2; ++i) {
    AppAddGameHook(&kFirst);
    AppAddGameHook(&kSecond);
    AppAddGameHook(&kStopOnly);
  }
  AppAddGameHook(nullptr);
  ASSERT_EQ(AppStartGame(0, 1), 0);
  EXPECT_EQ(order, "first-stop stop-only first(1) second ");
  order.clear();
  AppStopGame();
  EXPECT_EQ(order, "first-stop stop-only ");
  // A driver that fails to start runs no start hook.
  Zip("beta", {{"gfx.bin", kGraphics}});
  order.clear();
  EXPECT_EQ(AppStartGame(1, 0), 1);
  EXPECT_EQ(order, "first-stop stop-only ");
}

TEST_F(Game, ADriverThatFailsExitsOnceAndLeavesNoGame) {
  Zip("beta", {{"gfx.bin", kGraphics}});  // the essential ROM is missing
  ASSERT_EQ(AppStartGame(0, 1), 0);
  calls = {};
  media.log.clear();
  media.messageBoxAnswer = 1;  // Yes: the detail too
  EXPECT_EQ(AppStartGame(1, 1), 1);
  EXPECT_EQ(calls.exits, 2);  // alpha stopped, beta's failed init undone once
  EXPECT_FALSE(bGameLoaded);
  EXPECT_EQ(nEmuActiveDriver, EmuNoDriver);
  ASSERT_EQ(media.boxes.size(), 3u);
  EXPECT_EQ(media.boxes[0].rfind("Zorvane Error: ", 0), 0u);
  EXPECT_NE(media.boxes[0].find("\nWould you like more detailed information?\n(For experts only!)\n"),
            std::string::npos);
  EXPECT_NE(media.boxes[1].find("prog.bin"), std::string::npos);
  EXPECT_EQ(media.boxes[2], "Zorvane Error: There was an error starting 'Beta Game'.\n");
  EXPECT_FALSE(media.Logged("GameStarted(1)"));
  EXPECT_FALSE(media.Logged("MediaStart"));
  // Stopping now exits nothing more, and a start after that works.
  AppStopGame();
  EXPECT_EQ(calls.exits, 2);
  EXPECT_EQ(AppStartGame(0, 0), 0);
}

TEST_F(Game, ReportBoxes) {
  // A missing graphics ROM: a warning with the question; No shows nothing
  // more, and the game starts when its driver copes.
  Zip("alpha", {{"prog.bin", kProgram}});
  EXPECT_EQ(AppStartGame(0, 0), 0);
  ASSERT_EQ(media.boxes.size(), 1u);
  EXPECT_EQ(media.boxes[0].rfind("Zorvane Warning: ", 0), 0u);
  EXPECT_NE(media.boxes[0].find("Would you like more detailed information?"), std::string::npos);
  // No archive at all: one box listing what could not be opened, no question.
  media.boxes.clear();
  std::remove(home.Path("roms/beta.zip").c_str());
  EXPECT_EQ(AppStartGame(1, 0), 1);
  ASSERT_EQ(media.boxes.size(), 2u);
  EXPECT_NE(media.boxes[0].find("Couldn't open"), std::string::npos);
  EXPECT_EQ(media.boxes[0].find("Would you like"), std::string::npos);
  EXPECT_TRUE(alerts.empty()) << "report boxes are no alerts: audio keeps running";
}

TEST_F(Game, VideoFailureKeepsTheGameLoaded) {
  media.vidInitResult = 1;
  EXPECT_EQ(AppStartGame(0, 1), 1);
  EXPECT_EQ(alerts, std::vector<std::string>{"VidInit Failed"});
  EXPECT_TRUE(bGameLoaded);
  EXPECT_EQ(calls.exits, 0);
  AppStopGame();
  EXPECT_TRUE(Exists("cfg/alpha.zs"));
  EXPECT_TRUE(Exists("cfg/alpha.ini"));
  EXPECT_EQ(calls.exits, 1);
}

TEST_F(Game, StoppingWithNoGameChangesOnlyTheFlagsAndSilencesTheBuffer) {
  media.log.clear();
  std::vector<int16_t> mix(8, 99);
  bAudReady = 1;
  nAudSegSamples = 4;
  pAudMixBuffer = mix.data();
  bPaused = 1;
  EXPECT_EQ(AppStopGame(), 0);
  EXPECT_FALSE(bPaused);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](int16_t s) { return s == 0; }));
  EXPECT_EQ(calls.exits, 0);
  EXPECT_FALSE(Exists("cfg/alpha.ini"));
  pAudMixBuffer = nullptr;
  // An index past the list starts nothing.
  EXPECT_EQ(AppStartGame(7, 0), 1);
  EXPECT_FALSE(bGameLoaded);
}

}  // namespace
