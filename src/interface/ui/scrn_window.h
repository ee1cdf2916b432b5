// The main window: made full screen (no frame), windowed with the menu bar
// across its top, or borderless without it (drag to move, click for the
// popup menu, right click to show or hide the bar). It is sized and centred
// for the game's picture in the desktop's work area, paints the interface
// over the picture, and turns SDL's window events into the shell's
// reactions (activation, sizing, display changes).
#pragma once

#include <SDL.h>

#include <cstdint>

// The window is maximised.
extern uint8_t bScrnMaximised;

// Makes the main window; 0, or 1 when it cannot be made.
int ScrnInit();
// Closes the chat line, forgets the menus and destroys the window; 0.
int ScrnDestroy();
// Sizes and centres the window for the picture: 0 when it was moved, 1
// without a window or in full screen or with a picture of no size.
int ScrnFitWindow();
// Sets the title from the version and the game's name; 0.
int ScrnUpdateCaption();
// The title ScrnUpdateCaption sets (single-byte text).
const char* ScrnCaption();
// With 0, shows or hides the menu bar (the window is made again); 1 in full
// screen.
int ScrnToggleMode(int fullscreen);
// Repaints the whole window now (with the next interface frame when one is
// being drawn).
int ScrnRepaint();
// The media layer's present as the shell asks for it: at once, or, asked
// from inside an interface frame (a dialog's button), with the next paint.
int ScrnPresent(int flags);
// The ROM-load callback's view: the title becomes the text ("Loading <rom>")
// and the window serves its own events and repaints (at most once a frame's
// time), so that it answers while a large set loads.
void ScrnRomLoading(const char* title);
// Reacts to one SDL event (interface input, gestures, window events); true
// when it is used up and is no message for the shell.
bool ScrnHandleEvent(const SDL_Event& e);
// Work between messages: the chosen menu command, a settled resize, the
// interface repainted while it changes, the menu's pause rules. True when a
// command ran.
bool ScrnIdle();
// One interface frame with draw in it (events taken first); false when the
// program is asked to end.
bool ScrnRunFrame(void (*draw)());
