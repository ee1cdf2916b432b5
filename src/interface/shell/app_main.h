// The program from start to end: start-up in its fixed order, the main loop,
// and shut-down in its fixed order.
#pragma once

// The whole run: argv[0] names the program (its base name names the
// settings files), the other arguments form the command line. Returns the
// program's exit code, nAppExitCode.
int AppRun(int argc, const char* const* argv);

// The two halves of AppRun around the main loop. AppStartUp returns 1 when
// the command line asks the program to end at once.
int AppStartUp(int argc, const char* const* argv);
int AppShutDown();

// Registers the features that act when a game starts or stops (the
// automatic state, cheats, netplay) with game start and stop; start-up does
// this before the first game.
void AppInstallGameFeatures();
