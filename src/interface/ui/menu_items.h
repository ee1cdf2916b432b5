// The menus' structure and texts: the five popups of the menu bar ("Game",
// "Video", "Audio", "Misc", "Help") and the option menus of the three video
// outputs, as flat lists in which a submenu runs from its Submenu entry to
// the matching End. Texts keep their "&" mnemonic marks and their "\t"
// before the shortcut; the bar shows them without the marks.
#pragma once

#include <cstdint>
#include <span>

// Submenus that the enabling rules grey as a whole carry these ids.
inline constexpr int MenuSubBlitterOptions = -100;  // "&Blitter options": the selected output's option menu
inline constexpr int MenuSubStretch = -101;         // Video position 2
inline constexpr int MenuSubWindowSize = -102;      // Video position 7
inline constexpr int MenuSubResolution = -103;      // Video position 10
inline constexpr int MenuSubBitDepth = -104;        // Video position 11
inline constexpr int MenuSubPlain = -1;             // a submenu that is never greyed

// The menu bar's buttons: 19000 + the popup's index.
inline constexpr int MenuButtonFirst = 19000;
inline constexpr int MenuPopupCount = 5;

enum class MenuKind : uint8_t { Item, Separator, Submenu, End };

struct MenuEntry {
  MenuKind kind;
  int id;  // the command number of an item, a MenuSub* id of a submenu
  const char* text;  // a submenu's text (an item's is its command's)
};

// Popup index 0-4 in the bar's order.
std::span<const MenuEntry> MenuPopup(int index);
const char* MenuPopupTitle(int index);
// The option menu of video output n (0 DirectDraw stand-in, 1 Direct3D
// stand-in, 2 software effects); empty for another n.
std::span<const MenuEntry> MenuOptionMenu(int output);
// True when command id is an item of one of the menus or option menus.
bool MenuHasItem(int id);
