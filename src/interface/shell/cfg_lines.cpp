#include "interface/shell/cfg_lines.h"

#include <cstddef>
#include <cstring>

const char* CfgMatchKey(const char* line, const char* key) {
  if (!line || !key) return nullptr;
  while (*line == ' ' || *line == '\t') ++line;
  const std::size_t n = std::strlen(key);
  if (std::strncmp(line, key, n) != 0) return nullptr;
  return line + n;
}

int CfgQuotedString(const char** out, const char** rest, const char* text) {
  static char buffer[128];
  if (!text) return 1;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text != '"') return 1;
  ++text;
  std::size_t n = 0;
  while (text[n] && text[n] != '"' && n < sizeof(buffer) - 1) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  const char* after = text + n;
  // Past the closing quote when the copy ends at it (a name of the full
  // length included).
  if (*after == '"') ++after;
  if (out) *out = buffer;
  if (rest) *rest = after;
  return 0;
}
