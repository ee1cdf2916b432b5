// The plain and pen-mask renderers of unscrolled rows at 4 bytes a pixel
// built for SSSE3, which
// the tables take in place of the template's members where the processor
// has it.
#pragma once

#include "boards/cps/render/cps_tile.h"

// Whether this build has them (x86-64 compilers that can target SSSE3).
bool CpsTileShuffleBuilt();
// Whether they may run here: built, and the processor has SSSE3.
bool CpsTileShuffleSupported();
// Puts them into the unscrolled 8x8, 16x16 and 32x32 slots (both mirrorings,
// clipped or not) of the plain and the pen-mask 4-byte tables' 32 slots.
void CpsTileShuffleInto(CpsTileRenderer* plain, CpsTileRenderer* mask);
