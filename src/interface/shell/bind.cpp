/*
 * Owns the array of binding records, inputs first and macro slots after them, and turns device
 * state into the driver's input bytes. BindInit sizes the array from the driver's input list, then
 * fills it; BindRefresh computes and writes the values, and BindSliders moves the slider positions
 * that BindRefresh later reads. Both depend on bBindReadKeyboard, which BindRefresh sets anew on
 * each call. Macro slots hold copies of the inputs' pVal pointers, so they are built after the
 * inputs are reset.
 */
#include "interface/shell/bind.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

#include "core/emu.h"
#include "interface/shell/app_host.h"

int32_t bAlwaysProcessKeyboardInput = 0;

BindRecord* pBindRecords = nullptr;
uint32_t nBindInputs = 0;
uint32_t nBindMacros = 0;
uint32_t nBindMacroMax = 0;
uint32_t nBindP1FireButtons = 0;
uint8_t bBindFightMacros = 0;
uint8_t bBindAltMapped = 0;
uint32_t bBindReadKeyboard = 0;

namespace {

// Sole owner of the array; pBindRecords is a plain view of it and has to be updated whenever this
// changes.
std::unique_ptr<BindRecord[]> records;

constexpr int kMaxInputs = 4096;
constexpr uint16_t kLeftAlt = 0x38;

// Every default record of the driver's DIP list sets its bits in the
// constant of its DIP byte's record.
void ApplyDipDefaults() {
  EmuDipInfo dip{};
  for (int i = 0; EmuDrvGetDipInfo(&dip, i) == 0; ++i) {
    if (dip.nFlags != 0xFF || dip.nInput < 0 || static_cast<uint32_t>(dip.nInput) >= nBindInputs) continue;
    BindRecord& r = pBindRecords[dip.nInput];
    // Only the bits under the mask change, so several DIP records can share one byte: constant
    // 0xF0 with mask 0x0F and setting 0x03 gives 0xF3.
    r.SetConst(static_cast<uint8_t>((r.Const() & ~dip.nMask) | (dip.nSetting & dip.nMask)));
  }
}

}  // namespace

// Clearing the whole field first keeps it NUL-terminated after the cut and leaves it empty for a
// null name. The name must not point into r.szName, as it would be wiped before the copy.
void BindSetMacroName(BindRecord& r, const char* name) {
  std::memset(r.szName, 0, sizeof r.szName);
  if (!name) return;
  const std::size_t len = std::min(std::strlen(name), sizeof r.szName - 1);
  std::memcpy(r.szName, name, len);
}

int BindInit() {
  BindExit();
  nBindMacros = 0;
  nBindMacroMax = static_cast<uint32_t>(std::max(nEmuMaxPlayers, 0)) * 8;
  uint32_t count = 0;
  while (count < kMaxInputs && EmuDrvGetInputInfo(nullptr, static_cast<int>(count)) == 0) ++count;
  // Reaching the limit means the driver's list never reported an end, so it is treated as having
  // no inputs.
  nBindInputs = count < kMaxInputs ? count : 0;
  records.reset(new (std::nothrow) BindRecord[nBindInputs + nBindMacroMax + 1]);
  pBindRecords = records.get();
  if (!pBindRecords) {
    nBindInputs = nBindMacroMax = 0;
    return 1;
  }
  // The order matters: the reset stores the pVal pointers and first constants, the DIP defaults
  // then change those constants, and the macros copy the pointers.
  BindReset(1);
  ApplyDipDefaults();
  BindBuildMacros();
  return 0;
}

int BindReset(int bAll) {
  if (!pBindRecords) return 1;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    EmuInputInfo info{};
    if (EmuDrvGetInputInfo(&info, static_cast<int>(i)) != 0) continue;
    const bool setting = info.nType == EmuInputDip || info.nType == EmuInputConstant;
    // With bAll 0 the DIP and constant records keep their present values, and only the playable
    // inputs lose their bindings.
    if (!bAll && setting) continue;
    BindRecord& r = pBindRecords[i];
    r = BindRecord{};
    r.nType = info.nType;
    r.pVal = info.pVal;
    if (setting) {
      r.nKind = BindConstant;
      r.SetConst(info.pVal ? *info.pVal : 0);
    }
  }
  for (uint32_t m = 0; m < nBindMacroMax; ++m) {
    BindRecord& r = pBindRecords[nBindInputs + m];
    r.bKeySet = 0;
    // Both bits of 0x88 have to be set, so custom macros are dropped while the built-in ones,
    // 0x80, keep their slot and lose only their key.
    if ((r.nKind & BindCustomMacro) == BindCustomMacro) r.nKind = 0;
  }
  bBindAltMapped = 0;
  return 0;
}

int BindExit() {
  records.reset();
  pBindRecords = nullptr;
  nBindInputs = nBindMacros = nBindP1FireButtons = 0;
  bBindFightMacros = bBindAltMapped = 0;
  return 0;
}

void BindBuildMacros() {
  nBindP1FireButtons = nBindMacros = 0;
  bBindFightMacros = 0;
  if (!pBindRecords) return;
  static constexpr const char* kMoves[6] = {" Low Punch", " Mid Punch", " High Punch",
                                            " Low Kick",  " Mid Kick",  " High Kick"};
  int moves[4][6];
  // -1 marks a move the driver does not have, since 0 is a valid input index.
  std::fill(&moves[0][0], &moves[0][0] + 24, -1);
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    EmuInputInfo info{};
    if (EmuDrvGetInputInfo(&info, static_cast<int>(i)) != 0) continue;
    const char* n = info.szName ? info.szName : "";
    if (n[0] != 'P' || n[1] < '1' || n[1] > '4') continue;
    const int p = n[1] - '1';
    if (p == 0 && info.szInfo && std::strlen(info.szInfo) >= 2 &&
        std::strncmp(info.szInfo + 2, " fire", 5) == 0) {
      ++nBindP1FireButtons;
    }
    for (int k = 0; k < 6; ++k) {
      if (strcasecmp(n + 2, kMoves[k]) == 0) moves[p][k] = static_cast<int>(i);
    }
  }
  int p1Macros = 0;
  for (int p = 0; p < 4; ++p) {
    for (int group = 0; group < 2; ++group) {
      const int* m = &moves[p][group * 3];
      // A macro needs all three strengths of its group; entries 0 to 2 are the punches and 3 to 5
      // the kicks.
      if (m[0] < 0 || m[1] < 0 || m[2] < 0 || nBindMacros >= nBindMacroMax) continue;
      BindRecord& r = pBindRecords[nBindInputs + nBindMacros];
      r = BindRecord{};
      r.nKind = BindMacro;
      char name[32];
      std::snprintf(name, sizeof name, group == 0 ? "P%i 3\xD7 Punch" : "P%i 3\xD7 Kick", p + 1);
      BindSetMacroName(r, name);
      for (int j = 0; j < 3; ++j) {
        r.pInputs[j] = pBindRecords[m[j]].pVal;
        r.nValues[j] = 1;
        r.nInputIndex[j] = static_cast<uint8_t>(m[j]);
      }
      ++nBindMacros;
      if (p == 0) ++p1Macros;
    }
  }
  // Player 1 has both the punch and the kick macro, which makes the default keys use the fighting
  // layout.
  if (p1Macros == 2) bBindFightMacros = 1;
}

bool AppMayReadKeyboard() {
  if (AppChatOpen()) return false;
  if (bAlwaysProcessKeyboardInput == 0) return true;
  return AppMainWindowActive();
}

int BindKeyState(int code) {
  // Codes with bit 0x4000 are the joystick codes of the default bindings, so they skip the
  // keyboard gate.
  if (code & 0x4000) return AppInpCodeState(code);
  return bBindReadKeyboard ? AppInpCodeState(code) : 0;
}

int BindAxisState(int joystick, int axis) {
  return bBindReadKeyboard ? AppInpAxisValue(joystick, axis) : 0;
}

int BindRefresh(int bWriteGame) {
  bBindReadKeyboard = 0;
  AppInpNewFrame();
  if (AppMayReadKeyboard()) bBindReadKeyboard = 1;
  if (!pBindRecords) return 0;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    BindRecord& r = pBindRecords[i];
    // Inputs without a driver byte have nowhere to write to and are passed over.
    if (!r.pVal) continue;
    if (r.nKind <= BindJoySlider) {
      int v = 0;
      if (r.nKind >= BindJoyAxis && r.nKind <= BindJoyAxisPos) v = BindAxisState(r.Joy(), r.Axis());
      switch (r.nKind) {
        case BindUndefined: r.nValue = 0; break;
        case BindConstant: r.nValue = r.Const(); break;
        case BindSwitch: {
          const int s = BindKeyState(r.nCode);
          // An analog input driven by a key jumps between the ends of its range, 0x01 and 0xFF,
          // instead of 0 and 1.
          r.nValue = r.nType == EmuInputAnalog ? (s ? 0xFF : 0x01) : (s ? 1 : 0);
          break;
        }
        // Centre 0 becomes 128 and 32768 becomes 192; the clamp keeps 0 out of the result. The
        // half-axis kinds below start at 0 instead, where a deflection of 32768 gives 128.
        case BindJoyAxis: r.nValue = static_cast<uint8_t>(std::clamp((v >> 9) + 128, 1, 255)); break;
        case BindJoyAxisNeg: r.nValue = static_cast<uint8_t>(std::min(std::max(0, -v) >> 8, 255)); break;
        case BindJoyAxisPos: r.nValue = static_cast<uint8_t>(std::min(std::max(0, v) >> 8, 255)); break;
        default: r.nValue = static_cast<uint8_t>((r.nPos >> 8) & 0xFF); break;
      }
    }
    if (bWriteGame) *r.pVal = r.nValue;
  }
  // Macros run after the plain inputs so that a held macro key overrides the values just written
  // for its buttons.
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    const BindRecord& r = pBindRecords[nBindInputs + m];
    if (!bWriteGame || r.bKeySet != 1 || !BindKeyState(r.nKey)) continue;
    for (int j = 0; j < 4; ++j) {
      if (r.pInputs[j]) *r.pInputs[j] = r.nValues[j];
    }
  }
  return 0;
}

int BindSliders() {
  if (!pBindRecords) return 0;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    BindRecord& r = pBindRecords[i];
    if (r.nKind != BindSlider && r.nKind != BindJoySlider) continue;
    int d = 0;
    if (r.nKind == BindSlider) {
      if (BindKeyState(r.nCode)) d -= 256;
      if (BindKeyState(r.nCode2)) d += 256;
    } else {
      d = BindAxisState(r.Joy(), r.Axis()) / 256;
    }
    const int delta = d * r.nSpeed / 256;
    int64_t pos = r.nPos;
    // Pulls the position back by 1/nCentre of its distance from 0x8000: with nCentre 10, 0x8A00
    // becomes 0x8900. A zero nCentre leaves the slider where it was put, and the test also avoids
    // dividing by zero.
    if (r.nCentre != 0) pos = (pos - 0x8000) * (r.nCentre - 1) / r.nCentre + 0x8000;
    pos += delta;
    // The game sees the high byte, so these limits give it 1 to 255.
    r.nPos = static_cast<int32_t>(std::clamp<int64_t>(pos, 0x100, 0xFF00));
  }
  return 0;
}

void BindFindAltMapped() {
  bBindAltMapped = 0;
  if (!pBindRecords) return;
  for (uint32_t i = 0; i < nBindInputs; ++i) {
    if (pBindRecords[i].nKind == BindSwitch && pBindRecords[i].nCode == kLeftAlt) {
      bBindAltMapped = 1;
      return;
    }
  }
  for (uint32_t m = 0; m < nBindMacros; ++m) {
    const BindRecord& r = pBindRecords[nBindInputs + m];
    if (r.nKind == BindMacro && r.bKeySet && r.nKey == kLeftAlt) {
      bBindAltMapped = 1;
      return;
    }
  }
}

int BindDeviceInit() { return 0; }
int BindDeviceExit() { return 0; }
