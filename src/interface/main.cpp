// Zorvane.
#include "interface/ui/app_media_sdl.h"

int main(int argc, char** argv) { return UiProgramMain(argc, argv); }
