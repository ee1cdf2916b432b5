// The CPS board's RAM and the 68000's view of memory.
//
// One RAM block holds every RAM area of the board and the per-split copies
// of the register blocks, carved in this order (an area a board does not
// have takes no room):
//
//   area                    size            CPS1/Changer  QSound CPS1  CPS2
//   video RAM               0x30000         yes           yes          yes
//   68000 work RAM          0x10000         yes           yes          yes
//   CpsReg                  0x100           yes           yes          yes
//   palette source          0x2000          yes           yes          yes
//   shared sound RAM 1, 2   0x1000 each     -             yes          yes
//   RAM at 0x660000         0x4000          -             -            yes
//   object RAM, two banks   0x10000         -             -            yes
//   CpsFrg                  0x10            -             -            yes
//   object priority buffer  0x2A000         -             -            yes
//   CpsReg copies           0x100 each      one           one          eleven
//   CpsFrg copies           0x10 each       one           one          eleven
//
// 68000 memory is in host 16-bit order: the byte at 68000 address a of an
// area is host byte a ^ 1.
//
// 68000 map (1 KB pages; everything else reaches the bus handlers of cps_io.h):
//   0x000000-program end    read: the program; fetch: the CPS2 opcode copy
//                           below nCpsOpcodeSize, the program above it
//   0x660000-0x663FFF       CPS2: the 16 KB RAM
//   0x708000-0x70FFFF       CPS2: four 8 KB windows onto the selected object bank
//   0x900000-0x92FFFF       video RAM
//   0xF00000-0xF0FFFF       bCpsQuirkSlammast: the word image of the sound program
//   0xFF0000-0xFFFFFF       work RAM
#pragma once

#include <cstdint>

inline constexpr int CpsLatchCount = 11;  // split copies on CPS2 (one elsewhere)
inline constexpr int32_t CpsVideoRamSize = 0x30000;
inline constexpr int32_t CpsWorkRamSize = 0x10000;
inline constexpr int32_t CpsRegSize = 0x100;
inline constexpr int32_t CpsPalSourceSize = 0x2000;
inline constexpr int32_t CpsZRamSize = 0x1000;
inline constexpr int32_t CpsRam660Size = 0x4000;
inline constexpr int32_t CpsRam708Size = 0x10000;  // bank 1 at 0, bank 0 at 0x8000
inline constexpr int32_t CpsFrgSize = 0x10;
inline constexpr int32_t CpsPrioBufferSize = 0x2A000;  // 224 lines of 384 16-bit entries

// The lowest program version whose CPS states this version reads.
inline constexpr int CpsStateMinVersion = 0x29400;

extern uint8_t* pCpsRam;  // the block; null while the engine is stopped
extern int32_t nCpsRamSize;
extern uint8_t* pCpsVideoRam;
extern uint8_t* pCpsWorkRam;
extern uint8_t* pCpsReg;
extern uint8_t* pCpsPalSource;
extern uint8_t* pCpsZRamC0;
extern uint8_t* pCpsZRamF0;
extern uint8_t* pCpsRam660;
extern uint8_t* pCpsRam708;
extern uint8_t* pCpsFrg;
extern uint8_t* pCpsPrioBuffer;
extern uint8_t* pCpsRegLatch[CpsLatchCount];  // entries past the board's copies are null
extern uint8_t* pCpsFrgLatch[CpsLatchCount];

// The object bank mapped for the 68000 (CPS2): 0 or 1.
extern int32_t nCpsObjBank;

// Allocates the RAM block and builds the 68000's map on the CPU made by
// M68kInit (CpsIoConnect then gives it the bus handlers). 0, or 1 (nothing
// mapped) when the block cannot be allocated.
int CpsMapMemory();
// Frees the block. Always 0.
int CpsRamFree();
// Maps object bank 0 or 1 for the 68000 (CPS2 only; a no-op elsewhere and
// when the bank is already mapped). Needs the open CPU.
void CpsObjBankSelect(int nBank);
// After a state load: maps the object bank the state holds (CPS2), the
// map showing nBankBefore until then.
void CpsObjBankRemap(int nBankBefore);
// The 68000's RESET instruction resets the sound CPU.
int CpsOnReset68k();

// The RAM areas of the volatile pass.
int CpsScanRam();

// The 16-bit word at offset r of CpsReg (as the 68000 wrote it).
uint16_t CpsRegWord(int r);
void CpsSetRegWord(int r, uint16_t w);
