// The CPS palette: the board's 16-bit palette words (bits 12-15 brightness,
// 8-11 red, 4-7 green, 0-3 blue) become frame-buffer pixels through
// pEmuColourHook, once per frame and only for the words that changed.
//
// Word i lands in converted entry i XOR 15 (the graphics store pen p as
// 15 - p, so a stored pixel indexes its colour directly). Entries 0-511
// objects, 512-1023 scroll1, 1024-1535 scroll2, 1536-2047 scroll3,
// 2048-2175 and 2560-2687 the star layers; in the delayed object-palette mode
// of gigawing (CPS2 with bCpsQuirkGigawingPal) 3072-3583 and 3584-4095 are two
// object banks used in turn, so objects show the colours of one frame before.
#pragma once

#include <cstdint>

extern uint16_t* pCpsPalShadow;  // 4096 words: what was last converted
extern uint32_t* pCpsPal;        // 4096 converted colours
extern uint32_t* pCpsObjPal;     // first colour of the object palettes

// 0, or 1 when an allocation fails. Converts everything from the zeroed
// shadow (and the star palettes when the set has stars).
int CpsPalAlloc();
int CpsPalFree();
// Converts the changed words of source words 0-2047, or all with full set.
int CpsPalRefresh(const uint16_t* source, int full);
// The same for the 128 words of star layer 0 or 1 (source word 2048 + 512 x layer).
int CpsPalRefreshStars(const uint16_t* source, int layer, int full);
// Converts every palette entry from the shadow (not the star palettes).
int CpsPalRebuild();
