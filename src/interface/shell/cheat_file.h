// Cheat files: "cheat/<name>.ini" in the data folder, read line by line into
// the cheat list.
//
//   include "common"                 the lines of cheat/common.ini, read here
//   cheat "Infinite lives"           a new cheat (type 0, default option 0)
//   type 2                           the current cheat's type
//   default 1                        its default option
//   1 "On", 0, 0xFF8123, 0x09        option 1: entries of CPU, address, value
//
// Numbers take C's automatic base (decimal, 0x hexadecimal, leading-zero
// octal); anything else is a comment. An include names a base name only, nests
// at most 8 deep below the game's file and is skipped while the same file is
// being read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr int CheatIncludeDepth = 8;
// A larger file is refused whole.
inline constexpr std::size_t CheatFileMaxBytes = 16u << 20;

// Where the parser says why it skipped a line (standard error by default).
extern void (*pCheatFileMessage)(const char* text);

// The host path of the cheat file named name.
std::string CheatFilePath(const std::string& name);
// True when name may name a cheat file: not empty, no folder separator, not
// "." or "..".
bool CheatFileNameOk(const char* name);
// Reads the cheat file named name into the list; 1 when it cannot be read.
int CheatParseFile(const std::string& name);
// Reads text as the contents of the cheat file named name.
void CheatParseText(std::string_view text, const std::string& name);

// Reads the running game's cheat file into the list; 1 when there is no
// file, else selects every cheat's default option in list order (stopping at
// the first that fails) and returns 0.
int CheatLoadGameFile();
// Registers the cheats with game start: a game started with its extras,
// outside netplay, loads its cheat file.
void CheatInstallGameHook();

