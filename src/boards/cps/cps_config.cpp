// The engine's configuration variables and their start values.
#include "boards/cps/cps_config.h"

int32_t nCpsBoardGen = 0;
int32_t bCpsQsndBoard = 0;
int32_t nCpsGfxSize = 0;
int32_t nCpsProgramSize = 0;
int32_t nCpsOpcodeSize = 0;
int32_t nCpsSoundProgramSize = 0;
int32_t nCpsOkiSampleSize = 0;

// These stay null until CpsEngineAlloc points them into the block. pCpsStars is the exception: a
// driver sets it, yet CpsEngineFree still clears it with the rest.
uint8_t* pCpsGfx = nullptr;
uint8_t* pCpsProgram = nullptr;
uint8_t* pCpsOpcodes = nullptr;
uint8_t* pCpsSoundImage68k = nullptr;
uint8_t* pCpsSoundProgram = nullptr;
uint8_t* pCpsOkiSamples = nullptr;
uint8_t* pCpsStars = nullptr;

int32_t nCpsLayerCtrlReg = 0;
int32_t nCpsScrollEnableMask[3] = {};
int32_t nCpsStarEnableMask[2] = {};
// Neither CpsEngineAlloc nor CpsEngineFree writes these, so a value left here carries over into
// the next set.
int32_t nCpsPenMaskReg[4] = {};
int32_t nCpsMulReg[4] = {};
int32_t nCpsIdReg = 0;
int32_t nCpsIdHigh = 0;
int32_t nCpsIdLow = 0;
int32_t nCpsScroll1GfxBase = 0;
int32_t nCpsScroll2GfxBase = 0;
int32_t nCpsScroll3GfxBase = 0;
int32_t bCpsFastSoundIrq = 0;

int32_t nCpsScroll2CodeMin = 0;
int32_t nCpsScroll2CodeMax = 0xFFFF;
int32_t nCpsScroll3CodeMin = 0;
int32_t nCpsScroll3CodeMax = 0xFFFF;

int32_t bCpsEepromPort = 0;
int32_t bCpsQuirkSf2Hack = 0;
int32_t bCpsQuirkForgottn = 0;
int32_t bCpsQuirkDinoh = 0;
int32_t bCpsQuirkGhouls = 0;
int32_t bCpsQuirkKnights = 0;
int32_t bCpsQuirkMercs = 0;
int32_t bCpsQuirkMsword = 0;
int32_t bCpsQuirkSf2jc = 0;
int32_t bCpsQuirkQad = 0;
int32_t bCpsQuirkVarth = 0;
int32_t bCpsQuirk3wonders = 0;
int32_t bCpsQuirkSsf2t = 0;
int32_t bCpsQuirkXmcota = 0;
int32_t bCpsQuirkKodb = 0;
int32_t bCpsQuirkSlammast = 0;
int32_t bCpsQuirkGigawing = 0;
int32_t bCpsQuirkGigawingPal = 0;

int32_t nCpsCyclesPerFrame = 0;
// CpsEngineAlloc rounds the graphics size up to a power of two and subtracts 1: a size of 0x600000
// gives 0x7FFFFF, so a masked address can still lie past the region's end.
int32_t nCpsGfxAddrMask = 0;
uint8_t nCpsResetInput = 0;
uint8_t nCpsDipA = 0;
uint8_t nCpsDipB = 0;
uint8_t nCpsDipC = 0;
uint8_t bCpsRecalcPalette = 0;
