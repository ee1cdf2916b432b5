/*
 * Stands in for the media, window and menu layers by filling an AppHostOps table with plain
 * functions. These carry no object of their own, so they find their script and log through two
 * file-wide pointers, which the FakeShell constructor sets and its destructor clears. The shell
 * code under test calls through pAppHost, the functions answer from FakeMedia's fields, and most
 * of them log the call. As the pointers and the FakeMedia are shared, only one FakeShell may exist
 * at a time.
 */
#include "app_fixture.h"

#include <algorithm>
#include <cstring>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"

namespace zvshell {

namespace {

// Null unless a FakeShell exists. The functions below use it unchecked, so they may be called only
// during that time.
FakeMedia* m = nullptr;
FakeShell* shell = nullptr;

void Log(const std::string& s) { m->log.push_back(s); }
std::string With(const char* name, int v) { return std::string(name) + "(" + std::to_string(v) + ")"; }

// Room for 384 by 224 pixels of 4 bytes; the width must agree with the pitch set in VidRunFrame.
std::vector<uint8_t> image(384 * 224 * 4);

int MediaStart() {
  Log("MediaStart");
  nPaceFrameRate = nEmuFrameRate;
  // Sound is off until a device is found, so without one the game sees a rate of 0 and no buffer.
  nEmuSoundRate = 0;
  pEmuSoundOut = nullptr;
  if (m->audioDevice) {
    bAudReady = 1;
    // Samples per frame, rounded to the nearest; the frame rate is in hundredths, hence the 100.
    // At 6000 this is 2208000 / 6000 = 368, for an exact 367.5. The rate must not be zero.
    nAudSegSamples = (22050 * 100 + nEmuFrameRate / 2) / nEmuFrameRate;
    // Two values per sample. The buffer pointer is taken after the resize, which may move the
    // memory.
    m->mix.assign(static_cast<std::size_t>(nAudSegSamples) * 2, 0);
    pAudMixBuffer = m->mix.data();
    nEmuSoundRate = 22050;
    nEmuSoundLen = nAudSegSamples;
  }
  return 0;
}
int MediaStop(int window) {
  Log(With("MediaStop", window));
  bAudReady = 0;
  bAudRunning = 0;
  pAudMixBuffer = nullptr;
  nEmuSoundRate = 0;
  return 0;
}
int VidInit() {
  Log("VidInit");
  // Fails only for full screen, so a second try in a window can still succeed.
  if (m->fullScreenFails && bVidExclusive) return 1;
  return bGameLoaded ? m->vidInitResult : 1;
}
int VidShutdown() {
  Log("VidShutdown");
  return 0;
}
int VidRunFrame() {
  if (!bGameLoaded || m->vidInitResult) return 1;
  pEmuDraw = image.data();
  nEmuPitch = 384 * 4;
  EmuDrvFrame();
  // The picture is lent for this one frame only; a driver frame run outside this call finds no
  // buffer.
  pEmuDraw = nullptr;
  return 0;
}
int VidRedrawImage() {
  Log("VidRedrawImage");
  return 0;
}
int VidPresent(int flags) {
  Log(With("VidPresent", flags));
  return 0;
}
int VidStatusShow(const char* text, int, int, int) {
  m->status.push_back(text);
  return 0;
}
void VidStatusHide() { Log("VidStatusHide"); }
int AudPump() {
  for (int i = 0; i < m->segmentsPerPump; ++i) {
    ++m->frameHookCalls;
    // Only the last segment of a pump passes true: with three segments the hook gets false, false,
    // true. The count above rises even when no hook is set.
    if (pAudFrameHook) pAudFrameHook(i == m->segmentsPerPump - 1);
  }
  return 0;
}
void AudPlay() {
  Log("AudPlay");
  if (bAudReady) bAudRunning = 1;
}
void AudStop() {
  Log("AudStop");
  bAudRunning = 0;
}
void AudClear() { Log("AudClear"); }
int AudApplyVolume() { return m->volumeControl; }
int InpNewFrame() { return 0; }
int InpCodeState(int code) { return std::count(m->held.begin(), m->held.end(), code) ? 1 : 0; }
int InpAxisValue(int joystick, int axis) {
  return joystick >= 0 && joystick < 4 && axis >= 0 && axis < 8 ? m->axis[joystick][axis] : 0;
}
uint32_t Ticks() { return m->now; }
void Sleep(uint32_t ms) {
  m->sleeps.push_back(ms);
  // Sleeping moves the clock instead of waiting, so timing tests take no real time. Reading the
  // clock does not advance it.
  m->now += ms;
}
bool PollMsg(AppMsg* msg) {
  if (m->queue.empty()) {
    // With a limit of 3, three empty polls in a row return false and the fourth delivers Quit,
    // which ends a loop that would otherwise poll forever. Any real message starts the count
    // again.
    if (++m->idle <= m->idleLimit) return false;
    m->idle = 0;
    *msg = AppMsg{};
    msg->type = AppMsgType::Quit;
    return true;
  }
  m->idle = 0;
  *msg = m->queue.front();
  m->queue.pop_front();
  return true;
}
void PostMsg(AppMsgType type) {
  // Any type other than Quit is logged as PostRecreate.
  Log(type == AppMsgType::Quit ? "PostQuit" : "PostRecreate");
  AppMsg msg;
  msg.type = type;
  m->queue.push_back(msg);
}
void DispatchMsg(const AppMsg&) { Log("Dispatch"); }
void ShowCursor(bool show) { Log(show ? "ShowCursor" : "HideCursor"); }
bool WindowActive() { return m->windowActive; }
int MessageBox(const char* caption, const char* text, int) {
  m->boxes.push_back(std::string(caption) + ": " + text);
  return m->messageBoxAnswer;
}

void MenuSetEnabled() { Log("MenuSetEnabled"); }
void MenuSetChecks() { Log("MenuSetChecks"); }
void MenuCommand(int command) { Log(With("MenuCommand", command)); }
bool ChatOpen() { return shell->chatOpen; }

AppHostOps MakeHost() {
  // Entries not set below stay null; FakeShell fills some of them from the host installed before.
  AppHostOps h{};
  h.pMediaStart = MediaStart;
  h.pMediaStop = MediaStop;
  h.pVidInit = VidInit;
  h.pVidShutdown = VidShutdown;
  h.pVidRunFrame = VidRunFrame;
  h.pVidRedrawImage = VidRedrawImage;
  h.pVidPresent = VidPresent;
  h.pVidStatusShow = VidStatusShow;
  h.pVidStatusHide = VidStatusHide;
  h.pAudPump = AudPump;
  h.pAudPlay = AudPlay;
  h.pAudStop = AudStop;
  h.pAudClear = AudClear;
  h.pAudApplyVolume = AudApplyVolume;
  h.pInpNewFrame = InpNewFrame;
  h.pInpCodeState = InpCodeState;
  h.pInpAxisValue = InpAxisValue;
  h.pTicks = Ticks;
  h.pSleep = Sleep;
  h.pPollMsg = PollMsg;
  h.pPostMsg = PostMsg;
  h.pDispatchMsg = DispatchMsg;
  h.pShowCursor = ShowCursor;
  h.pMainWindowActive = WindowActive;
  h.pMessageBox = MessageBox;
  h.pMenuSetEnabled = MenuSetEnabled;
  h.pMenuSetChecks = MenuSetChecks;
  h.pMenuCommand = MenuCommand;
  h.pChatOpen = ChatOpen;
  // The media layer's own calls that no device or window stands behind.
  h.pVidGammaInit = VidGammaTableInit;
  h.pVidChatAdd = [](const char* nick, int nickRgb, const char* text, int textRgb) {
    VidChatAdd(nick, nickRgb, text, textRgb);
  };
  h.pAudSampleRate = AudCoreSampleRate;
  return h;
}
const AppHostOps kHost = MakeHost();

// The features' moments as game start and stop run them.
constexpr AppGameHook kLogHook = {[](int extras) { Log(With("GameStarted", extras)); },
                                  [] { Log("GameStopping"); }};

FakeMedia fakeMedia;

}  // namespace

bool FakeMedia::Logged(const std::string& call) const { return Find(call) >= 0; }

int FakeMedia::Find(const std::string& call, int from) const {
  // A negative start counts as 0. Passing the last index found plus one gives the next match,
  // which is how the order of calls can be checked.
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < log.size(); ++i) {
    if (log[i] == call) return static_cast<int>(i);
  }
  return -1;
}

FakeShell::FakeShell() : media(fakeMedia), host_(kHost), saved_(pAppHost) {
  // The one FakeMedia is shared by all tests, so the script and log of the previous one are wiped
  // here.
  fakeMedia = FakeMedia{};
  m = &fakeMedia;
  shell = this;
  if (saved_) {
    // These are copied once; a later change to the earlier host's entries is not seen here. They
    // go into this object's own copy of the table, leaving kHost as it was.
    host_.pAlert = saved_->pAlert;
    host_.pFileDialog = saved_->pFileDialog;
    host_.pRomLoading = saved_->pRomLoading;
    host_.pRomScanDialog = saved_->pRomScanDialog;
    host_.pInpFirstActive = saved_->pInpFirstActive;
  }
  pAppHost = &host_;
  AppAddGameHook(&kLogHook);
  AppResetLoopState();
  nAudLevel = 0;
  nFrameCounter = nFramesRun = nFramesDrawn = 0;
  nPaceFrameRate = 6000;
}

FakeShell::~FakeShell() {
  // Must come first: stopping a game calls the host and the log hook, and both need the pointers
  // cleared at the end.
  AppStopGame();
  pAppHost = saved_;
  // Removes every hook, including those a test has added itself.
  AppClearGameHooks();
  AppResetLoopState();
  bPaused = bNetplay = nReplayMode = 0;
  bEscQuits = 0;
  bVidExclusive = 0;
  bAudReady = bAudRunning = 0;
  pAudMixBuffer = nullptr;
  pAudFrameHook = nullptr;
  nAudLevel = 0;
  nEmuLayerMask = 0xFF;
  pEmuSoundOut = nullptr;
  nPaceFrameRate = 6000;
  m = nullptr;
  shell = nullptr;
}

AppMsg Key(int code, bool alt, bool ctrl, bool shift) {
  AppMsg msg;
  msg.type = AppMsgType::KeyDown;
  msg.key = code;
  msg.alt = alt;
  msg.ctrl = ctrl;
  msg.shift = shift;
  return msg;
}

}  // namespace zvshell
