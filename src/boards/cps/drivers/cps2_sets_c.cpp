// CPS2 game sets: the qndream, sfa, sfa2, sfa3, sgemf, spf2t, ssf2 and ssf2t files.
#include "boards/cps/drivers/cps2_sets.h"

#include "boards/cps/drivers/cps2_inputs.h"
#include "boards/cps/drivers/cps2_roms_gen.h"

namespace {

// The smallest XOR run, one table: the opcode copy covers 0x80000 of 0x200000 program bytes. One
// quad at offset 0 serves the 0x800000 region, and the 12 ROMs are program 1 to 4, graphics 5 to
// 8, sound 9, samples 10 and 11.
constexpr Cps2Layout kQndreamLayout{1, 4, 0x800000, 1, {0}, 1, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kQndreamLook{EmuKitInputInfo<Cps2InputsQndream>, 2, false};
// The same as kQndreamLayout but for a second sound ROM. That moves the samples from 10 and 11 to
// 11 and 12 and makes RomCount() 13; giving these sets the other layout would read the second
// sound ROM as a sample ROM.
constexpr Cps2Layout kSfaLayout{1, 4, 0x800000, 1, {0}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
// The same input table serves sfa, sfa2, sfa3, ssf2 and ssf2t, so an edit to CpsSixButtonInputs
// reaches all of these families.
constexpr Cps2Look kSfaLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// The second quad starts at 0x1000000 in a region of 0x1400000, which leaves 0x400000 bytes behind
// it. Offsets are positions in the region and not running totals, so a gap after a smaller quad is
// allowed. Program ROMs are 2 to 7, graphics 8 to 15, sound 16 and 17, samples 18 and 19.
constexpr Cps2Layout kSfa2Layout{2, 6, 0x1400000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kSfa2Look{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// Eight program ROMs and a 0x2000000 region put the quads at 10 and 14, sound at 18 and samples at
// 20. Each sample ROM fills 0x400000 bytes, half of the 0x800000 region.
constexpr Cps2Layout kSfa3Layout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kSfa3Look{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// One XOR table covers 0x80000 of the 0x280000 program bytes. Graphics quads begin at index 1 + 5
// = 6, so sound starts at 6 + 8 = 14 and samples at 16, with 18 ROMs in all.
constexpr Cps2Layout kSgemfLayout{1, 5, 0x1400000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kSgemfLook{EmuKitInputInfo<Cps2InputsSgemf>, 2, false};
// The program is two ROMs, 0x100000 bytes, with the opcode copy over its first half. Graphics are
// 3 to 6, sound 7 and 8, samples 9 and 10.
constexpr Cps2Layout kSpf2tLayout{1, 2, 0x400000, 1, {0}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kSpf2tLook{EmuKitInputInfo<Cps2InputsSpf2t>, 2, false};
// XOR tables and program ROMs are equal in number, the most Sound() accepts, so the opcode copy
// spans the whole 0x280000 program. The samples come as eight ROMs of 0x400000 / 8 = 0x80000
// bytes, at indices 19 to 26. The two flags are the reverse of those in the layouts above: scroll3
// tiles start at the beginning of the graphics region, and the sample words aren't byte-swapped.
constexpr Cps2Layout kSsf2Layout{5, 5, 0xC00000, 2, {0, 0x800000}, 1, 0x400000, 8, Cps2Quirk::None, true, false};
constexpr Cps2Look kSsf2Look{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// These sets name ssf2 as their parent but can't use its layout: they have six XOR tables for
// seven program ROMs, three quads, two sound ROMs, two swapped sample ROMs and a quirk of their
// own. The quads are at 13, 17 and 21, sound at 25 and 26, samples at 27 and 28. Scroll3 still
// starts at zero, as in kSsf2Layout.
constexpr Cps2Layout kSsf2tLayout{6, 7, 0x1000000, 3, {0, 0x800000, 0xC00000}, 2, 0x400000, 2, Cps2Quirk::Ssf2t, true, true};
constexpr Cps2Look kSsf2tLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};

}  // namespace

// qndream file
constinit const EmuDriver kSets[] = {
    Cps2Set<kQndreamLayout, kCps2Roms_qndream>(
        "qndream", "Quiz Nanairo Dreams: Nijiirotyou no Kiseki (Japan 960826)", nullptr, "1996", Cps2Listed, kQndreamLook),

    // sfa file
    Cps2Set<kSfaLayout, kCps2Roms_sfa>(
        "sfa", "Street Fighter Alpha: Warriors' Dreams (Euro 950727)", nullptr, "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfar2>(
        "sfar2", "Street Fighter Alpha: Warriors' Dreams (Euro 950605)", "sfa", "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfar1>(
        "sfar1", "Street Fighter Alpha: Warriors' Dreams (Euro 950718)", "sfa", "1995", Cps2Unlisted, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfau>(
        "sfau", "Street Fighter Alpha: Warriors' Dreams (US 950627)", "sfa", "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfzj>(
        "sfzj", "Street Fighter Zero (Japan 950727)", "sfa", "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfzjr1>(
        "sfzjr1", "Street Fighter Zero (Japan 950627)", "sfa", "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfzjr2>(
        "sfzjr2", "Street Fighter Zero (Japan 950605)", "sfa", "1995", Cps2Listed, kSfaLook),
    Cps2Set<kSfaLayout, kCps2Roms_sfzh>(
        "sfzh", "Street Fighter Zero (Hispanic 950627)", "sfa", "1995", Cps2Unlisted, kSfaLook),

    // sfa2 file
    Cps2Set<kSfa2Layout, kCps2Roms_sfa2>(
        "sfa2", "Street Fighter Alpha 2 (US 960306)", nullptr, "1996", Cps2Listed, kSfa2Look),
    Cps2Set<kSfa2Layout, kCps2Roms_sfz2aj>(
        "sfz2aj", "Street Fighter Zero 2 Alpha (Japan 960805)", "sfa2", "1996", Cps2Listed, kSfa2Look),
    Cps2Set<kSfa2Layout, kCps2Roms_sfz2j>(
        "sfz2j", "Street Fighter Zero 2 (Japan 960227)", "sfa2", "1996", Cps2Listed, kSfa2Look),
    Cps2Set<kSfa2Layout, kCps2Roms_sfz2a>(
        "sfz2a", "Street Fighter Zero 2 (Asia 960227)", "sfa2", "1996", Cps2Listed, kSfa2Look),
    Cps2Set<kSfa2Layout, kCps2Roms_sfz2ah>(
        "sfz2ah", "Street Fighter Zero 2 Alpha (Hispanic 960813)", "sfa2", "1996", Cps2Unlisted, kSfa2Look),
    Cps2Set<kSfa2Layout, kCps2Roms_sfz2aa>(
        "sfz2aa", "Street Fighter Zero 2 Alpha (Asia 960826)", "sfa2", "1996", Cps2Listed, kSfa2Look),

    // sfa3 file
    Cps2Set<kSfa3Layout, kCps2Roms_sfa3>(
        "sfa3", "Street Fighter Alpha 3 (US 980904)", nullptr, "1998", Cps2Listed, kSfa3Look),
    Cps2Set<kSfa3Layout, kCps2Roms_sfa3r1>(
        "sfa3r1", "Street Fighter Alpha 3 (US 980629)", "sfa3", "1998", Cps2Listed, kSfa3Look),
    Cps2Set<kSfa3Layout, kCps2Roms_sfz3j>(
        "sfz3j", "Street Fighter Zero 3 (Japan 980727)", "sfa3", "1998", Cps2Listed, kSfa3Look),
    Cps2Set<kSfa3Layout, kCps2Roms_sfz3jr1>(
        "sfz3jr1", "Street Fighter Zero 3 (Japan 980629)", "sfa3", "1998", Cps2Listed, kSfa3Look),
    Cps2Set<kSfa3Layout, kCps2Roms_sfz3a>(
        "sfz3a", "Street Fighter Zero 3 (Asia 980701)", "sfa3", "1998", Cps2Listed, kSfa3Look),

    // sgemf file
    Cps2Set<kSgemfLayout, kCps2Roms_sgemf>(
        "sgemf", "Super Gem Fighter Mini Mix (US 970904)", nullptr, "1997", Cps2Listed, kSgemfLook),
    Cps2Set<kSgemfLayout, kCps2Roms_pfghtj>(
        "pfghtj", "Pocket Fighter (Japan 970904)", "sgemf", "1997", Cps2Listed, kSgemfLook),
    Cps2Set<kSgemfLayout, kCps2Roms_sgemfa>(
        "sgemfa", "Super Gem Fighter Mini Mix (Asia 970904)", "sgemf", "1997", Cps2Listed, kSgemfLook),
    Cps2Set<kSgemfLayout, kCps2Roms_sgemfh>(
        "sgemfh", "Super Gem Fighter Mini Mix (Hispanic 970904)", "sgemf", "1997", Cps2Unlisted, kSgemfLook),

    // spf2t file
    Cps2Set<kSpf2tLayout, kCps2Roms_spf2xj>(
        "spf2xj", "Super Puzzle Fighter 2 X (Japan 960531)", "spf2t", "1996", Cps2Listed, kSpf2tLook),
    Cps2Set<kSpf2tLayout, kCps2Roms_spf2t>(
        "spf2t", "Super Puzzle Fighter 2 Turbo (US 960620)", nullptr, "1996", Cps2Listed, kSpf2tLook),

    // ssf2 file
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2>(
        "ssf2", "Super Street Fighter 2: The New Challengers (US 930911)", nullptr, "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2j>(
        "ssf2j", "Super Street Fighter 2: The New Challengers (Japan 931005)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2jr1>(
        "ssf2jr1", "Super Street Fighter 2: The New Challengers (Japan 930911)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2jr2>(
        "ssf2jr2", "Super Street Fighter 2: The New Challengers (Japan 930910)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2tb>(
        "ssf2tb", "Super Street Fighter 2: The Tournament Battle (World 931119)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2ar1>(
        "ssf2ar1", "Super Street Fighter 2: The New Challengers (Asia 930914)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2a>(
        "ssf2a", "Super Street Fighter 2: The New Challengers (Asia 931005)", "ssf2", "1993", Cps2Listed, kSsf2Look),
    Cps2Set<kSsf2Layout, kCps2Roms_ssf2tbj>(
        "ssf2tbj", "Super Street Fighter 2: The Tournament Battle (Japan 930910)", "ssf2", "1993", Cps2Unlisted, kSsf2Look),

    // ssf2t file
    Cps2Set<kSsf2tLayout, kCps2Roms_ssf2t>(
        "ssf2t", "Super Street Fighter 2 Turbo (World 940223)", "ssf2", "1994", Cps2Listed, kSsf2tLook),
    Cps2Set<kSsf2tLayout, kCps2Roms_ssf2ta>(
        "ssf2ta", "Super Street Fighter 2 Turbo (Asia 940223)", "ssf2", "1994", Cps2Listed, kSsf2tLook),
    Cps2Set<kSsf2tLayout, kCps2Roms_ssf2tu>(
        "ssf2tu", "Super Street Fighter 2 Turbo (US 940223)", "ssf2", "1994", Cps2Listed, kSsf2tLook),
    Cps2Set<kSsf2tLayout, kCps2Roms_ssf2xj>(
        "ssf2xj", "Super Street Fighter 2 X: Grand Master Challenge (Japan 940223)", "ssf2", "1994", Cps2Listed, kSsf2tLook),
};

// The name kSets is used in the other set files too; a const array at namespace scope has internal
// linkage, so they don't collide. Dropping the const would turn them into duplicate definitions at
// link time. Here too a clone can come first: spf2xj stands before its parent spf2t.
std::span<const EmuDriver> Cps2SetsC() { return kSets; }
