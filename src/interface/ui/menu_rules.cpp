/*
 * Answers menu questions by finding a command's row and applying its optional callbacks to the
 * view passed in. Submenus have no row, so their greying is decided here directly.
 */
#include "interface/ui/menu_rules.h"

#include <algorithm>
#include <vector>

#include "interface/ui/menu_items.h"
#include "interface/ui/menu_table.h"

namespace {

const std::vector<int>& AllCommands() {
  static const std::vector<int> all = [] {
    std::vector<int> ids;
    for (const MenuCommand& c : MenuCommands()) {
      // One number can have several rows, one per output; only the first sets its place in the
      // list.
      if (std::find(ids.begin(), ids.end(), c.id) == ids.end()) ids.push_back(c.id);
    }
    return ids;
  }();
  return all;
}

}  // namespace

MenuEnable MenuEnableRule(int id, const MenuView& v) {
  const bool softAutosize = v.vidSelect == 2 && (v.blitterOpt[2] & 0x100);
  switch (id) {
    case MenuSubBlitterOptions: return MenuEnableIf(!MenuOptionMenu(v.vidSelect).empty());
    case MenuSubStretch:
    case MenuSubWindowSize:
    case MenuSubResolution: return MenuEnableIf(!softAutosize);
    case MenuSubBitDepth: return MenuEnableIf(v.vidSelect != 2);
    default: break;
  }
  // Enabling ignores the selected output, unlike ticks and labels. A missing row or rule gives
  // Keep, leaving the item's state as it was.
  const MenuCommand* c = MenuCommandFor(id, MenuAnyOutput);
  return c && c->enable ? c->enable(v) : MenuEnable::Keep;
}

bool MenuEnabledAtBuild(int id) {
  const MenuCommand* c = MenuCommandFor(id, MenuAnyOutput);
  // An id without a row starts enabled.
  return !c || !c->greyAtBuild;
}

bool MenuOptionOfOutput(int id, int vidSelect) {
  const MenuCommand* c = MenuCommandFor(id, vidSelect);
  return c && c->output != MenuAnyOutput && c->output == vidSelect;
}

bool MenuTicked(int id, const MenuView& v) {
  const MenuCommand* c = MenuCommandFor(id, v.vidSelect);
  return c && c->ticked && c->ticked(v);
}

std::string MenuItemLabel(int id, const MenuView& v) {
  const MenuCommand* c = MenuCommandFor(id, v.vidSelect);
  // A run-time label wins over the fixed text.
  if (c && c->label) return c->label(v);
  return c && c->text ? c->text : "";
}

const char* MenuItemText(int id, int output) {
  const MenuCommand* c = MenuCommandFor(id, output);
  return c ? c->text : nullptr;
}

std::span<const int> MenuAllCommands() { return AllCommands(); }
