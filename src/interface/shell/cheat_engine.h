// Cheats: byte patches of the emulated 68000s' memory, read per game from
// "cheat/<short name>.ini". Each cheat has up to 192 numbered options of up
// to 64 byte writes; selecting an option writes its bytes once, or flags them
// to be written again before every frame, and first puts back the bytes the
// cheat's previous option overwrote.
#pragma once

#include <cstdint>

inline constexpr int CheatOptionCount = 192;
inline constexpr int CheatEntryCount = 64;
inline constexpr int CheatNameLen = 128;

// Cheat types.
inline constexpr int32_t CheatContinuous = 0;  // written before every frame while selected
inline constexpr int32_t CheatAction = 1;      // written each time it is chosen, not remembered
inline constexpr int32_t CheatOneShot = 2;     // written once when selected

// Cheat states.
inline constexpr int32_t CheatStateLoaded = -1;  // nothing applied yet
inline constexpr int32_t CheatStateOnce = 1;
inline constexpr int32_t CheatStateContinuous = 2;

struct CheatEntry {
  int32_t nCpu = 0;       // which emulated 68000 (0 the main CPU)
  uint32_t nAddress = 0;  // 68000 address; 0 ends an option's entries
  int32_t nValue = 0;     // its low byte is written
  int32_t nOriginal = 0;  // the byte found at the address when the option was last applied
};

struct CheatOption {
  char szName[CheatNameLen] = {};
  CheatEntry entries[CheatEntryCount + 1] = {};  // the last one always ends the list
};

struct CheatRecord {
  CheatRecord* pNext = nullptr;
  CheatRecord* pPrev = nullptr;
  int32_t nType = CheatContinuous;
  int32_t nStatus = CheatStateLoaded;
  int32_t nCurrent = 0;
  int32_t nDefault = 0;
  char szName[CheatNameLen] = {};
  CheatOption* pOption[CheatOptionCount] = {};
};

extern CheatRecord* pCheatList;
// Cheats may be selected and are written (clear while a netplay game runs).
extern int32_t bCheatsPermitted;
// Some cheat is written before every frame.
extern int32_t bCheatContinuous;

// Installs the engine as the core's cheat services (start, frame, stop).
void CheatInstallServices();

// 0 when done (also when the option is already the current one); 1 when
// cheats are not permitted, the option is outside 0..191 or the cheat does
// not exist. option -1 is the cheat's default.
int CheatSelectOption(int cheat, int option);
int CheatUpdateActiveFlag();
// The core's three cheat services (core/cheat.h forwards CheatReapply,
// CheatClear and CheatFreeList to them once CheatInstallServices ran).
// Writes every continuous cheat's bytes again.
int CheatShellReapply();
// Frees the list and clears bCheatContinuous.
int CheatShellClear();
// Frees the list.
void CheatShellFreeList();

// The list as an array walk: the cheat with index n, or null.
CheatRecord* CheatAt(int n);
int CheatCount();
// Appends a fresh cheat to the list: type 0, loaded, option 0. Null when
// out of memory.
CheatRecord* CheatAppend(const char* name);
