/*
 * Holds the state shared between the shell and the media layer, and passes the layer's requests to
 * the hooks the shell installed. Each wrapper tests both the table and the single entry before
 * calling, so a partly filled table works. Painting has a separate hook of its own, outside that
 * table.
 */
#include "interface/media/media_shell.h"

#include <SDL.h>

#include <cstring>

#include "interface/media/vid_overlay.h"

SDL_Window* hMainWindow = nullptr;
int nStartShowCmd = ShowCmdNormal;
int bGameLoaded = 0;
int bPaused = 0;
int bNetplay = 0;
int nReplayMode = 0;
int nMenuBarHeight = 0;
VidRect rcWorkArea{};

const MediaShellHooks* pMediaShellHooks = nullptr;

int MediaScrnInit() {
  // Window creation is the one request that fails without a hook, because MediaStart cannot go on
  // without a window.
  if (!pMediaShellHooks || !pMediaShellHooks->pScrnInit) return 1;
  return pMediaShellHooks->pScrnInit();
}

int MediaScrnDestroy() {
  if (pMediaShellHooks && pMediaShellHooks->pScrnDestroy) return pMediaShellHooks->pScrnDestroy();
  return 0;
}

int MediaAlert(const char* text, int warning) {
  if (pMediaShellHooks && pMediaShellHooks->pAppAlert) return pMediaShellHooks->pAppAlert(text, warning);
  // The text goes in as an argument, so a percent sign in it is not taken as a format.
  SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "%s", text);
  return 0;
}

int MediaBindDeviceInit() {
  if (pMediaShellHooks && pMediaShellHooks->pBindDeviceInit) return pMediaShellHooks->pBindDeviceInit();
  return 0;
}

int MediaBindDeviceExit() {
  if (pMediaShellHooks && pMediaShellHooks->pBindDeviceExit) return pMediaShellHooks->pBindDeviceExit();
  return 0;
}

void MediaDestroyToolDialogs() {
  if (pMediaShellHooks && pMediaShellHooks->pDestroyToolDialogs) pMediaShellHooks->pDestroyToolDialogs();
}

void MediaChatEditSelection(int* start, int* end) {
  if (pMediaShellHooks && pMediaShellHooks->pChatEditSelection) {
    pMediaShellHooks->pChatEditSelection(start, end);
    return;
  }
  // Without an edit control the caret stands at the end of the text.
  const int n = static_cast<int>(strnlen(szVidChatEditText, sizeof(szVidChatEditText)));
  *start = n;
  *end = n;
}

void (*pMediaInterfacePaint)(SDL_Renderer* renderer) = nullptr;

void MediaPaintInterface(SDL_Renderer* renderer) {
  if (pMediaInterfacePaint && renderer) pMediaInterfacePaint(renderer);
}

void MediaShowWindow(SDL_Window* window, int cmd) {
  if (!window) return;
  // Minimising and maximising show the window first; a command outside the four known ones shows
  // it normally.
  switch (cmd) {
    case ShowCmdHide: SDL_HideWindow(window); break;
    case ShowCmdMinimized: SDL_ShowWindow(window); SDL_MinimizeWindow(window); break;
    case ShowCmdMaximized: SDL_ShowWindow(window); SDL_MaximizeWindow(window); break;
    default: SDL_ShowWindow(window); break;
  }
}
