// CPS2 game sets: the vhunt2, vsav, vsav2, xmcota and xmvsf files.
#include "boards/cps/drivers/cps2_sets.h"

#include "boards/cps/drivers/cps2_inputs.h"
#include "boards/cps/drivers/cps2_roms_gen.h"

namespace {

// The 22 ROMs are XOR tables 0 and 1, program 2 to 9, graphics 10 to 17, sound 18 and 19, samples
// 20 and 21. The opcode copy covers 0x100000 of 0x400000 program bytes, and each sample ROM fills
// 0x400000 bytes.
constexpr Cps2Layout kVhunt2Layout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kVhunt2Look{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// The values match kVhunt2Layout and kVsav2Layout, but each family has its own constant, so a
// correction common to all three must be made three times.
constexpr Cps2Layout kVsavLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kVsavLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// The vsav2 set has no parent, so it stands as a family of its own beside vsav and doesn't count
// as one of its clones.
constexpr Cps2Layout kVsav2Layout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x800000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kVsav2Look{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// The only layout in this file with a quirk. The ROM indices equal those of kVsavLayout, but the
// sample region is half as large, which makes SampleStep() 0x200000.
constexpr Cps2Layout kXmcotaLayout{2, 8, 0x2000000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::Xmcota, false, true};
constexpr Cps2Look kXmcotaLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};
// Seven program ROMs instead of eight, 0x380000 bytes, move all later runs down by one against
// kXmcotaLayout: graphics start at 9, sound at 17, samples at 19, and RomCount() is 21. A list
// with an eighth program ROM would have it loaded as graphics.
constexpr Cps2Layout kXmvsfLayout{2, 7, 0x2000000, 2, {0, 0x1000000}, 2, 0x400000, 2, Cps2Quirk::None, false, true};
constexpr Cps2Look kXmvsfLook{EmuKitInputInfo<CpsSixButtonInputs>, 2, false};

}  // namespace

// vhunt2 file
constinit const EmuDriver kSets[] = {
    Cps2Set<kVhunt2Layout, kCps2Roms_vhunt2>(
        "vhunt2", "Vampire Hunter 2: Darkstalkers Revenge (Japan 970913)", nullptr, "1997", Cps2Listed, kVhunt2Look),

    // vsav file
    Cps2Set<kVsavLayout, kCps2Roms_vsav>(
        "vsav", "Vampire Savior: The Lord of Vampire (Euro 970519)", nullptr, "1997", Cps2Listed, kVsavLook),
    Cps2Set<kVsavLayout, kCps2Roms_vsavj>(
        "vsavj", "Vampire Savior: The Lord of Vampire (Japan 970519)", "vsav", "1997", Cps2Listed, kVsavLook),
    Cps2Set<kVsavLayout, kCps2Roms_vsavu>(
        "vsavu", "Vampire Savior: The Lord of Vampire (US 970519)", "vsav", "1997", Cps2Listed, kVsavLook),
    Cps2Set<kVsavLayout, kCps2Roms_vsava>(
        "vsava", "Vampire Savior: The Lord of Vampire (Asia 970519)", "vsav", "1997", Cps2Listed, kVsavLook),
    Cps2Set<kVsavLayout, kCps2Roms_vsavh>(
        "vsavh", "Vampire Savior: The Lord of Vampire (Hispanic 970519)", "vsav", "1997", Cps2Unlisted, kVsavLook),

    // vsav2 file
    Cps2Set<kVsav2Layout, kCps2Roms_vsav2>(
        "vsav2", "Vampire Savior 2: The Lord of Vampire (Japan 970913)", nullptr, "1997", Cps2Listed, kVsav2Look),

    // xmcota file
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcota>(
        "xmcota", "X-Men: Children of the Atom (Euro 950105)", nullptr, "1995", Cps2Listed, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotau>(
        "xmcotau", "X-Men: Children of the Atom (US 950105)", "xmcota", "1995", Cps2Listed, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotaj>(
        "xmcotaj", "X-Men: Children of the Atom (Japan 941219)", "xmcota", "1994", Cps2Listed, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotaj1>(
        "xmcotaj1", "X-Men: Children of the Atom (Japan 941217)", "xmcota", "1994", Cps2Listed, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotajr>(
        "xmcotajr", "X-Men: Children of the Atom (Japan 941208 rent version)", "xmcota", "1994", Cps2Listed, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotah>(
        "xmcotah", "X-Men: Children of the Atom (Hispanic 950331)", "xmcota", "1995", Cps2Unlisted, kXmcotaLook),
    Cps2Set<kXmcotaLayout, kCps2Roms_xmcotaa>(
        "xmcotaa", "X-Men: Children of the Atom (Asia 941217)", "xmcota", "1995", Cps2Listed, kXmcotaLook),

    // xmvsf file
    Cps2Set<kXmvsfLayout, kCps2Roms_xmvsf>(
        "xmvsf", "X-Men Vs. Street Fighter (Euro 960910)", nullptr, "1996", Cps2Listed, kXmvsfLook),
    Cps2Set<kXmvsfLayout, kCps2Roms_xmvsfu>(
        "xmvsfu", "X-Men Vs. Street Fighter (US 961004)", "xmvsf", "1996", Cps2Listed, kXmvsfLook),
    Cps2Set<kXmvsfLayout, kCps2Roms_xmvsfj>(
        "xmvsfj", "X-Men Vs. Street Fighter (Japan 960910)", "xmvsf", "1996", Cps2Unlisted, kXmvsfLook),
    Cps2Set<kXmvsfLayout, kCps2Roms_xmvsfa>(
        "xmvsfa", "X-Men Vs. Street Fighter (Asia 961023)", "xmvsf", "1996", Cps2Unlisted, kXmvsfLook),
    Cps2Set<kXmvsfLayout, kCps2Roms_xmvsfh>(
        "xmvsfh", "X-Men Vs. Street Fighter (Hispanic 961004)", "xmvsf", "1996", Cps2Unlisted, kXmvsfLook),
};

// Cps2Sets() joins this span last, after those of the other three set files, and keeps pointers to
// descriptors, so the array must keep static storage. A new set added to kSets is picked up here
// without a count to update.
std::span<const EmuDriver> Cps2SetsD() { return kSets; }
