#include "interface/shell/app_start.h"

#include <cstdio>
#include <cstdlib>

#include "core/emu.h"

char szVersionText[16] = "";
char szExeBaseName[33] = "zorvane";
void (*pAppAlertHook)(const char* caption, const char* text, int warning) = nullptr;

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
  if (home && *home) return home;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/zorvane";
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : ".") + "/.local/share/zorvane";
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

int AppAlert(const char* text, int warning) {
  const char* caption = warning ? "Zorvane Warning" : "Zorvane Error";
  if (pAppAlertHook) {
    pAppAlertHook(caption, text ? text : "", warning);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  }
  return 0;
}
