// The command line: a game's short name, a ".zs" state or a ".zr"
// recording, then "-w" (windowed), "-a" (arcade resolution) or "-r" with a
// display mode ("-r 800 x 600 x 32").
#pragma once

#include <string>

// The first word of a command line (quoted words may hold blanks; a quote
// that is never closed gives an empty word and an empty rest), and in *rest
// what follows it.
std::string AppFirstWord(const std::string& line, std::string* rest);

// Acts on szCommandLine; 1 when the program must end at once, else 0.
int AppParseCommandLine();
