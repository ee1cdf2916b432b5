// The application .ini: every setting of the program under its variable's
// name, one key and value per line, read at start-up and written at the end.
#pragma once

#include <string>

// The file's host path: "cfg/<base>.ini" in the data folder.
std::string CfgAppIniPath();

// Reads the file: 0 when read, 1 when it cannot be opened (nothing changes).
int CfgReadAppIni();
// Writes the file with the current values: 0 when written; 1 while
// bEscQuits is set (a game named on the command line keeps its overrides out
// of the file) or when it cannot be written (an old file then stays whole).
int CfgWriteAppIni();
// The file's text as CfgWriteAppIni writes it.
std::string CfgAppIniText();
// Whether the current settings differ from the file's text as it was last
// read or written; the first call before either takes the current settings
// as the file's and says false.
bool CfgAppIniChanged();
