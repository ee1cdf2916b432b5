// Rainbow Islands: the descriptor, its ROM, input and DIP tables.
//
// The board's microcontroller tables are not built in (see rainbow_mcu.h), so
// the game stops at its first round request: the set is listed but not
// marked working.
#include "boards/rainbow/drivers/rainbow_sets.h"
#include "boards/rainbow/drivers/rainbow_roms_gen.h"
#include "boards/rainbow/drivers/rainbow_files.h"
#include "boards/rainbow/rainbow_config.h"
#include "core/driver_kit.h"

#include <array>
#include <iterator>

namespace {

constexpr uint8_t (&P)[4][8] = RainbowInputPort;

// Player p's coin and start, then left, right and two buttons on the four
// bytes from pad on.
constexpr std::array<EmuInputInfo, 6> Player(int p, uint8_t* coin, uint8_t* start, uint8_t* pad) {
  return EmuKitPadPlayer<6>(p, {{EmuKeyCoin, coin}, {EmuKeyStart, start}}, pad, EmuKeyLeft, EmuKeyButton2);
}

constexpr auto kRainbowInputs =
    EmuKitCat(Player(1, &P[1][0], &P[0][6], &P[2][4]), Player(2, &P[1][1], &P[0][5], &P[3][3]),
              EmuKitReset(&bRainbowReset), EmuKitService(&P[0][7]), EmuKitInput("Tilt", &P[2][0], "tilt"),
              EmuKitDipInput("Dip 1", &nRainbowDip[0]), EmuKitDipInput("Dip 2", &nRainbowDip[1]));

constexpr int A = 15;  // input index of DIP byte A
constexpr int B = 16;

constexpr EmuDipInfo kRainbowDips[] = {
    {A, EmuDipDefault, 0xFF, 0xF6, 0, nullptr},
    {B, EmuDipDefault, 0xFF, 0x37, 0, nullptr},

    {0, EmuDipHeading, 0xFF, 2, 0, "Cabinet"},
    {A, 0x01, 0x01, 0x01, 0, "Cocktail"},
    {A, 0x01, 0x01, 0x00, 0, "Upright"},
    {0, EmuDipHeading, 0xFF, 2, 0, "Flip Screen"},
    {A, 0x01, 0x02, 0x02, 0, "Off"},
    {A, 0x01, 0x02, 0x00, 0, "On"},
    {0, EmuDipHeading, 0x00, 2, 0, "Test Mode"},
    {A, 0x01, 0x04, 0x04, 0, "Off"},
    {A, 0x01, 0x04, 0x00, 0, "On"},
    {0, EmuDipHeading, 0x00, 2, 0, "Demo Sounds"},
    {A, 0x01, 0x08, 0x00, 0, "Off"},
    {A, 0x01, 0x08, 0x08, 0, "On"},
    {0, EmuDipHeading, 0x00, 4, 0, "Coin A"},
    {A, 0x01, 0x30, 0x00, 0, "4 Coins 1 Credit"},
    {A, 0x01, 0x30, 0x10, 0, "3 Coins 1 Credit"},
    {A, 0x01, 0x30, 0x20, 0, "2 Coins 1 Credit"},
    {A, 0x01, 0x30, 0x30, 0, "1 Coin  1 Credit"},
    {0, EmuDipHeading, 0x00, 4, 0, "Coin B"},
    {A, 0x01, 0xC0, 0xC0, 0, "1 Coin 2 Credits"},
    {A, 0x01, 0xC0, 0x80, 0, "1 Coin 3 Credits"},
    {A, 0x01, 0xC0, 0x40, 0, "1 Coin 4 Credits"},
    {A, 0x01, 0xC0, 0x00, 0, "1 Coin 6 Credits"},

    {0, EmuDipHeading, 0x00, 4, 0, "Difficulty"},
    {B, 0x01, 0x03, 0x02, 0, "Easy"},
    {B, 0x01, 0x03, 0x03, 0, "Medium"},
    {B, 0x01, 0x03, 0x01, 0, "Hard"},
    {B, 0x01, 0x03, 0x00, 0, "Hardest"},
    {0, EmuDipHeading, 0x00, 2, 0, "Bonus Life"},
    {B, 0x01, 0x04, 0x00, 0, "None"},
    {B, 0x01, 0x04, 0x04, 0, "100k, 1000k"},
    {0, EmuDipHeading, 0x00, 2, 0, "Complete Bonus"},
    {B, 0x01, 0x08, 0x00, 0, "100k points"},
    {B, 0x01, 0x08, 0x08, 0, "1 Up"},
    {0, EmuDipHeading, 0x00, 4, 0, "Lives"},
    {B, 0x01, 0x30, 0x10, 0, "1"},
    {B, 0x01, 0x30, 0x00, 0, "2"},
    {B, 0x01, 0x30, 0x30, 0, "3"},
    {B, 0x01, 0x30, 0x20, 0, "4"},
    {0, EmuDipHeading, 0x00, 2, 0, "Language"},
    {B, 0x01, 0x40, 0x00, 0, "English"},
    {B, 0x01, 0x40, 0x40, 0, "Japanese"},
    {0, EmuDipHeading, 0x00, 2, 0, "Coin Type"},
    {B, 0x01, 0x80, 0x00, 0, "Type 1"},
    {B, 0x01, 0x80, 0x80, 0, "Type 2"},
};
static_assert(std::size(kRainbowRoms) == 11 && std::size(kRainbowDips) == 46);

// Nothing reads it: the palette is converted every drawn frame.
uint8_t bRecalcPalette = 0;

}  // namespace

constinit const EmuDriver kSets[] = {
    {
        "rainbow", "Rainbow Islands", "Preliminary Driver", "Taito", "rainbow", "1987", nullptr, nullptr,
        0,  // not working: the microcontroller's tables are missing
        2, EmuHwMisc << 24, nullptr, EmuKitRomInfo<kRainbowRoms>, EmuKitRomName<kRainbowRoms>,
        EmuKitInputInfo<kRainbowInputs>, EmuKitDipInfo<kRainbowDips>, RainbowInit, RainbowExit, RainbowFrame, nullptr,
        RainbowScan, &bRecalcPalette, 320, 240, 4, 3},
};

std::span<const EmuDriver* const> RainbowSets() {
  static const std::vector<const EmuDriver*> sets = EmuKitJoinSets({kSets});
  return sets;
}
