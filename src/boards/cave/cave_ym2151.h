// The YM2151 glue of the one Cave board with that chip: start and stop with
// a one-frame output buffer, and the register shadow that is saved and
// written back to the chip after a load.
#pragma once

#include <cstdint>

extern int32_t CaveCurrentYM2151Register;  // the register the sound program selected last
extern uint8_t CaveYM2151Registers[256];   // the last value written to each register
extern int16_t* pCaveYM2151Out[2];         // left and right halves, nEmuSoundLen samples each

// 0, or 1 when the buffer cannot be allocated (the chip is stopped again).
int CaveYM2151Start(int clockHz);
void CaveYM2151Stop();
// "CaveCurrentYM2151Register", "CaveYM2151Registers"; on a load every
// register 0-255 is written back in order.
void CaveYM2151Scan(int action);
