// When each menu item is enabled and ticked, and the texts that change at
// run time, as pure functions over a view of the program's state (the rows
// of menu_table.h and the submenus of menu_items.h).
#pragma once

#include <span>
#include <string>

#include "interface/ui/menu_view.h"

// What refreshing the enabled states does to item or submenu id (the
// MenuSub* ids of menu_items.h included): items the refresh does not touch
// give Keep.
MenuEnable MenuEnableRule(int id, const MenuView& v);
// The enabled state an item starts with when the menus are built.
bool MenuEnabledAtBuild(int id);
// Whether item id is ticked.
bool MenuTicked(int id, const MenuView& v);
// Whether option item id belongs to the option menu of output vidSelect
// (commands of no option menu and the buffering items give false).
bool MenuOptionOfOutput(int id, int vidSelect);
// The run-time text of item id (the arcade and fullscreen sizes, the gamma
// value), or the menu's own text; option items by the view's output.
std::string MenuItemLabel(int id, const MenuView& v);
// The text of command id as the menus give it (run-time texts excepted) in
// the option menu of the output given (-1: the first with that number), or
// nullptr.
const char* MenuItemText(int id, int output = -1);
// Every command number of the menus, option menus and hidden commands that
// the handler accepts, in menu order (each once).
std::span<const int> MenuAllCommands();
