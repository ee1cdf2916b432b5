// The driver kit: a descriptor's role functions as templates over the
// driver's constant tables, so a driver file fills each role with one line.
//
//   constexpr EmuRomInfo kRoms[] = {{"a.bin", 0x80000, 0x12345678, EmuRomEssential}, ...};
//   const EmuInputInfo kInputs[] = {{"P1 Coin", EmuInputDigital, &DrvCoin1, "p1 coin"}, ...};
//   constexpr EmuDipInfo kDips[] = {...};
//
//   .pGetRomInfo = EmuKitRomInfo<kRoms>, .pGetRomName = EmuKitRomName<kRoms>,
//   .pGetInputInfo = EmuKitInputInfo<kInputs>, .pGetDipInfo = EmuKitDipInfo<kDips>
//
// A role may chain tables, the index running on from one into the next, as a
// set does that follows a shared list with its own: EmuKitDipInfo<kShared,
// kOwn>. EmuKitFirst<n>(table) stands for the first n records of a table:
//
//   constexpr auto kSharedHead = EmuKitFirst<71>(kSharedDips);
//   .pGetDipInfo = EmuKitDipInfo<kSharedHead, kOwnDips>
//
// The record enumerators follow the driver interface: (record pointer, index),
// 1 once the index is past the last record, the record filled only when the
// pointer is non-NULL, so that a NULL pointer counts the records. The ROM
// record leaves its name alone; names come from EmuKitRomName, alias 0 only.
//
// Input and DIP lists are built as constant tables (std::array) from rows:
// the players' inputs under the kit's names, the system inputs and DIP bytes,
// the DIP settings, joined with EmuKitCat:
//
//   constexpr auto kInputs = EmuKitCat(
//       EmuKitPlayer(1, {{EmuKeyCoin, &coin1}, {EmuKeyStart, &start1}, {EmuKeyUp, &up1}, ...,
//                        {EmuKeyButton1, &shot1, "P1 Shot"}}),
//       EmuKitReset(&reset), EmuKitDipInput("Dip A", &dipA));
//   constexpr auto kDips = EmuKitCat(EmuKitDipDefault(19, 0x00), EmuKitOffOn("Flip", 19, 0x10), ...);
//
// A board offers its descriptors as one list of pointers (EmuSetList): each
// driver file keeps its descriptors as rows of one table, and the board joins
// the files' tables with EmuKitJoinSets. The program's driver list looks each
// listed short name up in the boards' lists (EmuKitListSets).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/emu.h"

// The first nCount records of a table, as one link of a chain.
template <typename Record>
struct EmuKitPart {
  const Record* pRecords;
  std::size_t nCount;
};

template <std::size_t N, typename Record, std::size_t M>
constexpr EmuKitPart<Record> EmuKitFirst(const Record (&table)[M]) {
  static_assert(N <= M, "a table has fewer records than asked for");
  return {table, N};
}

namespace emu_kit_detail {

template <typename Record, std::size_t N>
constexpr std::size_t Count(const Record (&)[N]) { return N; }
template <typename Record>
constexpr std::size_t Count(const EmuKitPart<Record>& part) { return part.nCount; }

template <typename Record, std::size_t N>
constexpr std::size_t Count(const std::array<Record, N>&) { return N; }

template <typename Record, std::size_t N>
constexpr const Record* Data(const Record (&table)[N]) { return table; }
template <typename Record>
constexpr const Record* Data(const EmuKitPart<Record>& part) { return part.pRecords; }
template <typename Record, std::size_t N>
constexpr const Record* Data(const std::array<Record, N>& table) { return table.data(); }

template <typename Record, const auto& Table>
constexpr bool kHolds = std::is_same_v<std::remove_cvref_t<decltype(*Data(Table))>, Record>;

// The record at index across the tables in order; NULL past the last.
template <typename Record, const auto&... Tables>
const Record* Find(unsigned index) {
  static_assert(sizeof...(Tables) > 0, "a role needs a table");
  static_assert((kHolds<Record, Tables> && ...), "a table of another record type");
  std::size_t i = index;
  const Record* found = nullptr;
  const auto look = [&](const auto& table) {
    if (found) return;
    if (i < Count(table)) {
      found = Data(table) + i;
    } else {
      i -= Count(table);
    }
  };
  (look(Tables), ...);
  return found;
}

}  // namespace emu_kit_detail

// pGetRomInfo: length, CRC-32 and type of ROM index.
template <const auto&... Tables>
int EmuKitRomInfo(EmuRomInfo* out, unsigned index) {
  const EmuRomInfo* rom = emu_kit_detail::Find<EmuRomInfo, Tables...>(index);
  if (!rom) return 1;
  if (out) {
    out->nLen = rom->nLen;
    out->nCrc = rom->nCrc;
    out->nType = rom->nType;
  }
  return 0;
}

// pGetRomName: the name of ROM index inside the table, for alias 0 only (no
// ROM has a second name). A NULL out is refused.
template <const auto&... Tables>
int EmuKitRomName(char** out, unsigned index, int alias) {
  if (!out || alias != 0) return 1;
  const EmuRomInfo* rom = emu_kit_detail::Find<EmuRomInfo, Tables...>(index);
  if (!rom) return 1;
  *out = const_cast<char*>(rom->szName);
  return 0;
}

// pGetInputInfo: the whole input record.
template <const auto&... Tables>
int EmuKitInputInfo(EmuInputInfo* out, unsigned index) {
  const EmuInputInfo* input = emu_kit_detail::Find<EmuInputInfo, Tables...>(index);
  if (!input) return 1;
  if (out) *out = *input;
  return 0;
}

// pGetDipInfo: the whole DIP record.
template <const auto&... Tables>
int EmuKitDipInfo(EmuDipInfo* out, unsigned index) {
  const EmuDipInfo* dip = emu_kit_detail::Find<EmuDipInfo, Tables...>(index);
  if (!dip) return 1;
  if (out) *out = *dip;
  return 0;
}

// pGetZipName, for a driver whose archives are not its short name and its
// parents': name n of a table of archive names as they are opened (with
// ".zip"). Like the default, a NULL out is refused and past the last name
// *out is NULL.
template <const auto&... Tables>
int EmuKitZipName(char** out, unsigned n) {
  if (!out) return 1;
  const char* const* name = emu_kit_detail::Find<const char*, Tables...>(n);
  *out = name ? const_cast<char*>(*name) : nullptr;
  return name ? 0 : 1;
}

// A board's descriptors, listed or not.
using EmuSetList = std::span<const EmuDriver* const>;

// The rows of driver files' descriptor tables, one file after another.
std::vector<const EmuDriver*> EmuKitJoinSets(std::initializer_list<std::span<const EmuDriver>> files);

// The descriptor of a short name in a board's list, or NULL.
const EmuDriver* EmuKitFindSet(EmuSetList sets, const char* shortName);

// Looks each name up in the boards' lists and fills list with the
// descriptors in the names' order. Returns the faults, one line each: a name
// no board builds, a name more than one descriptor carries, a name given
// twice. The list holds only the names found once; it is whole when the
// faults are empty.
std::string EmuKitListSets(std::span<const EmuSetList> boards, std::span<const char* const> names,
                           std::vector<const EmuDriver*>& list);

// ---------------------------------------------------------------------------
// Descriptor rows

// A set's texts as its row writes them; the system is its board's.
struct EmuKitTexts {
  const char* szShortName;
  const char* szFullName;
  const char* szComment;  // NULL when the set has none
  const char* szManufacturer;
  const char* szDate;
  const char* szParent;
};

// The roles a driver file gives each of its sets.
struct EmuKitFileRoles {
  int (*pInit)();
  int (*pExit)();
  int (*pFrame)();
  int (*pRedraw)();
  int (*pScan)(int nAction, int* pnMin);
  int (*pInputInfo)(EmuInputInfo* out, unsigned index);
};

// ---------------------------------------------------------------------------
// Building input and DIP lists

namespace emu_kit_detail {

template <typename T>
struct Rows {
  using Record = T;
  static constexpr std::size_t kCount = 1;
  static constexpr const T* Begin(const T& r) { return &r; }
};
template <typename T, std::size_t N>
struct Rows<std::array<T, N>> {
  using Record = T;
  static constexpr std::size_t kCount = N;
  static constexpr const T* Begin(const std::array<T, N>& a) { return a.data(); }
};

// The inputs' words, as the display name and the configuration name show them.
inline constexpr const char* kKeyNames[] = {"Coin",     "Start",    "Up",       "Down",     "Left",     "Right",
                                            "Button 1", "Button 2", "Button 3", "Button 4", "Button 5", "Button 6"};
inline constexpr const char* kKeyInfos[] = {"coin",   "start",  "up",     "down",   "left",   "right",
                                            "fire 1", "fire 2", "fire 3", "fire 4", "fire 5", "fire 6"};
inline constexpr std::size_t kKeys = std::size(kKeyNames);
inline constexpr int kPlayers = 4;

// "P1 Up" or "p1 up": player P's key K, as a constant string.
template <int P, std::size_t K, bool Info>
inline constexpr auto kPlayerText = [] {
  std::array<char, 16> s{};
  const char* word = Info ? kKeyInfos[K] : kKeyNames[K];
  s[0] = Info ? 'p' : 'P';
  s[1] = static_cast<char>('0' + P);
  s[2] = ' ';
  for (std::size_t i = 0; word[i]; ++i) s[3 + i] = word[i];
  return s;
}();

template <bool Info, std::size_t... I>
constexpr std::array<const char*, sizeof...(I)> PlayerTexts(std::index_sequence<I...>) {
  return {kPlayerText<static_cast<int>(I / kKeys) + 1, I % kKeys, Info>.data()...};
}
inline constexpr auto kPlayerNames = PlayerTexts<false>(std::make_index_sequence<kPlayers * kKeys>());
inline constexpr auto kPlayerInfos = PlayerTexts<true>(std::make_index_sequence<kPlayers * kKeys>());

}  // namespace emu_kit_detail

// Joins records and constant arrays of records into one array, in order.
template <typename First, typename... Rest>
constexpr auto EmuKitCat(const First& first, const Rest&... rest) {
  using Record = typename emu_kit_detail::Rows<First>::Record;
  static_assert((std::is_same_v<typename emu_kit_detail::Rows<Rest>::Record, Record> && ...),
                "a list joins records of one type");
  std::array<Record, (emu_kit_detail::Rows<First>::kCount + ... + emu_kit_detail::Rows<Rest>::kCount)> out{};
  std::size_t i = 0;
  const auto put = [&](const auto& part) {
    using R = emu_kit_detail::Rows<std::remove_cvref_t<decltype(part)>>;
    for (std::size_t k = 0; k < R::kCount; ++k) out[i++] = R::Begin(part)[k];
  };
  put(first);
  (put(rest), ...);
  return out;
}

// The inputs every player has, in the order lists give them.
enum EmuKitKey : uint8_t {
  EmuKeyCoin,
  EmuKeyStart,
  EmuKeyUp,
  EmuKeyDown,
  EmuKeyLeft,
  EmuKeyRight,
  EmuKeyButton1,
  EmuKeyButton2,
  EmuKeyButton3,
  EmuKeyButton4,
  EmuKeyButton5,
  EmuKeyButton6,
};

// Player p's (1-4) key as the front-end shows it ("P1 Up") and as its
// configuration names it ("p1 up"; a button b: "p1 fire b").
constexpr const char* EmuKitPlayerName(int p, EmuKitKey key) {
  return emu_kit_detail::kPlayerNames[static_cast<std::size_t>(p - 1) * emu_kit_detail::kKeys + key];
}
constexpr const char* EmuKitPlayerInfo(int p, EmuKitKey key) {
  return emu_kit_detail::kPlayerInfos[static_cast<std::size_t>(p - 1) * emu_kit_detail::kKeys + key];
}
constexpr EmuKitKey EmuKitButton(int b) { return static_cast<EmuKitKey>(EmuKeyButton1 + b - 1); }

// One of a player's rows: a key on its input byte, shown under the key's own
// name or the game's (a button "P1 Shot"; the configuration name stays the
// key's).
struct EmuKitKeyRow {
  EmuKitKey nKey;
  uint8_t* pVal;
  const char* szName = nullptr;
};

constexpr EmuInputInfo EmuKitPlayerInput(int p, const EmuKitKeyRow& row) {
  return {row.szName ? row.szName : EmuKitPlayerName(p, row.nKey), EmuInputDigital, row.pVal,
          EmuKitPlayerInfo(p, row.nKey)};
}

// Player p's rows in the order given.
template <std::size_t N>
constexpr std::array<EmuInputInfo, N> EmuKitPlayer(int p, const EmuKitKeyRow (&rows)[N]) {
  std::array<EmuInputInfo, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = EmuKitPlayerInput(p, rows[i]);
  return out;
}

// Player p's lead rows (its coin and start, as it has them), then the keys
// first to last on consecutive bytes from pad on; N rows in all.
template <std::size_t N, std::size_t K>
constexpr std::array<EmuInputInfo, N> EmuKitPadPlayer(int p, const EmuKitKeyRow (&lead)[K], uint8_t* pad,
                                                      EmuKitKey first, EmuKitKey last) {
  static_assert(K <= N, "more lead rows than rows");
  if (K + static_cast<std::size_t>(last - first + 1) != N) throw "the row count differs from the keys given";
  std::array<EmuInputInfo, N> out{};
  for (std::size_t i = 0; i < K; ++i) out[i] = EmuKitPlayerInput(p, lead[i]);
  for (std::size_t i = K; i < N; ++i) {
    out[i] = EmuKitPlayerInput(p, {static_cast<EmuKitKey>(first + (i - K)), pad + (i - K)});
  }
  return out;
}

// The rows beside the players'.
constexpr EmuInputInfo EmuKitInput(const char* name, uint8_t* pVal, const char* info) {
  return {name, EmuInputDigital, pVal, info};
}
constexpr EmuInputInfo EmuKitReset(uint8_t* pVal) { return EmuKitInput("Reset", pVal, "reset"); }
constexpr EmuInputInfo EmuKitService(uint8_t* pVal) { return EmuKitInput("Service", pVal, "service"); }
constexpr EmuInputInfo EmuKitDiag(const char* name, uint8_t* pVal) { return EmuKitInput(name, pVal, "diag"); }
constexpr EmuInputInfo EmuKitDipInput(const char* name, uint8_t* pVal) { return {name, EmuInputDip, pVal, "dip"}; }

// DIP rows: the start value of a DIP byte (its row in the input list), and a
// setting, its heading and its options in list order.
struct EmuKitDipOption {
  const char* szText;
  uint8_t nValue;
};

constexpr EmuDipInfo EmuKitDipDefault(int32_t input, uint8_t value) {
  return {input, EmuDipDefault, 0xFF, value, 0, nullptr};
}

template <std::size_t N>
constexpr std::array<EmuDipInfo, N + 1> EmuKitDip(const char* name, int32_t input, uint8_t mask,
                                                 const EmuKitDipOption (&options)[N]) {
  std::array<EmuDipInfo, N + 1> out{};
  out[0] = {0, EmuDipHeading, 0, static_cast<uint8_t>(N), 0, name};
  for (std::size_t i = 0; i < N; ++i) out[i + 1] = {input, 0x01, mask, options[i].nValue, 0, options[i].szText};
  return out;
}

constexpr std::array<EmuDipInfo, 3> EmuKitOffOn(const char* name, int32_t input, uint8_t mask) {
  return EmuKitDip(name, input, mask, {{"Off", 0}, {"On", mask}});
}
constexpr std::array<EmuDipInfo, 3> EmuKitOffOnReversed(const char* name, int32_t input, uint8_t mask) {
  return EmuKitDip(name, input, mask, {{"Off", mask}, {"On", 0}});
}

// A DIP list written with its DIP bytes counted from 0, placed on the input
// list whose first DIP byte is row First: every record that names a DIP byte
// moves on by First.
template <int32_t First, std::size_t N>
constexpr std::array<EmuDipInfo, N> EmuKitDipsAt(std::array<EmuDipInfo, N> list) {
  for (EmuDipInfo& r : list) {
    if (r.nFlags != EmuDipHeading) r.nInput += First;
  }
  return list;
}
