// Serial EEPROM of the three-wire kind (chip select, clock, data in, one
// data-out pin), 2^A words of D bits. One device exists at a time. The
// contents are battery-backed memory (non-volatile scan pass); the protocol
// state belongs to the running state (volatile pass).
#pragma once

#include <cstdint>

// The protocol state, stored raw in the volatile pass (20 bytes, little-endian).
struct EEPROMState {
  uint8_t nClockLevel;   // low byte of the last clock argument
  uint8_t bDataOut;      // the data-out pin, 0 or 1
  uint8_t bWriteEnable;  // 1 while writes and erases are allowed
  uint8_t nSpare;
  int32_t nShift;      // command bits since the start bit, newest in bit 0
  int32_t nReadShift;  // the word being read out, moved left one bit a clock
  int32_t nReadBits;   // data-out bits still to come
  int32_t nBitCount;   // bits received, counted from the start bit
};
static_assert(sizeof(EEPROMState) == 20);

extern int nEEPROMAddressBits;
extern int nEEPROMDataBits;
extern uint32_t nEEPROMAddressMask;
extern uint32_t nEEPROMDataMask;
extern int nEEPROMSize;
extern uint8_t* pEEPROMContents;
extern EEPROMState EEPROMStatus;

// 1 (nothing started) for widths outside 1..16 or whose longest command
// (A + D + 3 bits) does not fit 31 bits, or when the allocation fails.
int EEPROMInit(int nAddressBits, int nDataBits);
void EEPROMExit();
void EEPROMReset();
int EEPROMWrite(int bClock, int bChipSelect, int bDataIn);
int EEPROMRead();
// Copies a factory image into the contents; 1 (and nothing copied) when the
// range does not lie inside the contents.
int EEPROMFill(const void* pSrc, int nOffset, int nLen);
int EEPROMScan(int nAction);
