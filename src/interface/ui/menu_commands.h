// The main window's command handler: every command number of the menus,
// the option menus and the accelerators (the rows of menu_table.h), each
// refused in the states its guard names. A command that acts is followed by
// a refresh of the enabled states, and every call ends by refreshing the
// ticks.
#pragma once

// Runs command id.
void ScrnCommand(int id);
