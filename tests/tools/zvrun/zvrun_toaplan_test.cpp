// zvrun with the program's driver list on Toaplan sets: loose zero-filled
// ROMs named as the sets list them, a few frames with the picture and the
// sound written out and read back by pngcheck and soxi.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "boards/toaplan/drivers/toa_sets.h"
#include "core/emu.h"

namespace {

namespace fs = std::filesystem;

const EmuDriver* Toa(const char* name) { return EmuKitFindSet(ToaSets(), name); }

struct Result {
  int code = -1;
  std::string out;
};

Result RunZvrun(const std::string& args) {
  Result r;
  FILE* p = popen((std::string(ZVRUN_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), sizeof h);
  const auto be = [&](int at) {
    return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

TEST(ZvrunToaplan, RunsATurnedAndAWideSetFromLooseRoms) {
  if (Toa("tekipaki")->pGetInputInfo(nullptr, 0) != 0) GTEST_SKIP() << "the Toaplan board files are not built yet";
  for (const EmuDriver* d : {Toa("truxton2"), Toa("snowbro2")}) {
    const std::string set = d->szShortName;
    SCOPED_TRACE(set);
    const fs::path work = fs::path(ZVRUN_WORK) / ("toaplan_" + set + "_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "roms" / set);
    for (unsigned i = 0;; ++i) {
      EmuRomInfo ri{};
      char* name = nullptr;
      if (d->pGetRomInfo(&ri, i) != 0 || d->pGetRomName(&name, i, 0) != 0) break;
      std::ofstream(work / "roms" / set / name, std::ios::binary)
          .write(std::vector<char>(ri.nLen).data(), static_cast<std::streamsize>(ri.nLen));
    }
    const fs::path png = work / "last.png", wav = work / "sound.wav";
    const Result r = RunZvrun(set + " --roms " + (work / "roms").string() + " --frames 3 --hash --png " + png.string() +
                         " --wav " + wav.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frame 2 picture"), std::string::npos) << r.out;
    EXPECT_EQ(Shell("pngcheck -q " + png.string() + " >/dev/null"), 0);
    EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>(static_cast<uint32_t>(d->nWidth),
                                                          static_cast<uint32_t>(d->nHeight))));
    // Three frames of 735 stereo samples at 44,100 Hz.
    EXPECT_EQ(Shell("test \"$(soxi -c " + wav.string() + ")\" = 2 && test \"$(soxi -s " + wav.string() +
                    ")\" = 2205"),
              0);
    fs::remove_all(work);
  }
}

// kgpe is built but in no list: the command line does not reach it.
TEST(ZvrunToaplan, KgpeIsNoSetOfTheProgram) {
  const Result r = RunZvrun("kgpe --roms " + std::string(ZVRUN_WORK));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("unknown set \"kgpe\""), std::string::npos) << r.out;
}

}  // namespace
