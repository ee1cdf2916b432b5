// The save-state chunk: the running game's state areas, named by game and
// program versions, deflated into one block that a state file or an input
// recording holds, and read back into the running game (starting the
// chunk's game first when another one runs).
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/emu.h"

// The automatic state was loaded when this game started, so it is saved
// when the game stops (a chunk of another game that starts it keeps the
// running game's flag when the chunk is refused).
extern uint8_t bAutoStateLoaded;

// File positions of the chunk calls: 0 or more an absolute offset.
inline constexpr long StateHere = -1;  // the current position
inline constexpr long StateEnd = -2;   // the end of the file

inline constexpr int StateChunkHeaderLen = 72;  // magic, length word and the 64 bytes they count
inline constexpr int StateNameLen = 32;

// Writes one chunk of the running game at pos and leaves the file after it.
// all non-zero includes the running state, else only the battery-backed part.
// Returns the chunk length word's value, or -1 when no game runs, f is NULL,
// the game offers no bytes, or deflating or writing failed.
int StateWriteChunk(std::FILE* f, long pos, int all);

// Reads one chunk at pos into the running game and leaves the file after it.
// 0, or -1 any other failure, -2 wrong magic, -3 the chunk's game is not in
// the driver list (or, with sameGameOnly, is not the running game), -4 the
// state is too old for the driver, -5 the program is too old for the state,
// -6 the chunk's game cannot start (its set's archives or essential ROMs are
// missing). A chunk that is damaged or does not fit the driver changes
// nothing. A chunk of another game is checked whole before that game is
// started in place of the running one; when it then does not fit the
// started game, the previous game is started again and put back where it
// was (a box says so when that cannot be done).
int StateReadChunk(std::FILE* f, long pos, int all, bool sameGameOnly = false);

// The number of bytes the running driver offers on the battery-backed pass
// (and the running-state pass when all is set), and the oldest program
// version whose states match them.
struct StateMeasure {
  int64_t total = 0;
  int32_t minBattery = 0;
  int32_t minWhole = 0;
};
StateMeasure StateMeasureAreas(int all);

// The area hooks.
int StateMeasureArea(EmuArea* pa);
int StateDeflateArea(EmuArea* pa);
int StateInflateArea(EmuArea* pa);
