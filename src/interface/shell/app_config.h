// The application settings of the shell's later parts (game select, menus,
// states, bindings), kept here until those parts hold them; every one is a
// key of the application .ini.
#pragma once

#include <cstdint>

inline constexpr int AppRomPathCount = 4;
inline constexpr int AppRomPathLen = 260;  // at most 259 characters and the NUL
inline constexpr int AppPlayerCount = 4;

// The four folders searched for ROM archives, each ending in a separator
// (or empty).
extern char szAppRomPaths[AppRomPathCount][AppRomPathLen];
// The game-select filter "Show Available Only".
extern int32_t bAvbOnly;
// Which systems the game-select dialog shows, and whether it shows clones.
extern int32_t nLoadMenuShowX;
extern int32_t bLoadMenuAutoExpand;
// The menu is modeless.
extern int32_t bModelessMenu;
// States load and save all RAM.
extern int32_t bDrvSaveAll;
// Pause when the program loses the focus.
extern int32_t bAutoPause;
// Save each game's inputs in its per-game file.
extern int32_t bSaveInputs;
// Per player: the default input configuration and its preset file.
extern int32_t nPlayerDefaultControls[AppPlayerCount];
extern char szPlayerDefaultIni[AppPlayerCount][AppRomPathLen];
