// zvrun run as a user runs it: the tool's exit code, its output and its hash
// lines, and a per-test work folder with the ROMs of a kit set as loose files
// or as a zip whose entries carry other names.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "zvrun_sets.h"

namespace zvruntest {

namespace fs = std::filesystem;
using zvtest::ReadFixture;
using zvtest::ZvrunSetRom;
using zvtest::ZvrunSetRomNames;

struct Result {
  int code = -1;
  std::string out;   // stdout
  std::string err;   // stderr
  std::vector<std::string> hashes;  // "picture P sound S" per frame, in order
};

// Runs the tool with the arguments, in the folder cwd when one is given.
inline Result RunTool(const std::string& args, const std::string& cwd = {}) {
  // One file per test process: ctest runs the tests side by side.
  const std::string errFile = std::string(ZVRUN_WORK) + "/stderr." + std::to_string(getpid()) + ".txt";
  std::filesystem::create_directories(ZVRUN_WORK);
  const std::string cd = cwd.empty() ? std::string() : "cd '" + cwd + "' && ";
  const std::string cmd = cd + std::string(ZVRUN_EXE) + " " + args + " 2>" + errFile;
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  {
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(errFile);
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("frame ", 0) == 0) r.hashes.push_back(line.substr(line.find(" picture")));
  }
  return r;
}

inline void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

class Zvrun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ReadFixture("cps_machine.bin").empty() || ReadFixture("psnd_play.bin").empty())
      GTEST_SKIP() << "the 68000 test programs were not built";
    work_ = fs::path(ZVRUN_WORK) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  // DIR/SET/<name> for every ROM of the set.
  std::string Loose(const std::string& set) {
    const fs::path dir = work_ / "loose";
    const auto names = ZvrunSetRomNames(set);
    for (std::size_t i = 0; i < names.size(); ++i) Write(dir / set / names[i], ZvrunSetRom(set, static_cast<int>(i)));
    return dir.string();
  }
  // DIR/SET.zip with every ROM stored under another name, in list order.
  std::string Zip(const std::string& set, const char* extraFlags = "") {
    const fs::path dir = work_ / "zips";
    const fs::path files = work_ / "zipfiles";
    fs::create_directories(dir);
    std::string list;
    const auto names = ZvrunSetRomNames(set);
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string renamed = std::to_string(i);
      renamed.insert(0, 1, 'r').append(".rom");
      Write(files / renamed, ZvrunSetRom(set, static_cast<int>(i)));
      list += " " + renamed;
    }
    const std::string cmd = "cd " + files.string() + " && zip -q -X " + extraFlags + " " + (dir / (set + ".zip")).string() + list;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return dir.string();
  }
  fs::path work_;
};

}  // namespace zvruntest
