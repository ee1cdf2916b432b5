// The CPS2 descriptors as the front-end reads them: which are offered, their
// pictures, their ROM tables' runs and what clones share with their parents,
// and the input lists.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/drivers/cps2_sets.h"
#include "core/emu.h"

namespace {

// Returns null for an unknown name; the tests that pass a fixed name dereference the result
// directly.
const EmuDriver* Set(const char* name) {
  for (const EmuDriver* d : Cps2Sets()) {
    if (std::strcmp(d->szShortName, name) == 0) return d;
  }
  return nullptr;
}

// The defaulted comparison covers name, length, CRC and type, so two equal records describe the
// same ROM and not merely the same layout.
struct Rom {
  std::string name;
  uint32_t nLen, nCrc, nType;
  bool operator==(const Rom&) const = default;
};

// The number of records gathered so far doubles as the next index, and the first non-zero return
// ends the table. The loop therefore relies on push_back running on every pass.
std::vector<Rom> Roms(const EmuDriver& d) {
  std::vector<Rom> roms;
  for (EmuRomInfo ri{}; d.pGetRomInfo(&ri, static_cast<unsigned>(roms.size())) == 0;) {
    char* name = nullptr;
    d.pGetRomName(&name, static_cast<unsigned>(roms.size()), 0);
    roms.push_back({name, ri.nLen, ri.nCrc, ri.nType});
  }
  return roms;
}

std::vector<EmuInputInfo> Inputs(const EmuDriver& d) {
  std::vector<EmuInputInfo> inputs;
  for (EmuInputInfo ii{}; d.pGetInputInfo(&ii, static_cast<unsigned>(inputs.size())) == 0;) inputs.push_back(ii);
  return inputs;
}

// Compares descriptor addresses, not names, so a different descriptor with the same short name
// would not count.
bool InBuiltList(const EmuDriver* d) {
  for (uint32_t i = 0; i < nEmuDriverListLen; ++i) {
    if (pEmuDriverList[i] == d) return true;
  }
  return false;
}

TEST(Cps2Sets, TheListOffersTheWorkingSetsAndNoneOfTheEncryptedOnes) {
  int listed = 0;
  for (const EmuDriver* d : Cps2Sets()) {
    SCOPED_TRACE(d->szShortName);
    const bool working = (d->nFlags & EmuFlagWorking) != 0;
    EXPECT_EQ(InBuiltList(d), working);
    EXPECT_STREQ(d->szComment, working ? "" : "Encrypted");
    EXPECT_EQ(d->pGetDipInfo, nullptr);
    listed += working;
    if (!working) {
      // The init is their parent's, the parent being of the same file.
      const EmuDriver* parent = d->szParent ? Set(d->szParent) : nullptr;
      // Stops the test before the dereference below; it also demands that every set without the
      // working flag names a parent found in Cps2Sets().
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->pInit, d->pInit);
    }
  }
  EXPECT_EQ(Cps2Sets().size(), 127u);
  // With 127 descriptors in all, this leaves 24 that are kept out of the built list.
  EXPECT_EQ(listed, 103);
}

TEST(Cps2Sets, VerticalSetsAreTheNineteenAndDimahooFiles) {
  const std::set<std::string> vertical = {"19xx", "19xxh", "19xxj", "19xxjr1", "dimahoo", "gmahou"};
  for (const EmuDriver* d : Cps2Sets()) {
    SCOPED_TRACE(d->szShortName);
    const bool v = vertical.count(d->szShortName) != 0;
    EXPECT_EQ((d->nFlags & EmuFlagVertical) != 0, v);
    // Vertical sets swap both pairs: 224 by 384 at 3:4 instead of 384 by 224 at 4:3.
    EXPECT_EQ(d->nWidth, v ? 224 : 384);
    EXPECT_EQ(d->nHeight, v ? 384 : 224);
    EXPECT_EQ(d->nAspectX, v ? 3 : 4);
    EXPECT_EQ(d->nAspectY, v ? 4 : 3);
  }
}

TEST(Cps2Sets, RomTablesRunInLoadOrderAndAFileSharesItsLayout) {
  for (const EmuDriver* d : Cps2Sets()) {
    SCOPED_TRACE(d->szShortName);
    const std::vector<Rom> roms = Roms(*d);
    // Essential records of 0x80000, graphics in quads, then sound.
    std::size_t i = 0;
    while (i < roms.size() && roms[i].nType == EmuRomEssential) EXPECT_EQ(roms[i++].nLen, 0x80000u);
    // Index of the first graphics record, kept because the comparison with the parent further down
    // starts from it.
    const std::size_t gfx = i;
    while (i < roms.size() && roms[i].nType == EmuRomGraphics) ++i;
    EXPECT_GT(i, gfx);
    EXPECT_EQ((i - gfx) % 4, 0u);
    while (i < roms.size() && roms[i].nType == EmuRomSound) ++i;
    // Each loop above stops at the first record of another type, so reaching the end proves that
    // no type is out of order and no fourth type occurs.
    EXPECT_EQ(i, roms.size());
    std::set<std::string> names;
    for (const Rom& r : roms) EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";

    for (const EmuDriver* other : Cps2Sets()) {
      // Sets belong to the same file when they share an init function; the set also meets itself
      // here, which passes trivially.
      if (other->pInit != d->pInit) continue;
      const std::vector<Rom> theirs = Roms(*other);
      // Has to be an assertion that stops the test, as the loop below indexes both tables by k.
      ASSERT_EQ(theirs.size(), roms.size()) << other->szShortName;
      for (std::size_t k = 0; k < roms.size(); ++k) {
        EXPECT_EQ(theirs[k].nLen, roms[k].nLen) << other->szShortName << " ROM " << k;
        EXPECT_EQ(theirs[k].nType, roms[k].nType) << other->szShortName << " ROM " << k;
      }
    }
    // A clone of its parent's file finds its graphics in the parent's archive.
    const EmuDriver* parent = d->szParent ? Set(d->szParent) : nullptr;
    if (parent && parent->pInit == d->pInit) {
      const std::vector<Rom> theirs = Roms(*parent);
      for (std::size_t k = gfx; k < roms.size() && roms[k].nType == EmuRomGraphics; ++k) {
        // Compares whole records, name and CRC included, where the layout check above looks at
        // length and type only.
        EXPECT_EQ(roms[k], theirs[k]) << "ROM " << k;
      }
    }
  }

  EXPECT_EQ(Roms(*Set("sfa")).size(), 13u);
  // Index 13 is one past the last of 13 records, and asking for it must fail cleanly even with a
  // null info pointer.
  EXPECT_EQ(Set("sfa")->pGetRomInfo(nullptr, 13), 1);
  const std::vector<Rom> ssf2t = Roms(*Set("ssf2t")), ssf2 = Roms(*Set("ssf2"));
  ASSERT_EQ(ssf2t.size(), 29u);
  // Graphics records 13 to 20 of ssf2t must equal records 10 to 17 of ssf2, although the two
  // tables start their graphics at different indices.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ssf2t[13 + k], ssf2[10 + k]) << "ssf2t ROM " << 13 + k;
}

TEST(Cps2Sets, InputListsFollowTheirFilesPlayers) {
  for (const EmuDriver* d : Cps2Sets()) {
    SCOPED_TRACE(d->szShortName);
    const std::vector<EmuInputInfo> inputs = Inputs(*d);
    // Guards the subtractions below: size() is unsigned, so with fewer than three inputs size() -
    // 3 would wrap to a huge index.
    ASSERT_GE(inputs.size(), 3u);
    EXPECT_STREQ(inputs[inputs.size() - 3].szName, "Reset");
    EXPECT_EQ(inputs[inputs.size() - 3].pVal, &nCpsResetInput);
    EXPECT_STREQ(inputs[inputs.size() - 2].szName, "Diagnostic");
    EXPECT_STREQ(inputs[inputs.size() - 1].szName, "Service");
    std::set<const uint8_t*> bytes;
    int players = 0;
    for (const EmuInputInfo& ii : inputs) {
      EXPECT_EQ(ii.nType, EmuInputDigital);
      // insert() reports false for an address already in the set, which catches two inputs writing
      // to the same byte.
      EXPECT_TRUE(bytes.insert(ii.pVal).second) << ii.szName << " shares its byte";
      // Adds one for each name containing " Coin", so the total equals nPlayers only if every
      // player has exactly one such input.
      players += std::strstr(ii.szName, " Coin") != nullptr;
    }
    EXPECT_EQ(players, d->nPlayers);
    EmuDipInfo dip{};
    // A set without a DIP callback counts as returning 1, the same answer as a callback with no
    // entry at index 0.
    EXPECT_EQ(d->pGetDipInfo ? d->pGetDipInfo(&dip, 0) : 1, 1);
  }

  const std::vector<EmuInputInfo> six = Inputs(*Set("sfa"));
  // 27 is 24 player inputs plus the three shared ones at the end, so index 23 is the last player
  // input.
  ASSERT_EQ(six.size(), 27u);
  EXPECT_STREQ(six[23].szName, "P2 High Kick");
  EXPECT_STREQ(six[23].szInfo, "p2 fire 6");
  EXPECT_EQ(six[23].pVal, &CpsInputBits[9][6]);
  EXPECT_EQ(Set("sfa")->pGetInputInfo, Set("ssf2t")->pGetInputInfo);

  const std::vector<EmuInputInfo> four = Inputs(*Set("ddtod"));
  // 43 is four players of 10 inputs plus the three shared ones: P2 ends at index 19 and P3 begins
  // at 20.
  ASSERT_EQ(four.size(), 43u);
  EXPECT_STREQ(four[20].szName, "P3 Coin");
  EXPECT_EQ(four[20].pVal, &CpsInputBits[9][6]);
  EXPECT_STREQ(four[19].szName, "P2 Select");
  EXPECT_STREQ(four[19].szInfo, "p2 fire 4");

  const std::vector<EmuInputInfo> quiz = Inputs(*Set("qndream"));
  EXPECT_EQ(quiz.size(), 15u);
  for (const EmuInputInfo& ii : quiz) EXPECT_STRNE(ii.szName, "P1 Up");
}

}  // namespace
