// The program's texts from driver, DIP, cheat, preset and settings data keep
// their single-byte characters (Latin-1), as the files hold them; Dear ImGui
// and the window title show UTF-8. This is the one conversion between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A single-byte text as UTF-8, up to its first NUL.
std::string Latin1ToUtf8(std::string_view latin1);
// The character that starts at s in a UTF-8 text (not at its NUL), moving s
// past it; a cut sequence gives the bits it holds.
uint32_t Utf8Next(const char*& s);
// A UTF-8 text back to single bytes (characters beyond 0xFF become "?"), cut
// to size - 1 bytes and the NUL.
void Utf8ToLatin1(const char* utf8, char* out, std::size_t size);
