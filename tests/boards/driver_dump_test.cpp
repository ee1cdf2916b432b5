// Every descriptor the boards build, listed or not, written out as text:
// texts, flags, sizes and each ROM, input and DIP record as the role
// functions give it. The text is compared with a checked-in copy, so a change
// of how the driver data is written can be shown to leave the data alone.
// ZV_UPDATE_GOLDEN=1 writes the copy anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boards/built_drivers.h"
#include "core/driver_kit.h"
#include "core/emu.h"

namespace {

// Bounds every enumeration below, so a role that never answers non-zero ends after record 4095
// instead of looping forever.
constexpr unsigned kMaxRecords = 4096;

// Every board's descriptors, listed or not, in short-name order.
std::vector<const EmuDriver*> AllDescriptors() {
  std::vector<const EmuDriver*> all;
  for (const EmuSetList sets : BuiltBoardSets()) all.insert(all.end(), sets.begin(), sets.end());
  // Sorting by name keeps the text independent of the order in which boards and their sets are
  // built. The binary search in HoldsEveryDescriptorOnce relies on this same comparison.
  std::sort(all.begin(), all.end(), [](const EmuDriver* a, const EmuDriver* b) {
    return std::strcmp(a->szShortName, b->szShortName) < 0;
  });
  // Compares addresses, not names: a descriptor reached twice is dropped, while two descriptors
  // sharing a short name both stay for the name check below to report.
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

// The quotes keep a missing text apart from an empty one: a null pointer gives null, an empty
// string gives "".
std::string Text(const char* s) {
  if (!s) return "null";
  std::string quoted(1, '"');
  quoted.append(s).push_back('"');
  return quoted;
}

// The digit count is a minimum, so a wider value is never cut: 0x5 with 2 digits gives 0x05, 0x123
// gives 0x123. Eight digits, the prefix and the terminator take 11 of the 16 bytes.
std::string Hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

void DumpDriver(const EmuDriver& d, std::ostringstream& out) {
  out << "set " << d.szShortName << "\n";
  out << "  full " << Text(d.szFullName) << "\n";
  out << "  comment " << Text(d.szComment) << "\n";
  out << "  maker " << Text(d.szManufacturer) << " system " << Text(d.szSystem) << " date " << Text(d.szDate) << "\n";
  out << "  parent " << Text(d.szParent) << " board " << Text(d.szBoardRom) << "\n";
  out << "  flags " << Hex(d.nFlags, 8) << " players " << d.nPlayers << " hardware " << Hex(d.nHardwareCode, 8)
      << " size " << d.nWidth << "x" << d.nHeight << " aspect " << d.nAspectX << ":" << d.nAspectY << "\n";
  // Addresses change between builds, so only whether a slot is filled is written, as 1 or 0.
  out << "  roles zip " << (d.pGetZipName != nullptr) << " dips " << (d.pGetDipInfo != nullptr) << " redraw "
      << (d.pRedraw != nullptr) << " scan " << (d.pAreaScan != nullptr) << " palette "
      << (d.pbRecalcPalette != nullptr) << "\n";
  if (d.pGetZipName) {
    char* zip = nullptr;
    // A role that answers 0 but leaves the name null also ends the list.
    for (unsigned n = 0; n < kMaxRecords && d.pGetZipName(&zip, n) == 0 && zip; ++n) {
      out << "  zip " << n << " " << Text(zip) << "\n";
    }
  }
  if (d.pGetRomInfo && d.pGetRomName) {
    EmuRomInfo ri{};
    for (unsigned n = 0; n < kMaxRecords && d.pGetRomInfo(&ri, n) == 0; ++n) {
      // Reset for each record, so a role that sets no name shows as null and not as the previous
      // ROM's name.
      char* name = nullptr;
      d.pGetRomName(&name, n, 0);
      out << "  rom " << n << " " << Text(name) << " len " << Hex(ri.nLen, 6) << " crc " << Hex(ri.nCrc, 8)
          << " type " << Hex(ri.nType, 2) << "\n";
    }
  }
  if (d.pGetInputInfo) {
    std::vector<const uint8_t*> bytes;
    EmuInputInfo ii{};
    for (unsigned n = 0; n < kMaxRecords && d.pGetInputInfo(&ii, n) == 0; ++n) {
      // The byte as the first input of the list that names it.
      const auto first = std::find(bytes.begin(), bytes.end(), ii.pVal) - bytes.begin();
      // Pushed after the search, so a new byte is given its own index: bytes A, B, A print 0, 1,
      // 0. Null entries are pushed too, which keeps positions equal to input numbers.
      bytes.push_back(ii.pVal);
      out << "  input " << n << " " << Text(ii.szName) << " type " << unsigned{ii.nType} << " byte "
          << (ii.pVal ? std::to_string(first) : "null") << " " << Text(ii.szInfo) << "\n";
    }
  }
  if (d.pGetDipInfo) {
    EmuDipInfo di{};
    for (unsigned n = 0; n < kMaxRecords && d.pGetDipInfo(&di, n) == 0; ++n) {
      out << "  dip " << n << " input " << di.nInput << " flags " << Hex(di.nFlags, 2) << " mask "
          << Hex(di.nMask, 2) << " setting " << Hex(di.nSetting, 2) << " spare " << unsigned{di.nSpare} << " "
          << Text(di.szText) << "\n";
    }
  }
}

std::string DumpAll() {
  std::ostringstream out;
  for (const EmuDriver* d : AllDescriptors()) DumpDriver(*d, out);
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DriverDump, EveryDescriptorMatchesItsCheckedInText) {
  const std::string dump = DumpAll();
  if (std::getenv("ZV_UPDATE_GOLDEN")) {
    // The temporary stream closes at the end of this statement, so the read below sees the
    // complete new text and the comparison passes. Binary mode keeps line ends identical on every
    // platform.
    std::ofstream(ZV_DRIVER_DUMP, std::ios::binary) << dump;
  }
  std::ifstream in(ZV_DRIVER_DUMP, std::ios::binary);
  ASSERT_TRUE(in) << "no checked-in dump at " << ZV_DRIVER_DUMP;
  const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (dump == golden) return;
  // Splitting serves only to locate the first difference; the verdict has already come from the
  // whole texts.
  const std::vector<std::string> now = Lines(dump), was = Lines(golden);
  std::size_t i = 0;
  while (i < now.size() && i < was.size() && now[i] == was[i]) ++i;
  // If one text is the beginning of the other, i stops at the shorter one's end and that side
  // prints (end).
  ADD_FAILURE() << "the dump differs from " << ZV_DRIVER_DUMP << " at line " << i + 1 << ":\n  now: "
                << (i < now.size() ? now[i] : "(end)") << "\n  was: " << (i < was.size() ? was[i] : "(end)");
}

TEST(DriverDump, HoldsEveryDescriptorOnce) {
  const std::vector<const EmuDriver*> all = AllDescriptors();
  std::set<std::string> names;
  for (const EmuDriver* d : all) EXPECT_TRUE(names.insert(d->szShortName).second) << d->szShortName;
  // A board that gains or loses a descriptor must change this count as well as the checked-in
  // text.
  EXPECT_EQ(all.size(), 264u);
  // The program's list is a part of them.
  for (uint32_t i = 0; i < nEmuDriverListLen; ++i) {
    // Matches by short name, not by address.
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), pEmuDriverList[i], [](const EmuDriver* a, const EmuDriver* b) {
      return std::strcmp(a->szShortName, b->szShortName) < 0;
    })) << pEmuDriverList[i]->szShortName;
  }
}

}  // namespace
