/*
 * Edits one binding record at a time through three dialogs: capturing a control, typing a constant
 * and filling a custom macro. The capture is a small state machine that DlgPressKeyPoll advances:
 * it waits until nothing is active, takes the first control that becomes active, waits for it to
 * be released or to settle, then assigns and closes. While it is open the record may hold a trial
 * value, and closing writes the saved copy back. The constant editor has no such copy and changes
 * the record with each edit, while the macro dialog writes only on OK.
 */
#include "interface/shell/key_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interface/shell/app_host.h"
#include "interface/shell/inp_names.h"
#include "interface/shell/map_list.h"

PressKeyDialog PressKeyDlg;
EditConstantDialog EditConstantDlg;
MacroDialog MacroDlg;
uint32_t nCaptureRow = 0;

namespace {

// nSteps stops here instead of wrapping round to 0. Its low four bits are then all set, so the
// waiting message is no longer rewritten.
constexpr uint32_t kStepLimit = 0xFFFFF;

int FirstActive(int rebase) { return AppInpFirstActive(rebase); }

uint32_t RowCount() { return pBindRecords ? nBindInputs + nBindMacros : 0; }

// The record of a row, looked up afresh (the records may have been rebuilt).
BindRecord* RowRecord(uint32_t row) { return row < RowCount() ? &pBindRecords[row] : nullptr; }

// Low bytes 0 to 15 are eight axes with two directions each: in 0x4103 the low byte 3 is axis 1,
// and its lowest bit means the positive direction.
bool IsAxisCode(int code) { return code >= 0 && (code & 0x4000) && (code & 0xFF) <= 0x0F; }

int AxisOf(int code) { return AppInpAxisValue((code >> 8) & 0x3F, (code >> 1) & 7); }

std::string InputName(uint32_t row) {
  EmuInputInfo info{};
  if (EmuDrvGetInputInfo(&info, static_cast<int>(row)) != 0 || !info.szName) return "";
  return info.szName;
}

std::string Printf(const char* fmt, const char* text) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, text);
  return buf;
}

// Copies at most size - 1 characters and the NUL.
void CopyCut(char* out, const char* in, size_t size) {
  const size_t n = std::min(std::strlen(in), size - 1);
  std::memcpy(out, in, n);
  out[n] = '\0';
}

}  // namespace

int DlgPressKey() {
  // Closing comes before the reset, since it needs the old row and saved copy to undo a held Push.
  DlgPressKeyClose();
  PressKeyDialog& d = PressKeyDlg;
  d = PressKeyDialog{};
  d.bOpen = true;
  d.nRow = nCaptureRow;
  BindRecord* r = RowRecord(d.nRow);
  if (!r) return 0;  // a row outside the records captures nothing
  d.pRecord = r;
  d.saved = *r;
  d.bHaveSaved = true;
  d.bInputRow = d.nRow < nBindInputs;
  if (d.bInputRow) {
    EmuDrvGetInputInfo(&d.info, static_cast<int>(d.nRow));
    d.szTitle = Printf("Press a key for %.100s", InputName(d.nRow).c_str());
  } else {
    d.szTitle = Printf("Press a key for %.100s", r->szName);
  }
  d.nSteps = 0;
  d.nState = 1;
  d.nCaptured = -1;
  FirstActive(1);
  return 0;
}

int DlgPressKeyPush() {
  PressKeyDialog& d = PressKeyDlg;
  if (!d.bOpen || !d.bInputRow || !d.bHaveSaved) return 1;
  BindRecord* r = RowRecord(d.nRow);
  if (!r) return 1;
  // While the button is held the record becomes a constant, 1 for a digital input and 0xFF for an
  // analog or DIP one; on release the saved binding returns. The list is refreshed only when the
  // button changes, though the poll calls this on each step.
  if (d.bPushDown) {
    if (r->nType == EmuInputDigital) {
      r->nKind = BindConstant;
      r->SetConst(1);
    } else if (r->nType == EmuInputAnalog || r->nType == EmuInputDip) {
      r->nKind = BindConstant;
      r->SetConst(0xFF);
    }
  } else {
    *r = d.saved;
  }
  if (d.bPushDown != d.bPushPrev) DlgMapInputsList(0);
  d.bPushPrev = d.bPushDown;
  return 0;
}

int DlgPressKeyAssign(int code) {
  PressKeyDialog& d = PressKeyDlg;
  BindRecord* r = RowRecord(d.nRow);
  if (!r) return 1;
  if (d.nRow < nBindInputs) {
    if (r->nType == EmuInputDip) return 0;  // keeps its setting
    if (r->nType == EmuInputAnalog && IsAxisCode(code)) {
      const char* name = d.info.szInfo ? d.info.szInfo : "";
      // The info text is compared from its fifth character, so "p1 x-axis-lo" matches. Such an
      // input covers half an axis and takes the captured direction: 0x4103 gives joystick 1, axis
      // 1, positive range. The length test keeps name + 4 inside the string.
      const bool half = std::strlen(name) > 4 &&
                        (std::strcmp(name + 4, "-axis-lo") == 0 || std::strcmp(name + 4, "-axis-hi") == 0);
      r->nKind = half ? ((code & 1) ? BindJoyAxisPos : BindJoyAxisNeg) : BindJoyAxis;
      r->SetJoyAxis((code >> 8) & 0x3F, (code & 0x0F) >> 1);
    } else {
      r->nKind = BindSwitch;
      r->nCode = static_cast<uint16_t>(code);
    }
  } else if ((r->nKind & 0xF0) == BindMacro) {
    r->bKeySet = 1;
    r->nKey = static_cast<uint16_t>(code);
  }
  // DlgPressKeyClose writes saved back to the record, so without this copy the new binding would
  // be undone at once.
  d.saved = *r;
  d.bHaveSaved = true;
  DlgMapInputsList(0);
  return 0;
}

int DlgPressKeyPoll() {
  PressKeyDialog& d = PressKeyDlg;
  if (!d.bOpen || !d.bActive) return 1;
  if (d.nSteps < kStepLimit) ++d.nSteps;
  AppInpNewFrame();
  DlgPressKeyPush();
  bool assign = false;
  switch (d.nState) {
    case 1: {
      const int c = FirstActive(0);
      if (c < 0) {
        d.szText.clear();
        // A press counts only after everything has been let go, so a key still held from opening
        // the dialog is not captured.
        d.nState = 2;
      } else if (d.nSteps > 59 && (d.nSteps & 0xF) == 0) {
        d.szText = Printf("Waiting for %.80s to be released...", BindCodeName(c));
      }
      break;
    }
    case 2: {
      const int c = FirstActive(0);
      if (c >= 0) {
        d.nCaptured = c;
        d.szText = BindCodeName(c);
        if (IsAxisCode(c)) {
          d.nAxisPrev = AxisOf(c);
          d.nSteady = 0;
        }
        d.nState = 3;
      }
      break;
    }
    case 3:
      if (IsAxisCode(d.nCaptured)) {
        const int c = FirstActive(0);
        const int v = AxisOf(d.nCaptured);
        const int change = d.nAxisPrev - v;
        d.nAxisPrev = v;
        if (c >= 0) d.szText = BindCodeName(c);
        if (change > 256 || change < -256) {
          d.nSteady = 0;
          break;
        }
        // An axis has to stay within 256 of the previous poll three times running. Changes of
        // 3000, 40, 10 and 0 reset the count, raise it to 1 and 2, and assign on the last.
        if (++d.nSteady <= 2) break;
        // The stick may have come to rest in another direction or on another axis.
        if (c >= 0) d.nCaptured = c;
        assign = true;
      } else if (!AppInpCodeState(d.nCaptured)) {
        assign = true;
      }
      break;
    default:
      break;
  }
  if (assign) {
    DlgPressKeyAssign(d.nCaptured);
    d.nState = 0;
    DlgPressKeyClose();
  }
  return 0;
}

void DlgPressKeyClose() {
  PressKeyDialog& d = PressKeyDlg;
  if (!d.bOpen) return;
  if (d.bHaveSaved) {
    if (BindRecord* r = RowRecord(d.nRow)) *r = d.saved;
  }
  d.bHaveSaved = false;
  d.pRecord = nullptr;
  BindFindAltMapped();
  d.nState = 0;
  d.bOpen = false;
}

int DlgEditConstant() {
  DlgEditConstantClose();
  EditConstantDialog& d = EditConstantDlg;
  d = EditConstantDialog{};
  d.bOpen = true;
  d.nRow = nCaptureRow;
  d.szTitle = Printf("Edit %.100s", InputName(d.nRow).c_str());
  if (pBindRecords && d.nRow < nBindInputs) {
    d.pRecord = &pBindRecords[d.nRow];
    const BindRecord& r = *d.pRecord;
    std::snprintf(d.szEdit, sizeof d.szEdit, "%.2x", r.nKind == BindConstant ? r.Const() : 0);
    // Goes through the same path as typing, so merely opening the dialog turns the row into a
    // constant: its old one, or 0 if it was bound to something else.
    DlgEditConstantChanged(d.szEdit);
  }
  return 0;
}

void DlgEditConstantChanged(const char* text) {
  EditConstantDialog& d = EditConstantDlg;
  if (!d.bOpen || !d.pRecord || !pBindRecords || d.nRow >= nBindInputs) return;
  char buf[16] = {};
  CopyCut(buf, text ? text : "", sizeof buf);
  BindRecord& r = pBindRecords[d.nRow];
  r.nKind = BindConstant;
  // Parsed as hexadecimal and cut to a byte: "1ff" gives 0xFF, and text without a leading hex
  // number gives 0.
  r.SetConst(static_cast<uint8_t>(std::strtoul(buf, nullptr, 16)));
  DlgMapInputsList(0);
}

void DlgEditConstantClose() {
  EditConstantDlg.bOpen = false;
  EditConstantDlg.pRecord = nullptr;
}

int DlgMacro(uint32_t slot) {
  MacroDialog& d = MacroDlg;
  d = MacroDialog{};
  BindRecord* r = RowRecord(slot);
  if (!r) return 1;
  d.bOpen = true;
  d.nSlot = slot;
  CopyCut(d.szName, r->szName, sizeof d.szName);
  // Entry 0 stands for no input, so a selection e means game input e - 1, here and in DlgMacroOk.
  d.entries.emplace_back("");
  for (uint32_t i = 0; i < nBindInputs; ++i) d.entries.push_back(InputName(i));
  for (int j = 0; j < 4; ++j) {
    const int e = r->pInputs[j] ? r->nInputIndex[j] + 1 : 0;
    d.nSel[j] = e < static_cast<int>(d.entries.size()) ? e : 0;
  }
  return 0;
}

MacroValueControl DlgMacroValueControl(int list) {
  const MacroDialog& d = MacroDlg;
  if (list < 0 || list > 3 || d.nSel[list] <= 0 || !pBindRecords) return MacroValueControl::None;
  const uint32_t input = static_cast<uint32_t>(d.nSel[list] - 1);
  if (input >= nBindInputs) return MacroValueControl::None;
  return pBindRecords[input].nType == EmuInputDigital ? MacroValueControl::CheckBox : MacroValueControl::Edit;
}

void DlgMacroOk() {
  MacroDialog& d = MacroDlg;
  if (!d.bOpen) return;
  if (BindRecord* r = RowRecord(d.nSlot)) {
    char name[16] = {};
    CopyCut(name, d.szName, sizeof name);
    BindSetMacroName(*r, name);
    for (int j = 0; j < 4; ++j) {
      const int e = d.nSel[j];
      // The input index is stored in one byte, so inputs above 255 are dropped like an empty
      // selection.
      if (e <= 0 || static_cast<uint32_t>(e - 1) >= nBindInputs || e - 1 > 0xFF) {
        r->pInputs[j] = nullptr;
        r->nInputIndex[j] = 0;
        r->nValues[j] = 0;
        continue;
      }
      const BindRecord& in = pBindRecords[e - 1];
      r->nInputIndex[j] = static_cast<uint8_t>(e - 1);
      r->pInputs[j] = in.pVal;
      if (in.nType == EmuInputDigital) r->nValues[j] = 1;
    }
    r->nKind = BindCustomMacro;
  }
  d.bOpen = false;
  DlgMapInputsList(0);
}

void DlgMacroCancel() { MacroDlg.bOpen = false; }

void DlgInputEditorsClose() {
  DlgPressKeyClose();
  DlgEditConstantClose();
  DlgMacroCancel();
}
