// Zorvane: until the application shell exists the program reports its version
// and the number of drivers in its list.
#include <cstdio>
#include <cstring>

#include "core/emu.h"

int main(int argc, char** argv) {
  EmuLibInit();
  const uint32_t v = nEmuVersion;
  std::printf("Zorvane v%X.%X.%X\n", (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  std::printf("%u of %zu drivers built\n", nEmuDriverCount, EmuListedDriverCount);
  if (argc > 1 && std::strcmp(argv[1], "--version") != 0) {
    std::printf("The emulation is not playable yet: games cannot be started.\n");
  }
  EmuLibExit();
  return 0;
}
