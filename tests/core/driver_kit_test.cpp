#include <gtest/gtest.h>

#include <cstring>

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
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(EmuKitZipName<kZips>(nullptr, 0), 1);
}

}  // namespace
