// The two line helpers that every text file of the program shares: a key at
// the start of a line, and a quoted string.
#pragma once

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
