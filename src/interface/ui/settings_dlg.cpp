/*
 * Runs one small modal settings dialog at a time, drawn with ImGui and backed by a single shared
 * state record. Opening a dialog copies the current settings into that record, and the widgets
 * drawn later report changes through the same functions that other code can call. Slider and edit
 * changes go straight into the emulator's global settings, and a running game's picture is
 * presented again, so the effect shows while the dialog is up. Closing either keeps those globals
 * or writes back the copies taken at opening, then marks the record as having no dialog, which
 * ends the modal loop.
 */
#include "interface/ui/settings_dlg.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_colour.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_start.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_imgui.h"

namespace {

// Lists the modes of SDL's display 0. A failed count is negative, so the loop does not run and the
// list is empty; a mode that cannot be read ends the list but keeps those already gathered.
std::vector<DisplayMode> DisplayModes() {
  std::vector<DisplayMode> out;
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) != 0) break;
    // The depth comes from the pixel format's significant bits, so a 32-bit format without alpha,
    // such as RGB888, is listed as 24.
    out.push_back({m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format))});
  }
  return out;
}

constexpr const char* kLicence =
    "Zorvane is free software: you may use, copy, change and share it.\n"
    "It comes with no warranty of any kind.\n"
    "Game ROM images are not part of Zorvane: use only dumps of boards you own.";

// Everything the open dialog knows. It is replaced as a whole on opening, so nothing carries over
// from the previous dialog.
struct SettingsState {
  SettingsDlgKind kind = SettingsDlgKind::None;
  // Set on opening and cleared by the first draw, because ImGui must be told to open the popup
  // once and not on each frame.
  bool bPending = false;
  // 0 while the dialog is open, 1 when its changes are kept, -1 when cancelled. It keeps its value
  // after closing, which is how Run can return it.
  int nClose = 0;
  // The values at opening.
  float fGamma = 1.0f;
  int nScan = 0, nFeedback = 0, nOver = 0;
  float fAngle = 0, fCurve = 0;
  // Sliders and edits.
  int pos[2] = {};
  char edit[2][32] = {};
  // Resolution.
  std::vector<DisplayMode> modes;
  // Index into modes, or -1 when the list is empty; both users check the range before indexing.
  int nMode = 0;
  bool bOkFlag = false;
  // About.
  bool bLicence = false;
};
SettingsState st;

const char* Title(SettingsDlgKind k) {
  switch (k) {
    case SettingsDlgKind::Resolution: return "Select desired resolution";
    case SettingsDlgKind::SoundBuffer: return "Number of Frames";
    case SettingsDlgKind::Gamma: return "Select desired Gamma value";
    case SettingsDlgKind::About: return "About Zorvane";
    case SettingsDlgKind::ScanIntensity: return "Select desired scanline intensity";
    case SettingsDlgKind::Feedback: return "Select desired feedback intensity";
    case SettingsDlgKind::Projection: return "Select desired 3D projection properties";
    default: return "";
  }
}

bool IsSliderDialog() {
  return st.kind == SettingsDlgKind::Gamma || st.kind == SettingsDlgKind::ScanIntensity ||
         st.kind == SettingsDlgKind::Feedback || st.kind == SettingsDlgKind::Projection;
}

void Present(int flags) {
  if (bGameLoaded) AppVidPresent(flags);
}

// The format must take one double. Text too long for the 32-byte buffer is cut to 31 characters.
void SetEdit(int n, const char* fmt, double v) { std::snprintf(st.edit[n], sizeof st.edit[n], fmt, v); }
void SetEditInt(int n, int v) { std::snprintf(st.edit[n], sizeof st.edit[n], "%i", v); }

// The table is built without an argument, so nGamma has to hold the new value first. The image is
// then redrawn before it is presented, since presenting alone would show pixels made with the old
// table.
void ApplyGamma(double g) {
  nGamma = static_cast<float>(g);
  VidGammaTableInit();
  if (bGameLoaded) {
    AppVidRedrawImage();
    AppVidPresent(0);
  }
}

// The rules on closing: the values from the opening back unless OK.
void Close() {
  switch (st.kind) {
    case SettingsDlgKind::Resolution:
      // The sizes are written only here, so cancelling has nothing to restore. With an empty list
      // nMode is -1 and OK leaves the sizes alone.
      if (st.bOkFlag && st.nMode >= 0 && st.nMode < static_cast<int>(st.modes.size())) {
        nVidWidth = st.modes[st.nMode].nWidth;
        nVidHeight = st.modes[st.nMode].nHeight;
      }
      break;
    // The close result is not consulted: whichever way the dialog ends, the typed count is taken
    // if it parses, and otherwise the old count stays.
    case SettingsDlgKind::SoundBuffer: {
      int n = 0;
      if (SoundBufferParse(st.edit[0], &n)) nAudSegCount = n;
      break;
    }
    case SettingsDlgKind::Gamma:
      if (st.nClose != 1) nGamma = st.fGamma;
      break;
    case SettingsDlgKind::ScanIntensity:
      if (st.nClose != 1) nVidScanIntensity = st.nScan;
      break;
    case SettingsDlgKind::Feedback:
      if (st.nClose != 1) nVidFeedbackIntensity = st.nFeedback, nVidFeedbackOverSaturation = st.nOver;
      break;
    case SettingsDlgKind::Projection:
      if (st.nClose != 1) fVidScreenAngle = st.fAngle, fVidScreenCurvature = st.fCurve;
      break;
    default:
      break;
  }
  // Comes last because the cases above depend on the kind. Clearing it stops Run's loop and tells
  // SettingsDlgDraw to close the popup.
  st.kind = SettingsDlgKind::None;
}

// Typed characters other than digits (and "." where allowed) are refused
// when the text is read.
void DigitsEdit(int n, const char* label) {
  ImGui::SetNextItemWidth(90.0f);
  // ImGui edits st.edit[n] in place, so SettingsDlgEdit receives its own buffer here. The limit of
  // 16 allows 15 characters, well inside the 32 bytes.
  if (ImGui::InputText(label, st.edit[n], 16, ImGuiInputTextFlags_CharsDecimal)) SettingsDlgEdit(n, st.edit[n]);
}

void Slider(int n, const char* label, int lo, int hi) {
  ImGui::SetNextItemWidth(260.0f);
  // A copy is handed to ImGui so that the stored position changes only through SettingsDlgSlider,
  // which clamps it and updates the edit and the setting together. The empty format hides the
  // slider's own number, as the edit beside it shows one.
  int v = st.pos[n];
  if (ImGui::SliderInt(label, &v, lo, hi, "")) SettingsDlgSlider(n, v);
}

void OkCancel() {
  if (ImGui::Button("OK")) SettingsDlgOk();
  ImGui::SameLine();
  // If OK was already pressed in this frame, the dialog is closed and the cancel call returns at
  // once, so it cannot overturn the OK.
  if (ImGui::Button("Cancel") || UiImGuiEscapeCancels()) SettingsDlgCancel();
}

void DrawBody() {
  switch (st.kind) {
    case SettingsDlgKind::Resolution: {
      ImGui::TextUnformatted("Resolution:");
      ImGui::SameLine();
      ImGui::SetNextItemWidth(180.0f);
      const std::string current = st.nMode >= 0 && st.nMode < static_cast<int>(st.modes.size())
                                      ? ResolutionText(st.modes[st.nMode])
                                      : std::string();
      if (ImGui::BeginCombo("##res", current.c_str())) {
        for (int i = 0; i < static_cast<int>(st.modes.size()); ++i) {
          if (ImGui::Selectable(ResolutionText(st.modes[i]).c_str(), i == st.nMode)) SettingsDlgSelectResolution(i);
        }
        ImGui::EndCombo();
      }
      OkCancel();
      break;
    }
    case SettingsDlgKind::SoundBuffer:
      ImGui::SetNextItemWidth(80.0f);
      // The filter returns 1 to drop a character, so only digits get in. The text just collects in
      // the buffer and is not parsed until the dialog closes.
      ImGui::InputText("##frames", st.edit[0], 16,
                       ImGuiInputTextFlags_CallbackCharFilter,
                       [](ImGuiInputTextCallbackData* d) { return (d->EventChar >= '0' && d->EventChar <= '9') ? 0 : 1; });
      ImGui::SameLine();
      if (ImGui::Button("Close") || UiImGuiEscapeCancels()) SettingsDlgCancel();
      break;
    case SettingsDlgKind::Gamma:
      Slider(0, "Gamma value", GammaSliderMin, GammaSliderMax);
      ImGui::SameLine();
      DigitsEdit(0, "##gamma");
      OkCancel();
      break;
    case SettingsDlgKind::About: {
      const float w = 438.0f;
      ImDrawList* list = ImGui::GetWindowDrawList();
      const ImVec2 at = ImGui::GetCursorScreenPos();
      list->AddRectFilled(at, ImVec2(at.x + w, at.y + 128.0f), IM_COL32(24, 40, 88, 255));
      // The doubled scale affects GetFontSize for the name only. It is set back before the version
      // line is measured, or that line would be centred by the wrong width.
      ImGui::SetWindowFontScale(2.0f);
      list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(at.x + 150.0f, at.y + 24.0f),
                    IM_COL32(255, 255, 255, 255), "Zorvane");
      ImGui::SetWindowFontScale(1.0f);
      const std::string line = AboutVersionLine(nEmuVersion, szVersionText);
      const float tw = ImGui::CalcTextSize(line.c_str()).x;
      // Centres the line in the banner: a text 200 wide starts (438 - 200) / 2 = 119 from the left
      // edge.
      list->AddText(ImVec2(at.x + (w - tw) / 2.0f, at.y + 84.0f), IM_COL32(255, 255, 255, 255), line.c_str());
      // Draw list calls do not move the layout cursor, so this reserves the banner's space and
      // keeps the next widgets below it.
      ImGui::Dummy(ImVec2(w, 128.0f));
      const char* credit = "Arcade boards of the 68000 and the Z80";
      ImGui::SetCursorPosX(ImGui::GetCursorPosX() + w - ImGui::CalcTextSize(credit).x);
      ImGui::TextDisabled("%s", credit);
      if (ImGui::Button("OK")) SettingsDlgOk();
      ImGui::SameLine();
      ImGui::BeginDisabled(st.bLicence);
      if (ImGui::Button("License")) SettingsDlgLicense();
      ImGui::EndDisabled();
      if (st.bLicence) {
        // ImGui's text box wants a writable buffer even when read-only, so the constant text is
        // copied into one.
        static char text[1024];
        std::snprintf(text, sizeof text, "%s", kLicence);
        ImGui::InputTextMultiline("##licence", text, sizeof text, ImVec2(w, 120.0f), ImGuiInputTextFlags_ReadOnly);
      }
      break;
    }
    case SettingsDlgKind::ScanIntensity:
      Slider(0, "Scanline intensity", 0, 255);
      ImGui::SameLine();
      DigitsEdit(0, "##scan");
      OkCancel();
      break;
    case SettingsDlgKind::Feedback:
      Slider(0, "Feedback strength", 0, 255);
      ImGui::SameLine();
      DigitsEdit(0, "##feedback");
      ImGui::TextUnformatted("Max. Oversaturation:");
      Slider(1, "Feedback oversaturation", 0, 127);
      ImGui::SameLine();
      DigitsEdit(1, "##over");
      OkCancel();
      break;
    case SettingsDlgKind::Projection:
      ImGui::TextUnformatted("Angle:");
      Slider(0, "Screen Angle", 0, ProjectionSliderMax);
      ImGui::SameLine();
      DigitsEdit(0, "##angle");
      ImGui::TextUnformatted("Fishbowl Factor:");
      Slider(1, "Fishbowl Factor", 0, ProjectionSliderMax);
      ImGui::SameLine();
      DigitsEdit(1, "##curve");
      OkCancel();
      break;
    default:
      break;
  }
}

// Blocks until the dialog closes. When a frame reports that the program is to end, the dialog is
// cancelled, so the closing rules still run. The kind must not be None, as the loop would then
// never see it change.
int Run(SettingsDlgKind kind) {
  SettingsDlgOpen(kind);
  while (st.kind == kind) {
    if (!UiRunDialogFrame()) SettingsDlgCancel();
  }
  return st.nClose;
}

}  // namespace

// Can be pointed at another source of modes; a null pointer gives an empty list.
std::vector<DisplayMode> (*pUiDisplayModes)() = DisplayModes;

void SettingsDlgOpen(SettingsDlgKind kind) {
  // Discards the previous state without applying the closing rules, so a dialog still open has to
  // be closed first if its old values are to come back.
  st = SettingsState{};
  st.kind = kind;
  st.bPending = true;
  switch (kind) {
    case SettingsDlgKind::Resolution:
      st.modes = ResolutionChoices(pUiDisplayModes ? pUiDisplayModes() : std::vector<DisplayMode>{});
      st.nMode = st.modes.empty() ? -1 : 0;
      break;
    case SettingsDlgKind::SoundBuffer:
      SetEditInt(0, nAudSegCount);
      break;
    case SettingsDlgKind::Gamma:
      // The old value is saved before ApplyGamma writes to nGamma, so that cancelling has
      // something to return to.
      st.fGamma = nGamma;
      st.pos[0] = std::clamp(GammaToPos(nGamma), GammaSliderMin, GammaSliderMax);
      SetEdit(0, "%0.2f", nGamma);
      ApplyGamma(nGamma);
      break;
    case SettingsDlgKind::ScanIntensity:
      st.nScan = nVidScanIntensity;
      // The slider takes the low byte of the setting: 0x404040 gives position 64. The full value
      // is kept in nScan for cancelling.
      st.pos[0] = nVidScanIntensity & 0xFF;
      SetEditInt(0, st.pos[0]);
      Present(2);
      break;
    case SettingsDlgKind::Feedback:
      st.nFeedback = nVidFeedbackIntensity;
      st.nOver = nVidFeedbackOverSaturation;
      st.pos[0] = std::clamp(nVidFeedbackIntensity, 0, 255);
      st.pos[1] = std::clamp(nVidFeedbackOverSaturation, 0, 127);
      SetEditInt(0, nVidFeedbackIntensity);
      SetEditInt(1, nVidFeedbackOverSaturation);
      break;
    case SettingsDlgKind::Projection:
      st.fAngle = fVidScreenAngle;
      st.fCurve = fVidScreenCurvature;
      st.pos[0] = ProjectionAngleToPos(fVidScreenAngle);
      st.pos[1] = ProjectionCurvatureToPos(fVidScreenCurvature);
      SetEdit(0, "%0.2f", RadiansToDegrees(fVidScreenAngle));
      SetEdit(1, "%0.2f", RadiansToDegrees(fVidScreenCurvature));
      Present(2);
      break;
    default:
      break;
  }
}

bool SettingsDlgIsOpen() { return st.kind != SettingsDlgKind::None; }
SettingsDlgKind SettingsDlgOpenKind() { return st.kind; }
int SettingsDlgCloseResult() { return st.nClose; }
// Masking keeps any index inside the two slots: 2 reads slot 0 and 3 reads slot 1.
int SettingsDlgSliderPos(int n) { return st.pos[n & 1]; }
const char* SettingsDlgEditText(int n) { return st.edit[n & 1]; }
const std::vector<DisplayMode>& SettingsDlgResolutions() { return st.modes; }
bool SettingsDlgLicenseShown() { return st.bLicence; }

void SettingsDlgSelectResolution(int n) {
  if (n >= 0 && n < static_cast<int>(st.modes.size())) st.nMode = n;
}

void SettingsDlgOk() {
  if (st.kind == SettingsDlgKind::None) return;
  // The result and the flag must be set before Close, which reads them to decide what is kept.
  st.nClose = 1;
  st.bOkFlag = true;
  Close();
}

void SettingsDlgCancel() {
  if (st.kind == SettingsDlgKind::None) return;
  // This dialog's single Close button arrives here, so closing it counts as accepted.
  if (st.kind == SettingsDlgKind::SoundBuffer) st.nClose = 1;
  else st.nClose = -1;
  Close();
}

void SettingsDlgLicense() {
  if (st.kind == SettingsDlgKind::About) st.bLicence = true;
}

// Turns a slider position into the setting and rewrites the edit to match. For Feedback, n = 1
// with pos = 200 clamps to 127, stores 127 as the oversaturation and shows "127". Calls outside an
// open slider dialog are ignored.
void SettingsDlgSlider(int n, int pos) {
  if (!IsSliderDialog() || st.nClose != 0) return;
  n &= 1;
  switch (st.kind) {
    case SettingsDlgKind::Gamma: {
      st.pos[0] = std::clamp(pos, GammaSliderMin, GammaSliderMax);
      const double g = GammaFromPos(st.pos[0]);
      SetEdit(0, "%0.2f", g);
      ApplyGamma(g);
      break;
    }
    case SettingsDlgKind::ScanIntensity:
      st.pos[0] = std::clamp(pos, 0, 255);
      nVidScanIntensity = ScanIntensityGrey(st.pos[0]);
      SetEditInt(0, st.pos[0]);
      Present(2);
      break;
    case SettingsDlgKind::Feedback:
      st.pos[n] = std::clamp(pos, 0, n ? 127 : 255);
      (n ? nVidFeedbackOverSaturation : nVidFeedbackIntensity) = st.pos[n];
      SetEditInt(n, st.pos[n]);
      Present(2);
      break;
    case SettingsDlgKind::Projection: {
      st.pos[n] = std::clamp(pos, 0, ProjectionSliderMax);
      const float r = n ? ProjectionCurvatureFromPos(st.pos[n]) : ProjectionAngleFromPos(st.pos[n]);
      (n ? fVidScreenCurvature : fVidScreenAngle) = r;
      SetEdit(n, "%0.2f", RadiansToDegrees(r));
      Present(2);
      break;
    }
    default:
      break;
  }
}

// The reverse of SettingsDlgSlider: the text drives the setting and the slider. The text itself is
// not rewritten, so a half-typed number is not reformatted under the user's cursor.
void SettingsDlgEdit(int n, const char* text) {
  n &= 1;
  // Skipped when the text is the buffer itself, because snprintf must not read from the memory it
  // writes. Null is taken as empty text.
  if (text != st.edit[n]) std::snprintf(st.edit[n], sizeof st.edit[n], "%s", text ? text : "");
  if (!IsSliderDialog() || st.nClose != 0) return;
  const bool dot = st.kind == SettingsDlgKind::Gamma || st.kind == SettingsDlgKind::Projection;
  // Refused text stays in the edit, while the setting and slider keep their last values.
  if (!SliderTextTaken(st.edit[n], dot)) return;
  switch (st.kind) {
    case SettingsDlgKind::Gamma: {
      const double g = SliderTextReal(st.edit[0]);
      // Only the slider position is clamped here; the gamma applied is the number read from the
      // text, so the slider can rest at its end while the value lies beyond it.
      st.pos[0] = std::clamp(GammaToPos(g), GammaSliderMin, GammaSliderMax);
      ApplyGamma(g);
      break;
    }
    case SettingsDlgKind::ScanIntensity: {
      const int v = SliderTextInt(st.edit[0], 0, 255);
      st.pos[0] = v;
      nVidScanIntensity = ScanIntensityGrey(v);
      Present(2);
      break;
    }
    case SettingsDlgKind::Feedback: {
      const int v = SliderTextInt(st.edit[n], 0, n ? 127 : 255);
      st.pos[n] = v;
      (n ? nVidFeedbackOverSaturation : nVidFeedbackIntensity) = v;
      Present(2);
      break;
    }
    case SettingsDlgKind::Projection: {
      const double deg = SliderTextReal(st.edit[n]);
      const float r = n ? ProjectionCurvatureFromDegrees(deg) : ProjectionAngleFromDegrees(deg);
      (n ? fVidScreenCurvature : fVidScreenAngle) = r;
      // The position is worked out from the converted setting, not from the typed degrees, so the
      // slider follows what was stored.
      st.pos[n] = n ? ProjectionCurvatureToPos(r) : ProjectionAngleToPos(r);
      Present(2);
      break;
    }
    default:
      break;
  }
}

void SettingsDlgDraw() {
  if (st.kind == SettingsDlgKind::None) return;
  const char* title = Title(st.kind);
  char id[96];
  // ImGui takes the identity from "###settings" onward, so the visible title can differ between
  // kinds while the popup stays the same one.
  std::snprintf(id, sizeof id, "%s###settings", title);
  if (st.bPending) {
    ImGui::OpenPopup(id);
    st.bPending = false;
  }
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(id, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    return;
  }
  DrawBody();
  // DrawBody may have closed the dialog through a button. The popup has to be closed between its
  // begin and end calls, where it is still the current one.
  if (st.kind == SettingsDlgKind::None) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

int DlgResolution() {
  Run(SettingsDlgKind::Resolution);
  return 0;
}
// The argument is ignored, and the return is a fixed 1 rather than the dialog's result.
int DlgSoundBuffer(int) {
  Run(SettingsDlgKind::SoundBuffer);
  return 1;
}
int DlgGamma() { return Run(SettingsDlgKind::Gamma); }
int DlgAbout() {
  Run(SettingsDlgKind::About);
  return 1;
}
int DlgScanIntensity() { return Run(SettingsDlgKind::ScanIntensity); }
int DlgFeedback() { return Run(SettingsDlgKind::Feedback); }
int DlgProjection() { return Run(SettingsDlgKind::Projection); }
