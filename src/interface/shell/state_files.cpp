#include "interface/shell/state_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "interface/shell/app_start.h"
#include "interface/shell/state_chunk.h"

namespace {

constexpr char kFileMagic[4] = {'Z', 'V', '1', ' '};

}  // namespace

int StateSaveFile(const std::string& path, int all) {
  if (StateMeasureAreas(all).total <= 0) return 0;
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  const std::string temp = path + ".new" + std::to_string(static_cast<long>(getpid()));
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return 1;
  bool ok = std::fwrite(kFileMagic, 1, 4, f) == 4;
  ok = ok && StateWriteChunk(f, StateHere, all) >= 0;
  ok = ok && std::fflush(f) == 0;
  ok = ok && fsync(fileno(f)) == 0;
  ok = (std::fclose(f) == 0) && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return 0;
  std::remove(temp.c_str());
  return 1;
}

int StateLoadFile(const std::string& path, int all, bool sameGameOnly) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 1;
  char magic[4];
  int result = 2;
  if (std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, kFileMagic, 4) == 0) {
    result = -StateReadChunk(f, StateHere, all, sameGameOnly);
  }
  std::fclose(f);
  return result;
}

int StateLoadNamedFile(const char* name, int all) { return name ? StateLoadFile(AppHomePath(name), all) : 1; }
