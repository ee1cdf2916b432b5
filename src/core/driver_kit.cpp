// The boards' descriptor lists and the program's list made from them.
#include "core/driver_kit.h"

#include <cstring>
#include <set>
#include <string_view>

// The result points into the callers' tables, so those must outlive it; a temporary table would
// leave dangling pointers.
std::vector<const EmuDriver*> EmuKitJoinSets(std::initializer_list<std::span<const EmuDriver>> files) {
  std::vector<const EmuDriver*> sets;
  for (const std::span<const EmuDriver> file : files) {
    for (const EmuDriver& d : file) sets.push_back(&d);
  }
  return sets;
}

// The first match wins, so a duplicate short name goes unnoticed here; null entries and null names
// match nothing.
const EmuDriver* EmuKitFindSet(EmuSetList sets, const char* shortName) {
  for (const EmuDriver* d : sets) {
    if (d && d->szShortName && shortName && std::strcmp(d->szShortName, shortName) == 0) return d;
  }
  return nullptr;
}

std::string EmuKitListSets(std::span<const EmuSetList> boards, std::span<const char* const> names,
                           std::vector<const EmuDriver*>& list) {
  std::string faults;
  std::set<std::string_view> seen;
  // Earlier contents are dropped. A faulty name leaves no gap, so later descriptors move up and
  // positions match the names only when no fault is returned.
  list.clear();
  for (const char* name : names) {
    const std::string_view shown = name ? name : "(no name)";
    if (!name || !seen.insert(name).second) {
      faults.append(shown).append(": listed twice\n");
      continue;
    }
    const EmuDriver* found = nullptr;
    int count = 0;
    // The search goes on after a match, across all boards, because the count is what reveals a
    // name built twice; found is used only when the count is exactly 1.
    for (const EmuSetList sets : boards) {
      for (const EmuDriver* d : sets) {
        if (d && d->szShortName && std::strcmp(d->szShortName, name) == 0) {
          found = d;
          ++count;
        }
      }
    }
    if (count == 0) {
      faults.append(shown).append(": no board builds it\n");
    } else if (count > 1) {
      faults.append(shown).append(": built ").append(std::to_string(count)).append(" times\n");
    } else {
      list.push_back(found);
    }
  }
  return faults;
}
