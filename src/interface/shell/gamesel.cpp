/*
 * Turns the driver list into the game-select tree and its display order, and checks a chosen
 * driver before it is taken. The driver queries answer for nEmuActiveDriver, so the public
 * functions that use them select a driver first and let DriverScope restore the old one on return.
 * GameSelBuildTree links clones to parents by index into its vector, and GameSelDisplayOrder sorts
 * such indices without moving an item.
 */
#include "interface/shell/gamesel.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/rom_scan.h"

namespace {

// Puts nEmuActiveDriver back when it goes out of scope.
class DriverScope {
 public:
  DriverScope() : saved_(nEmuActiveDriver) {}
  ~DriverScope() { nEmuActiveDriver = saved_; }
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  uint32_t saved_;
};

// A missing text becomes an empty string, so callers can test for a parent with empty().
std::string Text(unsigned index) {
  const char* t = EmuDrvGetText(index);
  return t ? t : "";
}

bool Usable(const GameSelFilter& f, uint32_t d) { return f.pAvailable && f.pAvailable[d] != 0; }

// The hardware code is that of the active driver, while d only indexes the availability array, so
// the caller must select d before calling.
bool Hidden(const GameSelFilter& f, uint32_t d) {
  if (f.bListValid && f.bAvailableOnly && !Usable(f, d)) return true;
  return (f.nShowX & GameSelFamilyBit(EmuDrvGetHardwareCode())) != 0;
}

bool TextLess(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

}  // namespace

int32_t GameSelFamilyBit(uint32_t hardwareCode) {
  const uint32_t family = hardwareCode >> 24;
  // A shift by 32 or more would be undefined, and one by 31 would land in the sign bit.
  if (family >= 31) return 0x01;
  const int32_t bit = static_cast<int32_t>(1u << family);
  // Family 2 gives 0x04, which is in the mask and stays; family 3 gives 0x08, which is not, and
  // becomes 0x01.
  return (bit & GameSelFamilyMask) ? bit : 0x01;
}

GameSelFilter GameSelCurrentFilter() {
  GameSelFilter f;
  f.nShowX = nLoadMenuShowX;
  f.bAvailableOnly = bAvbOnly != 0;
  f.bListValid = bRomListValid != 0;
  f.bAutoExpand = bLoadMenuAutoExpand != 0;
  f.pAvailable = pRomAvailable.get();
  return f;
}

std::vector<GameSelItem> GameSelBuildTree(const GameSelFilter& f) {
  DriverScope keep;
  std::vector<GameSelItem> items;
  auto add = [&](uint32_t d, int parent) {
    // Selects d again because the search for a missing parent leaves another driver active.
    nEmuActiveDriver = d;
    GameSelItem it;
    it.nDriver = d;
    it.nParent = parent;
    it.bTopLevel = parent < 0;
    it.bUsable = Usable(f, d);
    it.szText = Text(EmuTextFullName);
    it.szShortName = Text(EmuTextShortName);
    items.push_back(std::move(it));
    // The index stays valid as a parent link because items are only ever appended here.
    return static_cast<int>(items.size()) - 1;
  };
  // Parents.
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    nEmuActiveDriver = d;
    // Top-level sets go in before any clone, so that the second pass can look up their indices.
    if ((EmuDrvGetFlags() & EmuFlagBoardSet) || !Text(EmuTextParent).empty()) continue;
    if (Hidden(f, d)) continue;
    add(d, -1);
  }
  // Clones.
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    nEmuActiveDriver = d;
    const std::string parent = Text(EmuTextParent);
    if ((EmuDrvGetFlags() & EmuFlagBoardSet) || parent.empty()) continue;
    if (Hidden(f, d)) continue;
    // Stays -1 when no driver carries the parent's name; the clone then becomes a top-level item
    // itself.
    int top = -1;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].bTopLevel && strcasecmp(items[i].szShortName.c_str(), parent.c_str()) == 0) {
        top = static_cast<int>(i);
        break;
      }
    }
    if (top < 0) {
      // The parent was filtered out: it goes in at the top whatever the
      // filters say, so that its clone has a place.
      for (uint32_t p = 0; p < nEmuDriverCount; ++p) {
        nEmuActiveDriver = p;
        if (Text(EmuTextShortName) == parent) {
          // Later clones of the same parent find this item in the search above, so it is added
          // once.
          top = add(p, -1);
          break;
        }
      }
    }
    add(d, top);
  }
  for (size_t i = items.size(); i-- > 0;) {
    // An unusable parent starts expanded even without the setting, which leaves its clones in
    // view.
    if (items[i].bTopLevel) items[i].bExpanded = f.bAutoExpand || !items[i].bUsable;
  }
  return items;
}

std::vector<int> GameSelDisplayOrder(const std::vector<GameSelItem>& items, bool all) {
  std::vector<int> tops;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].bTopLevel) tops.push_back(static_cast<int>(i));
  }
  auto less = [&](int a, int b) { return TextLess(items[a].szText, items[b].szText); };
  // Names that are equal apart from case keep their insertion order, so the list does not shuffle
  // between calls.
  std::stable_sort(tops.begin(), tops.end(), less);
  std::vector<int> order;
  for (int t : tops) {
    order.push_back(t);
    if (!all && !items[t].bExpanded) continue;
    std::vector<int> kids;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].nParent == t) kids.push_back(static_cast<int>(i));
    }
    std::stable_sort(kids.begin(), kids.end(), less);
    order.insert(order.end(), kids.begin(), kids.end());
  }
  return order;
}

GameSelInfo GameSelGetInfo(uint32_t driver) {
  DriverScope keep;
  nEmuActiveDriver = driver;
  GameSelInfo info;
  // With no driver selected the texts are not asked for, and all four stay empty.
  if (!EmuDrvSelected()) return info;
  info.szRomName = Text(EmuTextShortName);
  info.szParent = Text(EmuTextParent);
  info.szSystem = Text(EmuTextSystem);
  info.szComment = Text(EmuTextComment);
  return info;
}

bool GameSelNeedsConfirm(uint32_t driver) {
  DriverScope keep;
  nEmuActiveDriver = driver;
  return EmuDrvSelected() && !EmuDrvIsWorking();
}

int GameSelAccept(uint32_t driver) {
  if (driver >= nEmuDriverCount) return -1;
  // The range check comes first because the confirmation selects the driver. Any answer other than
  // 1 counts as a refusal.
  if (GameSelNeedsConfirm(driver) &&
      AppMessageBox(GameSelConfirmCaption, GameSelConfirmText, AppBoxWarning | AppBoxYesNo) != 1) {
    return -1;
  }
  return static_cast<int>(driver);
}

bool GameSelNoneUsable() {
  const int* a = pRomAvailable.get();
  if (!a) return true;
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    if (a[d]) return false;
  }
  return true;
}
