// The application .ini: every setting of the program under its variable's
// name, one key and value per line, read at start-up and written at the end;
// and the two line helpers that every text file of the program shares.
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

// Skips blanks and tabs at the start of line, then compares key with the
// line's next characters; the position right after the key, or null when it
// does not match or either argument is null.
const char* CfgMatchKey(const char* line, const char* key);
// Skips blanks and tabs; 1 (outputs untouched) unless a double quote comes
// next. Otherwise copies what follows, up to the closing quote or the end of
// text and at most 127 characters, into one static buffer (overwritten by the
// next call), stores it in *out and in *rest the position after the closing
// quote (or after the last character copied), each when not null; returns 0.
int CfgQuotedString(const char** out, const char** rest, const char* text);
