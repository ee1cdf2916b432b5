// The program's window and media layer behind the shell's host table, and
// the program's entry on SDL.
#pragma once

// Installs the window and the media layer as the shell's host, and the
// window and the error box in the media layer's tables.
void UiInstallMediaLayer();
// The program: SDL up, the shell's whole run, SDL down. Returns the exit code.
int UiProgramMain(int argc, const char* const* argv);
