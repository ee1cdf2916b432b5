/*
 * Turns start-up data into process-wide state: the packed version number and the argument list
 * become text, and the priority setting becomes a nice value for the process.
 */
#include "interface/shell/app_start.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "core/emu.h"

char szVersionText[16] = "";
std::string szCommandLine;
int32_t bEscQuits = 0;
int32_t nAppExitCode = 0;
int32_t nAppThreadPriority = 0;

void AppBuildVersionText() {
  const uint32_t v = nEmuVersion;
  // Each part is printed in hexadecimal, so 0x029400 reads "0.2.94"; a zero low byte drops the
  // fourth part.
  if (v & 0xFF) {
    std::snprintf(szVersionText, sizeof(szVersionText), "%x.%x.%x.%x", v >> 20, (v >> 16) & 0xF, (v >> 8) & 0xFF,
                  v & 0xFF);
  } else {
    std::snprintf(szVersionText, sizeof(szVersionText), "%x.%x.%x", v >> 20, (v >> 16) & 0xF, (v >> 8) & 0xFF);
  }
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

void AppSetThreadPriority() {
  // Thread priorities run from -15 (idle) to 15 (time-critical); nice values
  // from 19 (lowest) to -20.
  const int nice = std::clamp(-nAppThreadPriority * 5, -20, 19);
  // Raising the priority means lowering the nice value: setting 2 asks for -10, and -15 is clamped
  // from 75 to 19.
  errno = 0;
  [[maybe_unused]] const int rc = setpriority(PRIO_PROCESS, 0, nice);
}
