// One row per menu command: its number, the option menu it belongs to, its
// text, when it acts, how refreshing the enabled states treats its item,
// when its item is ticked, what it does, and the run-time text of the few
// items whose text follows the settings.
#pragma once

#include <span>
#include <string>

#include "interface/shell/menu_ids.h"
#include "interface/ui/menu_view.h"

// The output of a command that every output takes.
inline constexpr int MenuAnyOutput = -1;

struct MenuCommand {
  int id;
  // The video output whose option menu holds the command (0-2), or
  // MenuAnyOutput. An option number that the selected output does not list
  // does nothing.
  int output;
  // The item's text with its "&" marks and "\t" before the shortcut (the
  // base of a run-time text); nullptr for a command that no item sends.
  const char* text;
  // When the command acts; nullptr: always. A refused command does nothing.
  bool (*allowed)(const MenuView&);
  // What refreshing the enabled states does to the item; nullptr: nothing
  // (it stays as it was built).
  MenuEnable (*enable)(const MenuView&);
  // Whether the item is ticked; nullptr: it has no tick.
  bool (*ticked)(const MenuView&);
  void (*run)();
  // The run-time text; nullptr: the text above.
  std::string (*label)(const MenuView&) = nullptr;
  // The item starts greyed when the menus are built.
  bool greyAtBuild = false;
};

// Every row, in menu order (option numbers that two outputs share have a row
// for each).
std::span<const MenuCommand> MenuCommands();
// The row of command id for the video output given (MenuAnyOutput: the first
// row of that number), or nullptr.
const MenuCommand* MenuCommandFor(int id, int output);
// True when command id would act in the state v (it has a row for the
// selected output and its guard passes); stray numbers give false.
bool MenuCommandAllowed(int id, const MenuView& v);

// The Load game command is inside its select dialog.
extern bool bLoadGameBusy;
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
