// Start, stop and the frame loops of the CPS engine.
//
// A frame has 262 lines; line n is the point n x nCpsCyclesPerFrame / 262
// cycles into the frame. The picture is lines 12 to 235, vertical blank
// begins at line 236. Sound positions are in 1/1024 of a frame.
//
//   CPS1, Changer: inputs, palette copy, object latch, the 68000 in four
//     slices to line 236 with a quarter of the frame's sound after each,
//     register copy, draw, IRQ 2 and the rest of the frame.
//   CPS2: inputs, raster counters armed, the 68000 to line 12, register and
//     CpsFrg copies, object latch, three slices to three quarters of line 236
//     (raster interrupts split the screen there, up to ten splits), draw, the
//     68000 to line 250, palette copy, IRQ 2, the rest of the frame and the
//     last quarter of its sound.
#pragma once

#include <cstdint>

// CPS2 raster state, live within one frame.
extern int32_t nCpsRaster1Line;  // frame line at which counter 1 fires next; 262 = off
extern int32_t nCpsRaster2Line;
extern uint8_t bCpsRaster1Repeat;  // the counter fires again 32 lines later
extern uint8_t bCpsRaster2Repeat;
extern int32_t nCpsRasterNextLine;
extern int32_t nCpsRasterNextCycle;  // nCpsCyclesPerFrame + 1 = none
extern int32_t nCpsCyclePos;         // where the running 68000 slice ends
// Splits recorded this frame (0-10). Split 0 begins at screen line 0; split k
// (1 <= k <= nCpsSplitCount) at screen line nCpsSplitLine[k], with its
// register copies in pCpsRegLatch[k] and pCpsFrgLatch[k].
extern int32_t nCpsSplitCount;
extern int32_t nCpsSplitLine[12];

// 0, or 1 when a part of the machine cannot be started (earlier parts stay
// started; CpsEngineStop releases them).
int CpsEngineStart();
// Releases what the start built, also after a start that stopped part way.
int CpsEngineStop();

int CpsFrameCps1();
int CpsFrameCps2();

void CpsRasterNext();
void CpsRasterSplit(int32_t* pnTotal);

// The frame loops run and interrupt the 68000 through these (M68kRun and
// M68kSetIrq); a timing test may put its own in their place.
extern int (*pCpsM68kRun)(int nCycles);
extern void (*pCpsM68kSetIrq)(int nLevel);
