// The three small tool windows that edit one row of "Map Game Inputs":
// "Press a key for..." captures the key, button, hat or axis of an input or
// macro; "Edit Constant" sets a DIP-switch byte; "Configure Custom Macro"
// sets a custom macro's name and inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/shell/bind.h"

// The capture polls the host's input layer for its first active control.

struct PressKeyDialog {
  bool bOpen = false;
  bool bActive = true;    // the window is the active one (polls run only then)
  bool bPushDown = false; // the "Push" button is held
  uint32_t nRow = 0;
  BindRecord* pRecord = nullptr;
  BindRecord saved{};
  bool bHaveSaved = false;
  bool bInputRow = false;
  EmuInputInfo info{};
  int nState = 0;         // 0 idle, 1 waiting for release, 2 waiting, 3 confirming
  int nCaptured = -1;
  uint32_t nSteps = 0;
  int nAxisPrev = 0;
  int nSteady = 0;
  bool bPushPrev = false;
  std::string szTitle;
  std::string szText;
};
extern PressKeyDialog PressKeyDlg;

struct EditConstantDialog {
  bool bOpen = false;
  uint32_t nRow = 0;
  BindRecord* pRecord = nullptr;
  std::string szTitle;
  char szEdit[16] = {};
};
extern EditConstantDialog EditConstantDlg;

struct MacroDialog {
  bool bOpen = false;
  uint32_t nSlot = 0;
  char szName[16] = {};
  std::vector<std::string> entries;  // "" then every game input's name
  int nSel[4] = {};                  // entry of each input list (0 none)
};
extern MacroDialog MacroDlg;

// The row DlgMapInputsEdit chose.
extern uint32_t nCaptureRow;

int DlgPressKey();
int DlgPressKeyPoll();
int DlgPressKeyAssign(int code);
int DlgPressKeyPush();
void DlgPressKeyClose();

int DlgEditConstant();
// The edit field's text changed.
void DlgEditConstantChanged(const char* text);
void DlgEditConstantClose();

int DlgMacro(uint32_t slot);
// Whether list j shows a check box (digital input) or a value edit.
enum class MacroValueControl : uint8_t { None, CheckBox, Edit };
MacroValueControl DlgMacroValueControl(int list);
void DlgMacroOk();
void DlgMacroCancel();

// Closes every one of the three.
void DlgInputEditorsClose();
