// Objects: blocks of 1-16 x 1-16 tiles of 16x16 listed in object RAM (CPS2)
// or in video RAM (CPS1). The frame loop latches the list once a frame into
// one of two buffers; the composer draws the buffer latched one latch
// earlier. CPS1 draws the whole list, first entry in front; CPS2 draws it in
// bands of object levels between the layers, with the priority buffer
// keeping a later entry in front of an earlier one across bands.
//
// Entry words (host order): 0 x (CPS2: bits 13-15 the level), 1 y and code
// bits 16-17 in bits 13-14 (CPS2: bit 15 ends the list), 2 code, 3
// attributes (bits 0-4 palette, 5 x-flip, 6 y-flip, 8-11 width - 1, 12-15
// height - 1; CPS2 bit 7 x relative to the screen, not to the offset).
#pragma once

#include <cstdint>

struct CpsObjBuffer {
  int32_t nXOffset;
  int32_t nYOffset;
  uint16_t* pEntries;  // nCpsObjMax entries of four words
  int32_t nCount;
};

extern CpsObjBuffer CpsObjBuffers[2];
extern uint16_t* pCpsObjMem;     // both buffers' entries, the first buffer's first
extern int32_t nCpsObjMax;       // 256 CPS1, 1024 CPS2
extern int32_t nCpsObjBufCount;  // 2 while allocated
extern int32_t nCpsObjCur;       // the buffer the next latch fills; the drawers draw it too
extern int32_t nCpsObjBandStart; // CPS2: 1-based entry where the next band's scan begins
extern int32_t nCpsObjPrioHigh;  // CPS2: entry last drawn through the priority buffer, 0 none

int CpsObjAlloc();  // 0, or 1 when memory is short
int CpsObjFree();
// 0 when a list was latched; 1 when the CPS1 object base lies outside video RAM.
int CpsObjLatch();
void CpsObjResetBands();
// Offers the latched lists to the state scan (the lists the next frames draw).
// A loaded count or buffer index out of range is brought back inside.
void CpsObjScan(int nAction);
// The CPS1 drawer ignores the levels; the CPS2 drawer draws levels lowest..highest.
int CpsObjDrawCps1(int lowest, int highest);
int CpsObjDrawCps2(int lowest, int highest);
