// Start-up itself: the version text, the command line and what it decides
// for the whole run (Esc quits, the exit code), and the thread priority.
#pragma once

#include <cstdint>
#include <string>

// The program version as text ("0.2.94"), built by AppBuildVersionText.
extern char szVersionText[16];
// The command line after the program's name, its words joined by blanks
// (a word holding a blank in double quotes).
extern std::string szCommandLine;
// A game, state or recording was named on the command line without "-w":
// Esc then ends the program and the settings file is not written.
extern int32_t bEscQuits;
// The program's exit code: 0, or 1 when the state or recording named on the
// command line could not be loaded (its game could not start, for one).
extern int32_t nAppExitCode;
// The thread priority setting of the application .ini: 0 normal; above 0
// higher, below lower.
extern int32_t nAppThreadPriority;

// Fills szVersionText from nEmuVersion.
void AppBuildVersionText();
// Joins the program's arguments into szCommandLine.
void AppSetCommandLine(int argc, const char* const* argv);

// Sets the running thread's priority from nAppThreadPriority (a refusal is
// ignored).
void AppSetThreadPriority();
