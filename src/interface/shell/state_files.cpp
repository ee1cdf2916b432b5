/*
 * Wraps a state chunk in a file: saving puts a four-byte magic in front of it, and loading hands
 * the rest to the chunk reader once that magic matches.
 */
#include "interface/shell/state_files.h"

#include <cstdio>
#include <cstring>


#include "interface/shell/app_paths.h"
#include "interface/shell/safe_file.h"
#include "interface/shell/state_chunk.h"

namespace {

constexpr char kFileMagic[4] = {'Z', 'V', '1', ' '};

}  // namespace

int StateSaveFile(const std::string& path, int all) {
  if (StateMeasureAreas(all).total <= 0) return 0;
  return SafeWriteFileWith(path, [all](std::FILE* f) {
    return std::fwrite(kFileMagic, 1, 4, f) == 4 && StateWriteChunk(f, StateHere, all) >= 0;
  });
}

int StateLoadFile(const std::string& path, int all, bool sameGameOnly) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 1;
  char magic[4];
  // Stays 2 when the file is shorter than four bytes or its magic differs; a chunk result of -3
  // leaves as 3.
  int result = 2;
  if (std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, kFileMagic, 4) == 0) {
    result = -StateReadChunk(f, StateHere, all, sameGameOnly);
  }
  std::fclose(f);
  return result;
}

int StateLoadNamedFile(const char* name, int all) { return name ? StateLoadFile(AppHomePath(name), all) : 1; }
