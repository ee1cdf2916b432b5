// The audio output's state and the media settings that the media layer does
// not define yet. Each goes from here once the media layer defines it.
#include "interface/shell/app_media.h"

uint8_t bAudRunning = 0;
int16_t* pAudMixBuffer = nullptr;
int nAudLevel = 0;
int (*pAudFrameHook)(int draw) = nullptr;
int nAudSegCount = 6;
int bAppBassFilter = 0;
int nWindowSize = 0;
VidPresetSize VidPreset[4] = {{400, 300}, {640, 480}, {1024, 768}, {1280, 960}};
