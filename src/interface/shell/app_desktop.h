// The program's place on the desktop: the file types of states and
// recordings, and the keyboard's lock keys.
#pragma once

#include <string>

// NumLock does not change what the keys give here, so it is left alone:
// returns false (as if it was off).
bool AppForceNumLock(bool on);

// Writes (non-zero) or removes (zero) the desktop entry and the MIME types
// of ".zs" states and ".zr" recordings in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), and tells xdg-mime when it is
// installed. 0, or 1 when a file could not be written.
int AppRegisterFileTypes(int reg);
// The desktop entry's and the MIME package's host paths.
std::string AppDesktopEntryPath();
std::string AppMimePackagePath();
