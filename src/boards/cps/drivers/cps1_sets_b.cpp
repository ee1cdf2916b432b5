// CPS1 sets on the CPS1 sound board, second half: nemo, pang3, pnickj, qad,
// qtono2, unsquad, varth, willow, ffight, ghouls, megaman, strider; and the
// CPS Changer set sfzch.
#include "boards/cps/drivers/cps1_lists.h"
#include "boards/cps/drivers/cps1_roms_gen.h"
#include "boards/cps/drivers/cps1_sets.h"

namespace {

// Input blocks used as first index into CpsInputBits. Player 1 takes kCpsB001 and player 2
// kCpsB000, so the block numbers run against the player numbers; swapping them would hand each
// player the other's controls.
constexpr uint8_t P1 = kCpsB001, P2 = kCpsB000, Sys = kCpsB018;

// K is deduced from both name lists at once, so the two players must be given the same number of
// button names or the call does not compile. Three names per list give K = 3.
template <std::size_t K>
constexpr auto Pads12(const char* const (&p1)[K], const char* const (&p2)[K]) {
  // Player 1's rows come first and player 2's follow. The order matters because the DIP tables are
  // tied to a row position that depends on how many rows precede the DIP rows.
  return EmuKitCat(CpsPad(1, Sys, P1, p1), CpsPad(2, Sys, P2, p2));
}

// Builds the plan most sets share: sound program, then two sample ROMs, directly after the program
// and graphics ROMs. The caller passes the index of the sound ROM, which must equal the number of
// ROMs the two load lists use. The spans do not own their entries, so the load lists have to be
// objects that outlive the plan, as the namespace-scope arrays below do. A set that departs from
// the shared values copies the result and overwrites fields.
constexpr CpsSetPlan Oki(int32_t program, int32_t gfx, int sound, std::span<const CpsProgLoad> prog,
                         std::span<const CpsGfxLoad> gfxLoads, const CpsLayout& layout, int32_t* flag = nullptr) {
  // Value initialisation leaves each field not assigned below at its default, which also lets the
  // function run in a constant expression.
  CpsSetPlan p{};
  p.nProgramSize = program;
  p.nGfxSize = gfx;
  // Default size of the sound program area. qtono2 and megaman replace it after the call.
  p.nSoundSize = 0x10000;
  p.nOkiSize = 0x40000;
  p.nSoundRom = sound;
  // Samples are expected right behind the sound ROM. With sound = 9 the two sample ROMs are 10 and
  // 11, so a ROM list in another order would load the wrong data here.
  p.nSampleRom = sound + 1;
  p.nSampleCount = 2;
  p.program = prog;
  p.gfx = gfxLoads;
  p.layout = layout;
  // Address of a global switch for a game's special behaviour, or null when the set has none.
  // Taking the address of a global is a constant expression, so the plan can still be built at
  // compile time.
  p.pFlag = flag;
  return p;
}

// The second argument is a ROM index. A pair uses two ROMs and a word load one, so this list takes
// ROMs 0 to 4: pairs at 0 and 0x40000, then a single ROM filling 0x80000 to 0xFFFFF. Graphics
// therefore start at index 5.
constexpr CpsProgLoad kProg4x128k512k[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsWord(0x80000, 4)};
// Four pairs spaced 0x40000 apart fill 0x100000 bytes from ROMs 0 to 7, so the next free index is
// 8.
constexpr CpsProgLoad kProg8x128k[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsPair(0x80000, 4), CpsPair(0xC0000, 6)};
// Two single ROMs, 0x80000 bytes apart, give the same 0x100000 total as the lists above but leave
// index 2 as the next free one.
constexpr CpsProgLoad kProgWords2[] = {CpsWord(0, 0), CpsWord(0x80000, 1)};
// One group of four ROMs, 5 to 8, for sets whose program uses kProg4x128k512k or another five-ROM
// list. The sound ROM is then 9.
constexpr CpsGfxLoad kGfxW4At5[] = {CpsW4(0, 5)};
// Designated initialisers must follow the order in which CpsLayout declares its members, here and
// in the other layouts below; members left out take their defaults.
constexpr CpsLayout kLayoutPlain = {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nPen = {0x68, 0x6A, 0x6C, 0x6E}};
// Sets the four pen registers and leaves the layer and enable values at the CpsLayout defaults.
// ghouls, megaman and sfzch use it, so a change to those defaults reaches all three.
constexpr CpsLayout kPensOnly = {.nPen = {0x68, 0x6A, 0x6C, 0x6E}};

// nemo, willow and strider bind references to this one object, so editing a name or adding a row
// here changes all three games and would also call for new row positions in their DIP tables.
constexpr auto kAttackJumpFire3 =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump", "P1 Fire 3"}, {"P2 Attack", "P2 Jump", "P2 Fire 3"}), kCpsSystemRows,
           kCpsDipRows);

// --- nemo ------------------------------------------------------------------

constexpr auto& kNemoInputs = kAttackJumpFire3;
// The 21 is tied to the input list: it is the count of rows ahead of the DIP rows for two pads
// with three buttons and three system rows. Each setting must stay inside its mask, so coin B uses
// 0x38, the 0x07 field moved up three bits. The zero defaults select "Very Easy (3)" and "Medium";
// the pattern 0x08 of "Life" has no label.
constexpr auto kNemoDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("A Side", kDipA, 0x07), CpsCoin8("B Side", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Game Level", kDipB, 0x07,
           {{"Very Easy (3)", 0}, {"Easy (4)", 1}, {"Easy (5)", 2}, {"Normal (6)", 3}, {"Difficult (7)", 4},
            {"Difficult (8)", 5}, {"Difficult (9)", 6}, {"Very Difficult (a)", 7}}),
    EmuKitDip("Life", kDipB, 0x18, {{"Minimum", 0x18}, {"Medium", 0x00}, {"Maximum", 0x10}}),
    EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Freeze", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10),
    EmuKitOffOn("Sound", kDipC, 0x20), EmuKitOffOn("Continue", kDipC, 0x40)));
// ROMs 0 to 4 are program, 5 to 8 graphics, 9 sound, 10 and 11 samples. This layout also names an
// ID register, 0x4E, and the value 0x0405 for it, which the other layouts here leave unset. Both
// nemo and nemoj use the plan.
constexpr CpsSetPlan kNemoA = Oki(0x100000, 0x200000, 9, kProg4x128k512k, kGfxW4At5,
                                  {.nLayer = 0x42, .nEnable = {0x04, 0x22, 0x22}, .nIdReg = 0x4E, .nIdValue = 0x0405,
                                   .nPen = {0x44, 0x46, 0x48, 0x4A}});

// --- pang3 -----------------------------------------------------------------

constexpr auto kPang3Inputs =
    EmuKitCat(Pads12({"P1 Shot 1", "P1 Shot 2"}, {"P2 Shot 1", "P2 Shot 2"}), kCpsSystemRows, kCpsDipCRow);
// The input list carries a single DIP row, for switch C, so just one default is supplied, in place
// of the three given to the other games.
constexpr auto kPang3Dips = EmuKitDipsAt<17>(EmuKitCat(CpsDipDefaultC(0), EmuKitOffOn("Freeze", kDipC, 0x08)));
// The group starts at ROM 2, after the two program words, and uses two ROMs, which is why the
// sound ROM below is 4.
constexpr CpsGfxLoad kGfxPang3[] = {CpsS2(2)};
// pang3j's program is stored encoded; its decoding terms are not known, so
// the set loads as pang3 does and is not marked working.
constexpr CpsSetPlan kPang3A = [] {
  // Oki has no parameter for the less common fields, so a lambda called on the spot adjusts its
  // result. The variable is constexpr, so the whole body runs at compile time and the finished
  // plan is constant. The same pattern recurs for the other sets that override fields.
  CpsSetPlan p = Oki(0x100000, 0x800000, 4, kProgWords2, kGfxPang3, kLayoutPlain, &bCpsEepromPort);
  p.bFastSoundIrq = true;
  return p;
}();

// --- pnickj ----------------------------------------------------------------

constexpr auto kPnickjInputs =
    EmuKitCat(Pads12({"P1 Turn 1", "P1 Turn 2"}, {"P2 Turn 1", "P2 Turn 2"}), kCpsSystemRows, kCpsDipRows);
// With two buttons per player there are two rows fewer than in the three-button lists, hence 19
// and not 21. "Vs. Play Mode" holds its choice in the top two bits, and the number of games is
// twice that choice plus one: 0x80 is choice 2, so 5 games.
constexpr auto kPnickjDips = EmuKitDipsAt<19>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07),
    EmuKitDip("Chuter Mode", kDipA, 0x08, {{"1 Chuter", 0x00}, {"2 Chuter", 0x08}}),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Easiest", 0}, {"Very Easy", 1}, {"Easy", 2}, {"Normal", 3}, {"Hard", 4}, {"Very Hard", 5}, {"Hardest", 6},
            {"Master Level", 7}}),
    EmuKitDip("Vs. Play Mode", kDipB, 0xC0,
           {{"1 Game  Match", 0x00}, {"3 Games Match", 0x40}, {"5 Games Match", 0x80}, {"7 Games Match", 0xC0}}),
    EmuKitOffOn("Stop Mode", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOn("Demo Sound", kDipC, 0x20),
    EmuKitOffOn("Continue", kDipC, 0x40)));
// A single pair from ROMs 0 and 1, so graphics begin at index 2. It covers the first 0x40000 bytes
// of a program area declared as 0x100000.
constexpr CpsProgLoad kProgPnickj[] = {CpsPair(0, 0)};
// Two groups of eight ROMs, 2 to 9 and 10 to 17, with the second placed 0x100000 further on. That
// makes 18 the sound ROM.
constexpr CpsGfxLoad kGfxPnickj[] = {CpsN8(0, 2), CpsN8(0x100000, 10)};
constexpr CpsSetPlan kPnickjA = Oki(0x100000, 0x200000, 18, kProgPnickj, kGfxPnickj, kLayoutPlain);

// --- qad -------------------------------------------------------------------

constexpr auto kQadInputs = EmuKitCat(CpsQuizPad(1, Sys, P1), CpsQuizPad(2, Sys, P2),
                                   std::array{CpsServiceRow(), CpsResetRow(), CpsDiagRow()}, kCpsDipRows);
// Row position 15 reflects the shorter quiz pads. Some patterns have no label: 0x01, 0x06 and 0x07
// in "Difficulty", and five of the eight in "Initial Vitality". The zero defaults therefore land
// on labelled settings, "Very Easy" and "5".
constexpr auto kQadDips = EmuKitDipsAt<15>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07), EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Very Easy", 0x00}, {"Easy", 0x02}, {"Normal", 0x03}, {"Hard", 0x04}, {"Very Hard", 0x05}}),
    EmuKitDip("Wisdom of Enemy", kDipB, 0x18, {{"Low", 0x00}, {"Normal", 0x08}, {"High", 0x10}, {"Brilliant", 0x18}}),
    EmuKitDip("Initial Vitality", kDipB, 0xE0, {{"1", 0x80}, {"2", 0x60}, {"5", 0x00}}), EmuKitOffOn("Free Play", kDipC, 0x04),
    EmuKitOffOn("Stop", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOnReversed("Demo Sound", kDipC, 0x20),
    EmuKitOffOnReversed("Continue", kDipC, 0x40)));
// qadj needs its own table because the same bits carry other meanings. For "Initial Vitality",
// 0x60 reads as "2" in qad but "1" here, and 0x00 is "3" where qad has "5". There is also no
// "Wisdom of Enemy" row.
constexpr auto kQadjDips = EmuKitDipsAt<15>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07), EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Very Easy", 0x00}, {"Easy", 0x02}, {"Normal", 0x03}, {"Hard", 0x04}, {"Very Hard", 0x05}}),
    EmuKitDip("Initial Vitality", kDipB, 0xE0, {{"1", 0x60}, {"2", 0xA0}, {"3", 0x00}}), EmuKitOffOn("Free Play", kDipC, 0x04),
    EmuKitOffOn("Stop", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOn("Demo Sound", kDipC, 0x20),
    EmuKitOffOnReversed("Continue", kDipC, 0x40)));
constexpr CpsProgLoad kProgQadA[] = {CpsPair(0, 0), CpsPair(0x40000, 2)};
// Eight ROMs, 4 to 11, behind the two program pairs, so the sound ROM is 12.
constexpr CpsGfxLoad kGfxQadA[] = {CpsN8(0, 4)};
// Four ROMs, 2 to 5, behind two program words, so qadj has its sound ROM at 6.
constexpr CpsGfxLoad kGfxQadB[] = {CpsW4(0, 2)};
// The four zeros in nMul are written out so that they hold whatever default CpsLayout gives the
// member. kQadB fills the same member with register numbers, so the two plans cannot swap layouts,
// although both raise the same quirk flag.
constexpr CpsSetPlan kQadA = Oki(0x100000, 0x200000, 12, kProgQadA, kGfxQadA,
                                 {.nLayer = 0x6C, .nEnable = {0x14, 0x02, 0x14}, .nMul = {0, 0, 0, 0}}, &bCpsQuirkQad);
constexpr CpsSetPlan kQadB =
    Oki(0x100000, 0x200000, 6, kProgWords2, kGfxQadB,
        {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nMul = {0x40, 0x42, 0x44, 0x46}}, &bCpsQuirkQad);

// --- qtono2 ----------------------------------------------------------------

constexpr auto kQtono2Inputs = EmuKitCat(CpsQuizPad(1, Sys, P1), CpsQuizPad(2, Sys, P2), kCpsSystemRows, kCpsDipRows);
// "Difficulty" is not in numeric order: 0x00 is "Normal", 0x01 to 0x03 get easier and 0x04 to 0x07
// harder, so zero defaults give the middle setting. "Initial Vitality" is the three-bit choice
// minus two, wrapping at eight: 0xE0 is choice 7 and gives 5, while 0x00 wraps round to 6.
// Patterns 0x20 and 0x40 have no label.
constexpr auto kQtono2Dips = EmuKitDipsAt<15>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07), EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Very Easy", 0x03}, {"Easy 2", 0x02}, {"Easy 1", 0x01}, {"Normal", 0x00}, {"Difficult 1", 0x04},
            {"Difficult 2", 0x05}, {"Difficult 3", 0x06}, {"Very Difficult", 0x07}}),
    EmuKitDip("Initital Vitality", kDipB, 0xE0,
           {{"1", 0x60}, {"2", 0x80}, {"3", 0xA0}, {"4", 0xC0}, {"5", 0xE0}, {"6", 0x00}}),
    kCpsStopTail));
// ROMs 8 to 11 fill the first 0x200000 bytes and 12 to 15 the second, after eight program ROMs.
// The sound ROM is therefore 16.
constexpr CpsGfxLoad kGfxQtono2[] = {CpsW4(0, 8), CpsW4(0x200000, 12)};
constexpr CpsSetPlan kQtono2A = [] {
  CpsSetPlan p = Oki(0x100000, 0x400000, 16, kProg8x128k, kGfxQtono2,
                     {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nMul = {0x40, 0x42, 0x44, 0x46},
                      .nPen = {0x68, 0x6A, 0x6C, 0x6E}});
  // Half the size Oki sets for the sound program.
  p.nSoundSize = 0x8000;
  return p;
}();

// --- unsquad ---------------------------------------------------------------

constexpr auto kUnsquadInputs =
    EmuKitCat(Pads12({"P1 Shot", "P1 Special", "P1 Fire 3"}, {"P2 Shot", "P2 Special", "P2 Fire 3"}), kCpsSystemRows,
           kCpsDipRows);
// "Continue" is spelled out with EmuKitDip because its labels are "No" and "Yes", which the off/on
// helper does not offer as arguments.
constexpr auto kUnsquadDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin7("Coin A", kDipA, 0x07), CpsCoin7("Coin B", kDipA, 0x38),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Super Easy", 0}, {"Very Easy", 1}, {"Easy", 2}, {"Normal", 3}, {"Difficult", 4}, {"Very Difficult", 5},
            {"Super Difficult", 6}, {"Ultra Super Difficult", 7}}),
    EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Stop", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10),
    EmuKitOffOn("Demo Sound", kDipC, 0x20), EmuKitDip("Continue", kDipC, 0x40, {{"No", 0x00}, {"Yes", 0x40}})));
// Shared by unsquad and area88. It keeps the common five program and four graphics ROMs but has
// its own enable masks and a code pair for scroll 3.
constexpr CpsSetPlan kUnsquadA = [] {
  CpsSetPlan p = Oki(0x100000, 0x200000, 9, kProg4x128k512k, kGfxW4At5,
                     {.nLayer = 0x66, .nEnable = {0x20, 0x10, 0x08}, .nPen = {0x68, 0x6A, 0x6C, 0x6E},
                      .nScroll3Codes = {1, 0xFFFF}});
  // There is one sample ROM here, index 10, so both the area and the count are halved. The two
  // must change together: a count of 2 would ask for a ROM past the samples this plan describes.
  p.nOkiSize = 0x20000;
  p.nSampleCount = 1;
  return p;
}();

// --- varth -----------------------------------------------------------------

constexpr auto kVarthInputs =
    EmuKitCat(Pads12({"P1 Shot", "P1 Bomb", "P1 Fire 3"}, {"P2 Shot", "P2 Bomb", "P2 Fire 3"}), kCpsSystemRows,
           kCpsDipRows);
// "Lives" matches its stored value for 1 and 2, but 0x00 means three lives and 0x03 means four, so
// the zero default gives three.
constexpr auto kVarthDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin A", kDipA, 0x07), CpsCoin8("Coin B", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Easiest", 0}, {"Easy 1", 1}, {"Easy 2", 2}, {"Normal", 3}, {"Difficult", 4}, {"Very Difficult", 5},
            {"Hard", 6}, {"Hardest", 7}}),
    EmuKitDip("Bonus Life", kDipB, 0x18,
           {{"600k and every 1400k", 0x00}, {"600k, 2000k and every 4500k", 0x08}, {"1200k, 3500k", 0x10},
            {"2000k only", 0x18}}),
    EmuKitDip("Lives", kDipC, 0x03, {{"1", 0x01}, {"2", 0x02}, {"3", 0x00}, {"4", 0x03}}),
    EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Stop", kDipC, 0x08), EmuKitOffOn("Flip Screen", kDipC, 0x10),
    EmuKitOffOn("Demo Sound", kDipC, 0x20), EmuKitOffOn("Continue", kDipC, 0x40)));
// Shared by kVarthA and kVarthC, whose ROMs are divided differently; a change here affects varth
// and varthu but not varthj.
constexpr CpsLayout kVarthLayoutA = {.nLayer = 0x6E, .nEnable = {0x02, 0x0C, 0x0C}, .nPen = {0x66, 0x70, 0x68, 0x62}};
constexpr CpsGfxLoad kGfxVarthA[] = {CpsW4(0, 8)};
// The first half of the program is one ROM and the second half two pairs, five ROMs in all. The
// addresses still add up to 0x100000, and graphics start at index 5, as kGfxW4At5 expects.
constexpr CpsProgLoad kProgVarthC[] = {CpsWord(0, 0), CpsPair(0x80000, 1), CpsPair(0xC0000, 3)};
constexpr CpsSetPlan kVarthA = Oki(0x100000, 0x200000, 12, kProg8x128k, kGfxVarthA, kVarthLayoutA, &bCpsQuirkVarth);
// Loads exactly as kVarthA does, but varthj needs other layer, enable, multiply and pen registers.
// The quirk flag is common to all three varth plans.
constexpr CpsSetPlan kVarthB = Oki(0x100000, 0x200000, 12, kProg8x128k, kGfxVarthA,
                                   {.nLayer = 0x60, .nEnable = {0x20, 0x06, 0x06}, .nMul = {0x4E, 0x4C, 0x4A, 0x48},
                                    .nPen = {0x6E, 0x6C, 0x6A, 0x68}},
                                   &bCpsQuirkVarth);
constexpr CpsSetPlan kVarthC = Oki(0x100000, 0x200000, 9, kProgVarthC, kGfxW4At5, kVarthLayoutA, &bCpsQuirkVarth);

// --- willow ----------------------------------------------------------------

constexpr auto& kWillowInputs = kAttackJumpFire3;
// The zero defaults give "Normal" game level, two players and three lives, since 0x00 is not the
// lowest step in those rows. "Life" uses bits 0x0C: 0x04 is four lives, 0x08 five, and 0x0C goes
// back to two.
constexpr auto kWillowDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin7("A Side", kDipA, 0x07), CpsCoin7("B Side", kDipA, 0x38),
    EmuKitDip("Table Type", kDipA, 0xC0, {{"Upright 1P", 0x00}, {"Upright 2P", 0x40}, {"Cocktail", 0xC0}}),
    EmuKitDip("Game Level", kDipB, 0x07,
           {{"Very Easy", 0x03}, {"Easy 2", 0x02}, {"Easy 1", 0x01}, {"Normal", 0x00}, {"Difficult 1", 0x04},
            {"Difficult 2", 0x05}, {"Difficult 3", 0x06}, {"Very Difficult", 0x07}}),
    EmuKitDip("Nando Speed", kDipB, 0x18, {{"Normal", 0x00}, {"Slow", 0x08}, {"Fast", 0x10}, {"Very Fast", 0x18}}),
    EmuKitOffOn("Stage Magic Continue", kDipB, 0x80),
    EmuKitDip("Player", kDipC, 0x03, {{"1 Player", 0x01}, {"2 Players", 0x00}, {"3 Players", 0x02}, {"4 Players", 0x03}}),
    EmuKitDip("Life", kDipC, 0x0C, {{"2", 0x0C}, {"3", 0x00}, {"4", 0x04}, {"5", 0x08}}), EmuKitOffOn("Screen", kDipC, 0x10),
    EmuKitOffOnReversed("Sound", kDipC, 0x20), EmuKitOffOnReversed("Continue", kDipC, 0x40)));
// Four ROMs, 5 to 8, fill the first 0x200000 bytes; eight more, 9 to 16, go in from there. The
// sound ROM is then 17.
constexpr CpsGfxLoad kGfxWillow[] = {CpsW4(0, 5), CpsN8(0x200000, 9)};
// nGfxBase moves the middle entry to 0x200000, exactly where the second graphics group is loaded,
// and CpsKeep leaves the other two alone. If that load address changes, this base has to follow
// it.
constexpr CpsSetPlan kWillowA = Oki(0x100000, 0x300000, 17, kProg4x128k512k, kGfxWillow,
                                    {.nLayer = 0x70, .nEnable = {0x20, 0x10, 0x08}, .nPen = {0x6E, 0x6C, 0x6A, 0x68},
                                     .nGfxBase = {CpsKeep, 0x200000, CpsKeep}});

// --- ffight ----------------------------------------------------------------

constexpr auto kFfightInputs =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump", "P1 Special"}, {"P2 Attack", "P2 Jump", "P2 Special"}), kCpsSystemRows,
           kCpsDipRows);
// Both difficulty labels are the stored choice plus one, so 0x10 in the two-bit "Difficulty 2"
// field is choice 2 and reads "03". "Lives" is rotated: 0x00 is two lives, 0x01 three, 0x02 four,
// and 0x03 one.
constexpr auto kFfightDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"01", 0}, {"02", 1}, {"03", 2}, {"04", 3}, {"05", 4}, {"06", 5}, {"07", 6}, {"08", 7}}),
    EmuKitDip("Difficulty 2", kDipB, 0x18, {{"01", 0x00}, {"02", 0x08}, {"03", 0x10}, {"04", 0x18}}),
    EmuKitDip("Bonus Life", kDipB, 0x60,
           {{"100k", 0x00}, {"200k", 0x20}, {"100k and every 200k", 0x40}, {"None", 0x60}}),
    EmuKitDip("Lives", kDipC, 0x03, {{"1", 0x03}, {"2", 0x00}, {"3", 0x01}, {"4", 0x02}}), kCpsFreezeTail));
// Unlike kUnsquadA, which gives a code pair for scroll 3 alone, this sets one for scroll 2 as
// well. ffight and ffightj share the layout.
constexpr CpsLayout kFfightLayoutA = {.nLayer = 0x6E, .nEnable = {0x02, 0x0C, 0x0C}, .nPen = {0x66, 0x70, 0x68, 0x72},
                                      .nScroll2Codes = {1, 0xFFFF}, .nScroll3Codes = {1, 0xFFFF}};
// Sixteen smaller ROMs, 5 to 12 and 13 to 20, cover the 0x200000 bytes that four ROMs cover in
// kGfxW4At5.
constexpr CpsGfxLoad kGfxFfightC[] = {CpsN8(0, 5), CpsN8(0x100000, 13)};
constexpr CpsSetPlan kFfightA = Oki(0x100000, 0x200000, 9, kProg4x128k512k, kGfxW4At5, kFfightLayoutA);
// Same ROM arrangement as kFfightA with a different register layout. The code pairs are repeated
// because this layout is a separate object and takes nothing from kFfightLayoutA.
constexpr CpsSetPlan kFfightB = Oki(0x100000, 0x200000, 9, kProg4x128k512k, kGfxW4At5,
                                    {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nPen = {0x68, 0x6A, 0x6C, 0x6E},
                                     .nScroll2Codes = {1, 0xFFFF}, .nScroll3Codes = {1, 0xFFFF}});
// The twelve additional graphics ROMs push the sound ROM from 9 to 21; the layout stays that of
// ffight.
constexpr CpsSetPlan kFfightC = Oki(0x100000, 0x200000, 21, kProg4x128k512k, kGfxFfightC, kFfightLayoutA);

// --- ghouls ----------------------------------------------------------------

constexpr auto kGhoulsInputs = EmuKitCat(Pads12({"P1 Fire", "P1 Jump"}, {"P2 Fire", "P2 Jump"}),
                                      std::array{CpsDiagRow(), CpsResetRow(), CpsServiceRow()}, kCpsDipRows);
// "Freeze" is on switch B at 0x80 here, not on switch C as in nemo. With zero defaults the game
// starts at "Normal", three lives and the "30k, 60k and every 70k" bonus.
constexpr auto kGhoulsDips = EmuKitDipsAt<19>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitDip("Cabinet", kDipA, 0xC0, {{"Upright 1 Player", 0x00}, {"Upright 2 Players", 0x40}, {"Cocktail", 0x80}}),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Easier", 0x03}, {"Very Easy", 0x02}, {"Easy", 0x01}, {"Normal", 0x00}, {"Difficult", 0x04},
            {"Hard", 0x05}, {"Very Hard", 0x06}, {"Hardest", 0x07}}),
    EmuKitDip("Bonus Life", kDipB, 0x30,
           {{"10k, 30k and every 30k", 0x10}, {"20k, 50k and every 70k", 0x20}, {"30k, 60k and every 70k", 0x00},
            {"40k, 70k and every 80k", 0x30}}),
    EmuKitOffOn("Freeze", kDipB, 0x80), EmuKitDip("Lives", kDipC, 0x03, {{"3", 0x00}, {"4", 0x01}, {"5", 0x02}, {"6", 0x03}}),
    EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOnReversed("Demo Sound", kDipC, 0x20),
    EmuKitOffOnReversed("Continue", kDipC, 0x40)));
// Applies to the upper 0x80000 bytes of the program, the range that kProg4x128k512k fills from the
// single ROM 4. The pairs in the lower half are outside it.
constexpr CpsFixup kFixGhouls[] = {CpsSwapFix(0x80000, 0x80000)};
// ROMs 5 to 8, 9 to 16 and 17 to 24. The last two groups sit 0x80000 apart, so their ROMs are
// smaller than those in pnickj's groups of eight, and together they end at 0x300000, the size in
// the plan.
constexpr CpsGfxLoad kGfxGhouls[] = {CpsW4(0, 5), CpsN8(0x200000, 9), CpsN8(0x280000, 17)};
constexpr CpsSetPlan kGhoulsA = [] {
  CpsSetPlan p = Oki(0x100000, 0x300000, 25, kProg4x128k512k, kGfxGhouls, kPensOnly, &bCpsQuirkGhouls);
  p.fixups = kFixGhouls;
  // ghouls has no sample ROMs, so the area and the count are both cleared; the sound ROM, 25, is
  // the last one the plan uses.
  p.nOkiSize = 0;
  p.nSampleCount = 0;
  return p;
}();

// --- megaman ---------------------------------------------------------------

constexpr auto kMegamanInputs =
    EmuKitCat(Pads12({"P1 Fire", "P1 Jump", "P1 Select"}, {"P2 Fire", "P2 Jump", "P2 Select"}),
           std::array{CpsDiagRow(), CpsServiceRow(), CpsResetRow()}, kCpsDipRows);
// The second default is for switch B: 0x05 has 0x01 in the "Difficulty" bits and 0x04 in the
// "Start Time" bits, which selects "2 Normal" in both. Switch A packs its coin settings into one
// five-bit field; values above 0x12 have no label, and free play is an entry in that list, not a
// bit of its own.
constexpr auto kMegamanDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0x00, 0x05, 0x00),
    EmuKitDip("Coin Mode", kDipA, 0x1F,
           {{"1 Coin  1 Credit", 0x00}, {"1 Coin  2 Credits", 0x01}, {"1 Coin  3 Credits", 0x02},
            {"1 Coin  4 Credits", 0x03}, {"1 Coin  5 Credits", 0x04}, {"1 Coin  6 Credits", 0x05},
            {"1 Coin  7 Credits", 0x06}, {"1 Coin  8 Credits", 0x07}, {"1 Coin  9 Credits", 0x08},
            {"2 Coins 1 Credit", 0x09}, {"3 Coins 1 Credit", 0x0A}, {"4 Coins 1 Credit", 0x0B},
            {"5 Coins 1 Credit", 0x0C}, {"6 Coins 1 Credit", 0x0D}, {"7 Coins 1 Credit", 0x0E},
            {"8 Coins 1 Credit", 0x0F}, {"9 Coins 1 Credit", 0x10}, {"2 Coins Start 1 Coin Continue", 0x11},
            {"Free Play", 0x12}}),
    EmuKitDip("Chute Type", kDipA, 0x60, {{"1 Chute Single", 0x40}, {"2 Chutes Single", 0x00}, {"2 Chutes Multi", 0x20}}),
    EmuKitOffOnReversed("Continue", kDipC, 0x04), EmuKitDip("Monitor", kDipC, 0x01, {{"Normal", 0x00}, {"Flip", 0x01}}),
    EmuKitOffOnReversed("Demo Sounds", kDipC, 0x20),
    EmuKitDip("Difficulty", kDipB, 0x03, {{"1 Easy", 0x00}, {"2 Normal", 0x01}, {"3 Hard", 0x02}, {"4 Very Hard", 0x03}}),
    EmuKitDip("Start Time", kDipB, 0x0C, {{"1 Easy", 0x00}, {"2 Normal", 0x04}, {"3 Hard", 0x08}, {"4 Very Hard", 0x0C}}),
    EmuKitDip("Voice", kDipB, 0x40, {{"Off", 0x00}, {"Normal", 0x40}})));
// Three single ROMs of 0x80000 bytes, which is why the plan's program size is 0x180000.
constexpr CpsProgLoad kProgWords3[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsWord(0x100000, 2)};
// Four groups of four ROMs, 3 to 18, each 0x200000 after the last, fill the 0x800000 graphics area
// and leave 19 for sound.
constexpr CpsGfxLoad kGfxMegaman[] = {CpsW4(0, 3), CpsW4(0x200000, 7), CpsW4(0x400000, 11), CpsW4(0x600000, 15)};
constexpr CpsSetPlan kMegamanA = [] {
  CpsSetPlan p = Oki(0x180000, 0x800000, 19, kProgWords3, kGfxMegaman, kPensOnly);
  // Twice the size Oki sets for the sound program.
  p.nSoundSize = 0x20000;
  p.bFastSoundIrq = true;
  return p;
}();

// --- strider ---------------------------------------------------------------

constexpr auto& kStriderInputs = kAttackJumpFire3;
// Watch two bits on switch C: here 0x04 is "Freeze" and 0x08 "Free Play", the reverse of nemo.
// "Player" is the stored value plus three, so the zero default gives 3.
constexpr auto kStriderDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("A Side", kDipA, 0x07), CpsCoin8("B Side", kDipA, 0x38),
    EmuKitDip("Table Type", kDipA, 0xC0, {{"Upright 1P", 0x00}, {"Upright 2P", 0x40}, {"Cocktail", 0x80}}),
    EmuKitDip("Game Level", kDipB, 0x07,
           {{"1", 0x03}, {"2", 0x02}, {"3", 0x01}, {"4", 0x00}, {"5", 0x04}, {"6", 0x05}, {"7", 0x06}, {"8", 0x07}}),
    EmuKitDip("Bonus", kDipB, 0x30, {{"20k, 60k", 0x20}, {"30k, 60k", 0x30}, {"20k, 40k, 60k", 0x00}, {"30k, 50k, 70k", 0x10}}),
    EmuKitDip("Player", kDipC, 0x03, {{"3", 0x00}, {"4", 0x01}, {"5", 0x02}, {"6", 0x03}}), EmuKitOffOn("Freeze", kDipC, 0x04),
    EmuKitOffOn("Free Play", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOnReversed("Sound", kDipC, 0x20),
    EmuKitOffOnReversed("Continue", kDipC, 0x40)));
// The first and third graphics bases move to 0x200000, where both strider load lists put their
// second group. nStarEnable adds enable masks that no other layout here sets.
constexpr CpsLayout kStriderLayout = {.nStarEnable = {0x10, 0x20}, .nPen = {0x68, 0x6A, 0x6C, 0x6E},
                                      .nGfxBase = {0x200000, CpsKeep, 0x200000}};
// ROMs 5 to 8 and 9 to 12, up to 0x400000. The sound ROM is 13.
constexpr CpsGfxLoad kGfxStriderA[] = {CpsW4(0, 5), CpsW4(0x200000, 9)};
// The same two addresses as kGfxStriderA, but three indexes lower because the program takes two
// ROMs, not five.
constexpr CpsGfxLoad kGfxStriderB[] = {CpsW4(0, 2), CpsW4(0x200000, 6)};
constexpr CpsSetPlan kStriderA = [] {
  // The graphics loads end at 0x400000, so the size leaves 0x2000 bytes beyond them.
  CpsSetPlan p = Oki(0x100000, 0x402000, 13, kProg4x128k512k, kGfxStriderA, kStriderLayout);
  // Names ROM 5, the first graphics ROM, so that ROM is listed both as tiles and as the star
  // source. The index depends on the program list and must move with it.
  p.nStarRom = 5;
  return p;
}();
constexpr CpsSetPlan kStriderB = [] {
  CpsSetPlan p = Oki(0x100000, 0x408000, 10, kProgWords2, kGfxStriderB, kStriderLayout);
  // The first graphics ROM again, which is index 2 in this arrangement.
  p.nStarRom = 2;
  return p;
}();

// --- sfzch (CPS Changer) ---------------------------------------------------

// A Changer pad: pause (no configuration name) and start on the system
// block, four buttons on the pad, buttons 5 and 6 on the system block.
constexpr auto ChangerPad(int p, uint8_t pad, const char* pause, const char* const (&buttons)[6]) {
  const auto bit = [](uint8_t block, int b) { return &CpsInputBits[block][b]; };
  // Zero-based player number, used to interleave both players on the system block. Player 1 takes
  // bits 0, 2, 4 and 6 and player 2 bits 1, 3, 5 and 7, so all eight are used and none is shared.
  // For player 2, s is 1: button 5 is bit 1, pause bit 3, start bit 5 and button 6 bit 7.
  const int s = p - 1;
  // Pause is added as a separate row ahead of the player's keys, giving twelve controls per pad.
  return EmuKitCat(EmuInputInfo{pause, EmuInputDigital, bit(Sys, 2 + s), ""},
                   EmuKitPlayer(p, {{EmuKeyStart, bit(Sys, 4 + s)},
                                    {EmuKeyUp, bit(pad, 3)},
                                    {EmuKeyDown, bit(pad, 2)},
                                    {EmuKeyLeft, bit(pad, 1)},
                                    {EmuKeyRight, bit(pad, 0)},
                                    {EmuKeyButton1, bit(pad, 4), buttons[0]},
                                    {EmuKeyButton2, bit(pad, 5), buttons[1]},
                                    {EmuKeyButton3, bit(pad, 6), buttons[2]},
                                    {EmuKeyButton4, bit(pad, 7), buttons[3]},
                                    {EmuKeyButton5, bit(Sys, s), buttons[4]},
                                    {EmuKeyButton6, bit(Sys, 6 + s), buttons[5]}}));
}

// There are no DIP, diagnostic or service rows. The driver entry matches this by using
// CpsRolesNoDips, so no row position has to be kept in step here.
constexpr auto kSfzchInputs = EmuKitCat(
    ChangerPad(1, P1, "P1 Pause",
               {"P1 Low Punch", "P1 Mid Punch", "P1 High Punch", "P1 Low Kick", "P1 Mid Kick", "P1 High Kick"}),
    ChangerPad(2, P2, "P2 Pause",
               {"P2 Low Punch", "P2 Mid Punch", "P2 High Punch", "P2 Low Kick", "P2 Mid Kick", "P2 High Kick"}),
    CpsResetRow());
// Four single ROMs, 0 to 3, fill the full 0x200000 program area.
constexpr CpsProgLoad kProgSfzch[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsWord(0x100000, 2), CpsWord(0x180000, 3)};
// ROMs 4 to 19 in four groups; the sound ROM is 20.
constexpr CpsGfxLoad kGfxSfzch[] = {CpsW4(0, 4), CpsW4(0x200000, 8), CpsW4(0x400000, 12), CpsW4(0x600000, 16)};
constexpr CpsSetPlan kSfzchA = [] {
  CpsSetPlan p = Oki(0x200000, 0x800000, 20, kProgSfzch, kGfxSfzch, kPensOnly);
  p.nGen = 3;
  p.bFastSoundIrq = true;
  return p;
}();

// Used by varth and varthj. varthu needs a manufacturer as well, so it writes out its own kind and
// repeats bVertical; a change here does not reach it.
constexpr CpsSetKind kVertical = {.bVertical = true};
// pang3j repeats these two values because it also clears bWorking, so the two places must be kept
// equal.
constexpr CpsSetKind kMitchell = {.nHardware = 0x01030000, .szManufacturer = "Mitchell"};

}  // namespace

// clang-format off
constinit const EmuDriver kSets[] = {
    CpsDriver({"nemo", "Nemo (World)", nullptr, "1990", 2},
        CpsRolesOf<kCpsRoms_nemo, CpsPart<kNemoInputs>, CpsPart<kNemoDips>, kNemoA>()),
    CpsDriver({"nemoj", "Nemo (Japan)", "nemo", "1990", 2},
        CpsRolesOf<kCpsRoms_nemoj, CpsPart<kNemoInputs>, CpsPart<kNemoDips>, kNemoA>()),

    CpsDriver({"pang3", "Pang! 3 (Euro)", nullptr, "1995", 2},
        CpsRolesOf<kCpsRoms_pang3, CpsPart<kPang3Inputs>, CpsPart<kPang3Dips>, kPang3A>(), kMitchell),
    CpsDriver({"pang3j", "Pang! 3 (Japan)", "pang3", "1995", 2},
        CpsRolesOf<kCpsRoms_pang3j, CpsPart<kPang3Inputs>, CpsPart<kPang3Dips>, kPang3A>(),
        {.bWorking = false, .nHardware = 0x01030000, .szManufacturer = "Mitchell"}),

    CpsDriver({"pnickj", "Pnickies (Japan)", nullptr, "1994", 2},
        CpsRolesOf<kCpsRoms_pnickj, CpsPart<kPnickjInputs>, CpsPart<kPnickjDips>, kPnickjA>(),
        {.szManufacturer = "Compile (Capcom license)"}),

    CpsDriver({"qad", "Quiz & Dragons (US)", nullptr, "1992", 2},
        CpsRolesOf<kCpsRoms_qad, CpsPart<kQadInputs>, CpsPart<kQadDips>, kQadA>()),
    CpsDriver({"qadj", "Quiz & Dragons (Japan)", "qad", "1992", 2},
        CpsRolesOf<kCpsRoms_qadj, CpsPart<kQadInputs>, CpsPart<kQadjDips>, kQadB>()),

    CpsDriver({"qtono2", "Quiz Tonosama no Yabou 2 Zenkoku-ban (Japan)", nullptr, "1995", 2},
        CpsRolesOf<kCpsRoms_qtono2, CpsPart<kQtono2Inputs>, CpsPart<kQtono2Dips>, kQtono2A>()),

    CpsDriver({"unsquad", "U.N. Squadron (US)", nullptr, "1989", 2},
        CpsRolesOf<kCpsRoms_unsquad, CpsPart<kUnsquadInputs>, CpsPart<kUnsquadDips>, kUnsquadA>()),
    CpsDriver({"area88", "Area 88 (Japan)", "unsquad", "1989", 2},
        CpsRolesOf<kCpsRoms_area88, CpsPart<kUnsquadInputs>, CpsPart<kUnsquadDips>, kUnsquadA>()),

    CpsDriver({"varth", "Varth - Operation Thunderstorm (World)", nullptr, "1992", 2},
        CpsRolesOf<kCpsRoms_varth, CpsPart<kVarthInputs>, CpsPart<kVarthDips>, kVarthA>(), kVertical),
    CpsDriver({"varthj", "Varth - Operation Thunderstorm (Japan)", "varth", "1992", 2},
        CpsRolesOf<kCpsRoms_varthj, CpsPart<kVarthInputs>, CpsPart<kVarthDips>, kVarthB>(), kVertical),
    CpsDriver({"varthu", "Varth - Operation Thunderstorm (US)", "varth", "1992", 2},
        CpsRolesOf<kCpsRoms_varthu, CpsPart<kVarthInputs>, CpsPart<kVarthDips>, kVarthC>(),
        {.bVertical = true, .szManufacturer = "Capcom (Romstar license)"}),

    CpsDriver({"willow", "Willow (Japan, English)", nullptr, "1989", 2},
        CpsRolesOf<kCpsRoms_willow, CpsPart<kWillowInputs>, CpsPart<kWillowDips>, kWillowA>()),
    CpsDriver({"willowj", "Willow (Japan, Japanese)", "willow", "1989", 2},
        CpsRolesOf<kCpsRoms_willowj, CpsPart<kWillowInputs>, CpsPart<kWillowDips>, kWillowA>()),

    CpsDriver({"ffight", "Final Fight (World)", nullptr, "1989", 2},
        CpsRolesOf<kCpsRoms_ffight, CpsPart<kFfightInputs>, CpsPart<kFfightDips>, kFfightA>()),
    CpsDriver({"ffightu", "Final Fight (US)", "ffight", "1989", 2},
        CpsRolesOf<kCpsRoms_ffightu, CpsPart<kFfightInputs>, CpsPart<kFfightDips>, kFfightB>()),
    CpsDriver({"ffightj", "Final Fight (Japan)", "ffight", "1989", 2},
        CpsRolesOf<kCpsRoms_ffightj, CpsPart<kFfightInputs>, CpsPart<kFfightDips>, kFfightC>()),

    CpsDriver({"ghouls", "Ghouls'n Ghosts (World)", nullptr, "1988", 2},
        CpsRolesOf<kCpsRoms_ghouls, CpsPart<kGhoulsInputs>, CpsPart<kGhoulsDips>, kGhoulsA>()),
    CpsDriver({"ghoulsu", "Ghouls'n Ghosts (US)", "ghouls", "1988", 2},
        CpsRolesOf<kCpsRoms_ghoulsu, CpsPart<kGhoulsInputs>, CpsPart<kGhoulsDips>, kGhoulsA>()),
    CpsDriver({"daimakai", "Dai Makai-Mura (Japan)", "ghouls", "1988", 2},
        CpsRolesOf<kCpsRoms_daimakai, CpsPart<kGhoulsInputs>, CpsPart<kGhoulsDips>, kGhoulsA>()),

    CpsDriver({"megaman", "Mega Man - The Power Battle (Asia)", nullptr, "1995", 2},
        CpsRolesOf<kCpsRoms_megaman, CpsPart<kMegamanInputs>, CpsPart<kMegamanDips>, kMegamanA>()),
    CpsDriver({"rockmanj", "Rockman - The Power Battle (Japan)", "megaman", "1995", 2},
        CpsRolesOf<kCpsRoms_rockmanj, CpsPart<kMegamanInputs>, CpsPart<kMegamanDips>, kMegamanA>()),

    CpsDriver({"strider", "Strider (US)", nullptr, "1989", 2},
        CpsRolesOf<kCpsRoms_strider, CpsPart<kStriderInputs>, CpsPart<kStriderDips>, kStriderA>()),
    CpsDriver({"striderj", "Strider Hiryu (Japan set 1)", "strider", "1989", 2},
        CpsRolesOf<kCpsRoms_striderj, CpsPart<kStriderInputs>, CpsPart<kStriderDips>, kStriderB>()),
    CpsDriver({"stridrja", "Strider Hiryu (Japan set 2)", "strider", "1989", 2},
        CpsRolesOf<kCpsRoms_stridrja, CpsPart<kStriderInputs>, CpsPart<kStriderDips>, kStriderA>()),

    CpsDriver({"sfzch", "Street Fighter Zero (CPS Changer)", nullptr, "1995", 2},
        CpsRolesNoDips<kCpsRoms_sfzch, CpsPart<kSfzchInputs>, kSfzchA>(),
        {.nHardware = 0x01040000, .szSystem = "CPS Changer"}),
};
// clang-format on

std::span<const EmuDriver> Cps1SetsB() { return kSets; }
