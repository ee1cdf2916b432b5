// The state commands of the menu and the hotkeys (a file dialog or one of
// ten quick slots) and the automatic per-game state, loaded when a game
// starts and saved when it stops.
#pragma once

#include <cstdint>
#include <string>

// "state/<short name> <slot as two lowercase hex digits>.zs" (slots 1-10).
std::string StateSlotName(int slot);
// "cfg/<short name cut to 8 characters>.zs".
std::string StatePerGameName();

// Loads a state: slot 0 asks with "Load State", 1-10 a quick slot. 1 when
// the dialog was cancelled or, for a quick slot, no game runs; otherwise 0,
// also after an error (shown).
int StateMenuLoad(int slot);
// Loads a state file (a path as the program's files give it) with the
// running state when all is set, and shows what went wrong in the error box;
// the load's result (0 when loaded).
int StateLoadAndReport(const char* name, int all);
// Saves the running game: slot 0 asks with "Save State", 1-10 a quick slot.
// 1 when no game runs or the dialog was cancelled; otherwise 0, also after
// an error (shown).
int StateMenuSave(int slot);
// Saves (save non-zero) or loads the automatic state; the file operation's
// result. A state of another game is never loaded from it.
int StatePerGameFile(int save);
// Registers the automatic state with game start and stop: a game started
// with its extras, outside netplay, loads it, and saves it when it stops.
void StateInstallGameHook();
