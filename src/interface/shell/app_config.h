// The application settings these modules read. The rest of the settings file
// joins them here.
#pragma once

#include <cstdint>

inline constexpr int AppRomPathCount = 4;
inline constexpr int AppRomPathLen = 260;  // at most 259 characters and the NUL

// The four folders searched for ROM archives, each ending in a separator
// (or empty).
extern char szAppRomPaths[AppRomPathCount][AppRomPathLen];
// The game-select filter "Show Available Only".
extern int32_t bAvbOnly;
