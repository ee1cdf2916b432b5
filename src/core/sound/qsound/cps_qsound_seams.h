// What the QSound chip reads of the CPS board engine: where the QSound sample
// region lies and how large it is. The engine sets both when it lays out its
// ROM block (and clears them when it frees it).
#pragma once

#include <cstdint>

// Signed 8-bit samples of the QSound sound board; null on other boards.
extern uint8_t* pCpsQsndSamples;
// Size in bytes of that region; 0 on boards without it.
extern int32_t nCpsQsndSampleSize;
