// CPS1 sets on the CPS1 sound board, first half: 1941, 3wonders, captcomm,
// cawing, cworld2j, dw, forgottn, knights, kod, mercs, msword, mtwins.
#include "boards/cps/drivers/cps1_lists.h"
#include "boards/cps/drivers/cps1_roms_gen.h"
#include "boards/cps/drivers/cps1_sets.h"

namespace {

// Builds the descriptors of one group of CPS1 sets at compile time and hands them out as a span
// through Cps1SetsA. Each game section makes an input list, a DIP list and one or more board
// plans; CpsRolesOf then binds these to a ROM table, and CpsDriver turns the result into an entry
// of kSets. Nothing is loaded here: a set's init passes its plan to CpsDrvInit. Sets that share a
// plan need their ROM tables in the same order, since plans name ROMs by index. DIP lists likewise
// depend on the row count of their input list.
constexpr uint8_t P1 = kCpsB001, P2 = kCpsB000, Sys = kCpsB018;

// Players 1 and 2 with the same button names.
template <std::size_t K>
constexpr auto Pads12(const char* const (&p1)[K], const char* const (&p2)[K]) {
  // K is deduced from both arrays, so the two players must have the same number of names or the
  // call does not compile. The result has 2 * (6 + K) rows: 16 for two buttons, 18 for three. The
  // EmuKitDipsAt numbers below count on this.
  return EmuKitCat(CpsPad(1, Sys, P1, p1), CpsPad(2, Sys, P2, p2));
}

// Sizes of the board with the CPS1 sound board: program, graphics, 64 K
// sound program, 256 K of samples from two ROMs.
constexpr CpsSetPlan Oki(int32_t program, int32_t gfx, int sound) {
  // Starting from the defaults leaves the generation at 1, the fix-ups empty, and the star ROM,
  // decoder and fast sound interrupt off. A set that needs one of these changes the finished plan,
  // as kForgottnA does.
  CpsSetPlan p{};
  p.nProgramSize = program;
  p.nGfxSize = gfx;
  p.nSoundSize = 0x10000;
  p.nOkiSize = 0x40000;
  p.nSoundRom = sound;
  // The sample ROMs must directly follow the sound program in the ROM table: with sound = 9 they
  // are ROMs 10 and 11.
  p.nSampleRom = sound + 1;
  p.nSampleCount = 2;
  return p;
}

constexpr CpsSetPlan With(CpsSetPlan p, std::span<const CpsProgLoad> program, std::span<const CpsGfxLoad> gfx,
                          const CpsLayout& layout, int32_t* flag = nullptr) {
  // The spans only point at the load tables, so these must outlive the plan; the constexpr arrays
  // at namespace scope do. The layout is copied. Leaving out the flag stores nullptr, so the init
  // has no quirk flag to set.
  p.program = program;
  p.gfx = gfx;
  p.layout = layout;
  p.pFlag = flag;
  return p;
}

// The common program layouts.
constexpr CpsProgLoad kProg4x128k512k[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsWord(0x80000, 4)};
// Pairs stand 0x40000 apart, so ROMs 0 to 7 fill 0x100000 bytes and the graphics of a set using
// this table start at ROM 8.
constexpr CpsProgLoad kProg8x128k[] = {CpsPair(0, 0), CpsPair(0x40000, 2), CpsPair(0x80000, 4), CpsPair(0xC0000, 6)};
// One even/odd pair covers the whole 0x100000 bytes, which leaves ROM 2 as the first graphics ROM.
constexpr CpsProgLoad kProg2x512k[] = {CpsPair(0, 0)};
// Also two ROMs, but each is a complete 16-bit image placed after the other, not interleaved.
// Exchanging this table with kProg2x512k would scramble the program although the ROM count
// matches.
constexpr CpsProgLoad kProgWords2[] = {CpsWord(0, 0), CpsWord(0x80000, 1)};

// --- 1941 ------------------------------------------------------------------

constexpr auto k1941Inputs = EmuKitCat(Pads12({"P1 Shot", "P1 Special"}, {"P2 Shot", "P2 Special"}), kCpsSystemRows,
                                    kCpsDipRows);
// 19 is the row of Dip A in k1941Inputs: two pads of 8 rows and 3 system rows come first, so Dip
// A, B and C are rows 19, 20 and 21. Adding a button or system row means changing this number.
// With all default bytes 0, each setting starts at its option of value 0, such as "1 Coin 1
// Credit" or "3 bars".
constexpr auto k1941Dips = EmuKitDipsAt<19>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"00 (Easier)", 0}, {"01", 1}, {"02", 2}, {"03", 3}, {"04", 4}, {"05", 5}, {"06", 6}, {"07 (Harder)", 7}}),
    EmuKitDip("Level Up Timer", kDipB, 0x18,
           {{"More Slowly", 0x00}, {"Slowly", 0x08}, {"Quickly", 0x10}, {"More Quickly", 0x18}}),
    EmuKitDip("Bullet's Speed", kDipB, 0x60, {{"Very Slow", 0x00}, {"Slow", 0x20}, {"Fast", 0x40}, {"Very Fast", 0x60}}),
    EmuKitDip("Initital Vitality", kDipB, 0x80, {{"3 bars", 0x00}, {"4 bars", 0x80}}), kCpsFreezeTail));
// Takes ROMs 5 to 8, between the last program ROM (4) and the sound ROM (9). The msword and mtwins
// plans use this table too, so a change here reaches three games.
constexpr CpsGfxLoad kGfx1941[] = {CpsW4(0, 5)};
// Fields left out of the layout take their CpsKeep defaults, so the multiply registers, graphics
// bases and scroll 2 window are not touched. The ID value 0x0005 splits into high byte 0x00 and
// low byte 0x05.
constexpr CpsSetPlan k1941A = With(Oki(0x100000, 0x200000, 9), kProg4x128k512k, kGfx1941,
                                   {.nLayer = 0x68, .nEnable = {0x02, 0x08, 0x20}, .nIdReg = 0x60, .nIdValue = 0x0005,
                                    .nPen = {0x6A, 0x6C, 0x6E, 0x70}, .nScroll3Codes = {0x400, 0x7FF}});

// --- 3wonders --------------------------------------------------------------

constexpr auto k3wondersInputs = EmuKitCat(Pads12({"P1 Button 1", "P1 Button 2"}, {"P2 Button 1", "P2 Button 2"}),
                                        kCpsSystemRows, kCpsDipRows);
// The common tail cannot be used here: "Puzzle Game Level" occupies Dip C bits 0x04 and 0x08,
// where the tail puts Free Play and Freeze. Freeze is on Dip A bit 0x80 instead, and the remaining
// switches are listed one by one.
constexpr auto k3wondersDips = EmuKitDipsAt<19>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40), EmuKitOffOn("Freeze", kDipA, 0x80),
    EmuKitDip("Action Lives", kDipB, 0x03, {{"1", 0x00}, {"2", 0x01}, {"3", 0x02}, {"5", 0x03}}),
    EmuKitDip("Action Game Level", kDipB, 0x0C, {{"Easy", 0x00}, {"Normal", 0x04}, {"Hard", 0x08}, {"Hardest", 0x0C}}),
    EmuKitDip("Shooting Lives", kDipB, 0x30, {{"1", 0x00}, {"2", 0x10}, {"3", 0x20}, {"5", 0x30}}),
    EmuKitDip("Shooting Game Level", kDipB, 0xC0, {{"Easy", 0x00}, {"Normal", 0x40}, {"Hard", 0x80}, {"Hardest", 0xC0}}),
    EmuKitDip("Puzzle Lives", kDipC, 0x03, {{"1", 0x00}, {"2", 0x01}, {"3", 0x02}, {"5", 0x03}}),
    EmuKitDip("Puzzle Game Level", kDipC, 0x0C, {{"Easy", 0x00}, {"Normal", 0x04}, {"Hard", 0x08}, {"Hardest", 0x0C}}),
    EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOn("Demo Sound", kDipC, 0x20), EmuKitOffOn("Continue", kDipC, 0x40)));
// ROMs 8 to 11 fill the first 0x200000 bytes and 12 to 15 the second, so the sound program is ROM
// 16.
constexpr CpsGfxLoad kGfx3wonders[] = {CpsW4(0, 8), CpsW4(0x200000, 12)};
// Only the middle graphics base changes, yet all three entries are written out: in a shorter list
// the missing elements would become 0, not CpsKeep, and 0 would count as a real base.
constexpr CpsSetPlan k3wondersA =
    With(Oki(0x100000, 0x400000, 16), kProg8x128k, kGfx3wonders,
         {.nLayer = 0x68, .nEnable = {0x20, 0x04, 0x08}, .nIdReg = 0x72, .nIdValue = 0x0800,
          .nMul = {0x4E, 0x4C, 0x4A, 0x48}, .nPen = {0x66, 0x64, 0x62, 0x60}, .nGfxBase = {CpsKeep, 0x200000, CpsKeep}},
         &bCpsQuirk3wonders);

// --- captcomm --------------------------------------------------------------

constexpr auto kCaptcommInputs =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump"}, {"P2 Attack", "P2 Jump"}), CpsPad(3, 0, kCpsB177, {"P3 Attack", "P3 Jump"}),
           CpsPad(4, 0, kCpsB179, {"P4 Attack", "P4 Jump"}), kCpsSystemRows, kCpsDipRows);
// Four pads of 8 rows plus 3 system rows put Dip A at row 35. Options are in display order, not
// value order: "Max Players" goes 0x80, 0x00, 0x40, 0xC0, so the default byte of 0 selects 2
// players, and "Lives" likewise starts at 2.
constexpr auto kCaptcommDips = EmuKitDipsAt<35>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Difficulty 1", kDipB, 0x07,
           {{"Very Easy", 0}, {"Easy 1", 1}, {"Easy 2", 2}, {"Normal", 3}, {"Difficult", 4}, {"Very Difficult", 5},
            {"Hard", 6}, {"Hardest", 7}}),
    EmuKitDip("Difficulty 2", kDipB, 0x18, {{"1", 0x00}, {"2", 0x08}, {"3", 0x10}, {"4", 0x18}}),
    EmuKitDip("Max Players", kDipB, 0xC0, {{"1", 0x80}, {"2", 0x00}, {"3", 0x40}, {"4", 0xC0}}),
    EmuKitDip("Lives", kDipC, 0x03, {{"1", 0x03}, {"2", 0x00}, {"3", 0x01}, {"4", 0x02}}), kCpsFreezeTail));
// Two word images fill the first 0x100000 bytes and the pair of ROMs 2 and 3 adds 0x40000 above
// them. This is why the plan asks for a program region of 0x140000.
constexpr CpsProgLoad kProgCaptcomm[] = {CpsWord(0, 0), CpsWord(0x80000, 1), CpsPair(0x100000, 2)};
constexpr CpsGfxLoad kGfxCaptcomm[] = {CpsW4(0, 4), CpsW4(0x200000, 8)};
// The second and third layers share the enable mask 0x12. There is no ID register, so nIdValue
// keeps its default and the engine's ID settings stay as allocated.
constexpr CpsSetPlan kCaptcommA = With(Oki(0x140000, 0x400000, 12), kProgCaptcomm, kGfxCaptcomm,
                                       {.nLayer = 0x60, .nEnable = {0x20, 0x12, 0x12}, .nMul = {0x46, 0x44, 0x42, 0x40},
                                        .nPen = {0x6E, 0x6C, 0x6A, 0x68}});

// --- cawing ----------------------------------------------------------------

constexpr auto kCawingInputs =
    EmuKitCat(Pads12({"P1 Shot", "P1 Special", "P1 Fire 3"}, {"P2 Shot", "P2 Special", "P2 Fire 3"}), kCpsSystemRows,
           kCpsDipRows);
// The bootleg reads its coins, starts and service inputs at 0x008.
constexpr auto kCawingbInputs = EmuKitCat(CpsPad(1, kCpsB008, P1, {"P1 Shot", "P1 Special", "P1 Fire 3"}),
                                       CpsPad(2, kCpsB008, P2, {"P2 Shot", "P2 Special", "P2 Fire 3"}),
                                       CpsSystemRows(kCpsB008), kCpsDipRows);
// Two pads of 9 rows and 3 system rows give 21. The bootleg's input list has the same shape and
// differs only in the block it reads, so both lists can use these DIPs. The last switches are
// spelled out because this game calls bit 0x20 "Sound", not "Demo Sound". "Game Level" offers five
// of its eight possible values; 1, 5 and 6 have no option.
constexpr auto kCawingDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Game Level", kDipB, 0x07,
           {{"Very Easy", 0x00}, {"Easy", 0x02}, {"Normal", 0x03}, {"Difficult", 0x04}, {"Very Difficult", 0x07}}),
    EmuKitDip("Nando Vital", kDipB, 0x18, {{"Easy", 0x08}, {"Normal", 0x00}, {"Difficult", 0x10}, {"Very Difficult", 0x18}}),
    EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Freeze", kDipC, 0x08), EmuKitOffOn("Flip", kDipC, 0x10),
    EmuKitOffOn("Sound", kDipC, 0x20), EmuKitOffOn("Continue", kDipC, 0x40)));
// Shared by all three cawing plans, which differ only in how program and graphics are divided into
// ROMs and therefore in their ROM indices.
constexpr CpsLayout kCawingLayout = {.nLayer = 0x4C, .nEnable = {0x10, 0x0A, 0x0A}, .nIdReg = 0x40, .nIdValue = 0x0406,
                                     .nPen = {0x4A, 0x48, 0x46, 0x44}};
constexpr CpsGfxLoad kGfxCawingA[] = {CpsW4(0, 5)};
// Each group takes eight ROMs and fills 0x100000 bytes: 8 to 15, then 16 to 23. The sound program
// of kCawingB is therefore ROM 24.
constexpr CpsGfxLoad kGfxCawingB[] = {CpsN8(0, 8), CpsN8(0x100000, 16)};
constexpr CpsGfxLoad kGfxCawingC[] = {CpsW4(0, 2)};
constexpr CpsSetPlan kCawingA = With(Oki(0x100000, 0x200000, 9), kProg4x128k512k, kGfxCawingA, kCawingLayout);
constexpr CpsSetPlan kCawingB = With(Oki(0x100000, 0x200000, 24), kProg8x128k, kGfxCawingB, kCawingLayout);
// The fewest ROMs of the three: program 0 and 1, graphics 2 to 5, sound 6, samples 7 and 8.
constexpr CpsSetPlan kCawingC = With(Oki(0x100000, 0x200000, 6), kProg2x512k, kGfxCawingC, kCawingLayout);

// --- cworld2j --------------------------------------------------------------

constexpr auto kCworld2jInputs = EmuKitCat(CpsQuizPad(1, Sys, P1), CpsQuizPad(2, Sys, P2), kCpsSystemRows, kCpsDipRows);
// Quiz pads have no direction rows, so each has 6 (coin, start, four answers), and 12 + 3 puts Dip
// A at row 15. "Players Life" values do not follow the number shown: 0x00 means 3 lives and 0x80
// means 1.
constexpr auto kCworld2jDips = EmuKitDipsAt<15>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07), EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitOffOn("Test", kDipA, 0x80), EmuKitDip("Game Level", kDipB, 0x07, {{"0", 0x00}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}}),
    EmuKitDip("Extend", kDipB, 0x18, {{"D", 0x18}, {"E", 0x08}, {"N", 0x00}}),
    EmuKitDip("Players Life", kDipB, 0xE0, {{"1", 0x80}, {"2", 0x60}, {"3", 0x00}, {"4", 0x40}, {"5", 0x20}}),
    kCpsStopTail));
constexpr CpsGfxLoad kGfxN8x2[] = {CpsN8(0, 8), CpsN8(0x100000, 16)};
// The zeros in nMul are stored as values. Leaving the field out would keep the engine's multiply
// registers instead, because only CpsKeep (-1) means "unchanged".
constexpr CpsSetPlan kCworld2jA = With(Oki(0x100000, 0x200000, 24), kProg8x128k, kGfxN8x2,
                                       {.nLayer = 0x60, .nEnable = {0x20, 0x14, 0x14}, .nMul = {0, 0, 0, 0},
                                        .nPen = {0x6E, 0x6C, 0x6A, 0x68}});

// --- dw --------------------------------------------------------------------

constexpr auto kDwInputs = EmuKitCat(Pads12({"P1 Attack Left", "P1 Attack Right", "P1 Special"},
                                         {"P2 Attack Left", "P2 Attack Right", "P2 Special"}),
                                  kCpsSystemRows, kCpsDipRows);
// The coin tables have seven options, so "4 Coins 1 Credit" is 6 here, or 0x30 once shifted into
// the 0x38 field, where CpsCoin8 uses 7. Free Play is on Dip A, and Freeze and Turbo Mode take the
// two lowest bits of Dip C, so the common tail does not fit.
constexpr auto kDwDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin7("Coin 1", kDipA, 0x07), CpsCoin7("Coin 2", kDipA, 0x38),
    EmuKitOffOn("Free Play", kDipA, 0x80),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Very Easy", 0x03}, {"Easy 2", 0x02}, {"Easy 1", 0x01}, {"Normal", 0x00}, {"Difficult 1", 0x04},
            {"Difficult 2", 0x05}, {"Difficult 3", 0x06}, {"Very Difficult", 0x07}}),
    EmuKitOffOn("Freeze", kDipC, 0x01), EmuKitOffOn("Turbo Mode", kDipC, 0x02), EmuKitOffOn("Flip", kDipC, 0x10),
    EmuKitOffOn("Demo Sound", kDipC, 0x20), EmuKitOffOn("Continue", kDipC, 0x40)));
// Four groups of eight ROMs, each 0x100000 bytes further on, cover 0x400000 bytes with ROMs 8 to
// 39. The sound program follows as ROM 40.
constexpr CpsGfxLoad kGfxDw[] = {CpsN8(0, 8), CpsN8(0x100000, 16), CpsN8(0x200000, 24), CpsN8(0x300000, 32)};
// The second and third graphics bases both point at the upper half of the region, while the first
// keeps the engine's value.
constexpr CpsSetPlan kDwA = With(Oki(0x100000, 0x400000, 40), kProg8x128k, kGfxDw,
                                 {.nLayer = 0x6C, .nEnable = {0x02, 0x04, 0x08}, .nPen = {0x6A, 0x68, 0x66, 0x64},
                                  .nGfxBase = {CpsKeep, 0x200000, 0x200000}});

// --- forgottn --------------------------------------------------------------

constexpr std::array<EmuInputInfo, 4> Dial(int p) {
  // Each player owns four consecutive bytes of nCpsDialInput: 0 to 3 for player 1, 4 to 7 for
  // player 2. Only 1 and 2 are valid, as every label below treats any other number as player 2.
  uint8_t* d = nCpsDialInput + (p - 1) * 4;
  // The bytes hold, in order, the analog movement, a constant speed, and the left and right keys.
  // CpsFireInfo counts from 0, so left and right are the player's second and third buttons; the
  // first is already the attack button of the pad block.
  return {{{p == 1 ? "P1 Turn" : "P2 Turn", EmuInputAnalog, d, p == 1 ? "p1 z-dial" : "p2 z-dial"},
           {p == 1 ? "P1 Turn speed" : "P2 Turn speed", EmuInputConstant, d + 1,
            p == 1 ? "p1 dial speed" : "p2 dial speed"},
           {p == 1 ? "P1 Turn left" : "P2 Turn left", EmuInputDigital, d + 2, CpsFireInfo(p, 1)},
           {p == 1 ? "P1 Turn right" : "P2 Turn right", EmuInputDigital, d + 3, CpsFireInfo(p, 2)}}};
}
constexpr auto kForgottnInputs = EmuKitCat(CpsPad(1, Sys, P1, {"P1 Attack"}), Dial(1), CpsPad(2, Sys, P2, {"P2 Attack"}),
                                        Dial(2), kCpsSystemRows, kCpsDipRows);
// Each player has 7 pad rows (one button) and 4 dial rows, so 22 + 3 puts Dip A at row 25. No
// setting uses Dip C, but its default record is still needed for the Dip C row of the input list.
// Flip and Demo Sound are on Dip A here, unlike in the other games of this group.
constexpr auto kForgottnDips = EmuKitDipsAt<25>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("Demo Sound", kDipA, 0x40), EmuKitOffOn("Flip", kDipA, 0x80), EmuKitOffOn("Service Mode", kDipB, 0x40),
    EmuKitOffOn("Freeze", kDipB, 0x80)));
constexpr CpsGfxLoad kGfxForgottn[] = {CpsW4(0, 5), CpsW4(0x200000, 9)};
constexpr CpsSetPlan kForgottnA = [] {
  // The graphics region is 0x2000 bytes larger than the 0x400000 bytes of tiles, which makes room
  // for the star data placed right behind them. The layout gives no layer register or layer masks,
  // so those stay as the engine set them.
  CpsSetPlan p = With(Oki(0x100000, 0x402000, 13), kProg4x128k512k, kGfxForgottn,
                      {.nStarEnable = {0x30, 0x30}, .nPen = {0x68, 0x6A, 0x6C, 0x6E}}, &bCpsQuirkForgottn);
  // Set after With because that helper takes no star ROM. The star data comes from ROMs 5 and 7,
  // which are also part of the first graphics group.
  p.nStarRom = 5;
  return p;
}();

// --- knights ---------------------------------------------------------------

constexpr auto kKnightsInputs =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump"}, {"P2 Attack", "P2 Jump"}), CpsPad(3, 0, kCpsB177, {"P3 Attack", "P3 Jump"}),
           kCpsSystemRows, kCpsDipRows);
// Three pads of 8 rows plus 3 system rows give 27. The two level settings encode their options
// differently: value 0 is "Easy 3" in "Level 1" but "Normal" in "Level 2", so the default byte of
// 0 selects both of these.
constexpr auto kKnightsDips = EmuKitDipsAt<27>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin", kDipA, 0x07), EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Level 1", kDipB, 0x07,
           {{"Easy 1", 0x02}, {"Easy 2", 0x01}, {"Easy 3", 0x00}, {"Normal", 0x03}, {"Difficult 1", 0x04},
            {"Difficult 2", 0x05}, {"Difficult 3", 0x06}, {"Difficult 4", 0x07}}),
    EmuKitDip("Level 2", kDipB, 0x38,
           {{"Easy 1", 0x28}, {"Easy 2", 0x30}, {"Easy 3", 0x38}, {"Normal", 0x00}, {"Difficult 1", 0x08},
            {"Difficult 2", 0x10}, {"Difficult 3", 0x18}, {"Difficult 4", 0x20}}),
    EmuKitDip("Coin Shooter", kDipB, 0x40, {{"1 Shooter", 0x40}, {"3 Shooter", 0x00}}),
    EmuKitDip("Play Type", kDipB, 0x80, {{"2P", 0x80}, {"3P", 0x00}}),
    EmuKitDip("Lives (varies by Diff)", kDipC, 0x03, {{"Least", 0x03}, {"Less", 0x00}, {"More", 0x01}, {"Most", 0x02}}),
    kCpsFreezeTail));
constexpr CpsLayout kKnightsLayout = {.nLayer = 0x68, .nEnable = {0x20, 0x10, 0x02}, .nMul = {0x46, 0x44, 0x42, 0x40},
                                      .nPen = {0x66, 0x64, 0x62, 0x60}};
// Follows a two-ROM program: ROMs 2 to 5, then 6 to 9, with sound at 10. The kodb plan uses it as
// well.
constexpr CpsGfxLoad kGfxKnightsA[] = {CpsW4(0, 2), CpsW4(0x200000, 6)};
// The same two groups moved up by three for a five-ROM program, with sound at 13. The kodj plan
// shares this table.
constexpr CpsGfxLoad kGfxKnightsB[] = {CpsW4(0, 5), CpsW4(0x200000, 9)};
constexpr CpsSetPlan kKnightsA =
    With(Oki(0x100000, 0x400000, 10), kProgWords2, kGfxKnightsA, kKnightsLayout, &bCpsQuirkKnights);
constexpr CpsSetPlan kKnightsB =
    With(Oki(0x100000, 0x400000, 13), kProg4x128k512k, kGfxKnightsB, kKnightsLayout, &bCpsQuirkKnights);
// Same ROM arrangement as kKnightsA but with its own layer register, masks and pen registers, and
// zero multiply registers. It cannot use kKnightsLayout, though it needs the same quirk flag.
constexpr CpsSetPlan kKnightsC = With(Oki(0x100000, 0x400000, 10), kProgWords2, kGfxKnightsA,
                                      {.nLayer = 0x66, .nEnable = {0x02, 0x04, 0x08}, .nMul = {0, 0, 0, 0},
                                       .nPen = {0x68, 0x6A, 0x6C, 0x6E}},
                                      &bCpsQuirkKnights);

// --- kod -------------------------------------------------------------------

constexpr auto& kKodInputs = kKnightsInputs;
// The input list is a reference to the knights table, so a row added there moves Dip A from 27 for
// both games. There is only one coin table because "Shooter" and "Max Players" use bits 0x08 and
// 0x10, where other games keep "Coin 2". A "Lives" value of 0 means 2 lives, and 0x08 means 1.
constexpr auto kKodDips = EmuKitDipsAt<27>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coinage", kDipA, 0x07), EmuKitDip("Shooter", kDipA, 0x08, {{"1", 0x08}, {"3", 0x00}}),
    EmuKitDip("Max Players", kDipA, 0x10, {{"2", 0x10}, {"3", 0x00}}), EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"Easiest", 0}, {"Very Easy", 1}, {"Easy", 2}, {"Normal", 3}, {"Medium", 4}, {"Hard", 5}, {"Very Hard", 6},
            {"Hardest", 7}}),
    EmuKitDip("Lives", kDipB, 0x38,
           {{"1", 0x08}, {"2", 0x00}, {"3", 0x10}, {"4", 0x18}, {"5", 0x20}, {"6", 0x28}, {"7", 0x30}, {"8", 0x38}}),
    EmuKitDip("Bonus Life", kDipB, 0xC0,
           {{"80k and every 400k", 0x40}, {"160k and every 450k", 0x80}, {"200k and every 450k", 0x00}, {"None", 0xC0}}),
    kCpsFreezeTail));
// The first and third layers share the mask 0x30. All three kod plans use this layout, so the sets
// differ in ROM arrangement and, for kKodC, in the quirk flag.
constexpr CpsLayout kKodLayout = {.nLayer = 0x60, .nEnable = {0x30, 0x08, 0x30}, .nMul = {0x5E, 0x5C, 0x5A, 0x58},
                                  .nPen = {0x6E, 0x6C, 0x6A, 0x68}};
constexpr CpsGfxLoad kGfxKodA[] = {CpsW4(0, 8), CpsW4(0x200000, 12)};
constexpr CpsSetPlan kKodA = With(Oki(0x100000, 0x400000, 16), kProg8x128k, kGfxKodA, kKodLayout);
constexpr CpsSetPlan kKodB = With(Oki(0x100000, 0x400000, 13), kProg4x128k512k, kGfxKnightsB, kKodLayout);
// Combines the interleaved two-ROM program with the knights graphics table, since both leave
// graphics at ROM 2 and sound at 10. Of the kod plans only this one sets a quirk flag.
constexpr CpsSetPlan kKodC = With(Oki(0x100000, 0x400000, 10), kProg2x512k, kGfxKnightsA, kKodLayout, &bCpsQuirkKodb);

// --- mercs -----------------------------------------------------------------

constexpr auto kMercsInputs =
    EmuKitCat(Pads12({"P1 Shot", "P1 Special"}, {"P2 Shot", "P2 Special"}), CpsPad(3, 0, kCpsB177, {"P3 Shot", "P3 Special"}),
           kCpsSystemRows, kCpsDipRows);
// Three pads of 8 rows and 3 system rows give 27. The Dip C switches are listed singly because
// this game has no Free Play and uses other names for the tail's settings.
constexpr auto kMercsDips = EmuKitDipsAt<27>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coinage", kDipA, 0x07), EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Game Level", kDipB, 0x07,
           {{"1 (Easiest)", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"5", 4}, {"6", 5}, {"7", 6}, {"8 (Hardest)", 7}}),
    EmuKitDip("Coin Shooter", kDipB, 0x08, {{"1 Shooter", 0x08}, {"3 Shooter", 0x00}}),
    EmuKitDip("Game Player", kDipB, 0x10, {{"2 Player", 0x10}, {"3 Player", 0x00}}), EmuKitOffOn("Freeze", kDipC, 0x08),
    EmuKitOffOn("Display FlipFlop", kDipC, 0x10), EmuKitOffOn("Demonstration Sound", kDipC, 0x20),
    EmuKitOffOn("Continue Play", kDipC, 0x40)));
// Mixes two ROM widths: ROMs 5 to 8 fill the first 0x200000 bytes, then eight ROMs from 9 to 16
// add 0x100000. That gives the region size of 0x300000 and sound ROM 17.
constexpr CpsGfxLoad kGfxMercs[] = {CpsW4(0, 5), CpsN8(0x200000, 9)};
constexpr CpsSetPlan kMercsA = [] {
  // No pen registers are given, so the pen masks stay as the last exit left them. This relies on
  // CpsDrvExit restoring them between games.
  CpsSetPlan p = With(Oki(0x100000, 0x300000, 17), kProg4x128k512k, kGfxMercs,
                      {.nLayer = 0x6C, .nEnable = {0x02, 0x04, 0x08}, .nIdReg = 0x60, .nIdValue = 0x0402,
                       .nScroll2Codes = {0x600, 0x5BFF}, .nScroll3Codes = {0x700, 0x17FF}},
                      &bCpsQuirkMercs);
  return p;
}();

// --- msword ----------------------------------------------------------------

constexpr auto kMswordInputs =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump", "P1 Fire 3"}, {"P2 Attack", "P2 Jump", "P2 Fire 3"}), kCpsSystemRows,
           kCpsDipRows);
// Two pads of 9 rows and 3 system rows give 21. "Level 2" looks like the one of knights but is
// coded differently: "Difficult 1" is 0x20 here and 0x08 there, so the two tables are not
// interchangeable.
constexpr auto kMswordDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("A Side", kDipA, 0x07), CpsCoin8("B Side", kDipA, 0x38),
    EmuKitOffOn("2C to Start, 1 to Cont", kDipA, 0x40),
    EmuKitDip("Level 1", kDipB, 0x07,
           {{"Easy 3", 0x00}, {"Easy 2", 0x01}, {"Easy 1", 0x02}, {"Normal", 0x03}, {"Difficult 1", 0x04},
            {"Difficult 2", 0x05}, {"Difficult 3", 0x06}, {"Difficult 4", 0x07}}),
    EmuKitDip("Level 2", kDipB, 0x38,
           {{"Easy 3", 0x18}, {"Easy 2", 0x10}, {"Easy 1", 0x08}, {"Normal", 0x00}, {"Difficult 1", 0x20},
            {"Difficult 2", 0x28}, {"Difficult 3", 0x30}, {"Difficult 4", 0x38}}),
    EmuKitOffOn("Stage Select", kDipB, 0x40),
    EmuKitDip("Vitality", kDipC, 0x03, {{"1", 0x03}, {"2", 0x00}, {"3", 0x01}, {"4", 0x02}}), kCpsFreezeTail));
// Sets only the scroll 2 code window; the scroll 3 window keeps its value. The graphics table of
// 1941 fits because both games have five program ROMs and one group of four graphics ROMs.
constexpr CpsSetPlan kMswordA = With(Oki(0x100000, 0x200000, 9), kProg4x128k512k, kGfx1941,
                                     {.nLayer = 0x62, .nEnable = {0x20, 0x04, 0x02}, .nPen = {0x64, 0x66, 0x68, 0x6A},
                                      .nScroll2Codes = {0x2800, 0x37FF}},
                                     &bCpsQuirkMsword);

// --- mtwins ----------------------------------------------------------------

constexpr auto kMtwinsInputs =
    EmuKitCat(Pads12({"P1 Attack", "P1 Jump", "P1 Special"}, {"P2 Attack", "P2 Jump", "P2 Special"}), kCpsSystemRows,
           kCpsDipRows);
// "Lives" has three options for its two bits; 0x10 has none. The default of 0 selects 1 life.
constexpr auto kMtwinsDips = EmuKitDipsAt<21>(EmuKitCat(
    CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), CpsCoin8("Coin 2", kDipA, 0x38),
    EmuKitOffOn("Continue Coin", kDipA, 0x40),
    EmuKitDip("Difficulty", kDipB, 0x07,
           {{"0 (Easiest)", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}}),
    EmuKitDip("Lives", kDipB, 0x30, {{"1", 0x00}, {"2", 0x20}, {"3", 0x30}}), kCpsFreezeTail));
// The 0 that opens the scroll 2 window is a real lower bound, not a request to keep the old one.
// ID value 0x0404 stores 0x04 in both ID bytes.
constexpr CpsSetPlan kMtwinsA = With(Oki(0x100000, 0x200000, 9), kProg4x128k512k, kGfx1941,
                                     {.nLayer = 0x52, .nEnable = {0x08, 0x30, 0x30}, .nIdReg = 0x5E, .nIdValue = 0x0404,
                                      .nPen = {0x54, 0x56, 0x58, 0x5A}, .nScroll2Codes = {0, 0x3FFF},
                                      .nScroll3Codes = {0xE00, 0xFFFF}});

// Makes CpsDriver set the vertical flag and swap the screen to 224 by 384 with a 3:4 aspect. The
// 1941 and mercs sets use it.
constexpr CpsSetKind kVertical = {.bVertical = true};
// Replaces only the hardware code; the other fields keep the defaults of CpsSetKind, including the
// horizontal screen and the working flag.
constexpr CpsSetKind kForgottnKind = {.nHardware = 0x01030000};

}  // namespace

// clang-format off
constinit const EmuDriver kSets[] = {
    CpsDriver({"1941", "1941 - Counter Attack (World)", nullptr, "1990", 2},
        CpsRolesOf<kCpsRoms_1941, CpsPart<k1941Inputs>, CpsPart<k1941Dips>, k1941A>(), kVertical),
    CpsDriver({"1941j", "1941 - Counter Attack (Japan)", "1941", "1990", 2},
        CpsRolesOf<kCpsRoms_1941j, CpsPart<k1941Inputs>, CpsPart<k1941Dips>, k1941A>(), kVertical),

    CpsDriver({"3wonders", "Three Wonders (World)", nullptr, "1991", 2},
        CpsRolesOf<kCpsRoms_3wonders, CpsPart<k3wondersInputs>, CpsPart<k3wondersDips>, k3wondersA>()),
    CpsDriver({"3wonderu", "Three Wonders (US)", "3wonders", "1991", 2},
        CpsRolesOf<kCpsRoms_3wonderu, CpsPart<k3wondersInputs>, CpsPart<k3wondersDips>, k3wondersA>()),
    CpsDriver({"wonder3", "Wonder 3 (Japan)", "3wonders", "1991", 2},
        CpsRolesOf<kCpsRoms_wonder3, CpsPart<k3wondersInputs>, CpsPart<k3wondersDips>, k3wondersA>()),

    CpsDriver({"captcomm", "Captain Commando (World)", nullptr, "1991", 4},
        CpsRolesOf<kCpsRoms_captcomm, CpsPart<kCaptcommInputs>, CpsPart<kCaptcommDips>, kCaptcommA>()),
    CpsDriver({"captcomu", "Captain Commando (US)", "captcomm", "1991", 4},
        CpsRolesOf<kCpsRoms_captcomu, CpsPart<kCaptcommInputs>, CpsPart<kCaptcommDips>, kCaptcommA>()),
    CpsDriver({"captcomj", "Captain Commando (Japan)", "captcomm", "1991", 4},
        CpsRolesOf<kCpsRoms_captcomj, CpsPart<kCaptcommInputs>, CpsPart<kCaptcommDips>, kCaptcommA>()),

    CpsDriver({"cawing", "Carrier Air Wing (World)", nullptr, "1990", 2},
        CpsRolesOf<kCpsRoms_cawing, CpsPart<kCawingInputs>, CpsPart<kCawingDips>, kCawingA>()),
    CpsDriver({"cawingj", "U.S. Navy (Japan)", "cawing", "1990", 2},
        CpsRolesOf<kCpsRoms_cawingj, CpsPart<kCawingInputs>, CpsPart<kCawingDips>, kCawingB>()),
    CpsDriver({"cawingb", "Carrier Air Wing (Bootleg)", "cawing", "1990", 2},
        CpsRolesOf<kCpsRoms_cawingb, CpsPart<kCawingbInputs>, CpsPart<kCawingDips>, kCawingC>(),
        {.szComment = "Missing GFX"}),

    CpsDriver({"cworld2j", "Capcom World 2 (Japan)", nullptr, "1992", 2},
        CpsRolesOf<kCpsRoms_cworld2j, CpsPart<kCworld2jInputs>, CpsPart<kCworld2jDips>, kCworld2jA>()),

    CpsDriver({"dwj", "Tenchi wo Kurau (Japan)", "dw", "1989", 2},
        CpsRolesOf<kCpsRoms_dwj, CpsPart<kDwInputs>, CpsPart<kDwDips>, kDwA>()),
    CpsDriver({"dw", "Dynasty Wars (World)", nullptr, "1989", 2},
        CpsRolesOf<kCpsRoms_dw, CpsPart<kDwInputs>, CpsPart<kDwDips>, kDwA>()),

    CpsDriver({"forgottn", "Forgotten Worlds (US)", nullptr, "1988", 2},
        CpsRolesOf<kCpsRoms_forgottn, CpsPart<kForgottnInputs>, CpsPart<kForgottnDips>, kForgottnA>(), kForgottnKind),
    CpsDriver({"lostwrld", "Lost Worlds (Japan)", "forgottn", "1988", 2},
        CpsRolesOf<kCpsRoms_lostwrld, CpsPart<kForgottnInputs>, CpsPart<kForgottnDips>, kForgottnA>(), kForgottnKind),

    CpsDriver({"knights", "Knights of the Round (World)", nullptr, "1991", 3},
        CpsRolesOf<kCpsRoms_knights, CpsPart<kKnightsInputs>, CpsPart<kKnightsDips>, kKnightsA>()),
    CpsDriver({"knightsu", "Knights of the Round (US)", "knights", "1991", 3},
        CpsRolesOf<kCpsRoms_knightsu, CpsPart<kKnightsInputs>, CpsPart<kKnightsDips>, kKnightsA>()),
    CpsDriver({"knightsj", "Knights of the Round (Japan)", "knights", "1991", 3},
        CpsRolesOf<kCpsRoms_knightsj, CpsPart<kKnightsInputs>, CpsPart<kKnightsDips>, kKnightsB>()),
    CpsDriver({"knightsh", "Knights of the Round (Hack)", "knights", "1991", 3},
        CpsRolesOf<kCpsRoms_knightsh, CpsPart<kKnightsInputs>, CpsPart<kKnightsDips>, kKnightsC>()),

    CpsDriver({"kod", "The King of Dragons (World)", nullptr, "1991", 3},
        CpsRolesOf<kCpsRoms_kod, CpsPart<kKodInputs>, CpsPart<kKodDips>, kKodA>()),
    CpsDriver({"kodu", "The King of Dragons (US)", "kod", "1991", 3},
        CpsRolesOf<kCpsRoms_kodu, CpsPart<kKodInputs>, CpsPart<kKodDips>, kKodA>()),
    CpsDriver({"kodj", "The King of Dragons (Japan)", "kod", "1991", 3},
        CpsRolesOf<kCpsRoms_kodj, CpsPart<kKodInputs>, CpsPart<kKodDips>, kKodB>()),
    CpsDriver({"kodb", "The King of Dragons (bootleg)", "kod", "1991", 3},
        CpsRolesOf<kCpsRoms_kodb, CpsPart<kKodInputs>, CpsPart<kKodDips>, kKodC>(),
        {.bWorking = false, .szComment = "No Sprites"}),

    CpsDriver({"mercs", "Mercs (World)", nullptr, "1990", 3},
        CpsRolesOf<kCpsRoms_mercs, CpsPart<kMercsInputs>, CpsPart<kMercsDips>, kMercsA>(), kVertical),
    CpsDriver({"mercsu", "Mercs (US)", "mercs", "1990", 3},
        CpsRolesOf<kCpsRoms_mercsu, CpsPart<kMercsInputs>, CpsPart<kMercsDips>, kMercsA>(), kVertical),
    CpsDriver({"mercsj", "Senjo no Ookami II (Japan)", "mercs", "1990", 3},
        CpsRolesOf<kCpsRoms_mercsj, CpsPart<kMercsInputs>, CpsPart<kMercsDips>, kMercsA>(), kVertical),

    CpsDriver({"msword", "Magic Sword - Heroic Fantasy (World)", nullptr, "1990", 2},
        CpsRolesOf<kCpsRoms_msword, CpsPart<kMswordInputs>, CpsPart<kMswordDips>, kMswordA>()),
    CpsDriver({"mswordj", "Magic Sword (Japan)", "msword", "1990", 2},
        CpsRolesOf<kCpsRoms_mswordj, CpsPart<kMswordInputs>, CpsPart<kMswordDips>, kMswordA>()),
    CpsDriver({"mswordu", "Magic Sword - Heroic Fantasy (US)", "msword", "1990", 2},
        CpsRolesOf<kCpsRoms_mswordu, CpsPart<kMswordInputs>, CpsPart<kMswordDips>, kMswordA>()),

    CpsDriver({"mtwins", "Mega Twins (World)", nullptr, "1990", 2},
        CpsRolesOf<kCpsRoms_mtwins, CpsPart<kMtwinsInputs>, CpsPart<kMtwinsDips>, kMtwinsA>()),
    CpsDriver({"chikij", "Chiki Chiki Boys (Japan)", "mtwins", "1990", 2},
        CpsRolesOf<kCpsRoms_chikij, CpsPart<kMtwinsInputs>, CpsPart<kMtwinsDips>, kMtwinsA>()),
};
// clang-format on

std::span<const EmuDriver> Cps1SetsA() { return kSets; }
