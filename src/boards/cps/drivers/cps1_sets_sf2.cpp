// The Street Fighter II sets: the World Warrior file (seven CPS-B layouts)
// and the Champion Edition file (Hyper Fighting and the hacks), whose frame
// runs the 68000 at a lower clock.
#include "boards/cps/drivers/cps1_lists.h"
#include "boards/cps/drivers/cps1_roms_gen.h"
#include "boards/cps/drivers/cps1_sets.h"

namespace {

constexpr uint8_t P1 = kCpsB001, P2 = kCpsB000, Sys = kCpsB018;

// Punches on the pad block, kicks on the kick block (player 1 bits 0-2,
// player 2 bits 4-6).
constexpr auto Fighter(int p, uint8_t sys, uint8_t kicks) {
  const uint8_t pad = p == 1 ? P1 : P2;
  const uint8_t bit = p == 1 ? 0 : 4;
  if (p == 1) {
    return CpsPadRows<3, 3>(1, sys, pad, {"P1 Low Punch", "P1 Mid Punch", "P1 High Punch"},
                            {{{"P1 Low Kick", kicks, bit}, {"P1 Mid Kick", kicks, uint8_t(bit + 1)},
                              {"P1 High Kick", kicks, uint8_t(bit + 2)}}});
  }
  return CpsPadRows<3, 3>(2, sys, pad, {"P2 Low Punch", "P2 Mid Punch", "P2 High Punch"},
                          {{{"P2 Low Kick", kicks, bit}, {"P2 Mid Kick", kicks, uint8_t(bit + 1)},
                            {"P2 High Kick", kicks, uint8_t(bit + 2)}}});
}

constexpr std::array<EmuInputInfo, 2> DiagReset(uint8_t sys = Sys) { return {CpsDiagRow(sys), CpsResetRow()}; }

constexpr auto kSf2Inputs = EmuKitCat(Fighter(1, Sys, kCpsB177), Fighter(2, Sys, kCpsB177), DiagReset(),
                                   std::array{CpsServiceRow()}, kCpsDipRows);
constexpr auto kSf2ueInputs = EmuKitCat(Fighter(1, Sys, kCpsB1FD), Fighter(2, Sys, kCpsB1FD), DiagReset(), kCpsDipRows);
constexpr auto kSf2ceInputs = EmuKitCat(Fighter(1, Sys, kCpsB177), Fighter(2, Sys, kCpsB177), DiagReset(), kCpsDipRows);
// The hacks read coins, starts and "Diagnostic" at 0x019 and the kicks at 0x176.
constexpr auto kSf2HackInputs =
    EmuKitCat(Fighter(1, kCpsB019, kCpsB176), Fighter(2, kCpsB019, kCpsB176), DiagReset(kCpsB019), kCpsDipRows);

constexpr auto kSf2Head = EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("A Side", kDipA, 0x07), CpsCoin8("B Side", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Game Level", kDipB, 0x07, {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}}));
constexpr auto kSf2Body = EmuKitCat(kSf2Head, kCpsStopTail);
constexpr auto kSf2jBody = EmuKitCat(
    kSf2Head,
    EmuKitDip("2 Players Game", kDipB, 0x08, {{"1 Credit/No Continue", 0x00}, {"2 Credits/Winner Continue", 0x08}}),
    kCpsStopTail);

constexpr auto kSf2Dips = EmuKitDipsAt<27>(kSf2Body);
constexpr auto kSf2ueDips = EmuKitDipsAt<26>(kSf2Body);
constexpr auto kSf2jDips = EmuKitDipsAt<27>(kSf2jBody);
constexpr auto kSf2ceDips = EmuKitDipsAt<26>(kSf2Body);
constexpr auto kSf2cejDips = EmuKitDipsAt<26>(kSf2jBody);

constexpr CpsSetPlan Sf2Sizes(int32_t program, int snd) {
  CpsSetPlan p{};
  p.nProgramSize = program;
  p.nGfxSize = 0x600000;
  p.nSoundSize = 0x10000;
  p.nOkiSize = 0x40000;
  p.nSoundRom = snd;
  p.nSampleRom = snd + 1;
  p.nSampleCount = 2;
  return p;
}

// Every layout of these files puts the three scroll layers' graphics at 4 M.
constexpr CpsLayout Sf2Layout(CpsLayout l) {
  l.nGfxBase[0] = l.nGfxBase[1] = l.nGfxBase[2] = 0x400000;
  return l;
}

constexpr CpsSetPlan Sf2Plan(CpsSetPlan p, std::span<const CpsProgLoad> program, std::span<const CpsFixup> fixups,
                             std::span<const CpsGfxLoad> gfx, const CpsLayout& layout, int32_t* flag = nullptr) {
  p.program = program;
  p.fixups = fixups;
  p.gfx = gfx;
  p.layout = Sf2Layout(layout);
  p.pFlag = flag;
  return p;
}

// --- sf2 -------------------------------------------------------------------

constexpr CpsProgLoad kProgSf2[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsPair(0x80000, 4), CpsPair(0xC0000, 6)};
constexpr CpsGfxLoad kGfxSf2[] = {CpsW4(0, 8), CpsW4(0x200000, 12), CpsW4(0x400000, 16)};

constexpr CpsSetPlan Sf2(const CpsLayout& layout, int32_t* flag = nullptr) {
  return Sf2Plan(Sf2Sizes(0x100000, 20), kProgSf2, {}, kGfxSf2, layout, flag);
}
constexpr CpsSetPlan kSf2A = Sf2({.nLayer = 0x54, .nEnable = {0x08, 0x10, 0x02}, .nIdReg = 0x48, .nIdValue = 0x0407,
                                  .nPen = {0x52, 0x50, 0x4E, 0x4C}});
constexpr CpsSetPlan kSf2B = Sf2({.nLayer = 0x68, .nEnable = {0x02, 0x08, 0x20}, .nIdReg = 0x60, .nIdValue = 0x0005,
                                  .nPen = {0x6A, 0x6C, 0x6E, 0x70}});
constexpr CpsSetPlan kSf2C = Sf2({.nLayer = 0xDC, .nEnable = {0x10, 0x0A, 0x0A}, .nIdReg = 0xD0, .nIdValue = 0x0408,
                                  .nPen = {0xDA, 0xD8, 0xD6, 0xD4}});
constexpr CpsSetPlan kSf2D = Sf2({.nLayer = 0x42, .nEnable = {0x04, 0x22, 0x22}, .nIdReg = 0x4E, .nIdValue = 0x0405,
                                  .nPen = {0x44, 0x46, 0x48, 0x4A}});
constexpr CpsSetPlan kSf2E = Sf2({.nLayer = 0x52, .nEnable = {0x08, 0x30, 0x30}, .nIdReg = 0x5E, .nIdValue = 0x0404,
                                  .nPen = {0x54, 0x56, 0x58, 0x5A}});
constexpr CpsSetPlan kSf2F = Sf2({.nLayer = 0x62, .nEnable = {0x20, 0x04, 0x02}, .nIdReg = 0x6E, .nIdValue = 0x0403,
                                  .nPen = {0x64, 0x66, 0x68, 0x6A}});
constexpr CpsSetPlan kSf2G =
    Sf2({.nLayer = 0x6C, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0x60, .nIdValue = 0x0402}, &bCpsQuirkSf2jc);

// --- sf2ce -----------------------------------------------------------------

constexpr CpsLayout kCeLayoutA = {.nIdReg = 0x48, .nIdValue = 0x0407, .nPen = {0x68, 0x6A, 0x6C, 0x6E}};
constexpr CpsLayout kCeLayoutE = {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0, .nIdValue = 0,
                                  .nMul = {0x40, 0x42, 0x44, 0x46}, .nPen = {0x68, 0x6A, 0x6C, 0x6E}};
constexpr CpsLayout kCeLayoutG = {.nLayer = 0x54, .nEnable = {0xFF, 0xFF, 0xFF}, .nIdReg = 0, .nIdValue = 0,
                                  .nMul = {0x40, 0x42, 0x44, 0x46}, .nPen = {0x52, 0x50, 0x4E, 0x4C}};

constexpr CpsProgLoad kProgCeA[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsWord(0x100000, 2)};
constexpr CpsGfxLoad kGfxCe3[] = {CpsW4(0, 3), CpsW4(0x200000, 7), CpsW4(0x400000, 11)};
constexpr CpsGfxLoad kGfxCe4[] = {CpsW4(0, 4), CpsW4(0x200000, 8), CpsW4(0x400000, 12)};
constexpr CpsGfxLoad kGfxCe5[] = {CpsW4(0, 5), CpsW4(0x200000, 9), CpsW4(0x400000, 13)};
constexpr CpsGfxLoad kGfxCe9[] = {CpsW4(0, 9), CpsW4(0x200000, 13), CpsW4(0x400000, 17)};

// sf2accp2 writes the two halves of a NOP into two different words.
constexpr CpsFixup kFixCeB[] = {CpsPatchByte(0x11754, 0x4E), CpsPatchByte(0x11757, 0x71)};
constexpr CpsFixup kFixCeC[] = {CpsSwapFix(0, 0x100000), CpsPatch(0xE5464, 0x6012)};
constexpr CpsProgLoad kProgCeD[] = {CpsSwapped(0, 0), CpsSwapped(0x40000, 2), CpsSwapped(0x80000, 4),
                                    CpsSwapped(0xC0000, 6), CpsWord(0x100000, 8)};
constexpr CpsFixup kFixCeD[] = {CpsSwapFix(0, 0x100000), CpsPatch(0xE5332, 0x6014)};
constexpr CpsProgLoad kProgCeE[] = {CpsPair(0, 0), CpsPair(0x100000, 2), CpsPair(0x140000, 2)};
constexpr CpsFixup kFixCeE[] = {
    CpsPatch(0xE55CA, 0x4E71), CpsPatch(0xE55CC, 0x4E71), CpsPatch(0xE55CE, 0x4E71), CpsPatch(0xE55D0, 0x4E71),
    CpsPatch(0xE55D6, 0x4E71), CpsPatch(0xE55D8, 0x4E71), CpsPatch(0xE55DA, 0x4E71), CpsPatch(0xE55DE, 0x4E71),
    CpsPatch(0xE55E2, 0x4E71), CpsPatch(0xE55E4, 0x4E71), CpsPatch(0xE55E6, 0x4E71), CpsPatch(0xE55E8, 0x4E71),
    CpsPatch(0xE55BE, 0x4E71), CpsPatch(0xE55D0, 0x4E71), CpsPatch(0xE55D2, 0x4E71), CpsPatch(0xE55D4, 0x4E71)};
constexpr CpsProgLoad kProgCeF[] = {CpsSwapped(0, 0), CpsSwapped(0x100000, 2)};
constexpr CpsFixup kFixCeF[] = {CpsSwapFix(0, 0x140000)};
constexpr CpsProgLoad kProgCeG[] = {CpsPair(0, 0), CpsWord(0x100000, 2)};
constexpr CpsProgLoad kProgCeI[] = {CpsPair(0, 0), CpsPair(0x80000, 2), CpsWord(0x100000, 4)};

constexpr CpsSetPlan kCeA = Sf2Plan(Sf2Sizes(0x180000, 15), kProgCeA, {}, kGfxCe3, kCeLayoutA);
constexpr CpsSetPlan kCeB = Sf2Plan(Sf2Sizes(0x180000, 15), kProgCeA, kFixCeB, kGfxCe3, kCeLayoutA);
constexpr CpsSetPlan kCeC = Sf2Plan(Sf2Sizes(0x180000, 15), kProgCeA, kFixCeC, kGfxCe3, kCeLayoutA);
constexpr CpsSetPlan kCeD = Sf2Plan(Sf2Sizes(0x180000, 21), kProgCeD, kFixCeD, kGfxCe9, kCeLayoutA);
constexpr CpsSetPlan kCeE =
    Sf2Plan(Sf2Sizes(0x180000, 16), kProgCeE, kFixCeE, kGfxCe4, kCeLayoutE, &bCpsQuirkSf2Hack);
constexpr CpsSetPlan kCeF =
    Sf2Plan(Sf2Sizes(0x140000, 16), kProgCeF, kFixCeF, kGfxCe4, kCeLayoutE, &bCpsQuirkSf2Hack);
constexpr CpsSetPlan kCeG = Sf2Plan(Sf2Sizes(0x180000, 15), kProgCeG, {}, kGfxCe3, kCeLayoutG, &bCpsQuirkSf2Hack);
constexpr CpsSetPlan kCeH = Sf2Plan(Sf2Sizes(0x180000, 15), kProgCeG, {}, kGfxCe3, kCeLayoutE, &bCpsQuirkSf2Hack);
constexpr CpsSetPlan kCeI = Sf2Plan(Sf2Sizes(0x180000, 17), kProgCeI, {}, kGfxCe5, kCeLayoutE, &bCpsQuirkSf2Hack);

constexpr CpsSetKind kCe = {.pFrame = CpsFrameSf2ce};

template <const auto& Roms, const CpsSetPlan& Plan>
constexpr CpsSetRoles Sf2Roles() {
  return CpsRolesOf<Roms, CpsPart<kSf2Inputs>, CpsPart<kSf2Dips>, Plan>();
}
template <const auto& Roms, const CpsSetPlan& Plan>
constexpr CpsSetRoles Sf2jRoles() {
  return CpsRolesOf<Roms, CpsPart<kSf2Inputs>, CpsPart<kSf2jDips>, Plan>();
}
template <const auto& Roms, const CpsSetPlan& Plan>
constexpr CpsSetRoles CeRoles() {
  return CpsRolesOf<Roms, CpsPart<kSf2ceInputs>, CpsPart<kSf2ceDips>, Plan>();
}
template <const auto& Roms, const CpsSetPlan& Plan>
constexpr CpsSetRoles CejRoles() {
  return CpsRolesOf<Roms, CpsPart<kSf2ceInputs>, CpsPart<kSf2cejDips>, Plan>();
}
template <const auto& Roms, const CpsSetPlan& Plan>
constexpr CpsSetRoles HackRoles() {
  return CpsRolesOf<Roms, CpsPart<kSf2HackInputs>, CpsPart<kSf2ceDips>, Plan>();
}

}  // namespace

int CpsFrameSf2ce() {
  nCpsCyclesPerFrame = 116666;
  CpsFrameCps1();
  nCpsCyclesPerFrame = 0;
  return 0;
}

// clang-format off
constinit const EmuDriver kSets[] = {
    CpsDriver({"sf2", "Street Fighter II - The World Warrior (World 910214)", nullptr, "1991", 2},
        Sf2Roles<kCpsRoms_sf2, kSf2A>()),
    CpsDriver({"sf2ua", "Street Fighter II - The World Warrior (US 910206)", "sf2", "1991", 2},
        Sf2Roles<kCpsRoms_sf2ua, kSf2A>()),
    CpsDriver({"sf2ub", "Street Fighter II - The World Warrior (US 910214)", "sf2", "1991", 2},
        Sf2Roles<kCpsRoms_sf2ub, kSf2A>()),
    CpsDriver({"sf2ud", "Street Fighter II - The World Warrior (US 910318)", "sf2", "1991", 2},
        Sf2Roles<kCpsRoms_sf2ud, kSf2B>()),
    CpsDriver({"sf2ue", "Street Fighter II - The World Warrior (US 910228)", "sf2", "1991", 2},
        CpsRolesOf<kCpsRoms_sf2ue, CpsPart<kSf2ueInputs>, CpsPart<kSf2ueDips>, kSf2C>()),
    CpsDriver({"sf2uf", "Street Fighter II - The World Warrior (US 910411)", "sf2", "1991", 2},
        Sf2Roles<kCpsRoms_sf2uf, kSf2D>()),
    CpsDriver({"sf2ui", "Street Fighter II - The World Warrior (US 910522)", "sf2", "1991", 2},
        Sf2Roles<kCpsRoms_sf2ui, kSf2E>()),
    CpsDriver({"sf2j", "Street Fighter II - The World Warrior (Japan 911210)", "sf2", "1991", 2},
        Sf2jRoles<kCpsRoms_sf2j, kSf2F>()),
    CpsDriver({"sf2ja", "Street Fighter II - The World Warrior (Japan 910214)", "sf2", "1991", 2},
        Sf2jRoles<kCpsRoms_sf2ja, kSf2A>()),
    CpsDriver({"sf2jc", "Street Fighter II - The World Warrior (Japan 910306)", "sf2", "1991", 2},
        Sf2jRoles<kCpsRoms_sf2jc, kSf2G>()),

    CpsDriver({"sf2ce", "Street Fighter II - Champion Edition (World)", nullptr, "1992", 2},
        CeRoles<kCpsRoms_sf2ce, kCeA>(), kCe),
    CpsDriver({"sf2cej", "Street Fighter II - Champion Edition (Japan)", "sf2ce", "1992", 2},
        CejRoles<kCpsRoms_sf2cej, kCeA>(), kCe),
    CpsDriver({"sf2ceua", "Street Fighter II - Champion Edition (US rev A)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2ceua, kCeA>(), kCe),
    CpsDriver({"sf2ceub", "Street Fighter II - Champion Edition (US rev B)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2ceub, kCeA>(), kCe),
    CpsDriver({"sf2accp2", "Street Fighter II - Champion Edition (Hack - Accelerator Pt.II)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2accp2, kCeB>(), kCe),
    CpsDriver({"sf2rb", "Street Fighter II - Champion Edition (Hack - Rainbow set 1)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2rb, kCeC>(), kCe),
    CpsDriver({"sf2rb2", "Street Fighter II - Champion Edition (Hack - Rainbow set 2)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2rb2, kCeD>(), kCe),
    CpsDriver({"sf2red", "Street Fighter II - Champion Edition (Hack - Red Wave)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2red, kCeA>(), kCe),
    CpsDriver({"sf2v004", "Street Fighter II - Champion Edition (Hack - V004)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2v004, kCeA>(), kCe),
    CpsDriver({"sf2t", "Street Fighter II - Hyper Fighting (US)", "sf2ce", "1992", 2},
        CeRoles<kCpsRoms_sf2t, kCeA>(), kCe),
    CpsDriver({"sf2tj", "Street Fighter II Turbo - Hyper Fighting (Japan)", "sf2ce", "1992", 2},
        CejRoles<kCpsRoms_sf2tj, kCeA>(), kCe),
    CpsDriver({"sf2yyc", "Street Fighter II - Champion Edition (Hack - YYC)", "sf2ce", "1992", 2},
        HackRoles<kCpsRoms_sf2yyc, kCeE>(), kCe),
    CpsDriver({"kouryu", "Street Fighter II - Champion Edition (Hack - kouryu)", "sf2ce", "1992", 2},
        HackRoles<kCpsRoms_kouryu, kCeF>(), kCe),
    CpsDriver({"sf2m-4", "Street Fighter II - Champion Edition (Hack - M-4)", "sf2ce", "1992", 2},
        CpsRolesOf<kCpsRoms_sf2m_4, CpsPart<kSf2HackInputs>, CpsPart<kSf2cejDips>, kCeG>(), kCe),
    CpsDriver({"sf2m-5", "Street Fighter II - Champion Edition (Hack - M-5)", "sf2ce", "1992", 2},
        HackRoles<kCpsRoms_sf2m_5, kCeH>(), kCe),
    CpsDriver({"sf2m-6", "Street Fighter II - Champion Edition (Hack - M-6)", "sf2ce", "1992", 2},
        HackRoles<kCpsRoms_sf2m_6, kCeH>(), kCe),
    CpsDriver({"sf2m-7", "Street Fighter II - Champion Edition (Hack - M-7)", "sf2ce", "1992", 2},
        HackRoles<kCpsRoms_sf2m_7, kCeI>(), kCe),
};
// clang-format on

std::span<const EmuDriver> Cps1SetsSf2() { return kSets; }
