/*
 * Forwards the shell's calls to whichever table of functions pAppHost points at, so the same shell
 * code runs with a window, with fakes or with nothing. A wrapper fetches its slot through Op on
 * every call, calls it if present, and otherwise falls back to a fixed result: failure for devices
 * that cannot start, zero for idle input, "not consumed" for messages. Nothing is remembered
 * besides the pointer, so a new table takes effect at the next call.
 */
#include "interface/shell/app_host.h"

// The table is not copied, so it must stay alive while it is installed.
const AppHostOps* pAppHost = nullptr;

namespace {

// The installed call, or null.
template <typename F>
F Op(F AppHostOps::*slot) {
  // A null slot in an installed table comes out the same as no table, so a partly filled one will
  // do.
  return pAppHost ? pAppHost->*slot : nullptr;
}

}  // namespace

int AppMediaStart() { auto f = Op(&AppHostOps::pMediaStart); return f ? f() : 1; }
// With nothing to stop, the fallback is 0, unlike the failure that AppMediaStart gives.
int AppMediaStop(int window) { auto f = Op(&AppHostOps::pMediaStop); return f ? f(window) : 0; }
int AppVidInit() { auto f = Op(&AppHostOps::pVidInit); return f ? f() : 1; }
int AppVidShutdown() { auto f = Op(&AppHostOps::pVidShutdown); return f ? f() : 1; }
int AppVidRunFrame() { auto f = Op(&AppHostOps::pVidRunFrame); return f ? f() : 1; }
int AppVidRedrawImage() { auto f = Op(&AppHostOps::pVidRedrawImage); return f ? f() : 1; }
int AppVidPresent(int flags) { auto f = Op(&AppHostOps::pVidPresent); return f ? f(flags) : 1; }
int AppVidStatusShow(const char* text, int rgb, int frames, int priority) {
  auto f = Op(&AppHostOps::pVidStatusShow);
  return f ? f(text, rgb, frames, priority) : 1;
}
void AppVidStatusHide() { if (auto f = Op(&AppHostOps::pVidStatusHide)) f(); }
int AppAudPump() { auto f = Op(&AppHostOps::pAudPump); return f ? f() : 1; }
void AppAudPlay() { if (auto f = Op(&AppHostOps::pAudPlay)) f(); }
void AppAudStop() { if (auto f = Op(&AppHostOps::pAudStop)) f(); }
void AppAudClear() { if (auto f = Op(&AppHostOps::pAudClear)) f(); }
int AppAudApplyVolume() { auto f = Op(&AppHostOps::pAudApplyVolume); return f ? f() : 0; }
int AppInpNewFrame() { auto f = Op(&AppHostOps::pInpNewFrame); return f ? f() : 0; }
int AppInpCodeState(int code) { auto f = Op(&AppHostOps::pInpCodeState); return f ? f(code) : 0; }
int AppInpAxisValue(int joystick, int axis) {
  auto f = Op(&AppHostOps::pInpAxisValue);
  return f ? f(joystick, axis) : 0;
}
// Without a clock the time stays 0, so the difference of two readings is 0 as well.
uint32_t AppTicks() { auto f = Op(&AppHostOps::pTicks); return f ? f() : 0; }
void AppSleep(uint32_t ms) { if (auto f = Op(&AppHostOps::pSleep)) f(ms); }
// False reads as an empty queue, so a loop that drains messages ends; msg is then left unwritten.
bool AppPollMsg(AppMsg* msg) { auto f = Op(&AppHostOps::pPollMsg); return f ? f(msg) : false; }
void AppPostMsg(AppMsgType type) { if (auto f = Op(&AppHostOps::pPostMsg)) f(type); }
void AppDispatchMsg(const AppMsg& msg) { if (auto f = Op(&AppHostOps::pDispatchMsg)) f(msg); }
void AppShowCursor(bool show) { if (auto f = Op(&AppHostOps::pShowCursor)) f(show); }
// The focus counts as held when no host can tell.
bool AppMainWindowActive() { auto f = Op(&AppHostOps::pMainWindowActive); return f ? f() : true; }
int AppMessageBox(const char* caption, const char* text, int flags) {
  auto f = Op(&AppHostOps::pMessageBox);
  return f ? f(caption, text, flags) : 0;
}
void AppMenuSetEnabled() { if (auto f = Op(&AppHostOps::pMenuSetEnabled)) f(); }
void AppMenuSetChecks() { if (auto f = Op(&AppHostOps::pMenuSetChecks)) f(); }
int AppMenuKeyboard(const void* native) { auto f = Op(&AppHostOps::pMenuKeyboard); return f ? f(native) : 0; }
void AppMenuCommand(int command) { if (auto f = Op(&AppHostOps::pMenuCommand)) f(command); }
void AppUpdateCaption() { if (auto f = Op(&AppHostOps::pUpdateCaption)) f(); }
void AppFitWindow() { if (auto f = Op(&AppHostOps::pFitWindow)) f(); }
void AppRepaint() { if (auto f = Op(&AppHostOps::pRepaint)) f(); }
bool AppChatOpen() { auto f = Op(&AppHostOps::pChatOpen); return f ? f() : false; }
const char* AppChatText() {
  auto f = Op(&AppHostOps::pChatText);
  // A null from the host is turned into "" as well, so callers need no check.
  const char* text = f ? f() : nullptr;
  return text ? text : "";
}
void AppChatLineOpen() { if (auto f = Op(&AppHostOps::pChatLineOpen)) f(); }
void AppChatLineClose() { if (auto f = Op(&AppHostOps::pChatLineClose)) f(); }
int AppFilterDialogMessage(const void* native) {
  auto f = Op(&AppHostOps::pFilterDialogMessage);
  // Here 0 means consumed, the reverse of AppMenuKeyboard, so the fallback is 1.
  return f ? f(native) : 1;
}
void AppDlgMapInputsRefresh() { if (auto f = Op(&AppHostOps::pDlgMapInputsRefresh)) f(); }
void AppDlgPressKeyPoll() { if (auto f = Op(&AppHostOps::pDlgPressKeyPoll)) f(); }
bool AppShowAlert(const char* caption, const char* text, int warning) {
  auto f = Op(&AppHostOps::pAlert);
  if (f) f(caption, text, warning);
  // Tells whether there was a box to show, not what came of it.
  return f != nullptr;
}
int AppHostFileDialog(const AppFileRequest& request) {
  auto f = Op(&AppHostOps::pFileDialog);
  return f ? f(request) : 1;
}
void AppRomLoading(const char* title) { if (auto f = Op(&AppHostOps::pRomLoading)) f(title); }
bool AppRunRomScanDialog() {
  auto f = Op(&AppHostOps::pRomScanDialog);
  // The dialog's own result is dropped; the return value only says that there was one to run.
  if (f) f();
  return f != nullptr;
}
int AppInpFirstActive(int rebase) {
  auto f = Op(&AppHostOps::pInpFirstActive);
  return f ? f(rebase) : -1;
}
void AppVidGammaInit() { if (auto f = Op(&AppHostOps::pVidGammaInit)) f(); }
void AppVidChatAdd(const char* nick, int nickRgb, const char* text, int textRgb) {
  if (auto f = Op(&AppHostOps::pVidChatAdd)) f(nick, nickRgb, text, textRgb);
}
int AppAudSampleRate() {
  auto f = Op(&AppHostOps::pAudSampleRate);
  // The fallback lies between AppMinSampleRate and AppMaxSampleRate, the range the settings are
  // held to.
  return f ? f() : 22050;
}
