// The main window's command handler: every command number of the menus,
// the option menus and the accelerators (the rows of menu_table.h), each
// refused in the states its guard names. Every call ends by refreshing the
// ticks.
#pragma once

#include "interface/ui/menu_rules.h"

// The Load game command is inside its select dialog.
extern bool bLoadGameBusy;

// Runs command id.
void ScrnCommand(int id);
// True when command id would act in the state v (it has a row for the
// selected output and its guard passes); stray numbers give false.
bool MenuCommandAllowed(int id, const MenuView& v);
// The web pages of the Help menu.
extern const char* const szHomepageUrl;
extern const char* const szForumUrl;
// Opens a file or address with the desktop's handler (xdg-open), without
// waiting; false when it could not be started. Tests may replace it.
extern bool (*pMenuOpenExternal)(const char* target);
// The folder the README is installed in beside the program; nullptr (the
// default) is the program's own folder. Help > View readme opens the data
// folder's readme.txt or README.md first, else this folder's README.md.
extern const char* szMenuReadmeFolder;
