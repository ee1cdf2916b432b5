// The game-select dialog's logic: the tree of sets (parents sorted by full
// name at the top, clones below them), the system and availability filters,
// the four texts and the preview of a set, and the not-working confirmation.
// The dialog only reads the driver list; every call here that selects a
// driver for a moment puts nEmuActiveDriver back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A family's bit in nLoadMenuShowX: 1 << family for the named families,
// 0x01 ("Misc") for every family whose bit is not one of 0x76.
inline constexpr int32_t GameSelFamilyMask = 0x76;
int32_t GameSelFamilyBit(uint32_t hardwareCode);

// The filters: hidden family bits, "Show Available Only" (used only with a
// valid list), "Always show clones".
struct GameSelFilter {
  int32_t nShowX = 0;
  bool bAvailableOnly = false;
  bool bListValid = false;
  bool bAutoExpand = false;
  const int* pAvailable = nullptr;  // one entry per driver, or null (all usable)
};

// One item of the tree, in insertion order.
struct GameSelItem {
  uint32_t nDriver = 0;
  int nParent = -1;        // index of the top-level item it is below, -1 at the top
  bool bTopLevel = false;
  bool bExpanded = false;  // top-level items only
  bool bUsable = true;     // drawn in grey when not
  std::string szText;      // the full name
  std::string szShortName;
};

// Builds the tree from the driver list by the filter.
std::vector<GameSelItem> GameSelBuildTree(const GameSelFilter& filter);
// The filter from the application settings and the availability array.
GameSelFilter GameSelCurrentFilter();
// The items in display order: each top-level item (sorted by text, without
// case), followed by its children (sorted likewise) when it is expanded or
// when all is set. Indices into items.
std::vector<int> GameSelDisplayOrder(const std::vector<GameSelItem>& items, bool all = false);

// The four texts of the panel: short name, parent, system, comment (empty
// when the driver has none).
struct GameSelInfo {
  std::string szRomName, szParent, szSystem, szComment;
};
GameSelInfo GameSelGetInfo(uint32_t driver);
// True when choosing the driver needs the "isn't working" confirmation.
bool GameSelNeedsConfirm(uint32_t driver);
inline constexpr const char* GameSelConfirmText = "This game isn't working.  Load it anyway?";
inline constexpr const char* GameSelConfirmCaption = "Warning!";
// Asks the user and returns the driver to take, or -1 to stay in the dialog.
int GameSelAccept(uint32_t driver);
// True when no set at all is usable (the dialog then opens the ROM folders first).
bool GameSelNoneUsable();
