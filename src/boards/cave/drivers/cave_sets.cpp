// The Cave game sets: descriptors, the sailormn file's input and DIP lists.
#include "boards/cave/drivers/cave_sets.h"

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_roms_gen.h"
#include "boards/cave/drivers/sailormn.h"
#include "core/driver_kit.h"

namespace {

const EmuInputInfo kRegionInput[] = {
    {"Region", EmuInputDip, &nSailormnRegion, "dip"},
};

// Holds while 21 entries (0-20) stand ahead of the Region byte; an input added to CaveInputs moves
// it, and the DIP rows below would then act on the wrong input unless R moves too.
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

// The board family sits in the top byte and the sound board's code in the low bits, so kOki is
// EmuHwCave << 24 with 2 in its low byte.
constexpr uint32_t kHw = EmuHwCave << 24;
constexpr uint32_t kYmz = kHw | 0, kZ80 = kHw | 1, kOki = kHw | 2;

// What a driver file gives its sets: the role functions, the input and DIP
// lists and the sound board's hardware code.
struct CaveFile {
  EmuKitFileRoles roles;
  // Null for a file without a DIP list, which here is every one but kSailormn and kAgallet.
  int (*pDipInfo)(EmuDipInfo* out, unsigned index);
  uint32_t nHardware;
};

// The lists are template arguments, so each instance is a plain function that already knows its
// list; a descriptor's function pointers leave no room for a context argument.
constexpr auto kRegionInputs = EmuKitInputInfo<CaveInputs, kRegionInput>;
constexpr auto kRegionDipInfo = EmuKitDipInfo<kRegionDips>;
constexpr auto kInputs = EmuKitInputInfo<CaveInputs>;

constexpr CaveFile kSailormn{
    {SailormnInit, SailormnExit, SailormnFrame, SailormnRedraw, SailormnScan, kRegionInputs}, kRegionDipInfo, kZ80};
// Shares everything with kSailormn but the start-up function, including nSailormnRegion behind the
// Region input.
constexpr CaveFile kAgallet{
    {AgalletInit, SailormnExit, SailormnFrame, SailormnRedraw, SailormnScan, kRegionInputs}, kRegionDipInfo, kZ80};
constexpr CaveFile kDonpachi{
    {DonpachiInit, DonpachiExit, DonpachiFrame, DonpachiRedraw, DonpachiScan, kInputs}, nullptr, kOki};
constexpr CaveFile kDdonpach{
    {DdonpachInit, DdonpachExit, DdonpachFrame, DdonpachRedraw, DdonpachScan, kInputs}, nullptr, kYmz};
constexpr CaveFile kDfeveron{
    {DfeveronInit, DfeveronExit, DfeveronFrame, DfeveronRedraw, DfeveronScan, kInputs}, nullptr, kYmz};
constexpr CaveFile kEsprade{{EspradeInit, EspradeExit, EspradeFrame, EspradeRedraw, EspradeScan, kInputs}, nullptr,
                            kYmz};
constexpr CaveFile kUopoko{{UopokoInit, UopokoExit, UopokoFrame, UopokoRedraw, UopokoScan, kInputs}, nullptr, kYmz};
constexpr CaveFile kGuwange{
    {GuwangeInit, GuwangeExit, GuwangeFrame, GuwangeRedraw, GuwangeScan, EmuKitInputInfo<CaveGuwangeInputs>}, nullptr,
    kYmz};

enum class Screen { Wide, Tall };  // 320x240 at 4:3, or 240x320 at 3:4 and marked vertical

// Roms is a reference parameter so that every set gets its own pair of ROM functions, while the
// roles come from the file record f. The initialisers go by position and must keep the field order
// of EmuDriver. Tall changes flag, size and aspect together: 240, 320, 3, 4 with EmuFlagVertical,
// against 320, 240, 4, 3 without.
template <const auto& Roms>
constexpr EmuDriver Set(const EmuKitTexts& t, const CaveFile& f, Screen screen) {
  const bool tall = screen == Screen::Tall;
  return EmuDriver{t.szShortName, t.szFullName, t.szComment, t.szManufacturer, "Cave", t.szDate, t.szParent,
                   nullptr, tall ? EmuFlagWorking | EmuFlagVertical : EmuFlagWorking, 2, f.nHardware, nullptr,
                   EmuKitRomInfo<Roms>, EmuKitRomName<Roms>, f.roles.pInputInfo, f.pDipInfo, f.roles.pInit,
                   f.roles.pExit, f.roles.pFrame, f.roles.pRedraw, f.roles.pScan, &bCavePaletteDirty,
                   tall ? 240 : 320, tall ? 320 : 240, tall ? 3 : 4, tall ? 4 : 3};
}

constexpr const char* kJapan = "Japan region";

}  // namespace

// constinit makes the compiler reject a descriptor that would need start-up code, so the table is
// ready before any dynamic initialiser runs. The last text is the parent's short name, null for a
// set that has none: sailormo names sailormn, espradej and espradeo name esprade.
constinit const EmuDriver kSets[] = {
    Set<kCaveRoms_sailormn>(
        {"sailormn", "Pretty Soldier Sailor Moon (version 95/03/22B)", "", "BanPresto/Gazelle", "1995", nullptr},
        kSailormn, Screen::Wide),
    Set<kCaveRoms_sailormo>(
        {"sailormo", "Pretty Soldier Sailor Moon (version 95/03/22)", "", "BanPresto/Gazelle", "1995", "sailormn"},
        kSailormn, Screen::Wide),
    Set<kCaveRoms_agallet>({"agallet", "Air Gallet", "", "BanPresto/Gazelle", "1996", nullptr}, kAgallet, Screen::Tall),
    Set<kCaveRoms_donpachi>({"donpachi", "Donpachi (ver. 1.01 1995/05/11)", kJapan, "Atlus/Cave", "1995", nullptr},
                            kDonpachi, Screen::Tall),
    Set<kCaveRoms_donpachk>(
        {"donpachk", "Donpachi (ver. 1.12 1995/05/2x)", "Korea region", "Atlus/Cave", "1995", "donpachi"}, kDonpachi,
        Screen::Tall),
    Set<kCaveRoms_ddonpach>({"ddonpach", "DoDonpachi (1997 2/5 master ver.)", kJapan, "Atlus/Cave", "1997", nullptr},
                            kDdonpach, Screen::Tall),
    Set<kCaveRoms_dfeveron>(
        {"dfeveron", "Dangun Feveron (ver. Thu Sep 17 1998)", kJapan, "Atlus/Cave", "1998", nullptr}, kDfeveron,
        Screen::Tall),
    Set<kCaveRoms_esprade>({"esprade", "ESP Ra.De. (1998 4/22 international ver.)", "", "Atlus/Cave", "1998", nullptr},
                           kEsprade, Screen::Tall),
    Set<kCaveRoms_espradej>({"espradej", "ESP Ra.De. (1998 4/21 master ver.)", kJapan, "Atlus/Cave", "1998", "esprade"},
                            kEsprade, Screen::Tall),
    Set<kCaveRoms_espradeo>({"espradeo", "ESP Ra.De. (1998 4/14 master ver.)", kJapan, "Atlus/Cave", "1998", "esprade"},
                            kEsprade, Screen::Tall),
    Set<kCaveRoms_uopoko>({"uopoko", "Uo Poko (ver. 1998 Feb 06)", kJapan, "Cave", "1999", nullptr}, kUopoko,
                          Screen::Wide),
    Set<kCaveRoms_guwange>({"guwange", "Guwange (1999 6/24 master ver.)", kJapan, "Atlus/Cave", "1999", nullptr},
                           kGuwange, Screen::Tall),
};

// The list is built on the first call and kept in a static, because the returned span only points
// at the vector's storage; a plain local would leave it dangling. Being const, the vector can't
// grow and move that storage, so spans from earlier calls stay good.
std::span<const EmuDriver* const> CaveSets() {
  static const std::vector<const EmuDriver*> sets = EmuKitJoinSets({kSets});
  return sets;
}
