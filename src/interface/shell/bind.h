// Input bindings: one record per game input saying where its value comes
// from, followed by the macro slots, and the per-step refresh that computes
// every value and writes it into the driver's input bytes.
#pragma once

#include <cstdint>

// Binding kinds (nKind).
inline constexpr uint8_t BindUndefined = 0;
inline constexpr uint8_t BindConstant = 1;
inline constexpr uint8_t BindSwitch = 2;
inline constexpr uint8_t BindJoyAxis = 3;
inline constexpr uint8_t BindJoyAxisNeg = 4;
inline constexpr uint8_t BindJoyAxisPos = 5;
inline constexpr uint8_t BindSlider = 6;
inline constexpr uint8_t BindJoySlider = 7;
inline constexpr uint8_t BindMacro = 0x80;
inline constexpr uint8_t BindCustomMacro = 0x88;

inline constexpr int BindMacroNameLen = 18;  // 17 characters and the NUL

// The keyboard rule of the application .ini: non-zero, the game reads the
// keyboard only while the main window has the focus.
extern int32_t bAlwaysProcessKeyboardInput;
// True when the game may read the keyboard now: never while the chat line is
// open; always when bAlwaysProcessKeyboardInput is 0; otherwise only while
// the main window has the focus.
bool AppMayReadKeyboard();

// One record holds either layout: the input fields or the macro fields.
struct BindRecord {
  uint8_t nKind = 0;
  // Input layout.
  uint8_t nType = 0;
  uint8_t* pVal = nullptr;
  uint8_t nValue = 0;
  uint16_t nCode = 0;   // the key; the constant in the low byte; joystick, axis
  uint16_t nCode2 = 0;  // a slider's up key
  int16_t nSpeed = 0;
  int16_t nCentre = 0;
  int32_t nPos = 0;
  // Macro layout.
  uint8_t bKeySet = 0;
  uint8_t* pInputs[4] = {};
  uint8_t nValues[4] = {};
  uint8_t nInputIndex[4] = {};
  uint16_t nKey = 0;
  char szName[BindMacroNameLen] = {};

  uint8_t Const() const { return static_cast<uint8_t>(nCode & 0xFF); }
  void SetConst(uint8_t v) { nCode = v; }
  uint8_t Joy() const { return static_cast<uint8_t>(nCode & 0xFF); }
  uint8_t Axis() const { return static_cast<uint8_t>(nCode >> 8); }
  void SetJoyAxis(int joy, int axis) {
    nCode = static_cast<uint16_t>((joy & 0xFF) | ((axis & 0xFF) << 8));
  }
};

extern BindRecord* pBindRecords;
extern uint32_t nBindInputs;
extern uint32_t nBindMacros;
extern uint32_t nBindMacroMax;
extern uint32_t nBindP1FireButtons;
extern uint8_t bBindFightMacros;
extern uint8_t bBindAltMapped;
extern uint32_t bBindReadKeyboard;

int BindInit();
int BindReset(int bAll);
int BindExit();
void BindBuildMacros();
int BindRefresh(int bWriteGame);
int BindSliders();
int BindKeyState(int code);
int BindAxisState(int joystick, int axis);
void BindFindAltMapped();
int BindDeviceInit();
int BindDeviceExit();
// Copies a macro's name, cut to the 17 characters its field holds.
void BindSetMacroName(BindRecord& r, const char* name);
