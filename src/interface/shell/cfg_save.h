// Settings reach their files when they change, not only at exit: the
// application .ini and the running game's per-game file are written again,
// through the safe-file writer, whenever their text differs from what was
// last read or written, so a crash or a kill loses nothing the user set.
#pragma once

// Writes whichever of the two files has changed: the application .ini
// (unless bEscQuits keeps the command line's overrides out of it) and, with
// bSaveInputs, the running game's per-game file. A game newly started sets
// the text its file is compared with. 0, or 1 when a file could not be
// written (it is tried again on the next call).
int CfgSaveChanged();
