// The clock the main loop paces frames by when no audio output runs: where
// its count starts and the part of a frame carried over.
#pragma once

#include <cstdint>

extern uint32_t nPaceBase;       // clock reading the no-sound pacing counts from
extern uint32_t nPaceRemainder;  // part of a frame carried over, in 1/100000 frame

// Restarts the no-sound pacing from now.
int AppResetClock();
