// The window settings the shell keeps for the media layer: the window zoom
// and the menu's preset full-screen sizes.
#include "interface/shell/app_host.h"

int nWindowSize = 0;
VidPresetSize VidPreset[4] = {{400, 300}, {640, 480}, {1024, 768}, {1280, 960}};
