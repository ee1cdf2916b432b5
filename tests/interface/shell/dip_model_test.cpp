// The DIP model on its own: which option is current (conditions that must or
// must not match), the choices of a setting whose count is smaller than its
// run of options, choosing with and without pulling in the conditions,
// defaults and the undo copy, and records that name no byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interface/shell/dip_model.h"

namespace {

constexpr int A = 1, B = 2, C = 3;  // input indices of the three DIP bytes

EmuDipInfo Def(int in, uint8_t mask, uint8_t v) { return {in, EmuDipDefault, mask, v, 0, nullptr}; }
EmuDipInfo Head(const char* text, uint8_t count) { return {0, EmuDipHeading, 0, count, 0, text}; }
EmuDipInfo Opt(int in, uint8_t flags, uint8_t mask, uint8_t v, const char* text) { return {in, flags, mask, v, 0, text}; }
EmuDipInfo Cond(int in, uint8_t mask, uint8_t v) { return {in, EmuDipCondition, mask, v, 0, nullptr}; }

// The texts of the rows: "heading=option".
std::vector<std::string> Rows(const DipList& list, const DipBytes& bytes) {
  std::vector<std::string> out;
  for (const DipRow& r : DipRows(list, bytes)) {
    const char* h = r.nHeading >= 0 && list[r.nHeading].szText ? list[r.nHeading].szText : "";
    out.push_back(std::string(h) + "=" + list[r.nOption].szText);
  }
  return out;
}

// Two "Coin A" settings, one for every region but 0x02 (0x80: the
// condition must not match) and one for region 0x02; a region setting
// counting 3 of its 5 options; a setting whose choice also sets its
// condition's byte (0x40).
DipList List() {
  return {Def(A, 0xFF, 0x00), Def(B, 0xFF, 0x00), Def(C, 0x0F, 0x01),
          Head("Coin A", 2),
          Opt(A, 0x82, 0x30, 0x00, "1 coin 1 play"), Cond(C, 0x0F, 0x02),
          Opt(A, 0x82, 0x30, 0x10, "1 coin 2 plays"), Cond(C, 0x0F, 0x02),
          Head("Coin A", 2),
          Opt(A, 0x02, 0x30, 0x00, "2 coins 1 play"), Cond(C, 0x0F, 0x02),
          Opt(A, 0x02, 0x30, 0x10, "3 coins 1 play"), Cond(C, 0x0F, 0x02),
          Head("Region", 3),
          Opt(C, 0x01, 0x0F, 0x00, "Japan"), Opt(C, 0x01, 0x0F, 0x01, "USA"), Opt(C, 0x01, 0x0F, 0x02, "Europe"),
          Opt(C, 0x01, 0x0F, 0x03, "Korea"), Opt(C, 0x01, 0x0F, 0x04, "Japan"),
          Head("Bonus", 2),
          Opt(B, 0x01, 0x01, 0x00, "Off"),
          Opt(B, 0x42, 0x01, 0x01, "On, with stop"), Cond(B, 0x40, 0x40)};
}

TEST(DipModel, CurrentOptionsFollowTheirConditions) {
  const DipList list = List();
  DipBytes bytes(4, 0);
  DipApplyDefaults(list, bytes);
  EXPECT_EQ(bytes, (DipBytes{0, 0, 0, 1}));
  EXPECT_EQ(Rows(list, bytes), (std::vector<std::string>{"Coin A=1 coin 1 play", "Region=USA", "Bonus=Off"}));
  bytes[C] = 0x02;
  bytes[A] = 0x10;
  EXPECT_EQ(Rows(list, bytes), (std::vector<std::string>{"Coin A=3 coins 1 play", "Region=Europe", "Bonus=Off"}));
  EXPECT_EQ(DipCurrentChoice(list, 3, bytes), -1);
  EXPECT_EQ(DipCurrentChoice(list, 8, bytes), 1);
  // An inverted option whose condition record does not match is current
  // even when the other bits of its condition's byte change.
  bytes[C] = 0xF1;
  EXPECT_TRUE(DipIsCurrent(list, 6, bytes));
  EXPECT_FALSE(DipIsCurrent(list, 11, bytes));
  EXPECT_FALSE(DipIsCurrent(list, 5, bytes)) << "a condition record is no option";
}

TEST(DipModel, ACountSmallerThanTheRunOffersOnlyTheCountedChoices) {
  const DipList list = List();
  EXPECT_EQ(DipChoices(list, 13), (std::vector<int>{14, 15, 16}));
  EXPECT_EQ(DipChoices(list, 3), (std::vector<int>{4, 6}));
  EXPECT_EQ(DipChoices(list, 4), std::vector<int>{}) << "not a heading";
  DipBytes bytes{0, 0, 0, 0x04};
  // A byte set to an uncounted option still shows under its heading; the
  // walk then goes on to the next setting.
  EXPECT_EQ(Rows(list, bytes), (std::vector<std::string>{"Coin A=1 coin 1 play", "Region=Japan", "Bonus=Off"}));
  EXPECT_EQ(DipCurrentChoice(list, 13, bytes), -1);
  EXPECT_EQ(DipChoose(list, 13, 2, bytes), 0);
  EXPECT_EQ(bytes[C], 0x02);
  EXPECT_EQ(DipCurrentChoice(list, 13, bytes), 2);
  EXPECT_EQ(DipChoose(list, 13, 3, bytes), 1);
  EXPECT_EQ(DipChoose(list, 13, -1, bytes), 1);
  EXPECT_EQ(bytes[C], 0x02);
}

TEST(DipModel, ChoosingSetsTheOptionBitsAndWith0x40ItsConditions) {
  const DipList list = List();
  struct Case {
    int heading, k;
    DipBytes before, after;
  };
  const Case cases[] = {
      {3, 1, {0, 0xC5, 0, 0x01}, {0, 0xD5, 0, 0x01}},   // option bits only, conditions untouched
      {8, 1, {0, 0x25, 0, 0x01}, {0, 0x15, 0, 0x01}},   // the condition (region 2) is not applied
      {19, 1, {0, 0, 0x80, 0}, {0, 0, 0xC1, 0}},        // 0x40: the condition's bits too
      {19, 0, {0, 0, 0xC1, 0}, {0, 0, 0xC0, 0}},
  };
  for (const Case& c : cases) {
    DipBytes bytes = c.before;
    EXPECT_EQ(DipChoose(list, c.heading, c.k, bytes), 0);
    EXPECT_EQ(bytes, c.after) << "heading " << c.heading << " choice " << c.k;
  }
  DipBytes bytes{0, 0, 0xC1, 0};
  EXPECT_EQ(DipCurrentChoice(list, 19, bytes), 1);
  bytes[B] = 0x01;
  EXPECT_EQ(DipCurrentChoice(list, 19, bytes), -1) << "0x42 needs its condition to match";
}

TEST(DipModel, UndoCopyHoldsTheDefaultBytesInListOrder) {
  DipList list = {Def(C, 0x0F, 0x01), Def(A, 0xFF, 0x22), Head("X", 1), Opt(A, 0x01, 0xFF, 0x00, "x")};
  DipBytes bytes{9, 0x11, 0x33, 0x44};
  const DipBytes saved = DipSaveDefaultBytes(list, bytes);
  EXPECT_EQ(saved, (DipBytes{0x44, 0x11}));
  DipApplyDefaults(list, bytes);
  EXPECT_EQ(bytes, (DipBytes{9, 0x22, 0x33, 0x41}));
  DipRestoreDefaultBytes(list, saved, bytes);
  EXPECT_EQ(bytes, (DipBytes{9, 0x11, 0x33, 0x44}));
  for (int i = 0; i < 20; ++i) list.push_back(Def(B, 0xFF, static_cast<uint8_t>(i)));
  EXPECT_EQ(DipSaveDefaultBytes(list, bytes).size(), static_cast<std::size_t>(DipUndoBytes));
}

TEST(DipModel, RecordsNamingNoByteAndCutListsChangeNothing) {
  const DipList list = {Def(7, 0xFF, 0x12), Def(-1, 0xFF, 0x12), Head("Cut", 4),
                        Opt(9, 0x01, 0xFF, 0x00, "nowhere"), Opt(A, 0x43, 0x01, 0x01, "span past the end"),
                        Cond(A, 0x02, 0x02)};
  DipBytes bytes{0, 0, 0, 0};
  DipApplyDefaults(list, bytes);
  EXPECT_EQ(bytes, (DipBytes{0, 0, 0, 0}));
  EXPECT_EQ(DipChoices(list, 2), (std::vector<int>{3, 4}));
  EXPECT_EQ(DipChoose(list, 2, 0, bytes), 0);
  EXPECT_EQ(bytes, (DipBytes{0, 0, 0, 0}));
  EXPECT_EQ(DipChoose(list, 2, 1, bytes), 0);
  EXPECT_EQ(bytes, (DipBytes{0, 0x03, 0, 0}));
  EXPECT_TRUE(DipIsCurrent(list, 4, bytes));
  EXPECT_EQ(Rows(list, bytes), (std::vector<std::string>{"Cut=span past the end"}));
  EXPECT_TRUE(DipRows(list, DipBytes{}).empty());
  EXPECT_TRUE(DipChoices(DipList{Head("Last", 3)}, 0).empty());
}

}  // namespace

namespace {

// Every listed driver's DIP list through the model: each record names a DIP
// input, and with the defaults applied every setting shows at most one
// current option among its choices.
TEST(DipModel, EveryDriversListAfterItsDefaults) {
  const bool started = nEmuDriverCount != 0;
  if (!started) EmuLibInit();
  const uint32_t saved = nEmuActiveDriver;
  int lists = 0, headings = 0, withCurrent = 0;
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    nEmuActiveDriver = d;
    const DipList list = DipDriverList();
    if (list.empty()) continue;
    ++lists;
    std::vector<uint8_t> types;
    EmuInputInfo info{};
    for (int i = 0; EmuDrvGetInputInfo(&info, i) == 0; ++i) types.push_back(info.nType);
    DipBytes bytes(types.size(), 0);
    DipApplyDefaults(list, bytes);
    const char* name = EmuDrvGetText(EmuTextShortName);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      const EmuDipInfo& r = list[i];
      if (r.nFlags == EmuDipHeading) {
        ++headings;
        const int choices = static_cast<int>(DipChoices(list, i).size());
        EXPECT_EQ(choices, r.nSetting) << name << " heading " << i;
        int current = 0;
        for (const int c : DipChoices(list, i)) current += DipIsCurrent(list, c, bytes);
        EXPECT_LE(current, 1) << name << " heading " << i;
        withCurrent += current;
        continue;
      }
      if (r.nFlags >= 0xF0 && r.nFlags != EmuDipDefault) continue;
      ASSERT_GE(r.nInput, 0) << name << " record " << i;
      ASSERT_LT(static_cast<std::size_t>(r.nInput), types.size()) << name << " record " << i;
      EXPECT_EQ(types[static_cast<std::size_t>(r.nInput)], EmuInputDip) << name << " record " << i;
    }
  }
  nEmuActiveDriver = saved;
  if (!started) EmuLibExit();
  std::printf("%d DIP lists, %d settings, %d with a current option after the defaults\n", lists, headings,
              withCurrent);
  EXPECT_GE(lists, 100);
}

}  // namespace
