// Building blocks of the CPS1 input and DIP-switch lists: the standard rows
// of a player, of the system inputs and of the DIP bytes, and the standard
// settings of the DIP lists (coin tables, Off/On), all constant. A list is
// the concatenation of its blocks:
//
//   constexpr auto kInputs = CpsCat(CpsPad(1, kCpsB018, kCpsB001, {"P1 Shot", "P1 Special"}), ...,
//                                   kCpsSystemRows, kCpsDipRows);
//   constexpr auto kDips = CpsDipsAt<19>(CpsCat(CpsDipDefaults(0, 0, 0), CpsCoin8("Coin 1", kDipA, 0x07), ...));
//   .pGetInputInfo = EmuKitInputInfo<CpsPart<kInputs>>
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/drivers/cps1_driver.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// Concatenates constant record arrays.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> CpsCat(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> out{};
  std::size_t i = 0;
  ((
       [&] {
         for (const T& r : parts) out[i++] = r;
       }()),
   ...);
  return out;
}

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

namespace cps_lists_detail {

inline constexpr const char* kCoin[4][2] = {
    {"P1 Coin", "p1 coin"}, {"P2 Coin", "p2 coin"}, {"P3 Coin", "p3 coin"}, {"P4 Coin", "p4 coin"}};
inline constexpr const char* kStart[4][2] = {
    {"P1 Start", "p1 start"}, {"P2 Start", "p2 start"}, {"P3 Start", "p3 start"}, {"P4 Start", "p4 start"}};
inline constexpr const char* kDir[4][4][2] = {
    {{"P1 Up", "p1 up"}, {"P1 Down", "p1 down"}, {"P1 Left", "p1 left"}, {"P1 Right", "p1 right"}},
    {{"P2 Up", "p2 up"}, {"P2 Down", "p2 down"}, {"P2 Left", "p2 left"}, {"P2 Right", "p2 right"}},
    {{"P3 Up", "p3 up"}, {"P3 Down", "p3 down"}, {"P3 Left", "p3 left"}, {"P3 Right", "p3 right"}},
    {{"P4 Up", "p4 up"}, {"P4 Down", "p4 down"}, {"P4 Left", "p4 left"}, {"P4 Right", "p4 right"}}};
inline constexpr const char* kFire[4][6] = {
    {"p1 fire 1", "p1 fire 2", "p1 fire 3", "p1 fire 4", "p1 fire 5", "p1 fire 6"},
    {"p2 fire 1", "p2 fire 2", "p2 fire 3", "p2 fire 4", "p2 fire 5", "p2 fire 6"},
    {"p3 fire 1", "p3 fire 2", "p3 fire 3", "p3 fire 4", "p3 fire 5", "p3 fire 6"},
    {"p4 fire 1", "p4 fire 2", "p4 fire 3", "p4 fire 4", "p4 fire 5", "p4 fire 6"}};

}  // namespace cps_lists_detail

// The configuration name of button b (0-based) of player p (1-4).
constexpr const char* CpsFireInfo(int p, int b) { return cps_lists_detail::kFire[p - 1][b]; }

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
  using namespace cps_lists_detail;
  std::array<EmuInputInfo, 2 + 4 + K + E> out{};
  std::size_t i = 0;
  const int coinBit = p <= 2 ? p - 1 : 6;
  const int startBit = p <= 2 ? p + 3 : 7;
  const uint8_t sysBlock = p <= 2 ? sys : pad;
  out[i++] = CpsBit(kCoin[p - 1][0], sysBlock, coinBit, kCoin[p - 1][1]);
  out[i++] = CpsBit(kStart[p - 1][0], sysBlock, startBit, kStart[p - 1][1]);
  if (bDirs) {
    for (int d = 0; d < 4; ++d) out[i++] = CpsBit(kDir[p - 1][d][0], pad, 3 - d, kDir[p - 1][d][1]);
  }
  for (std::size_t b = 0; b < K; ++b) {
    out[i++] = CpsBit(buttons[b], pad, 4 + static_cast<int>(b), CpsFireInfo(p, static_cast<int>(b)));
  }
  for (std::size_t e = 0; e < E; ++e) {
    out[i++] = CpsBit(extra[e].szName, extra[e].nBlock, extra[e].nBit, CpsFireInfo(p, static_cast<int>(K + e)));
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

constexpr EmuInputInfo CpsResetRow() { return {"Reset", EmuInputDigital, &nCpsResetInput, "reset"}; }
constexpr EmuInputInfo CpsDiagRow(uint8_t sys = kCpsB018) { return CpsBit("Diagnostic", sys, 6, "diag"); }
constexpr EmuInputInfo CpsServiceRow(uint8_t sys = kCpsB018) { return CpsBit("Service", sys, 2, "service"); }

// "Reset", "Diagnostic", "Service" in the standard order.
constexpr std::array<EmuInputInfo, 3> CpsSystemRows(uint8_t sys = kCpsB018) {
  return {CpsResetRow(), CpsDiagRow(sys), CpsServiceRow(sys)};
}
inline constexpr std::array<EmuInputInfo, 3> kCpsSystemRows = CpsSystemRows();

inline constexpr std::array<EmuInputInfo, 3> kCpsDipRows = {{
    {"Dip A", EmuInputDip, &nCpsDipA, "dip"},
    {"Dip B", EmuInputDip, &nCpsDipB, "dip"},
    {"Dip C", EmuInputDip, &nCpsDipC, "dip"},
}};
inline constexpr std::array<EmuInputInfo, 1> kCpsDipCRow = {{{"Dip C", EmuInputDip, &nCpsDipC, "dip"}}};

// ---------------------------------------------------------------------------
// DIP records. Lists are written with the DIP bytes as kDipA, kDipB, kDipC and
// placed on the set's input list by CpsDipsAt<row of Dip A> (a list of Dip C
// alone: the row of Dip C minus 2).

inline constexpr int32_t kDipA = 0, kDipB = 1, kDipC = 2;

struct CpsDipOption {
  const char* szText;
  uint8_t nValue;
};

constexpr std::array<EmuDipInfo, 3> CpsDipDefaults(uint8_t a, uint8_t b, uint8_t c) {
  return {{{kDipA, EmuDipDefault, 0xFF, a, 0, nullptr},
           {kDipB, EmuDipDefault, 0xFF, b, 0, nullptr},
           {kDipC, EmuDipDefault, 0xFF, c, 0, nullptr}}};
}
constexpr std::array<EmuDipInfo, 1> CpsDipDefaultC(uint8_t c) { return {{{kDipC, EmuDipDefault, 0xFF, c, 0, nullptr}}}; }

// A setting: its heading and its options in list order.
template <std::size_t N>
constexpr std::array<EmuDipInfo, N + 1> CpsDip(const char* name, int32_t input, uint8_t mask,
                                              const CpsDipOption (&options)[N]) {
  std::array<EmuDipInfo, N + 1> out{};
  out[0] = {0, EmuDipHeading, 0, static_cast<uint8_t>(N), 0, name};
  for (std::size_t i = 0; i < N; ++i) out[i + 1] = {input, 0x01, mask, options[i].nValue, 0, options[i].szText};
  return out;
}

constexpr std::array<EmuDipInfo, 3> CpsOffOn(const char* name, int32_t input, uint8_t mask) {
  return CpsDip(name, input, mask, {{"Off", 0}, {"On", mask}});
}
constexpr std::array<EmuDipInfo, 3> CpsOffOnReversed(const char* name, int32_t input, uint8_t mask) {
  return CpsDip(name, input, mask, {{"Off", mask}, {"On", 0}});
}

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
  return CpsDip(name, input, mask,
                {{"4 Coins 1 Credit", v(7)}, {"3 Coins 1 Credit", v(6)}, {"2 Coins 1 Credit", v(5)},
                 {"1 Coin 1 Credit", v(0)}, {"1 Coin 2 Credits", v(1)}, {"1 Coin 3 Credits", v(2)},
                 {"1 Coin 4 Credits", v(3)}, {"1 Coin 6 Credits", v(4)}});
}
constexpr std::array<EmuDipInfo, 8> CpsCoin7(const char* name, int32_t input, uint8_t mask) {
  const int s = cps_lists_detail::LowBit(mask);
  const auto v = [s](int n) { return static_cast<uint8_t>(n << s); };
  return CpsDip(name, input, mask,
                {{"4 Coins 1 Credit", v(6)}, {"3 Coins 1 Credit", v(5)}, {"2 Coins 1 Credit", v(4)},
                 {"1 Coin 1 Credit", v(0)}, {"1 Coin 2 Credits", v(1)}, {"1 Coin 3 Credits", v(2)},
                 {"1 Coin 4 Credits", v(3)}});
}

// A list placed on the rows of its input list: every record that names a
// DIP byte moves on by the row of Dip A.
template <int32_t DipARow, std::size_t N>
constexpr std::array<EmuDipInfo, N> CpsDipsAt(std::array<EmuDipInfo, N> list) {
  for (EmuDipInfo& r : list) {
    if (r.nFlags != EmuDipHeading) r.nInput += DipARow;
  }
  return list;
}

// The settings that close most lists: Free Play, Freeze (or Stop), Flip,
// Demo Sound, Continue, all Off/On on Dip C.
inline constexpr auto kCpsFreezeTail = CpsCat(CpsOffOn("Free Play", kDipC, 0x04), CpsOffOn("Freeze", kDipC, 0x08),
                                              CpsOffOn("Flip", kDipC, 0x10), CpsOffOn("Demo Sound", kDipC, 0x20),
                                              CpsOffOn("Continue", kDipC, 0x40));
inline constexpr auto kCpsStopTail = CpsCat(CpsOffOn("Free Play", kDipC, 0x04), CpsOffOn("Stop", kDipC, 0x08),
                                            CpsOffOn("Flip", kDipC, 0x10), CpsOffOn("Demo Sound", kDipC, 0x20),
                                            CpsOffOn("Continue", kDipC, 0x40));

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
