// Zorvane.
#include "interface/ui/app_media_sdl.h"
#include "interface/ui/leak_check.h"

// Hands the command line to UiProgramMain, whose result becomes the exit code.
int main(int argc, char** argv) { return UiProgramMain(argc, argv); }
