/*
 * Builds a temporary home folder and a fake driver list for each test, runs the ROM availability
 * scan and checks its results. The scan is driven either in one call through RomListInit or in
 * steps through RomScanStart, RomScanCancel, RomScanWorkerDone and RomScanFinish. Its result
 * appears in pRomAvailable and in cfg/zorvane.roms.dat, whose line holds the program version, the
 * driver count and one character per driver, '*' for available and '-' for not. Folder table,
 * flags and selected driver are program globals, so the fixture resets the flags before each test
 * and puts the folder table back after it.
 */
#include "interface/shell/rom_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "interface/shell/app_config.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;
using zvshell::FakeDrivers;
using zvshell::FakeSet;

class RomList : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  char savedPaths[AppRomPathCount][AppRomPathLen];
  std::unique_ptr<FakeDrivers> drivers;

  void SetUp() override {
    std::memcpy(savedPaths, szAppRomPaths, sizeof(savedPaths));
    // The relative folder resolves below the temporary home, which is where MakeSets puts its
    // archives.
    std::snprintf(szAppRomPaths[0], AppRomPathLen, "roms/");
    for (int i = 1; i < 4; ++i) szAppRomPaths[i][0] = '\0';
    AppBuildVersionText();
    bRomListValid = 0;
    bRomRescan = 0;
    bRomPathsChanged = 0;
    RomListFree();
  }
  void TearDown() override {
    RomListFree();
    drivers.reset();
    std::memcpy(szAppRomPaths, savedPaths, sizeof(savedPaths));
  }
  // Sets "have0".."haveN" whose archives exist, "lack0".. whose do not, and
  // one set with no archive name at all.
  void MakeSets(int have, int lack) {
    std::vector<FakeSet> sets;
    // FakeSet keeps bare pointers to its texts, so the names must outlive this function; static
    // storage holds them until the next call clears the vector.
    static std::vector<std::string> names;
    names.clear();
    // All names are built before the first c_str() is taken, because a growing vector moves its
    // strings and would leave earlier pointers dangling. The number runs on across both groups and
    // so equals the driver index: MakeSets(2, 1) gives have0, have1, lack2, then nozip at index 3.
    for (int i = 0; i < have + lack; ++i) names.push_back(zvshell::Numbered(i < have ? "have" : "lack", i));
    for (int i = 0; i < have + lack; ++i) {
      const auto data = Bytes(256, static_cast<uint8_t>(i));
      sets.push_back({names[static_cast<std::size_t>(i)].c_str(), "Set", nullptr, nullptr, nullptr, EmuFlagWorking,
                      {{"a.bin", 256, Crc(data), EmuRomEssential}}});
      if (i < have) zvshell::WriteZip(home.Path("roms/" + names[static_cast<std::size_t>(i)] + ".zip"), {{"a.bin", data}});
    }
    // This set comes last and shows as '*' in the expected lists although no archive is written
    // for it.
    FakeSet free{"nozip", "No archive"};
    free.noZip = true;
    free.roms = {{"z.bin", 16, 1, EmuRomEssential}};
    sets.push_back(free);
    drivers = std::make_unique<FakeDrivers>(sets);
  }
  std::string ListFile() const { return zvshell::ReadFile(home.Path("cfg/zorvane.roms.dat")); }
  // A scan selects drivers, opens archives and installs hooks in the same globals that a game
  // uses, so each of them must be back in its idle state afterwards.
  static void ExpectRestored(uint32_t driver) {
    EXPECT_EQ(nEmuActiveDriver, driver);
    EXPECT_FALSE(RomArchiveIsOpen());
    EXPECT_EQ(pEmuRomLoadHook, nullptr);
    EXPECT_EQ(pRomStatus, nullptr);
    EXPECT_EQ(nRomCount, 0);
    for (const char* slot : szRomArchiveList) EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(RomScanRunning());
  }
};

TEST_F(RomList, ScanWritesTheListFileAndRestoresTheSelection) {
  MakeSets(2, 1);
  nEmuActiveDriver = 1;
  bAvbOnly = 0;
  EXPECT_EQ(RomListInit(), 1);
  // The count 0x0004 covers have0, have1, lack2 and nozip, and the four characters follow in that
  // order.
  EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0004 **-* END");
  EXPECT_EQ(bRomListValid, 1);
  EXPECT_EQ(bAvbOnly, 1);
  EXPECT_EQ(bRomRescan, 0);
  ExpectRestored(1);

  // A valid file is read, not rescanned; a rescan request scans anyway.
  std::filesystem::remove(home.Path("roms/have0.zip"));
  // have0.zip is gone by now, so a 1 for entry 0 after the next RomListInit can come only from the
  // file.
  RomListFree();
  bRomListValid = 0;
  EXPECT_EQ(RomListInit(), 1);
  EXPECT_EQ(pRomAvailable[0], 1);
  EXPECT_EQ(bRomListValid, 1);
  bRomRescan = 1;
  RomListInit();
  EXPECT_EQ(pRomAvailable[0], 0);
  EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0004 -*-* END");

  // A list that cannot be written keeps the scan's result in memory only.
  std::filesystem::remove(home.Path("cfg/zorvane.roms.dat"));
  // WriteFile creates the parent folders of its path, so the list file's own name becomes a
  // non-empty folder and cannot be opened for writing.
  zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat/x"), "a folder in the way");
  bRomRescan = 1;
  RomListInit();
  EXPECT_EQ(bRomListValid, 1);
  EXPECT_EQ(pRomAvailable[1], 1);
  EXPECT_EQ(RomListWrite(), 1);
}

TEST_F(RomList, RejectsEveryMalformedLine) {
  MakeSets(0, 2);
  RomListInit();
  const std::string good = "Zorvane v0.2.94 ROMs 0x0003 --* END";
  ASSERT_EQ(ListFile(), good);
  struct Case {
    const char* name;
    std::string line;
    int result;
  };
  // The count may be hexadecimal or decimal, but it must equal the three installed drivers even
  // where the characters agree with it, as in "0x0004 --**". The truncated case keeps 20
  // characters, which ends right after "ROMs" and before the count.
  const Case cases[] = {
      {"as written", good, 0},
      {"leading blanks", " \t" + good, 0},
      {"decimal count", "Zorvane v0.2.94 ROMs 3      *-* END", 0},
      {"other version", "Zorvane v0.2.93 ROMs 0x0003 --* END", 1},
      {"more drivers", "Zorvane v0.2.94 ROMs 0x0004 --** END", 1},
      {"fewer drivers", "Zorvane v0.2.94 ROMs 0x0002 -- END", 1},
      {"junk in count", "Zorvane v0.2.94 ROMs 0x00x3 --* END", 1},
      {"other set character", "Zorvane v0.2.94 ROMs 0x0003 -+* END", 1},
      {"no trailer", "Zorvane v0.2.94 ROMs 0x0003 --*", 1},
      {"trailing junk", good + "X", 1},
      {"line end", good + "\n", 1},
      {"truncated", good.substr(0, 20), 1},
      {"empty", "", 1},
  };
  for (const Case& c : cases) {
    zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat"), c.line);
    bRomListValid = 0;
    // Entries other than the file's: a refused file must leave them all.
    const int before[3] = {1, 1, 0};
    std::copy(std::begin(before), std::end(before), pRomAvailable.get());
    EXPECT_EQ(RomListRead(), c.result) << c.name;
    EXPECT_EQ(bRomListValid, c.result == 0 ? 1 : 0) << c.name;
    // In the line with "-+*" the first character is good, so a reader that stored entries while
    // still parsing would already have turned entry 0 from 1 to 0.
    if (c.result != 0) {
      EXPECT_TRUE(std::equal(std::begin(before), std::end(before), pRomAvailable.get())) << c.name;
    }
  }
  // A valid file is taken whole.
  zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat"), "Zorvane v0.2.94 ROMs 0x0003 *-* END");
  EXPECT_EQ(RomListRead(), 0);
  EXPECT_EQ(pRomAvailable[0], 1);
  EXPECT_EQ(pRomAvailable[1], 0);
  EXPECT_EQ(pRomAvailable[2], 1);
  std::filesystem::remove(home.Path("cfg/zorvane.roms.dat"));
  EXPECT_EQ(RomListRead(), 1);
  // An invalid file brings a scan, which writes a good one.
  zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat"), good + "X");
  RomListInit();
  EXPECT_EQ(ListFile(), good);
}

TEST_F(RomList, CancelLeavesTheOldFileAndRestoresEverything) {
  // Five present, two absent and nozip make eight sets, the most that FakeDrivers holds.
  MakeSets(5, 2);
  // The eight dashes differ from the true result "*****--*", so the file's text tells whether a
  // scan ran to its end.
  const std::string old = "Zorvane v0.2.94 ROMs 0x0008 -------- END";
  std::mt19937 rng(1234);
  int cancelled = 0;
  for (int round = 0; round < 100; ++round) {
    zvshell::WriteFile(home.Path("cfg/zorvane.roms.dat"), old);
    nEmuActiveDriver = static_cast<uint32_t>(round % 3);
    bRomRescan = 1;
    ASSERT_EQ(RomScanStart(), 0);
    // A wait of 0 to 399 microseconds lets the cancel arrive at different points of the scan. The
    // seed fixes the waits, not the thread timing.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
    RomScanCancel();
    while (!RomScanWorkerDone()) std::this_thread::yield();
    // The cancel is followed by a wait for the worker; only then does RomScanFinish run and the
    // globals get checked.
    RomScanFinish();
    ExpectRestored(static_cast<uint32_t>(round % 3));
    EXPECT_EQ(bRomRescan, 0);
    // The cancel can come too late, so both outcomes are accepted: a complete new file or the
    // untouched old one.
    if (bRomListValid) {
      EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0008 *****--* END");
    } else {
      ++cancelled;
      EXPECT_EQ(ListFile(), old);
    }
  }
  // Without this bound the test could pass while hardly a scan was really interrupted.
  EXPECT_GT(cancelled, 10);
}

TEST_F(RomList, ChangedFoldersRescanAndAnEmptiedFieldChangesNothing) {
  MakeSets(1, 0);
  // From here have0.zip can be found only through a slot that names the folder "other".
  std::filesystem::rename(home.Path("roms"), home.Path("other"));
  const char* emptied[4] = {"", "", "", ""};
  EXPECT_EQ(RomPathsApply(emptied), 0);
  RomPathsClosed();
  EXPECT_STREQ(szAppRomPaths[0], "roms/");
  EXPECT_FALSE(std::filesystem::exists(home.Path("cfg/zorvane.roms.dat")));

  const char* same[4] = {"roms/", "", "", ""};
  EXPECT_EQ(RomPathsApply(same), 0);
  // A typed folder needs no trailing separator; a relative one is taken from
  // the folder the program was started from.
  const std::string other = home.Path("other");
  // An empty field leaves its slot alone, so slot 0 keeps "roms/". The absolute path is stored as
  // typed, and the relative one gets the start folder in front with its backslash kept.
  const char* changed[4] = {"", other.c_str(), "rel\\dir", ""};
  EXPECT_EQ(RomPathsApply(changed), 1);
  EXPECT_STREQ(szAppRomPaths[0], "roms/");
  EXPECT_EQ(szAppRomPaths[1], other);
  EXPECT_EQ(szAppRomPaths[2], AppStartFolder() + "/rel\\dir");
  RomPathsClosed();
  EXPECT_EQ(ListFile(), "Zorvane v0.2.94 ROMs 0x0002 ** END");
  EXPECT_EQ(bRomRescan, 0);
}

}  // namespace
