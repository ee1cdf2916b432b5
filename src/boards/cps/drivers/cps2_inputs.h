// The CPS2 input lists: CpsSixButtonInputs, shared by the two-player
// six-button fighting games, and the lists of the other driver files, named
// after the root set of each file (the gigawing file reads the 19xx list).
//
// Every record is a digital input on one byte of CpsInputBits (block k,
// byte b: bit b of input port k) or the reset byte. Players 1 and 2 have
// ports 1 and 0, players 3 and 4 ports 6 and 5; starts are port 9 bits 0-3,
// coins bits 4-7; diagnostic and service port 10 bits 1 and 2. The
// six-button lists put buttons 4-6 of player 1 on port 6 bits 0-2 and of
// player 2 on port 6 bits 4, 5 and port 9 bit 6 (a two-player board has no
// third coin there).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// The players' pad ports.
inline constexpr uint8_t kCps2PlayerPort[4] = {1, 0, 6, 5};

constexpr uint8_t* Cps2Bit(int port, int bit) { return &CpsInputBits[port][bit]; }

// Player p's coin, start and directions.
constexpr std::array<EmuInputInfo, 6> Cps2Controls(int p) {
  const int port = kCps2PlayerPort[p - 1];
  return EmuKitPlayer(p, {{EmuKeyCoin, Cps2Bit(9, 4 + p - 1)},
                          {EmuKeyStart, Cps2Bit(9, p - 1)},
                          {EmuKeyUp, Cps2Bit(port, 3)},
                          {EmuKeyDown, Cps2Bit(port, 2)},
                          {EmuKeyLeft, Cps2Bit(port, 1)},
                          {EmuKeyRight, Cps2Bit(port, 0)}});
}

// Button b (1 on) of player p on its byte, under the game's name (NULL: the
// kit's).
constexpr EmuInputInfo Cps2Button(int p, int b, uint8_t* pVal, const char* name) {
  return EmuKitPlayerInput(p, {EmuKitButton(b), pVal, name});
}

// Player p's controls and buttons, the buttons on bits 4 on of its port.
template <std::size_t N>
constexpr std::array<EmuInputInfo, 6 + N> Cps2Player(int p, const char* const (&names)[N]) {
  std::array<EmuInputInfo, 6 + N> out{};
  const std::array<EmuInputInfo, 6> controls = Cps2Controls(p);
  for (std::size_t i = 0; i < 6; ++i) out[i] = controls[i];
  for (std::size_t b = 0; b < N; ++b) {
    out[6 + b] =
        Cps2Button(p, static_cast<int>(b) + 1, Cps2Bit(kCps2PlayerPort[p - 1], 4 + static_cast<int>(b)), names[b]);
  }
  return out;
}

// Player p's buttons under the kit's names ("P1 Button 1").
template <std::size_t N>
constexpr std::array<EmuInputInfo, 6 + N> Cps2PlainPlayer(int p) {
  const char* names[N] = {};
  return Cps2Player(p, names);
}

// A quiz player: coin, start and four answer buttons, no directions.
constexpr std::array<EmuInputInfo, 6> Cps2QuizPlayer(int p, const char* const (&names)[4]) {
  const std::array<EmuInputInfo, 10> all = Cps2Player(p, names);
  return {all[0], all[1], all[6], all[7], all[8], all[9]};
}

// A six-button player (1 or 2): buttons 4-6 away from the pad port.
constexpr std::array<EmuInputInfo, 12> Cps2SixButtonPlayer(int p, const char* const (&names)[6]) {
  const char* const first[3] = {names[0], names[1], names[2]};
  std::array<EmuInputInfo, 12> out{};
  const std::array<EmuInputInfo, 9> rows = Cps2Player(p, first);
  for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i];
  uint8_t* const extra[2][3] = {{Cps2Bit(6, 0), Cps2Bit(6, 1), Cps2Bit(6, 2)},
                                {Cps2Bit(6, 4), Cps2Bit(6, 5), Cps2Bit(9, 6)}};
  for (int b = 0; b < 3; ++b) out[9 + b] = Cps2Button(p, 4 + b, extra[p - 1][b], names[3 + b]);
  return out;
}

// "Reset", "Diagnostic", "Service".
inline constexpr std::array<EmuInputInfo, 3> kCps2SystemRows = {
    EmuKitReset(&nCpsResetInput), EmuKitDiag("Diagnostic", Cps2Bit(10, 1)), EmuKitService(Cps2Bit(10, 2))};

inline constexpr auto CpsSixButtonInputs =
    EmuKitCat(Cps2SixButtonPlayer(
                  1, {"P1 Low Punch", "P1 Mid Punch", "P1 High Punch", "P1 Low Kick", "P1 Mid Kick", "P1 High Kick"}),
              Cps2SixButtonPlayer(
                  2, {"P2 Low Punch", "P2 Mid Punch", "P2 High Punch", "P2 Low Kick", "P2 Mid Kick", "P2 High Kick"}),
              kCps2SystemRows);
static_assert(CpsSixButtonInputs.size() == 27);

inline constexpr auto Cps2InputsArmwar =
    EmuKitCat(Cps2Player(1, {"P1 Attack", "P1 Jump", "P1 Shot"}), Cps2Player(2, {"P2 Attack", "P2 Jump", "P2 Shot"}),
              Cps2Player(3, {"P3 Attack", "P3 Jump", "P3 Shot"}), kCps2SystemRows);
static_assert(Cps2InputsArmwar.size() == 30);

inline constexpr auto Cps2InputsBatcir =
    EmuKitCat(Cps2Player(1, {"P1 Attack", "P1 Jump"}), Cps2Player(2, {"P2 Attack", "P2 Jump"}),
              Cps2Player(3, {"P3 Attack", "P3 Jump"}), Cps2Player(4, {"P4 Attack", "P4 Jump"}), kCps2SystemRows);
static_assert(Cps2InputsBatcir.size() == 35);

inline constexpr auto Cps2InputsCscluba = EmuKitCat(Cps2PlainPlayer<3>(1), Cps2PlainPlayer<3>(2), kCps2SystemRows);
static_assert(Cps2InputsCscluba.size() == 21);

inline constexpr auto Cps2InputsDdsom =
    EmuKitCat(Cps2Player(1, {"P1 Attack", "P1 Jump", "P1 Select", "P1 Use"}),
              Cps2Player(2, {"P2 Attack", "P2 Jump", "P2 Select", "P2 Use"}),
              Cps2Player(3, {"P3 Attack", "P3 Jump", "P3 Select", "P3 Use"}),
              Cps2Player(4, {"P4 Attack", "P4 Jump", "P4 Select", "P4 Use"}), kCps2SystemRows);
static_assert(Cps2InputsDdsom.size() == 43);

inline constexpr auto Cps2InputsDimahoo =
    EmuKitCat(Cps2Player(1, {"P1 Shot", "P1 Bomb", "P1 Shot (auto)"}),
              Cps2Player(2, {"P2 Shot", "P2 Bomb", "P2 Shot (auto)"}), kCps2SystemRows);
static_assert(Cps2InputsDimahoo.size() == 21);

inline constexpr auto Cps2InputsEcofghtr =
    EmuKitCat(Cps2Player(1, {"P1 Turn 1", "P1 Attack", "P1 Turn 2"}),
              Cps2Player(2, {"P2 Turn 1", "P2 Attack", "P2 Turn 2"}), kCps2SystemRows);
static_assert(Cps2InputsEcofghtr.size() == 21);

inline constexpr auto Cps2InputsMegaman2 =
    EmuKitCat(Cps2Player(1, {"P1 Attack", "P1 Jump", "P1 Select"}),
              Cps2Player(2, {"P2 Attack", "P2 Jump", "P2 Select"}), kCps2SystemRows);
static_assert(Cps2InputsMegaman2.size() == 21);

inline constexpr auto Cps2InputsRingdest = EmuKitCat(
    Cps2SixButtonPlayer(1, {"P1 Fire 1", "P1 Low Kick", "P1 High Kick", "P1 Hold", "P1 Low Punch", "P1 High Punch"}),
    Cps2SixButtonPlayer(2, {"P2 Fire 1", "P2 Low Kick", "P2 High Kick", "P2 Hold", "P2 Low Punch", "P2 High Punch"}),
    kCps2SystemRows);
static_assert(Cps2InputsRingdest.size() == 27);

inline constexpr auto Cps2Inputs19xx =
    EmuKitCat(Cps2Player(1, {"P1 Shot", "P1 Bomb"}), Cps2Player(2, {"P2 Shot", "P2 Bomb"}), kCps2SystemRows);
static_assert(Cps2Inputs19xx.size() == 19);

inline constexpr auto Cps2InputsAvsp =
    EmuKitCat(Cps2Player(1, {"P1 Shot", "P1 Attack", "P1 Jump"}), Cps2Player(2, {"P2 Shot", "P2 Attack", "P2 Jump"}),
              Cps2Player(3, {"P3 Shot", "P3 Attack", "P3 Jump"}), kCps2SystemRows);
static_assert(Cps2InputsAvsp.size() == 30);

inline constexpr auto Cps2InputsCybots =
    EmuKitCat(Cps2Player(1, {"P1 Low Attack", "P1 High Attack", "P1 Boost", "P1 Weapon"}),
              Cps2Player(2, {"P2 Low Attack", "P2 High Attack", "P2 Boost", "P2 Weapon"}), kCps2SystemRows);
static_assert(Cps2InputsCybots.size() == 23);

inline constexpr auto Cps2InputsDdtod =
    EmuKitCat(Cps2Player(1, {"P1 Attack", "P1 Jump", "P1 Use", "P1 Select"}),
              Cps2Player(2, {"P2 Attack", "P2 Jump", "P2 Use", "P2 Select"}),
              Cps2Player(3, {"P3 Attack", "P3 Jump", "P3 Use", "P3 Select"}),
              Cps2Player(4, {"P4 Attack", "P4 Jump", "P4 Use", "P4 Select"}), kCps2SystemRows);
static_assert(Cps2InputsDdtod.size() == 43);

inline constexpr auto Cps2InputsQndream =
    EmuKitCat(Cps2QuizPlayer(1, {"P1 Answer 1", "P1 Answer 2", "P1 Answer 3", "P1 Answer 4"}),
              Cps2QuizPlayer(2, {"P2 Answer 1", "P2 Answer 2", "P2 Answer 3", "P2 Answer 4"}), kCps2SystemRows);
static_assert(Cps2InputsQndream.size() == 15);

inline constexpr auto Cps2InputsSgemf =
    EmuKitCat(Cps2Player(1, {"P1 Punch", "P1 Kick", "P1 Special"}),
              Cps2Player(2, {"P2 Punch", "P2 Kick", "P2 Special"}), kCps2SystemRows);
static_assert(Cps2InputsSgemf.size() == 21);

inline constexpr auto Cps2InputsSpf2t =
    EmuKitCat(Cps2Player(1, {"P1 Rotate Left", "P1 Rotate Right"}),
              Cps2Player(2, {"P2 Rotate Left", "P2 Rotate Right"}), kCps2SystemRows);
static_assert(Cps2InputsSpf2t.size() == 19);
