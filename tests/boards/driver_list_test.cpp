// The data of every descriptor in the driver list, read as the front-end
// reads it: list order and names, parents and board sets, and each set's ROM,
// input and DIP tables through its role functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/driver_kit.h"
#include "core/emu.h"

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
  std::vector<EmuDipInfo> dips;
  for (EmuDipInfo di{}; dips.size() < kMaxRecords && d.pGetDipInfo(&di, static_cast<unsigned>(dips.size())) == 0;) {
    dips.push_back(di);
  }
  if (dips.size() == kMaxRecords) faults.push_back(set + ": DIP list does not end");
  int heading = -1;        // the current heading's record
  unsigned options = 0;    // options seen under it
  std::size_t spanEnd = 0; // records up to here are conditions of the last option
  const auto closeHeading = [&] {
    if (heading >= 0 && dips[heading].nSetting != options && !HiddenOptions(set, dips[heading], options)) {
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
      if (Empty(di.szText)) faults.push_back(dip + ": heading without a name");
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
      if (Empty(di.szText)) faults.push_back(dip + ": option without a name");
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

TEST(DriverList, EveryDescriptorIsSound) {
  const Faults faults = ListFaults(pEmuDriverList, nEmuDriverListLen);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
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
  const EmuDriver* list[] = {&clone, &parent, &other};
  const Faults faults = ListFaults(list, 3);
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

  // Each faulty set follows a sound "19xx" (which puts "1941" out of order)
  // and is the only fault of its list.
  const EmuDriver lead = Sound("19xx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const EmuDriver* list[] = {&lead, &c.driver};
    const Faults faults = ListFaults(list, 2);
    EXPECT_EQ(faults, Faults{c.fault}) << Joined(faults);
  }

  const EmuDriver twice = Sound("19xx");
  const EmuDriver* doubled[] = {&lead, &twice};
  EXPECT_EQ(ListFaults(doubled, 2), (Faults{"19xx: listed twice", "19xx: out of list order"}));
}

}  // namespace
