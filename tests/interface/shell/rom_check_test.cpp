/*
 * Checks a ROM set against zip files that each test writes below the fixture's home folder, then
 * loads from them. A test registers fake drivers with the sizes and CRCs they expect, writes
 * archives and calls Check, which selects the set, builds the candidate list and runs RomCheckSet,
 * in that order. The outcome is read from shared globals: the summary and detail texts, the flag
 * bits, the status of each rom and the load hook used during EmuDrvInit. Because that state
 * outlives a test, TearDown closes the check and puts the folder paths back.
 */
#include "interface/shell/rom_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "interface/shell/app_alert.h"
#include "interface/shell/app_config.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;
using zvshell::FakeDrivers;
using zvshell::FakeRom;
using zvshell::FakeSet;
using zvshell::ZipFile;

// The host hooks are plain function pointers with no context argument, so what they receive is
// kept in globals, which SetUp empties for each test.
std::vector<std::string> gAlerts;
std::vector<std::string> gTitles;

void CatchAlert(const char* caption, const char* text, int) { gAlerts.push_back(std::string(caption) + ": " + text); }
void CatchTitle(const char* title) { gTitles.push_back(title); }

// The closing lines of a report: what the user can do.
const std::string kReplaceSet =
    "Replace the set's zip files with a complete set of this version (Misc > Generate ClrMAME Pro dat lists every "
    "rom with its size and CRC).\n";
const std::string kPutSet =
    "Put game.zip in one of the folders above, or add the folder that holds it with \"Rom Dirs...\" in Game > Load "
    "game.\n";

std::string Hex(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof(s), "%.8X", v);
  return s;
}

class RomCheck : public ::testing::Test {
 protected:
  zvshell::HostScope host;
  zvshell::HomeScope home;
  // Handed to RomBuildArchiveList; as a member it stays alive through the check, later loads and
  // RomClearArchiveList in TearDown, which runs before members are destroyed.
  std::array<std::string, RomArchiveSlots> owned;
  char savedPaths[AppRomPathCount][AppRomPathLen];

  void SetUp() override {
    std::memcpy(savedPaths, szAppRomPaths, sizeof(savedPaths));
    // The three empty folders all mean the home folder itself, so a set called game has two
    // candidates by default: roms/game.zip and game.zip.
    SetPaths({"roms/", "", "", ""});
    gAlerts.clear();
    gTitles.clear();
    host.ops.pAlert = CatchAlert;
    host.ops.pRomLoading = CatchTitle;
  }
  // Runs even when an ASSERT ended the test early, so no folder path or hook is carried into the
  // next test.
  void TearDown() override {
    RomCheckDone();
    RomClearArchiveList();
    std::memcpy(szAppRomPaths, savedPaths, sizeof(savedPaths));
    host.ops.pAlert = nullptr;
    host.ops.pRomLoading = nullptr;
  }
  static void SetPaths(const std::array<const char*, 4>& paths) {
    for (int i = 0; i < 4; ++i) std::snprintf(szAppRomPaths[i], AppRomPathLen, "%s", paths[static_cast<std::size_t>(i)]);
  }
  // Selects the set, builds its candidates and runs the check.
  int Check(const char* set, int quiet) {
    // An ASSERT needs a function that returns void, so a failed selection is only recorded here
    // and the check still runs.
    EXPECT_TRUE(zvtest::SelectDriver(set));
    RomBuildArchiveList(owned);
    // In these tests quiet 0 gives 0 even for an incomplete set, as the report carries the
    // outcome; quiet 1 gives 0 for a fine set and 1 when a flag is set.
    return RomCheckSet(quiet);
  }
};

TEST_F(RomCheck, FindsByCrcUnderAnotherNameAndByNameWithoutCaseOrFolder) {
  const auto prog = Bytes(4096, 1), gfx = Bytes(2048, 2), snd = Bytes(1024, 3);
  FakeDrivers drivers({{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"prog.bin", 4096, Crc(prog), EmuRomEssential},
                         {"gfx.bin", 2048, Crc(gfx), EmuRomGraphics},
                         {"snd.bin", 1024, 0, EmuRomSound}}}});
  // Each rom is found by a different route: prog.bin by name and CRC, gfx.bin by CRC alone under
  // renamed.bin, and snd.bin, whose driver entry has CRC 0, by name with case and the x/ folder
  // ignored.
  zvshell::WriteZip(home.Path("roms/game.zip"), {{"prog.bin", prog}, {"renamed.bin", gfx}, {"x/SND.BIN", snd}});

  ASSERT_EQ(Check("game", 0), 0);
  EXPECT_EQ(RomReportSummary.szText,
            "Found " + home.Path("roms/game.zip") + " okay.\n"
            "Couldn't open " + home.Path("game.zip") + "\n"
            "The romset is fine.\n");
  EXPECT_EQ(RomReportDetail.szText, "");
  EXPECT_EQ(nRomCheckFlags, 0);
  EXPECT_EQ(pEmuRomLoadHook, RomLoadFromArchive);

  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(FakeDrivers::Loaded()[0], prog);
  EXPECT_EQ(FakeDrivers::Loaded()[1], gfx);
  EXPECT_EQ(FakeDrivers::Loaded()[2], snd);
  EXPECT_EQ(gTitles, (std::vector<std::string>{"Loading prog.bin", "Loading gfx.bin", "Loading snd.bin"}));
  EXPECT_EQ(RomCheckDone(), 0);
  EXPECT_EQ(pEmuRomLoadHook, nullptr);
  EXPECT_FALSE(RomArchiveIsOpen());
  EXPECT_EQ(nRomCount, 0);
}

TEST_F(RomCheck, BadChildCopyGoodParentCopyLoadsTheParentAndKeepsTheDetail) {
  const auto cprog = Bytes(1024, 1), gfx = Bytes(2048, 2), badGfx = Bytes(2048, 7);
  FakeDrivers drivers({{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"gfx.bin", 2048, Crc(gfx), EmuRomGraphics}}},
                       {"clone", "Clone", nullptr, "game", nullptr, EmuFlagWorking,
                        {{"cprog.bin", 1024, Crc(cprog), EmuRomEssential},
                         {"gfx.bin", 2048, Crc(gfx), EmuRomGraphics}}}});
  SetPaths({"roms/", "more\\", "", ""});
  zvshell::WriteZip(home.Path("roms/clone.zip"), {{"cprog.bin", cprog}, {"gfx.bin", badGfx}});
  zvshell::ZipCommand(home.Path("more/game.zip"), {{"gfx.bin", gfx}}, false);

  ASSERT_EQ(Check("clone", 0), 0);
  EXPECT_EQ(RomReportSummary.szText,
            "Found " + home.Path("roms/clone.zip") + " okay.\n"
            "Couldn't open " + home.Path("more/clone.zip") + "\n"
            "Couldn't open " + home.Path("clone.zip") + "\n"
            "Couldn't open " + home.Path("roms/game.zip") + "\n"
            "Found " + home.Path("more/game.zip") + " okay.\n"
            "Couldn't open " + home.Path("game.zip") + "\n"
            "The romset is fine.\n");
  // The detail keeps the child's bad copy although the parent's good copy makes the rom okay and
  // the summary fine.
  EXPECT_EQ(RomReportDetail.szText,
            "The graphics rom gfx.bin has a CRC of " + Hex(Crc(badGfx)) + ". (It should be " + Hex(Crc(gfx)) + ".)\n");
  EXPECT_EQ(pRomStatus[1].nStatus, RomStatusOkay);
  // Archive numbers also count candidates that could not be opened. The child comes first for all
  // folders: clone.zip takes 0 to 2 and game.zip 3 to 5, so more/game.zip is 4.
  EXPECT_EQ(pRomStatus[1].nArchive, 4);
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(FakeDrivers::Loaded()[0], cprog);
  EXPECT_EQ(FakeDrivers::Loaded()[1], gfx);
}

TEST_F(RomCheck, ShortCountsAsMissingButLoadsLongAsDifferent) {
  const auto shortProg = Bytes(1024, 1), longGfx = Bytes(3072, 2);
  FakeDrivers drivers({{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"prog.bin", 2048, 0x12345678, EmuRomEssential},
                         {"gfx.bin", 1024, 0x9ABCDEF0, EmuRomGraphics},
                         {"snd.bin", 1024, 0x11111111, EmuRomSound},
                         {"opt.bin", 1024, 0x22222222, 0}}}});
  SetPaths({"roms/", "a/", "b/", "c/"});
  zvshell::WriteZip(home.Path("roms/game.zip"), {{"prog.bin", shortProg}, {"gfx.bin", longGfx}});

  ASSERT_EQ(Check("game", 0), 0);
  EXPECT_EQ(RomReportDetail.szText,
            "The essential rom prog.bin is 1k which is incomplete. (It should be 2k.)\n"
            "The graphics rom gfx.bin is 3k which is too big. (It should be 1k.)\n"
            "The sound rom snd.bin was not found.\n");
  // prog.bin has 1024 of 2048 bytes and counts as missing, not different. The absent opt.bin has
  // type 0, so it sets no flag and adds no detail line.
  EXPECT_EQ(nRomCheckFlags, RomFlagEssentialMissing | RomFlagGraphicsDifferent | RomFlagSoundMissing);
  EXPECT_EQ(RomReportSummary.szText,
            "Found " + home.Path("roms/game.zip") + " okay.\n"
            "Couldn't open " + home.Path("a/game.zip") + "\n"
            "Couldn't open " + home.Path("b/game.zip") + "\n"
            "Couldn't open " + home.Path("c/game.zip") + "\n"
            "However the romset is INCOMPLETE.\n"
            "Essential rom data is missing - the game probably won't run.\n" +
                kReplaceSet);

  // The 0xEE fill shows where writing stops: the short rom fills bytes 0 to 1023 and byte 1024
  // keeps its fill.
  std::vector<uint8_t> dest(2048, 0xEE);
  int written = 0;
  EXPECT_EQ(RomLoadFromArchive(dest.data(), &written, 0), 0);
  EXPECT_EQ(written, 1024);
  EXPECT_TRUE(std::equal(shortProg.begin(), shortProg.end(), dest.begin()));
  EXPECT_EQ(dest[1024], 0xEE);
  // The archive holds 3072 bytes but the driver expects 1024, so only 1024 are written; a full
  // copy would overrun the 2048-byte buffer.
  EXPECT_EQ(RomLoadFromArchive(dest.data(), &written, 1), 0);
  EXPECT_EQ(written, 1024);
  // Loads that cannot succeed return 1 without an alert: rom 2 is missing, and 4 and -1 lie
  // outside the valid range 0 to 3.
  EXPECT_EQ(RomLoadFromArchive(dest.data(), &written, 2), 1);
  EXPECT_EQ(RomLoadFromArchive(dest.data(), &written, 4), 1);
  EXPECT_EQ(RomLoadFromArchive(dest.data(), &written, -1), 1);
  EXPECT_TRUE(gAlerts.empty());

  EXPECT_EQ(Check("game", 1), 1);
}

TEST_F(RomCheck, LaterIntactCopyWinsAndEachDifferentCopyIsReported) {
  const auto gfx = Bytes(2048, 2), bad1 = Bytes(2048, 3), bad2 = Bytes(4096, 4);
  FakeDrivers drivers({{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"gfx.bin", 2048, Crc(gfx), EmuRomGraphics | EmuRomEssential}}}});
  SetPaths({"a/", "b/", "c/", "d/"});
  zvshell::WriteZip(home.Path("a/game.zip"), {{"gfx.bin", bad1}});
  zvshell::WriteZip(home.Path("b/game.zip"), {{"gfx.bin", bad2}});
  zvshell::WriteZip(home.Path("c/game.zip"), {{"gfx.bin", gfx}});
  zvshell::WriteZip(home.Path("d/game.zip"), {{"gfx.bin", bad1}});

  ASSERT_EQ(Check("game", 0), 0);
  // The intact copy in c/, candidate 2, is used despite two unusable ones before it. The copy in
  // b/ differs in both size and CRC, yet only its size is reported, and the one in d/ adds no
  // line.
  EXPECT_EQ(RomReportDetail.szText,
            "The essential graphics rom gfx.bin has a CRC of " + Hex(Crc(bad1)) + ". (It should be " + Hex(Crc(gfx)) +
                ".)\n"
                "The essential graphics rom gfx.bin is 4k which is too big. (It should be 2k.)\n");
  EXPECT_EQ(pRomStatus[0].nStatus, RomStatusOkay);
  EXPECT_EQ(pRomStatus[0].nArchive, 2);
  EXPECT_EQ(nRomCheckFlags, 0);
  EXPECT_EQ(Check("game", 1), 0);
}

// The verdict lines and flags for each mix of what the archive holds.
enum Held { Good, BadCrc, Short, Long, Absent };
// One row of the verdict table. The verdict holds just the lines between the Found line and the
// closing advice, which the test adds itself; quiet is the result expected from a second run in
// quiet mode.
struct VerdictCase {
  const char* name;
  std::vector<std::pair<uint32_t, Held>> roms;  // type, what the archive holds
  int flags;
  const char* verdict;
  int quiet;
};

class RomVerdict : public RomCheck, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(RomVerdict, FlagsAndVerdictLines) {
  const VerdictCase& c = GetParam();
  FakeSet set{"game", "Game"};
  std::vector<ZipFile> files;
  for (std::size_t i = 0; i < c.roms.size(); ++i) {
    const std::string name = zvshell::Numbered("r", static_cast<int>(i), ".bin");
    // The index seeds the data, so the roms of a set have different contents and a CRC match
    // cannot pick a neighbour's entry; spoiled copies use the value 99.
    const auto data = Bytes(1024, static_cast<uint8_t>(i));
    set.roms.push_back({name, 1024, Crc(data), c.roms[i].first});
    switch (c.roms[i].second) {
      case Good: files.push_back({name, data}); break;
      case BadCrc: files.push_back({name, Bytes(1024, 99)}); break;
      case Short: files.push_back({name, Bytes(512, 99)}); break;
      case Long: files.push_back({name, Bytes(2048, 99)}); break;
      case Absent: break;
    }
  }
  files.push_back({"other.bin", Bytes(16, 0)});
  FakeDrivers drivers({set});
  SetPaths({"roms/", "roms/", "roms/", "roms/"});
  zvshell::WriteZip(home.Path("roms/game.zip"), files);

  ASSERT_EQ(Check("game", 0), 0);
  EXPECT_EQ(nRomCheckFlags, c.flags);
  // Four folders naming the same place give one candidate.
  const std::string found = "Found " + home.Path("roms/game.zip") + " okay.\n";
  EXPECT_EQ(RomReportSummary.szText, found + c.verdict + (c.flags ? kReplaceSet : ""));
  RomCheckDone();
  EXPECT_EQ(Check("game", 1), c.quiet);
}

const uint32_t E = EmuRomEssential, G = EmuRomGraphics, S = EmuRomSound;

// Flags are the union over all roms. 0x36 is 0x02 and 0x04 for missing graphics and sound plus
// 0x30 for different essential and graphics roms; the text then mentions graphics only as missing.
// In 0x43 the missing essential rom (0x01) ends the text before graphics (0x02) and sound (0x40)
// are mentioned.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomVerdict,
    ::testing::Values(
        VerdictCase{"Fine", {{E, Good}, {G, Good}, {S, Good}, {0, Absent}}, 0, "The romset is fine.\n", 0},
        VerdictCase{"GraphicsMissing", {{E, Good}, {G, Absent}, {S, Good}}, 0x02,
                    "However the romset is INCOMPLETE.\nGraphical data is missing. \n", 1},
        VerdictCase{"AllDifferent", {{E, BadCrc}, {G, Long}, {S, BadCrc}}, 0x70,
                    "Some essential roms are different. Some graphics roms are different. Some sound roms are "
                    "different. \n",
                    1},
        VerdictCase{"MissingHidesDifferentOfTheSameKind", {{E, Long}, {G, Short}, {G, BadCrc}, {S, Absent}}, 0x36,
                    "However the romset is INCOMPLETE.\nSome essential roms are different. Graphical data is "
                    "missing. Sound data is missing. \n",
                    1},
        VerdictCase{"EssentialMissingEndsTheVerdict", {{E | G, Absent}, {S, BadCrc}}, 0x43,
                    "However the romset is INCOMPLETE.\nEssential rom data is missing - the game probably won't "
                    "run.\n",
                    1},
        VerdictCase{"OnlyATypeZeroRomMissing", {{E, Good}, {0, Absent}}, 0, "The romset is fine.\n", 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(RomCheck, NoArchiveNoRomsUnnamedEntriesAndReadErrors) {
  const auto data = Bytes(512, 5);
  FakeDrivers drivers({{"game", "Game", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"prog.bin", 512, Crc(data), EmuRomEssential}, {"gfx.bin", 512, 0, EmuRomGraphics}}},
                       {"norom", "No ROM"},
                       {"unnamed", "Unnamed", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"x.bin", 512, Crc(data), EmuRomEssential}}},
                       {"damaged", "Damaged", nullptr, nullptr, nullptr, EmuFlagWorking,
                        {{"d.bin", 512, Crc(data) ^ 0x5A5A5A5Au, EmuRomEssential}}}});
  SetPaths({"roms/", "", "x/", ""});
  ASSERT_EQ(Check("game", 0), 0);
  EXPECT_EQ(RomReportSummary.szText, "Couldn't open " + home.Path("roms/game.zip") + "\nCouldn't open " +
                                         home.Path("game.zip") + "\nCouldn't open " + home.Path("x/game.zip") +
                                         "\n" + kPutSet);
  EXPECT_EQ(RomReportDetail.szText,
            "The essential rom prog.bin was not found.\nThe graphics rom gfx.bin was not found.\n");
  // With no archive opened, RomFlagNoArchive joins the missing flags, and the summary ends in
  // advice on where to put the set instead of a verdict.
  EXPECT_EQ(nRomCheckFlags, RomFlagNoArchive | RomFlagEssentialMissing | RomFlagGraphicsMissing);

  // A set without roms is refused even with quiet 0 and leaves no load hook behind.
  EXPECT_EQ(Check("norom", 0), 1);
  EXPECT_EQ(pEmuRomLoadHook, nullptr);

  // An entry without a name is never matched, not even by its CRC-32.
  zvshell::WriteZip(home.Path("roms/unnamed.zip"), {{"", data}});
  ASSERT_EQ(Check("unnamed", 0), 0);
  EXPECT_EQ(pRomStatus[0].nStatus, RomStatusMissing);
  EXPECT_EQ(Check("unnamed", 1), 1);

  // A copy whose data does not match the archive's record fails at load time.
  zvshell::WriteZip(home.Path("roms/damaged.zip"), {{"d.bin", data, true, true}});
  ASSERT_EQ(Check("damaged", 0), 0);
  // The expected CRC is not that of the data, yet no flag is set, because the check goes by the
  // CRC recorded in the archive. The mismatch shows only when EmuDrvInit reads the data.
  EXPECT_EQ(nRomCheckFlags, 0);
  EXPECT_NE(EmuDrvInit(), 0);
  EXPECT_EQ(gAlerts, (std::vector<std::string>{"Zorvane Warning: CRC error reading d.bin from damaged.zip"}));
}

// The pieces add up to 3 + 600 = 603 characters, so the long one must arrive whole. RomBaseName
// cuts after the last separator of either kind.
TEST(RomText, AppendsPiecesAndResets) {
  RomText t;
  RomTextPrintf(&t, "%s %d", "a", 1);
  RomTextPrintf(&t, "%s", std::string(600, 'x').c_str());
  EXPECT_EQ(t.Length(), 603u);
  EXPECT_EQ(RomTextReset(&t), 0);
  EXPECT_EQ(t.szText, "");
  EXPECT_STREQ(RomBaseName("a\\b/c.zip"), "c.zip");
  EXPECT_STREQ(RomBaseName("plain"), "plain");
}

}  // namespace
