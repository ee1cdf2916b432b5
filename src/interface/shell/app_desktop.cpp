/*
 * Ties the program's two document types to it on a freedesktop.org desktop by writing a desktop
 * entry and a MIME package under the user's data folder. Registering saves both files before
 * xdg-mime is run; removing runs the tool first and deletes afterwards. The paths are worked out
 * from the environment at each call, so both directions reach the same files only under the same
 * variables.
 */
#include "interface/shell/app_desktop.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "interface/shell/app_paths.h"
#include "interface/shell/safe_file.h"

namespace {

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
  // The start steps past each colon: "/usr/bin:/bin" has 13 characters, so it goes 0, 9, 14 and
  // the loop ends. Empty entries are skipped, not taken as the current folder.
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
    // A quote cannot be escaped inside single quotes, so it closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

}  // namespace

bool AppForceNumLock(bool) { return false; }

std::string AppDesktopEntryPath() { return UserDataFolder() + "/applications/zorvane.desktop"; }
std::string AppMimePackagePath() { return UserDataFolder() + "/mime/packages/zorvane.xml"; }

int AppRegisterFileTypes(int reg) {
  const bool xdg = HaveXdgMime();
  const std::string desktop = AppDesktopEntryPath();
  const std::string mime = AppMimePackagePath();
  if (!reg) {
    // The tool is given the package by its path, so it has to run while the file still exists.
    if (xdg) XdgMime("uninstall --mode user " + Quoted(mime));
    std::error_code ec;
    std::filesystem::remove(desktop, ec);
    std::filesystem::remove(mime, ec);
    return 0;
  }
  // The program opens a document in a window.
  std::string exec = AppProgramPath();
  std::string escaped;
  // Inside the quoted Exec value these four characters need a backslash: /opt/a$b is written
  // /opt/a\$b.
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
    // The entry's name must be the file name in AppDesktopEntryPath, and both types must match
    // those in the package and in MimeType.
    XdgMime("default zorvane.desktop application/x-zorvane-state application/x-zorvane-recording");
  }
  return 0;
}
