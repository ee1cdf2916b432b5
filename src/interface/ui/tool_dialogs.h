// The modeless tool windows: "Map Game Inputs" with its three editors
// ("Press a key for...", "Edit Constant", "Configure Custom Macro") and
// "Shots Factory". They draw every interface frame while open, and the game
// goes on running under them (unless they paused it).
#pragma once

// Menu command CmdMapInputs "&Map game inputs...\tF4": opens "Map Game Inputs"
// (1 when no game is loaded).
int UiDlgMapInputs();
// Menu command CmdShotFactory "Shot factory...\tF8": opens "Shots Factory" (1 when
// it is open already).
int UiDlgShotsFactory();

// Draws whichever of them is open.
void UiDrawToolDialogs();
// Closes "Map Game Inputs" and its editors (game stop, media stop).
int UiDestroyGameDialogs();
void UiDestroyToolDialogs();
// The main loop's dialog-message filter: a key (or its text) goes to the
// tool dialog that has the keyboard, "Map Game Inputs", its editors or the
// cheat and DIP-switch dialogs: 0 then, 1 when the loop must handle it.
int UiFilterDialogMessage(const void* native);
// The per-step calls of the main loop.
int UiDlgMapInputsRefresh();
int UiDlgPressKeyPoll();
