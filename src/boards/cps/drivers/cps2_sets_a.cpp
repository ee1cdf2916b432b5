// CPS2 game sets: the armwar, batcir, cscluba, ddsom, dimahoo, dstlk, ecofghtr, mshvsf and megaman2 files.
#include "boards/cps/drivers/cps2_sets.h"

#include "boards/cps/drivers/cps2_inputs.h"
#include "boards/cps/drivers/cps2_roms_gen.h"

namespace {

constexpr Cps2Layout kArmwarLayout{2, 8, 0x1800000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kArmwarLook{EmuKitInputInfo<Cps2InputsArmwar>, 3, false};
constexpr Cps2Layout kBatcirLayout{4, 7, 0x1000000, 1, {0}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kBatcirLook{EmuKitInputInfo<Cps2InputsBatcir>, 4, false};
constexpr Cps2Layout kCsclubaLayout{4, 5, 0x800000, 1, {0}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kCsclubaLook{EmuKitInputInfo<Cps2InputsCscluba>, 2, false};
constexpr Cps2Layout kDdsomLayout{2, 8, 0x1800000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kDdsomLook{EmuKitInputInfo<Cps2InputsDdsom>, 4, false};
constexpr Cps2Layout kDimahooLayout{1, 4, 0x1000000, 1, {0}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kDimahooLook{EmuKitInputInfo<Cps2InputsDimahoo>, 2, true};
constexpr Cps2Layout kDstlkLayout{2, 8, 0x1400000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kDstlkLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
constexpr Cps2Layout kEcofghtrLayout{4, 4, 0xC00000, 2, {0, 0x800000}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kEcofghtrLook{EmuKitInputInfo<Cps2InputsEcofghtr>, 2, false};
constexpr Cps2Layout kMshvsfLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kMshvsfLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
constexpr Cps2Layout kMegaman2Layout{2, 3, 0x800000, 1, {0}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kMegaman2Look{EmuKitInputInfo<Cps2InputsMegaman2>, 2, false};

}  // namespace

// armwar file
constinit const EmuDriver kSets[] = {
    Cps2Set<kArmwarLayout, kCps2Roms_armwar>(
        "armwar", "Armored Warriors (Euro 941011)", nullptr, "1994", Cps2Listed, kArmwarLook),
    Cps2Set<kArmwarLayout, kCps2Roms_armwaru>(
        "armwaru", "Armored Warriors (US 941024)", "armwar", "1994", Cps2Listed, kArmwarLook),
    Cps2Set<kArmwarLayout, kCps2Roms_pgear>(
        "pgear", "Powered Gear: Strategic Variant Armor Equipment (Japan 941024)", "armwar", "1994", Cps2Listed, kArmwarLook),
    Cps2Set<kArmwarLayout, kCps2Roms_pgearr1>(
        "pgearr1", "Powered Gear: Strategic Variant Armor Equipment (Japan 940916)", "armwar", "1994", Cps2Listed, kArmwarLook),
    Cps2Set<kArmwarLayout, kCps2Roms_armwara>(
        "armwara", "Armored Warriors (Asia 940920)", "armwar", "1994", Cps2Unlisted, kArmwarLook),

    // batcir file
    Cps2Set<kBatcirLayout, kCps2Roms_batcirj>(
        "batcirj", "Battle Circuit (Japan 970319)", "batcir", "1997", Cps2Listed, kBatcirLook),
    Cps2Set<kBatcirLayout, kCps2Roms_batcira>(
        "batcira", "Battle Circuit (Asia 970319)", "batcir", "1997", Cps2Unlisted, kBatcirLook),
    Cps2Set<kBatcirLayout, kCps2Roms_batcir>(
        "batcir", "Battle Circuit (Euro 970319)", nullptr, "1997", Cps2Listed, kBatcirLook),

    // cscluba file
    Cps2Set<kCsclubaLayout, kCps2Roms_cscluba>(
        "cscluba", "Capcom Sports Club (Asia 970722)", nullptr, "1997", Cps2Listed, kCsclubaLook),
    Cps2Set<kCsclubaLayout, kCps2Roms_csclubj>(
        "csclubj", "Capcom Sports Club (Japan 970722)", "cscluba", "1997", Cps2Listed, kCsclubaLook),

    // ddsom file
    Cps2Set<kDdsomLayout, kCps2Roms_ddsom>(
        "ddsom", "Dungeons & Dragons: Shadow over Mystara (Euro 960209)", nullptr, "1996", Cps2Listed, kDdsomLook),
    Cps2Set<kDdsomLayout, kCps2Roms_ddsomur1>(
        "ddsomur1", "Dungeons & Dragons: Shadow over Mystara (US 960209)", "ddsom", "1996", Cps2Listed, kDdsomLook),
    Cps2Set<kDdsomLayout, kCps2Roms_ddsomjr1>(
        "ddsomjr1", "Dungeons & Dragons: Shadow over Mystara (Japan 960206)", "ddsom", "1996", Cps2Listed, kDdsomLook),
    Cps2Set<kDdsomLayout, kCps2Roms_ddsomj>(
        "ddsomj", "Dungeons & Dragons: Shadow over Mystara (Japan 960619)", "ddsom", "1996", Cps2Unlisted, kDdsomLook),
    Cps2Set<kDdsomLayout, kCps2Roms_ddsoma>(
        "ddsoma", "Dungeons & Dragons: Shadow over Mystara (Asia 960619)", "ddsom", "1996", Cps2Unlisted, kDdsomLook),
    Cps2Set<kDdsomLayout, kCps2Roms_ddsomu>(
        "ddsomu", "Dungeons & Dragons: Shadow over Mystara (US 960619)", "ddsom", "1996", Cps2Listed, kDdsomLook),

    // dimahoo file
    Cps2Set<kDimahooLayout, kCps2Roms_dimahoo>(
        "dimahoo", "Dimahoo (US 000121)", nullptr, "2000", Cps2Listed, kDimahooLook),
    Cps2Set<kDimahooLayout, kCps2Roms_gmahou>(
        "gmahou", "Great Mahou Daisakusen (Japan 000121)", "dimahoo", "2000", Cps2Listed, kDimahooLook),

    // dstlk file
    Cps2Set<kDstlkLayout, kCps2Roms_vampj>(
        "vampj", "Vampire: The Night Warriors (Japan 940705)", "dstlk", "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_vampja>(
        "vampja", "Vampire: The Night Warriors (Japan 940705 alt)", "dstlk", "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_vampjr1>(
        "vampjr1", "Vampire: The Night Warriors (Japan 940630)", "dstlk", "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_dstlk>(
        "dstlk", "Darkstalkers: The Night Warriors (Euro 940705)", nullptr, "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_dstlku>(
        "dstlku", "Darkstalkers: The Night Warriors (US 940818)", "dstlk", "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_dstlkur1>(
        "dstlkur1", "Darkstalkers: The Night Warriors (US 940705)", "dstlk", "1994", Cps2Listed, kDstlkLook),
    Cps2Set<kDstlkLayout, kCps2Roms_dstlka>(
        "dstlka", "Darkstalkers: The Night Warriors (Asia 940705)", "dstlk", "1994", Cps2Listed, kDstlkLook),

    // ecofghtr file
    Cps2Set<kEcofghtrLayout, kCps2Roms_ecofghtr>(
        "ecofghtr", "Eco Fighters (World 931203)", nullptr, "1993", Cps2Listed, kEcofghtrLook),
    Cps2Set<kEcofghtrLayout, kCps2Roms_uecology>(
        "uecology", "Ultimate Ecology (Japan 931203)", "ecofghtr", "1993", Cps2Unlisted, kEcofghtrLook),

    // mshvsf file
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsf>(
        "mshvsf", "Marvel Super Heroes Vs. Street Fighter (US 970827)", nullptr, "1997", Cps2Listed, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfu1>(
        "mshvsfu1", "Marvel Super Heroes Vs. Street Fighter (US 970625)", "mshvsf", "1997", Cps2Listed, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfj>(
        "mshvsfj", "Marvel Super Heroes Vs. Street Fighter (Japan 970707)", "mshvsf", "1997", Cps2Listed, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfj1>(
        "mshvsfj1", "Marvel Super Heroes Vs. Street Fighter (Japan 970702)", "mshvsf", "1997", Cps2Listed, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfh>(
        "mshvsfh", "Marvel Super Heroes Vs. Street Fighter (Hispanic 970625)", "mshvsf", "1997", Cps2Unlisted, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfa>(
        "mshvsfa", "Marvel Super Heroes Vs. Street Fighter (Asia 970625)", "mshvsf", "1997", Cps2Unlisted, kMshvsfLook),
    Cps2Set<kMshvsfLayout, kCps2Roms_mshvsfa1>(
        "mshvsfa1", "Marvel Super Heroes Vs. Street Fighter (Asia 970620)", "mshvsf", "1997", Cps2Unlisted, kMshvsfLook),

    // megaman2 file
    Cps2Set<kMegaman2Layout, kCps2Roms_megaman2>(
        "megaman2", "Megaman 2: The Power Fighters (US 960708)", nullptr, "1996", Cps2Listed, kMegaman2Look),
    Cps2Set<kMegaman2Layout, kCps2Roms_rckman2j>(
        "rckman2j", "Rockman 2: The Power Fighters (Japan 960708)", "megaman2", "1996", Cps2Listed, kMegaman2Look),
};

std::span<const EmuDriver> Cps2SetsA() { return kSets; }
