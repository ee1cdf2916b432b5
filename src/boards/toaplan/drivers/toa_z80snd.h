// The memory-mapped sound board of Mahou Daisakusen, Shippu Mahou
// Daisakusen and Battle Garegga: a Z80 with its RAM at C000-DFFF, the YM2151
// at E000/E001 and the OKIM6295 at E004, the rest of E000-E0FF left to the
// board's own handlers.
#pragma once

#include <cstdint>

// The shared ports; anything else reads 0 and ignores writes.
uint8_t ToaSoundBoardRead(uint16_t a);
void ToaSoundBoardWrite(uint16_t a, uint8_t v);

// Maps the RAM at C000-DFFF, hands E000-E0FF reads and writes to the
// handlers and closes the map (the board maps its ROM before).
void ToaSoundBoardMapDone(uint8_t* pRam);
