// The settings of the Taito rainbow board (a 68000 at 8 MHz, a Z80 at 4 MHz
// with a YM2151, the mailbox between them, the simulated microcontroller and
// the two tilemaps and sprites) that its set's descriptor and tests reach:
// the input bytes, the oldest state it loads, and the board's inner parts
// open to tests. The board's entry points are in drivers/rainbow_files.h.
#pragma once

#include <cstdint>

// The oldest state this board loads: older states lack the YM2151.
inline constexpr int RainbowStateMinVersion = 0x29400;

// Inputs: four arrays of eight buttons (the bit each drives is its index),
// the reset input and the two DIP bytes.
extern uint8_t RainbowInputPort[4][8];
extern uint8_t bRainbowReset;
extern uint8_t nRainbowDip[2];

// Open to tests.
extern uint8_t RainbowInput[4];  // the composed input bytes of this frame
extern int32_t nRainbowCurrentBank;  // Z80 ROM bank at 0x4000, -1 before the first selection
extern int32_t nRainbowCycleCount[2];  // cycles run this frame: 68000, Z80
extern uint8_t* pRainbowRam;  // the RAM image, indexed by 68000 address
extern uint8_t* pRainbowZ80Ram;
extern uint8_t* pRainbowZ80Rom;
extern uint8_t* pRainbowFlipReg;
void RainbowComposeInputs();
uint32_t RainbowRead8(uint32_t a);
uint32_t RainbowRead16(uint32_t a);
void RainbowWrite8(uint32_t a, uint32_t v);
void RainbowWrite16(uint32_t a, uint32_t v);
