// What the media layer reads of the application shell: the shell's state
// variables and the calls it makes back into the shell (main window, alerts,
// the input-binding hooks, the modeless tool dialogs). The shell installs its
// calls in pMediaShellHooks; a missing call does nothing and succeeds, except
// the window creation, which then fails.
#pragma once

#include <cstdint>

#include "interface/media/vid_rect.h"

struct SDL_Window;

// Shell state read by the media layer.
extern SDL_Window* hMainWindow;  // the main window, nullptr while there is none
extern int nStartShowCmd;        // show command of the window's first showing
extern int bGameLoaded;          // a driver is initialised and running
extern int bPaused;
extern int bNetplay;             // a netplay session runs (chat overlay on)
extern int nReplayMode;          // 0 none, 1 recording, 2 replaying
extern int nMenuBarHeight;       // height of the menu bar; windowed video starts below it
extern VidRect rcWorkArea;       // the desktop work area in screen coordinates

// Show commands understood by the window's first showing.
inline constexpr int ShowCmdHide = 0;
inline constexpr int ShowCmdNormal = 1;
inline constexpr int ShowCmdMinimized = 2;
inline constexpr int ShowCmdMaximized = 3;

struct MediaShellHooks {
  int (*pScrnInit)();                              // create hMainWindow; 0 on success
  int (*pScrnDestroy)();                           // destroy the main window
  int (*pAppAlert)(const char* text, int warning);  // message box over the main window
  int (*pBindDeviceInit)();
  int (*pBindDeviceExit)();
  void (*pDestroyToolDialogs)();                   // "Press a key for..." and "Map Game Inputs"
  void (*pChatEditSelection)(int* start, int* end);  // selection of the chat line's edit control
};

extern const MediaShellHooks* pMediaShellHooks;

// The media layer's calls into the shell, through the installed hooks.
int MediaScrnInit();
int MediaScrnDestroy();
int MediaAlert(const char* text, int warning);
int MediaBindDeviceInit();
int MediaBindDeviceExit();
void MediaDestroyToolDialogs();
void MediaChatEditSelection(int* start, int* end);

// The window's own interface (menu bar, popup menu, dialogs), drawn by the
// renderer back-ends over the picture just before they show it; nullptr
// draws nothing.
struct SDL_Renderer;
extern void (*pMediaInterfacePaint)(SDL_Renderer* renderer);
void MediaPaintInterface(SDL_Renderer* renderer);

// Shows the main window as a show command asks.
void MediaShowWindow(SDL_Window* window, int cmd);
