// The RGB mask patterns a fresh data folder gets: all ten files, each of the
// size its name gives, the flag byte set exactly on the phosphor pixels, and
// a user's own file of the same name never overwritten.
#include "interface/shell/app_patterns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "interface/shell/shell_fixture.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Patterns, AFreshDataFolderGetsTheTenFilesAndAUsersOwnFileIsKept) {
  zvshell::HomeScope home;
  const std::string mine = "not a pattern of ours";
  zvshell::WriteFile(home.Path("pattern/4x6 RGB Pattern.rgb"), mine);
  ASSERT_EQ(AppInstallPatterns(), 0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home.Path("pattern"))) files += entry.is_regular_file();
  EXPECT_EQ(files, AppPatternCount);
  EXPECT_EQ(Read(home.Path("pattern/4x6 RGB Pattern.rgb")), mine);

  for (const AppPatternFile& p : AppPatternFiles) {
    SCOPED_TRACE(p.szName);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(p.szName, "%ix%i", &w, &h), 2);
    ASSERT_EQ(p.nLen, static_cast<std::size_t>(w) * h * 4);
    if (std::string(p.szName) != "4x6 RGB Pattern.rgb") {
      EXPECT_EQ(Read(home.Path(std::string("pattern/") + p.szName)), std::string(reinterpret_cast<const char*>(p.pData), p.nLen));
    }
    // Phosphor pixels carry the flag, dark gaps do not; every pattern shows
    // all three colours.
    int seen[3] = {};
    for (std::size_t i = 0; i < p.nLen; i += 4) {
      const bool lit = p.pData[i] || p.pData[i + 1] || p.pData[i + 2];
      EXPECT_EQ(p.pData[i + 3], lit ? 0xFF : 0x00) << "pixel " << i / 4;
      for (int c = 0; c < 3; ++c) seen[c] += p.pData[i + c] != 0;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  }

  // A second start writes nothing anew: a file the user changed stays.
  zvshell::WriteFile(home.Path("pattern/3x1 Aperture Grille.rgb"), "edited");
  ASSERT_EQ(AppInstallPatterns(), 0);
  EXPECT_EQ(Read(home.Path("pattern/3x1 Aperture Grille.rgb")), "edited");
}

}  // namespace
