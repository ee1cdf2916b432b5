// The RGB mask patterns of the enhanced output, built into the program and
// written into the data folder's "pattern" folder, where the output reads
// them (the table is written by tools/patterns/make_patterns.py).
#pragma once

#include <cstddef>
#include <cstdint>

struct AppPatternFile {
  const char* szName;  // file name, its size W x H at the start
  const uint8_t* pData;  // W x H pixels of red, green, blue, flag
  std::size_t nLen;      // W x H x 4
};

inline constexpr int AppPatternCount = 10;
extern const AppPatternFile AppPatternFiles[AppPatternCount];

// Makes the "pattern" folder in the data folder and writes every pattern
// file that is not there yet; a file of the same name the user put there is
// kept as it is. 0, or 1 when the folder or a file could not be made.
int AppInstallPatterns();
