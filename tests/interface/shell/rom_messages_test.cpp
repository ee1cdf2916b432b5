// What the ROM-set check tells the user: the absolute path of every distinct
// candidate once, a damaged archive told from a missing one, ROM folders
// with or without their trailing separator, and a closing line saying what
// to do.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "interface/shell/app_config.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;
using zvshell::FakeDrivers;

const char kPut[] =
    "Put game.zip in one of the folders above, or add the folder that holds it with \"Rom Dirs...\" in Game > Load "
    "game.\n";
const char kReplaceDamaged[] = "Replace the damaged file with a good copy of the set.\n";

class RomMessages : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  std::array<std::string, RomArchiveSlots> owned;
  char savedPaths[AppRomPathCount][AppRomPathLen];
  // Must be declared before drivers, whose initializer takes the CRC of prog; members are built in
  // the order of declaration.
  std::vector<uint8_t> prog = Bytes(2048, 1);
  FakeDrivers drivers{{{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"prog.bin", 2048, Crc(prog), EmuRomEssential}}}}};

  void SetUp() override { std::memcpy(savedPaths, szAppRomPaths, sizeof(savedPaths)); }
  // Ends the check and empties the candidate list while owned still exists, then restores the
  // folder paths, which are global.
  void TearDown() override {
    RomCheckDone();
    RomClearArchiveList();
    std::memcpy(szAppRomPaths, savedPaths, sizeof(savedPaths));
  }
  // Runs the whole check for four folders and returns a copy of the summary, so a later call
  // cannot change a text already returned. RomCheckSet(0) gives 0 even when no archive was found,
  // since the report carries the outcome.
  std::string Check(const std::array<std::string, 4>& paths) {
    for (int i = 0; i < 4; ++i) {
      std::snprintf(szAppRomPaths[i], AppRomPathLen, "%s", paths[static_cast<std::size_t>(i)].c_str());
    }
    EXPECT_TRUE(zvtest::SelectDriver("game"));
    RomBuildArchiveList(owned);
    EXPECT_EQ(RomCheckSet(0), 0);
    return RomReportSummary.szText;
  }
};

TEST_F(RomMessages, EachDistinctCandidateOnceByItsAbsolutePath) {
  // The defaults: "roms/" and three empty folders, all inside the data folder.
  EXPECT_EQ(Check({"roms/", "", "", ""}),
            "Couldn't open " + home.Path("roms/game.zip") + "\nCouldn't open " + home.Path("game.zip") + "\n" + kPut);
  // With no archive opened the essential rom counts as missing too, so both flags are set.
  EXPECT_EQ(nRomCheckFlags, RomFlagNoArchive | RomFlagEssentialMissing);
  // The same folder written four ways is one candidate.
  EXPECT_EQ(Check({"roms", "./roms/", "x/../roms\\", home.Path("roms")}),
            "Couldn't open " + home.Path("roms/game.zip") + "\n" + kPut);
}

TEST_F(RomMessages, FoldersWithoutTheirSeparatorFindTheSet) {
  zvshell::WriteZip(home.Path("more roms/game.zip"), {{"prog.bin", prog}});
  EXPECT_EQ(Check({"roms", home.Path("more roms"), "", ""}),
            "Couldn't open " + home.Path("roms/game.zip") + "\nFound " + home.Path("more roms/game.zip") +
                " okay.\nCouldn't open " + home.Path("game.zip") + "\nThe romset is fine.\n");
  EXPECT_EQ(nRomCheckFlags, 0);
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(zvshell::FakeDrivers::Loaded()[0], prog);
}

TEST_F(RomMessages, ADamagedArchiveIsToldFromAMissingOne) {
  // A zip cut short, a file that is no zip, and an empty folder in the way.
  zvshell::WriteZip(home.Path("roms/game.zip"), {{"prog.bin", prog}});
  // A zip keeps its central directory at the end, so half the file has lost it and its entries
  // cannot be listed.
  std::filesystem::resize_file(home.Path("roms/game.zip"), std::filesystem::file_size(home.Path("roms/game.zip")) / 2);
  EXPECT_EQ(Check({"roms/", "", "", ""}),
            "Couldn't read " + home.Path("roms/game.zip") +
                ": the file is damaged or not a zip archive.\nCouldn't open " + home.Path("game.zip") + "\n" +
                kReplaceDamaged);
  // A damaged archive gives the same flags as no archive; only the summary tells the two apart.
  EXPECT_EQ(nRomCheckFlags, RomFlagNoArchive | RomFlagEssentialMissing);

  // This archive does open, so a verdict appears, but it lacks prog.bin. The damaged roms/game.zip
  // still decides the closing line, which asks for that file to be replaced rather than the whole
  // set.
  zvshell::WriteZip(home.Path("good/game.zip"), {{"other.bin", Bytes(16, 0)}});
  // A folder named game.zip is reported like a missing file, not as a damaged one.
  std::filesystem::create_directories(home.Path("dir/game.zip"));
  EXPECT_EQ(Check({"roms/", "dir", "good", ""}),
            "Couldn't read " + home.Path("roms/game.zip") + ": the file is damaged or not a zip archive.\n" +
                "Couldn't open " + home.Path("dir/game.zip") + "\nFound " + home.Path("good/game.zip") +
                " okay.\nCouldn't open " + home.Path("game.zip") +
                "\nHowever the romset is INCOMPLETE.\nEssential rom data is missing - the game probably won't run.\n" +
                kReplaceDamaged);
}

TEST_F(RomMessages, AnIncompleteSetSaysToReplaceItsZips) {
  // Right name and size but other contents, so the rom is different, not missing: the INCOMPLETE
  // line stays away while the advice to replace the set still follows.
  zvshell::WriteZip(home.Path("roms/game.zip"), {{"prog.bin", Bytes(2048, 9)}});
  EXPECT_EQ(Check({"roms/", "", "", ""}),
            "Found " + home.Path("roms/game.zip") + " okay.\nCouldn't open " + home.Path("game.zip") +
                "\nSome essential roms are different. \nReplace the set's zip files with a complete set of this "
                "version (Misc > Generate ClrMAME Pro dat lists every rom with its size and CRC).\n");
}

// A relative ZORVANE_HOME is taken from the folder the program was started
// from, and stays there after the program changed into it.
TEST(UserPaths, RelativeHomeAndUserPathsAreTakenFromTheStartFolder) {
  const std::string start = AppStartFolder();
  EXPECT_EQ(start.front(), '/');
  EXPECT_EQ(AppUserPath("a/b.zs"), start + "/a/b.zs");
  EXPECT_EQ(AppUserPath("/abs/b.zr"), "/abs/b.zr");
  EXPECT_EQ(AppUserPath(""), "");
  const char* old = std::getenv("ZORVANE_HOME");
  // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  // The process id keeps test programs running side by side out of each other's folder.
  const std::string rel = "zv_user_paths_home." + std::to_string(::getpid());
  setenv("ZORVANE_HOME", rel.c_str(), 1);
  EXPECT_EQ(AppHomeFolder(), start + "/" + rel);
  EXPECT_EQ(AppHomePath("roms/x.zip"), start + "/" + rel + "/roms/x.zip");
  ASSERT_EQ(AppSetHomeFolder("zorvane"), 0);
  EXPECT_EQ(std::filesystem::current_path().string(), start + "/" + rel);
  // The program now stands inside the home folder; resolving the relative name against the current
  // folder would add it a second time.
  EXPECT_EQ(AppHomeFolder(), start + "/" + rel);
  EXPECT_EQ(AppUserPath("b.zs"), start + "/b.zs");
  // Leaves the folder before deleting it, so the process does not go on in a removed directory.
  std::filesystem::current_path(start);
  std::filesystem::remove_all(start + "/" + rel);
  if (old) {
    setenv("ZORVANE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("ZORVANE_HOME");
  }
}

}  // namespace
