// zvrun runs Cave sets from a zip of their ROMs (zero-filled here, made with
// `zip`), as a user would run it from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/emu.h"
#include "support/test_drivers.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  int frames = 0;  // "frame N picture P sound S" lines
};

Result Zvrun(const std::string& args) {
  Result r;
  FILE* p = popen((std::string(ZVRUN_EXE) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return r;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    if (std::string(line).rfind("frame ", 0) == 0) ++r.frames;
  }
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// WORK/roms/SET.zip holding every ROM of the set as zeros.
std::string ZipOfZeros(const std::string& set) {
  const fs::path work = fs::path(ZVRUN_WORK) / (set + "." + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "files");
  fs::create_directories(work / "roms");
  EmuLibInit();
  EXPECT_TRUE(zvtest::SelectDriver(set.c_str()));
  std::string list;
  EmuRomInfo ri{};
  for (int i = 0; EmuDrvGetRomInfo(&ri, i) == 0; ++i) {
    char* name = nullptr;
    EmuDrvGetRomName(&name, i, 0);
    std::ofstream(work / "files" / name, std::ios::binary) << std::string(ri.nLen, '\0');
    list += std::string(" ") + name;
  }
  const std::string cmd =
      "cd " + (work / "files").string() + " && zip -q -X " + (work / "roms" / (set + ".zip")).string() + list;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return (work / "roms").string();
}

TEST(CaveZvrun, RunsCaveSetsFromTheirZips) {
  if (std::system("zip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "zip is not installed";
  for (const char* set : {"uopoko", "agallet"}) {
    SCOPED_TRACE(set);
    const std::string roms = ZipOfZeros(set);
    const std::string png = roms + "/last.png";
    const Result r = Zvrun(std::string(set) + " --roms " + roms + " --frames 5 --hash --png " + png);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.frames, 5);
    // The picture as the board draws it: 320 x 240 for both, the vertical
    // agallet unturned.
    std::ifstream f(png, std::ios::binary);
    unsigned char head[24] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 240);
    fs::remove_all(fs::path(roms).parent_path());
  }
}

}  // namespace
