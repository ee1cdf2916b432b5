// Save-state chunks and files: the stored layout byte for byte, the padding,
// the result codes, round trips, and damaged, truncated and fuzzed files
// that must leave the machine as it was.
#include "interface/shell/state_chunk.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app_fixture.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_main.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/cheat_file.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/state_files.h"
#include "state_drivers.h"
#include "support/output_hash.h"

namespace {

using zvshell::ReadFile;
using zvshell::TestMachine;
using zvshell::WriteFile;

// Copies the bytes instead of casting, because the offset need not be aligned for a 32-bit read.
// The result is in the host's byte order, and four bytes must exist at that offset.
uint32_t Word(const std::string& s, std::size_t at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
void SetWord(std::string& s, std::size_t at, uint32_t v) { std::memcpy(s.data() + at, &v, 4); }

std::string Inflate(const std::string& packed) {
  // Room for 65536 bytes. uncompress takes the room in len and returns the real size there, to
  // which the text is then cut.
  std::string out(1 << 16, '\0');
  uLongf len = out.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(packed.data()),
                       packed.size()),
            Z_OK);
  out.resize(len);
  return out;
}

class StateChunk : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  zvshell::StateDrivers drivers;
  // Uses home, so it has to be declared after it: members are initialized in the order of their
  // declaration.
  std::string path = home.Path("state/test.zs");

  void SetUp() override {
    drivers.Run("alpha");
    for (int i = 0; i < 7; ++i) drivers.Frame();
    // Set after the frames, so the header's counter field has a known value to be checked against.
    nFrameCounter = 0x12345;
  }
  void TearDown() override { nFrameCounter = 0; }

  // One text made of the whole memory structure and the frame counter, so a single comparison
  // shows whether a refused load changed either.
  std::string Machine() const {
    return std::string(reinterpret_cast<const char*>(&TestMachine()), sizeof(zvshell::StateMachine)) +
           std::to_string(nFrameCounter);
  }
  // The areas' bytes as the scan offers them.
  static std::string Areas(bool all) {
    // The order must match the driver's scan, since the text is compared with the unpacked stream.
    // The battery-backed part comes first with 24 bytes, followed by 208 bytes of running state.
    const zvshell::StateMachine& m = TestMachine();
    std::string s(reinterpret_cast<const char*>(m.nvram), sizeof(m.nvram));
    if (all) {
      s.append(reinterpret_cast<const char*>(m.ram), sizeof(m.ram));
      s.append(reinterpret_cast<const char*>(m.inputs), sizeof(m.inputs));
      s.append(reinterpret_cast<const char*>(&m.frames), sizeof(m.frames));
    }
    return s;
  }
};

TEST_F(StateChunk, FileHoldsTheGivenLayout) {
  for (const int all : {1, 0}) {
    SCOPED_TRACE(all);
    const std::string areas = Areas(all);
    ASSERT_EQ(StateSaveFile(path, all), 0);
    const std::string f = ReadFile(path);
    // 12 bytes of file magic, chunk magic and length, then 64 bytes of header; the compressed
    // stream starts at 76.
    ASSERT_GE(f.size(), 76u);
    EXPECT_EQ(f.substr(0, 8), "ZV1 ZS1 ");
    const uint32_t length = Word(f, 8);
    EXPECT_EQ(length % 4, 0u);
    // The length counts everything after the first 12 bytes, padding included.
    EXPECT_EQ(f.size(), 12u + length);
    // The word at 12 is the version that wrote the chunk. The next two are the lowest versions
    // able to load it, at 16 for the battery-backed part and at 20 for the whole state.
    EXPECT_EQ(Word(f, 12), 0x029400u);
    EXPECT_EQ(Word(f, 16), 0x20000u);
    EXPECT_EQ(Word(f, 20), 0x20000u);
    const uint32_t compressed = Word(f, 24);
    // Rounds up to a multiple of 4: a stream of 101 bytes gives 165 with the header and is stored
    // as 168, with three bytes of padding.
    EXPECT_EQ(length, (compressed + 64 + 3) / 4 * 4);
    EXPECT_EQ(f.substr(28, 32), std::string("alpha") + std::string(27, '\0'));
    EXPECT_EQ(Word(f, 60), 0x12345u);
    EXPECT_EQ(f.substr(64, 12), std::string(12, '\0'));
    EXPECT_EQ(Inflate(f.substr(76, compressed)), areas);
    EXPECT_EQ(f.substr(76 + compressed), std::string(length - 64 - compressed, '\0'));
  }
}

TEST_F(StateChunk, PaddingMakesEveryLengthAMultipleOfFour) {
  // Memory of different randomness deflates to lengths of every remainder.
  bool seen[4] = {};
  zvtest::Lcg lcg{7};
  // Stops as soon as each remainder of the compressed length has occurred, and gives up after 200
  // rounds. The fixed seed makes every run try the same memory contents.
  for (int round = 0; round < 200 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++round) {
    const int random = static_cast<int>(lcg.Below(200));
    // The first part of the memory is noise and the rest zeros. Noise hardly compresses, so the
    // size of that part steers the length of the stream.
    for (int i = 0; i < 200; ++i) TestMachine().ram[i] = i < random ? static_cast<uint8_t>(lcg.Next()) : 0;
    const std::string before = Machine();
    ASSERT_EQ(StateSaveFile(path, 1), 0);
    const std::string f = ReadFile(path);
    const uint32_t compressed = Word(f, 24);
    const uint32_t padding = Word(f, 8) - 64 - compressed;
    // A stream of 98 bytes gives 162 with the header, remainder 2, so two bytes are added. The
    // outer remainder turns a result of 4 into 0 when nothing is missing.
    EXPECT_EQ(padding, (4 - (compressed + 64) % 4) % 4);
    seen[compressed % 4] = true;
    EXPECT_EQ(f.size(), 76u + compressed + padding);
    EXPECT_EQ(f.substr(76 + compressed), std::string(padding, '\0'));
    // Wipes the saved bytes, so a load that did nothing could not pass the comparison below.
    std::memset(TestMachine().ram, 0xEE, 200);
    ASSERT_EQ(StateLoadFile(path, 1), 0);
    EXPECT_EQ(Machine(), before);
  }
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(seen[r]) << "remainder " << r;
}

TEST_F(StateChunk, RoundTripRestoresTheMachineAndTheFrameCounter) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string saved = Machine();
  for (int i = 0; i < 5; ++i) drivers.Frame();
  nFrameCounter = 9;
  // Makes sure the frames really changed the machine; otherwise the equality after the load would
  // prove nothing.
  ASSERT_NE(Machine(), saved);
  ASSERT_EQ(StateLoadFile(path, 1), 0);
  EXPECT_EQ(Machine(), saved);

  // A name of 32 characters fills its field without a terminator.
  drivers.Run("abcdefghijklmnopqrstuvwxyz012345");
  drivers.Frame();
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  // The 33rd character is the low byte of the frame counter 0x12345 in the field that follows, so
  // the name neither loses a character nor spills over.
  EXPECT_EQ(ReadFile(path).substr(28, 33), "abcdefghijklmnopqrstuvwxyz012345" + std::string(1, '\x45'));
  const std::string longSaved = Machine();
  drivers.Frame();
  ASSERT_EQ(StateLoadFile(path, 1), 0);
  EXPECT_EQ(Machine(), longSaved);
}

TEST_F(StateChunk, BatteryOnlyStatesAndWholeStatesLoadTheirParts) {
  ASSERT_EQ(StateSaveFile(path, 0), 0);
  const std::string battery = Areas(false);
  const std::string whole = home.Path("state/whole.zs");
  ASSERT_EQ(StateSaveFile(whole, 1), 0);
  const std::string wholeBytes = Areas(true);
  // Moves the machine away from both saved files, so what a load brings back can be told from what
  // was there.
  drivers.Frame();
  drivers.Frame();
  const std::string later = Machine();

  // A battery-only state cannot give the running state: refused whole.
  EXPECT_EQ(StateLoadFile(path, 1), 1);
  EXPECT_EQ(Machine(), later);
  ASSERT_EQ(StateLoadFile(path, 0), 0);
  EXPECT_EQ(Areas(false), battery);
  // Machine() also starts with the 24 battery-backed bytes. Skipping them on both sides compares
  // the 208 bytes of running state, which this load must not touch.
  EXPECT_EQ(Areas(true).substr(24), later.substr(24, 208));
  // A whole state loaded for its battery-backed part gives only that part.
  drivers.Frame();
  // Taken after one more frame, so the running part differs from the one stored in the whole
  // state.
  const std::string running = Areas(true).substr(24);
  ASSERT_EQ(StateLoadFile(whole, 0), 0);
  EXPECT_EQ(Areas(false), wholeBytes.substr(0, 24));
  EXPECT_EQ(Areas(true).substr(24), running);
}

TEST_F(StateChunk, ResultCodesAndTheirOrder) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string good = ReadFile(path);
  // Each case edits a copy of one good file and loads it either whole (all is 1) or for its
  // battery-backed part alone (all is 0).
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    int all;
    int result;
  };
  // The codes are 1 for a file that cannot be read or is damaged, 2 for wrong magic, 3 for an
  // unknown game, 4 for a state older than the driver's layout and 5 for one that needs a newer
  // program. The edited versions sit one step past their limits: 0x1FFFF is just below 0x20000,
  // and 0x029401 just above 0x029400.
  const Case cases[] = {
      {"missing file", [](std::string&) {}, 1, 1},
      {"file magic", [](std::string& f) { f[2] = '2'; }, 1, 2},
      {"chunk magic", [](std::string& f) { f[6] = '2'; }, 1, 2},
      {"chunk length 64", [](std::string& f) { SetWord(f, 8, 64); }, 1, 1},
      {"unknown game", [](std::string& f) { f[28] = 'x'; }, 1, 3},
      {"written before the driver's layout", [](std::string& f) { SetWord(f, 12, 0x1FFFF); }, 1, 4},
      {"needs a newer program (whole)", [](std::string& f) { SetWord(f, 20, 0x029401); }, 1, 5},
      {"whole minimum not needed for the battery part", [](std::string& f) { SetWord(f, 20, 0x029401); }, 0, 0},
      {"needs a newer program (battery)", [](std::string& f) { SetWord(f, 16, 0x029401); }, 0, 5},
      {"newer program checked before the game", [](std::string& f) {
         // Both the name and the required version are wrong here. The result 5 instead of 3 shows
         // that the version is checked first.
         f[28] = 'x';
         SetWord(f, 20, 0x7FFFFFFF);
       }, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = good;
    c.change(f);
    const std::string file = home.Path("state/case.zs");
    std::filesystem::remove(file);
    // The first case edits nothing; its file is simply never written.
    if (std::string(c.what) != "missing file") WriteFile(file, f);
    // Moves the machine away from the saved state, so a refused load that had already copied
    // something would show.
    drivers.Frame();
    const std::string before = Machine();
    EXPECT_EQ(StateLoadFile(file, c.all), c.result);
    if (c.result != 0) {
      EXPECT_EQ(Machine(), before);
    }
    EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  }
}

TEST_F(StateChunk, DamagedStatesChangeNothing) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string good = ReadFile(path);
  const uint32_t compressed = Word(good, 24);
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
  };
  // Each of these edits must give result 1. Some leave the header consistent and break only the
  // stream, others make the sizes disagree with each other or with the file.
  const Case cases[] = {
      {"cut in the header", [](std::string& f) { f.resize(40); }},
      {"cut in the stream", [&](std::string& f) { f.resize(76 + compressed / 2); }},
      {"cut before the stream's last byte", [&](std::string& f) { f.resize(76 + compressed - 1); }},
      {"no compressed bytes", [](std::string& f) { SetWord(f, 24, 0); }},
      {"more compressed bytes than the chunk", [&](std::string& f) { SetWord(f, 24, Word(f, 8) - 63); }},
      {"more compressed bytes than the file", [](std::string& f) {
         SetWord(f, 8, 0x7FFFFFF0);
         SetWord(f, 24, 0x7FFFFF00);
       }},
      {"stream without its end", [&](std::string& f) { SetWord(f, 24, compressed - 4); }},
      {"cut in the chunk's last word", [](std::string& f) { f.pop_back(); }},
      {"chunk longer than its padded stream", [](std::string& f) {
         // Length and file grow together, so nothing is missing. The chunk is refused because its
         // length has to be exactly the stream plus the header rounded up to 4.
         SetWord(f, 8, Word(f, 8) + 4);
         f.append(4, '\0');
       }},
      {"chunk length not a multiple of 4", [](std::string& f) {
         // The added byte is really in the file, so it is the length itself that is refused and
         // not a short read.
         SetWord(f, 8, Word(f, 8) + 1);
         f.push_back('\0');
       }},
      {"broken stream", [](std::string& f) { f[80] = static_cast<char>(f[80] ^ 0x5A); }},
      {"checksum wrong", [&](std::string& f) { f[76 + compressed - 1] ^= 1; }},
      {"stream of another size", [&](std::string& f) {
         // This stream is intact and all header lengths fit it, but it unpacks to 100 bytes where
         // alpha's areas take 232. Only a comparison with the size the driver offers can refuse
         // it.
         std::string shorter = f.substr(0, 76);
         std::string data(100, 'q');
         uLongf len = 400;
         std::string packed(len, '\0');
         compress(reinterpret_cast<Bytef*>(packed.data()), &len, reinterpret_cast<const Bytef*>(data.data()),
                  data.size());
         packed.resize(len);
         SetWord(shorter, 24, static_cast<uint32_t>(len));
         SetWord(shorter, 8, static_cast<uint32_t>((len + 64 + 3) / 4 * 4));
         shorter += packed + std::string((4 - (len + 64) % 4) % 4, '\0');
         f = shorter;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = good;
    c.change(f);
    WriteFile(path, f);
    drivers.Frame();
    // Differs from the 0x12345 in the file, so a counter taken over from a refused header would
    // show in Machine().
    nFrameCounter = 77;
    const std::string before = Machine();
    EXPECT_EQ(StateLoadFile(path, 1), 1);
    EXPECT_EQ(Machine(), before);
  }
}

// Random damage of every byte but the game's name: the load either
// succeeds or leaves the machine exactly as it was, and never crashes.
TEST_F(StateChunk, FuzzedFilesLoadOrChangeNothing) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string good = ReadFile(path);
  zvtest::Lcg lcg{12345};
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string f = good;
    // One to four changes are applied one after another, so a later one works on what the earlier
    // ones left.
    const int changes = 1 + static_cast<int>(lcg.Below(4));
    for (int k = 0; k < changes; ++k) {
      // One value in four cuts the file and one appends up to 15 bytes; the other two overwrite a
      // single byte.
      switch (lcg.Below(4)) {
        case 0:
          // An earlier cut may have left nothing. An empty file is skipped, since there is no
          // position to draw from a size of 0.
          if (!f.empty()) f.resize(lcg.Below(static_cast<uint32_t>(f.size())));
          break;
        case 1:
          f.append(lcg.Below(16), static_cast<char>(lcg.Next()));
          break;
        default:
          if (!f.empty()) {
            const uint32_t at = lcg.Below(static_cast<uint32_t>(f.size()));
            // Bytes 28 to 59 hold the game's name. They are left alone, so that the load stays
            // with alpha and does not turn to another set.
            if (at < 28 || at >= 60) f[at] = static_cast<char>(lcg.Next());
          }
      }
    }
    WriteFile(path, f);
    // Taken anew in each round, because a load that succeeds may change the machine.
    const std::string before = Machine();
    const int result = StateLoadFile(path, 1);
    ASSERT_GE(result, 0);
    // Code 6, for a set whose ROMs are absent, cannot come up here because the name still says
    // alpha.
    ASSERT_LE(result, 5);
    if (result != 0) {
      ++refused;
      ASSERT_EQ(Machine(), before) << "round " << round;
    }
    EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  }
  // Guards against a loader that accepts too much: fewer than 500 of the 3000 files may load.
  EXPECT_GT(refused, 2500);
}

TEST_F(StateChunk, WritersFailWithoutAGameBytesOrADisk) {
  // Nothing to save: no file and no error.
  drivers.Run("hollow");
  EXPECT_EQ(StateSaveFile(path, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::FILE* f = std::tmpfile();
  // Writing the chunk directly reports -1 when the game has nothing to save, whereas StateSaveFile
  // above treats the same case as success without a file.
  EXPECT_EQ(StateWriteChunk(f, StateHere, 1), -1);
  // A game without a battery-backed area saves it only with the running state.
  drivers.Run("volatile");
  EXPECT_EQ(StateSaveFile(path, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  // On success the result is the chunk's length, and more than 64 means that a stream follows the
  // header.
  EXPECT_GT(StateWriteChunk(f, StateHere, 1), 64);
  std::fclose(f);

  drivers.Stop();
  EXPECT_EQ(StateWriteChunk(std::tmpfile(), StateHere, 1), -1);
  drivers.Run("alpha");
  EXPECT_EQ(StateWriteChunk(nullptr, StateHere, 1), -1);
  // On Linux each write to this device fails for lack of space; where it does not exist the check
  // is skipped. The chunk is small enough to fit stdio's buffer, so the error may not show until
  // that buffer is flushed.
  if (std::FILE* full = std::fopen("/dev/full", "wb")) {
    EXPECT_EQ(StateWriteChunk(full, StateHere, 1), -1);
    std::fclose(full);
  }
}

TEST_F(StateChunk, AFailedSaveKeepsTheOldFile) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string old = ReadFile(path);
  drivers.Frame();
  // The new file cannot be made beside the old one.
  std::filesystem::create_directories(path + ".new" + std::to_string(getpid()));
  // The folder made above occupies the temporary name, the path plus ".new" and the process id, so
  // the save fails before the old file is replaced.
  EXPECT_EQ(StateSaveFile(path, 1), 1);
  EXPECT_EQ(ReadFile(path), old);
}

TEST_F(StateChunk, ChunksSitAtTheirPositionsInAFile) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fwrite("HEADxxxx", 1, 8, f);
  // Position 4 overwrites the "xxxx" and leaves "HEAD" in front. The returned length leaves out
  // the chunk's own magic and length word, hence the extra 8 in the position checked below.
  const int first = StateWriteChunk(f, 4, 1);
  ASSERT_GT(first, 64);
  EXPECT_EQ(std::ftell(f), 4 + 8 + first);
  const std::string saved = Machine();
  drivers.Frame();
  // The second chunk goes to the end of the file and holds a machine one frame later.
  const int second = StateWriteChunk(f, StateEnd, 1);
  EXPECT_EQ(std::ftell(f), 4 + 8 + first + 8 + second);
  drivers.Frame();
  EXPECT_EQ(StateReadChunk(f, 4, 1), 0);
  // A read leaves the file position right behind its chunk, so the StateHere read further down
  // finds the second one.
  EXPECT_EQ(std::ftell(f), 4 + 8 + first);
  EXPECT_EQ(Machine(), saved);
  EXPECT_EQ(StateReadChunk(f, StateHere, 1), 0);
  // The bytes at position 0 are "HEAD" and not a chunk's magic, which gives -2 here, while
  // StateLoadFile reports wrong magic as 2.
  EXPECT_EQ(StateReadChunk(f, 0, 1), -2);
  std::fclose(f);
}

TEST_F(StateChunk, AStateOfAnotherGameStartsItWithoutExtras) {
  ASSERT_EQ(StateSaveFile(path, 1), 0);
  const std::string saved = Machine();
  drivers.Stop();
  zvshell::FakeShell shell;
  ASSERT_EQ(AppStartGame(1, 1), 0);  // beta
  // Drops the entries of beta's start, so the log shows just what the load does.
  shell.media.log.clear();
  ASSERT_EQ(StateLoadFile(path, 1), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
  EXPECT_TRUE(bGameLoaded);
  EXPECT_FALSE(bAutoStateLoaded);
  EXPECT_TRUE(shell.media.Logged("GameStarted(0)"));
  EXPECT_FALSE(shell.media.Logged("GameStarted(1)"));
  EXPECT_EQ(Machine(), saved);
  // The automatic state's load refuses it.
  ASSERT_EQ(AppStartGame(1, 0), 0);
  EXPECT_EQ(StateLoadFile(path, 1, true), 3);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "beta");
  AppStopGame();
}

// A state of another set is checked whole before that set replaces the
// running game: without the set's ROMs, or when the started set refuses the
// state, the running game goes on as it was; a state that loads runs its
// game with nothing of the first one lost.
TEST_F(StateChunk, AStateOfAnotherSetLoadsOnlyWhenItCanAndElseLeavesTheRunningGame) {
  drivers.Stop();
  zvshell::FakeShell shell;
  AppInstallGameFeatures();
  const std::string zip = home.Path("roms/gamma.zip");
  zvshell::WriteZip(zip, {{"gamma.bin", zvshell::GammaRom()}});
  // Adds gamma's memory bank to the comparison, since Machine() does not cover it.
  auto machine = [&] {
    return Machine() + std::string(reinterpret_cast<const char*>(zvshell::GammaBank()), zvshell::GammaBankLen);
  };
  // A state of gamma, and states that only gamma's driver can refuse.
  ASSERT_EQ(AppStartGame(6, 0), 0);
  ASSERT_STREQ(EmuDrvGetText(EmuTextShortName), "gamma");
  for (int i = 0; i < 3; ++i) drivers.Frame();
  nFrameCounter = 0x777;
  const std::string gammaPath = home.Path("state/gamma.zs");
  ASSERT_EQ(StateSaveFile(gammaPath, 1), 0);
  const std::string gammaMachine = machine();
  std::string tooOld = ReadFile(gammaPath);
  // 0x1FFFF lies one below the version of gamma's layout. That limit is applied by gamma's driver,
  // so the refusal comes only after gamma has been started.
  SetWord(tooOld, 12, 0x1FFFF);
  // alpha runs as the menu starts it, paused, with a cheat list.
  ASSERT_EQ(AppStartGame(0, 1), 0);
  for (int i = 0; i < 5; ++i) drivers.Frame();
  nFrameCounter = 0x4444;
  std::string renamed;
  {
    ASSERT_EQ(StateSaveFile(path, 1), 0);
    renamed = ReadFile(path);
    // Six bytes cover "alpha" and its terminator; the remainder of the 32-byte field is already
    // zero.
    std::memcpy(renamed.data() + 28, "gamma\0", 6);  // alpha's areas under gamma's name
  }
  // This cheat exists in memory only, while the file written next offers a different one. Finding
  // "Infinite time" in the list afterwards therefore proves that alpha was started again.
  CheatAppend("Lives");
  // The cheat file a restarted alpha reads its cheats from again.
  std::filesystem::create_directories(home.Path("cheat"));
  zvshell::WriteFile(home.Path("cheat/alpha.ini"), "cheat \"Infinite time\"\n0 \"Off\"\n");
  auto hasCheat = [](const char* name) {
    for (const CheatRecord* c = pCheatList; c; c = c->pNext) {
      if (std::strcmp(c->szName, name) == 0) return true;
    }
    return false;
  };
  bPaused = 1;
  const std::string alphaMachine = machine();

  struct Case {
    const char* what;
    std::string file;
    bool roms;
    int result;
    bool restarted;  // alpha was stopped, then started again where it was
  };
  // The first case fails before alpha is touched, because gamma's ROMs are looked for beforehand.
  // The other two have the ROMs and are refused by the started gamma, so alpha has to be stopped
  // and then put back.
  const Case cases[] = {
      {"without gamma's ROMs", ReadFile(gammaPath), false, 6, false},
      {"alpha's areas named gamma", renamed, true, 1, true},
      {"written before gamma's layout", tooOld, true, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The archive is written again for the later cases because the first one deletes it.
    if (c.roms) {
      zvshell::WriteZip(zip, {{"gamma.bin", zvshell::GammaRom()}});
    } else {
      std::filesystem::remove(zip);
    }
    WriteFile(home.Path("state/other.zs"), c.file);
    shell.media.log.clear();
    shell.media.boxes.clear();
    EXPECT_EQ(StateLoadFile(home.Path("state/other.zs"), 1), c.result);
    EXPECT_TRUE(bGameLoaded);
    EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "alpha");
    EXPECT_EQ(machine(), alphaMachine);
    EXPECT_EQ(nFrameCounter, 0x4444u);
    EXPECT_TRUE(bAutoStateLoaded);  // so alpha's automatic state is saved at its stop
    EXPECT_EQ(bPaused, 1);
    // The stop is logged exactly in the cases where alpha had to give way to gamma.
    EXPECT_EQ(shell.media.Logged("GameStopping"), c.restarted);
    EXPECT_EQ(hasCheat("Infinite time"), c.restarted);
    EXPECT_EQ(shell.media.boxes, std::vector<std::string>{});
    // A restarted alpha gets back the state it had at the moment of the load and does not start
    // from its automatic state.
    EXPECT_FALSE(shell.media.Logged("GameStarted(1)"));
    // Goes back to the single cheat in memory, so "Infinite time" from a restart cannot carry over
    // into the next case.
    CheatShellFreeList();
    CheatAppend("Lives");
  }

  // With the ROMs a good state of gamma loads: alpha is stopped as usual
  // (its automatic state and settings written) and gamma runs the state.
  zvshell::WriteZip(zip, {{"gamma.bin", zvshell::GammaRom()}});
  shell.media.log.clear();
  // Earlier stops of alpha may have left these files, so they are removed to show that this load
  // writes them.
  std::filesystem::remove(home.Path("cfg/alpha.zs"));
  std::filesystem::remove(home.Path("cfg/alpha.ini"));
  ASSERT_EQ(StateLoadFile(gammaPath, 1), 0);
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "gamma");
  EXPECT_EQ(machine(), gammaMachine);
  EXPECT_EQ(nFrameCounter, 0x777u);
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/alpha.zs")));
  EXPECT_TRUE(std::filesystem::exists(home.Path("cfg/alpha.ini")));
  EXPECT_FALSE(bAutoStateLoaded);
  CheatShellFreeList();

  // With no game running, a state refused by its game leaves no game.
  AppStopGame();
  WriteFile(home.Path("state/other.zs"), tooOld);
  EXPECT_EQ(StateLoadFile(home.Path("state/other.zs"), 1), 4);
  EXPECT_FALSE(bGameLoaded);
  // Gamma was started to judge the state, so its selection has to be undone as well.
  EXPECT_EQ(nEmuActiveDriver, EmuNoDriver);

  // A game that offers no state cannot be put back where it was: it starts
  // again from its beginning, and a box says so.
  ASSERT_EQ(AppStartGame(3, 0), 0);  // hollow
  shell.media.boxes.clear();
  std::vector<std::string> alerts;
  // The alert slot is a plain function pointer, so its lambda cannot capture the local vector. A
  // static pointer needs no capture and leads it there.
  static std::vector<std::string>* seen = nullptr;
  seen = &alerts;
  {
    // The inner block limits the replaced alert to this one load; the former host is back before
    // the vector goes out of scope.
    zvshell::HostScope host;
    host.ops.pAlert = [](const char*, const char* text, int) { seen->push_back(text); };
    EXPECT_EQ(StateLoadFile(home.Path("state/other.zs"), 1), 4);
  }
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "hollow");
  EXPECT_TRUE(bGameLoaded);
  EXPECT_EQ(alerts,
            std::vector<std::string>{"The state could not be loaded, and 'hollow' was started again from its beginning."});
  AppStopGame();
}

}  // namespace
