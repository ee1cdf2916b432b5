// The QSound sample region of the CPS board engine.
#include "core/sound/qsound/cps_qsound_seams.h"

uint8_t* pCpsQsndSamples = nullptr;
int32_t nCpsQsndSampleSize = 0;
