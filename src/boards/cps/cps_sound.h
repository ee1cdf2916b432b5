// The sound boards as the rest of the engine sees them: the entry points the
// engine's start, stop, frame loops and state scan call, and the two command
// latches of the CPS1 sound board that the 68000 writes through the I/O
// space. The boards themselves live in sound/.
//
//   CPS1 and CPS Changer without bCpsQsndBoard   Psnd (sound CPU, YM2151, OKIM6295)
//   CPS2, and CPS1 with bCpsQsndBoard            Qsnd (sound CPU, QSound chip)
//
// Frame positions are in 1/1024 of a frame; a frame's runs cover 0 to 1024
// exactly once.
#pragma once

#include <cstdint>

// 0, or 1 when the sound CPU cannot be set up.
int PsndBoardStart();
int PsndBoardStop();
// Produces the part of the frame from nStart to nEnd (0 <= start <= end <= 1024).
int PsndBoardRun(int nStart, int nEnd);
// Offers the board's state areas (only the read and write bits matter).
int PsndBoardScan(int nAction);

int QsndBoardStart();
int QsndBoardStop();
int QsndBoardRun(int nStart, int nEnd);
int QsndBoardScan(int nAction);

// The CPS1 sound board's latches: the sound command and the fade value.
extern uint8_t PsndCode;
extern uint8_t PsndFade;
