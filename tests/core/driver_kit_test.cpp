/*
 * Checks the templates that turn constant tables into a driver's callbacks for ROMs, inputs, DIP
 * switches and archive names, and the builders that make such tables. A callback takes an index
 * that runs on through its chained tables, fills the caller's record and returns 0, or returns 1
 * past the end. The built lists go through the same callbacks or are compared row by row. The last
 * test joins driver tables into one list and searches it by short name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/driver_kit.h"

namespace {

constexpr EmuRomInfo kShared[] = {
    {"shared0.bin", 0x100, 0x11111111, EmuRomEssential},
    {"shared1.bin", 0x200, 0x22222222, EmuRomGraphics},
    {"shared2.bin", 0x300, 0x33333333, EmuRomSound},
};
constexpr EmuRomInfo kOwn[] = {
    {"own0.bin", 0x400, 0x44444444, EmuRomEssential},
    {"own1.bin", 0x500, 0x55555555, 0},
};
// Keeps the first two of the three shared records, so a set can replace the rest with its own.
constexpr auto kSharedHead = EmuKitFirst<2>(kShared);

uint8_t inpA = 0, inpB = 0;
const EmuInputInfo kInputs[] = {
    {"P1 Coin", EmuInputDigital, &inpA, "p1 coin"},
    {"Dip A", EmuInputDip, &inpB, "dip"},
};
constexpr EmuDipInfo kDips[] = {
    {1, EmuDipDefault, 0xFF, 0x00, 0, nullptr},
    {0, EmuDipHeading, 0, 2, 0, "Lives"},
};
constexpr EmuDipInfo kMoreDips[] = {
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, 0x01, 0x03, 0x01, 0, "5"},
};
const char* const kZips[] = {"own.zip", "board.zip"};

// The ROM records a chained role gives, index by index: the first two shared
// records, then the set's own, then the end.
TEST(DriverKit, ChainedRomRolesRunOnFromTableToTable) {
  // Indices 0 and 1 come from the shared head; index 2 is already the first own record, as
  // shared2.bin is cut off.
  const EmuRomInfo* const want[] = {&kShared[0], &kShared[1], &kOwn[0], &kOwn[1]};
  constexpr auto info = EmuKitRomInfo<kSharedHead, kOwn>;
  constexpr auto name = EmuKitRomName<kSharedHead, kOwn>;
  for (unsigned i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EmuRomInfo ri{"untouched", 0, 0, 0};
    ASSERT_EQ(info(&ri, i), 0);
    EXPECT_STREQ(ri.szName, "untouched") << "the record's name is left alone";
    EXPECT_EQ(ri.nLen, want[i]->nLen);
    EXPECT_EQ(ri.nCrc, want[i]->nCrc);
    EXPECT_EQ(ri.nType, want[i]->nType);
    char* n = nullptr;
    ASSERT_EQ(name(&n, i, 0), 0);
    EXPECT_EQ(n, want[i]->szName) << "names point into the table";
    EXPECT_EQ(name(&n, i, 1), 1) << "no ROM has a second name";
    // A null destination is refused even for a valid index, unlike the null record that the info
    // role accepts for counting.
    EXPECT_EQ(name(nullptr, i, 0), 1);
  }
  EmuRomInfo ri{};
  char* n = nullptr;
  EXPECT_EQ(info(&ri, 4), 1);
  EXPECT_EQ(info(nullptr, 0xFFFFFFFFu), 1);
  EXPECT_EQ(name(&n, 4, 0), 1);
}

// Counting with a NULL record: each role runs to 1 past its last record.
TEST(DriverKit, NullRecordsCountEveryRole) {
  // Relies on a role returning 0 for each valid index even without a record, and 1 right after the
  // last, which ends the loop.
  const auto count = [](auto fn) {
    unsigned n = 0;
    while (fn(nullptr, n) == 0) ++n;
    return n;
  };
  EXPECT_EQ(count(EmuKitRomInfo<kShared>), 3u);
  EXPECT_EQ(count(EmuKitRomInfo<kShared, kOwn>), 5u);
  EXPECT_EQ(count(EmuKitRomInfo<kSharedHead>), 2u);
  EXPECT_EQ(count(EmuKitInputInfo<kInputs>), 2u);
  EXPECT_EQ(count(EmuKitDipInfo<kDips, kMoreDips>), 4u);
}

TEST(DriverKit, InputAndDipRecordsAreCopiedWhole) {
  EmuInputInfo ii{};
  ASSERT_EQ(EmuKitInputInfo<kInputs>(&ii, 1), 0);
  EXPECT_STREQ(ii.szName, "Dip A");
  EXPECT_EQ(ii.nType, EmuInputDip);
  EXPECT_EQ(ii.pVal, &inpB);
  EXPECT_STREQ(ii.szInfo, "dip");

  EmuDipInfo di{};
  // Index 3 passes the two rows of kDips and lands on the second row of kMoreDips. The extra
  // parentheses keep the macro from splitting at the template's comma.
  ASSERT_EQ((EmuKitDipInfo<kDips, kMoreDips>(&di, 3)), 0);
  EXPECT_EQ(di.nInput, 1);
  EXPECT_EQ(di.nFlags, 0x01);
  EXPECT_EQ(di.nMask, 0x03);
  EXPECT_EQ(di.nSetting, 0x01);
  EXPECT_STREQ(di.szText, "5");
}

TEST(DriverKit, ArchiveNamesEndWithNull) {
  char* name = nullptr;
  ASSERT_EQ(EmuKitZipName<kZips>(&name, 1), 0);
  EXPECT_STREQ(name, "board.zip");
  EXPECT_EQ(EmuKitZipName<kZips>(&name, 2), 1);
  // The end of the list also clears the caller's pointer, so the earlier name can't be mistaken
  // for a result.
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(EmuKitZipName<kZips>(nullptr, 0), 1);
}

// Every player's keys under their names, both spellings.
TEST(DriverKit, PlayerNamesForEveryPlayerAndKey) {
  // Both lists are indexed by the key's value, so they must keep the order of the EmuKitKey
  // enumerators from coin to button 6.
  const char* const words[] = {"Coin",     "Start",    "Up",       "Down",     "Left",     "Right",
                               "Button 1", "Button 2", "Button 3", "Button 4", "Button 5", "Button 6"};
  const char* const infos[] = {"coin",   "start",  "up",     "down",   "left",   "right",
                               "fire 1", "fire 2", "fire 3", "fire 4", "fire 5", "fire 6"};
  for (int p = 1; p <= 4; ++p) {
    for (int k = EmuKeyCoin; k <= EmuKeyButton6; ++k) {
      const auto key = static_cast<EmuKitKey>(k);
      char name[24], info[24];
      std::snprintf(name, sizeof name, "P%d %s", p, words[k]);
      std::snprintf(info, sizeof info, "p%d %s", p, infos[k]);
      EXPECT_STREQ(EmuKitPlayerName(p, key), name);
      EXPECT_STREQ(EmuKitPlayerInfo(p, key), info);
    }
  }
  EXPECT_EQ(EmuKitButton(3), EmuKeyButton3);
  // Names can be formed at compile time, which constant input tables depend on.
  static_assert(std::string_view(EmuKitPlayerName(2, EmuKeyUp)) == "P2 Up");
}

// These have static storage because a constexpr table can hold only addresses that are constant.
uint8_t pad[8], coin = 0, start = 0, dipByte = 0;

// A list as a board writes it: a player on consecutive bytes with a button
// of the game's name, system rows and a DIP byte, joined in order.
constexpr auto kBuilt =
    EmuKitCat(EmuKitPadPlayer<6>(1, {{EmuKeyCoin, &coin}, {EmuKeyStart, &start}}, pad, EmuKeyLeft, EmuKeyButton2),
              EmuKitPlayer(2, {{EmuKeyStart, &pad[7]}, {EmuKeyButton1, &pad[6], "P2 Shot"}}), EmuKitReset(&pad[5]),
              EmuKitDiag("Diagnostics", &pad[4]), EmuKitDipInput("Dip A", &dipByte));
// Player 1 gives two system keys and four pad keys, player 2 gives two rows, and reset,
// diagnostics and DIP one each: 6 + 2 + 3 = 11.
static_assert(kBuilt.size() == 11);

TEST(DriverKit, BuiltInputListKeepsOrderNamesAndBytes) {
  struct Row {
    const char* name;
    uint8_t type;
    const uint8_t* pVal;
    const char* info;
  };
  // The pad run from left to button 2 takes pad[0] to pad[3] in key order. A custom name such as
  // P2 Shot replaces only the shown name; the info string stays p2 fire 1.
  const Row expected[] = {
      {"P1 Coin", EmuInputDigital, &coin, "p1 coin"},        {"P1 Start", EmuInputDigital, &start, "p1 start"},
      {"P1 Left", EmuInputDigital, &pad[0], "p1 left"},      {"P1 Right", EmuInputDigital, &pad[1], "p1 right"},
      {"P1 Button 1", EmuInputDigital, &pad[2], "p1 fire 1"}, {"P1 Button 2", EmuInputDigital, &pad[3], "p1 fire 2"},
      {"P2 Start", EmuInputDigital, &pad[7], "p2 start"},    {"P2 Shot", EmuInputDigital, &pad[6], "p2 fire 1"},
      {"Reset", EmuInputDigital, &pad[5], "reset"},          {"Diagnostics", EmuInputDigital, &pad[4], "diag"},
      {"Dip A", EmuInputDip, &dipByte, "dip"},
  };
  ASSERT_EQ(std::size(expected), kBuilt.size());
  for (std::size_t i = 0; i < kBuilt.size(); ++i) {
    SCOPED_TRACE(i);
    EmuInputInfo ii{};
    ASSERT_EQ((EmuKitInputInfo<kBuilt>(&ii, static_cast<unsigned>(i))), 0);
    EXPECT_STREQ(ii.szName, expected[i].name);
    EXPECT_EQ(ii.nType, expected[i].type);
    EXPECT_EQ(ii.pVal, expected[i].pVal);
    EXPECT_STREQ(ii.szInfo, expected[i].info);
  }
  EXPECT_EQ((EmuKitInputInfo<kBuilt>(nullptr, 11)), 1);
}

// The rows are written for input 0 and EmuKitDipsAt moves them to input 10. Headings keep 0, since
// they belong to no input byte.
constexpr auto kBuiltDips = EmuKitDipsAt<10>(EmuKitCat(
    EmuKitDipDefault(0, 0x40), EmuKitDip("Lives", 0, 0x03, {{"1", 0x00}, {"2", 0x01}, {"3", 0x02}}),
    EmuKitOffOn("Flip", 0, 0x10), EmuKitOffOnReversed("Demo Sound", 0, 0x20)));

TEST(DriverKit, BuiltDipRowsAreHeadingsOptionsAndPlacedDefaults) {
  // Each heading carries the number of its options, 3 for Lives. Flip is on when bit 0x10 is set;
  // the reversed Demo Sound is off when bit 0x20 is set and on when it is clear.
  const EmuDipInfo expected[] = {
      {10, EmuDipDefault, 0xFF, 0x40, 0, nullptr}, {0, EmuDipHeading, 0, 3, 0, "Lives"},
      {10, 0x01, 0x03, 0x00, 0, "1"},              {10, 0x01, 0x03, 0x01, 0, "2"},
      {10, 0x01, 0x03, 0x02, 0, "3"},              {0, EmuDipHeading, 0, 2, 0, "Flip"},
      {10, 0x01, 0x10, 0x00, 0, "Off"},            {10, 0x01, 0x10, 0x10, 0, "On"},
      {0, EmuDipHeading, 0, 2, 0, "Demo Sound"},   {10, 0x01, 0x20, 0x20, 0, "Off"},
      {10, 0x01, 0x20, 0x00, 0, "On"},
  };
  ASSERT_EQ(std::size(expected), kBuiltDips.size());
  for (std::size_t i = 0; i < kBuiltDips.size(); ++i) {
    SCOPED_TRACE(i);
    const EmuDipInfo& d = kBuiltDips[i];
    EXPECT_EQ(d.nInput, expected[i].nInput);
    EXPECT_EQ(d.nFlags, expected[i].nFlags);
    EXPECT_EQ(d.nMask, expected[i].nMask);
    EXPECT_EQ(d.nSetting, expected[i].nSetting);
    // The default row has no text, and a null pointer needs its own comparison.
    if (expected[i].szText) {
      EXPECT_STREQ(d.szText, expected[i].szText);
    } else {
      EXPECT_EQ(d.szText, nullptr);
    }
  }
}

// Files' descriptor tables join in order; a short name is found in them.
TEST(DriverKit, JoinedSetsAndLookup) {
  const auto named = [](const char* name) {
    EmuDriver d{};
    d.szShortName = name;
    return d;
  };
  const EmuDriver fileA[] = {named("one"), named("two")};
  const EmuDriver fileB[] = {named("three")};
  const std::vector<const EmuDriver*> sets = EmuKitJoinSets({fileA, fileB});
  // The list holds pointers into the tables, not copies, so the tables must outlive it.
  EXPECT_EQ(sets, (std::vector<const EmuDriver*>{&fileA[0], &fileA[1], &fileB[0]}));
  EXPECT_EQ(EmuKitFindSet(sets, "three"), &fileB[0]);
  EXPECT_EQ(EmuKitFindSet(sets, "four"), nullptr);
  // A null name finds nothing, just as an unknown one does.
  EXPECT_EQ(EmuKitFindSet(sets, nullptr), nullptr);
}

}  // namespace
