/*
 * Wraps the host's file dialog: it pauses around the call, then turns the shared name buffer into
 * a checked result with an extension.
 */
#include "interface/shell/file_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "interface/media/media_shell.h"
#include "interface/shell/app_host.h"

char szAppFileName[AppFileNameLen] = {};

int AppFileDialog(const AppFileRequest& request) {
  const int paused = bPaused;
  bPaused = 1;
  const int result = AppHostFileDialog(request);
  bPaused = paused;
  szAppFileName[AppFileNameLen - 1] = '\0';
  if (result != 0 || szAppFileName[0] == '\0') return 1;
  std::string name = szAppFileName;
  const std::size_t slash = name.find_last_of("/\\");
  // Only the last path part is searched for a dot, so "a.b/game" with extension "zs" still becomes
  // "a.b/game.zs".
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (request.ext && *request.ext && last.find('.') == std::string::npos) {
    name += std::string(".") + request.ext;
    if (name.size() >= AppFileNameLen) return 1;
    std::snprintf(szAppFileName, sizeof(szAppFileName), "%s", name.c_str());
  }
  return 0;
}
