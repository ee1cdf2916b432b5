// The cheat engine on the real 68000 interface layer of a two-CPU test
// board: the file grammar, includes, the three cheat types over RAM and ROM
// pages, restoring, the continuous writes before each frame, permission, and
// entries that name no CPU of the board or no address of its space.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "interface/shell/cheat_file.h"
#include "interface/shell/cheat_fixture.h"

namespace {

using cheattest::CheatBoard;
using cheattest::Ram;
using cheattest::Ram1;
using cheattest::Rom;

// Messages from the cheat-file reader, in the order given. It lives at namespace scope because
// pCheatFileMessage is a plain function pointer, so the lambda that fills it can capture nothing.
std::vector<std::string> said;

// Adds message capture to the board. SetUp starts the driver but loads no cheat file, so each test
// writes its files first and then calls CheatParseFile (list only) or CheatLoadGameFile (list plus
// the selected defaults).
class Cheats : public CheatBoard {
 protected:
  void SetUp() override {
    said.clear();
    // Installed before the base SetUp, so anything said while the driver starts is recorded too.
    pCheatFileMessage = [](const char* text) { said.emplace_back(text); };
    CheatBoard::SetUp();
  }
  void TearDown() override {
    // The base goes first: it exits the driver while the hook is still in place, and the hook is
    // dropped afterwards.
    CheatBoard::TearDown();
    pCheatFileMessage = nullptr;
  }
  // The entries of a cheat's option as (cpu, address, value) triples.
  static std::vector<std::array<long, 3>> Entries(int cheat, int option) {
    std::vector<std::array<long, 3>> out;
    const CheatRecord* c = CheatAt(cheat);
    // An unknown cheat and an undefined option both give an empty list, just like an option
    // without entries. Tests that must tell these apart look at pOption or szName directly.
    if (!c || !c->pOption[option]) return out;
    // Address 0 ends the entry array, so an entry for address 0 could not show up here.
    for (const CheatEntry* e = c->pOption[option]->entries; e->nAddress; ++e) {
      out.push_back({e->nCpu, static_cast<long>(e->nAddress), e->nValue});
    }
    return out;
  }
};

using Triples = std::vector<std::array<long, 3>>;

TEST_F(Cheats, GrammarOfOneFile) {
  std::string longLine = "2 \"Many\"";
  // Builds 70 triples with irregular blanks and tabs, six more than the 64 that an option keeps.
  for (int i = 0; i < 70; ++i) longLine += " ,  0 , " + std::to_string(0xFF0100 + i) + "  ,\t" + std::to_string(i);
  ASSERT_GT(longLine.size(), 1100u);
  CheatFile("cheatset",
            "type 2\r\n"
            "default 3\r\n"
            "0 \"Before any cheat\", 0, 0xFF0000, 1\n"
            "// a comment line\n"
            "cheat \"Lives\"\r\n"
            "  type 0\n"
            "\tdefault 1\n"
            "0 \"Off\"\n"
            "1 \"On\", 0, 0xFF0010, 0x09 junk , 0,077,  10\r\n"
            "2 \"Stops at a bare comma\", 0, 0xFF0020, 1, 0, 0xFF0021\n"
            "192 \"Out of range\", 0, 0xFF0030, 1\n"
            "-1 \"Negative\", 0, 0xFF0030, 1\n"
            "cheatname without quotes\n"
            "type 1\n" +
                longLine +
                "\n"
                "3 \"First\", 0, 0xFF0040, 1\n"
                "3 \"Again\", 0, 0xFF0050, 2\n"
                "cheat \"Third\"\n"
                "type 2\n"
                "default 0x10\n"
                "7\n"
                "cheat \"Never read\"\n");
  ASSERT_EQ(CheatParseFile("cheatset"), 0);
  // Four quoted cheat lines and one without quotes give three cheats. "Before any cheat" belongs
  // to no cheat and is dropped, the unquoted line starts a cheat with an empty name, and the bare
  // 7, an option without a quoted name, ends the reading before "Never read".
  ASSERT_EQ(CheatCount(), 3);
  const CheatRecord* lives = CheatAt(0);
  EXPECT_STREQ(lives->szName, "Lives");
  EXPECT_EQ(lives->nType, 0);
  EXPECT_EQ(lives->nDefault, 1);
  EXPECT_EQ(lives->nStatus, CheatStateLoaded);
  EXPECT_STREQ(lives->pOption[0]->szName, "Off");
  EXPECT_EQ(Entries(0, 0), Triples{});
  EXPECT_STREQ(lives->pOption[1]->szName, "On");
  // Numbers follow C notation: 0x09 is 9, 077 is octal for 63, and 10 is decimal. The word after
  // 0x09 is passed over and the next triple is still read.
  EXPECT_EQ(Entries(0, 1), (Triples{{0, 0xFF0010, 9}, {0, 077, 10}}));
  // The second group has a CPU and an address but no value, so it yields no entry, while the
  // complete triple before it stays.
  EXPECT_EQ(Entries(0, 2), (Triples{{0, 0xFF0020, 1}}));
  for (int n = 4; n < CheatOptionCount; ++n) EXPECT_EQ(lives->pOption[n], nullptr) << n;

  const CheatRecord* unnamed = CheatAt(1);
  EXPECT_STREQ(unnamed->szName, "");
  EXPECT_EQ(unnamed->nType, 1);
  const Triples many = Entries(1, 2);
  ASSERT_EQ(many.size(), 64u);
  // The first 64 triples survive in order, so the last one kept is number 63 at 0xFF013F. Triples
  // 64 to 69 are dropped without spoiling the option.
  EXPECT_EQ(many[63], (std::array<long, 3>{0, 0xFF0100 + 63, 63}));
  // When an option number is repeated within a cheat, the later line replaces both the name and
  // the entries of the earlier one.
  EXPECT_STREQ(unnamed->pOption[3]->szName, "Again");
  EXPECT_EQ(Entries(1, 3), (Triples{{0, 0xFF0050, 2}}));

  const CheatRecord* third = CheatAt(2);
  EXPECT_EQ(third->nType, 2);
  EXPECT_EQ(third->nDefault, 0x10);
  EXPECT_EQ(pCheatList->pPrev, nullptr);
  EXPECT_EQ(third->pPrev, unnamed);
  EXPECT_EQ(third->pNext, nullptr);
}

TEST_F(Cheats, IncludesAppendInReadingOrderAndStayInsideTheCheatFolder) {
  CheatFile("cheatset",
            "cheat \"Mine\"\n"
            "include \"common\"\n"
            "1 \"Still mine\", 0, 0xFF0002, 2\n"
            "include \"../cheatset\"\n"
            "include \"sub/common\"\n"
            "include \"..\"\n"
            "include \"cheatset\"\n"
            "include \"missing\"\n"
            "cheat \"Last\"\n");
  // The first option line comes before any cheat of this file. It must not attach to "Mine", the
  // cheat that is open in the including file.
  CheatFile("common",
            "1 \"Not a cheat of this file yet\", 0, 0xFF0004, 4\n"
            "cheat \"Shared\"\n"
            "include \"cheatset\"\n"
            "1 \"Shared on\", 0, 0xFF0006, 6\n");
  // This file and the one outside the folder really exist, so an include that was wrongly followed
  // would add a fourth cheat instead of just failing to open.
  CheatFile("sub/common", "cheat \"From a folder\"\n");
  zvshell::WriteFile(home.Path("cheatset.ini"), "cheat \"From outside\"\n");
  ASSERT_EQ(CheatParseFile("cheatset"), 0);
  ASSERT_EQ(CheatCount(), 3);
  EXPECT_STREQ(CheatAt(0)->szName, "Mine");
  EXPECT_STREQ(CheatAt(1)->szName, "Shared");
  EXPECT_STREQ(CheatAt(2)->szName, "Last");
  // After the include returns, option lines go to the including file's own cheat again: "Still
  // mine" lands in "Mine", although "Shared" was the last cheat appended.
  EXPECT_EQ(Entries(0, 1), (Triples{{0, 0xFF0002, 2}}));
  EXPECT_EQ(Entries(1, 1), (Triples{{0, 0xFF0006, 6}}));
  EXPECT_EQ(said, (std::vector<std::string>{
                      "cheat/common.ini line 3: that file is being read already; the include is skipped",
                      "cheat/cheatset.ini line 4: an include names a cheat file by its base name only; the line is skipped",
                      "cheat/cheatset.ini line 5: an include names a cheat file by its base name only; the line is skipped",
                      "cheat/cheatset.ini line 6: an include names a cheat file by its base name only; the line is skipped",
                      "cheat/cheatset.ini line 7: that file is being read already; the include is skipped"}));
}

TEST_F(Cheats, IncludesNestEightDeep) {
  // Builds a chain from cheatset through f1 to f11, each file holding one cheat named after its
  // position. Files 0 to 8 are read, which makes nine cheats, and f8 is refused its include of f9.
  for (int i = 0; i < 12; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "cheat \"%d\"\ninclude \"f%d\"\n", i, i + 1);
    CheatFile(i == 0 ? std::string("cheatset") : std::string("f") + std::to_string(i), text);
  }
  ASSERT_EQ(CheatParseFile("cheatset"), 0);
  EXPECT_EQ(CheatCount(), 1 + CheatIncludeDepth);
  EXPECT_STREQ(CheatAt(CheatIncludeDepth)->szName, std::to_string(CheatIncludeDepth).c_str());
  EXPECT_EQ(said, std::vector<std::string>{"cheat/f8.ini line 2: includes nest too deep; the include is skipped"});
}

TEST_F(Cheats, ContinuousCheatOnRamWritesBeforeEveryFrameUntilSwitchedOff) {
  CheatFile("cheatset", "cheat \"Lives\"\n0 \"Off\"\n1 \"On\", 0, 0xFF0010, 0x09, 0, 0xFF0011, 0x42\n");
  // The game's frame never stores to 0xFF0011, so this byte shows the cheat's write and its
  // restoring without interference. 0xFF0010 is overwritten by the game in every frame.
  Ram(0xFF0011) = 0x77;
  ASSERT_EQ(CheatLoadGameFile(), 0);
  EXPECT_EQ(bCheatContinuous, 0);
  EXPECT_EQ(CheatAt(0)->nStatus, CheatStateLoaded);
  Frames(1);
  EXPECT_EQ(Ram(0xFF0010), 0x03);

  ASSERT_EQ(CheatSelectOption(0, 1), 0);
  EXPECT_EQ(CheatAt(0)->nStatus, CheatStateContinuous);
  EXPECT_EQ(bCheatContinuous, 1);
  EXPECT_EQ(Ram(0xFF0010), 0x03) << "selection itself writes nothing for type 0";
  // The byte to restore is captured when the option is selected, before the first write of a frame
  // can replace it.
  EXPECT_EQ(CheatAt(0)->pOption[1]->entries[1].nOriginal, 0x77);
  Frames(1);
  EXPECT_EQ(Ram(0xFF0011), 0x42);
  EXPECT_EQ(cheattest::frames, 2);
  // The game's own store comes after the cheat's in a frame; the next
  // frame's cheat write wins again before the game reads it.
  Ram(0xFF0010) = 0x01;
  // Does the write that precedes a frame without running the frame, so the cheat's value can be
  // seen before the game stores 0x03 over it.
  CheatReapply();
  EXPECT_EQ(Peek(0, 0xFF0010), 0x09);

  ASSERT_EQ(CheatSelectOption(0, 0), 0);
  EXPECT_EQ(Ram(0xFF0010), 0x03) << "the saved byte is written back";
  EXPECT_EQ(Ram(0xFF0011), 0x77);
  EXPECT_EQ(bCheatContinuous, 0);
  // A new value that must survive two frames, which shows that switching off ended the writes as
  // well as restoring the byte.
  Ram(0xFF0011) = 0x55;
  Frames(2);
  EXPECT_EQ(Ram(0xFF0011), 0x55);
}

TEST_F(Cheats, OneShotPatchesRomOnceAndRestoresOnSwitch) {
  CheatFile("cheatset",
            "cheat \"Patch\"\ntype 2\n0 \"Original\"\n1 \"Patched\", 0, 0x000010, 0x4E, 0, 0x000011, 0x71\n"
            "2 \"Other\", 0, 0x000012, 0x00\n");
  ASSERT_EQ(CheatLoadGameFile(), 0);
  EXPECT_EQ(CheatAt(0)->nStatus, CheatStateLoaded) << "option 0 has no entries";
  ASSERT_EQ(CheatSelectOption(0, 1), 0);
  EXPECT_EQ(CheatAt(0)->nStatus, CheatStateOnce);
  EXPECT_EQ(Rom(0x10), 0x4E);
  EXPECT_EQ(Rom(0x11), 0x71);
  EXPECT_EQ(Peek(0, 0x10), 0x4E);
  EXPECT_EQ(bCheatContinuous, 0);
  // Puts the unpatched byte back by hand, so a repeated write by the cheat would show up as 0x4E.
  Rom(0x10) = 0x90;
  Frames(3);
  EXPECT_EQ(Rom(0x10), 0x90) << "never written again";
  Rom(0x10) = 0x4E;
  ASSERT_EQ(CheatSelectOption(0, 1), 0) << "the current option again does nothing";
  ASSERT_EQ(CheatSelectOption(0, 2), 0);
  // The board fills low ROM with 0x80 plus the address, so 0x90 and 0x91 are the original bytes.
  // Option 1 is undone in full even though option 2 touches only 0x12.
  EXPECT_EQ(Rom(0x10), 0x90);
  EXPECT_EQ(Rom(0x11), 0x91);
  EXPECT_EQ(Rom(0x12), 0x00);
}

TEST_F(Cheats, ActionWritesEveryTimeAndIsNotRemembered) {
  CheatFile("cheatset", "cheat \"Refill\"\ntype 1\n0 \"Nothing\"\n1 \"Refill\", 0, 0xFF0020, 0x63\n");
  ASSERT_EQ(CheatLoadGameFile(), 0);
  for (int round = 0; round < 2; ++round) {
    Ram(0xFF0020) = 0x01;
    ASSERT_EQ(CheatSelectOption(0, 1), 0);
    EXPECT_EQ(Ram(0xFF0020), 0x63) << round;
    // The current option stays 0 after an action. Otherwise the second round would count as
    // choosing the current option again, and would write nothing.
    EXPECT_EQ(CheatAt(0)->nCurrent, 0);
    EXPECT_EQ(CheatAt(0)->nStatus, CheatStateLoaded);
  }
  Ram(0xFF0020) = 0x01;
  ASSERT_EQ(CheatSelectOption(0, 0), 0);
  EXPECT_EQ(Ram(0xFF0020), 0x01);
}

TEST_F(Cheats, LoadSelectsDefaultsAndUndefinedOptionsHaveNoEntries) {
  CheatFile("cheatset",
            "cheat \"Lives\"\ndefault 1\n0 \"Off\"\n1 \"On\", 0, 0xFF0010, 0x09\n"
            "cheat \"Five\"\ntype 2\ndefault 5\n0 \"Off\"\n1 \"On\", 0, 0xFF0030, 0x01\n"
            "cheat \"Second CPU\"\ntype 2\ndefault 1\n0 \"Off\"\n1 \"On\", 1, 0x100002, 0xA5\n");
  ASSERT_EQ(CheatLoadGameFile(), 0);
  EXPECT_EQ(CheatAt(0)->nCurrent, 1);
  EXPECT_EQ(bCheatContinuous, 1);
  // Option 5 has no line in the file, yet it can be selected: it becomes current and sets the
  // status, but has nothing to write, so 0xFF0030 stays 0.
  EXPECT_EQ(CheatAt(1)->nCurrent, 5);
  EXPECT_EQ(CheatAt(1)->nStatus, CheatStateOnce);
  EXPECT_EQ(Ram(0xFF0030), 0x00);
  EXPECT_EQ(Ram1(0x100002), 0xA5);
  EXPECT_EQ(Ram(0xFF0002), 0x00) << "CPU 1's address is not CPU 0's";
  CheatReapply();
  EXPECT_EQ(Ram(0xFF0010), 0x09);
}

TEST_F(Cheats, SelectionFailsForUnknownCheatsOptionsAndWithoutPermission) {
  CheatFile("cheatset", "cheat \"Lives\"\ndefault 200\n0 \"Off\"\n1 \"On\", 0, 0xFF0010, 0x09\n");
  ASSERT_EQ(CheatLoadGameFile(), 0);
  EXPECT_EQ(CheatAt(0)->nCurrent, 0) << "a default outside 0..191 is not selectable";
  struct Case {
    int cheat, option;
  };
  for (const Case c : {Case{1, 0}, Case{-1, 0}, Case{0, 192}, Case{0, -1}, Case{0, -2}}) {
    EXPECT_EQ(CheatSelectOption(c.cheat, c.option), 1) << c.cheat << " " << c.option;
  }
  ASSERT_EQ(CheatSelectOption(0, 1), 0);
  // Permission is withdrawn while option 1 is active. Even switching off is then refused, and the
  // frame writes nothing.
  bCheatsPermitted = 0;
  EXPECT_EQ(CheatSelectOption(0, 0), 1);
  Frames(1);
  EXPECT_EQ(Ram(0xFF0010), 0x03) << "nothing is written while cheats are not permitted";
  CheatUpdateActiveFlag();
  EXPECT_EQ(bCheatContinuous, 0);
}

TEST_F(Cheats, MissingOrOversizedFileLeavesNoCheats) {
  EXPECT_EQ(CheatLoadGameFile(), 1);
  EXPECT_EQ(pCheatList, nullptr);
  std::string big = "cheat \"Big\"\n";
  // One byte over the limit, with a valid cheat at the start. The empty list therefore shows that
  // the file is refused whole, not cut at the limit.
  big.resize(CheatFileMaxBytes + 1, ' ');
  CheatFile("cheatset", big);
  EXPECT_EQ(CheatLoadGameFile(), 1);
  EXPECT_EQ(pCheatList, nullptr);
  EXPECT_EQ(said, std::vector<std::string>{"cheat/cheatset.ini: the file is too large to be a cheat file; it is not read"});
}

TEST_F(Cheats, EntriesOutsideTheBoardWriteNothing) {
  CheatFile("cheatset",
            "cheat \"Bad\"\ntype 2\n0 \"Off\"\n"
            "1 \"On\", 2, 0xFF0040, 1, -1, 0xFF0040, 2, 0, 0x1FF0040, 3, 0, 0xFFFFFFFF, 4, 0, 0xFF0041, 5\n");
  Ram(0xFF0040) = 0xEE;
  ASSERT_EQ(CheatLoadGameFile(), 0);
  // Bad CPU numbers are dropped while parsing, with a message. Addresses beyond the 24-bit space
  // stay in the list without one and are passed over only when written, so the valid last entry
  // still takes effect.
  EXPECT_EQ(Entries(0, 1), (Triples{{0, 0x1FF0040, 3}, {0, 0xFFFFFFFF, 4}, {0, 0xFF0041, 5}}));
  EXPECT_EQ(said, (std::vector<std::string>{
                      "cheat/cheatset.ini line 4: CPU 2 is not on this board; its entry is skipped",
                      "cheat/cheatset.ini line 4: CPU -1 is not on this board; its entry is skipped"}));
  ASSERT_EQ(CheatSelectOption(0, 1), 0);
  EXPECT_EQ(Ram(0xFF0040), 0xEE) << "0x1FF0040 is outside the 24-bit space, not 0xFF0040";
  EXPECT_EQ(Ram(0xFF0041), 0x05);
  EXPECT_EQ(Rom(0x0), 0x80);
  ASSERT_EQ(CheatSelectOption(0, 0), 0);
  EXPECT_EQ(Ram(0xFF0040), 0xEE);
  EXPECT_EQ(Ram(0xFF0041), 0x00);
}

TEST_F(Cheats, DriverRestartClearsTheList) {
  CheatFile("cheatset", "cheat \"Lives\"\ndefault 1\n1 \"On\", 0, 0xFF0010, 0x09\n");
  ASSERT_EQ(CheatLoadGameFile(), 0);
  EXPECT_EQ(bCheatContinuous, 1);
  EmuDrvExit();
  EXPECT_EQ(pCheatList, nullptr);
  // Starting the driver again does not load the cheat file, so default 1 is not applied a second
  // time. It also leaves a running driver for TearDown to exit.
  ASSERT_EQ(EmuDrvInit(), 0);
  EXPECT_EQ(bCheatContinuous, 0);
  Frames(1);
  EXPECT_EQ(Ram(0xFF0010), 0x03);
}

}  // namespace
