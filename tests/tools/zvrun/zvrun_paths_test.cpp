// zvrun's paths are the user's: relative ROM folders, state and output files
// are taken from the folder the tool runs in, a folder with or without its
// trailing separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zvrun_fixture.h"

namespace {

namespace fs = std::filesystem;
using zvruntest::Result;
using zvruntest::RunTool;
using zvruntest::Zvrun;

TEST_F(Zvrun, RelativePathsAreTakenFromTheFolderItRunsIn) {
  Zip("tghouls");
  Loose("tcps2");
  const std::string work = work_.string();
  // A zip in a relative folder, with and without the trailing separator,
  // and loose files in a relative folder; the outputs land beside them.
  for (const std::string roms : {"zips", "zips/", "./zips"}) {
    const Result r = RunTool("tghouls --roms " + roms + " --frames 2 --png shot.png --save-at 2 run.state", work);
    EXPECT_EQ(r.code, 0) << roms << ": " << r.err;
    EXPECT_TRUE(fs::exists(work_ / "shot.png")) << roms;
    EXPECT_TRUE(fs::exists(work_ / "run.state")) << roms;
    fs::remove(work_ / "shot.png");
  }
  const Result loaded = RunTool("tghouls --roms zips --frames 1 --load run.state --wav out.wav", work);
  EXPECT_EQ(loaded.code, 0) << loaded.err;
  EXPECT_TRUE(fs::exists(work_ / "out.wav"));
  const Result loose = RunTool("tcps2 --roms loose --frames 1", work);
  EXPECT_EQ(loose.code, 0) << loose.err;
  // From another folder the same relative names find nothing.
  const Result elsewhere = RunTool("tghouls --roms zips --frames 1", (work_ / "loose").string());
  EXPECT_EQ(elsewhere.code, 3) << elsewhere.err;
}

}  // namespace
