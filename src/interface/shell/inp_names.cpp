/*
 * Turns numeric input codes and binding records into the words the input dialogs show.
 * BindCodeName works out one key, button, hat or axis direction, and the two dialog functions
 * build on it for a whole record or a macro's key. The results live in two static buffers that
 * later calls overwrite, so a caller that keeps a text has to copy it.
 */
#include "interface/shell/inp_names.h"

#include <cstdio>
#include <cstring>

#include "core/emu.h"
#include "interface/shell/bind_lines.h"

namespace {

// Keyboard codes 0x00-0x53, 16 characters each.
constexpr char kKeyNames[0x54][16] = {
    "", "Escape", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Minus", "Equals", "Backspace", "Tab",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "Enter", "Left Ctrl", "A", "S",
    "D", "F", "G", "H", "J", "K", "L", "Semicolon", "Apostrophe", "Accent Grave", "Left Shift", "Backslash",
    "Z", "X", "C", "V", "B", "N", "M", "Comma", "Period", "Slash", "Right Shift", "NumPad *", "Left Alt",
    "Space", "Caps Lock", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock",
    " ScrollLock", "NumPad 7", "NumPad 8", "NumPad 9", "NumPad Minus", "NumPad 4", "NumPad 5", "NumPad 6",
    "NumPad Plus", "NumPad 1", "NumPad 2", "NumPad 3", "NumPad 0", "NumPad Period"};

struct Named { int code; const char* name; };
constexpr Named kMoreKeys[] = {
    {0x56, "Back-Slash"},  {0x57, "F11"},       {0x58, "F12"},         {0x9C, "NumPad Enter"},
    {0x9D, "Right Ctrl"},  {0xB5, "NumPad divide"}, {0xB7, "PrintScrn"}, {0xB8, "Right Alt / AltGr"},
    {0xC5, "Pause"},       {0xC7, "Home"},      {0xC8, "Up Arrow"},    {0xC9, "PgUp"},
    {0xCB, "Left Arrow"},  {0xCD, "Right Arrow"}, {0xCF, "End"},       {0xD0, "Down Arrow"},
    {0xD1, "PgDn"},        {0xD2, "Insert"},    {0xD3, "Delete"},      {0xDB, "Left Win"},
    {0xDC, "Right Win"},   {0xDD, "AppMenu"}};

constexpr const char* kAxisNames[8] = {"X", "Y", "Z", "rX", "rY", "rZ", "s0", "s1"};
constexpr const char* kDirections[4] = {"Left", "Right", "Up", "Down"};
constexpr const char* kHalves[2] = {"negative", "positive"};
constexpr const char* kRanges[3] = {"full", "negative", "positive"};

// Kept apart from textBuf because the dialog functions print a BindCodeName result into textBuf,
// and snprintf must not read from the buffer it writes.
char nameBuf[64];
char textBuf[512];

const char* Unnamed(int code) {
  std::snprintf(nameBuf, sizeof nameBuf, "Key 0x%.2x", code);
  return nameBuf;
}

}  // namespace

const char* BindCodeName(int code) {
  // Joystick codes carry the joystick number in bits 8 to 13 and the control in the low byte.
  // 0x4103 is joystick 1, control 3, and reads "Joy 1 Down (Y positive)"; 0x4285 has bit 7 set and
  // reads "Joy 2 Button 5".
  if (code >= 0x4000) {
    const int j = (code >> 8) & 0x3F;
    const int c = code & 0xFF;
    if (c >= 0x80) {
      std::snprintf(nameBuf, sizeof nameBuf, "Joy %d Button %d", j, c & 0x7F);
    } else if (c <= 0x03) {
      std::snprintf(nameBuf, sizeof nameBuf, "Joy %d %s (%s %s)", j, kDirections[c], kAxisNames[c / 2], kHalves[c & 1]);
    } else if (c <= 0x0F) {
      std::snprintf(nameBuf, sizeof nameBuf, "Joy %d %s %s", j, kAxisNames[c / 2], kHalves[c & 1]);
    } else if (c <= 0x1F) {
      // Four hats take four codes each from 0x10 on: control 0x16 gives 6 / 4 = hat 1 and 6 & 3 =
      // 2, Up.
      std::snprintf(nameBuf, sizeof nameBuf, "Joy %d POV-hat %d %s", j, (c & 0x0F) / 4, kDirections[c & 3]);
    } else {
      return Unnamed(code);
    }
    return nameBuf;
  }
  // Code 0 has an empty table entry, so it is kept out here and ends up as "Key 0x00".
  if (code > 0 && code < 0x54) {
    std::snprintf(nameBuf, sizeof nameBuf, "%.16s", kKeyNames[code]);
    return nameBuf;
  }
  for (const Named& k : kMoreKeys) {
    if (k.code == code) {
      std::snprintf(nameBuf, sizeof nameBuf, "%s", k.name);
      return nameBuf;
    }
  }
  return Unnamed(code);
}

const char* BindDialogText(const BindRecord& r) {
  switch (r.nKind) {
    case BindUndefined: textBuf[0] = 0; break;
    case BindConstant:
      if (r.nType == EmuInputDip) {
        // Highest bit first, so a constant of 0x05 reads 00000101.
        for (int b = 0; b < 8; ++b) textBuf[b] = (r.Const() >> (7 - b)) & 1 ? '1' : '0';
        textBuf[8] = 0;
      } else if (r.Const() == 0) {
        std::snprintf(textBuf, sizeof textBuf, "-");
      } else {
        std::snprintf(textBuf, sizeof textBuf, "%s", BindDescribe(r));
      }
      break;
    case BindSwitch: std::snprintf(textBuf, sizeof textBuf, "%s", BindCodeName(r.nCode)); break;
    case BindJoyAxis:
    case BindJoyAxisNeg:
    case BindJoyAxisPos:
      // An axis beyond the eight named ones (a file may give one) shows its number.
      if (r.Axis() < 8) {
        // The index into kRanges needs BindJoyAxis, BindJoyAxisNeg and BindJoyAxisPos to stay
        // consecutive and in that order.
        std::snprintf(textBuf, sizeof textBuf, "Joy %d %s axis (%s range)", r.Joy(), kAxisNames[r.Axis()],
                      kRanges[r.nKind - BindJoyAxis]);
      } else {
        std::snprintf(textBuf, sizeof textBuf, "Joy %d axis %d (%s range)", r.Joy(), r.Axis(),
                      kRanges[r.nKind - BindJoyAxis]);
      }
      break;
    default: std::snprintf(textBuf, sizeof textBuf, "%s", BindDescribe(r)); break;
  }
  return textBuf;
}

const char* BindDialogMacroText(const BindRecord& r) {
  // The low four bits of nKind are masked off, so kinds 0x80 to 0x8F all count. A macro without a
  // key gives an empty text.
  if ((r.nKind & 0xF0) == 0x80 && r.bKeySet == 1) {
    std::snprintf(textBuf, sizeof textBuf, "%s", BindCodeName(r.nKey));
  } else {
    textBuf[0] = 0;
  }
  return textBuf;
}
