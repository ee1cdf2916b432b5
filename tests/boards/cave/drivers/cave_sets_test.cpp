// The Cave sets as the front-end meets them: their descriptors and tables,
// every set started on zero-filled ROMs, and a state saved and loaded back
// on every driver file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/drivers/cave_sets.h"
#include "cave_run.h"
#include "core/emu.h"
#include "support/fixtures.h"
#include "support/scan_helper.h"
#include "support/test_drivers.h"

namespace {

using cavetest::Board;

struct SetRow {
  const char* name;
  const char* fullName;
  const char* comment;
  const char* maker;
  const char* date;
  const char* parent;
  uint32_t flags, hardware;
  int width, height, aspectX, aspectY;
  int roms, inputs, dips;
};

constexpr SetRow kSets[] = {
    {"sailormn", "Pretty Soldier Sailor Moon (version 95/03/22B)", "", "BanPresto/Gazelle", "1995", nullptr, 0x1,
     0x6000001, 320, 240, 4, 3, 17, 22, 10},
    {"sailormo", "Pretty Soldier Sailor Moon (version 95/03/22)", "", "BanPresto/Gazelle", "1995", "sailormn", 0x1,
     0x6000001, 320, 240, 4, 3, 17, 22, 10},
    {"agallet", "Air Gallet", "", "BanPresto/Gazelle", "1996", nullptr, 0x5, 0x6000001, 240, 320, 3, 4, 10, 22, 10},
    {"donpachi", "Donpachi (ver. 1.01 1995/05/11)", "Japan region", "Atlus/Cave", "1995", nullptr, 0x5, 0x6000002,
     240, 320, 3, 4, 8, 21, 0},
    {"donpachk", "Donpachi (ver. 1.12 1995/05/2x)", "Korea region", "Atlus/Cave", "1995", "donpachi", 0x5, 0x6000002,
     240, 320, 3, 4, 8, 21, 0},
    {"ddonpach", "DoDonpachi (1997 2/5 master ver.)", "Japan region", "Atlus/Cave", "1997", nullptr, 0x5, 0x6000000,
     240, 320, 3, 4, 11, 21, 0},
    {"dfeveron", "Dangun Feveron (ver. Thu Sep 17 1998)", "Japan region", "Atlus/Cave", "1998", nullptr, 0x5,
     0x6000000, 240, 320, 3, 4, 7, 21, 0},
    {"esprade", "ESP Ra.De. (1998 4/22 international ver.)", "", "Atlus/Cave", "1998", nullptr, 0x5, 0x6000000, 240,
     320, 3, 4, 12, 21, 0},
    {"espradej", "ESP Ra.De. (1998 4/21 master ver.)", "Japan region", "Atlus/Cave", "1998", "esprade", 0x5,
     0x6000000, 240, 320, 3, 4, 12, 21, 0},
    {"espradeo", "ESP Ra.De. (1998 4/14 master ver.)", "Japan region", "Atlus/Cave", "1998", "esprade", 0x5,
     0x6000000, 240, 320, 3, 4, 12, 21, 0},
    {"uopoko", "Uo Poko (ver. 1998 Feb 06)", "Japan region", "Cave", "1999", nullptr, 0x1, 0x6000000, 320, 240, 4, 3,
     5, 21, 0},
    {"guwange", "Guwange (1999 6/24 master ver.)", "Japan region", "Atlus/Cave", "1999", nullptr, 0x5, 0x6000000,
     240, 320, 3, 4, 10, 21, 0},
};

int Count(int (*role)(EmuInputInfo*, unsigned)) {
  int n = 0;
  while (role(nullptr, static_cast<unsigned>(n)) == 0) ++n;
  return n;
}

TEST(CaveSets, DescriptorsAndTableSizes) {
  EmuLibInit();
  for (const SetRow& row : kSets) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(zvtest::SelectDriver(row.name));
    const EmuDriver& d = *pEmuDriverList[nEmuActiveDriver];
    EXPECT_STREQ(d.szFullName, row.fullName);
    EXPECT_STREQ(d.szComment, row.comment);
    EXPECT_STREQ(d.szManufacturer, row.maker);
    EXPECT_STREQ(d.szSystem, "Cave");
    EXPECT_STREQ(d.szDate, row.date);
    if (row.parent) {
      EXPECT_STREQ(d.szParent, row.parent);
    } else {
      EXPECT_EQ(d.szParent, nullptr);
    }
    EXPECT_EQ(d.szBoardRom, nullptr);
    EXPECT_EQ(d.pGetZipName, nullptr);
    EXPECT_EQ(d.nFlags, row.flags);
    EXPECT_EQ(d.nPlayers, 2);
    EXPECT_EQ(d.nHardwareCode, row.hardware);
    EXPECT_EQ(d.nWidth, row.width);
    EXPECT_EQ(d.nHeight, row.height);
    EXPECT_EQ(d.nAspectX, row.aspectX);
    EXPECT_EQ(d.nAspectY, row.aspectY);
    EXPECT_NE(d.pRedraw, nullptr);
    EXPECT_NE(d.pAreaScan, nullptr);

    int roms = 0;
    while (d.pGetRomInfo(nullptr, static_cast<unsigned>(roms)) == 0) ++roms;
    EXPECT_EQ(roms, row.roms);
    char* name = nullptr;
    EXPECT_EQ(d.pGetRomName(&name, 0, 1), 1);
    EXPECT_EQ(d.pGetRomName(&name, static_cast<unsigned>(roms), 0), 1);
    EXPECT_EQ(Count(d.pGetInputInfo), row.inputs);
    int dips = 0;
    if (d.pGetDipInfo) {
      while (d.pGetDipInfo(nullptr, static_cast<unsigned>(dips)) == 0) ++dips;
    }
    EXPECT_EQ(dips, row.dips);
  }
}

// guwange's bytes feed other bits than the other files': check one control
// of each kind lands where its board reads it, through a frame and a read.
TEST(CaveSets, InputListsFeedTheirWords) {
  struct Case {
    const char* set;
    int input;       // index in the input list
    uint32_t address;  // the input word
    uint16_t bit;
  };
  constexpr Case kCases[] = {
      {"ddonpach", 0, 0xD00000, 0x0100},   {"ddonpach", 19, 0xD00000, 0x0200}, {"ddonpach", 10, 0xD00002, 0x0080},
      {"ddonpach", 20, 0xD00002, 0x0200},  {"guwange", 0, 0xD00012, 0x0001},   {"guwange", 1, 0xD00010, 0x0001},
      {"guwange", 17, 0xD00010, 0x8000},   {"guwange", 20, 0xD00012, 0x0008},  {"sailormn", 15, 0x600002, 0x0010},
      {"uopoko", 8, 0x900000, 0x0040},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.set) + " input " + std::to_string(c.input));
    Board run(c.set);
    ASSERT_EQ(run.Init(), 0);
    EmuInputInfo ii{};
    ASSERT_EQ(EmuDrvGetInputInfo(&ii, c.input), 0);
    *ii.pVal = 1;
    run.Frames(1, false, false);
    *ii.pVal = 0;
    EXPECT_EQ(~Board::Read16(c.address) & c.bit, c.bit);
    run.Frames(1, false, false);
    EXPECT_EQ(~Board::Read16(c.address) & c.bit, 0);
  }
}

// Every set starts on zero-filled ROMs, runs three frames with a picture and
// sound, offers its state and stops.
TEST(CaveSets, EverySetStartsRunsScansAndStops) {
  for (const std::string& set : cavetest::kAllSets) {
    SCOPED_TRACE(set);
    Board run(set);
    ASSERT_EQ(run.Init(), 0);
    // Sprite banks beyond the four in sprite RAM wrap to them.
    EXPECT_EQ(nCaveSpriteRamBanks, 4);
    run.Frames(3);
    const zvtest::ScanMeasure m =
        zvtest::Measure([](int a, int* n) { EmuAreaScan(a, n); }, EmuScanVolatile | EmuScanNonVolatile);
    EXPECT_GT(m.nBytes, 0x20000u);
    EXPECT_EQ(m.names.front(), "EEPROM");
    EXPECT_EQ(EmuDrvRedraw(), 0);
    run.Exit();
    EXPECT_EQ(nCaveSpriteRamBanks, 1);
    EXPECT_EQ(nCaveXAdjust, 0);
  }
}

// Saving, running 60 frames, loading back and running the same 60 frames
// again gives the same machine, picture and sound, on every driver file (with
// the probe program running, so that interrupts and the sound chips are busy,
// and on the sound board the Z80 answering the YM2151's timer).
TEST(CaveSets, StateLoadedBackRunsTheSameFrames) {
  for (const std::string& set : cavetest::kOneSetPerFile) {
    SCOPED_TRACE(set);
    Board run(set);
    if (!run.ServeProbe()) GTEST_SKIP() << "the probe program was not built";
    if (set == "sailormn") {
      // The Z80 busy with the YM2151's timer interrupts.
      std::vector<uint8_t> z80 = zvtest::ReadFixture("cave_echo.bin");
      if (z80.empty()) GTEST_SKIP() << "the Z80 test programs were not built";
      z80.resize(0x80000, 0);
      run.Images().Set(2, z80);
    }
    ASSERT_EQ(run.Init(), 0);
    run.Frames(5);
    const auto scan = [](int a, int* n) { EmuAreaScan(a, n); };
    const std::vector<uint8_t> state = zvtest::Save(scan, EmuScanVolatile | EmuScanNonVolatile);
    run.Frames(60);
    const uint64_t first = run.Hash();
    ASSERT_TRUE(zvtest::Load(scan, EmuScanVolatile | EmuScanNonVolatile, state));
    run.Frames(60);
    EXPECT_EQ(run.Hash(), first);
  }
}

TEST(CaveSets, MinimumStateVersions) {
  for (const std::string& set : cavetest::kOneSetPerFile) {
    SCOPED_TRACE(set);
    Board run(set);
    ASSERT_EQ(run.Init(), 0);
    const zvtest::ScanMeasure m = zvtest::Measure([](int a, int* n) { EmuAreaScan(a, n); }, EmuScanVolatile);
    // The sound board's state holds its Z80 since this version.
    EXPECT_EQ(m.nMin, set == "sailormn" ? 0x29400 : 0x20902);
  }
}

}  // namespace
