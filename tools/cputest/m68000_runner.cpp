// Placeholder until the 68000 core lands.
#include <cstdio>

#include "cputest/cputest.h"

int CputestM68000(const std::vector<std::string>&, const cputest::Options&) {
  std::fprintf(stderr, "cputest: the 68000 core is not built yet\n");
  return 2;
}
void CputestM68000Help() {}
