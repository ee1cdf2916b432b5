// Bounded random-mutation runs over the zip listing and reading and over the
// list-file parser: damaged input must give a clean failure, never a crash.
// ZV_FUZZ_ITERATIONS sets a longer run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "interface/shell/app_start.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/zip_archive.h"

namespace {

// A value that is not a number, zero or a negative one becomes 1 round, so a bad setting still
// runs the test.
int Iterations(int fallback) {
  const char* env = std::getenv("ZV_FUZZ_ITERATIONS");
  return env ? std::max(1, std::atoi(env)) : fallback;
}

// Makes 1 to 8 random edits: replace a byte, flip one bit, cut off the tail or insert a byte. It
// works on its own copy, so every round starts again from the whole seed.
std::string Mutate(std::string s, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 8);
  // A cut at position 0 empties the string; the loop must then stop, as the next line would divide
  // by a size of zero.
  for (int k = 0; k < edits && !s.empty(); ++k) {
    const std::size_t at = rng() % s.size();
    switch (rng() % 4) {
      case 0: s[at] = static_cast<char>(rng()); break;
      case 1: s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8))); break;
      case 2: s.resize(at); break;
      default: s.insert(at, 1, static_cast<char>(rng())); break;
    }
  }
  return s;
}

TEST(ZipFuzz, MutatedArchivesListAndReadWithoutCrashing) {
  zvshell::HomeScope home;
  zvshell::WriteZip(home.Path("seed.zip"), {{"a.bin", zvshell::Bytes(700, 1)},
                                            {"dir/b.bin", zvshell::Bytes(3000, 2), true},
                                            {"c.bin", std::vector<uint8_t>(5000, 7)}});
  const std::string seed = zvshell::ReadFile(home.Path("seed.zip"));
  // A fixed seed gives the same sequence of archives in each run, so a failing round can be
  // repeated.
  std::mt19937 rng(20240601);
  std::vector<uint8_t> buf(0x10000);
  const int rounds = Iterations(400);
  int listed = 0;
  for (int i = 0; i < rounds; ++i) {
    zvshell::WriteFile(home.Path("fuzz.zip"), Mutate(seed, rng));
    if (RomArchiveOpen("fuzz.zip") != 0) continue;
    std::vector<RomArchiveEntry> list;
    int count = 0;
    if (RomArchiveList(&list, &count) == 0) {
      ++listed;
      EXPECT_EQ(static_cast<int>(list.size()), count);
      // Backwards, so that each read after the first has to return to an earlier entry of the
      // damaged archive.
      for (int n = count - 1; n >= 0; --n) {
        // The length comes from a directory that may be damaged, so it is capped at the buffer's
        // 0x10000 bytes before it becomes an int.
        const int want = static_cast<int>(std::min<uint32_t>(list[static_cast<std::size_t>(n)].nLen, 0x10000));
        int written = -1;
        const int r = RomArchiveRead(buf.data(), want, &written, n);
        EXPECT_TRUE(r == 0 || r == 1 || r == 2);
        if (r == 0) {
          EXPECT_LE(written, want);
        }
      }
    }
    RomArchiveClose();
  }
  EXPECT_GT(listed, 0);
}

TEST(ZipFuzz, MutatedListLinesParseWithoutCrashing) {
  zvshell::FakeDrivers drivers({{"a", "A"}, {"b", "B"}, {"c", "C"}});
  AppBuildVersionText();
  RomListFree();
  zvshell::HomeScope home;
  ASSERT_EQ(RomListRead(), 1);  // allocates nothing: no array yet
  RomListInit();
  const std::string seed = "Zorvane v0.2.94 ROMs 0x0003 *-* END";
  // The undamaged line must be accepted first; otherwise the rounds below could all be refused for
  // a reason that has nothing to do with the damage.
  ASSERT_EQ(RomListParse(seed.c_str()), 0);
  std::mt19937 rng(77);
  const int rounds = Iterations(2000);
  for (int i = 0; i < rounds; ++i) {
    const std::string line = Mutate(seed, rng);
    bRomListValid = 0;
    const int r = RomListParse(line.c_str());
    EXPECT_TRUE(r == 0 || r == 1);
    if (r == 0) {
      // The size is compared first because size() - 4 would wrap around on a shorter line.
      EXPECT_TRUE(line.size() >= 4 && line.compare(line.size() - 4, 4, " END") == 0);
    }
  }
  RomListFree();
}

}  // namespace
