// Save-state files (".zs"): the file magic "ZV1 " and one state chunk.
#pragma once

#include <string>

// Writes the running game's state to path (a host path); all non-zero
// includes the running state. The file is written beside the path and then
// renamed over it, so a failure leaves an older file whole. 0 on success
// (also when the game offers nothing to save: no file is made), 1 on failure.
int StateSaveFile(const std::string& path, int all);

// Loads a state file: 0, 1 when it cannot be opened, 2 when it does not
// begin with "ZV1 ", else the chunk reader's code made positive (6: the
// state's game cannot start for want of its ROMs). With sameGameOnly a state
// of another game than the running one gives 3.
int StateLoadFile(const std::string& path, int all, bool sameGameOnly = false);

// StateLoadFile for a name as the program's files and command line give it
// (inside the data folder unless absolute).
int StateLoadNamedFile(const char* name, int all);
