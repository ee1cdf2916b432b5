/*
 * Turns keyboard and joystick state into numeric input codes, reading a device when a query first
 * needs it. After InpOpen, InpNewFrame clears the per-pass marks; the first query on a device
 * reads and marks it, so later queries in that pass decode the same snapshot. Key events land in
 * keysDown through an SDL event watch and are copied to InpKeyState on a read, while joysticks are
 * polled straight into InpJoyState. InpFirstActive starts a new pass itself.
 */
#include "interface/media/inp_layer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "interface/media/inp_keys.h"

int nInpJoyCount = 0;
InpJoyReading InpJoyState[InpMaxJoysticks];
uint8_t InpKeyState[256];
uint8_t nInpJoyRead[InpMaxJoysticks];
int bInpKeyboardRead = 0;

namespace {

constexpr uint8_t kRead = 1;
constexpr uint8_t kFailed = 2;

constexpr InpJoyReading kReleased{{}, {InpHatCentred, InpHatCentred, InpHatCentred, InpHatCentred}, {}};

bool layerOpen = false;
bool joysticksStarted = false;
bool keyboard = false;
bool joysticksUpdated = false;  // the system's joystick state was refreshed in this pass
std::array<SDL_Joystick*, InpMaxJoysticks> joysticks{};
std::array<std::array<int32_t, 8>, InpMaxJoysticks> axisBase{};
uint8_t keysDown[256];  // kept from the key events as they arrive

// Runs as SDL adds an event to its queue, so the key state is kept whoever takes the event later;
// SDL ignores a watch's return value.
int SDLCALL KeyWatch(void*, SDL_Event* e) {
  if (e->type != SDL_KEYDOWN && e->type != SDL_KEYUP) return 0;
  const int code = InpKeyFromScancode(e->key.keysym.scancode);
  if (code != 0) keysDown[code] = e->type == SDL_KEYDOWN ? 0x80 : 0;
  return 0;
}

// Scales both halves to exactly 0x10000: -32768 x 2 = -65536 and 32767 x 65536 / 32767 = 65536.
// The largest product, 2147418112, still fits in 32 bits.
int32_t AxisFromSdl(int16_t v) { return v < 0 ? int32_t{v} * 2 : int32_t{v} * 65536 / 32767; }

uint32_t HatFromSdl(uint8_t v) {
  switch (v) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return InpHatCentred;
  }
}

// Reads joystick j once per pass: 0 ok, 1 failed. A joystick that is gone
// reads as failed, its reading all released.
int InpPollJoystick(int j) {
  if (nInpJoyRead[j] == kRead) return 0;
  if (nInpJoyRead[j] == kFailed) return 1;
  // Marked failed in advance, so each early return below leaves the failure on record and the
  // joystick is not tried again in this pass.
  nInpJoyRead[j] = kFailed;
  InpJoyReading& s = InpJoyState[j];
  s = kReleased;
  SDL_Joystick* js = joysticks[static_cast<size_t>(j)];
  if (!js) return 1;
  // One SDL update refreshes every open joystick, so the first poll of a pass does it for the
  // others too.
  if (!joysticksUpdated) {
    SDL_JoystickUpdate();
    joysticksUpdated = true;
  }
  if (!SDL_JoystickGetAttached(js)) return 1;
  const int axes = std::min(SDL_JoystickNumAxes(js), 8);
  for (int i = 0; i < axes; i++) s.nAxis[i] = AxisFromSdl(SDL_JoystickGetAxis(js, i));
  const int hats = std::min(SDL_JoystickNumHats(js), 4);
  for (int i = 0; i < hats; i++) s.nHat[i] = HatFromSdl(SDL_JoystickGetHat(js, i));
  const int buttons = std::min(SDL_JoystickNumButtons(js), 32);
  for (int i = 0; i < buttons; i++) s.nButton[i] = SDL_JoystickGetButton(js, i) ? 0x80 : 0;
  nInpJoyRead[j] = kRead;
  return 0;
}

// 0 ok, 1 without a keyboard. The key events reach keysDown as the system
// delivers them; a read takes them in and keeps a copy for the pass.
int InpReadKeyboard() {
  if (!keyboard) return 1;
  if (bInpKeyboardRead) return 0;
  // Pumping delivers waiting key events to KeyWatch, so it has to come before the copy.
  SDL_PumpEvents();
  std::memcpy(InpKeyState, keysDown, sizeof InpKeyState);
  bInpKeyboardRead = 1;
  return 0;
}

bool HatActive(uint32_t angle, int direction) {
  // Centred is 0xFFFFFFFF and would otherwise pass the up test below as an angle above 31499.
  if (angle == InpHatCentred) return false;
  switch (direction) {
    case 0: return angle >= 22500 && angle <= 31500;  // left
    case 1: return angle >= 4500 && angle <= 13500;   // right
    case 2: return angle < 4501 || angle > 31499;     // up
    default: return angle >= 13500 && angle <= 22500;  // down
  }
}

}  // namespace

int InpTestJoyCode(const InpJoyReading& state, int control) {
  if (control >= 0x00 && control < 0x10) {
    const int32_t v = state.nAxis[control >> 1];
    // An axis is active past half its travel: a raw 16384 becomes 32769 and counts, a raw 16383
    // becomes 32766 and does not.
    return (control & 1) ? v > 0x8000 : v < -0x8000;
  }
  if (control >= 0x10 && control < 0x20) return HatActive(state.nHat[(control - 0x10) >> 2], control & 3);
  if (control >= 0x80 && control < 0xA0) return (state.nButton[control - 0x80] & 0x80) ? 1 : 0;
  return 0;
}

int InpOpen() {
  // Without closing first, a reopen would add the event watch twice and leave more subsystem
  // starts than stops.
  if (layerOpen) InpClose();
  nInpJoyCount = 0;
  joysticks.fill(nullptr);
  for (auto& b : axisBase) b.fill(0);
  std::memset(keysDown, 0, sizeof keysDown);
  std::memset(InpKeyState, 0, sizeof InpKeyState);
  std::memset(nInpJoyRead, 0, sizeof nInpJoyRead);
  bInpKeyboardRead = 0;
  // Joysticks are read in the background too, as the keyboard is.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return 1;
  layerOpen = true;
  SDL_AddEventWatch(KeyWatch, nullptr);
  keyboard = true;
  joysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (joysticksStarted) {
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n && nInpJoyCount < InpMaxJoysticks; i++) {
      // Joysticks that do not open are skipped without a gap, so an index here may differ from
      // SDL's device index.
      if (SDL_Joystick* js = SDL_JoystickOpen(i)) joysticks[static_cast<size_t>(nInpJoyCount++)] = js;
    }
  }
  return 0;
}

int InpClose() {
  for (SDL_Joystick*& js : joysticks) {
    if (js) SDL_JoystickClose(js);
    js = nullptr;
  }
  nInpJoyCount = 0;
  if (joysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  joysticksStarted = false;
  if (layerOpen) {
    SDL_DelEventWatch(KeyWatch, nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  keyboard = false;
  layerOpen = false;
  return 0;
}

int InpNewFrame() {
  std::memset(nInpJoyRead, 0, static_cast<size_t>(nInpJoyCount));
  bInpKeyboardRead = 0;
  joysticksUpdated = false;
  return 0;
}

int InpCodeState(int code) {
  if (code < 0) return 0;
  if (code < 0x100) {
    if (InpReadKeyboard() != 0) return 0;
    return (InpKeyState[code] & 0x80) ? 1 : 0;
  }
  if (code < 0x4000 || code >= 0x8000) return 0;
  // Code 0x4283 gives j = 0x283 >> 8 = 2 and control 0x83, button 3; the range check above keeps j
  // within 0..63.
  const int j = (code - 0x4000) >> 8;
  if (j >= nInpJoyCount || InpPollJoystick(j) != 0) return 0;
  return InpTestJoyCode(InpJoyState[j], code & 0xFF);
}

int InpAxisValue(int joystick, int axis) {
  if (joystick < 0 || joystick >= nInpJoyCount || axis < 0 || axis > 7) return 0;
  if (InpPollJoystick(joystick) != 0) return 0;
  return InpJoyState[joystick].nAxis[axis];
}

int InpFirstActive(int rebase) {
  InpNewFrame();
  int result = -1;
  if (InpReadKeyboard() == 0) {
    for (int k = 0; k < 256; k++) {
      if (InpKeyState[k] & 0x80) {
        result = k;
        break;
      }
    }
  }
  for (int j = 0; result < 0 && j < nInpJoyCount; j++) {
    if (InpPollJoystick(j) != 0) continue;
    const InpJoyReading& s = InpJoyState[j];
    for (int c = 0x00; result < 0 && c < 0x10; c++) {
      // Both tests are needed: a trigger resting at -0x10000 is always past half travel, but once
      // that position is its base it has moved 0 and is passed over.
      const int32_t moved = std::abs(s.nAxis[c >> 1] - axisBase[static_cast<size_t>(j)][static_cast<size_t>(c >> 1)]);
      if (moved > 0x4000 && InpTestJoyCode(s, c)) result = 0x4000 + j * 0x100 + c;
    }
    for (int c = 0x10; result < 0 && c < 0x20; c++) {
      if (InpTestJoyCode(s, c)) result = 0x4000 + j * 0x100 + c;
    }
    for (int c = 0x80; result < 0 && c < 0xA0; c++) {
      if (InpTestJoyCode(s, c)) result = 0x4000 + j * 0x100 + c;
    }
  }
  // The scan above still used the old resting positions. InpAxisValue reuses this pass's readings,
  // and a joystick that fails to read gets 0 as its base.
  if (rebase & 0xFF) {
    for (int j = 0; j < nInpJoyCount; j++) {
      for (int a = 0; a < 8; a++) axisBase[static_cast<size_t>(j)][static_cast<size_t>(a)] = InpAxisValue(j, a);
    }
  }
  return result;
}
