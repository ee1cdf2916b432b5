/*
 * Writes the built-in pattern files into the data folder's "pattern" folder, leaving alone names
 * that already exist there.
 */
#include "interface/shell/app_patterns.h"

#include <filesystem>
#include <string>

#include "interface/shell/app_paths.h"
#include "interface/shell/safe_file.h"

int AppInstallPatterns() {
  std::error_code ec;
  const std::string folder = AppHomePath("pattern");
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return 1;
  int result = 0;
  for (const AppPatternFile& p : AppPatternFiles) {
    const std::string path = folder + "/" + p.szName;
    // Anything of that name, even a broken link, is the user's.
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) continue;
    // Built from pointer and length, so zero bytes in the data are kept.
    const std::string bytes(reinterpret_cast<const char*>(p.pData), p.nLen);
    // A failed write is reported at the end, after the remaining files have been tried.
    if (SafeWriteFile(path, bytes) != 0) result = 1;
  }
  return result;
}
