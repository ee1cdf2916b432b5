// Shared pieces of the CPU test runner: the tally, the per-file report lines,
// gzip-compressed JSON loading and expansion of FILE|DIR arguments.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cputest {

struct Tally {
  long passed = 0;
  long failed = 0;
  long skipped = 0;
  std::map<std::string, long> skipsByReason;
  std::map<std::string, long> masksByReason;  // tests whose comparison used a mask

  void Skip(const std::string& reason) {
    ++skipped;
    ++skipsByReason[reason];
  }
  void Mask(const std::string& reason) { ++masksByReason[reason]; }
  void Add(const Tally& o);
};

struct Options {
  bool verbose = false;
  int maxShownFailures = 5;  // per file, with --verbose
};

// Reads a whole .json.gz (or plain .json) file; throws std::runtime_error on failure.
nlohmann::json LoadJsonFile(const std::string& path);

// Expands each argument: a file stays, a folder gives its *.json.gz and *.json
// files in name order. Unreadable arguments are reported and give nothing.
std::vector<std::string> ExpandPaths(const std::vector<std::string>& args, const std::string& suffix = ".json");

// Prints "NAME: P passed, F failed, S skipped" for one file.
void PrintFileLine(const std::string& path, const Tally& t);

// Prints the per-reason skip and mask counts, then the closing line
// "N passed, M failed, K skipped". Returns the exit code (0 only when M is 0).
int PrintSummary(const Tally& total);

}  // namespace cputest

// Entry points of the CPU-specific runners (argv after the CPU word).
int CputestM68000(const std::vector<std::string>& args, const cputest::Options& opt);
int CputestZ80(const std::vector<std::string>& args, const cputest::Options& opt);
int CputestZex(const std::vector<std::string>& args, const cputest::Options& opt);
// Help texts of the runners: every skip and mask with its reason.
void CputestM68000Help();
void CputestZ80Help();
