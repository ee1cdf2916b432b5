// The QSound-style sound board of CPS2 and of the CPS1 boards with
// bCpsQsndBoard: a Z80 and the QSound chip. The 68000 and the Z80 share two
// 4 KB RAM areas of the engine's RAM block, pCpsZRamC0 (Z80 0xC000-0xCFFF)
// and pCpsZRamF0 (Z80 0xF000-0xFFFF).
//
//   QsndBoardStart()          from the engine's start (1: no usable program)
//   QsndBoardRun(start, end)  the frame part from start to end, 1/1024 frame
//   QsndBoardScan(action)     state areas (read and write bits only)
//   QsndBoardStop()           from the engine's stop
//
// Program images: on CPS2 pCpsSoundProgram as loaded. On QSound CPS1 the
// decoder has left the opcode image at pCpsSoundProgram and the data image at
// pCpsSoundProgram - nCpsSoundProgramSize / 2; opcodes are fetched from the
// one and operands and data read from the other.
//
// Sound-CPU map: 0x0000-0x7FFF program; 0x8000-0xBFFF the 16 KB bank window;
// shared RAM at 0xC000 and 0xF000; handlers at 0xD000-0xEFFF: 0xD000 and
// 0xD001 the data bytes, 0xD002 the QSound register to write, 0xD003 the
// bank, 0xD007 reads 0x80 (ready). Fetches at 0xD000-0xEFFF read the program
// from offset 0.
#pragma once

#include <cstdint>

// The shared RAM areas belong to the engine's RAM block.
#include "boards/cps/cps_mem.h"

inline constexpr int32_t nQsndIrqPeriod = 242;  // 1/1024 frame between interrupts

// Sound-CPU cycles per frame: 100000 on QSound CPS1, 133333 on CPS2.
extern int32_t nQsndZ80Cycles;

int QsndBoardStart();
int QsndBoardStop();
int QsndBoardRun(int nStart, int nEnd);
int QsndBoardScan(int nAction);

// The sound CPU's handlers, open to tests.
uint8_t QsndZ80Read(uint16_t nAddress);
void QsndZ80Write(uint16_t nAddress, uint8_t nValue);
uint8_t QsndZ80In(uint16_t nPort);
void QsndZ80Out(uint16_t nPort, uint8_t nValue);

int32_t QsndZBank();
