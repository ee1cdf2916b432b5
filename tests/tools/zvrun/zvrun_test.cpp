// zvrun as a user runs it: the test build of the tool on the kit's CPS sets,
// ROMs given as loose files or as a zip (made with `zip`) whose entries carry
// other names, picture and sound hashes compared across runs, states saved
// and loaded, and every error path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zvrun_fixture.h"

namespace {

namespace fs = std::filesystem;
using zvruntest::Result;
using zvruntest::RunTool;
using zvruntest::Write;
using zvruntest::Zvrun;
using zvtest::ZvrunSetRom;

TEST_F(Zvrun, LooseFilesAndAZipWithOtherNamesRunAlike) {
  for (const std::string set : {"tghouls", "tcps2"}) {
    const std::string png = (work_ / (set + ".png")).string();
    const std::string wav = (work_ / (set + ".wav")).string();
    const Result loose = RunTool(set + " --roms " + Loose(set) + " --frames 30 --hash --png " + png + " --wav " + wav);
    ASSERT_EQ(loose.code, 0) << loose.err;
    ASSERT_EQ(loose.hashes.size(), 30u);
    EXPECT_NE(loose.out.find("fps "), std::string::npos);
    const Result zipped = RunTool(set + " --roms " + Zip(set) + " --frames 30 --hash");
    ASSERT_EQ(zipped.code, 0) << zipped.err;
    EXPECT_EQ(zipped.hashes, loose.hashes) << set;
    // The picture changes as the program runs.
    EXPECT_NE(loose.hashes.front(), loose.hashes.back());
    EXPECT_EQ(std::system(("pngcheck -q " + png + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("test \"$(soxi -c " + wav + ")\" = 2 && test \"$(soxi -r " + wav +
                           ")\" = 44100 && test \"$(soxi -b " + wav + ")\" = 16 && test \"$(soxi -s " + wav +
                           ")\" = 22050").c_str()),
              0);
  }
}

TEST_F(Zvrun, ASavedStateGoesOnAsTheUninterruptedRun) {
  for (const std::string set : {"tghouls", "tcps2"}) {
    const std::string roms = Loose(set);
    const std::string state = (work_ / (set + ".state")).string();
    const Result whole = RunTool(set + " --roms " + roms + " --frames 120 --hash");
    ASSERT_EQ(whole.code, 0) << whole.err;
    const Result first = RunTool(set + " --roms " + roms + " --frames 60 --hash --save-at 60 " + state);
    ASSERT_EQ(first.code, 0) << first.err;
    const Result second = RunTool(set + " --roms " + roms + " --frames 60 --hash --load " + state);
    ASSERT_EQ(second.code, 0) << second.err;
    ASSERT_EQ(whole.hashes.size(), 120u);
    ASSERT_EQ(second.hashes.size(), 60u);
    EXPECT_EQ(std::vector<std::string>(whole.hashes.begin(), whole.hashes.begin() + 60), first.hashes);
    EXPECT_EQ(std::vector<std::string>(whole.hashes.begin() + 60, whole.hashes.end()), second.hashes) << set;
  }
}

// Each failure: a non-zero exit and one line on stderr saying what.
TEST_F(Zvrun, ErrorsExitNonZeroWithOneClearLine) {
  const std::string roms = Loose("tghouls");
  auto oneLine = [](const Result& r) { return std::count(r.err.begin(), r.err.end(), '\n') == 1; };

  Result r = RunTool("nosuchset --roms " + roms);
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(oneLine(r)) << r.err;
  EXPECT_NE(r.err.find("unknown set \"nosuchset\""), std::string::npos) << r.err;

  fs::remove(fs::path(roms) / "tghouls" / "tgh_g2.bin");
  r = RunTool("tghouls --roms " + roms);
  EXPECT_EQ(r.code, 3);
  EXPECT_TRUE(oneLine(r)) << r.err;
  EXPECT_NE(r.err.find("\"tgh_g2.bin\""), std::string::npos) << r.err;

  // A zip that is no zip at all: the ROMs are missing.
  const fs::path junk = work_ / "junk";
  Write(junk / "tcps2.zip", std::vector<uint8_t>(3000, 0x50));
  r = RunTool("tcps2 --roms " + junk.string());
  EXPECT_EQ(r.code, 3);
  EXPECT_TRUE(oneLine(r)) << r.err;
  EXPECT_NE(r.err.find("\"tc2_x.bin\""), std::string::npos) << r.err;

  // A zip whose first entry's data is damaged (stored, so the byte is the
  // ROM's): found by the check, its read fails, and so does the start.
  const std::string zips = Zip("tghouls", "-0");
  const fs::path zip = fs::path(zips) / "tghouls.zip";
  {
    std::fstream f(zip, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(30 + 6 + 4);  // local header, the name "r0.rom", then into the data
    f.put('\x77');
  }
  r = RunTool("tghouls --roms " + zips);
  EXPECT_EQ(r.code, 4);
  EXPECT_TRUE(oneLine(r)) << r.err;
  EXPECT_NE(r.err.find("failed to start"), std::string::npos) << r.err;

  // A state file of the other set, and one cut short, are refused.
  const std::string state = (work_ / "c2.state").string();
  ASSERT_EQ(RunTool("tcps2 --roms " + Loose("tcps2") + " --frames 2 --save-at 2 " + state).code, 0);
  r = RunTool("tghouls --roms " + roms + " --load " + state);
  EXPECT_EQ(r.code, 0 + 3);  // tgh_g2.bin is still missing
  Write(fs::path(roms) / "tghouls" / "tgh_g2.bin", ZvrunSetRom("tghouls", 3));
  r = RunTool("tghouls --roms " + roms + " --load " + state);
  EXPECT_EQ(r.code, 5);
  EXPECT_TRUE(oneLine(r)) << r.err;
  fs::resize_file(state, fs::file_size(state) / 2);
  r = RunTool("tcps2 --roms " + Loose("tcps2") + " --load " + state);
  EXPECT_EQ(r.code, 5);
  EXPECT_TRUE(oneLine(r)) << r.err;
}

}  // namespace
