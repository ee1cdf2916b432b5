// The CPS1 sound board: a Z80 running the sound program, a YM2151 and an
// OKIM6295 reading the CPS OKIM6295 samples. The 68000 reaches it only through
// the two one-byte latches PsndCode (sound command) and PsndFade (fade value).
//
//   PsndBoardStart()          from the engine's start (1: no usable program)
//   PsndBoardRun(start, end)  after each 68000 slice: the frame part from
//                             start to end, in 1/1024 of a frame
//   PsndBoardScan(action)     state areas (read and write bits only)
//   PsndBoardStop()           from the engine's stop
//
// Sound-CPU map: 0x0000-0x7FFF program; 0x8000-0xBFFF the 16 KB bank window;
// 0xD000-0xD7FF RAM; handlers at 0xF000 (YM2151 register), 0xF001 (YM2151
// data and status), 0xF002 (OKIM6295), 0xF004 (bank), 0xF008 (command),
// 0xF00A (fade); fetches at 0xC000-0xCFFF and 0xD800-0xFFFF read the program
// from offset 0. With bCpsQuirkKodb the registers sit at 0xE000, 0xE001,
// 0xE400 and 0xE800 instead, without bank and fade.
#pragma once

#include <cstdint>

inline constexpr int32_t nPsndZ80Cycles = 66666;  // sound-CPU cycles per frame
inline constexpr int32_t PsndYM2151Clock = 3579540;

// Distance between sound-CPU interrupts in 1/1024 frame: 245, 122 with
// bCpsFastSoundIrq, 0 while stopped.
extern int32_t nPsndIrqPeriod;
extern uint8_t PsndCode;
extern uint8_t PsndFade;
// 1 when the YM2151, the OKIM6295 and the FM buffer were started.
extern int32_t bPsndChipsReady;

int PsndBoardStart();
int PsndBoardStop();
int PsndBoardRun(int nStart, int nEnd);
int PsndBoardScan(int nAction);

// The sound CPU's handlers (normal and bCpsQuirkKodb), open to tests.
uint8_t PsndZ80Read(uint16_t nAddress);
void PsndZ80Write(uint16_t nAddress, uint8_t nValue);
uint8_t PsndZ80ReadAlt(uint16_t nAddress);
void PsndZ80WriteAlt(uint16_t nAddress, uint8_t nValue);

// The bank number and the last value written to each YM2151 register.
int32_t PsndZBank();
const uint8_t* PsndFmRegs();
