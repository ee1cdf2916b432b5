/*
 * Carries a CPU test run from its arguments to its exit code. ExpandPaths turns the arguments into
 * a file list, LoadJsonFile reads each file, and the runner counts results in a Tally per file.
 * PrintFileLine reports that tally, Add folds it into the total, and PrintSummary turns the total
 * into the closing lines and exit code.
 */
#include "cputest/cputest.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace cputest {

void Tally::Add(const Tally& o) {
  passed += o.passed;
  failed += o.failed;
  skipped += o.skipped;
  for (const auto& [k, v] : o.skipsByReason) skipsByReason[k] += v;
  for (const auto& [k, v] : o.masksByReason) masksByReason[k] += v;
}

nlohmann::json LoadJsonFile(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files too
  if (!f) throw std::runtime_error("cannot open " + path);
  std::string text;
  char buf[1 << 16];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  // gzread gives 0 at the end and a negative number on error, so the last n tells the two apart;
  // the file is closed before either throw or parse.
  const bool bad = n < 0;
  gzclose(f);
  if (bad) throw std::runtime_error("read error in " + path);
  return nlohmann::json::parse(text);
}

std::vector<std::string> ExpandPaths(const std::vector<std::string>& args, const std::string& suffix) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  for (const auto& a : args) {
    std::error_code ec;
    if (fs::is_directory(a, ec)) {
      std::vector<std::string> files;
      for (const auto& e : fs::directory_iterator(a, ec)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(suffix + ".gz") || name.ends_with(suffix)) files.push_back(e.path().string());
      }
      // Directory iteration has no set order. Sorting is per folder, so the arguments themselves
      // keep the order they were given in.
      std::sort(files.begin(), files.end());
      out.insert(out.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(a, ec)) {
      out.push_back(a);
    } else {
      std::fprintf(stderr, "cputest: %s: no such file or folder\n", a.c_str());
    }
  }
  return out;
}

void PrintFileLine(const std::string& path, const Tally& t) {
  std::string name = std::filesystem::path(path).filename().string();
  // The order matters: "add.json.gz" loses ".gz" first and then ".json", leaving "add".
  for (const char* ext : {".gz", ".json"}) {
    if (name.ends_with(ext)) name.resize(name.size() - std::char_traits<char>::length(ext));
  }
  std::printf("%s: %ld passed, %ld failed, %ld skipped\n", name.c_str(), t.passed, t.failed, t.skipped);
}

int PrintSummary(const Tally& total) {
  for (const auto& [reason, n] : total.skipsByReason) std::printf("skipped (%s): %ld\n", reason.c_str(), n);
  for (const auto& [reason, n] : total.masksByReason) std::printf("masked (%s): %ld\n", reason.c_str(), n);
  std::printf("%ld passed, %ld failed, %ld skipped\n", total.passed, total.failed, total.skipped);
  std::fflush(stdout);
  // Skipped and masked tests do not change the exit code.
  return total.failed == 0 ? 0 : 1;
}

}  // namespace cputest
