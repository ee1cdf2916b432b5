// Building blocks of the CPS1 input and DIP-switch lists: the standard rows
// of a player, of the system inputs and of the DIP bytes, and the standard
// settings of the DIP lists (coin tables; Off/On from the driver kit), all constant. A list is
// the concatenation of its blocks:
//
//   constexpr auto kInputs = EmuKitCat(CpsPad(1, kCpsB018, kCpsB001, {"P1 Shot", "P1 Special"}), ...,
//                                   kCpsSystemRows, kCpsDipRows);
//   constexpr auto kDips = EmuKitDipsAt<19>(EmuKitCat(CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), ...));
//   .pGetInputInfo = EmuKitInputInfo<CpsPart<kInputs>>
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/drivers/cps1_sets.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// A constant array as a table of the driver kit's roles.
template <const auto& Array>
inline constexpr EmuKitPart<typename std::remove_cvref_t<decltype(Array)>::value_type> CpsPart{Array.data(),
                                                                                            Array.size()};

// ---------------------------------------------------------------------------
// Input rows

// Input blocks (cps_io.h) by the I/O offset they are read at.
inline constexpr uint8_t kCpsB000 = 0, kCpsB001 = 1, kCpsB006 = 2, kCpsB007 = 3, kCpsB008 = 4, kCpsB018 = 7,
                         kCpsB019 = 8, kCpsB176 = 11, kCpsB177 = 12, kCpsB179 = 13, kCpsB1FD = 14, kCpsBC001 = 16,
                         kCpsBC003 = 18;

constexpr EmuInputInfo CpsBit(const char* name, uint8_t block, int bit, const char* info) {
  return {name, EmuInputDigital, &CpsInputBits[block][bit], info};
}

// The configuration name of button b (0-based) of player p (1-4).
constexpr const char* CpsFireInfo(int p, int b) { return EmuKitPlayerInfo(p, EmuKitButton(b + 1)); }

// A button away from its player's pad block.
struct CpsButton {
  const char* szName;
  uint8_t nBlock;
  uint8_t nBit;
};

// One player's rows: coin and start on the system block (players 1 and 2:
// bits 0/4 and 1/5; players 3 and 4 sit on their pad block, bits 6 and 7),
// the four directions on bits 3-0 of the pad block (left out with bDirs
// false), then the buttons on bits 4 on of the pad block, then the extra
// buttons where they stand.
template <std::size_t K, std::size_t E = 0>
constexpr std::array<EmuInputInfo, 2 + 4 + K + E> CpsPadRows(int p, uint8_t sys, uint8_t pad,
                                                            const std::array<const char*, K>& buttons,
                                                            const std::array<CpsButton, E>& extra = {},
                                                            bool bDirs = true) {
  std::array<EmuInputInfo, 2 + 4 + K + E> out{};
  std::size_t i = 0;
  const int coinBit = p <= 2 ? p - 1 : 6;
  const int startBit = p <= 2 ? p + 3 : 7;
  const uint8_t sysBlock = p <= 2 ? sys : pad;
  const auto key = [p](EmuKitKey k, uint8_t* pVal, const char* name = nullptr) {
    return EmuKitPlayerInput(p, {k, pVal, name});
  };
  out[i++] = key(EmuKeyCoin, &CpsInputBits[sysBlock][coinBit]);
  out[i++] = key(EmuKeyStart, &CpsInputBits[sysBlock][startBit]);
  if (bDirs) {
    for (int d = 0; d < 4; ++d) out[i++] = key(static_cast<EmuKitKey>(EmuKeyUp + d), &CpsInputBits[pad][3 - d]);
  }
  for (std::size_t b = 0; b < K; ++b) {
    out[i++] = key(EmuKitButton(static_cast<int>(b) + 1), &CpsInputBits[pad][4 + b], buttons[b]);
  }
  for (std::size_t e = 0; e < E; ++e) {
    out[i++] = key(EmuKitButton(static_cast<int>(K + e) + 1), &CpsInputBits[extra[e].nBlock][extra[e].nBit],
                   extra[e].szName);
  }
  return out;
}

// The same rows with the given names: CpsPad(1, kCpsB018, kCpsB001, {"P1 Shot", "P1 Special"}).
template <std::size_t K>
constexpr auto CpsPad(int p, uint8_t sys, uint8_t pad, const char* const (&buttons)[K]) {
  std::array<const char*, K> b{};
  for (std::size_t i = 0; i < K; ++i) b[i] = buttons[i];
  return CpsPadRows<K>(p, sys, pad, b);
}

// Quiz boards: no direction rows, four answer buttons.
constexpr auto CpsQuizPad(int p, uint8_t sys, uint8_t pad) {
  constexpr std::array<const char*, 4> kP1 = {"P1 Answer 1", "P1 Answer 2", "P1 Answer 3", "P1 Answer 4"};
  constexpr std::array<const char*, 4> kP2 = {"P2 Answer 1", "P2 Answer 2", "P2 Answer 3", "P2 Answer 4"};
  auto rows = CpsPadRows<4>(p, sys, pad, p == 1 ? kP1 : kP2, {}, false);
  std::array<EmuInputInfo, 6> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = rows[i];
  return out;
}

constexpr EmuInputInfo CpsResetRow() { return EmuKitReset(&nCpsResetInput); }
constexpr EmuInputInfo CpsDiagRow(uint8_t sys = kCpsB018) { return CpsBit("Diagnostic", sys, 6, "diag"); }
constexpr EmuInputInfo CpsServiceRow(uint8_t sys = kCpsB018) { return CpsBit("Service", sys, 2, "service"); }

// "Reset", "Diagnostic", "Service" in the standard order.
constexpr std::array<EmuInputInfo, 3> CpsSystemRows(uint8_t sys = kCpsB018) {
  return {CpsResetRow(), CpsDiagRow(sys), CpsServiceRow(sys)};
}
inline constexpr std::array<EmuInputInfo, 3> kCpsSystemRows = CpsSystemRows();

inline constexpr std::array<EmuInputInfo, 3> kCpsDipRows = {
    EmuKitDipInput("Dip A", &nCpsDipA), EmuKitDipInput("Dip B", &nCpsDipB), EmuKitDipInput("Dip C", &nCpsDipC)};
inline constexpr std::array<EmuInputInfo, 1> kCpsDipCRow = {EmuKitDipInput("Dip C", &nCpsDipC)};

// ---------------------------------------------------------------------------
// DIP records. Lists are written with the DIP bytes as kDipA, kDipB, kDipC and
// placed on the set's input list by EmuKitDipsAt<row of Dip A> (a list of Dip C
// alone: the row of Dip C minus 2).

inline constexpr int32_t kDipA = 0, kDipB = 1, kDipC = 2;

constexpr std::array<EmuDipInfo, 3> CpsDipDefaults(uint8_t a, uint8_t b, uint8_t c) {
  return {EmuKitDipDefault(kDipA, a), EmuKitDipDefault(kDipB, b), EmuKitDipDefault(kDipC, c)};
}
constexpr std::array<EmuDipInfo, 1> CpsDipDefaultC(uint8_t c) { return {EmuKitDipDefault(kDipC, c)}; }

namespace cps_lists_detail {
constexpr int LowBit(uint8_t mask) {
  int s = 0;
  while (s < 8 && !(mask & (1 << s))) ++s;
  return s;
}
}  // namespace cps_lists_detail

// The coin tables of eight and of seven options, the values in the
// setting's bits.
constexpr std::array<EmuDipInfo, 9> CpsCoin8(const char* name, int32_t input, uint8_t mask) {
  const int s = cps_lists_detail::LowBit(mask);
  const auto v = [s](int n) { return static_cast<uint8_t>(n << s); };
  return EmuKitDip(name, input, mask,
                {{"4 Coins 1 Credit", v(7)}, {"3 Coins 1 Credit", v(6)}, {"2 Coins 1 Credit", v(5)},
                 {"1 Coin 1 Credit", v(0)}, {"1 Coin 2 Credits", v(1)}, {"1 Coin 3 Credits", v(2)},
                 {"1 Coin 4 Credits", v(3)}, {"1 Coin 6 Credits", v(4)}});
}
constexpr std::array<EmuDipInfo, 8> CpsCoin7(const char* name, int32_t input, uint8_t mask) {
  const int s = cps_lists_detail::LowBit(mask);
  const auto v = [s](int n) { return static_cast<uint8_t>(n << s); };
  return EmuKitDip(name, input, mask,
                {{"4 Coins 1 Credit", v(6)}, {"3 Coins 1 Credit", v(5)}, {"2 Coins 1 Credit", v(4)},
                 {"1 Coin 1 Credit", v(0)}, {"1 Coin 2 Credits", v(1)}, {"1 Coin 3 Credits", v(2)},
                 {"1 Coin 4 Credits", v(3)}});
}

// The settings that close most lists: Free Play, Freeze (or Stop), Flip,
// Demo Sound, Continue, all Off/On on Dip C.
inline constexpr auto kCpsFreezeTail = EmuKitCat(EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Freeze", kDipC, 0x08),
                                              EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOn("Demo Sound", kDipC, 0x20),
                                              EmuKitOffOn("Continue", kDipC, 0x40));
inline constexpr auto kCpsStopTail = EmuKitCat(EmuKitOffOn("Free Play", kDipC, 0x04), EmuKitOffOn("Stop", kDipC, 0x08),
                                            EmuKitOffOn("Flip", kDipC, 0x10), EmuKitOffOn("Demo Sound", kDipC, 0x20),
                                            EmuKitOffOn("Continue", kDipC, 0x40));

// ---------------------------------------------------------------------------
// A set's role functions over its tables (Inputs and Dips as CpsPart<...>).

template <const auto& Roms, const auto& Inputs, const auto& Dips, const CpsSetPlan& Plan>
constexpr CpsSetRoles CpsRolesOf() {
  return {EmuKitRomInfo<Roms>, EmuKitRomName<Roms>, EmuKitInputInfo<Inputs>, EmuKitDipInfo<Dips>,
          CpsDrvInitOf<Plan>};
}
template <const auto& Roms, const auto& Inputs, const CpsSetPlan& Plan>
constexpr CpsSetRoles CpsRolesNoDips() {
  return {EmuKitRomInfo<Roms>, EmuKitRomName<Roms>, EmuKitInputInfo<Inputs>, nullptr, CpsDrvInitOf<Plan>};
}
