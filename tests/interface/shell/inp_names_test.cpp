// Code names and the mapping texts of the input dialogs.
#include "interface/shell/inp_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/emu.h"

namespace {

TEST(InpNames, EveryKindOfCode) {
  struct Case { int code; const char* name; };
  // Joystick codes are 0x4000, the joystick number times 0x100 and a control. Controls 0x00 to
  // 0x0F are axis * 2 plus direction, 0x10 to 0x1F hat * 4 plus direction, and buttons start at
  // 0x80. So 0x4103 is joystick 1, axis 1, positive, and 0x7F9F is joystick 63, button 31. 0x4020
  // lies between hats and buttons and falls back to the plain number.
  const Case cases[] = {
      {0x00, "Key 0x00"},      {0x01, "Escape"},       {0x2A, "Left Shift"},    {0x38, "Left Alt"},
      {0x3B, "F1"},            {0x44, "F10"},          {0x46, " ScrollLock"},   {0x53, "NumPad Period"},
      {0x54, "Key 0x54"},      {0x56, "Back-Slash"},   {0xB8, "Right Alt / AltGr"}, {0xCB, "Left Arrow"},
      {0xDD, "AppMenu"},       {0xFF, "Key 0xff"},     {0x4000, "Joy 0 Left (X negative)"},
      {0x4103, "Joy 1 Down (Y positive)"}, {0x4005, "Joy 0 Z positive"}, {0x400E, "Joy 0 s1 negative"},
      {0x4012, "Joy 0 POV-hat 0 Up"}, {0x401F, "Joy 0 POV-hat 3 Down"}, {0x4083, "Joy 0 Button 3"},
      {0x7F9F, "Joy 63 Button 31"}, {0x4020, "Key 0x4020"}};
  for (const Case& c : cases) EXPECT_STREQ(BindCodeName(c.code), c.name) << std::hex << c.code;
}

TEST(InpNames, MappedToTexts) {
  BindRecord r;
  EXPECT_STREQ(BindDialogText(r), "");
  // A DIP constant reads as eight binary digits, while the same 0x41 on a constant input reads as
  // hex and 0 there as a dash.
  r.nKind = BindConstant, r.nType = EmuInputDip, r.SetConst(0x41);
  EXPECT_STREQ(BindDialogText(r), "01000001");
  r.nType = EmuInputConstant, r.SetConst(0);
  EXPECT_STREQ(BindDialogText(r), "-");
  r.SetConst(0x41);
  EXPECT_STREQ(BindDialogText(r), "constant 0x41");
  r.nKind = BindSwitch, r.nCode = 0xC8;
  EXPECT_STREQ(BindDialogText(r), "Up Arrow");
  r.nKind = BindJoyAxisNeg, r.SetJoyAxis(2, 4);
  EXPECT_STREQ(BindDialogText(r), "Joy 2 rY axis (negative range)");
  r.nKind = BindJoyAxis, r.SetJoyAxis(0, 9);
  EXPECT_STREQ(BindDialogText(r), "Joy 0 axis 9 (full range)");
  r.nKind = BindSlider, r.nCode = 0xCB, r.nCode2 = 0xCD, r.nSpeed = 0x700, r.nCentre = 0;
  EXPECT_STREQ(BindDialogText(r), "slider 0xcb 0xcd speed 0x700 center 0");

  BindRecord m;
  m.nKind = BindMacro;
  EXPECT_STREQ(BindDialogMacroText(m), "");
  m.bKeySet = 1, m.nKey = 0x21;
  EXPECT_STREQ(BindDialogMacroText(m), "F");
  // The key is still set, but a record that is no macro shows no text.
  m.nKind = 0;
  EXPECT_STREQ(BindDialogMacroText(m), "");
}

}  // namespace
