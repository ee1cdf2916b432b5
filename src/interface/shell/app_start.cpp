#include "interface/shell/app_start.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/emu.h"
#include "interface/shell/app_media.h"
#include "interface/shell/app_seams.h"
#include "interface/shell/safe_file.h"

char szVersionText[16] = "";
char szExeBaseName[33] = "zorvane";
std::string szCommandLine;
int32_t bEscQuits = 0;
int32_t nAppExitCode = 0;
int32_t nAppThreadPriority = 0;
int32_t bAlwaysProcessKeyboardInput = 0;
void (*pAppAlertHook)(const char* caption, const char* text, int warning) = nullptr;

namespace {

constexpr const char* kDataFolders[] = {"roms", "cfg", "state", "cheat", "previews", "replay", "sshots", "wav"};

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return xdg;
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : ".") + "/.local/share";
}

bool HaveXdgMime() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/xdg-mime").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs xdg-mime with the given arguments (quoted), its output discarded.
void XdgMime(const std::string& args) {
  const std::string command = "xdg-mime " + args + " >/dev/null 2>&1";
  [[maybe_unused]] const int rc = std::system(command.c_str());
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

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

void AppBuildVersionText() {
  const uint32_t v = nEmuVersion;
  if (v & 0xFF) {
    std::snprintf(szVersionText, sizeof(szVersionText), "%x.%x.%x.%x", v >> 20, (v >> 16) & 0xF, (v >> 8) & 0xFF,
                  v & 0xFF);
  } else {
    std::snprintf(szVersionText, sizeof(szVersionText), "%x.%x.%x", v >> 20, (v >> 16) & 0xF, (v >> 8) & 0xFF);
  }
}

std::string AppHomeFolder() {
  const char* home = std::getenv("ZORVANE_HOME");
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
  if (!p.empty() && p.front() == '/') return p;
  std::string base = AppHomeFolder();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + p;
}

int AppSetHomeFolder(const char* programPath) {
  std::string path = programPath ? programPath : "";
  const std::size_t slash = path.find_last_of("/\\");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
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
    if (!std::filesystem::is_directory(path, ec)) result = 1;
  }
  return result;
}

void AppSetCommandLine(int argc, const char* const* argv) {
  szCommandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) szCommandLine += ' ';
    const std::string word = argv[i] ? argv[i] : "";
    if (word.find_first_of(" \t") != std::string::npos) {
      szCommandLine += '"' + word + '"';
    } else {
      szCommandLine += word;
    }
  }
}

int AppAlert(const char* text, int warning) {
  const char* caption = warning ? "Zorvane Warning" : "Zorvane Error";
  AppAudStop();
  if (pAppAlertHook) {
    pAppAlertHook(caption, text ? text : "", warning);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  }
  AppAudPlay();
  return 0;
}

bool AppMayReadKeyboard() {
  if (SeamChatOpen()) return false;
  if (bAlwaysProcessKeyboardInput == 0) return true;
  return AppMainWindowActive();
}

int AppFilterDialogMessage(const void* native) { return SeamFilterDialogMessage(native); }

void AppSetThreadPriority() {
  // Thread priorities run from -15 (idle) to 15 (time-critical); nice values
  // from 19 (lowest) to -20.
  const int nice = std::clamp(-nAppThreadPriority * 5, -20, 19);
  errno = 0;
  [[maybe_unused]] const int rc = setpriority(PRIO_PROCESS, 0, nice);
}

bool AppForceNumLock(bool) { return false; }

std::string AppDesktopEntryPath() { return UserDataFolder() + "/applications/zorvane.desktop"; }
std::string AppMimePackagePath() { return UserDataFolder() + "/mime/packages/zorvane.xml"; }

int AppRegisterFileTypes(int reg) {
  const bool xdg = HaveXdgMime();
  const std::string desktop = AppDesktopEntryPath();
  const std::string mime = AppMimePackagePath();
  if (!reg) {
    if (xdg) XdgMime("uninstall --mode user " + Quoted(mime));
    std::error_code ec;
    std::filesystem::remove(desktop, ec);
    std::filesystem::remove(mime, ec);
    return 0;
  }
  // The program opens a document in a window.
  std::string exec = AppProgramPath();
  std::string escaped;
  for (char c : exec) {
    if (c == '"' || c == '\\' || c == '`' || c == '$') escaped += '\\';
    escaped += c;
  }
  const std::string entry =
      "[Desktop Entry]\nType=Application\nName=Zorvane\nComment=Zorvane file\nExec=\"" + escaped +
      "\" %f -w\nTerminal=false\nNoDisplay=true\n"
      "MimeType=application/x-zorvane-state;application/x-zorvane-recording;\n";
  const std::string package =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"application/x-zorvane-state\">\n"
      "    <comment>Zorvane file</comment>\n"
      "    <glob pattern=\"*.zs\"/>\n"
      "  </mime-type>\n"
      "  <mime-type type=\"application/x-zorvane-recording\">\n"
      "    <comment>Zorvane file</comment>\n"
      "    <glob pattern=\"*.zr\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  if (SafeWriteFile(desktop, entry) != 0 || SafeWriteFile(mime, package) != 0) return 1;
  if (xdg) {
    XdgMime("install --mode user --novendor " + Quoted(mime));
    XdgMime("default zorvane.desktop application/x-zorvane-state application/x-zorvane-recording");
  }
  return 0;
}
