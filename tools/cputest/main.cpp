// cputest: runs the CPU single-step suites and the Z80 CP/M exerciser.
//   cputest m68000 FILE|DIR...   cputest z80 FILE|DIR...   cputest zex FILE.com
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cputest/cputest.h"

namespace {

void Usage() {
  std::puts(
      "usage: cputest [--verbose] m68000 FILE|DIR...\n"
      "       cputest [--verbose] z80 FILE|DIR...\n"
      "       cputest zex FILE.com\n"
      "\n"
      "Runs each single-step test's one instruction and compares the result with the\n"
      "test's final state. Prints a line per file and, last, 'N passed, M failed, K skipped'.\n"
      "Exits 0 only when nothing failed. --verbose shows the first differences per file.\n");
  CputestM68000Help();
  CputestZ80Help();
}

}  // namespace

// Options may stand anywhere among the words: the first word left over picks the CPU, the rest are
// its paths. Usage errors return 2, and otherwise the chosen runner's result becomes the exit
// code.
int main(int argc, char** argv) {
  cputest::Options opt;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      Usage();
      return 0;
    }
    if (!std::strcmp(argv[i], "--verbose") || !std::strcmp(argv[i], "-v")) {
      opt.verbose = true;
      continue;
    }
    words.emplace_back(argv[i]);
  }
  // No words at all prints the same help as --help but returns 2 instead of 0.
  if (words.empty()) {
    Usage();
    return 2;
  }
  const std::string cpu = words.front();
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  // This comes before the CPU name is looked up, so an unknown name given alone is reported as
  // lacking a path, not as unknown.
  if (rest.empty()) {
    std::fprintf(stderr, "cputest: %s needs at least one FILE or DIR\n", cpu.c_str());
    return 2;
  }
  if (cpu == "m68000") return CputestM68000(rest, opt);
  if (cpu == "z80") return CputestZ80(rest, opt);
  if (cpu == "zex") return CputestZex(rest, opt);
  std::fprintf(stderr, "cputest: unknown CPU '%s' (m68000, z80 or zex)\n", cpu.c_str());
  return 2;
}
