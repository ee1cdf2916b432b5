#include "interface/shell/app_config.h"

char szAppRomPaths[AppRomPathCount][AppRomPathLen] = {"roms/", "", "", ""};
int32_t bAvbOnly = 1;
