// Program-wide helpers of the start-up module: the data folder every relative
// path is resolved in, the version text, the program's base name and the
// error box.
#pragma once

#include <string>

// The program version as text ("0.2.94"), built by AppBuildVersionText.
extern char szVersionText[16];
// The program's base name; it names "cfg/<base>.ini" and "cfg/<base>.roms.dat".
extern char szExeBaseName[33];

// Fills szVersionText from nEmuVersion.
void AppBuildVersionText();

// The per-user data folder: $ZORVANE_HOME, else $XDG_DATA_HOME/zorvane, else
// ~/.local/share/zorvane. Read from the environment on every call.
std::string AppHomeFolder();

// A path as the program's files and settings write it ("roms\sf2.zip" or
// "roms/sf2.zip"), with either separator, made usable on this host: every
// backslash becomes "/", and a relative path is taken inside AppHomeFolder().
std::string AppHomePath(const std::string& path);

// The error box: "Zorvane Warning" when warning is non-zero, else "Zorvane
// Error". The window layer installs pAppAlertHook to show it; without a hook
// the text goes to standard error. Returns 0.
int AppAlert(const char* text, int warning);
extern void (*pAppAlertHook)(const char* caption, const char* text, int warning);
