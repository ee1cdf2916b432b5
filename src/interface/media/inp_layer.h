// The input layer: the keyboard and up to 64 joysticks, polled. An input pass
// (InpNewFrame) reads each device at most once, at its first use; any number
// of codes are then decoded from that reading.
//
// Codes (InpCode): 0x00-0xFF keyboard keys by their keyboard code; 0x4000 +
// joystick x 0x100 + control for joysticks 0-63, the control being 0x00-0x0F
// axis directions (axis c / 2, even c negative, odd c positive), 0x10-0x1F hat
// directions (hat (c - 0x10) / 4; c & 3: 0 left, 1 right, 2 up, 3 down) and
// 0x80-0x9F buttons. Every other code is never active.
#pragma once

#include <cstdint>

inline constexpr int InpMaxJoysticks = 64;

// One joystick's reading: the axes X, Y, Z, rotation X, Y, Z, slider 0 and 1
// in -0x10000..0x10000; the hats as angles in hundredths of a degree
// clockwise from north, 0xFFFFFFFF when centred; the buttons with bit 7 set
// while pressed.
struct InpJoyReading {
  int32_t nAxis[8];
  uint32_t nHat[4];
  uint8_t nButton[32];
};
static_assert(sizeof(InpJoyReading) == 80);

inline constexpr uint32_t InpHatCentred = 0xFFFFFFFF;

extern int nInpJoyCount;                        // joysticks held, 0..64
extern InpJoyReading InpJoyState[InpMaxJoysticks];  // each joystick's last reading
extern uint8_t InpKeyState[256];                // the keyboard's last reading
extern uint8_t nInpJoyRead[InpMaxJoysticks];    // per pass: 0 not read, 1 read, 2 failed
extern int bInpKeyboardRead;                    // the keyboard was read in this pass

// Opens the keyboard and every attached joystick, in the order the system
// lists them; 0, also with none; 1 when the input system cannot start.
int InpOpen();
// Closes every device; 0.
int InpClose();
// Starts an input pass; 0.
int InpNewFrame();
// 1 while the code is active, else 0 (also for unknown codes, missing
// joysticks and failed reads).
int InpCodeState(int code);
// Axis 0-7 of a joystick, -0x10000..0x10000; 0 for a missing joystick, a bad
// axis or a failed read.
int InpAxisValue(int joystick, int axis);
// Starts a pass and returns the first active code, or -1: keys first, then
// per joystick in order its axis directions (an axis counts only more than
// 0x4000 away from its resting position), hat directions and buttons. With
// the low byte of rebase non-zero every axis's position becomes its resting
// position.
int InpFirstActive(int rebase);

// Whether control c (0x00-0xFF) is active in a joystick reading: 0 or 1.
int InpTestJoyCode(const InpJoyReading& state, int control);
