/*
 * Works out where the program's files live and makes those folders. AppSetHomeFolder must run
 * early: it records the start folder before changing directory, and user-given paths are later
 * resolved against that record. Paths from the program's own settings go through AppHomePath to
 * the data folder instead.
 */
#include "interface/shell/app_paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Holds 32 characters and the terminator; the default stays when the program path yields no name.
char szExeBaseName[33] = "zorvane";

namespace {

constexpr const char* kDataFolders[] = {"roms", "cfg", "state", "cheat", "previews", "replay", "sshots", "wav"};

// The folder the program was started from, taken before it changes into the
// data folder.
std::string StartFolder;

}  // namespace

std::string AppProgramPath() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("zorvane") : p.string();
}

std::string AppStartFolder() {
  // Cached at the first call, because the working directory changes later.
  if (StartFolder.empty()) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    StartFolder = ec ? std::string(1, '/') : here.string();
  }
  return StartFolder;
}

std::string AppUserPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(AppStartFolder()) / path).string();
}

std::string AppHomeFolder() {
  const char* home = std::getenv("ZORVANE_HOME");
  // An empty variable counts as unset, and a relative value is taken from the start folder.
  if (home && *home) return AppUserPath(home);
  std::string folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) {
    folder.append(xdg).append("/zorvane");
  } else {
    const char* user = std::getenv("HOME");
    folder.append(user && *user ? user : ".").append("/.local/share/zorvane");
  }
  return AppUserPath(folder);
}

std::string AppHomePath(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  // Tested after the separators are changed, so "\roms" also counts as absolute.
  if (!p.empty() && p.front() == '/') return p;
  std::string base = AppHomeFolder();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + p;
}

int AppSetHomeFolder(const char* programPath) {
  std::string path = programPath ? programPath : "";
  const std::size_t slash = path.find_last_of("/\\");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // The length cut comes before the cut at the dot: "/opt/game.v2.bin" gives "game", while
  // ".hidden" gives nothing and keeps the old name.
  base = base.substr(0, 32);
  base = base.substr(0, base.find('.'));
  if (!base.empty()) std::snprintf(szExeBaseName, sizeof(szExeBaseName), "%s", base.c_str());
  AppStartFolder();
  std::error_code ec;
  const std::string home = AppHomeFolder();
  std::filesystem::create_directories(home, ec);
  if (ec || chdir(home.c_str()) != 0) return 1;
  return 0;
}

int AppMakeDataFolders() {
  int result = 0;
  for (const char* folder : kDataFolders) {
    std::error_code ec;
    const std::string path = AppHomePath(folder);
    std::filesystem::create_directories(path, ec);
    // Checks the outcome rather than the error code, so an existing folder passes; one failure
    // does not stop the others.
    if (!std::filesystem::is_directory(path, ec)) result = 1;
  }
  return result;
}

