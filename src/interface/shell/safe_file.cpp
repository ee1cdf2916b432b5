/*
 * Fills a temporary file beside the target and renames it over the target only after writing,
 * flushing, syncing and closing have all succeeded.
 */
#include "interface/shell/safe_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

int SafeWriteFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  const std::string temp = path + ".new" + std::to_string(static_cast<long>(getpid()));
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return 1;
  bool ok = write(f);
  // ok stands last in each condition so that the later steps run even after a failure and the
  // stream is closed.
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return 0;
  std::remove(temp.c_str());
  return 1;
}

int SafeWriteFile(const std::string& path, const std::string& bytes) {
  return SafeWriteFileWith(path, [&](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}
