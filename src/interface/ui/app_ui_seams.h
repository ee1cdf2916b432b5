// What the program's window adds to the shell beside its host table
// (interface/ui/app_media_sdl.cpp), installed at start-up.
#pragma once

// Registers the closing of a game's dialogs with game stop, and installs
// the snapshot and the lobby.
void UiInstallSeams();
