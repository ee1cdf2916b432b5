/*
 * Writes a fake driver list out as ClrMAME Pro and RomCenter dat files and checks each result
 * twice: against a golden file, and by reading the text back into games or rows. MakeList supplies
 * sets that bring up the special cases, and Tokens and ParseClrMamePro turn the first format into
 * maps that a test can query. The fixture builds the version text before a file is written, since
 * the expected file names contain a version, and selects driver 2 so that a changed selection
 * would be noticed.
 */
#include "interface/shell/rom_dat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "interface/shell/app_start.h"
#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::FakeDrivers;

// Each set is there for a case: zero-length roms that must be left out, a clone that shares roms
// with its parent and board, a rom with the same name but another CRC, a name that differs only in
// case, and a parent name that is not in the list.
std::unique_ptr<FakeDrivers> MakeList() {
  return std::make_unique<FakeDrivers>(std::vector<zvshell::FakeSet>{
      {"board", "Board BIOS", nullptr, nullptr, nullptr, EmuFlagBoardSet,
       {{"bios.bin", 0x20000, 0x11111111, EmuRomEssential}, {"zero.bin", 0, 0, 0}, {"b2.bin", 0x100, 0x2222, 0}}},
      {"parent", "Parent Game", "", nullptr, "board", EmuFlagWorking,
       {{"p1.bin", 0x80000, 0xAAAA0001, EmuRomEssential},
        {"bios.bin", 0x20000, 0x11111111, EmuRomEssential},
        {"blank.bin", 0, 0, 0},
        {"p2.bin", 0x1000, 0xAAAA0002, EmuRomGraphics}}},
      {"clone", "Parent Game (clone)", "Japan", "parent", "board", EmuFlagWorking,
       {{"c1.bin", 0x80000, 0xCCCC0001, EmuRomEssential},
        {"p1.bin", 0x80000, 0xAAAA0001, EmuRomEssential},
        {"p2.bin", 0x1000, 0xCCCC0002, EmuRomGraphics},
        {"P1.BIN", 0x80000, 0xAAAA0001, EmuRomEssential},
        {"bios.bin", 0x20000, 0x11111111, EmuRomEssential}}},
      {"orphan", "Orphan", "World", "nothere", nullptr, 0, {{"o.bin", 0x400, 0x00000ABC, EmuRomSound}}},
  });
}

std::string Golden(const char* name) { return zvshell::ReadFile(std::string(ZV_SHELL_GOLDEN_DIR) + "/" + name); }

// A small clrmamepro reader: blocks of "key value" pairs and "rom ( ... )".
struct DatGame {
  std::map<std::string, std::string> fields;
  std::vector<std::map<std::string, std::string>> roms;
};

// A quoted string becomes one token without its quotes, so the brackets in "Parent Game (clone)"
// are not taken for block marks; a bare word runs to the next white space.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      out.push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '(' || c == ')') {
      out.emplace_back(1, c);
      ++i;
    } else {
      std::size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      out.push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// Keys join block kind and name, as in game:clone or resource:board; the clrmamepro header block
// is read but not kept.
std::map<std::string, DatGame> ParseClrMamePro(const std::string& text) {
  const std::vector<std::string> t = Tokens(text);
  std::map<std::string, DatGame> games;
  std::size_t i = 0;
  while (i + 1 < t.size()) {
    const std::string kind = t[i];
    EXPECT_EQ(t[i + 1], "(");
    i += 2;
    DatGame g;
    while (i < t.size() && t[i] != ")") {
      // Keys and values are taken two at a time, so rom opens a nested block only where a key is
      // due, not when it is a value.
      if (t[i] == "rom") {
        EXPECT_EQ(t[i + 1], "(");
        i += 2;
        std::map<std::string, std::string> rom;
        while (t[i] != ")") {
          rom[t[i]] = t[i + 1];
          i += 2;
        }
        g.roms.push_back(rom);
        ++i;
      } else {
        g.fields[t[i]] = t[i + 1];
        i += 2;
      }
    }
    ++i;
    if (kind != "clrmamepro") games[kind + ":" + g.fields["name"]] = g;
  }
  return games;
}

class RomDat : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  std::unique_ptr<FakeDrivers> drivers = MakeList();
  void SetUp() override {
    AppBuildVersionText();
    nEmuActiveDriver = 2;
  }
};

TEST_F(RomDat, ClrMameProFileMatchesGoldenAndReadsBack) {
  ASSERT_EQ(AppWriteDat(DatClrMamePro), 0);
  EXPECT_EQ(nEmuActiveDriver, 2u);
  const std::string text = zvshell::ReadFile(home.Path("Zorvane v0.2.94 (CMPro).dat"));
  EXPECT_EQ(text, Golden("cmpro.dat"));

  const auto games = ParseClrMamePro(text);
  ASSERT_EQ(games.size(), 4u);
  const DatGame& clone = games.at("game:clone");
  EXPECT_EQ(clone.fields.at("cloneof"), "parent");
  EXPECT_EQ(clone.fields.at("romof"), "parent");
  EXPECT_EQ(clone.fields.at("description"), "Parent Game (clone) [Japan]");
  ASSERT_EQ(clone.roms.size(), 5u);
  EXPECT_EQ(clone.roms[0].count("merge"), 0u);
  EXPECT_EQ(clone.roms[1].at("merge"), "p1.bin");
  EXPECT_EQ(clone.roms[2].count("merge"), 0u);  // same name, other CRC-32
  EXPECT_EQ(clone.roms[3].count("merge"), 0u);  // names compare with case
  // bios.bin belongs to the board, but the parent carries it too, so it merges although romof
  // names the parent.
  EXPECT_EQ(clone.roms[4].at("merge"), "bios.bin");
  const DatGame& parent = games.at("game:parent");
  EXPECT_EQ(parent.fields.at("romof"), "board");
  EXPECT_EQ(parent.fields.count("cloneof"), 0u);
  EXPECT_EQ(parent.fields.at("description"), "Parent Game");
  // blank.bin has length zero and is left out, so 3 of the 4 roms remain and index 1 is bios.bin.
  EXPECT_EQ(parent.roms.size(), 3u);
  EXPECT_EQ(parent.roms[1].at("merge"), "bios.bin");
  EXPECT_EQ(parent.roms[0].at("size"), "524288");
  EXPECT_EQ(parent.roms[0].at("crc"), "aaaa0001");
  // Its parent, nothere, is not in the list, so no romof is written.
  EXPECT_EQ(games.at("game:orphan").fields.count("romof"), 0u);
  EXPECT_EQ(games.at("resource:board").roms.size(), 2u);
}

TEST_F(RomDat, RomCenterFileMatchesGoldenWithTenSeparatorsPerLine) {
  ASSERT_EQ(AppWriteDat(DatRomCenter), 0);
  EXPECT_EQ(nEmuActiveDriver, 2u);
  const std::string text = zvshell::ReadFile(home.Path("Zorvane v0.2.94 (RomCenter).dat"));
  EXPECT_EQ(text, Golden("romcenter.dat"));

  std::istringstream in(text.substr(text.find("[GAMES]\n") + 8));
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Ten separators cut a line into 11 fields; the first and last are empty, which leaves the
    // nine values that go into rows.
    for (std::size_t at; (at = line.find('\xAC', start)) != std::string::npos; start = at + 1) {
      fields.push_back(line.substr(start, at - start));
    }
    fields.push_back(line.substr(start));
    ASSERT_EQ(fields.size(), 11u) << line;
    EXPECT_EQ(fields.front(), "");
    EXPECT_EQ(fields.back(), "");
    rows.emplace_back(fields.begin() + 1, fields.end() - 1);
  }
  // Parent, clone, orphan and then board: the clone's lines start at 3, so rows[4] is its second
  // rom, and rows[8] is the orphan's only one, which repeats its own name as the parent.
  ASSERT_EQ(rows.size(), 3u + 5u + 1u + 2u);
  // The clone's shared ROM: parent pair, game pair, ROM, romof, merge.
  EXPECT_EQ(rows[4], (std::vector<std::string>{"parent", "Parent Game", "clone", "Parent Game (clone)", "p1.bin",
                                               "aaaa0001", "524288", "parent", "p1.bin"}));
  EXPECT_EQ(rows[8], (std::vector<std::string>{"orphan", "Orphan", "orphan", "Orphan", "o.bin", "00000abc", "1024",
                                               "", ""}));
}

TEST_F(RomDat, ReplacesAnOldFileAndFailsCleanlyWhereNothingCanBeWritten) {
  zvshell::WriteFile(home.Path("Zorvane v0.2.94 (CMPro).dat"), "old");
  ASSERT_EQ(AppWriteDat(DatClrMamePro), 0);
  EXPECT_EQ(zvshell::ReadFile(home.Path("Zorvane v0.2.94 (CMPro).dat")), Golden("cmpro.dat"));
  // Exactly one entry means that the old file was replaced and no temporary file stayed behind.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(home.Dir())) ++files;
  EXPECT_EQ(files, 1u);

  zvshell::WriteFile(home.Path("blocker"), "a file, not a folder");
  // With a plain file as the home folder, nothing can be created inside it; the call must return
  // -1 and still leave the selected driver alone.
  setenv("ZORVANE_HOME", home.Path("blocker").c_str(), 1);
  EXPECT_EQ(AppWriteDat(DatRomCenter), -1);
  EXPECT_EQ(nEmuActiveDriver, 2u);
  setenv("ZORVANE_HOME", home.Dir().c_str(), 1);
}

}  // namespace
