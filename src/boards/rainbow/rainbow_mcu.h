// The board's microcontroller, simulated: it shares eight 1 KB banks of RAM
// with the 68000 and, once a frame, answers the requests the game leaves in
// them (round data, world data, a random pattern) by copying rows of its
// tables into the banks and marking the request served (0xFF). It also copies
// the four composed input bytes into bank 0 every frame.
//
// The microcontroller's own tables are the game's data and are not built in:
// the table set starts empty, and a request whose row the set lacks is left
// unanswered. Tests install tables of their own through RainbowMcuSetTables.
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr int RainbowMcuBankCount = 8;
inline constexpr int RainbowMcuBankLen = 1024;

// Sizes of the tables' rows, as the game reads them.
inline constexpr int RainbowRoundHeaderLen = 321;
inline constexpr int RainbowRoundMapLen = 98;
inline constexpr int RainbowWorldDataLen = 320;
inline constexpr int RainbowRoundCount = 50;
inline constexpr int RainbowWorldCount = 10;
inline constexpr int RainbowRandomRows = 15;
inline constexpr std::array<int, RainbowWorldCount> RainbowWorld4Lens{136, 104, 142, 192, 182, 148, 152, 138, 158, 224};
inline constexpr std::array<int, RainbowWorldCount> RainbowWorld5Lens{204, 144, 168, 192, 144, 144, 168, 168, 192, 192};
inline constexpr std::array<int, RainbowWorldCount> RainbowWorld7Lens{14, 6, 7, 8, 6, 6, 7, 7, 8, 8};

// One table set. A round request is answered only when the header, the map
// and row r of both round tables are present; a world request only when the
// world data and row w of the three world tables are; a random request
// always (its row bytes only when the pattern table has rows).
struct RainbowMcuTables {
  std::span<const uint8_t> RoundHeader;                 // 321 bytes, to bank 1 from byte 0
  std::span<const uint8_t> RoundMap;                    // 98 bytes, to bank 2 from byte 0
  std::span<const uint8_t> WorldData;                   // 320 bytes, to bank 6 from byte 2
  std::span<const std::array<uint8_t, 2>> RoundWords;   // per round, to bank 1 bytes 1-2
  std::span<const uint32_t> RoundValues;                // per round, to bank 1 0x142-0x145, MSB first
  std::span<const std::span<const uint8_t>> World4;     // per world, to bank 4 from byte 2
  std::span<const std::span<const uint8_t>> World5;     // per world, to bank 5 from byte 2
  std::span<const std::span<const uint8_t>> World7;     // per world, to bank 7 from byte 2
  std::span<const std::array<uint8_t, 6>> RandomRows;   // to bank 1 even bytes 0x14A-0x154
};

// The set in use (NULL: the empty set). The caller keeps the tables alive.
void RainbowMcuSetTables(const RainbowMcuTables* pTables);

// Allocates the banks (0xFF), shows bank 0 and seeds the random generator.
int RainbowMcuStart();
void RainbowMcuStop();
void RainbowMcuBank(uint8_t nByte);
void RainbowMcuWrite(uint32_t nOffset, uint8_t nByte);
uint8_t RainbowMcuRead(uint32_t nOffset);
uint8_t RainbowMcuStatus();
// The per-frame service; pInputs are the four composed input bytes.
void RainbowMcuFrame(const uint8_t* pInputs);
void RainbowMcuScan(int nAction);

// Open to tests: bank n (NULL before the start) and the shown bank.
uint8_t* RainbowMcuBankData(int n);
extern uint32_t nRainbowMcuCurrentBank;
extern uint32_t nRainbowMcuRandom;  // the generator's state
