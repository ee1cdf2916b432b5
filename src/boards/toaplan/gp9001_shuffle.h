// The unclipped GP9001 cell renderers at 4 bytes a pixel built for SSSE3,
// which a 4-byte set takes in place of the template's members where the
// processor has it: the cell's 64 pens are looked up 16 at a time with byte
// shuffles, and the turned layout draws the transposed cell column by column
// (a column of the turned picture is a run in memory).
#pragma once

#include "boards/toaplan/gp9001_render.h"

// Whether this build has them (x86-64 compilers that can target SSSE3).
bool GP9001ShuffleBuilt();
// Whether they may run here: built, and the processor has SSSE3.
bool GP9001ShuffleSupported();
// Puts them into entries 0-3 (transparent) and 8-11 (opaque) of a 16-entry
// 4-byte set, normal or turned.
void GP9001ShuffleInto(GP9001Renderer* set, bool bTurned);
