// The RAM block's names that the video code reads, defined here for the
// video tests alone; the engine's memory map defines them in the program.
// Weak, so that the memory map's own definitions win wherever both are linked.
#include "boards/cps/cps_ram_seams.h"

[[gnu::weak]] uint8_t* pCpsVideoRam = nullptr;
[[gnu::weak]] uint8_t* pCpsPalSource = nullptr;
[[gnu::weak]] uint8_t* pCpsPrioBuffer = nullptr;
[[gnu::weak]] uint8_t* pCpsRegLatch[11] = {};
[[gnu::weak]] uint8_t* pCpsFrgLatch[11] = {};
