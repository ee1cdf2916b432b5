// printf formats into a std::string of any length: the report texts, the
// data files and the settings files are built with them.
#pragma once

#include <cstdarg>
#include <string>

// Appends the formatted text to out; nothing for an empty result. Throws
// std::bad_alloc when out cannot grow.
void TextAppendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void TextAppendv(std::string& out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
