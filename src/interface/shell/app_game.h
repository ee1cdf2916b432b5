// Starting and stopping a game: the candidate archives, the ROM-set check
// and its report, the driver's init, the bindings and per-game settings, the
// media objects made again for the game's frame rate, and the features that
// act when a game starts or stops (the automatic state, cheats, netplay, the
// dialogs of a game), which register their hooks here. (bGameLoaded is the
// media layer's view of the shell, interface/media/media_shell.h.)
#pragma once

#include <cstdint>

// What one feature does when a game has started (its bindings and per-game
// file read; extras as AppStartGame had it) and when the running game stops
// (before its per-game file is written; also when no game runs). Either may
// be null.
struct AppGameHook {
  void (*pStarted)(int extras);
  void (*pStopping)();
};
// Registers a feature's hook; the hooks run in the order they were
// registered, and one already registered is not added again.
void AppAddGameHook(const AppGameHook* hook);
// Forgets every hook (for tests).
void AppClearGameHooks();

// Starts driver (a list index); extras non-zero lets the features load what
// belongs to the game beside it (its automatic state and cheats). 0 when the
// game runs; 1 when the driver failed to start (no game is then loaded) or
// video failed to start (the game stays loaded).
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
