// The state commands: quick slots and their names, the dialogs and what they
// start with, the messages of failed loads and saves, and the automatic
// per-game state with its battery-only rule.
#include "interface/shell/state_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/state_files.h"
#include "state_drivers.h"

namespace {

using zvshell::ReadFile;
using zvshell::TestMachine;
using zvshell::WriteFile;

// What one dialog call was given, plus the file name already in szAppFileName and the pause flag
// at that moment.
struct Asked {
  std::string title, filter, pattern, folder, ext, initial;
  int save = 0, overwrite = 0, pausedInside = 0;
};

class StateMenu : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  // Declared last and so destroyed first: the running set exits while the host and home scopes
  // still exist.
  zvshell::StateDrivers drivers;
  // The hooks below are lambdas without captures, so they reach the running fixture through this
  // pointer.
  static StateMenu* self;
  std::vector<std::string> alerts;
  std::vector<Asked> asked;
  std::string answer;  // empty: cancel

  void SetUp() override {
    self = this;
    host.ops.pAlert = [](const char* caption, const char* text, int) {
      self->alerts.push_back(std::string(caption) + ": " + text);
    };
    host.ops.pFileDialog = [](const AppFileRequest& r) {
      // The preset name is recorded here, before an answer overwrites szAppFileName.
      self->asked.push_back({r.title ? r.title : "", r.filter, r.pattern, r.folder, r.ext, szAppFileName, r.save,
                             r.overwritePrompt, bPaused});
      if (self->answer.empty()) return 1;
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", self->answer.c_str());
      return 0;
    };
    drivers.Run("alpha");
    drivers.Frame();
  }
  // The hooks go because they point at this fixture through self, and the two globals are reset so
  // that no setting leaks into the next test. The game itself is stopped by the destructor of
  // drivers.
  void TearDown() override {
    host.ops.pAlert = nullptr;
    host.ops.pFileDialog = nullptr;
    bDrvSaveAll = 0;
    bPaused = 0;
  }
  // The raw bytes of the whole machine. The battery area is the first 24, so substr(0, 24) is that
  // part and substr(24) is RAM, inputs and frame count.
  std::string Machine() const {
    return std::string(reinterpret_cast<const char*>(&TestMachine()), sizeof(zvshell::StateMachine));
  }
};
StateMenu* StateMenu::self = nullptr;

TEST_F(StateMenu, QuickSlotsSaveAndLoadTheirFiles) {
  EXPECT_EQ(StateSlotName(1), "state/alpha 01.zs");
  // The slot number is written as two hexadecimal digits, so 10 becomes 0a.
  EXPECT_EQ(StateSlotName(10), "state/alpha 0a.zs");
  ASSERT_EQ(StateMenuSave(10), 0);
  EXPECT_TRUE(std::filesystem::exists(home.Path("state/alpha 0a.zs")));
  const std::string saved = Machine();
  // The extra frame raises the frame count, so the comparison below can hold only if the load put
  // the old bytes back.
  drivers.Frame();
  ASSERT_EQ(StateMenuLoad(10), 0);
  EXPECT_EQ(Machine(), saved);
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(asked.empty());
  // An empty slot is an error shown; without a game nothing happens.
  EXPECT_EQ(StateMenuLoad(3), 0);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Error: Error loading state"});
  drivers.Stop();
  alerts.clear();
  EXPECT_EQ(StateMenuLoad(1), 1);
  EXPECT_EQ(StateMenuSave(1), 1);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(StateMenu, DialogsAskWithTheirOwnTextsAndHoldThePause) {
  EXPECT_EQ(StateMenuSave(0), 1);  // cancelled
  answer = "state/mine";
  // The answer has no extension and a relative path, yet the file ends up as mine.zs under the
  // home folder.
  ASSERT_EQ(StateMenuSave(0), 0);
  EXPECT_TRUE(std::filesystem::exists(home.Path("state/mine.zs")));
  const std::string saved = Machine();
  drivers.Frame();
  answer = home.Path("state/mine.zs");
  ASSERT_EQ(StateMenuLoad(0), 0);
  EXPECT_EQ(Machine(), saved);
  answer.clear();
  EXPECT_EQ(StateMenuLoad(0), 1);
  drivers.Stop();
  // Loading through the dialog is offered even without a game, and the preset pattern then has no
  // game name in front.
  EXPECT_EQ(StateMenuLoad(0), 1);
  EXPECT_EQ(bPaused, 0);

  // In order: cancelled save, save, load, cancelled load, load without a game.
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0].title, "Save State");
  EXPECT_EQ(asked[0].initial, "alpha");
  EXPECT_EQ(asked[0].save, 1);
  EXPECT_EQ(asked[0].overwrite, 1);
  EXPECT_EQ(asked[2].title, "Load State");
  EXPECT_EQ(asked[2].initial, "alpha*.zs");
  EXPECT_EQ(asked[2].save, 0);
  EXPECT_EQ(asked[4].initial, "*.zs");
  for (const Asked& a : asked) {
    EXPECT_EQ(a.filter, "Zorvane Save States (*.zs)");
    EXPECT_EQ(a.pattern, "*.zs");
    EXPECT_EQ(a.folder, "state");
    EXPECT_EQ(a.ext, "zs");
    EXPECT_EQ(a.pausedInside, 1);
  }
  EXPECT_TRUE(alerts.empty());
}

TEST_F(StateMenu, FailedLoadsAndSavesSayWhy) {
  ASSERT_EQ(StateMenuSave(2), 0);
  const std::string good = ReadFile(home.Path("state/alpha 02.zs"));
  // Overwrites bytes in a copy of the good file from a given offset, leaving the length unchanged
  // for the patches used here.
  auto patched = [&](std::size_t at, const std::string& bytes) {
    std::string f = good;
    f.replace(at, bytes.size(), bytes);
    return f;
  };
  const std::pair<std::string, std::string> cases[] = {
      {patched(28, "zzz"), "Zorvane Error: The save state is for the wrong game."},
      {patched(28, "gamma"), "Zorvane Error: The ROMs of the game this state is for were not found."},
      {patched(12, std::string("\x01\x00\x00\x00", 4)), "Zorvane Error: This state is too old and cannot be loaded."},
      {patched(20, std::string("\x00\x00\x10\x00", 4)), "Zorvane Error: Emulator is too old to load this state."},
      {patched(0, "ZV2 "), "Zorvane Error: Error loading state"},
      {good.substr(0, 90), "Zorvane Error: Error loading state"},
  };
  for (const auto& [file, message] : cases) {
    alerts.clear();
    WriteFile(home.Path("state/alpha 05.zs"), file);
    EXPECT_EQ(StateMenuLoad(5), 0);
    EXPECT_EQ(alerts, std::vector<std::string>{message});
    // Whatever the failure, the game that was running stays selected, even when the file names
    // another set.
    EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  }
  // The slot cannot be written: a folder stands in its place.
  alerts.clear();
  // The inner folder x keeps the slot's folder from being empty, so it cannot simply be removed to
  // make way for a file.
  std::filesystem::create_directories(home.Path("state/alpha 07.zs/x"));
  EXPECT_EQ(StateMenuSave(7), 0);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Warning: Error saving state"});
}

TEST_F(StateMenu, TheAutomaticStateKeepsTheBatteryBackedPartByDefault) {
  EXPECT_EQ(StatePerGameName(), "cfg/alpha.zs");
  drivers.Run("abcdefghijklmnopqrstuvwxyz012345");
  // The file name takes the first 8 of the 32 characters.
  EXPECT_EQ(StatePerGameName(), "cfg/abcdefgh.zs");
  drivers.Run("alpha");
  drivers.Frame();
  const std::string path = home.Path("cfg/alpha.zs");
  // The argument 1 saves and 0 loads.
  ASSERT_EQ(StatePerGameFile(1), 0);
  const std::string f = ReadFile(path);
  EXPECT_EQ(f.substr(16, 4), f.substr(20, 4));  // both minimums the battery one
  const std::string nvram(reinterpret_cast<const char*>(TestMachine().nvram), 24);
  const std::string running = Machine().substr(24);
  drivers.Frame();
  ASSERT_EQ(StatePerGameFile(0), 0);
  EXPECT_EQ(Machine().substr(0, 24), nvram);
  // The file was saved at frame 1 and loaded after frame 2, so the frame count alone already makes
  // this part differ.
  EXPECT_NE(Machine().substr(24), running);  // the running state was not in it

  // With bDrvSaveAll the whole game resumes; a battery-only file still
  // loads its part.
  bDrvSaveAll = 1;
  drivers.Frame();
  EXPECT_EQ(StatePerGameFile(0), 0);
  EXPECT_EQ(Machine().substr(0, 24), nvram);
  ASSERT_EQ(StatePerGameFile(1), 0);
  const std::string whole = Machine();
  drivers.Frame();
  ASSERT_EQ(StatePerGameFile(0), 0);
  EXPECT_EQ(Machine(), whole);

  // A game without battery-backed memory gets no file of its own.
  bDrvSaveAll = 0;
  drivers.Run("volatile");
  // Having nothing to save counts as success, so 0 comes back although no file is written.
  EXPECT_EQ(StatePerGameFile(1), 0);
  EXPECT_FALSE(std::filesystem::exists(home.Path("cfg/volatile.zs")));
}

TEST_F(StateMenu, TheAutomaticStateRefusesAnotherGamesState) {
  ASSERT_EQ(StatePerGameFile(1), 0);
  // Alpha and beta share one scan and so offer identical areas, which leaves the game name inside
  // the file to tell the two states apart.
  std::filesystem::copy_file(home.Path("cfg/alpha.zs"), home.Path("cfg/beta.zs"));
  drivers.Run("beta");
  drivers.Frame();
  const std::string before = Machine();
  EXPECT_EQ(StatePerGameFile(0), 3);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
  // The refusal comes before the memory is touched, and it holds in both modes. It is reported by
  // the return value 3 alone, without an alert.
  EXPECT_EQ(Machine(), before);
  bDrvSaveAll = 1;
  EXPECT_EQ(StatePerGameFile(0), 3);
  EXPECT_EQ(Machine(), before);
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
