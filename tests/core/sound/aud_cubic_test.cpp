/*
 * Checks the cubic interpolation weights that AudCubicTableInit puts in a shared global table, so
 * each test runs the init first and needs no other test before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/sound/aud_cubic.h"

namespace {

TEST(AudCubicTable, TellingRows) {
  AudCubicTableInit();
  ASSERT_EQ(pAudCubicTable, AudCubicTable);
  struct Row {
    int entry;
    AudCubicEntry w;
  };
  // Entry 2048 is the half-way point; 1024 and 3072 mirror each other except for rounding, -895
  // against -896.
  const Row rows[] = {
      {0, {0, 16384, 0, 0}},          {1, {-1, 16382, 4, 0}},         {2, {-2, 16380, 8, -1}},
      {1024, {-895, 13440, 4480, -640}}, {2048, {-1023, 9216, 9216, -1024}}, {3072, {-640, 4480, 13440, -896}},
      {4095, {0, 4, 16382, -2}},
  };
  for (const Row& r : rows) EXPECT_EQ(AudCubicTable[r.entry], r.w) << "entry " << r.entry;
}

TEST(AudCubicTable, WeightsSumToOneWithinRoundingAndStayInRange) {
  AudCubicTableInit();
  int lo = 0, hi = 0;
  for (const AudCubicEntry& e : AudCubicTable) {
    const int sum = e[0] + e[1] + e[2] + e[3];
    EXPECT_GE(sum, 16383);
    EXPECT_LE(sum, 16385);
    lo = std::min({lo, int{e[0]}, int{e[1]}, int{e[2]}, int{e[3]}});
    hi = std::max({hi, int{e[0]}, int{e[1]}, int{e[2]}, int{e[3]}});
  }
  EXPECT_EQ(hi, 16384);
  // The lowest weight lies away from half way, where the outer weights reach only -1024.
  EXPECT_EQ(lo, -1052);
  // Half way, a constant input of 16384 comes out one higher.
  const AudCubicEntry& h = AudCubicTable[2048];
  EXPECT_EQ((h[0] + h[1] + h[2] + h[3]) * 16384 / 16384, 16385);
}

TEST(AudCubicTable, SecondInitLeavesEveryEntry) {
  AudCubicTableInit();
  // A copy is needed because the second init works on the same array.
  std::vector<AudCubicEntry> first(std::begin(AudCubicTable), std::end(AudCubicTable));
  AudCubicTableInit();
  EXPECT_TRUE(std::equal(first.begin(), first.end(), std::begin(AudCubicTable)));
  // The byte layout is four little-endian 16-bit weights per 8-byte entry.
  uint64_t raw;
  // Entry 1 is -1, 16382, 4, 0, or FFFF, 3FFE, 0004, 0000 from the lowest bits up.
  std::memcpy(&raw, &AudCubicTable[1], 8);
  EXPECT_EQ(raw, 0x00000004'3FFEFFFFull);
}

}  // namespace
