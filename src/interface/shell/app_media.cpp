/*
 * Forwards the shell's media, input, clock, message and window calls to a table of function
 * pointers. Each wrapper looks up its slot through Op and, if the table or the slot is empty,
 * returns a fixed fallback, so the shell can run with no media or only part of it.
 */
#include "interface/shell/app_media.h"

// The table is not copied, so it must outlive its use here. Null means that every wrapper falls
// back.
const AppMediaOps* pAppMedia = nullptr;

namespace {

// The installed call, or null.
template <typename F>
F Op(F AppMediaOps::*slot) {
  // Only the table pointer is tested here; a null slot comes back as null, and the caller tests
  // that.
  return pAppMedia ? pAppMedia->*slot : nullptr;
}

}  // namespace

// The fallback 1 reads as failure to callers: AppMainLoop treats a non-zero AppVidInit as video
// that could not start.
int AppMediaStart() { auto f = Op(&AppMediaOps::pMediaStart); return f ? f() : 1; }
int AppMediaStop(int window) { auto f = Op(&AppMediaOps::pMediaStop); return f ? f(window) : 0; }
int AppVidInit() { auto f = Op(&AppMediaOps::pVidInit); return f ? f() : 1; }
int AppVidShutdown() { auto f = Op(&AppMediaOps::pVidShutdown); return f ? f() : 1; }
int AppVidRunFrame() { auto f = Op(&AppMediaOps::pVidRunFrame); return f ? f() : 1; }
int AppVidRedrawImage() { auto f = Op(&AppMediaOps::pVidRedrawImage); return f ? f() : 1; }
int AppVidPresent(int flags) { auto f = Op(&AppMediaOps::pVidPresent); return f ? f(flags) : 1; }
int AppVidStatusShow(const char* text, int rgb, int frames, int priority) {
  auto f = Op(&AppMediaOps::pVidStatusShow);
  return f ? f(text, rgb, frames, priority) : 1;
}
void AppVidStatusHide() { if (auto f = Op(&AppMediaOps::pVidStatusHide)) f(); }
int AppAudPump() { auto f = Op(&AppMediaOps::pAudPump); return f ? f() : 1; }
void AppAudPlay() { if (auto f = Op(&AppMediaOps::pAudPlay)) f(); }
void AppAudStop() { if (auto f = Op(&AppMediaOps::pAudStop)) f(); }
void AppAudClear() { if (auto f = Op(&AppMediaOps::pAudClear)) f(); }
// Here 0 is the failing answer, which makes the volume keys show "No Volume Control".
int AppAudApplyVolume() { auto f = Op(&AppMediaOps::pAudApplyVolume); return f ? f() : 0; }
int AppInpNewFrame() { auto f = Op(&AppMediaOps::pInpNewFrame); return f ? f() : 0; }
int AppInpCodeState(int code) { auto f = Op(&AppMediaOps::pInpCodeState); return f ? f(code) : 0; }
int AppInpAxisValue(int joystick, int axis) {
  auto f = Op(&AppMediaOps::pInpAxisValue);
  return f ? f(joystick, axis) : 0;
}
// A clock fixed at 0 lets no time pass, so with a zero base and remainder the clock pacing never
// finds a frame due.
uint32_t AppTicks() { auto f = Op(&AppMediaOps::pTicks); return f ? f() : 0; }
void AppSleep(uint32_t ms) { if (auto f = Op(&AppMediaOps::pSleep)) f(ms); }
// False means an empty queue, so the pump goes on to pace frames.
bool AppPollMsg(AppMsg* msg) { auto f = Op(&AppMediaOps::pPollMsg); return f ? f(msg) : false; }
void AppPostMsg(AppMsgType type) { if (auto f = Op(&AppMediaOps::pPostMsg)) f(type); }
void AppDispatchMsg(const AppMsg& msg) { if (auto f = Op(&AppMediaOps::pDispatchMsg)) f(msg); }
void AppShowCursor(bool show) { if (auto f = Op(&AppMediaOps::pShowCursor)) f(show); }
bool AppMainWindowActive() { auto f = Op(&AppMediaOps::pMainWindowActive); return f ? f() : true; }
int AppMessageBox(const char* caption, const char* text, int flags) {
  auto f = Op(&AppMediaOps::pMessageBox);
  return f ? f(caption, text, flags) : 0;
}
