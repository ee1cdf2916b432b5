// The netplay chat line: an invisible text field whose text the overlay
// draws, with its caret at the end. Typed text comes from SDL's text input
// (single-byte characters, at most 60 of them in the 64-byte buffer).
#pragma once

#include <SDL.h>

inline constexpr int ChatLineLimit = 60;

// Opens the line (closing one still open), empty, and starts text input.
int ScrnChatOpen();
// Closes it; returns 0.
int ScrnChatClose();
bool ScrnChatIsOpen();
const char* ScrnChatText();
// Takes a text-input or editing key event while the line is open; true when
// used.
bool ScrnChatEvent(const SDL_Event& e);
// The caret for the overlay: both ends at the end of the text.
void ScrnChatSelection(int* start, int* end);
