// "Edit ROM paths": the four ROM folders, each with Browse..., OK and Cancel.
// OK takes every field that is not empty and differs from its folder; when a
// folder changed, the availability scan follows at once.
#pragma once

inline constexpr int RomPathsFieldLen = 260;

void RomPathsDlgOpen();
bool RomPathsDlgIsOpen();
void RomPathsDlgDraw();

// The edit field of folder n (0-3), RomPathsFieldLen bytes.
char* RomPathsDlgField(int n);
// "Browse..." of field n: opens the folder picker; a folder chosen there goes
// into the field with a trailing separator.
void RomPathsDlgBrowse(int n);
void RomPathsDlgOk();
void RomPathsDlgCancel();
