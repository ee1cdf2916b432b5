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
// A board offers its descriptors as one list of pointers (EmuSetList): each
// driver file keeps its descriptors as rows of one table, and the board joins
// the files' tables with EmuKitJoinSets. The program's driver list looks each
// listed short name up in the boards' lists (EmuKitListSets).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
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
constexpr const Record* Data(const Record (&table)[N]) { return table; }
template <typename Record>
constexpr const Record* Data(const EmuKitPart<Record>& part) { return part.pRecords; }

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
