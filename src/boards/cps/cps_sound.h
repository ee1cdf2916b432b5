// The sound boards as the rest of the engine sees them: the entry points the
// engine's start, stop, frame loops and state scan call, and the two command
// latches of the CPS1 sound board that the 68000 writes through the I/O
// space. The boards themselves live in sound/, each declared by its header.
//
//   CPS1 and CPS Changer without bCpsQsndBoard   Psnd (sound CPU, YM2151, OKIM6295)
//   CPS2, and CPS1 with bCpsQsndBoard            Qsnd (sound CPU, QSound chip)
//
// Frame positions are in 1/1024 of a frame; a frame's runs cover 0 to 1024
// exactly once.
#pragma once

#include "boards/cps/sound/psnd_board.h"
#include "boards/cps/sound/qsnd_board.h"
