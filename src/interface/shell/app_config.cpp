/*
 * Defines global settings with their starting values: one ROM folder is filled in, and four
 * players get default controls 0 to 3.
 */
#include "interface/shell/app_config.h"

char szAppRomPaths[AppRomPathCount][AppRomPathLen] = {"roms/", "", "", ""};
int32_t bAvbOnly = 1;
int32_t nLoadMenuShowX = 0;
int32_t bLoadMenuAutoExpand = 0;
int32_t bModelessMenu = 0;
int32_t bDrvSaveAll = 0;
int32_t bAutoPause = 1;
int32_t bSaveInputs = 1;
int32_t nPlayerDefaultControls[AppPlayerCount] = {0, 1, 2, 3};
char szPlayerDefaultIni[AppPlayerCount][AppRomPathLen] = {"", "", "", ""};
