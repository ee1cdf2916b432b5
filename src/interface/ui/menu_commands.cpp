/*
 * Looks a command up by the selected output, runs it if allowed, then refreshes the menus.
 */
#include "interface/ui/menu_commands.h"

#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_table.h"

void ScrnCommand(int id) {
  const MenuView v = MenuViewNow();
  if (MenuCommandAllowed(id, v)) {
    MenuCommandFor(id, v.vidSelect)->run();
    MenuSetEnabled();
  }
  MenuSetChecks();
}
