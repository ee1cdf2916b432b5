/*
 * Converts text between Latin-1 and UTF-8, one character at a time.
 */
#include "interface/media/latin1_text.h"

std::string Latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) break;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // A code of 0x80 or more takes two bytes: 0xE9 becomes 0xC3 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

uint32_t Utf8Next(const char*& s) {
  const auto c = static_cast<unsigned char>(*s);
  uint32_t code = c;
  int extra = 0;
  if (c >= 0xF0) code = c & 0x07, extra = 3;
  else if (c >= 0xE0) code = c & 0x0F, extra = 2;
  else if (c >= 0xC0) code = c & 0x1F, extra = 1;
  ++s;
  // The terminating NUL is no continuation byte, so a cut sequence stops here without running past
  // the text.
  for (; extra > 0 && (static_cast<unsigned char>(*s) & 0xC0) == 0x80; --extra, ++s) {
    code = code << 6 | (static_cast<unsigned char>(*s) & 0x3F);
  }
  return code;
}

void Utf8ToLatin1(const char* s, char* out, std::size_t size) {
  std::size_t n = 0;
  // One byte stays reserved for the NUL; with size 0 nothing is written.
  while (s && *s && n + 1 < size) {
    const uint32_t code = Utf8Next(s);
    out[n++] = static_cast<char>(code <= 0xFF ? code : '?');
  }
  if (size) out[n] = '\0';
}
