// A bounded mutation run of the cheat-file parser: seed files cut, spliced
// and sprayed with bytes the grammar cares about. Each text is parsed from
// an exact-size heap copy, so the sanitizer build catches any read past it;
// every list built must be well formed. ZV_CHEAT_FUZZ_RUNS sets the number
// of texts (a longer run: ZV_CHEAT_FUZZ_RUNS=200000 build/asan/...).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "cpu/m68000/m68k.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/cheat_file.h"
#include "interface/shell/shell_fixture.h"

namespace {

const std::string kSeeds[] = {
    "cheat \"Lives\"\ntype 0\ndefault 1\n0 \"Off\"\n1 \"On\", 0, 0xFF0010, 0x09, 1, 0x100000, 077\n",
    "include \"other\"\ncheat \"X\"\r\ntype 2\r\n191 \"Top\", 0 , 0x1 ,0x2,0,3,4\r\n",
    "cheat\ncheat \"\"\n5 \"\"\n5\n",
    "include \"fuzzself\"\ninclude \"../x\"\ncheat \"A\"\n0 \"" + std::string(200, 'q') + "\", 0, 1, 2\n",
};

int Runs() {
  const char* env = std::getenv("ZV_CHEAT_FUZZ_RUNS");
  const long n = env ? std::strtol(env, nullptr, 10) : 0;
  return n > 0 ? static_cast<int>(n) : 3000;
}

std::string Mutate(std::mt19937& rng, const std::string& other) {
  static const char kAlphabet[] = "\"\\,\n\r\t 0x-+9fF/.";
  std::string s = kSeeds[rng() % std::size(kSeeds)];
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 5) {
      case 0:
        s.insert(at, 1, kAlphabet[rng() % (sizeof kAlphabet - 1)]);
        break;
      case 1:
        if (!s.empty() && at < s.size()) s.erase(at, 1 + rng() % 16);
        break;
      case 2:
        s.insert(at, 1, static_cast<char>(rng() & 0xFF));
        break;
      case 3:
        s.insert(at, other.substr(0, rng() % (other.size() + 1)));
        break;
      default:
        s.resize(at);
        break;
    }
  }
  return s;
}

void CheckList() {
  const CheatRecord* prev = nullptr;
  for (const CheatRecord* c = pCheatList; c; c = c->pNext) {
    ASSERT_EQ(c->pPrev, prev);
    ASSERT_LT(std::char_traits<char>::length(c->szName), sizeof c->szName);
    for (const CheatOption* o : c->pOption) {
      if (!o) continue;
      ASSERT_EQ(o->entries[CheatEntryCount].nAddress, 0u);
      for (const CheatEntry* e = o->entries; e->nAddress; ++e) ASSERT_TRUE(e->nCpu == 0 || e->nCpu == 1);
    }
    prev = c;
  }
}

TEST(CheatFuzz, MutatedFilesParseSafely) {
  zvshell::HomeScope home;
  void (*const saidBefore)(const char*) = pCheatFileMessage;
  ASSERT_EQ(M68kInit(2), 0);
  pCheatFileMessage = nullptr;
  zvshell::WriteFile(home.Path("cheat/other.ini"), kSeeds[0]);
  std::mt19937 rng(0x28C4EA7u);
  std::string previous = kSeeds[1];
  const int runs = Runs();
  for (int i = 0; i < runs; ++i) {
    const std::string text = Mutate(rng, previous);
    // The file that includes itself, as the mutated text.
    if (i % 64 == 0) zvshell::WriteFile(home.Path("cheat/fuzzself.ini"), text);
    const auto copy = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), copy.get());
    CheatParseText(std::string_view(copy.get(), text.size()), "fuzz");
    CheckList();
    CheatShellClear();
    previous = text;
    if (HasFatalFailure()) FAIL() << "after text " << i << ": " << text;
  }
  M68kExit();
  pCheatFileMessage = saidBefore;
}

}  // namespace
