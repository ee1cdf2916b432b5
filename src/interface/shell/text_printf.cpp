#include "interface/shell/text_printf.h"

#include <cstdio>

void TextAppendv(std::string& out, const char* format, va_list args) {
  va_list probe;
  va_copy(probe, args);
  const int len = std::vsnprintf(nullptr, 0, format, probe);
  va_end(probe);
  if (len <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(len));  // out is unchanged when this throws
  // The terminating NUL goes over the string's own.
  std::vsnprintf(out.data() + at, static_cast<std::size_t>(len) + 1, format, args);
}

void TextAppendf(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    TextAppendv(out, format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}
