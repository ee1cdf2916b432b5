// The shell's host: every call the shell makes into the window, its menus
// and dialogs, and the media layer's devices (audio, video, input, the clock,
// the message queue). The program installs its window and media layer
// (interface/ui/app_media_sdl.cpp); tests install fakes. A call missing from
// the table, or no table at all, does nothing and reports the value given
// beside it.
#pragma once

#include <cstdint>

#include "interface/media/aud_output.h"

// One message taken from the window's queue.
enum class AppMsgType : uint8_t {
  Quit,      // the program is asked to end
  Recreate,  // re-create window and video (leaving or entering full screen)
  KeyDown,   // key pressed (or repeated); key is a keyboard code below
  KeyUp,
  Other,     // anything else the window handles itself
};

struct AppMsg {
  AppMsgType type = AppMsgType::Other;
  int key = 0;  // keyboard code (the input layer's codes, listed below)
  bool alt = false, ctrl = false, shift = false;
  const void* native = nullptr;  // the window's own event, for its dispatch
};

// Keyboard codes the loop's keys use (the codes of the input layer and of
// the binding files).
inline constexpr int AppKeyEsc = 0x01;
inline constexpr int AppKey0 = 0x0B;
inline constexpr int AppKey6 = 0x07;
inline constexpr int AppKey7 = 0x08;
inline constexpr int AppKey8 = 0x09;
inline constexpr int AppKey9 = 0x0A;
inline constexpr int AppKeyMinus = 0x0C;
inline constexpr int AppKeyEquals = 0x0D;
inline constexpr int AppKeyT = 0x14;
inline constexpr int AppKeyU = 0x16;
inline constexpr int AppKeyI = 0x17;
inline constexpr int AppKeyO = 0x18;
inline constexpr int AppKeyP = 0x19;
inline constexpr int AppKeyEnter = 0x1C;
inline constexpr int AppKeyLeftAlt = 0x38;
inline constexpr int AppKeyF1 = 0x3B;  // F1 to F10 are 0x3B to 0x44
inline constexpr int AppKeyF10 = 0x44;
inline constexpr int AppKeyF11 = 0x57;
inline constexpr int AppKeyF12 = 0x58;
inline constexpr int AppKeyRightAlt = 0xB8;
inline constexpr int AppKeyPause = 0xC5;

// Message box buttons and icons.
inline constexpr int AppBoxError = 0x00;
inline constexpr int AppBoxWarning = 0x01;
inline constexpr int AppBoxYesNo = 0x10;  // Yes and No, No the default; else OK alone
inline constexpr int AppBoxInformation = 0x40;  // the information icon instead of the error icon

struct AppFileRequest;  // interface/shell/file_dialog.h

struct AppHostOps {
  // Media objects (window, input devices, audio) and the video output.
  int (*pMediaStart)();         // 1 on failure
  int (*pMediaStop)(int window);
  int (*pVidInit)();            // 1 on failure
  int (*pVidShutdown)();
  int (*pVidRunFrame)();        // 1 with no video or no game
  int (*pVidRedrawImage)();
  int (*pVidPresent)(int flags);
  int (*pVidStatusShow)(const char* text, int rgb, int frames, int priority);
  void (*pVidStatusHide)();
  // Audio output; AudPump calls pAudFrameHook once per freed segment.
  int (*pAudPump)();            // 1 when no audio output exists
  void (*pAudPlay)();
  void (*pAudStop)();
  void (*pAudClear)();
  int (*pAudApplyVolume)();     // 0 when the device has no volume control
  // Input devices.
  int (*pInpNewFrame)();
  int (*pInpCodeState)(int code);
  int (*pInpAxisValue)(int joystick, int axis);
  // The clock: milliseconds, and a sleep.
  uint32_t (*pTicks)();
  void (*pSleep)(uint32_t ms);
  // The window's message queue: take one message without waiting (false
  // when the queue is empty), post one to it, and let the window handle one.
  bool (*pPollMsg)(AppMsg* msg);
  void (*pPostMsg)(AppMsgType type);
  void (*pDispatchMsg)(const AppMsg& msg);
  // The mouse cursor over the window, and whether the main window has the
  // keyboard focus.
  void (*pShowCursor)(bool show);
  bool (*pMainWindowActive)();
  // A message box over the main window; 1 when Yes was chosen, else 0.
  int (*pMessageBox)(const char* caption, const char* text, int flags);
  // The menus: their enabled items and ticks made anew, a key message
  // offered to the menu bar (1 when it consumed it), and a menu command run
  // (an accelerator's).
  void (*pMenuSetEnabled)();
  void (*pMenuSetChecks)();
  int (*pMenuKeyboard)(const void* native);
  void (*pMenuCommand)(int command);
  // The main window: its caption made anew, the window fitted to the image,
  // the whole window invalidated and repainted.
  void (*pUpdateCaption)();
  void (*pFitWindow)();
  void (*pRepaint)();
  // The chat line: whether it is open, its text, open and close it.
  bool (*pChatOpen)();
  const char* (*pChatText)();
  void (*pChatLineOpen)();
  void (*pChatLineClose)();
  // The modeless tool dialogs: a message offered to them (0 when one
  // consumed it), and the steps the input dialogs take on each frame.
  int (*pFilterDialogMessage)(const void* native);
  void (*pDlgMapInputsRefresh)();
  void (*pDlgPressKeyPoll)();
  // The error box (its caption "Zorvane Error" or "Zorvane Warning").
  void (*pAlert)(const char* caption, const char* text, int warning);
  // The file dialog of a request: 0 with szAppFileName chosen, else 1.
  int (*pFileDialog)(const AppFileRequest& request);
  // The window kept answering while a set's ROMs load ("Loading <name>").
  void (*pRomLoading)(const char* title);
  // The availability scan run to its end in its dialog.
  int (*pRomScanDialog)();
  // The input layer's first active control, for a key capture (-1 none).
  int (*pInpFirstActive)(int rebase);
  // The video layer's gamma table made from the settings, a line added to
  // its chat overlay, and the rate the audio layer runs the sound at.
  void (*pVidGammaInit)();
  void (*pVidChatAdd)(const char* nick, int nickRgb, const char* text, int textRgb);
  int (*pAudSampleRate)();
};

extern const AppHostOps* pAppHost;

// The calls through the table (with their failure values when missing).
int AppMediaStart();
int AppMediaStop(int window);
int AppVidInit();
int AppVidShutdown();
int AppVidRunFrame();
int AppVidRedrawImage();
int AppVidPresent(int flags);
int AppVidStatusShow(const char* text, int rgb, int frames, int priority);
void AppVidStatusHide();
int AppAudPump();
void AppAudPlay();
void AppAudStop();
void AppAudClear();
int AppAudApplyVolume();
int AppInpNewFrame();
int AppInpCodeState(int code);
int AppInpAxisValue(int joystick, int axis);
uint32_t AppTicks();
void AppSleep(uint32_t ms);
bool AppPollMsg(AppMsg* msg);
void AppPostMsg(AppMsgType type);
void AppDispatchMsg(const AppMsg& msg);
void AppShowCursor(bool show);
bool AppMainWindowActive();
int AppMessageBox(const char* caption, const char* text, int flags);
void AppMenuSetEnabled();
void AppMenuSetChecks();
int AppMenuKeyboard(const void* native);   // 0 without a menu bar
void AppMenuCommand(int command);
void AppUpdateCaption();
void AppFitWindow();
void AppRepaint();
bool AppChatOpen();                        // false without a chat line
const char* AppChatText();                 // "" without a chat line
void AppChatLineOpen();
void AppChatLineClose();
int AppFilterDialogMessage(const void* native);  // 1 (not consumed) without dialogs
void AppDlgMapInputsRefresh();
void AppDlgPressKeyPoll();
// The calls whose absence the caller handles itself: false, 1 or -1 when
// the table has none.
bool AppShowAlert(const char* caption, const char* text, int warning);
int AppHostFileDialog(const AppFileRequest& request);  // 1 without a dialog
void AppRomLoading(const char* title);
bool AppRunRomScanDialog();
int AppInpFirstActive(int rebase);  // -1 without an input layer
void AppVidGammaInit();
void AppVidChatAdd(const char* nick, int nickRgb, const char* text, int textRgb);
int AppAudSampleRate();  // 22050 without an audio layer

// The audio output's state and settings that the shell reads and sets
// (bAudRunning, pAudMixBuffer, nAudLevel, pAudFrameHook, nAudSegCount,
// bAppBassFilter) belong to the audio layer.
inline constexpr int AppMinSegCount = 2;
inline constexpr int AppMaxSegCount = 64;
// The sample rates the audio output is asked to open.
inline constexpr int AppMinSampleRate = 8000;
inline constexpr int AppMaxSampleRate = 192000;
// Window settings the shell keeps for the media layer (app_window_settings.cpp).
extern int nWindowSize;               // window zoom: 0 automatic, 1-4 fixed
struct VidPresetSize {
  int nWidth, nHeight;
};
extern VidPresetSize VidPreset[4];    // the menu's preset full-screen sizes
