// Program-wide helpers of the start-up module: the data folder every relative
// path is resolved in, the version text, the program's base name, the
// command line, the error box, the keyboard rule, the thread priority and the
// desktop's file types.
#pragma once

#include <cstdint>
#include <string>

// The program version as text ("0.2.94"), built by AppBuildVersionText.
extern char szVersionText[16];
// The program's base name; it names "cfg/<base>.ini" and "cfg/<base>.roms.dat".
extern char szExeBaseName[33];
// The command line after the program's name, its words joined by blanks
// (a word holding a blank in double quotes).
extern std::string szCommandLine;
// A game, state or recording was named on the command line without "-w":
// Esc then ends the program and the settings file is not written.
extern int32_t bEscQuits;
// The program's exit code: 0, or 1 when the state or recording named on the
// command line could not be loaded (its game could not start, for one).
extern int32_t nAppExitCode;
// Settings of the application .ini read here.
extern int32_t nAppThreadPriority;           // 0 normal; above 0 higher, below lower
extern int32_t bAlwaysProcessKeyboardInput;  // non-zero: the game reads the keyboard only with the focus

// Fills szVersionText from nEmuVersion.
void AppBuildVersionText();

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
// Joins the program's arguments into szCommandLine.
void AppSetCommandLine(int argc, const char* const* argv);

// The error box: "Zorvane Warning" when warning is non-zero, else "Zorvane
// Error". Audio stops while it shows. The window layer installs
// pAppAlertHook to show it; without a hook the text goes to standard error.
// Returns 0.
int AppAlert(const char* text, int warning);
extern void (*pAppAlertHook)(const char* caption, const char* text, int warning);

// True when the game may read the keyboard now: never while the chat line is
// open; always when bAlwaysProcessKeyboardInput is 0; otherwise only while
// the main window has the focus.
bool AppMayReadKeyboard();
// Offers a message to the modeless tool dialogs; 0 when one consumed it, 1
// when the caller must still handle it.
int AppFilterDialogMessage(const void* native);
// Sets the running thread's priority from nAppThreadPriority (a refusal is
// ignored).
void AppSetThreadPriority();
// NumLock does not change what the keys give here, so it is left alone:
// returns false (as if it was off).
bool AppForceNumLock(bool on);

// Writes (non-zero) or removes (zero) the desktop entry and the MIME types
// of ".zs" states and ".zr" recordings in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), and tells xdg-mime when it is
// installed. 0, or 1 when a file could not be written.
int AppRegisterFileTypes(int reg);
// The desktop entry's and the MIME package's host paths.
std::string AppDesktopEntryPath();
std::string AppMimePackagePath();
