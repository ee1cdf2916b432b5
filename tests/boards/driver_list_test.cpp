// The data of every descriptor in the driver list, read as the front-end
// reads it: list order and names, parents and board sets, and each set's ROM,
// input and DIP tables through its role functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "boards/built_drivers.h"
#include "boards/toaplan/drivers/toa_sets.h"
#include "core/driver_kit.h"
#include "core/emu.h"
#include "support/test_drivers.h"

namespace {

// Enumerations stop here, so a role that never answers 1 shows as a fault.
constexpr unsigned kMaxRecords = 4096;

using Faults = std::vector<std::string>;

bool Empty(const char* s) { return !s || !*s; }

// Index of a short name in the listed names, or -1.
int ListedIndex(const char* name) {
  for (std::size_t i = 0; i < EmuListedDriverCount; ++i) {
    if (std::strcmp(EmuListedShortNames[i], name) == 0) return static_cast<int>(i);
  }
  return -1;
}

const EmuDriver* Find(const EmuDriver* const* list, uint32_t len, const char* name) {
  for (uint32_t i = 0; i < len; ++i) {
    if (list[i] && list[i]->szShortName && std::strcmp(list[i]->szShortName, name) == 0) return list[i];
  }
  return nullptr;
}

void CheckRoms(const EmuDriver& d, const std::string& set, Faults& faults) {
  if (!d.pGetRomInfo || !d.pGetRomName) {
    faults.push_back(set + ": no ROM role");
    return;
  }
  unsigned n = 0;
  for (EmuRomInfo ri{}; n < kMaxRecords && d.pGetRomInfo(&ri, n) == 0; ++n) {
    const std::string rom = set + " ROM " + std::to_string(n);
    if (d.pGetRomInfo(nullptr, n) != 0) faults.push_back(rom + ": not counted with a NULL record");
    char* name = nullptr;
    if (d.pGetRomName(&name, n, 0) != 0 || Empty(name)) {
      faults.push_back(rom + ": no name");
    } else if (strnlen(name, sizeof(ri.szName)) == sizeof(ri.szName)) {
      faults.push_back(rom + ": name does not fit its field");
    }
    if (d.pGetRomName(&name, n, 1) != 1) faults.push_back(rom + ": has a second name");
  }
  if (n == kMaxRecords) faults.push_back(set + ": ROM list does not end");
  char* name = nullptr;
  if (d.pGetRomName(&name, n, 0) != 1) faults.push_back(set + ": ROM names run past the ROM records");
}

// Checks the input list and returns its types, so the DIP list can be checked
// against it.
std::vector<uint8_t> CheckInputs(const EmuDriver& d, const std::string& set, Faults& faults) {
  std::vector<uint8_t> types;
  if (!d.pGetInputInfo) {
    faults.push_back(set + ": no input role");
    return types;
  }
  std::set<std::string> names;
  EmuInputInfo ii{};
  while (types.size() < kMaxRecords && d.pGetInputInfo(&ii, static_cast<unsigned>(types.size())) == 0) {
    const std::string input = set + " input " + std::to_string(types.size());
    // A configuration name may be empty (an input no default key layout
    // knows), never missing.
    if (Empty(ii.szName) || !ii.szInfo) faults.push_back(input + ": no name");
    else if (!names.insert(ii.szName).second) faults.push_back(input + ": name " + ii.szName + " twice");
    if (!ii.pVal) faults.push_back(input + ": no input byte");
    if (ii.nType > EmuInputConstant) faults.push_back(input + ": unknown type");
    types.push_back(ii.nType);
  }
  if (types.size() == kMaxRecords) faults.push_back(set + ": input list does not end");
  if (d.pGetInputInfo(nullptr, static_cast<unsigned>(types.size())) != 1) {
    faults.push_back(set + ": input count differs with a NULL record");
  }
  return types;
}

// The Toaplan lists keep what their boards have always shown: headings
// without a text, headings that count fewer options than follow them (the
// records past the count stay in the list) and options whose text is empty.
// Elsewhere each of these is a fault.
struct DipRules {
  bool bHeadingsMayLackText = false;
  bool bCountsMayFallShort = false;
  bool bOptionsMayBeEmpty = false;
};

DipRules RulesOf(const EmuDriver& d) {
  if (d.szSystem && std::strcmp(d.szSystem, "Toaplan") == 0) return {true, true, true};
  return {};
}

// Headings that count fewer options than follow them: the Cave sound board's
// Region switch counts its six regions, and the two values after them, which
// the board reads as Japan, are listed but not offered.
bool HiddenOptions(const std::string& set, const EmuDipInfo& heading, unsigned options) {
  static const std::set<std::string> kRegionSets = {"sailormn", "sailormo", "agallet"};
  return kRegionSets.count(set) && heading.szText && std::strcmp(heading.szText, "Region") == 0 &&
         heading.nSetting == 6 && options == 8;
}

void CheckDips(const EmuDriver& d, const std::string& set, const std::vector<uint8_t>& inputs, Faults& faults) {
  if (!d.pGetDipInfo) return;
  const DipRules rules = RulesOf(d);
  std::vector<EmuDipInfo> dips;
  for (EmuDipInfo di{}; dips.size() < kMaxRecords && d.pGetDipInfo(&di, static_cast<unsigned>(dips.size())) == 0;) {
    dips.push_back(di);
  }
  if (dips.size() == kMaxRecords) faults.push_back(set + ": DIP list does not end");
  int heading = -1;        // the current heading's record
  unsigned options = 0;    // options seen under it
  std::size_t spanEnd = 0; // records up to here are conditions of the last option
  const auto closeHeading = [&] {
    const unsigned counted = heading >= 0 ? dips[heading].nSetting : 0;
    const bool fits = counted == options || (rules.bCountsMayFallShort && counted > 0 && counted < options);
    if (heading >= 0 && !fits && !HiddenOptions(set, dips[heading], options)) {
      faults.push_back(set + " DIP " + std::to_string(heading) + ": heading counts " +
                       std::to_string(dips[heading].nSetting) + " options, has " + std::to_string(options));
    }
  };
  for (std::size_t i = 0; i < dips.size(); ++i) {
    const EmuDipInfo& di = dips[i];
    const std::string dip = set + " DIP " + std::to_string(i);
    const bool namesInput = di.nFlags != EmuDipHeading;
    if (namesInput && (di.nInput < 0 || static_cast<std::size_t>(di.nInput) >= inputs.size() ||
                       inputs[static_cast<std::size_t>(di.nInput)] != EmuInputDip)) {
      faults.push_back(dip + ": input " + std::to_string(di.nInput) + " is not a DIP input");
    }
    if (di.nFlags == EmuDipHeading) {
      closeHeading();
      if (Empty(di.szText) && !rules.bHeadingsMayLackText) faults.push_back(dip + ": heading without a name");
      heading = static_cast<int>(i);
      options = 0;
    } else if (di.nFlags == EmuDipCondition) {
      if (i >= spanEnd) faults.push_back(dip + ": condition outside an option");
    } else if (di.nFlags == EmuDipDefault) {
      // a start value: only its DIP input matters
    } else if (di.nFlags >= 0xF0) {
      faults.push_back(dip + ": unknown record kind");
    } else {
      if (heading < 0) faults.push_back(dip + ": option before any heading");
      if (rules.bOptionsMayBeEmpty ? !di.szText : Empty(di.szText)) faults.push_back(dip + ": option without a name");
      const std::size_t span = di.nFlags & 0x0F;
      if (span == 0) faults.push_back(dip + ": option spans no records");
      spanEnd = i + std::max<std::size_t>(span, 1);
      for (std::size_t c = i + 1; c < spanEnd; ++c) {
        if (c >= dips.size() || dips[c].nFlags != EmuDipCondition) {
          faults.push_back(dip + ": spans records that are not its conditions");
          break;
        }
      }
      ++options;
    }
    if (namesInput && (di.nSetting & ~di.nMask) != 0) faults.push_back(dip + ": setting outside its mask");
  }
  closeHeading();
}

// Every enumerator answers an index far past its list with 1 and leaves the
// caller's record alone (the interface passes indexes as int: a negative one
// arrives as a large unsigned).
void CheckFarIndexes(const EmuDriver& d, const std::string& set, Faults& faults) {
  for (const unsigned index : {kMaxRecords, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    const std::string at = set + " index " + std::to_string(index) + ": ";
    EmuRomInfo ri{};
    ri.nLen = 0xA5A5A5A5;
    if (d.pGetRomInfo && (d.pGetRomInfo(&ri, index) != 1 || ri.nLen != 0xA5A5A5A5)) {
      faults.push_back(at + "ROM record given");
    }
    char* name = nullptr;
    if (d.pGetRomName && (d.pGetRomName(&name, index, 0) != 1 || name)) faults.push_back(at + "ROM name given");
    EmuInputInfo ii{};
    if (d.pGetInputInfo && (d.pGetInputInfo(&ii, index) != 1 || ii.szName)) faults.push_back(at + "input given");
    EmuDipInfo di{};
    if (d.pGetDipInfo && (d.pGetDipInfo(&di, index) != 1 || di.szText || di.nFlags)) faults.push_back(at + "DIP given");
  }
}

void CheckDescriptor(const EmuDriver& d, const std::string& set, Faults& faults) {
  static const std::set<std::string> kSystems = {"CPS1", "CPS2", "CPS Changer", "Toaplan", "Cave", "rainbow"};
  if (Empty(d.szFullName) || Empty(d.szManufacturer) || Empty(d.szDate)) faults.push_back(set + ": missing texts");
  if (!d.szSystem || !kSystems.count(d.szSystem)) faults.push_back(set + ": unknown system");
  if (!d.pInit || !d.pExit || !d.pFrame) faults.push_back(set + ": missing machine slots");
  if (d.nPlayers < 2 || d.nPlayers > 4) faults.push_back(set + ": player count");
  if (d.nWidth <= 0 || d.nHeight <= 0) faults.push_back(set + ": picture size");
  if (!((d.nAspectX == 4 && d.nAspectY == 3) || (d.nAspectX == 3 && d.nAspectY == 4))) {
    faults.push_back(set + ": aspect");
  }
  CheckRoms(d, set, faults);
  CheckDips(d, set, CheckInputs(d, set, faults), faults);
  CheckFarIndexes(d, set, faults);
}

// Every fault of a driver list, one line each.
Faults ListFaults(const EmuDriver* const* list, uint32_t len) {
  Faults faults;
  std::set<std::string> names;
  int lastListed = -1;
  for (uint32_t i = 0; i < len; ++i) {
    const EmuDriver* d = list[i];
    if (!d || Empty(d->szShortName)) {
      faults.push_back("entry " + std::to_string(i) + ": no descriptor or short name");
      continue;
    }
    const std::string set = d->szShortName;
    if (set.size() >= 32) faults.push_back(set + ": short name does not fit a state's name field");
    if (!names.insert(set).second) faults.push_back(set + ": listed twice");
    const int listed = ListedIndex(d->szShortName);
    if (listed < 0) {
      faults.push_back(set + ": not a listed set");
    } else if (listed <= lastListed) {
      faults.push_back(set + ": out of list order");
    } else {
      lastListed = listed;
    }
    if (d->szParent) {
      const EmuDriver* parent = Find(list, len, d->szParent);
      if (!parent || parent == d) faults.push_back(set + ": parent " + d->szParent + " not in the list");
    }
    if (d->szBoardRom) {
      const EmuDriver* board = Find(list, len, d->szBoardRom);
      if (!board || !(board->nFlags & EmuFlagBoardSet)) {
        faults.push_back(set + ": board set " + d->szBoardRom + " not in the list");
      }
    }
    CheckDescriptor(*d, set, faults);
  }
  return faults;
}

std::string Joined(const Faults& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

// A Toaplan descriptor by its short name.
const EmuDriver* Toa(const char* name) { return EmuKitFindSet(ToaSets(), name); }

// The twenty Toaplan descriptors, kgpe (built, not listed) included.
const std::vector<const EmuDriver*> kToaplanSets(ToaSets().begin(), ToaSets().end());

// The Toaplan input lists come with the board files; until those are built
// the sets' input and DIP checks have nothing to read.
bool ToaplanInputsBuilt() { return Toa("tekipaki")->pGetInputInfo(nullptr, 0) == 0; }

bool IsToaplanFault(const std::string& fault) {
  for (const EmuDriver* d : kToaplanSets) {
    const std::string name = d->szShortName;
    if (fault.rfind(name + ":", 0) == 0 || fault.rfind(name + " ", 0) == 0) return true;
  }
  return false;
}

TEST(DriverList, EveryDescriptorIsSound) {
  Faults faults = ListFaults(pEmuDriverList, nEmuDriverListLen);
  Faults waiting;
  if (!ToaplanInputsBuilt()) {
    const auto toaplan = std::stable_partition(faults.begin(), faults.end(),
                                               [](const std::string& f) { return !IsToaplanFault(f); });
    waiting.assign(toaplan, faults.end());
    faults.erase(toaplan, faults.end());
  }
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  if (!waiting.empty()) {
    GTEST_SKIP() << "the Toaplan board files are not built: " << waiting.size()
                 << " faults of their sets wait for their input lists";
  }
}

TEST(DriverList, ToaplanSetsAreListedButKgpe) {
  std::set<const EmuDriver*> listed(pEmuDriverList, pEmuDriverList + nEmuDriverListLen);
  for (const EmuDriver* d : kToaplanSets) {
    EXPECT_EQ(listed.count(d), d == Toa("kgpe") ? 0u : 1u) << d->szShortName;
  }
  EXPECT_EQ(ListedIndex("kgpe"), -1);
  // kgpe's own data is as sound as the listed sets'.
  Faults faults;
  CheckDescriptor(*Toa("kgpe"), "kgpe", faults);
  if (!ToaplanInputsBuilt()) std::erase_if(faults, [](const std::string& f) { return f.find("DIP") != f.npos ||
                                                                                       f.find("input") != f.npos; });
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// Counts a role's records the way the front-end counts them: with a NULL
// record, up to the first index that answers 1.
template <typename Record>
unsigned CountWithNull(int (*role)(Record*, unsigned)) {
  unsigned n = 0;
  while (n < kMaxRecords && role(nullptr, n) == 0) ++n;
  return n;
}

TEST(DriverList, ToaplanListsHaveTheirRecordCounts) {
  struct Case {
    const EmuDriver* set;
    unsigned roms, dips;
  };
  const Case cases[] = {
      {Toa("tekipaki"), 4, 73},  {Toa("dogyuun"), 6, 89},   {Toa("truxton2"), 4, 86}, {Toa("vfive"), 3, 71},
      {Toa("grindstm"), 3, 89},  {Toa("grindsta"), 3, 89},  {Toa("kbash"), 7, 63},    {Toa("batsugun"), 8, 89},
      {Toa("batugnsp"), 8, 89},  {Toa("snowbro2"), 6, 83},  {Toa("mahoudai"), 6, 55}, {Toa("shippumd"), 7, 55},
      {Toa("kgpe"), 7, 55},      {Toa("battleg"), 9, 6},    {Toa("battlega"), 9, 9},  {Toa("battlegb"), 9, 6},
      {Toa("batrider"), 11, 107}, {Toa("batridra"), 11, 107}, {Toa("bbakraid"), 12, 95}, {Toa("bbakrada"), 12, 95},
  };
  ASSERT_EQ(std::size(cases), kToaplanSets.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set->szShortName);
    EXPECT_EQ(CountWithNull(c.set->pGetRomInfo), c.roms);
    EXPECT_EQ(CountWithNull(c.set->pGetDipInfo), c.dips);
    // A filled record counts the same.
    unsigned n = 0;
    for (EmuDipInfo di{}; n < kMaxRecords && c.set->pGetDipInfo(&di, n) == 0;) ++n;
    EXPECT_EQ(n, c.dips);
  }
}

// grindstm and grindsta run through the whole vfive list into their own
// region setting.
TEST(DriverList, GrindstmListFollowsVfiveIntoItsOwnTail) {
  for (const EmuDriver* set : {Toa("grindstm"), Toa("grindsta")}) {
    SCOPED_TRACE(set->szShortName);
    EmuDipInfo own{}, vfive{};
    for (unsigned i = 0; i < 71; ++i) {
      ASSERT_EQ(set->pGetDipInfo(&own, i), 0);
      ASSERT_EQ(Toa("vfive")->pGetDipInfo(&vfive, i), 0);
      EXPECT_EQ(std::memcmp(&own, &vfive, sizeof own), 0) << "record " << i;
    }
    EXPECT_EQ(Toa("vfive")->pGetDipInfo(&vfive, 71), 1);
    // 70: the vfive list's last option; 71: the tail's "Dip 3" default.
    ASSERT_EQ(set->pGetDipInfo(&own, 70), 0);
    EXPECT_EQ(own.nInput, 21);
    EXPECT_EQ(own.nMask, 0x80);
    EXPECT_STREQ(own.szText, "Off");
    ASSERT_EQ(set->pGetDipInfo(&own, 71), 0);
    EXPECT_EQ(own.nInput, 22);
    EXPECT_EQ(own.nFlags, EmuDipDefault);
    EXPECT_EQ(own.nMask, 0x0F);
    EXPECT_EQ(own.nSetting, 0x00);
    ASSERT_EQ(set->pGetDipInfo(&own, 72), 0);
    EXPECT_EQ(own.nFlags, EmuDipHeading);
    EXPECT_EQ(own.nSetting, 11);  // counts 11 of the 16 region options that follow
    EXPECT_STREQ(own.szText, "Region");
    ASSERT_EQ(set->pGetDipInfo(&own, 88), 0);
    EXPECT_STREQ(own.szText, "Korea");
    EXPECT_EQ(set->pGetDipInfo(&own, 89), 1);
  }
}

// The records the compact lists leave to their readers: a conditional option
// and its condition, a heading that counts fewer options than follow, an
// empty option text and a heading without text.
TEST(DriverList, ToaplanDipRecordsKeepTheirShapes) {
  struct Case {
    const EmuDriver* set;
    unsigned index;
    EmuDipInfo record;
  };
  const Case cases[] = {
      {Toa("tekipaki"), 3, {0, EmuDipHeading, 0x00, 2, 0, nullptr}},
      {Toa("tekipaki"), 13, {20, 0x82, 0x30, 0x00, 0, "1 coin 1 play"}},
      {Toa("tekipaki"), 14, {22, EmuDipCondition, 0x0F, 0x02, 0, nullptr}},
      {Toa("tekipaki"), 31, {20, 0x02, 0x30, 0x00, 0, "1 coin 1 play"}},
      {Toa("tekipaki"), 56, {0, EmuDipHeading, 0x00, 9, 0, "Game difficulty"}},
      {Toa("tekipaki"), 72, {22, 0x01, 0x0F, 0x0F, 0, "Japan"}},
      {Toa("truxton2"), 84, {22, 0x01, 0x0F, 0x0E, 0, ""}},
      {Toa("snowbro2"), 0, {32, EmuDipDefault, 0xFF, 0x00, 0, nullptr}},
      {Toa("snowbro2"), 82, {34, 0x01, 0x20, 0x20, 0, "Yes"}},
      {Toa("battleg"), 1, {0, EmuDipHeading, 0x00, 2, 0, "Region"}},
      {Toa("battleg"), 5, {22, 0x01, 0x03, 0x02, 0, "U.S.A. [illegal setting]"}},
      {Toa("batrider"), 25, {0, EmuDipHeading, 0x00, 7, 0, "Coin 2"}},
      {Toa("batrider"), 40, {20, 0x82, 0xE0, 0xE0, 0, "1 coin 1 credit"}},
      {Toa("batrider"), 41, {20, EmuDipCondition, 0x1C, 0x1C, 0, nullptr}},
      {Toa("batrider"), 106, {20, EmuDipCondition, 0x1C, 0x1C, 0, nullptr}},
      {Toa("bbakraid"), 94, {22, 0x01, 0x20, 0x20, 0, "No save"}},
      {Toa("mahoudai"), 39, {21, 0x01, 0x30, 0x30, 0, "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set->szShortName) + " DIP " + std::to_string(c.index));
    EmuDipInfo di{};
    ASSERT_EQ(c.set->pGetDipInfo(&di, c.index), 0);
    EXPECT_EQ(di.nInput, c.record.nInput);
    EXPECT_EQ(di.nFlags, c.record.nFlags);
    EXPECT_EQ(di.nMask, c.record.nMask);
    EXPECT_EQ(di.nSetting, c.record.nSetting);
    if (c.record.szText) {
      EXPECT_STREQ(di.szText, c.record.szText);
    } else {
      EXPECT_EQ(di.szText, nullptr);
    }
  }
}

// What the front-end reads of a Toaplan set through the interface.
TEST(DriverList, ToaplanDescriptorsThroughTheInterface) {
  struct Case {
    const char* set;
    const char* comment;  // NULL: none
    const char* parent;
    uint32_t hardware;
    int32_t width;
  };
  const Case cases[] = {
      {"tekipaki", "No sound (sound MCU not dumped)", nullptr, 0x04020000, 320},
      {"truxton2", nullptr, nullptr, 0x04030000, 240},
      {"grindsta", "No sound (sound MCU not dumped)", "vfive", 0x04020000, 240},
      {"kbash", "No sound (sound MCU not emulated)", nullptr, 0x04020000, 320},
      {"snowbro2", nullptr, nullptr, 0x04030000, 320},
      {"battlegb", "New version (Austria/Hong Kong region only, round bullets only)", "battleg", 0x04010000, 240},
      {"bbakrada", nullptr, "bbakraid", 0x04010000, 240},
  };
  ASSERT_EQ(EmuLibInit(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    ASSERT_TRUE(zvtest::SelectDriver(c.set));
    const EmuDriver& d = *pEmuDriverList[nEmuActiveDriver];
    EXPECT_STREQ(EmuDrvGetText(EmuTextSystem), "Toaplan");
    if (c.comment) {
      EXPECT_STREQ(EmuDrvGetText(EmuTextComment), c.comment);
    } else {
      EXPECT_EQ(EmuDrvGetText(EmuTextComment), nullptr);
    }
    if (c.parent) {
      EXPECT_STREQ(EmuDrvGetText(EmuTextParent), c.parent);
    } else {
      EXPECT_EQ(EmuDrvGetText(EmuTextParent), nullptr);
    }
    EXPECT_EQ(EmuDrvGetText(EmuTextBoardRom), nullptr);
    EXPECT_EQ(d.nHardwareCode, c.hardware);
    EXPECT_EQ(d.nFlags, EmuFlagWorking);
    EXPECT_EQ(d.nPlayers, 2);
    EXPECT_EQ(d.nWidth, c.width);
    EXPECT_EQ(d.nHeight, c.width == 320 ? 240 : 320);
    EXPECT_EQ(d.nAspectX * d.nHeight, d.nAspectY * d.nWidth);
    EXPECT_EQ(d.pGetZipName, nullptr);
    EXPECT_NE(d.pRedraw, nullptr);
    EXPECT_NE(d.pAreaScan, nullptr);
    EXPECT_NE(d.pbRecalcPalette, nullptr);
    char* zip = nullptr;
    ASSERT_EQ(EmuDrvGetZipName(&zip, 0), 0);
    EXPECT_EQ(std::string(zip), std::string(c.set) + ".zip");
  }
  // battleg's last ROM is its samples; nothing follows.
  ASSERT_TRUE(zvtest::SelectDriver("battleg"));
  EmuRomInfo ri{};
  ASSERT_EQ(EmuDrvGetRomInfo(&ri, 8), 0);
  EXPECT_EQ(ri.nLen, 0x100000u);
  EXPECT_EQ(ri.nCrc, 0xF6D49863u);
  EXPECT_EQ(ri.nType, EmuRomSound);
  EXPECT_EQ(EmuDrvGetRomInfo(&ri, 9), 1);
  EmuLibExit();
}

// Every file's input list: 23 records, snowbro2's 35 with players 3 and 4 on
// seven inputs each (start and two buttons, no coin, no third button).
TEST(DriverList, ToaplanInputListsAndSnowbro2sFourPlayers) {
  if (!ToaplanInputsBuilt()) GTEST_SKIP() << "the Toaplan board files are not built: no input lists yet";
  for (const EmuDriver* d : kToaplanSets) {
    SCOPED_TRACE(d->szShortName);
    const unsigned count = d == Toa("snowbro2") ? 35 : 23;
    EXPECT_EQ(CountWithNull(d->pGetInputInfo), count);
    EmuInputInfo ii{};
    ASSERT_EQ(d->pGetInputInfo(&ii, 0), 0);
    EXPECT_STREQ(ii.szName, "P1 Coin");
    for (unsigned k = count - 3; k < count; ++k) {
      ASSERT_EQ(d->pGetInputInfo(&ii, k), 0);
      EXPECT_EQ(ii.nType, EmuInputDip) << k;
      EXPECT_STREQ(ii.szInfo, "dip");
    }
  }
  const char* const kPlayerInputs[] = {"Start", "Up", "Down", "Left", "Right", "Button 1", "Button 2"};
  const char* const kPlayerInfos[] = {"start", "up", "down", "left", "right", "fire 1", "fire 2"};
  std::set<const uint8_t*> bytes;
  for (int player = 3; player <= 4; ++player) {
    for (unsigned k = 0; k < 7; ++k) {
      EmuInputInfo ii{};
      const unsigned index = 16 + static_cast<unsigned>(player - 3) * 7 + k;
      ASSERT_EQ(Toa("snowbro2")->pGetInputInfo(&ii, index), 0);
      const std::string p = std::to_string(player);
      EXPECT_EQ(std::string(ii.szName), "P" + p + " " + kPlayerInputs[k]);
      EXPECT_EQ(std::string(ii.szInfo), "p" + p + " " + kPlayerInfos[k]);
      EXPECT_EQ(ii.nType, EmuInputDigital);
      EXPECT_TRUE(bytes.insert(ii.pVal).second) << ii.szName << " shares its byte";
    }
  }
  EmuInputInfo ii{};
  ASSERT_EQ(Toa("snowbro2")->pGetInputInfo(&ii, 30), 0);
  EXPECT_STREQ(ii.szName, "Reset");
  ASSERT_EQ(Toa("snowbro2")->pGetInputInfo(&ii, 31), 0);
  EXPECT_STREQ(ii.szName, "Service");
  ASSERT_EQ(Toa("snowbro2")->pGetInputInfo(&ii, 32), 0);
  EXPECT_STREQ(ii.szName, "Dip 1");
}

// A small list of sound sets and one of sets with a deliberate fault each:
// the sound list passes, and each fault is reported.
uint8_t inpCoin = 0, inpDip = 0;
int Nothing() { return 0; }

constexpr EmuRomInfo kRoms[] = {{"prog.bin", 0x100, 0x12345678, EmuRomEssential}};
constexpr EmuRomInfo kLongNameRoms[] = {{{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                                          'o', 'p'}, 4, 0, EmuRomEssential}};
const EmuInputInfo kInputs[] = {
    {"P1 Coin", EmuInputDigital, &inpCoin, "p1 coin"},
    {"Dip A", EmuInputDip, &inpDip, "dip"},
};
const EmuInputInfo kTwiceInputs[] = {
    {"P1 Coin", EmuInputDigital, &inpCoin, "p1 coin"},
    {"P1 Coin", EmuInputDigital, &inpCoin, "p1 coin 2"},
};
constexpr EmuDipInfo kDips[] = {
    {1, EmuDipDefault, 0xFF, 0x00, 0, nullptr},
    {0, EmuDipHeading, 0, 2, 0, "Lives"},
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, 0x02, 0x03, 0x01, 0, "5"},
    {1, EmuDipCondition, 0x04, 0x04, 0, nullptr},
    {0, EmuDipHeading, 0, 1, 0, "Flip"},
    {1, 0x01, 0x10, 0x10, 0, "On"},
};
constexpr EmuDipInfo kMiscountedDips[] = {
    {0, EmuDipHeading, 0, 3, 0, "Lives"},
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, 0x01, 0x03, 0x01, 0, "5"},
};
constexpr EmuDipInfo kShortCountDips[] = {
    {0, EmuDipHeading, 0, 1, 0, "Lives"},
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, 0x01, 0x03, 0x01, 0, "5"},
};
// What a Toaplan list may hold: a heading without text, a count below the
// options that follow, an empty option text.
constexpr EmuDipInfo kToaplanShapeDips[] = {
    {0, EmuDipHeading, 0, 1, 0, nullptr},
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, 0x01, 0x03, 0x01, 0, ""},
};
constexpr EmuDipInfo kNoTextHeadingDips[] = {
    {0, EmuDipHeading, 0, 1, 0, nullptr},
    {1, 0x01, 0x03, 0x00, 0, "3"},
};
// A role that compares the index as a signed number, so that an index past
// 0x7FFFFFFF reads before its table.
int SignedIndexDips(EmuDipInfo* out, unsigned index) {
  if (static_cast<int>(index) >= static_cast<int>(std::size(kDips))) return 1;
  const unsigned safe = static_cast<int>(index) < 0 ? 0 : index;
  if (out) *out = kDips[safe];
  return 0;
}
constexpr EmuDipInfo kWrongInputDips[] = {
    {0, EmuDipDefault, 0xFF, 0x00, 0, nullptr},
};
constexpr EmuDipInfo kLoneConditionDips[] = {
    {0, EmuDipHeading, 0, 1, 0, "Lives"},
    {1, 0x01, 0x03, 0x00, 0, "3"},
    {1, EmuDipCondition, 0x04, 0x04, 0, nullptr},
};
constexpr EmuDipInfo kShortSpanDips[] = {
    {0, EmuDipHeading, 0, 1, 0, "Lives"},
    {1, 0x02, 0x03, 0x00, 0, "3"},
};

EmuDriver Sound(const char* name, const char* parent = nullptr) {
  return EmuDriver{name, "Full name", "", "Maker", "CPS1", "1990", parent, nullptr, EmuFlagWorking, 2, 0x01010000,
                   nullptr, EmuKitRomInfo<kRoms>, EmuKitRomName<kRoms>, EmuKitInputInfo<kInputs>,
                   EmuKitDipInfo<kDips>, Nothing, Nothing, Nothing, Nothing, nullptr, nullptr, 384, 224, 4, 3};
}

TEST(DriverList, SoundListHasNoFaults) {
  const EmuDriver clone = Sound("1941j", "1941"), parent = Sound("1941"), other = Sound("19xx");
  EmuDriver toaplan = Sound("batrider");
  toaplan.szSystem = "Toaplan";
  toaplan.pGetDipInfo = EmuKitDipInfo<kToaplanShapeDips>;
  const EmuDriver* list[] = {&clone, &parent, &other, &toaplan};
  const Faults faults = ListFaults(list, 4);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(DriverList, ReportsEachDeliberateFault) {
  struct Case {
    const char* fault;  // the report line expected
    EmuDriver driver;
  };
  std::vector<Case> cases = {
      {"1941: out of list order", Sound("1941")},
      {"nosuch: not a listed set", Sound("nosuch")},
      {"agallet: parent avsp not in the list", Sound("agallet", "avsp")},
      {"avsp: board set qsound not in the list", Sound("avsp")},
      {"avspj ROM 0: name does not fit its field", Sound("avspj")},
      {"avspu input 1: name P1 Coin twice", Sound("avspu")},
      {"area88 DIP 0: heading counts 3 options, has 2", Sound("area88")},
      {"armwar DIP 0: input 0 is not a DIP input", Sound("armwar")},
      {"armwaru DIP 2: condition outside an option", Sound("armwaru")},
      {"batrider DIP 1: spans records that are not its conditions", Sound("batrider")},
      {"batridra: unknown system", Sound("batridra")},
      {"batsugun: aspect", Sound("batsugun")},
      {"bbakraid DIP 0: heading counts 1 options, has 2", Sound("bbakraid")},
      {"bbakrada DIP 0: heading counts 3 options, has 2", Sound("bbakrada")},
      {"batcir DIP 0: heading without a name", Sound("batcir")},
  };
  cases[3].driver.szBoardRom = "qsound";
  cases[4].driver.pGetRomInfo = EmuKitRomInfo<kLongNameRoms>;
  cases[4].driver.pGetRomName = EmuKitRomName<kLongNameRoms>;
  cases[5].driver.pGetInputInfo = EmuKitInputInfo<kTwiceInputs>;
  cases[5].driver.pGetDipInfo = nullptr;
  cases[6].driver.pGetDipInfo = EmuKitDipInfo<kMiscountedDips>;
  cases[7].driver.pGetDipInfo = EmuKitDipInfo<kWrongInputDips>;
  cases[8].driver.pGetDipInfo = EmuKitDipInfo<kLoneConditionDips>;
  cases[9].driver.pGetDipInfo = EmuKitDipInfo<kShortSpanDips>;
  cases[10].driver.szSystem = "CPS9";
  cases[11].driver.nAspectX = 16;
  cases[12].driver.pGetDipInfo = EmuKitDipInfo<kShortCountDips>;
  cases[13].driver.szSystem = "Toaplan";  // a short count is theirs, a count past the options is not
  cases[13].driver.pGetDipInfo = EmuKitDipInfo<kMiscountedDips>;
  cases[14].driver.pGetDipInfo = EmuKitDipInfo<kNoTextHeadingDips>;  // a Toaplan shape, elsewhere a fault

  // Each faulty set follows a sound "19xx" (which puts "1941" out of order)
  // and is the only fault of its list.
  const EmuDriver lead = Sound("19xx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const EmuDriver* list[] = {&lead, &c.driver};
    const Faults faults = ListFaults(list, 2);
    EXPECT_EQ(faults, Faults{c.fault}) << Joined(faults);
  }

  EmuDriver signedIndex = Sound("batcirj");
  signedIndex.pGetDipInfo = SignedIndexDips;
  const EmuDriver* withSigned[] = {&lead, &signedIndex};
  EXPECT_EQ(ListFaults(withSigned, 2),
            (Faults{"batcirj index 2147483648: DIP given", "batcirj index 4294967295: DIP given"}));

  const EmuDriver twice = Sound("19xx");
  const EmuDriver* doubled[] = {&lead, &twice};
  EXPECT_EQ(ListFaults(doubled, 2), (Faults{"19xx: listed twice", "19xx: out of list order"}));
}

// The program's list holds every listed name, in list order, each found in
// exactly one board's descriptors.
TEST(DriverList, ProgramListIsTheListedNamesLookedUpInTheBoards) {
  ASSERT_EQ(nEmuDriverListLen, EmuListedDriverCount);
  EXPECT_EQ(pEmuDriverList[nEmuDriverListLen], nullptr);
  std::vector<const EmuDriver*> list;
  EXPECT_EQ(EmuKitListSets(BuiltBoardSets(), EmuListedShortNames, list), "");
  ASSERT_EQ(list.size(), EmuListedDriverCount);
  for (std::size_t i = 0; i < EmuListedDriverCount; ++i) {
    EXPECT_EQ(pEmuDriverList[i], list[i]) << EmuListedShortNames[i];
    EXPECT_STREQ(list[i]->szShortName, EmuListedShortNames[i]);
  }
  EXPECT_EQ(EmuKitFindSet(BuiltBoardSets()[2], "kgpe"), Toa("kgpe"));
  EXPECT_EQ(EmuKitFindSet(BuiltBoardSets()[2], "sf2"), nullptr);
}

// A listed name no board builds, one built twice (in two boards or in one)
// and one listed twice are each reported; the other names still resolve.
TEST(DriverList, ListingReportsMissingAndDoubledNames) {
  const EmuDriver a = Sound("1941"), b = Sound("19xx"), b2 = Sound("19xx"), c = Sound("agallet"),
                  c2 = Sound("agallet");
  const EmuDriver* board1[] = {&a, &b, &c, &c2};
  const EmuDriver* board2[] = {&b2};
  const EmuSetList boards[] = {board1, board2};
  const char* const names[] = {"1941", "nosuch", "19xx", "agallet", "1941"};
  std::vector<const EmuDriver*> list;
  EXPECT_EQ(EmuKitListSets(boards, names, list),
            "nosuch: no board builds it\n19xx: built 2 times\nagallet: built 2 times\n1941: listed twice\n");
  EXPECT_EQ(list, std::vector<const EmuDriver*>{&a});
  const char* const sound[] = {"1941"};
  EXPECT_EQ(EmuKitListSets(boards, sound, list), "");
  EXPECT_EQ(list, std::vector<const EmuDriver*>{&a});
}

}  // namespace
