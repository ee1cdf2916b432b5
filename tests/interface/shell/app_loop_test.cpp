// The main loop against a fake clock, audio pump and message queue: pacing
// with and without sound, fast-forward, pause and frame advance, the
// emulator's keys and the accelerators, and the loop's own restarts.
#include "interface/shell/app_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_start.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/menu_ids.h"
#include "interface/shell/replay.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/wav_log.h"

namespace {

using zvshell::FakeDrivers;
using zvshell::FakeSet;
using zvshell::Key;

class Loop : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  FakeDrivers drivers{{FakeSet("alpha", "Alpha Game").WithRam()}};
  zvshell::FakeShell shell;
  zvshell::HostScope host;
  zvshell::FakeMedia& media = shell.media;
  FakeDrivers::Counts& calls = FakeDrivers::Calls();

  void SetUp() override { EmuLibInit(); }
  void TearDown() override {
    host.ops.pFileDialog = nullptr;
    WavStop();
    ReplayEnd();
    AppStopGame();
    EmuLibExit();
  }
  // Starts the game with or without an audio device, playback running when there is one.
  void Start(bool audio) {
    media.audioDevice = audio;
    ASSERT_EQ(AppStartGame(0, 0), 0);
    pAudFrameHook = AppAudioSegment;
    if (audio) bAudRunning = 1;
    AppResetClock();
    calls = {};
    media.log.clear();
    media.sleeps.clear();
    media.status.clear();
  }
  void Pace(uint32_t ms) {
    media.now += ms;
    AppPaceFrames();
  }
  // The file dialogs answer name.
  void Answer(const char* name) {
    static std::string answer;
    answer = name;
    host.ops.pFileDialog = [](const AppFileRequest&) {
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", answer.c_str());
      return 0;
    };
  }
  // Records frames frames of the running game into name (frames -1: the
  // recording is left running).
  void Record(const char* name, int frames) {
    std::filesystem::create_directories(home.Path("replay"));
    Answer(name);
    ASSERT_EQ(ReplayStartRecording(), 0);
    host.ops.pFileDialog = nullptr;
    if (frames < 0) return;
    for (int i = 0; i < frames; ++i) ReplayWriteFrame();
    ReplayEnd();
  }
};

TEST_F(Loop, WithoutSoundTheClockRunsSixFramesPerTenthOfASecond) {
  Start(false);
  Pace(100);
  EXPECT_EQ(calls.frames, 6);
  EXPECT_EQ(calls.drawn, 1);  // all but the last of a pass undrawn
  // Over a second of short passes (each idle one sleeps): 60 frames, each
  // drawn, no frame lost.
  calls = {};
  const uint32_t end = media.now + 1000;
  while (media.now < end) Pace(1);
  Pace(0);
  EXPECT_EQ(calls.frames, 60);
  EXPECT_EQ(calls.drawn, 60);
  EXPECT_EQ(calls.sounding, 0);
  // A pass with nothing due sleeps 2 ms.
  media.sleeps.clear();
  Pace(0);
  EXPECT_EQ(media.sleeps, std::vector<uint32_t>{2});
}

TEST_F(Loop, WithoutSoundTheGameRunsAtItsOwnRateAndSaysSo) {
  media.audioDevice = false;
  ASSERT_EQ(AppStartGame(0, 0), 0);
  EXPECT_NE(std::find(media.status.begin(), media.status.end(), "No sound"), media.status.end());
  // A 58.01 Hz board gives 5801 frames in 100 s.
  nPaceFrameRate = 5801;
  AppResetClock();
  calls = {};
  for (int i = 0; i < 100; ++i) Pace(1000);
  EXPECT_EQ(calls.frames, 5801);
}

TEST_F(Loop, AStallRunsAtMostOneHundredFramesAllButTheLastUndrawn) {
  Start(false);
  Pace(5000);
  EXPECT_EQ(calls.frames, 100);
  EXPECT_EQ(calls.drawn, 1);
  // The rest of the stall is dropped.
  calls = {};
  Pace(16);
  EXPECT_EQ(calls.frames, 0);
  // A clock that wraps around keeps counting.
  media.now = 0xFFFFFFF0u;
  AppResetClock();
  calls = {};
  Pace(100);
  EXPECT_EQ(calls.frames, 6);
}

TEST_F(Loop, FastForwardMultipliesDueFrames) {
  Start(false);
  bFastNow = 1;
  Pace(50);  // 3 due, 18 run
  EXPECT_EQ(calls.frames, 18);
  EXPECT_EQ(calls.drawn, 1);
}

TEST_F(Loop, WithSoundEachSegmentRunsOneFrameDrawnOnlyAtTheEndOfABatch) {
  Start(true);
  media.segmentsPerPump = 3;
  AppPaceFrames();
  EXPECT_EQ(calls.frames, 3);
  EXPECT_EQ(calls.drawn, 1);
  EXPECT_EQ(calls.sounding, 3);
  // Fast-forward: 7 frames per segment, only the last one drawn and heard.
  calls = {};
  media.segmentsPerPump = 1;
  bFastNow = 1;
  AppPaceFrames();
  EXPECT_EQ(calls.frames, 7);
  EXPECT_EQ(calls.drawn, 1);
  EXPECT_EQ(calls.sounding, 7) << "the extra frames mix into the buffer the last one overwrites";
  EXPECT_EQ(AppAudioSegment(1), 0);
  pAudMixBuffer = nullptr;
  EXPECT_EQ(AppAudioSegment(1), 1);
}

TEST_F(Loop, PausedSegmentsAreSilentAndPresentOnlyWhenThePauseChanges) {
  Start(true);
  AppPaceFrames();  // a running step that drew
  std::fill(media.mix.begin(), media.mix.end(), int16_t{1234});
  bPaused = 1;
  calls = {};
  media.log.clear();
  for (int i = 0; i < 4; ++i) AppPaceFrames();
  EXPECT_EQ(calls.frames, 0);
  EXPECT_TRUE(std::all_of(media.mix.begin(), media.mix.end(), [](int16_t s) { return s == 0; }));
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "VidPresent(2)"), 1);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "VidPresent(0)"), 0);
  EXPECT_EQ(nFrameCounter, 1u);
}

TEST_F(Loop, TheAdvancedFrameIsDrawnWhereverItFallsInABatch) {
  Start(true);
  bPaused = 1;
  media.segmentsPerPump = 3;  // the advanced frame falls on an undrawn segment
  AppHotkey(Key(AppKeyO, true));
  AppPaceFrames();
  EXPECT_EQ(calls.frames, 1);
  EXPECT_EQ(calls.drawn, 1);
}

TEST_F(Loop, FrameAdvanceRunsOneSilentFrame) {
  for (const bool audio : {true, false}) {
    SCOPED_TRACE(audio ? "with sound" : "without sound");
    AppStopGame();
    Start(audio);
    bPaused = 1;
    if (audio) std::fill(media.mix.begin(), media.mix.end(), int16_t{77});
    AppHotkey(Key(AppKeyO, true));
    Pace(100);
    AppPaceFrames();
    Pace(100);
    EXPECT_EQ(calls.frames, 1);
    EXPECT_EQ(calls.sounding, 0);
    EXPECT_FALSE(bFrameAdvance);
    if (audio) {
      EXPECT_TRUE(std::all_of(media.mix.begin(), media.mix.end(), [](int16_t s) { return s == 0; }));
    }
    // While running, Alt+O silences one frame's sound.
    bPaused = 0;
    calls = {};
    AppHotkey(Key(AppKeyO, true));
    if (audio) {
      AppPaceFrames();
      AppPaceFrames();
      EXPECT_EQ(calls.frames, 2);
      EXPECT_EQ(calls.sounding, 1);
    }
  }
}

TEST_F(Loop, EndOfAReplayPausesAfterItsLastFrame) {
  Start(false);
  Record("replay/take", 3);
  ASSERT_EQ(ReplayStartPlayback(home.Path("replay/take.zr").c_str()), 0);
  ASSERT_EQ(nReplayMode, 2);
  calls = {};
  media.log.clear();
  for (int i = 0; i < 3; ++i) Pace(17);
  EXPECT_EQ(calls.frames, 3);  // the last recorded frame still runs
  EXPECT_TRUE(bPaused);
  EXPECT_TRUE(bUserPaused);
  EXPECT_TRUE(media.Logged("MenuSetEnabled"));
  Pace(100);
  EXPECT_EQ(calls.frames, 3);
}

TEST_F(Loop, AltKeys) {
  Start(true);
  struct Case {
    int key;
    int netplay;
    // Settings before, and what they must be after.
    int level, levelAfter;
    uint8_t mask, maskAfter;
    int latchAfter, advanceAfter;
    const char* status;
  };
  const Case cases[] = {
      {AppKeyEquals, 0, -4000, -3900, 0xFF, 0xFF, 0, 0, "Volume: 1"},
      {AppKeyEquals, 0, -100, 0, 0xFF, 0xFF, 0, 0, "Volume: 40"},
      {AppKeyEquals, 0, 0, 0, 0xFF, 0xFF, 0, 0, "Volume: 40"},
      {AppKeyMinus, 0, 0, -100, 0xFF, 0xFF, 0, 0, "Volume: 39"},
      {AppKeyMinus, 0, -4000, -4000, 0xFF, 0xFF, 0, 0, "Volume: 0"},
      {AppKey6, 0, 0, 0, 0xFF, 0xFE, 0, 0, nullptr},
      {AppKey7, 0, 0, 0, 0xFF, 0xFD, 0, 0, nullptr},
      {AppKey8, 0, 0, 0, 0x00, 0x04, 0, 0, nullptr},
      {AppKey9, 0, 0, 0, 0xFF, 0xF7, 0, 0, nullptr},
      {AppKey0, 0, 0, 0, 0x12, 0xFF, 0, 0, nullptr},
      {AppKeyI, 0, 0, 0, 0xFF, 0xFF, 1, 0, nullptr},
      {AppKeyI, 1, 0, 0, 0xFF, 0xFF, 0, 0, nullptr},
      {AppKeyO, 0, 0, 0, 0xFF, 0xFF, 0, 1, nullptr},
      {AppKeyO, 1, 0, 0, 0xFF, 0xFF, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    nAudLevel = c.level;
    nEmuLayerMask = c.mask;
    bNetplay = c.netplay;
    bFastLatch = bFrameAdvance = 0;
    media.status.clear();
    media.log.clear();
    const bool layer = c.key == AppKey0 || (c.key >= AppKey6 && c.key <= AppKey9);
    EXPECT_EQ(AppHotkey(Key(c.key, true)), AppKeyResult::Pass);
    EXPECT_EQ(nAudLevel, c.levelAfter) << c.key;
    EXPECT_EQ(nEmuLayerMask, c.maskAfter) << c.key;
    EXPECT_EQ(bFastLatch, c.latchAfter) << c.key;
    EXPECT_EQ(bFrameAdvance, c.advanceAfter) << c.key;
    EXPECT_EQ(media.Logged("VidRedrawImage") && media.Logged("VidPresent(0)"), layer) << c.key;
    if (c.status) {
      ASSERT_EQ(media.status.size(), 1u) << c.key;
      EXPECT_EQ(media.status[0], c.status);
    }
  }
  bNetplay = 0;
  media.volumeControl = 0;
  media.status.clear();
  AppHotkey(Key(AppKeyMinus, true));
  EXPECT_EQ(media.status, std::vector<std::string>{"No Volume Control"});
  EXPECT_EQ(nAudLevel, -100);
  // The Alt key itself is dropped; Alt with Enter goes on to the accelerators.
  EXPECT_EQ(AppHotkey(Key(AppKeyLeftAlt, true)), AppKeyResult::Done);
  EXPECT_EQ(AppHotkey(Key(AppKeyRightAlt, true)), AppKeyResult::Done);
  EXPECT_EQ(AppHotkey(Key(AppKeyEnter, true)), AppKeyResult::Pass);
}

TEST_F(Loop, AltPTogglesThePauseOnlyWithAGameAndNoNetplay) {
  Start(false);
  AppHotkey(Key(AppKeyP, true));
  EXPECT_TRUE(bPaused && bUserPaused);
  // Each flag is inverted on its own.
  bUserPaused = 0;
  AppHotkey(Key(AppKeyP, true));
  EXPECT_FALSE(bPaused);
  EXPECT_TRUE(bUserPaused);
  bNetplay = 1;
  bPaused = 1;
  AppHotkey(Key(AppKeyP, true));
  EXPECT_FALSE(bPaused || bUserPaused);
  bNetplay = 0;
  AppStopGame();
  bPaused = bUserPaused = 1;
  AppHotkey(Key(AppKeyP, true));
  EXPECT_FALSE(bPaused || bUserPaused);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "MenuSetChecks"), 4);
}

TEST_F(Loop, AltUShowsAndHidesTheFrameRate) {
  Start(false);
  nFpsLastClock = media.now;
  media.now += 1000;
  nFramesDrawn = 60;
  AppHotkey(Key(AppKeyU, true));
  EXPECT_EQ(media.status, std::vector<std::string>{"60.0"});
  // Then every 30 drawn frames.
  media.status.clear();
  for (int i = 0; i < 60; ++i) Pace(17);
  EXPECT_EQ(media.status.size(), 2u);
  AppHotkey(Key(AppKeyU, true));
  EXPECT_TRUE(media.Logged("VidStatusHide"));
}

TEST_F(Loop, PlainKeysAndAccelerators) {
  // Esc: leaves full screen, or ends the program with a command-line game.
  bVidExclusive = 1;
  AppHotkey(Key(AppKeyEsc));
  EXPECT_FALSE(bVidExclusive);
  EXPECT_TRUE(media.Logged("PostRecreate"));
  bEscQuits = 1;
  bVidExclusive = 1;
  media.log.clear();
  AppHotkey(Key(AppKeyEsc));
  EXPECT_TRUE(media.Logged("PostQuit"));
  EXPECT_FALSE(media.Logged("PostRecreate"));
  bEscQuits = 0;
  bVidExclusive = 0;
  media.log.clear();
  AppHotkey(Key(AppKeyEsc));
  EXPECT_TRUE(media.log.empty());
  // Ctrl+F1..F10 load the state slots of the running game, with Shift they
  // save them.
  Start(false);
  std::filesystem::create_directories(home.Path("state"));
  std::vector<std::string> alerts;
  static std::vector<std::string>* seen;
  seen = &alerts;
  host.ops.pAlert = [](const char*, const char* text, int) { seen->push_back(text); };
  AppHotkey(Key(AppKeyF10, false, true, true));
  EXPECT_TRUE(std::filesystem::exists(home.Path("state/alpha 0a.zs")));
  AppHotkey(Key(AppKeyF10, false, true));
  EXPECT_TRUE(alerts.empty());
  AppHotkey(Key(AppKeyF1, false, true));  // slot 1 was never saved
  EXPECT_EQ(alerts, std::vector<std::string>{"Error loading state"});
  host.ops.pAlert = nullptr;

  struct Accel {
    AppMsg msg;
    int command;
  };
  const Accel accels[] = {
      {Key(AppKeyF1 + 3), CmdMapInputs},
      {Key(AppKeyF1 + 4), CmdLoadGame},
      {Key(AppKeyF1 + 5), CmdNetplay},
      {Key(AppKeyF1 + 6), CmdExitGame},
      {Key(AppKeyF1 + 7), CmdShotFactory},
      {Key(AppKeyF1 + 8), CmdFullscreen},
      {Key(AppKeyF10), CmdSnapshot},
      {Key(AppKeyF11), CmdStateLoad},
      {Key(AppKeyF12), CmdStateSave},
      {Key(AppKeyPause), CmdPause},
      {Key(AppKeyEnter, true), CmdFullscreen},
      {Key(AppKeyEnter), 0},
      {Key(AppKeyF1), 0},
      {Key(AppKeyF1 + 4, false, true), 0},
      {Key(AppKeyF1 + 4, true), 0},
  };
  for (const Accel& a : accels) EXPECT_EQ(AppAccelerator(a.msg), a.command) << a.msg.key;
}

TEST_F(Loop, MessagesGoThroughKeysAcceleratorsAndTheWindow) {
  Start(false);
  media.queue = {Key(AppKeyF1 + 4), Key(AppKey6, true), AppMsg{}};
  AppMsg altUp = Key(AppKeyLeftAlt, true);
  altUp.type = AppMsgType::KeyUp;
  media.queue.push_back(altUp);
  EXPECT_EQ(AppPumpMessages(), AppMsgType::Quit);
  EXPECT_TRUE(media.Logged("MenuCommand(" + std::to_string(CmdLoadGame) + ")"));
  EXPECT_EQ(nEmuLayerMask, 0xFE);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "Dispatch"), 2);  // Alt+6 and the other message
  // F1 held fast-forwards the idle passes.
  media.held = {AppKeyF1};
  media.queue.clear();
  AppPumpMessages();
  EXPECT_TRUE(bFastNow);
}

TEST_F(Loop, TheLoopRestartsOnRecreateAndRetriesInAWindow) {
  Start(false);
  // A sound log and a recording run.
  std::filesystem::create_directories(home.Path("wav"));
  Answer("wav/take");
  ASSERT_EQ(WavStart(), 0);
  Record("replay/take", -1);
  ASSERT_TRUE(WavLogOpen());
  ASSERT_EQ(nReplayMode, 1);
  media.log.clear();
  bVidExclusive = 1;
  media.queue.push_back(AppMsg{AppMsgType::Recreate});
  media.vidInitResult = 1;  // video fails full screen and in a window
  std::vector<std::string> alerts;
  static std::vector<std::string>* seen;
  seen = &alerts;
  host.ops.pAlert = [](const char*, const char* text, int) { seen->push_back(text); };
  bPaused = 1;
  EXPECT_EQ(AppMainLoop(), 0);
  host.ops.pAlert = nullptr;
  EXPECT_FALSE(bVidExclusive);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "VidInit"), 2);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "MediaStart"), 2);
  EXPECT_EQ(alerts, std::vector<std::string>{"VidInit Failed"});
  const int redraw = media.Find("VidRedrawImage");
  EXPECT_GT(redraw, media.Find("VidInit"));
  EXPECT_TRUE(media.Logged("HideCursor"));
  // Ending: playback stops, the sound log and the recording close.
  const int stop = media.Find("AudStop", redraw);
  EXPECT_GT(stop, redraw);
  EXPECT_FALSE(WavLogOpen());
  EXPECT_EQ(nReplayMode, 0);
  EXPECT_GT(std::filesystem::file_size(home.Path("wav/take.wav")), 0u);
  EXPECT_GT(std::filesystem::file_size(home.Path("replay/take.zr")), 0u);
  EXPECT_EQ(pAudFrameHook, &AppAudioSegment);
}

TEST_F(Loop, AFullScreenThatFailsBecomesAWindowAndSaysSo) {
  Start(false);
  bVidExclusive = 1;
  media.fullScreenFails = true;
  media.queue.push_back(AppMsg{AppMsgType::Recreate});
  std::vector<std::string> alerts;
  static std::vector<std::string>* seen;
  seen = &alerts;
  host.ops.pAlert = [](const char*, const char* text, int) { seen->push_back(text); };
  bPaused = 1;
  EXPECT_EQ(AppMainLoop(), 0);
  host.ops.pAlert = nullptr;
  EXPECT_FALSE(bVidExclusive);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "VidInit"), 2);
  EXPECT_EQ(alerts, std::vector<std::string>{"VidInit Failed"});
  // The game goes on in the window, paused, its picture drawn again.
  EXPECT_EQ(bGameLoaded, 1);
  EXPECT_EQ(bPaused, 1);
  EXPECT_GT(media.Find("VidRedrawImage"), media.Find("VidInit", media.Find("VidInit") + 1));
}

TEST_F(Loop, ARecreatedGameWithoutSoundSaysSoAgain) {
  Start(false);
  media.queue.push_back(AppMsg{AppMsgType::Recreate});
  EXPECT_EQ(AppMainLoop(), 0);
  EXPECT_EQ(media.status, std::vector<std::string>{"No sound"});
  EXPECT_GT(media.Find("VidInit"), media.Find("MediaStart"));
}

}  // namespace

namespace {

TEST_F(Loop, AQuitRequestEndsTheNestedLoopAndTheOneAroundIt) {
  Start(false);
  // A plain quit message ends one run of the loop (the netplay game's) only.
  media.queue = {AppMsg{AppMsgType::Quit}};
  EXPECT_EQ(AppMainLoop(), 0);
  EXPECT_EQ(bAppQuitRequested, 0);
  // A quit request made inside a nested run stays for the loop around it:
  // that loop ends at once, leaving the queue unread.
  AppRequestQuit();
  EXPECT_TRUE(media.Logged("PostQuit"));
  media.queue = {Key(AppKeyF1 + 4), AppMsg{AppMsgType::Quit}};
  EXPECT_EQ(AppPumpMessages(), AppMsgType::Quit);
  EXPECT_EQ(AppMainLoop(), 0);
  EXPECT_EQ(media.queue.size(), 2u);
  EXPECT_FALSE(media.Logged("MenuCommand(" + std::to_string(CmdLoadGame) + ")"));
}

}  // namespace
