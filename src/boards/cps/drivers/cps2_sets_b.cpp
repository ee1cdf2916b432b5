// CPS2 game sets: the ringdest, 19xx, avsp, cybots, ddtod, gigawing, msh, mvsc and nwarr files.
#include "boards/cps/drivers/cps2_sets.h"

#include "boards/cps/drivers/cps2_inputs.h"
#include "boards/cps/drivers/cps2_roms_gen.h"

namespace {

// RomCount() is 25 here: XOR tables 0 to 2, program 3 to 8, twelve graphics ROMs 9 to 20, sound 21
// and 22, samples 23 and 24. Each kCps2Roms list paired with this layout must keep that order,
// since ROMs are found by index alone. The opcode copy covers the first 0x180000 of 0x300000
// program bytes. The third quad starts at 0x1000000, so only the last 0x200000 bytes of the region
// lie behind its start.
constexpr Cps2Layout kRingdestLayout{3, 6, 0x1200000, 3, {0, 0x800000, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kRingdestLook{EmuKitInputInfo<Cps2InputsRingdest>, 2, false};
// Four XOR tables against five program ROMs: the opcode copy is 0x200000 bytes of a 0x280000
// program, so the fifth program ROM lies wholly beyond it. Graphics start at index 9, the single
// sound ROM is 17 and the samples are 18 and 19.
constexpr Cps2Layout k19xxLayout{4, 5, 0x1000000, 2, {0, 0x800000}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
// The input table is shared with kGigawingLook below, so an edit to Cps2Inputs19xx reaches both
// families. The last value is true for this look alone in the file.
constexpr Cps2Look k19xxLook{EmuKitInputInfo<Cps2Inputs19xx>, 2, true};
// Program ROMs take indices 2 to 5, graphics 6 to 13, sound 14, samples 15 and 16. With one sound
// ROM the samples follow at once; raising that count to 2 would move both sample indices up by
// one.
constexpr Cps2Layout kAvspLayout{2, 4, 0x1000000, 2, {0, 0x800000}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kAvspLook{EmuKitInputInfo<Cps2InputsAvsp>, 3, false};
// Eight program ROMs make 0x400000 bytes, of which two XOR tables cover the first 0x100000. The
// quads split the 0x2000000 region in half, and the 22 ROMs end with samples 20 and 21.
constexpr Cps2Layout kCybotsLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kCybotsLook{EmuKitInputInfo<Cps2InputsCybots>, 2, false};
// The region is 0xC00000 bytes, so the quad at 0x800000 has 0x400000 bytes left, half the distance
// between the two offsets. FirstGfx() is 3 + 5 = 8 and FirstSound() is 8 + 4 * 2 = 16.
constexpr Cps2Layout kDdtodLayout{3, 5, 0xC00000, 2, {0, 0x800000}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kDdtodLook{EmuKitInputInfo<Cps2InputsDdtod>, 4, false};
// With one quad only the first offset counts; the other two are zero by aggregate initialization
// and Sound() doesn't look at them. The samples are 0x800000 / 2 = 0x400000 bytes each, twice the
// step of the layouts above.
constexpr Cps2Layout kGigawingLayout{2, 3, 0x1000000, 1, {0}, 1, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kGigawingLook{EmuKitInputInfo<Cps2Inputs19xx>, 2, false};
// Equal to kCybotsLayout value for value, yet a constant of its own: a change made for one family
// doesn't reach the other.
constexpr Cps2Layout kMshLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kMshLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// Differs from kMshLayout in the sample region alone. The ROM indices are the same, but
// SampleStep() is 0x400000 instead of 0x200000, so the second sample ROM starts at twice the
// offset.
constexpr Cps2Layout kMvscLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kMvscLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// The third XOR table shifts each later run up by one against kMshLayout: program starts at 3,
// graphics at 11, sound at 19 and samples at 21. It also widens the opcode copy to 0x180000 bytes.
constexpr Cps2Layout kNwarrLayout{3, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kNwarrLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};

}  // namespace

// ringdest file
constinit const EmuDriver kSets[] = {
    Cps2Set<kRingdestLayout, kCps2Roms_ringdest>(
        "ringdest", "Ring of Destruction: Slammasters II (Euro 940902)", nullptr, "1994", Cps2Listed, kRingdestLook),
    Cps2Set<kRingdestLayout, kCps2Roms_smbomb>(
        "smbomb", "Super Muscle Bomber: The International Blowout (Japan 940831)", "ringdest", "1994", Cps2Listed, kRingdestLook),
    Cps2Set<kRingdestLayout, kCps2Roms_smbombr1>(
        "smbombr1", "Super Muscle Bomber: The International Blowout (Japan 940808)", "ringdest", "1994", Cps2Listed, kRingdestLook),

    // 19xx file
    Cps2Set<k19xxLayout, kCps2Roms_19xx>(
        "19xx", "19XX: The War Against Destiny (US 951207)", nullptr, "1995", Cps2Listed, k19xxLook),
    Cps2Set<k19xxLayout, kCps2Roms_19xxh>(
        "19xxh", "19XX: The War Against Destiny (Hispanic 951218)", "19xx", "1995", Cps2Listed, k19xxLook),
    Cps2Set<k19xxLayout, kCps2Roms_19xxj>(
        "19xxj", "19XX: The War Against Destiny (Japan 951225)", "19xx", "1995", Cps2Unlisted, k19xxLook),
    Cps2Set<k19xxLayout, kCps2Roms_19xxjr1>(
        "19xxjr1", "19XX: The War Against Destiny (Japan 951207)", "19xx", "1995", Cps2Unlisted, k19xxLook),

    // avsp file
    Cps2Set<kAvspLayout, kCps2Roms_avsp>(
        "avsp", "Alien vs. Predator (Euro 940520)", nullptr, "1994", Cps2Listed, kAvspLook),
    Cps2Set<kAvspLayout, kCps2Roms_avspj>(
        "avspj", "Alien vs. Predator (Japan 940520)", "avsp", "1994", Cps2Listed, kAvspLook),
    Cps2Set<kAvspLayout, kCps2Roms_avspu>(
        "avspu", "Alien vs. Predator (US 940520)", "avsp", "1994", Cps2Listed, kAvspLook),
    Cps2Set<kAvspLayout, kCps2Roms_avspa>(
        "avspa", "Alien vs. Predator (Asia 940520)", "avsp", "1994", Cps2Unlisted, kAvspLook),

    // cybots file
    Cps2Set<kCybotsLayout, kCps2Roms_cybotsj>(
        "cybotsj", "Cyberbots: Fullmetal Madness (Japan 950420)", "cybots", "1995", Cps2Listed, kCybotsLook),
    Cps2Set<kCybotsLayout, kCps2Roms_cybots>(
        "cybots", "Cyberbots: Fullmetal Madness (US 950424)", nullptr, "1995", Cps2Listed, kCybotsLook),

    // ddtod file
    Cps2Set<kDdtodLayout, kCps2Roms_ddtod>(
        "ddtod", "Dungeons & Dragons: Tower of Doom (Euro 940412)", nullptr, "1994", Cps2Listed, kDdtodLook),
    Cps2Set<kDdtodLayout, kCps2Roms_ddtodu>(
        "ddtodu", "Dungeons & Dragons: Tower of Doom (US 940125)", "ddtod", "1994", Cps2Listed, kDdtodLook),
    Cps2Set<kDdtodLayout, kCps2Roms_ddtodur1>(
        "ddtodur1", "Dungeons & Dragons: Tower of Doom (US 940113)", "ddtod", "1994", Cps2Listed, kDdtodLook),
    Cps2Set<kDdtodLayout, kCps2Roms_ddtodj>(
        "ddtodj", "Dungeons & Dragons: Tower of Doom (Japan 940113)", "ddtod", "1994", Cps2Listed, kDdtodLook),
    Cps2Set<kDdtodLayout, kCps2Roms_ddtoda>(
        "ddtoda", "Dungeons & Dragons: Tower of Doom (Asia 940113)", "ddtod", "1994", Cps2Unlisted, kDdtodLook),
    Cps2Set<kDdtodLayout, kCps2Roms_ddtodh>(
        "ddtodh", "Dungeons & Dragons: Tower of Doom (Hispanic 940125)", "ddtod", "1994", Cps2Listed, kDdtodLook),

    // gigawing file
    Cps2Set<kGigawingLayout, kCps2Roms_gigawing>(
        "gigawing", "Giga Wing (US 990222)", nullptr, "1999", Cps2Listed, kGigawingLook),
    Cps2Set<kGigawingLayout, kCps2Roms_gwingj>(
        "gwingj", "Giga Wing (Japan 990223)", "gigawing", "1999", Cps2Listed, kGigawingLook),

    // msh file
    Cps2Set<kMshLayout, kCps2Roms_msh>(
        "msh", "Marvel Super Heroes (US 951024)", nullptr, "1995", Cps2Listed, kMshLook),
    Cps2Set<kMshLayout, kCps2Roms_mshh>(
        "mshh", "Marvel Super Heroes (Hispanic 951117)", "msh", "1995", Cps2Listed, kMshLook),
    Cps2Set<kMshLayout, kCps2Roms_mshj>(
        "mshj", "Marvel Super Heroes (Japan 951024)", "msh", "1995", Cps2Listed, kMshLook),
    Cps2Set<kMshLayout, kCps2Roms_msha>(
        "msha", "Marvel Super Heroes (Asia 951024)", "msh", "1995", Cps2Listed, kMshLook),

    // mvsc file
    Cps2Set<kMvscLayout, kCps2Roms_mvsc>(
        "mvsc", "Marvel Vs. Capcom: Clash of Super Heroes (US 980123)", nullptr, "1998", Cps2Listed, kMvscLook),
    Cps2Set<kMvscLayout, kCps2Roms_mvscj>(
        "mvscj", "Marvel Vs. Capcom: Clash of Super Heroes (Japan 980123)", "mvsc", "1998", Cps2Listed, kMvscLook),
    Cps2Set<kMvscLayout, kCps2Roms_mvscjr1>(
        "mvscjr1", "Marvel Vs. Capcom: Clash of Super Heroes (Japan 980112)", "mvsc", "1998", Cps2Listed, kMvscLook),
    Cps2Set<kMvscLayout, kCps2Roms_mvsca>(
        "mvsca", "Marvel Vs. Capcom: Clash of Super Heroes (Asia 980112)", "mvsc", "1998", Cps2Listed, kMvscLook),
    Cps2Set<kMvscLayout, kCps2Roms_mvsch>(
        "mvsch", "Marvel Vs. Capcom: Clash of Super Heroes (Hispanic 980123)", "mvsc", "1998", Cps2Unlisted, kMvscLook),

    // nwarr file
    Cps2Set<kNwarrLayout, kCps2Roms_nwarr>(
        "nwarr", "Night Warriors: Darkstalkers Revenge (US 950406)", nullptr, "1995", Cps2Listed, kNwarrLook),
    Cps2Set<kNwarrLayout, kCps2Roms_nwarrh>(
        "nwarrh", "Night Warriors: Darkstalkers Revenge (Hispanic 950403)", "nwarr", "1995", Cps2Unlisted, kNwarrLook),
    Cps2Set<kNwarrLayout, kCps2Roms_vhuntj>(
        "vhuntj", "Vampire Hunter: Darkstalkers Revenge (Japan 950316)", "nwarr", "1995", Cps2Listed, kNwarrLook),
    Cps2Set<kNwarrLayout, kCps2Roms_vhuntjr1>(
        "vhuntjr1", "Vampire Hunter: Darkstalkers Revenge (Japan 950302)", "nwarr", "1995", Cps2Listed, kNwarrLook),
};

// The span points into a constant-initialized array with static storage, so it stays valid for the
// whole run and can be read before dynamic initialization. The order of the array isn't parent
// first: cybotsj stands before its parent cybots, so a parent has to be looked up by name and not
// expected among the earlier entries.
std::span<const EmuDriver> Cps2SetsB() { return kSets; }
