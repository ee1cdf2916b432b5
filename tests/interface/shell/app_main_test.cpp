// Start-up and shut-down against the fake media layer: the data folders and
// working directory, the settings file, and the order of the steps.
#include "interface/shell/app_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/netplay/net_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_desktop.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_ini.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::FakeDrivers;
using zvshell::FakeSet;
using zvshell::ReadFile;

// Runs the whole program through AppRun with a command line of the test's choosing, then checks
// what is left behind: files under the fixture's home folder, the media layer's log, the alerts
// and the globals. The fixture supplies a driver list holding one game, alpha, and catches alerts
// through the host's callback table. AppRun works on process-wide state, so TearDown puts back the
// globals and the working directory for the next test. The tests after the fixture call the
// keyboard rule, the version text and the desktop registration directly, without a run.
class StartUp : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  FakeDrivers drivers{{FakeSet("alpha", "Alpha Game")}};
  zvshell::FakeShell shell;
  zvshell::HostScope host;
  // A reference into shell, so it has to be declared after it.
  zvshell::FakeMedia& media = shell.media;
  std::string savedDir = std::filesystem::current_path().string();
  std::vector<std::string> alerts;
  // The alert callback is a lambda without captures, so it can reach the running fixture only
  // through a static pointer.
  static StartUp* self;

  void SetUp() override {
    self = this;
    host.ops.pAlert = [](const char*, const char* text, int) { self->alerts.push_back(text); };
  }
  // The callback is cleared first, because alerts dies with the fixture. The rest are globals that
  // a run sets from the settings file, the command line or the program's name, such as the width
  // of 800 that one test reads in.
  void TearDown() override {
    host.ops.pAlert = nullptr;
    bEscQuits = 0;
    bVidExclusive = 0;
    nVidWidth = 640;
    std::snprintf(szExeBaseName, sizeof(szExeBaseName), "zorvane");
    std::filesystem::current_path(savedDir);
  }
  // A netplay lobby hosted here, which shut-down leaves.
  static void Host() {
    // An ASSERT macro returns from the function it stands in, so the helper must be void, and a
    // failure here ends Host but not the test that called it.
    std::string error;
    ASSERT_EQ(NetLibHost(0, "ann", &error), 0) << error;
    // A port other than 0 shows that the lobby is open, which gives the later check for 0 its
    // meaning.
    ASSERT_NE(NetLibPort(), 0);
  }
  // No null pointer follows the last argument; the count alone marks the end of the list.
  int Run(std::vector<const char*> argv) { return AppRun(static_cast<int>(argv.size()), argv.data()); }
};
StartUp* StartUp::self = nullptr;

TEST_F(StartUp, FirstRunMakesTheFoldersAndSettingsAndStepsRunInOrder) {
  Host();
  EXPECT_EQ(Run({"/opt/zorvane/bin/zorvane"}), 0);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(home.Dir()));
  for (const char* folder : {"roms", "cfg", "state", "cheat", "previews", "replay", "sshots", "wav"}) {
    EXPECT_TRUE(std::filesystem::is_directory(home.Path(folder))) << folder;
  }
  // The whole file is compared, so a new setting or a changed default needs the golden file
  // updated too.
  EXPECT_EQ(ReadFile(home.Path("cfg/zorvane.ini")), ReadFile(ZV_SHELL_GOLDEN_DIR "/default.ini"));
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/zorvane.roms.dat")));
  const std::vector<std::string> order = {"MediaStart", "MenuSetEnabled", "AudPlay",
                                          "AudStop",    "VidShutdown",    "MediaStop(1)"};
  int at = 0;
  for (const std::string& call : order) {
    // Each search starts where the step before was found, so a call logged only before that point
    // does not satisfy the order.
    const int next = media.Find(call, at);
    EXPECT_GE(next, at) << call;
    at = next;
  }
  EXPECT_EQ(nEmuDriverCount, 0u);  // the library is closed again
  EXPECT_EQ(NetLibPort(), 0);  // and netplay has left its lobby
  EXPECT_TRUE(alerts.empty());
}

TEST_F(StartUp, SettingsReadAtStartAndWrittenAtTheEndUnlessAGameWasNamed) {
  zvshell::WriteFile(home.Path("cfg/arcade.ini"), "nVidWidth 800\n");
  // The program's base name names the file, cut at its first ".".
  EXPECT_EQ(Run({"/usr/games/arcade.bin"}), 0);
  EXPECT_STREQ(szExeBaseName, "arcade");
  EXPECT_NE(ReadFile(home.Path("cfg/arcade.ini")).find("\nnVidWidth 800\n"), std::string::npos);
  // The height was not in the file written above, so finding it shows that the full settings were
  // saved at the end of the run.
  EXPECT_NE(ReadFile(home.Path("cfg/arcade.ini")).find("\nnVidHeight 480\n"), std::string::npos);
  // A game on the command line without -w: full screen, and the file stays.
  zvshell::WriteFile(home.Path("cfg/arcade.ini"), "nVidWidth 800\n");
  EXPECT_EQ(Run({"arcade", "alpha"}), 0);
  EXPECT_TRUE(media.Logged("PostRecreate"));
  // Equality with the single line proves that nothing was saved: a save would have added the other
  // settings, as the first run shows.
  EXPECT_EQ(ReadFile(home.Path("cfg/arcade.ini")), "nVidWidth 800\n");
  EXPECT_FALSE(bGameLoaded);
}

TEST_F(StartUp, AnUnknownNameEndsBeforeTheLoopButShutsDownAllTheSame) {
  Host();
  // The run still returns 0; the unknown name shows only in the alert and in the steps that are
  // left out.
  EXPECT_EQ(Run({"zorvane", "nosuchset"}), 0);
  EXPECT_EQ(alerts, std::vector<std::string>{"nosuchset is not supported by Zorvane."});
  EXPECT_FALSE(media.Logged("ShowCursor"));  // no main loop
  EXPECT_EQ(NetLibPort(), 0);
  EXPECT_TRUE(media.Logged("MediaStop(1)"));
}

// An open chat blocks the keyboard in the cases that have it. With the chat closed, a flag of 0
// lets the game read with or without focus, while 1 makes it depend on focus.
TEST(Keyboard, TheGameReadsTheKeyboardByTheFocusRule) {
  zvshell::FakeShell shell;
  struct Case {
    bool chat;
    int always;  // bAlwaysProcessKeyboardInput, whose sense is the inverse of its name
    bool focus;
    bool may;
  };
  const Case cases[] = {{false, 0, false, true}, {false, 0, true, true}, {false, 1, true, true},
                        {false, 1, false, false}, {true, 0, true, false}, {true, 1, true, false}};
  for (const Case& c : cases) {
    shell.chatOpen = c.chat;
    bAlwaysProcessKeyboardInput = c.always;
    shell.media.windowActive = c.focus;
    EXPECT_EQ(AppMayReadKeyboard(), c.may) << c.chat << c.always << c.focus;
  }
  // The last case leaves the flag at 1, and as a global it would carry over into later tests.
  bAlwaysProcessKeyboardInput = 0;
}

TEST(Version, ThreeOrFourNumbers) {
  const uint32_t saved = nEmuVersion;
  // The digits are hexadecimal: the bits from 20 up, then four bits, then two bytes, the last left
  // out when it is 0. So 0x1A2B3C4D splits into 1a2, b, 3c and 4d, and 0x029400 into 0, 2 and 94.
  const std::pair<uint32_t, const char*> cases[] = {{0x029400, "0.2.94"}, {0x029405, "0.2.94.5"},
                                                    {0x1A2B3C4D, "1a2.b.3c.4d"}};
  for (const auto& [word, text] : cases) {
    nEmuVersion = word;
    AppBuildVersionText();
    EXPECT_STREQ(szVersionText, text);
  }
  nEmuVersion = saved;
  // The text is built again so that it agrees with the restored number.
  AppBuildVersionText();
}

TEST(FileTypes, DesktopEntryAndMimeTypesComeAndGo) {
  zvshell::HomeScope home;
  const char* oldData = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // oldData serves only to tell an unset variable from a set one.
  const std::string savedData = oldData ? oldData : "";
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("XDG_DATA_HOME", home.Dir().c_str(), 1);
  setenv("PATH", "/nonexistent", 1);  // no xdg-mime: the files alone
  ASSERT_EQ(AppRegisterFileTypes(1), 0);
  const std::string entry = ReadFile(AppDesktopEntryPath());
  const std::string mime = ReadFile(AppMimePackagePath());
  EXPECT_EQ(AppDesktopEntryPath(), home.Dir() + "/applications/zorvane.desktop");
  // The desktop replaces %f with the path of the opened file. The quote before it closes the
  // program's path, and -w comes last on the line.
  EXPECT_NE(entry.find("\" %f -w\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=application/x-zorvane-state;application/x-zorvane-recording;"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.zs\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.zr\"/>"), std::string::npos);
  ASSERT_EQ(AppRegisterFileTypes(0), 0);
  EXPECT_FALSE(std::filesystem::exists(AppDesktopEntryPath()));
  EXPECT_FALSE(std::filesystem::exists(AppMimePackagePath()));
  setenv("PATH", savedPath.c_str(), 1);
  if (oldData) {
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
