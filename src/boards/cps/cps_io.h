// The CPS bus handlers, the I/O space at 0x800000 and the inputs.
//
// The 68000 accesses the page map leaves unmapped reach the four bus
// handlers. They decode the 512-byte I/O space (repeating through
// 0x800000-0x807FFF), the CPS2 CpsFrg block at 0x400000, the shared sound
// RAM windows and the multiplier. The I/O space carries the input ports, the
// DIP switches, the board ID, the EEPROM lines, the sound latches, the CPS2
// object-bank switch and raster counters, and CpsReg at offsets 0x100-0x1FF.
//
// Inputs: the driver's input list points each digital input at one byte of
// CpsInputBits (1 while pressed); once a frame CpsInputMake packs byte n of
// block k into bit n of port k. Reads return the ports inverted.
//
//   block  I/O offset            block  I/O offset
//   0, 1   0x000, 0x001          9, 10  0x020, 0x021 (CPS2)
//   2, 3   0x006, 0x007 (QS)     11     0x176
//   4      0x008                 12     0x177
//   5, 6   0x010, 0x011          13     0x179
//   7, 8   0x018, 0x019          14     0x1FD
//                                15-18  0xC000-0xC003 (QSound CPS1, 68000 0xF1C000)
#pragma once

#include <cstdint>

inline constexpr int CpsInputBlocks = 19;

extern uint8_t CpsInputBits[CpsInputBlocks][8];
extern uint8_t nCpsInputPort[CpsInputBlocks];
// Dial games: per dial the analog turn (centre 0x80), the speed (0x20 at
// start), turn left, turn right; bytes 4-7 for dial 2.
extern uint8_t nCpsDialInput[8];
extern int32_t nCpsDialPos[2];
extern uint8_t nCpsLastDir[2];  // 4-way rule: last ports 0 and 1 without a diagonal

extern int32_t nCpsMulFactorA;
extern int32_t nCpsMulFactorB;
extern uint8_t nCpsPort664001;
extern int32_t nCpsRasterRead;

uint32_t CpsBusReadByte(uint32_t nAddress);
void CpsBusWriteByte(uint32_t nAddress, uint32_t nValue);
uint32_t CpsBusReadWord(uint32_t nAddress);
void CpsBusWriteWord(uint32_t nAddress, uint32_t nValue);

// The I/O space: offsets 0x000-0x1FF and the QSound CPS1 ports 0xC000-0xC007.
uint8_t CpsIoRead(int nOffset);
void CpsIoWrite(int nOffset, uint8_t nValue);

// Offers the latches a game reads back (multiplier factors, dial positions,
// the 4-way rule's last directions, 0x664001), so a loaded state resumes
// with them.
int CpsIoScan(int nAction);
// Gives the 68000 made by M68kInit the bus handlers above. 0, or 1 when the
// CPU cannot be opened.
int CpsIoConnect();

// Both clear the inputs. The start also resets the multiplier, the dials,
// 0x664001 and the other I/O latches, so nothing carries over between games.
int CpsInputStart();
int CpsInputStop();
int CpsInputClear();
int CpsInputMake();
