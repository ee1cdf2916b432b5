// CPS1 sets on the QSound-style sound board: dino, punisher, slammast, wof.
// Their sound programs are decoded at start by the family's decoder, right
// after the sound ROM is loaded.
#include "boards/cps/drivers/cps1_lists.h"
#include "boards/cps/drivers/cps1_roms_gen.h"
#include "boards/cps/drivers/cps1_sets.h"
#include "boards/cps/sound/cps_zdecode.h"

namespace {

constexpr uint8_t P1 = kCpsB001, P2 = kCpsB000, Sys = kCpsB018;

// The QSound-style board: 0x40000 of sound program (room for both decoded
// images), the sound program at ROM snd and count sample ROMs of 512 K after it.
constexpr CpsSetPlan Qs(int32_t program, int32_t gfx, int32_t samples, int snd, int (*decode)(), int count,
                        std::span<const CpsProgLoad> prog, std::span<const CpsGfxLoad> gfxLoads,
                        const CpsLayout& layout, int32_t* flag = nullptr) {
  CpsSetPlan p{};
  p.nProgramSize = program;
  p.nGfxSize = gfx;
  p.nSoundSize = 0x40000;
  p.nQsndSize = samples;
  p.nSoundRom = snd;
  p.pDecode = decode;
  p.nSampleRom = snd + 1;
  p.nSampleCount = count;
  p.program = prog;
  p.gfx = gfxLoads;
  p.layout = layout;
  p.pFlag = flag;
  return p;
}

// "Freeze" alone on Dip C, placed on the row of Dip C.
template <int32_t DipCRow>
constexpr auto kFreezeDips = EmuKitDipsAt<DipCRow - 2>(EmuKitCat(CpsDipDefaultC(0), EmuKitOffOn("Freeze", kDipC, 0x08)));
template <int32_t DipCRow>
constexpr auto kFreezeReversedDips =
    EmuKitDipsAt<DipCRow - 2>(EmuKitCat(CpsDipDefaultC(0), EmuKitOffOnReversed("Freeze", kDipC, 0x08)));

constexpr auto ThreeAttackJump(uint8_t p3Block) {
  return EmuKitCat(CpsPad(1, Sys, P1, {"P1 Attack", "P1 Jump"}), CpsPad(2, Sys, P2, {"P2 Attack", "P2 Jump"}),
                CpsPad(3, 0, p3Block, {"P3 Attack", "P3 Jump"}));
}

// --- dino ------------------------------------------------------------------

constexpr auto kDinoInputs = EmuKitCat(ThreeAttackJump(kCpsBC001), kCpsSystemRows, kCpsDipCRow);
constexpr auto kDinohInputs = EmuKitCat(ThreeAttackJump(kCpsB177), kCpsSystemRows, kCpsDipCRow);
constexpr auto kDinoDips = kFreezeDips<27>;

constexpr CpsLayout kDinoLayout = {.nLayer = 0x4A, .nEnable = {0x16, 0x16, 0x16}, .nIdReg = 0, .nIdValue = 0,
                                   .nMul = {0, 0, 0, 0}, .nPen = {0x4C, 0x4E, 0x40, 0x42}};
constexpr CpsProgLoad kProgWords3[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsWord(0x100000, 2)};
constexpr CpsProgLoad kProgDinoh[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsWord(0x100000, 2), CpsWord(0x180000, 3)};
constexpr CpsFixup kFixDinoh[] = {CpsPatch(0xAACF4, 0x4E71)};
constexpr CpsProgLoad kProgKl2d[] = {CpsWord(0, 0), CpsWord(0x100000, 1)};
constexpr CpsGfxLoad kGfxW4At3[] = {CpsW4(0, 3), CpsW4(0x200000, 7)};
constexpr CpsGfxLoad kGfxW4At4[] = {CpsW4(0, 4), CpsW4(0x200000, 8)};
constexpr CpsGfxLoad kGfxKl2d[] = {CpsQ(2)};

constexpr CpsSetPlan kDinoA =
    Qs(0x180000, 0x400000, 0x200000, 11, CpsZDecodeDino, 4, kProgWords3, kGfxW4At3, kDinoLayout);
constexpr CpsSetPlan kDinoB = [] {
  CpsSetPlan p = Qs(0x200000, 0x400000, 0x200000, 12, CpsZDecodeDino, 4, kProgDinoh, kGfxW4At4,
                    {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0, .nIdValue = 0, .nMul = {0, 0, 0, 0},
                     .nPen = {0x68, 0x6A, 0x6C, 0x6E}},
                    &bCpsQuirkDinoh);
  p.fixups = kFixDinoh;
  return p;
}();
constexpr CpsSetPlan kDinoC = Qs(0x200000, 0x400000, 0x200000, 4, CpsZDecodeDino, 4, kProgKl2d, kGfxKl2d, kDinoLayout);

// --- punisher --------------------------------------------------------------

constexpr auto kPunisherInputs = EmuKitCat(CpsPad(1, Sys, P1, {"P1 Attack", "P1 Jump"}),
                                        CpsPad(2, Sys, P2, {"P2 Attack", "P2 Jump"}), kCpsSystemRows, kCpsDipCRow);
constexpr auto kPunisherDips = kFreezeDips<19>;
constexpr CpsLayout kPunisherLayout = {.nLayer = 0x52, .nEnable = {0x04, 0x02, 0x20}, .nIdReg = 0x4E,
                                       .nIdValue = 0x0C00, .nMul = {0, 0, 0, 0}, .nPen = {0x54, 0x56, 0x48, 0x4A}};
constexpr CpsProgLoad kProgPunisher[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsPair(0x80000, 4), CpsPair(0xC0000, 6),
                                         CpsWord(0x100000, 8)};
constexpr CpsGfxLoad kGfxPunisher[] = {CpsW4(0, 9), CpsW4(0x200000, 13)};
constexpr CpsSetPlan kPunisherA =
    Qs(0x180000, 0x400000, 0x200000, 17, CpsZDecodePunisher, 4, kProgPunisher, kGfxPunisher, kPunisherLayout);
constexpr CpsSetPlan kPunisherB =
    Qs(0x180000, 0x400000, 0x200000, 11, CpsZDecodePunisher, 4, kProgWords3, kGfxW4At3, kPunisherLayout);

// --- slammast --------------------------------------------------------------

constexpr auto kSlammastInputs = EmuKitCat(
    CpsPad(1, Sys, P1, {"P1 Attack", "P1 Jump", "P1 Pin"}), CpsPad(2, Sys, P2, {"P2 Attack", "P2 Jump", "P2 Pin"}),
    CpsPadRows<2, 1>(3, 0, kCpsBC001, {"P3 Attack", "P3 Jump"}, {{{"P3 Pin", kCpsB001, 7}}}),
    CpsPadRows<2, 1>(4, 0, kCpsBC003, {"P4 Attack", "P4 Jump"}, {{{"P4 Pin", kCpsB000, 7}}}), kCpsSystemRows,
    kCpsDipCRow);
constexpr auto kSlammastDips = kFreezeReversedDips<39>;
constexpr CpsProgLoad kProgSlammastA[] = {CpsWord(0, 0), CpsPair(0x80000, 1), CpsPair(0xC0000, 3),
                                          CpsWord(0x100000, 5), CpsWord(0x180000, 6)};
constexpr CpsProgLoad kProgSlammastB[] = {CpsPair(0, 0),        CpsPair(0x40000, 2),   CpsPair(0x80000, 4),
                                          CpsPair(0xC0000, 6),  CpsWord(0x100000, 8), CpsWord(0x180000, 9)};
constexpr CpsGfxLoad kGfxSlammastA[] = {CpsW4(0, 7), CpsW4(0x200000, 11), CpsW4(0x400000, 15)};
constexpr CpsGfxLoad kGfxSlammastB[] = {CpsW4(0, 10), CpsW4(0x200000, 14), CpsW4(0x400000, 18)};
constexpr CpsSetPlan Slammast(CpsSetPlan p) {
  p.bSoundImage68k = true;
  return p;
}
constexpr CpsSetPlan kSlammastA = Slammast(Qs(0x200000, 0x600000, 0x400000, 19, CpsZDecodeSlammast, 8, kProgSlammastA,
                                              kGfxSlammastA,
                                              {.nLayer = 0x56, .nEnable = {0x04, 0x08, 0x10}, .nIdReg = 0x6E,
                                               .nIdValue = 0x0C01, .nMul = {0, 0, 0, 0}, .nPen = {0x40, 0x42, 0x68, 0x6A}},
                                              &bCpsQuirkSlammast));
constexpr CpsSetPlan kSlammastB = Slammast(Qs(0x200000, 0x600000, 0x400000, 22, CpsZDecodeSlammast, 8, kProgSlammastB,
                                              kGfxSlammastB,
                                              {.nLayer = 0x6A, .nEnable = {0x04, 0x08, 0x10}, .nIdReg = 0x5E,
                                               .nIdValue = 0x0C02, .nMul = {0, 0, 0, 0}, .nPen = {0x6C, 0x6E, 0x70, 0x72}},
                                              &bCpsQuirkSlammast));

// --- wof -------------------------------------------------------------------

constexpr auto kWofInputs = kDinoInputs;
// The hack reads its coins, starts and service inputs at 0x006 and player 3 at 0x007.
constexpr auto kWofhInputs =
    EmuKitCat(CpsPad(1, kCpsB006, P1, {"P1 Attack", "P1 Jump"}), CpsPad(2, kCpsB006, P2, {"P2 Attack", "P2 Jump"}),
           CpsPad(3, 0, kCpsB007, {"P3 Attack", "P3 Jump"}), CpsSystemRows(kCpsB006), kCpsDipCRow);
constexpr auto kWofDips = kFreezeReversedDips<27>;
constexpr CpsProgLoad kProgWof[] = {CpsWord(0, 0), CpsWord(0x80000, 1)};
constexpr CpsProgLoad kProgWofh[] = {CpsWord(0, 0)};
constexpr CpsFixup kFixWofh[] = {CpsPatch(0xF11EC, 0x4E71), CpsPatch(0xF11EE, 0x4E71), CpsPatch(0x5D890, 0x0C6D),
                                 CpsPatch(0x5D892, 0x9000), CpsPatch(0x5D894, 0xE3D2), CpsPatch(0x5D8E8, 0x0090),
                                 CpsPatch(0x5D8EA, 0x0000), CpsPatch(0x5D8F8, 0x0090), CpsPatch(0x5D8FA, 0x4000),
                                 CpsPatch(0x5D858, 0x6100), CpsPatch(0x5D85A, 0x01E6)};
constexpr CpsGfxLoad kGfxWof[] = {CpsW4(0, 2), CpsW4(0x200000, 6)};
constexpr CpsGfxLoad kGfxWofh[] = {CpsQ(1)};
constexpr CpsSetPlan kWofA = Qs(0x100000, 0x400000, 0x200000, 10, CpsZDecodeWof, 4, kProgWof, kGfxWof,
                                {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0, .nIdValue = 0,
                                 .nPen = {0x68, 0x6A, 0x6C, 0x6E}});
constexpr CpsSetPlan kWofB = Qs(0x100000, 0x400000, 0x200000, 10, CpsZDecodeWof, 4, kProgWof, kGfxWof,
                                {.nLayer = 0x62, .nEnable = {0x10, 0x08, 0x04}, .nIdReg = 0, .nIdValue = 0,
                                 .nMul = {0, 0, 0, 0}, .nPen = {0x64, 0x66, 0x68, 0x6A}});
constexpr CpsSetPlan kWofC = [] {
  CpsSetPlan p = Qs(0x100000, 0x400000, 0x200000, 3, CpsZDecodeWof, 4, kProgWofh, kGfxWofh,
                    {.nLayer = 0x60, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0, .nIdValue = 0,
                     .nPen = {0x68, 0x6A, 0x6C, 0x6E}});
  p.fixups = kFixWofh;
  return p;
}();

constexpr CpsSetKind kQs = {.nHardware = 0x01020000};
constexpr CpsSetKind QsKind(const char* comment) { return {.nHardware = 0x01020000, .szComment = comment}; }
constexpr CpsSetKind kSlam = {.szComment = nullptr};

}  // namespace

// clang-format off
constinit const EmuDriver kSets[] = {
    CpsDriver({"dino", "Cadillacs and Dinosaurs (World)", nullptr, "1993", 3},
        CpsRolesOf<kCpsRoms_dino, CpsPart<kDinoInputs>, CpsPart<kDinoDips>, kDinoA>(), kQs),
    CpsDriver({"dinoj", "Cadillacs Kyouryuu-Shinseiki (Japan)", "dino", "1993", 3},
        CpsRolesOf<kCpsRoms_dinoj, CpsPart<kDinoInputs>, CpsPart<kDinoDips>, kDinoA>(), kQs),
    CpsDriver({"dinou", "Cadillacs and Dinosaurs (US)", "dino", "1993", 3},
        CpsRolesOf<kCpsRoms_dinou, CpsPart<kDinoInputs>, CpsPart<kDinoDips>, kDinoA>(), kQs),
    CpsDriver({"dinoh", "Cadillacs and Dinosaurs (Hack)", "dino", "1993", 3},
        CpsRolesOf<kCpsRoms_dinoh, CpsPart<kDinohInputs>, CpsPart<kDinoDips>, kDinoB>(), kQs),
    CpsDriver({"kl2d", "Cadillacs and Dinosaurs (Hack2)", "dino", "1993", 3},
        CpsRolesOf<kCpsRoms_kl2d, CpsPart<kDinoInputs>, CpsPart<kDinoDips>, kDinoC>(), QsKind("Missing GFX, No Sound")),

    CpsDriver({"punisher", "The Punisher (World)", nullptr, "1993", 2},
        CpsRolesOf<kCpsRoms_punisher, CpsPart<kPunisherInputs>, CpsPart<kPunisherDips>, kPunisherA>(), kQs),
    CpsDriver({"punishru", "The Punisher (US)", "punisher", "1993", 2},
        CpsRolesOf<kCpsRoms_punishru, CpsPart<kPunisherInputs>, CpsPart<kPunisherDips>, kPunisherA>(), kQs),
    CpsDriver({"punishrj", "The Punisher (Japan)", "punisher", "1993", 2},
        CpsRolesOf<kCpsRoms_punishrj, CpsPart<kPunisherInputs>, CpsPart<kPunisherDips>, kPunisherB>(), kQs),

    CpsDriver({"slammast", "Saturday Night Slam Masters (World)", nullptr, "1993", 4},
        CpsRolesOf<kCpsRoms_slammast, CpsPart<kSlammastInputs>, CpsPart<kSlammastDips>, kSlammastA>(), kSlam),
    CpsDriver({"slammasu", "Saturday Night Slam Masters (US)", "slammast", "1993", 4},
        CpsRolesOf<kCpsRoms_slammasu, CpsPart<kSlammastInputs>, CpsPart<kSlammastDips>, kSlammastA>(), kSlam),
    CpsDriver({"mbomberj", "Muscle Bomber - The Body Explosion (Japan)", "slammast", "1993", 4},
        CpsRolesOf<kCpsRoms_mbomberj, CpsPart<kSlammastInputs>, CpsPart<kSlammastDips>, kSlammastA>(), kSlam),
    CpsDriver({"mbombrd", "Muscle Bomber Duo - Ultimate Team Battle (World)", "slammast", "1993", 4},
        CpsRolesOf<kCpsRoms_mbombrd, CpsPart<kSlammastInputs>, CpsPart<kSlammastDips>, kSlammastB>(), kSlam),
    CpsDriver({"mbombrdj", "Muscle Bomber Duo - Heat Up Warriors (Japan)", "slammast", "1993", 4},
        CpsRolesOf<kCpsRoms_mbombrdj, CpsPart<kSlammastInputs>, CpsPart<kSlammastDips>, kSlammastB>(), kSlam),

    CpsDriver({"wof", "Warriors of Fate (World)", nullptr, "1992", 3},
        CpsRolesOf<kCpsRoms_wof, CpsPart<kWofInputs>, CpsPart<kWofDips>, kWofA>(), kQs),
    CpsDriver({"wofa", "Sangokushi II (Asia)", "wof", "1992", 3},
        CpsRolesOf<kCpsRoms_wofa, CpsPart<kWofInputs>, CpsPart<kWofDips>, kWofA>(), kQs),
    CpsDriver({"wofu", "Warriors of Fate (US)", "wof", "1992", 3},
        CpsRolesOf<kCpsRoms_wofu, CpsPart<kWofInputs>, CpsPart<kWofDips>, kWofB>(), kQs),
    CpsDriver({"wofj", "Tenchi wo Kurau II - Sekiheki no Tatakai (Japan)", "wof", "1992", 3},
        CpsRolesOf<kCpsRoms_wofj, CpsPart<kWofInputs>, CpsPart<kWofDips>, kWofB>(), kQs),
    CpsDriver({"wofh", "Warriors of Fate (Hack)", "wof", "1992", 3},
        CpsRolesOf<kCpsRoms_wofh, CpsPart<kWofhInputs>, CpsPart<kWofDips>, kWofC>(),
        QsKind("Missing GFX, No Sound, Game crashes")),
};
// clang-format on

std::span<const EmuDriver> Cps1SetsQsound() { return kSets; }
