#include "interface/ui/app_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/emu.h"
#include "interface/media/inp_keys.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_loop.h"
#include "interface/ui/scrn_window.h"

namespace {

// The event type of the shell's own requests; its code tells which.
Uint32 nRequestEvent = 0;
constexpr Sint32 kRequestRecreate = 0;
constexpr Sint32 kRequestQuit = 1;

// The event a message was made from, for its dispatch.
SDL_Event lastEvent;

}  // namespace

int UiScrnInit() {
  if (nRequestEvent == 0) nRequestEvent = SDL_RegisterEvents(1);
  return ScrnInit();
}

int UiScrnDestroy() { return ScrnDestroy(); }

bool UiPollMsg(AppMsg* msg) {
  *msg = AppMsg{};
  if (ScrnIdle()) return true;  // a menu command ran
  if (!SDL_PollEvent(&lastEvent)) return false;
  msg->native = &lastEvent;
  const SDL_Event& e = lastEvent;
  if (ScrnHandleEvent(e)) return true;
  if (e.type == SDL_QUIT) {
    bAppQuitRequested = 1;
    msg->type = AppMsgType::Quit;
  } else if (nRequestEvent != 0 && e.type == nRequestEvent) {
    msg->type = e.user.code == kRequestQuit ? AppMsgType::Quit : AppMsgType::Recreate;
  } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    msg->type = e.type == SDL_KEYDOWN ? AppMsgType::KeyDown : AppMsgType::KeyUp;
    msg->key = InpKeyFromScancode(e.key.keysym.scancode);
    msg->alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    msg->ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
    msg->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
  }
  return true;
}

void UiPostMsg(AppMsgType type) {
  if (nRequestEvent == 0) nRequestEvent = SDL_RegisterEvents(1);
  SDL_Event e{};
  e.type = nRequestEvent;
  e.user.code = type == AppMsgType::Quit ? kRequestQuit : kRequestRecreate;
  SDL_PushEvent(&e);
}

void UiDispatchMsg(const AppMsg& msg) {
  const auto* e = static_cast<const SDL_Event*>(msg.native);
  if (!e || e->type != SDL_WINDOWEVENT) return;
  // A window uncovered or resized shows the kept image again.
  if (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    if (VidPresent(VidPaintValidate | VidPaintRecopy) != 0) ScrnRepaint();
  }
}

void UiShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool UiMainWindowActive() { return hMainWindow && SDL_GetKeyboardFocus() == hMainWindow; }

namespace {

// The X server keeps nothing under a box: once it closes, its picture stays
// on the main window until that is painted, and the next box would open over
// it. Paint the window at once.
void RepaintUnderBox() {
  if (hMainWindow) ScrnRepaint();
}

}  // namespace

int UiMessageBox(const char* caption, const char* text, int flags) {
  SDL_MessageBoxData box{};
  box.flags = (flags & AppBoxWarning)       ? SDL_MESSAGEBOX_WARNING
              : (flags & AppBoxInformation) ? SDL_MESSAGEBOX_INFORMATION
                                            : SDL_MESSAGEBOX_ERROR;
  box.window = hMainWindow;
  box.title = caption;
  box.message = text;
  const SDL_MessageBoxButtonData yesNo[] = {
      {0, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  if (flags & AppBoxYesNo) {
    box.buttons = yesNo;
    box.numbuttons = 2;
  } else {
    box.buttons = ok;
    box.numbuttons = 1;
  }
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 0;
  }
  RepaintUnderBox();
  return chosen == 1 ? 1 : 0;
}

void UiAlert(const char* caption, const char* text, int warning) {
  const Uint32 icon = warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
  if (SDL_ShowSimpleMessageBox(icon, caption, text, hMainWindow) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return;
  }
  RepaintUnderBox();
}

