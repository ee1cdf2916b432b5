// The RAM block's names that the video code reads, defined here for the
// video tests alone; the engine's memory map defines them in the program.
#include "boards/cps/cps_ram_seams.h"

uint8_t* pCpsVideoRam = nullptr;
uint8_t* pCpsPalSource = nullptr;
uint8_t* pCpsPrioBuffer = nullptr;
uint8_t* pCpsRegLatch[11] = {};
uint8_t* pCpsFrgLatch[11] = {};
