// The interface's Dear ImGui context on the main window: SDL's events fed to
// it, and its draw data put on an SDL renderer (the font texture made again
// for each renderer).
#pragma once

#include <SDL.h>

// Creates the context once; later calls do nothing.
void UiImGuiInit();
// Destroys the context and the font texture.
void UiImGuiExit();
// Gives one SDL event to the context.
void UiImGuiEvent(const SDL_Event& e);
// Starts an interface frame for a window of w x h pixels.
void UiImGuiNewFrame(int w, int h);
// Ends the frame and draws it on renderer (nullptr: the frame is only ended).
void UiImGuiRender(SDL_Renderer* renderer);
// True between the two: an interface frame is being built (a message box
// opened from a dialog's button, say), so no other may start.
bool UiImGuiInFrame();
// Forgets the font texture of a renderer that is about to go.
void UiImGuiForgetRenderer(SDL_Renderer* renderer);
// The height of a menu bar in pixels.
int UiImGuiBarHeight();
// True while the interface wants the keyboard (a popup or field is active).
bool UiImGuiWantsKeyboard();
// Whether the current frame saw the named key (ImGuiKey_Escape, ...) go
// down; with repeat, also its repeats while held. The context reads keys by
// SDL scancode: this goes through its key map.
bool UiImGuiKeyPressed(int key, bool repeat = true);
// Esc as a dialog's Cancel: the current frame saw Esc go down while the
// dialog being drawn (the current window, or a window inside it) has the
// focus, so only the front one of dialogs opened over each other answers.
bool UiImGuiEscapeCancels();
// True while the pointer is over the interface (the bar, a popup, a dialog).
bool UiImGuiWantsMouse();
// Whether the last frame showed any window of the interface (the bar, a
// menu, a dialog).
bool UiImGuiWindowShown();
