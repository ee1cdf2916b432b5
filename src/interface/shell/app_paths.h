// The program's folders and paths: the per-user data folder every relative
// path is resolved in, the folder the program was started from, the
// program's own file and base name, and the data folders made at start-up.
#pragma once

#include <string>

// The program's base name; it names "cfg/<base>.ini" and "cfg/<base>.roms.dat".
extern char szExeBaseName[33];

// The per-user data folder: $ZORVANE_HOME, else $XDG_DATA_HOME/zorvane, else
// ~/.local/share/zorvane, made absolute by AppUserPath. Read from the
// environment on every call.
std::string AppHomeFolder();

// The running program's file (its absolute path; "zorvane" when unknown).
std::string AppProgramPath();

// The folder the program was started from, as an absolute path: the working
// directory at the first call (AppSetHomeFolder makes that call before it
// changes folder).
std::string AppStartFolder();
// A path the user gave (command line, tool option, environment, a typed
// folder), made absolute against AppStartFolder(); an absolute or empty path
// stays as it is.
std::string AppUserPath(const std::string& path);

// A path as the program's files and settings write it ("roms\sf2.zip" or
// "roms/sf2.zip"), with either separator, made usable on this host: every
// backslash becomes "/", and a relative path is taken inside AppHomeFolder().
std::string AppHomePath(const std::string& path);

// Takes szExeBaseName from the program path (its last part, at most 32
// characters, cut at the first "."), creates the data folder and makes it the
// working directory. 0, or 1 when the folder cannot be made or entered (the
// working directory then stays).
int AppSetHomeFolder(const char* programPath);
// Creates the eight data folders in the data folder (an existing one is no
// error). 0, or 1 when one could not be made.
int AppMakeDataFolders();
