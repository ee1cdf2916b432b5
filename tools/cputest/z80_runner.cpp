// Placeholder until the Z80 core lands.
#include <cstdio>

#include "cputest/cputest.h"

int CputestZ80(const std::vector<std::string>&, const cputest::Options&) {
  std::fprintf(stderr, "cputest: the Z80 core is not built yet\n");
  return 2;
}
int CputestZex(const std::vector<std::string>&, const cputest::Options&) {
  std::fprintf(stderr, "cputest: the Z80 core is not built yet\n");
  return 2;
}
void CputestZ80Help() {}
