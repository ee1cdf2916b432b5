// What the dialogs ask of the window: the interface frames a modal dialog
// runs while it is open (the window installs the runner, and each frame it
// draws the menus and every open dialog itself), and a paused picture drawn
// again.
#pragma once

// Runs one whole interface frame (events, NewFrame, the menus and the open
// dialogs, then draw when given, Render, present); false when the program is
// asked to quit. Installed by the window; nullptr without one.
extern bool (*pUiRunFrame)(void (*draw)());

// One frame of the open dialogs alone; false without a window or when the
// program is asked to quit (the modal dialogs' loops cancel then).
bool UiRunDialogFrame();

// A setting that changes the picture changed while the game is paused: the
// picture is drawn again and shown at the window's next idle pass (never
// inside an interface frame, where an output may paint the interface itself).
void UiRedrawPaused();
// True once after UiRedrawPaused (the window takes the request).
bool UiTakeRedrawPaused();
