// The small modal settings dialogs: fullscreen resolution, the number of
// audio frames, gamma, the about box, and the OpenGL output's scanline
// intensity, phosphor feedback and 3D projection. The slider dialogs apply
// each change at once and put the old values back unless closed with OK.
#pragma once

#include <vector>

#include "interface/shell/settings_conv.h"

// Each runs its dialog modally through pUiRunFrame (menu command ids in the
// comments).
int DlgResolution();          // CmdResOther "&Other..." of the fullscreen sizes; 0
int DlgSoundBuffer(int);      // CmdSoundBuffer "Buffer size..."; 1
int DlgGamma();               // CmdGammaOther the gamma item; the close result
int DlgAbout();               // CmdAbout "&About Zorvane"; 1
int DlgScanIntensity();       // CmdOptScanIntensity "Set scanline &intensity..."; the close result
int DlgFeedback();            // CmdOptPhosphorIntensity "Set &phosphor feedback intensity..."; the close result
int DlgProjection();          // CmdOptProjectionSettings "Set 3&D projection properties..."; the close result

enum class SettingsDlgKind : int {
  None,
  Resolution,
  SoundBuffer,
  Gamma,
  About,
  ScanIntensity,
  Feedback,
  Projection
};

// The state functions the runners use (and tests).
void SettingsDlgOpen(SettingsDlgKind kind);
bool SettingsDlgIsOpen();
SettingsDlgKind SettingsDlgOpenKind();
void SettingsDlgDraw();
// OK (close result 1) and Cancel (-1); the sound-buffer dialog has only
// "Close", which both give. Every way of closing ends with the close rules.
void SettingsDlgOk();
void SettingsDlgCancel();
int SettingsDlgCloseResult();
// A slider moved to pos (n: the dialog's first or second slider).
void SettingsDlgSlider(int n, int pos);
int SettingsDlgSliderPos(int n);
// An edit's text changed to text (n as for the sliders).
void SettingsDlgEdit(int n, const char* text);
const char* SettingsDlgEditText(int n);
// The resolution list and its selection.
const std::vector<DisplayMode>& SettingsDlgResolutions();
void SettingsDlgSelectResolution(int n);
// "License" of the about box, and whether the text is shown.
void SettingsDlgLicense();
bool SettingsDlgLicenseShown();

// The display modes offered to the resolution list; the display's own by
// default.
extern std::vector<DisplayMode> (*pUiDisplayModes)();
