// The real media layer behind the shell's media table, and the program's
// entry on SDL.
#pragma once

// Installs the media layer, the window and the error box in the shell's and
// the media layer's tables.
void UiInstallMediaLayer();
// The program: SDL up, the shell's whole run, SDL down. Returns the exit code.
int UiProgramMain(int argc, const char* const* argv);
