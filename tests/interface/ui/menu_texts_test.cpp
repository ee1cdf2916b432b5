// The menus name what this program uses: the outputs as the README calls
// them, and no Windows interface in any item, submenu or option menu.
#include <gtest/gtest.h>

#include <string>

#include "interface/ui/menu_items.h"

namespace {

void ExpectNoWindowsName(std::span<const MenuEntry> menu) {
  for (const MenuEntry& e : menu) {
    if (!e.text) continue;
    const std::string text = e.text;
    for (const char* word : {"DirectDraw", "Direct3D", "DirectX", "DirectInput", "DirectSound", "Windows", "registry"}) {
      EXPECT_EQ(text.find(word), std::string::npos) << "\"" << text << "\" names " << word;
    }
  }
}

TEST(MenuTexts, OutputsAreNamedAsTheReadmeNamesThemAndNoWindowsInterfaceIsNamed) {
  EXPECT_STREQ(MenuItemText(10121), "Default (SDL)");
  EXPECT_STREQ(MenuItemText(10122), "Enhanced (OpenGL)");
  EXPECT_STREQ(MenuItemText(10123), "Software effects");
  EXPECT_STREQ(MenuItemText(20111), "Use OpenGL texture &management");
  EXPECT_STREQ(MenuItemText(10330), "Associate with extensions (desktop entry)");
  EXPECT_STREQ(MenuItemText(10331), "Disassociate from extensions (desktop entry)");
  for (int p = 0; p < MenuPopupCount; ++p) ExpectNoWindowsName(MenuPopup(p));
  for (int o = 0; o < 3; ++o) ExpectNoWindowsName(MenuOptionMenu(o));
}

}  // namespace
