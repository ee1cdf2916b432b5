// The menu bar across the top of the window, and the same five popups as
// one popup menu for a window without the bar: built with the window, drawn
// in each interface frame, its items greyed and ticked by the rules of
// menu_rules.h. A chosen item's command runs after the frame.
#pragma once

#include <cstdint>
#include <string>

// The menu bar is shown in windowed mode (not saved; initially 1).
extern uint8_t bMenuEnabled;
// A drop-down of the bar (or the popup menu) is open.
extern bool bMenuDropped;
// The bar has the keyboard (Alt pressed alone, arrows then move in it).
extern bool bMenuBarHot;

// Builds the item states from the menus' starting states, then refreshes
// enabled states and ticks. Called when a windowed main window is made.
void MenuBuild();
// Forgets the menus (a window without menus: the refreshes do nothing).
void MenuFree();
bool MenuBuilt();
// Refreshes the enabled states (greying) by the program's state. Without a
// game it also clears bUserPaused.
void MenuSetEnabled();
// Refreshes the ticks and the run-time texts (safe from another thread: the
// refresh itself happens on the main thread before the next use).
void MenuSetChecks();
// The current states of an item (or MenuSub* submenu).
bool MenuItemEnabled(int id);
bool MenuItemChecked(int id);
std::string MenuItemCurrentLabel(int id);

// Draws the bar (when shown) and the popup menu; call inside an interface
// frame.
void MenuDraw(bool bar);
// The bar has the keyboard, one of its drop-downs is open or about to open
// (full screen draws the bar only then).
bool MenuBarInUse();
// Opens the popup menu at (x, y) in the window at the next frame.
void MenuOpenPopup(int x, int y);
// Opens drop-down index of the bar at the next frame (-1 closes it).
void MenuDropDown(int index);
// The command chosen in the last frame, or 0; taking it clears it.
int MenuTakeCommand();
// The main loop's first look at each message: 1 when the menu used it (a
// key while the bar has the keyboard or a drop-down is open).
int MenuKeyboard(const void* native);
// The bar's own keys, seeing every key event first: Alt pressed and released
// alone makes "Game" hot (the bar has the keyboard) and again leaves the
// bar; Alt closes an open menu and its release does nothing; with a hot
// title Left and Right move, Up, Down and Enter drop its menu, Esc leaves;
// Esc in a drop-down alone closes it and leaves its title hot. Nothing while
// a running game has Alt bound to one of its inputs. True when the key is
// used up.
union SDL_Event;
bool MenuKeyEvent(const SDL_Event& e);
// The hot title's index, or -1.
int MenuHotIndex();
