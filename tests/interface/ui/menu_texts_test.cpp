// The menus name what this program uses: the outputs as the README calls
// them, and no Windows interface in any item, submenu or option menu.
#include <gtest/gtest.h>

#include <string>

#include "interface/shell/menu_ids.h"
#include "interface/ui/menu_items.h"
#include "interface/ui/menu_rules.h"

namespace {

// output: the video output whose option menu this is, -1 for a popup.
void ExpectNoWindowsName(std::span<const MenuEntry> menu, int output) {
  for (const MenuEntry& e : menu) {
    const char* own = e.kind == MenuKind::Item ? MenuItemText(e.id, output) : e.text;
    if (e.kind == MenuKind::Item) {
      EXPECT_NE(own, nullptr) << e.id;
    }
    if (!own) continue;
    const std::string text = own;
    for (const char* word : {"DirectDraw", "Direct3D", "DirectX", "DirectInput", "DirectSound", "Windows", "registry"}) {
      EXPECT_EQ(text.find(word), std::string::npos) << "\"" << text << "\" names " << word;
    }
  }
}

TEST(MenuTexts, OutputsAreNamedAsTheReadmeNamesThemAndNoWindowsInterfaceIsNamed) {
  EXPECT_STREQ(MenuItemText(CmdOutputDefault), "Default (SDL)");
  EXPECT_STREQ(MenuItemText(CmdOutputEnhanced), "Enhanced (OpenGL)");
  EXPECT_STREQ(MenuItemText(CmdOutputSoftware), "Software effects");
  EXPECT_STREQ(MenuItemText(CmdOptTextureManagement), "Use OpenGL texture &management");
  EXPECT_STREQ(MenuItemText(CmdAssociate), "Associate with extensions (desktop entry)");
  EXPECT_STREQ(MenuItemText(CmdDisassociate), "Disassociate from extensions (desktop entry)");
  for (int p = 0; p < MenuPopupCount; ++p) ExpectNoWindowsName(MenuPopup(p), -1);
  for (int o = 0; o < 3; ++o) ExpectNoWindowsName(MenuOptionMenu(o), o);
}

}  // namespace
