// Input recordings: a scripted session recorded and played back frame for
// frame, the stored layout, what is coded per change, the playback's
// failures, and recordings cut short or never finished.
#include "interface/shell/replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/bind.h"
#include "interface/shell/file_dialog.h"
#include "interface/shell/huff.h"
#include "interface/shell/shell_fixture.h"
#include "state_drivers.h"
#include "support/output_hash.h"

namespace {

using zvshell::ReadFile;
using zvshell::TestMachine;
using zvshell::WriteFile;

uint32_t Word(const std::string& s, std::size_t at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

class Replay : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  zvshell::StateDrivers drivers;
  static Replay* self;
  std::vector<std::string> alerts;
  std::vector<std::string> titles;
  std::string answer = "replay/take";

  void SetUp() override {
    self = this;
    host.ops.pAlert = [](const char* caption, const char* text, int) {
      self->alerts.push_back(std::string(caption) + ": " + text);
    };
    host.ops.pFileDialog = [](const AppFileRequest& r) {
      self->titles.push_back(std::string(r.title) + "|" + szAppFileName + "|" + r.filter + "|" + r.folder);
      if (self->answer.empty()) return 1;
      std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", self->answer.c_str());
      return 0;
    };
    std::filesystem::create_directories(home.Path("replay"));
    drivers.Run("alpha");
    BindInit();
    nFrameCounter = 1000;
  }
  void TearDown() override {
    ReplayEnd();
    BindExit();
    host.ops.pAlert = nullptr;
    host.ops.pFileDialog = nullptr;
    nFrameCounter = 0;
    bPaused = 0;
  }
  std::string Path() const { return home.Path(answer + ".zr"); }

  // The input bytes of frame f of the script.
  static void Script(int f) {
    uint8_t* in = TestMachine().inputs;
    in[0] = (f % 7) == 3;                                  // a coin now and then
    in[1] = (f / 5) % 2;                                   // start held for 5 frames
    in[2] = static_cast<uint8_t>(0x90 + (f / 20) % 3);    // the dial moves every 20 frames
  }
  // One frame step as the main loop makes it; the hash of what it did.
  uint64_t Step(int f, bool playing, int& ended) {
    ++nFrameCounter;
    if (playing) {
      ended = ReplayReadFrame();  // the devices write nothing meanwhile
    } else {
      Script(f);
    }
    if (nReplayMode == 1) ReplayWriteFrame();
    const std::vector<uint8_t> inputs(TestMachine().inputs, TestMachine().inputs + 4);
    drivers.Frame();
    zvtest::OutputHash h;
    h.Bytes(inputs.data(), inputs.size());
    h.Bytes(drivers.image.data(), drivers.image.size() * 4);
    h.Bytes(drivers.sound.data(), drivers.sound.size() * 2);
    return h.h;
  }
  std::vector<uint64_t> Record(int frames) {
    EXPECT_EQ(ReplayStartRecording(), 0);
    EXPECT_EQ(nReplayMode, 1);
    std::vector<uint64_t> hashes;
    int ended = 0;
    for (int f = 0; f < frames; ++f) hashes.push_back(Step(f, false, ended));
    ReplayEnd();
    return hashes;
  }
  // Plays the recording for up to frames frames; the hashes of the frames run
  // and the frame at which the playback ended (-1 when it did not).
  std::vector<uint64_t> Play(int frames, int& endedAt, const char* path = nullptr) {
    endedAt = -1;
    std::vector<uint64_t> hashes;
    const std::string p = path ? path : Path();
    if (ReplayStartPlayback(p.c_str()) != 0) return hashes;
    for (int f = 0; f < frames && nReplayMode == 2; ++f) {
      int ended = 0;
      hashes.push_back(Step(f, true, ended));
      if (ended) endedAt = f;
    }
    return hashes;
  }
};
Replay* Replay::self = nullptr;

TEST_F(Replay, AScriptedSessionPlaysBackFrameForFrame) {
  for (int f = 0; f < 9; ++f) drivers.Frame();
  Script(0);
  const std::vector<uint64_t> recorded = Record(300);
  EXPECT_EQ(nReplayMode, 0);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Record Input to File|alpha|Zorvane Input Recording Files (*.zr)|replay");

  // The stored layout: a whole state, "ZR1 " and the patched block header.
  const std::string f = ReadFile(Path());
  ASSERT_GT(f.size(), 100u);
  EXPECT_EQ(f.substr(0, 8), "ZV1 ZS1 ");
  const std::size_t c = 12 + Word(f, 8);
  EXPECT_EQ(f.substr(c, 4), "ZR1 ");
  EXPECT_EQ(Word(f, c + 4), f.size() - c - 8);
  EXPECT_EQ(Word(f, c + 8), 300u);  // frames
  EXPECT_EQ(Word(f, c + 12) | Word(f, c + 16) | Word(f, c + 20), 0u);
  EXPECT_EQ(Word(f, c + 24), f.size() - c - 24);  // the coded stream's length

  // Another game runs meanwhile and the machine moves on: the playback loads
  // the state, starting its game, and replays the inputs.
  zvshell::FakeShell shell;
  drivers.Run("beta");
  BindInit();
  for (int i = 0; i < 3; ++i) drivers.Frame();
  TestMachine().inputs[2] = 0x44;
  int endedAt = 0;
  const std::vector<uint64_t> played = Play(400, endedAt);
  EXPECT_EQ(TestMachine().inputs[2], 0x90 + 299 / 20 % 3);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  EXPECT_EQ(played, recorded);
  EXPECT_EQ(endedAt, 299);
  EXPECT_EQ(nReplayMode, 0);
  EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(Replay, OnlyChangesAreCoded) {
  // Five initial values; then per frame 255, and a pair per changed byte.
  struct Case {
    const char* what;
    std::vector<uint8_t> dial;  // the dial's byte in each frame
    uint32_t symbols;
  };
  const Case cases[] = {
      {"stopped at once", {}, 5},
      {"dial still", {0x90, 0x90, 0x90}, 5 + 3},
      {"dial moved once", {0x90, 0x91, 0x91, 0x91}, 5 + 4 + 2},
      {"dial back and forth", {0x91, 0x90, 0x91}, 5 + 3 + 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::memset(TestMachine().inputs, 0, 4);
    TestMachine().inputs[2] = 0x90;
    ASSERT_EQ(ReplayStartRecording(), 0);
    for (uint8_t v : k.dial) {
      ++nFrameCounter;
      TestMachine().inputs[2] = v;
      ReplayWriteFrame();
    }
    ReplayEnd();
    const std::string f = ReadFile(Path());
    const std::size_t c = 12 + Word(f, 8);
    EXPECT_EQ(Word(f, c + 8), k.dial.size());
    EXPECT_EQ(Word(f, c + 28), k.symbols);
  }
  // A recording stopped at once ends at the first frame of its playback.
  TestMachine().inputs[2] = 0x90;
  ASSERT_EQ(ReplayStartRecording(), 0);
  ReplayEnd();
  int endedAt = 0;
  EXPECT_EQ(Play(5, endedAt).size(), 1u);
  EXPECT_EQ(endedAt, 0);
  EXPECT_EQ(nReplayMode, 0);
}

TEST_F(Replay, StartingWhileRecordingOrPlayingBack) {
  ASSERT_EQ(ReplayStartRecording(), 0);
  EXPECT_EQ(ReplayStartRecording(), 1);  // already recording
  EXPECT_EQ(nReplayMode, 1);
  int ended = 0;
  for (int f = 0; f < 10; ++f) Step(f, false, ended);
  ReplayEnd();
  ASSERT_EQ(ReplayStartPlayback(Path().c_str()), 0);
  EXPECT_EQ(nReplayMode, 2);
  answer = "replay/second";
  ASSERT_EQ(ReplayStartRecording(), 0);  // ends the playback first
  EXPECT_EQ(nReplayMode, 1);
  ReplayEnd();
  answer.clear();
  EXPECT_EQ(ReplayStartRecording(), 1);  // cancelled
  EXPECT_EQ(ReplayStartPlayback(nullptr), 1);
  EXPECT_EQ(nReplayMode, 0);
  EXPECT_EQ(titles.back(), "Replay Input from File|alpha*.zr|Zorvane Input Recording Files (*.zr)|replay");
  EXPECT_EQ(bPaused, 0);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(Replay, PlaybackFailuresSayWhy) {
  Record(20);
  const std::string good = ReadFile(Path());
  const std::size_t c = 12 + Word(good, 8);
  auto patched = [&](std::size_t at, const std::string& bytes) {
    std::string f = good;
    f.replace(at, bytes.size(), bytes);
    return f;
  };
  const std::pair<std::string, std::string> cases[] = {
      {patched(28, "zzz"), "Zorvane Error: This input recording is for an unavailable game."},
      {patched(28, "gamma"), "Zorvane Error: This input recording is for an unavailable game."},  // no ROMs
      {patched(12, std::string("\x01\x00\x00\x00", 4)),
       "Zorvane Error: This input recording is too old and cannot be loaded."},
      {patched(20, std::string("\x00\x00\x10\x00", 4)), "Zorvane Error: Emulator is too old to load this input recording."},
      {patched(0, "ZV2 "), "Zorvane Error: Error loading input recording."},
      {patched(c, "ZR2 "), "Zorvane Error: Error loading input recording."},
      {good.substr(0, c + 10), "Zorvane Error: Error loading input recording."},
      {good.substr(0, c + 24), "Zorvane Error: Error loading input recording."},
  };
  for (const auto& [file, message] : cases) {
    alerts.clear();
    WriteFile(home.Path("replay/bad.zr"), file);
    EXPECT_EQ(ReplayStartPlayback(home.Path("replay/bad.zr").c_str()), 1);
    EXPECT_EQ(alerts, std::vector<std::string>{message});
    EXPECT_EQ(nReplayMode, 0);
  }
  alerts.clear();
  EXPECT_EQ(ReplayStartPlayback(home.Path("replay/none.zr").c_str()), 1);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Error: Error loading input recording."});

  // A recording that cannot begin (no game runs) leaves the chosen file as
  // it was.
  alerts.clear();
  drivers.Stop();
  EXPECT_EQ(ReplayStartRecording(), 1);
  EXPECT_EQ(ReadFile(Path()), good);
  EXPECT_EQ(nReplayMode, 0);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Warning: Error Creating File"});
  alerts.clear();
  answer = "nofolder/take";
  drivers.Run("alpha");
  EXPECT_EQ(ReplayStartRecording(), 1);
  EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Warning: Error Creating File"});
}

// A recording whose block or coded stream's header is cut or damaged is
// refused before its state is loaded: the running game, another one than
// the recording's, goes on as it was.
TEST_F(Replay, ARecordingCutAfterItsStateChangesNothing) {
  Record(30);
  const std::string good = ReadFile(Path());
  const std::size_t c = 12 + Word(good, 8);
  auto patched = [&](std::size_t at, uint32_t v) {
    std::string f = good;
    std::memcpy(f.data() + at, &v, 4);
    return f;
  };
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"cut right after the state", good.substr(0, c)},
      {"cut in the block's magic", good.substr(0, c + 2)},
      {"cut in the block's words", good.substr(0, c + 16)},
      {"cut after the block's words", good.substr(0, c + 24)},
      {"cut in the stream's header", good.substr(0, c + 32)},
      {"cut after the stream's header", good.substr(0, c + 40)},
      {"block length not the stream's", patched(c + 4, Word(good, c + 4) + 4)},
      {"stream length not a whole word", patched(c + 24, Word(good, c + 24) + 2)},
      {"stream shorter than its header", patched(c + 24, 8)},
      {"stream's block count wrong", patched(c + 36, 3)},
      {"stream unfinished in a finished block", patched(c + 24, 0)},
  };
  zvshell::FakeShell shell;
  drivers.Run("beta");
  BindInit();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    alerts.clear();
    drivers.Frame();
    nFrameCounter = 4321;
    TestMachine().inputs[2] = 0x44;
    const std::string before(reinterpret_cast<const char*>(&TestMachine()), sizeof(zvshell::StateMachine));
    const std::string path = home.Path("replay/cut.zr");
    WriteFile(path, k.file);
    EXPECT_EQ(ReplayStartPlayback(path.c_str()), 1);
    EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Error: Error loading input recording."});
    EXPECT_EQ(nReplayMode, 0);
    EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&TestMachine()), sizeof(zvshell::StateMachine)), before);
    EXPECT_EQ(nFrameCounter, 4321u);
  }
  // The whole recording still plays.
  alerts.clear();
  ASSERT_EQ(ReplayStartPlayback(Path().c_str()), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  EXPECT_TRUE(alerts.empty());
  ReplayEnd();  // before the fake shell goes
}

TEST_F(Replay, CutOrUnfinishedRecordingsEndAtTheirDataWithAnError) {
  const std::vector<uint64_t> recorded = Record(400);
  const std::string good = ReadFile(Path());
  const std::size_t c = 12 + Word(good, 8);
  const std::size_t words = (good.size() - c - 40) / 4;
  ASSERT_GT(words, 8u);

  struct Case {
    const char* what;
    std::string file;
  };
  std::string unfinished = good;  // as the file stands while still recording
  std::memset(unfinished.data() + c + 4, 0, 20 + 16);
  unfinished[c + 24 + 12] = 32;
  const Case cases[] = {
      {"cut in the middle", good.substr(0, c + 40 + words / 2 * 4)},
      {"never finished", unfinished},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    alerts.clear();
    const std::string path = home.Path("replay/cut.zr");
    WriteFile(path, k.file);
    int endedAt = 0;
    const std::vector<uint64_t> played = Play(600, endedAt, path.c_str());
    ASSERT_GE(endedAt, 0);
    EXPECT_EQ(nReplayMode, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{"Zorvane Error: Error loading input recording."});
    // Every frame whose data is whole plays as recorded.
    const std::size_t whole = std::min<std::size_t>(played.size() - 1, recorded.size());
    EXPECT_TRUE(std::equal(played.begin(), played.begin() + static_cast<long>(whole), recorded.begin()));
    if (std::string(k.what) == "never finished") {
      EXPECT_GE(played.size(), recorded.size());
      EXPECT_LE(played.size(), recorded.size() + 40);
    } else {
      EXPECT_LT(played.size(), recorded.size());
      EXPECT_GT(played.size(), 50u);
    }
  }
}

}  // namespace
