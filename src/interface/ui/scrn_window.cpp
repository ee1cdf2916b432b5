#include "interface/ui/scrn_window.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/cfg_save.h"
#include "interface/shell/rom_scan.h"
#include "interface/ui/chat_line.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/menu_bar.h"
#include "interface/ui/menu_commands.h"
#include "interface/ui/scrn_fit.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_imgui.h"
#include "interface/ui/ui_texture.h"

uint8_t bScrnMaximised = 0;

namespace {

constexpr int kHalfDrag = 2;          // half the distance a press may move and still be a click
constexpr uint32_t kResizeSettle = 150;  // ms without size changes before the video follows
constexpr uint32_t kUiFrameMs = 16;
constexpr uint32_t kSaveEveryMs = 250;  // how often the settings files are compared with what they hold

SDL_Renderer* renderer = nullptr;  // the window's renderer while no OpenGL output owns it
char caption[128];

// Gestures of the window without menu bar.
struct Press {
  bool down = false;
  int pointerX = 0, pointerY = 0;  // window origin plus client position at the press
  int left = 0, top = 0;           // the window's place at the press
  int dx = 0, dy = 0;
} press;
bool rightPressed = false;

// Sizing.
int sizeW = 0, sizeH = 0;         // the client size the video last followed
uint32_t resizeAt = 0;
bool resizePending = false;

// Dear ImGui shows the outcome of an input a frame or two after the one that
// took it (a drop-down opens, a pressed button's dialog closes): after each
// change the interface is painted this many times more.
constexpr int kSettleFrames = 8;
int uiDirtyFrames = kSettleFrames;
void MarkDirty() { uiDirtyFrames = kSettleFrames; }
uint32_t lastUiFrame = 0;
bool wasDropped = false;
void (*frameDraw)() = nullptr;
// An interface frame is being built. A present asked for inside it (a
// dialog's button that redraws the picture) must not start a frame of its
// own: its flags wait here (-1: none) for the next paint.
bool framing = false;
int deferredPresent = -1;
uint32_t lastSave = 0;

bool Windowed() { return hMainWindow && !bVidExclusive; }
bool BarShown() { return Windowed() && bMenuEnabled && MenuBuilt(); }
// In full screen the bar is drawn over the picture while it is in use.
bool BarDrawn() { return Windowed() ? bMenuEnabled != 0 : MenuBarInUse(); }

void ClientSize(int* w, int* h) {
  *w = *h = 0;
  if (hMainWindow) SDL_GetWindowSize(hMainWindow, w, h);
}

// Full screen shows the pointer while the interface is on screen.
void FullScreenPointer() {
  if (!bVidExclusive) return;
  const bool shown = UiImGuiWindowShown();
  if (shown != (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// One interface frame of w x h drawn into r (nothing shown without one).
void DrawFrame(SDL_Renderer* r, int w, int h, bool bar) {
  framing = true;
  UiImGuiNewFrame(w, h);
  MenuDraw(bar);
  UiDrawDialogs();
  if (frameDraw) frameDraw();
  UiImGuiRender(r);
  framing = false;
  FullScreenPointer();
  lastUiFrame = SDL_GetTicks();
  if (uiDirtyFrames > 0) --uiDirtyFrames;
  // A present held back during the frame is shown by the next paint.
  if (deferredPresent >= 0) uiDirtyFrames = std::max(uiDirtyFrames, 1);
}

// The interface over whatever the renderer holds, in its viewport (the
// window's drawing area where the renderer's target is larger).
void PaintInterface(SDL_Renderer* r) {
  // Painted from inside an interface frame (under a closed message box), the
  // picture shows alone until the next paint.
  if (framing || UiImGuiInFrame()) return;
  SDL_Rect view{};
  SDL_RenderGetViewport(r, &view);
  DrawFrame(r, view.w, view.h, BarDrawn());
}

void Paint() {
  if (!hMainWindow) return;
  if (framing || UiImGuiInFrame()) {
    uiDirtyFrames = std::max(uiDirtyFrames, 1);
    return;
  }
  // The OpenGL output lays the interface over its picture when it renders
  // the picture again.
  int flags = VidPaintValidate | (nVidActiveBlitter == 1 ? VidPaintRecopy : 0);
  if (deferredPresent >= 0) flags |= deferredPresent;
  deferredPresent = -1;
  if (bVidReady && bGameLoaded && VidPresent(flags) == 0) return;
  // A window whose output made its own renderer (full screen) or context
  // (OpenGL) has none of ours once the game stops (netplay's lobby stops
  // it): the interface then draws through one made now, of a kind that does
  // not make the window anew (which would take its focus and close the
  // dialog). A game's start makes the window again.
  if (!renderer && !bGameLoaded) {
    const bool gl = (SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_OPENGL) != 0;
    renderer = SDL_CreateRenderer(hMainWindow, -1, gl ? 0 : SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    // No renderer of ours (an OpenGL output owns the window): the frame runs
    // for its input and state without being shown.
    DrawFrame(nullptr, 1, 1, false);
    return;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  PaintInterface(renderer);
  SDL_RenderPresent(renderer);
}

// The size-dependent outputs follow a new client size.
void ResizeVideo(bool changed) {
  if (bVidExclusive || !bGameLoaded || !changed) return;
  if (RomScanRunning()) {
    // The scan owns the driver until it ends: the video follows afterwards.
    resizePending = true;
    resizeAt = SDL_GetTicks();
    return;
  }
  const bool dependsOnSize =
      (nVidSelect == 0 && bVidScanlines) || (nVidSelect == 1 && (nVidBlitterOpt[1] & 0x30000) == 0x30000);
  if (dependsOnSize) AppVidInit();
  if (bPaused) {
    AppVidRedrawImage();
    AppVidPresent(0);
  }
}

void Activation(bool active) {
  if (!active) MenuDropDown(-1);
  // A pause the user or an open dialog asked for is theirs to lift.
  if (bNetplay || bUserPaused || !bAutoPause || UiDialogHoldsPause()) return;
  bPaused = active ? 0 : 1;
}

// The menu opened or closed: the pause rules of the modeless menu, and the
// modal menu's own loop, which runs no frames.
void MenuLoop() {
  if (bMenuDropped == wasDropped) return;
  wasDropped = bMenuDropped;
  if (bMenuDropped) {
    if (bModelessMenu) {
      if (!bNetplay && bAutoPause) bPaused = 1;
      return;
    }
    AppAudClear();
    while (bMenuDropped && hMainWindow && !bAppQuitRequested) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
          bAppQuitRequested = 1;
        } else {
          ScrnHandleEvent(e);
        }
      }
      Paint();
      if (bNetplay) {
        AppPaceFrames();  // netplay keeps running under the menu
      } else {
        SDL_Delay(kUiFrameMs);
      }
    }
    wasDropped = false;
  }
  if (!bUserPaused && bPaused) bPaused = 0;
}

// Settings changed since the last look reach their files; not while a
// slider dialog previews values that its Cancel takes back.
void SaveSettings() {
  const uint32_t now = SDL_GetTicks();
  if (now - lastSave < kSaveEveryMs || SettingsDlgIsOpen()) return;
  lastSave = now;
  CfgSaveChanged();
}

void FitInput(ScrnFitInput* in) {
  in->workArea = rcWorkArea;
  if (bGameLoaded) {
    EmuDrvGetVisibleSize(&in->picW, &in->picH);
    EmuDrvGetAspect(&in->aspX, &in->aspY);
    if (EmuDrvGetFlags() & EmuFlagVertical) std::swap(in->picW, in->picH), std::swap(in->aspX, in->aspY);
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(hMainWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  in->frameW = left + right;
  in->frameH = top + bottom + (bMenuEnabled ? nMenuBarHeight : 0);
  in->menuBar = bMenuEnabled != 0;
  in->vidSelect = nVidSelect;
  in->windowSize = nWindowSize;
  in->scanlines = bVidScanlines != 0;
  in->scanRotate = bVidScanRotate != 0;
  in->correctAspect = bVidCorrectAspect != 0;
  in->fullStretch = bVidFullStretch != 0;
  in->monX = nMonAspectX;
  in->monY = nMonAspectY;
  in->fitImage = VidFitImage;
}

void ReadWorkArea() {
  const int display = hMainWindow ? std::max(SDL_GetWindowDisplayIndex(hMainWindow), 0) : 0;
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) r = {0, 0, 640, 480};
  rcWorkArea = {r.x, r.y, r.x + r.w, r.y + r.h};
}

void Gesture(const SDL_Event& e) {
  // The right button acts on its release: the window is made again at once,
  // and a release that went to the old window would leave the button held
  // for the new one.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_RIGHT) {
    rightPressed = !UiImGuiWantsMouse() && e.button.y >= (BarShown() ? nMenuBarHeight : 0);
    return;
  }
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_RIGHT) {
    if (rightPressed) ScrnToggleMode(0);
    rightPressed = false;
    return;
  }
  if (bVidExclusive) {
    // Full screen: a click on the picture opens the popup menu there.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
      press = {!UiImGuiWantsMouse() && !bMenuDropped, e.button.x, e.button.y, 0, 0, 0, 0};
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && press.down) {
      press.down = false;
      const bool still = std::abs(e.button.x - press.pointerX) < kHalfDrag && std::abs(e.button.y - press.pointerY) < kHalfDrag;
      if (still && !UiImGuiWantsMouse() && !bMenuDropped) MenuOpenPopup(e.button.x, e.button.y);
    }
    return;
  }
  if (BarShown() || !Windowed() || bMenuDropped) return;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(hMainWindow, &wx, &wy);
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    press = {true, wx + e.button.x, wy + e.button.y, wx, wy, 0, 0};
  } else if (e.type == SDL_MOUSEMOTION && press.down && e.motion.state == SDL_BUTTON_LMASK) {
    press.dx = press.pointerX - (wx + e.motion.x);
    press.dy = press.pointerY - (wy + e.motion.y);
    if (std::abs(press.dx) < kHalfDrag && std::abs(press.dy) < kHalfDrag) {
      SDL_SetWindowPosition(hMainWindow, press.left, press.top);
    } else {
      SDL_SetWindowPosition(hMainWindow, press.left - press.dx, press.top - press.dy);
    }
  } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && press.down) {
    press.down = false;
    if (std::abs(press.dx) < kHalfDrag && std::abs(press.dy) < kHalfDrag) MenuOpenPopup(e.button.x, e.button.y);
  }
}

void WindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Activation(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Activation(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resizePending = true;
      resizeAt = SDL_GetTicks();
      AppAudClear();
      break;
    case SDL_WINDOWEVENT_MINIMIZED: bScrnMaximised = 0; break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (!bScrnMaximised) bScrnMaximised = 1, ResizeVideo(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (bScrnMaximised) bScrnMaximised = 0, ResizeVideo(true);
      break;
    case SDL_WINDOWEVENT_EXPOSED: MarkDirty(); break;
    default: break;
  }
}

}  // namespace

int ScrnInit() {
  if (hMainWindow) return 0;
  UiImGuiInit();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (nVidSelect == 1) flags |= SDL_WINDOW_OPENGL;
  if (bVidExclusive) {
    flags |= SDL_WINDOW_BORDERLESS;
  } else if (bMenuEnabled) {
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;
  }
  // A full-screen window starts at the size of the mode it asks for, in
  // case the display keeps its own.
  const int w = bVidExclusive && nVidWidth > 0 ? nVidWidth : 320;
  const int h = bVidExclusive && nVidHeight > 0 ? nVidHeight : 224;
  hMainWindow = SDL_CreateWindow("Zorvane", 0, 0, w, h, flags);
  if (!hMainWindow) return ScrnDestroy(), 1;
  nMenuBarHeight = 0;
  pUiRunFrame = ScrnRunFrame;
  pMediaInterfacePaint = PaintInterface;
  wasDropped = false;
  press = {};
  rightPressed = false;
  resizePending = false;
  MenuBuild();
  // Full screen has no bar above the picture: the interface is drawn over
  // it by the video output, through its own renderer.
  if (bVidExclusive) return 0;
  if (bMenuEnabled) nMenuBarHeight = UiImGuiBarHeight();
  // The renderer back-ends draw through the window's own renderer; an
  // OpenGL output makes its own context once a game runs.
  if (!(bGameLoaded && nVidSelect == 1)) renderer = SDL_CreateRenderer(hMainWindow, -1, 0);
  ScrnUpdateCaption();
  ScrnFitWindow();
  ClientSize(&sizeW, &sizeH);
  MarkDirty();
  return 0;
}

int ScrnDestroy() {
  ScrnChatClose();
  MenuFree();
  if (hMainWindow) AppVidShutdown();
  if (renderer) {
    UiImGuiForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (hMainWindow) SDL_DestroyWindow(hMainWindow);
  hMainWindow = nullptr;
  nMenuBarHeight = 0;
  return 0;
}

int ScrnFitWindow() {
  ReadWorkArea();
  if (!hMainWindow || bVidExclusive) return 1;
  ScrnFitInput in;
  FitInput(&in);
  ScrnFitResult fit;
  if (!ScrnFitCompute(in, &fit)) return 1;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(hMainWindow, &top, &left, &bottom, &right) != 0) top = left = 0;
  MenuSetChecks();
  bScrnMaximised = 0;
  if (SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(hMainWindow);
  SDL_SetWindowSize(hMainWindow, fit.clientW, fit.clientH + (bMenuEnabled ? nMenuBarHeight : 0));
  SDL_SetWindowPosition(hMainWindow, fit.window.left + left, fit.window.top + top);
  ClientSize(&sizeW, &sizeH);
  MarkDirty();
  return 0;
}

int ScrnUpdateCaption() {
  if (bGameLoaded) {
    std::snprintf(caption, sizeof(caption), "Zorvane v%.20s - %.70s", szVersionText, EmuDrvGetText(EmuTextFullName));
  } else {
    std::snprintf(caption, sizeof(caption), "Zorvane v%.20s", szVersionText);
  }
  if (hMainWindow) SDL_SetWindowTitle(hMainWindow, UiText(caption).c_str());
  return 0;
}

const char* ScrnCaption() { return caption; }

int ScrnToggleMode(int fullscreen) {
  if (bVidExclusive) return 1;
  if (fullscreen) {
    if (!bGameLoaded) return 1;
    bVidExclusive = 1;
  } else {
    bMenuEnabled = !bMenuEnabled;
  }
  AppPostMsg(AppMsgType::Recreate);
  return 0;
}

int ScrnRepaint() {
  MarkDirty();
  Paint();
  return 0;
}

int ScrnPresent(int flags) {
  if (!framing) return VidPresent(flags);
  deferredPresent = std::max(deferredPresent, 0) | flags;
  uiDirtyFrames = std::max(uiDirtyFrames, 1);
  return 0;
}

void ScrnRomLoading(const char* title) {
  if (!hMainWindow) return;
  SDL_SetWindowTitle(hMainWindow, UiText(title).c_str());
  // The driver's init is under way: the window's own events are served (it
  // answers the window manager and repaints), input waits in the queue for
  // the loop, and the pointer's motion is dropped.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      bAppQuitRequested = 1;
    } else {
      WindowEvent(e.window);
    }
  }
  SDL_FlushEvent(SDL_MOUSEMOTION);
  if (SDL_GetTicks() - lastUiFrame >= kUiFrameMs) {
    MarkDirty();
    Paint();
  }
}

bool ScrnHandleEvent(const SDL_Event& e) {
  if (ScrnChatEvent(e)) return true;
  const bool altForGame = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                          (e.key.keysym.scancode == SDL_SCANCODE_LALT || e.key.keysym.scancode == SDL_SCANCODE_RALT) &&
                          bGameLoaded && !bPaused && bBindAltMapped;
  if (!altForGame && hMainWindow) {
    if (e.type != SDL_WINDOWEVENT) MarkDirty();
    // While the scan runs the menus stay shut: their ticks read the driver.
    if (!RomScanRunning() && MenuKeyEvent(e)) return true;  // the bar's own key: no message for the shell
    UiImGuiEvent(e);
    // In full screen Esc leaves it (or ends the program); while a dialog
    // has the keyboard the key is the dialog's.
    if (bVidExclusive && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
        e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && (UiImGuiWantsKeyboard() || UiModalOpen())) {
      return true;
    }
  }
  switch (e.type) {
    case SDL_WINDOWEVENT: WindowEvent(e.window); break;
    case SDL_DISPLAYEVENT:
      if (!bVidExclusive) AppPostMsg(AppMsgType::Recreate);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: Gesture(e); return false;
    default: break;
  }
  return false;
}

bool ScrnIdle() {
  MenuLoop();
  if (const int id = MenuTakeCommand()) {
    ScrnCommand(id);
    MarkDirty();  // the dialog it opened, say
    return true;
  }
  SaveSettings();
  const uint32_t now = SDL_GetTicks();
  if (resizePending && now - resizeAt >= kResizeSettle) {
    resizePending = false;
    int w = 0, h = 0;
    ClientSize(&w, &h);
    ResizeVideo(w != sizeW || h != sizeH);
    sizeW = w, sizeH = h;
    MarkDirty();
  }
  if (UiTakeRedrawPaused()) {
    MarkDirty();
    if (bPaused && bGameLoaded && bVidReady) {
      AppVidRedrawImage();
      lastUiFrame = 0;  // shown now, not a frame's time later
    }
  }
  const bool live = uiDirtyFrames > 0 || bMenuDropped || UiModalOpen();
  // A running game paints the interface with each frame.
  const bool framesPaint = bGameLoaded && bVidReady && !bPaused;
  if (hMainWindow && live && now - lastUiFrame >= kUiFrameMs &&
      (!framesPaint || now - lastUiFrame >= 4 * kUiFrameMs)) {
    Paint();
  }
  return false;
}

bool ScrnRunFrame(void (*draw)()) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      bAppQuitRequested = 1;
    } else {
      ScrnHandleEvent(e);
    }
  }
  if (bAppQuitRequested) return false;
  frameDraw = draw;
  Paint();
  frameDraw = nullptr;
  // This may be the dialog's last frame: once its loop has ended, the
  // window is painted again without it.
  MarkDirty();
  SaveSettings();
  if (bNetplay) {
    AppPaceFrames();  // netplay keeps running under modal dialogs
  } else {
    SDL_Delay(kUiFrameMs);
  }
  return true;
}
