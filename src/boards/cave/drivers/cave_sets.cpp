// The Cave game sets: descriptors, the sailormn file's input and DIP lists.
#include "boards/cave/cave_pal.h"
#include "boards/cave/drivers/cave_board.h"
#include "boards/cave/drivers/cave_sets.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_roms_gen.h"
#include "boards/cave/drivers/sailormn.h"
#include "core/driver_kit.h"

namespace {

const EmuInputInfo kRegionInput[] = {
    {"Region", EmuInputDip, &nSailormnRegion, "dip"},
};

constexpr int R = 21;  // input index of the Region byte

// The heading counts the six regions; values 6 and 7 follow it and read as
// Japan, which the board's reset makes of them.
constexpr EmuDipInfo kRegionDips[] = {
    {R, EmuDipDefault, 0xFF, 0x02, 0, nullptr},
    {0, EmuDipHeading, 0x00, 6, 0, "Region"},
    {R, 0x01, 0x07, 0x00, 0, "Japan"},
    {R, 0x01, 0x07, 0x01, 0, "U.S.A."},
    {R, 0x01, 0x07, 0x02, 0, "Europe"},
    {R, 0x01, 0x07, 0x03, 0, "Hong Kong"},
    {R, 0x01, 0x07, 0x04, 0, "Taiwan"},
    {R, 0x01, 0x07, 0x05, 0, "Korea"},
    {R, 0x01, 0x07, 0x06, 0, "Japan"},
    {R, 0x01, 0x07, 0x07, 0, "Japan"},
};

constexpr uint32_t kHw = EmuHwCave << 24;
constexpr uint32_t kYmz = kHw | 0, kZ80 = kHw | 1, kOki = kHw | 2;
constexpr uint32_t kVertical = EmuFlagWorking | EmuFlagVertical;

}  // namespace


constinit const EmuDriver kSets[] = {
    {
        "sailormn", "Pretty Soldier Sailor Moon (version 95/03/22B)", "", "BanPresto/Gazelle", "Cave", "1995",
        nullptr, nullptr, EmuFlagWorking, 2, kZ80, nullptr, EmuKitRomInfo<kCaveRoms_sailormn>,
        EmuKitRomName<kCaveRoms_sailormn>, EmuKitInputInfo<CaveInputs, kRegionInput>, EmuKitDipInfo<kRegionDips>,
        SailormnInit, SailormnExit, SailormnFrame, SailormnRedraw, SailormnScan, &bCavePaletteDirty, 320, 240, 4, 3},

    {
        "sailormo", "Pretty Soldier Sailor Moon (version 95/03/22)", "", "BanPresto/Gazelle", "Cave", "1995",
        "sailormn", nullptr, EmuFlagWorking, 2, kZ80, nullptr, EmuKitRomInfo<kCaveRoms_sailormo>,
        EmuKitRomName<kCaveRoms_sailormo>, EmuKitInputInfo<CaveInputs, kRegionInput>, EmuKitDipInfo<kRegionDips>,
        SailormnInit, SailormnExit, SailormnFrame, SailormnRedraw, SailormnScan, &bCavePaletteDirty, 320, 240, 4, 3},

    {
        "agallet", "Air Gallet", "", "BanPresto/Gazelle", "Cave", "1996", nullptr, nullptr, kVertical, 2, kZ80,
        nullptr, EmuKitRomInfo<kCaveRoms_agallet>, EmuKitRomName<kCaveRoms_agallet>,
        EmuKitInputInfo<CaveInputs, kRegionInput>, EmuKitDipInfo<kRegionDips>, AgalletInit, SailormnExit,
        SailormnFrame, SailormnRedraw, SailormnScan, &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "donpachi", "Donpachi (ver. 1.01 1995/05/11)", "Japan region", "Atlus/Cave", "Cave", "1995", nullptr, nullptr,
        kVertical, 2, kOki, nullptr, EmuKitRomInfo<kCaveRoms_donpachi>, EmuKitRomName<kCaveRoms_donpachi>,
        EmuKitInputInfo<CaveInputs>, nullptr, DonpachiInit, DonpachiExit, DonpachiFrame, DonpachiRedraw, DonpachiScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "donpachk", "Donpachi (ver. 1.12 1995/05/2x)", "Korea region", "Atlus/Cave", "Cave", "1995", "donpachi",
        nullptr, kVertical, 2, kOki, nullptr, EmuKitRomInfo<kCaveRoms_donpachk>, EmuKitRomName<kCaveRoms_donpachk>,
        EmuKitInputInfo<CaveInputs>, nullptr, DonpachiInit, DonpachiExit, DonpachiFrame, DonpachiRedraw, DonpachiScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "ddonpach", "DoDonpachi (1997 2/5 master ver.)", "Japan region", "Atlus/Cave", "Cave", "1997", nullptr, nullptr,
        kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_ddonpach>, EmuKitRomName<kCaveRoms_ddonpach>,
        EmuKitInputInfo<CaveInputs>, nullptr, DdonpachInit, DdonpachExit, DdonpachFrame, DdonpachRedraw, DdonpachScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "dfeveron", "Dangun Feveron (ver. Thu Sep 17 1998)", "Japan region", "Atlus/Cave", "Cave", "1998", nullptr,
        nullptr, kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_dfeveron>, EmuKitRomName<kCaveRoms_dfeveron>,
        EmuKitInputInfo<CaveInputs>, nullptr, DfeveronInit, DfeveronExit, DfeveronFrame, DfeveronRedraw, DfeveronScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "esprade", "ESP Ra.De. (1998 4/22 international ver.)", "", "Atlus/Cave", "Cave", "1998", nullptr, nullptr,
        kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_esprade>, EmuKitRomName<kCaveRoms_esprade>,
        EmuKitInputInfo<CaveInputs>, nullptr, EspradeInit, EspradeExit, EspradeFrame, EspradeRedraw, EspradeScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "espradej", "ESP Ra.De. (1998 4/21 master ver.)", "Japan region", "Atlus/Cave", "Cave", "1998", "esprade",
        nullptr, kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_espradej>, EmuKitRomName<kCaveRoms_espradej>,
        EmuKitInputInfo<CaveInputs>, nullptr, EspradeInit, EspradeExit, EspradeFrame, EspradeRedraw, EspradeScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "espradeo", "ESP Ra.De. (1998 4/14 master ver.)", "Japan region", "Atlus/Cave", "Cave", "1998", "esprade",
        nullptr, kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_espradeo>, EmuKitRomName<kCaveRoms_espradeo>,
        EmuKitInputInfo<CaveInputs>, nullptr, EspradeInit, EspradeExit, EspradeFrame, EspradeRedraw, EspradeScan,
        &bCavePaletteDirty, 240, 320, 3, 4},

    {
        "uopoko", "Uo Poko (ver. 1998 Feb 06)", "Japan region", "Cave", "Cave", "1999", nullptr, nullptr, EmuFlagWorking,
        2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_uopoko>, EmuKitRomName<kCaveRoms_uopoko>, EmuKitInputInfo<CaveInputs>,
        nullptr, UopokoInit, UopokoExit, UopokoFrame, UopokoRedraw, UopokoScan, &bCavePaletteDirty, 320, 240, 4, 3},

    {
        "guwange", "Guwange (1999 6/24 master ver.)", "Japan region", "Atlus/Cave", "Cave", "1999", nullptr, nullptr,
        kVertical, 2, kYmz, nullptr, EmuKitRomInfo<kCaveRoms_guwange>, EmuKitRomName<kCaveRoms_guwange>,
        EmuKitInputInfo<CaveGuwangeInputs>, nullptr, GuwangeInit, GuwangeExit, GuwangeFrame, GuwangeRedraw,
        GuwangeScan, &bCavePaletteDirty, 240, 320, 3, 4},
};

std::span<const EmuDriver* const> CaveSets() {
  static const std::vector<const EmuDriver*> sets = EmuKitJoinSets({kSets});
  return sets;
}
