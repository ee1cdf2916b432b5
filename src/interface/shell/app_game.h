// Starting and stopping a game: the candidate archives, the ROM-set check
// and its report, the driver's init, the bindings and per-game settings, the
// automatic state and cheats, and the media objects made again for the
// game's frame rate. (bGameLoaded is the media layer's view of the shell,
// interface/media/media_shell.h.)
#pragma once

#include <cstdint>

// The automatic state was loaded when this game started, so it is saved
// when the game stops.
extern uint8_t bAutoStateLoaded;

// Starts driver (a list index); extras non-zero also loads its automatic
// state and cheats. 0 when the game runs; 1 when the driver failed to start
// (no game is then loaded) or video failed to start (the game stays loaded).
int AppStartGame(int driver, int extras);
// Stops the running game, if any, saving what belongs to it. Returns 0.
int AppStopGame();
// Shows "No sound" over a running game when no audio device is open.
void AppSayIfSilent();
// Checks and initialises nEmuActiveDriver; 1 when its init failed, else 0.
int AppInitGameDriver();
// Whether driver's set could start: false when none of its archives opens or
// an essential ROM is missing from them. Touches neither the running game nor
// the selection; shows nothing.
bool AppGameRomsPresent(int driver);
