// The plain and pen-mask renderers of unscrolled rows at 4 bytes a pixel
// built for AVX2, which the tables take in place of the SSSE3 ones (and of
// the template's members) where the processor has it.
#pragma once

#include "boards/cps/render/cps_tile.h"

// Whether this build has them (x86-64 compilers that can target AVX2).
bool CpsTileWideBuilt();
// Whether they may run here: built, and the processor has AVX2.
bool CpsTileWideSupported();
// Puts them into the same slots as CpsTileShuffleInto.
void CpsTileWideInto(CpsTileRenderer* plain, CpsTileRenderer* mask);
