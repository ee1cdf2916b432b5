/*
 * Exercises the driver interface of core/emu.h on a small set list held in memory, after one check
 * of the built driver list itself. The descriptors come from one maker and share their slot
 * functions, so calls are seen through common counters, which the lifecycle test zeroes before it
 * counts. A test selects a set by name, calls the interface, then compares results, counters and
 * globals. Frame buffer variables and the cheat services are globals that outlive a test, so the
 * tests that set them put them back at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/cheat.h"
#include "core/driver_kit.h"
#include "core/emu.h"
#include "support/test_drivers.h"

namespace {

// ROM, input and DIP tables of the test sets.
constexpr EmuRomInfo kRoms[] = {
    {"prog.bin", 0x100, 0x12345678, EmuRomEssential},
    {"gfx.bin", 0x200, 0x9ABCDEF0, EmuRomGraphics},
    {"snd.bin", 0x80, 0x0BADF00D, EmuRomSound},
};

// Only the addresses matter: the input test checks that the record returned points at inpDip
// itself.
uint8_t inpCoin = 0, inpDip = 0;
const EmuInputInfo kInputs[] = {
    {"P1 Coin", EmuInputDigital, &inpCoin, "p1 coin"},
    {"Dip A", EmuInputDip, &inpDip, "dip"},
};

// Default and heading rows count as records too, so the enumerator must report four, and index 3
// is the setting "5".
const EmuDipInfo kDips[] = {
    {1, EmuDipDefault, 0xFF, 0x03, 0, nullptr},
    {0, EmuDipHeading, 0, 2, 0, "Lives"},
    {1, 0x01, 0x03, 0x03, 0, "3"},
    {1, 0x01, 0x03, 0x02, 0, "5"},
};

// Init counts before it returns initResult, so a failed init is counted as well.
int initCalls = 0, exitCalls = 0, frameCalls = 0, redrawCalls = 0, initResult = 0;
int Init() { ++initCalls; return initResult; }
int Exit() { ++exitCalls; return 0; }
int Frame() { ++frameCalls; return 0; }
int Redraw() { ++redrawCalls; return 0; }
uint8_t recalc = 0;

// Sets differ only in names, system and parent until TestList patches them. The lifecycle test
// relies on the 2 here as the player count, and the query test on the top byte of 0x01010000 as
// the hardware family.
EmuDriver MakeDriver(const char* shortName, const char* system, const char* parent) {
  return EmuDriver{shortName, "Full name", "", "Maker", system, "1990", parent, nullptr,
                   EmuFlagWorking, 2, 0x01010000,
                   nullptr, EmuKitRomInfo<kRoms>, EmuKitRomName<kRoms>, EmuKitInputInfo<kInputs>,
                   EmuKitDipInfo<kDips>, Init, Exit, Frame, Redraw, nullptr,
                   &recalc, 384, 224, 4, 3};
}

// A set list like the real one: clones after parents they name, a Cave set,
// a set with a board ROM set, a set whose parent is missing, a vertical set
// without DIP switches or redraw.
struct TestList {
  // The clone stands before its parent in the list, so the parent has to be found by name and not
  // by position.
  EmuDriver d1941j = MakeDriver("1941j", "CPS1", "1941");
  EmuDriver d1941 = MakeDriver("1941", "CPS1", nullptr);
  EmuDriver cave = MakeDriver("ddonpach", "Cave", nullptr);
  EmuDriver neo = MakeDriver("neoset", "nEo GeO", nullptr);
  EmuDriver board = MakeDriver("boardgame", "CPS2", nullptr);
  EmuDriver orphan = MakeDriver("orphan", "CPS2", "nosuchset");
  EmuDriver vert = MakeDriver("vert", "Toaplan", nullptr);
  // The null comment of 1941 differs on purpose from the empty one of the other sets: the text
  // query must return null for the first and "" for the second.
  TestList() {
    d1941.szComment = nullptr;
    board.szBoardRom = "qsound";
    orphan.szBoardRom = "qsound";
    vert.nFlags = EmuFlagWorking | EmuFlagVertical;
    vert.nWidth = 224;
    vert.nHeight = 384;
    vert.pGetDipInfo = nullptr;
    vert.pRedraw = nullptr;
    vert.pbRecalcPalette = nullptr;
  }
  // Hands out pointers to the members, so this object has to outlive any list made from it. A test
  // may still change a descriptor, such as sets.cave, and the list shows the change.
  std::vector<const EmuDriver*> List() const { return {&d1941j, &d1941, &cave, &neo, &board, &orphan, &vert}; }
};

class DriverInterface : public ::testing::Test {
 protected:
  // Declared before scope, and so built before it and destroyed after it, because scope is given
  // pointers into sets.
  TestList sets;
  zvtest::DriverListScope scope{sets.List()};
  // A failed ASSERT here leaves only this helper; the calling test goes on with whatever set was
  // selected before.
  void Select(const char* name) { ASSERT_TRUE(zvtest::SelectDriver(name)) << name; }
};

TEST(DriverList, ListedNamesAreUniqueAndBuiltDriversFollowTheirOrder) {
  // The set drops duplicates, so its size equals the listed count only if no name repeats.
  std::set<std::string> names(std::begin(EmuListedShortNames), std::end(EmuListedShortNames));
  EXPECT_EQ(names.size(), EmuListedDriverCount);
  EXPECT_STREQ(EmuListedShortNames[0], "1941j");
  EXPECT_STREQ(EmuListedShortNames[EmuListedDriverCount - 1], "xmcotau");

  // Every built descriptor is a listed set, in list order.
  std::size_t pos = 0;
  for (uint32_t i = 0; i < nEmuDriverListLen; ++i) {
    // The search starts one past the previous match. A descriptor out of list order, or present
    // twice, is therefore not found and fails the ASSERT below.
    const auto* it = std::find_if(EmuListedShortNames + pos, std::end(EmuListedShortNames),
                                  [&](const char* n) { return std::strcmp(n, pEmuDriverList[i]->szShortName) == 0; });
    ASSERT_NE(it, std::end(EmuListedShortNames)) << pEmuDriverList[i]->szShortName;
    pos = static_cast<std::size_t>(it - EmuListedShortNames) + 1;
  }
  EmuLibInit();
  EXPECT_EQ(nEmuDriverCount, nEmuDriverListLen);
  EmuLibExit();
  EXPECT_EQ(nEmuDriverCount, 0u);
}

TEST_F(DriverInterface, TextsByIndex) {
  Select("1941j");
  EXPECT_STREQ(EmuDrvGetText(EmuTextShortName), "1941j");
  EXPECT_STREQ(EmuDrvGetText(EmuTextSystem), "CPS1");
  EXPECT_STREQ(EmuDrvGetText(EmuTextParent), "1941");
  EXPECT_STREQ(EmuDrvGetText(EmuTextComment), "");
  EXPECT_EQ(EmuDrvGetText(8), nullptr);
  // The largest unsigned index would pass a range check done on signed values, where it reads as
  // -1.
  EXPECT_EQ(EmuDrvGetText(0xFFFFFFFF), nullptr);
  Select("1941");
  EXPECT_EQ(EmuDrvGetText(EmuTextParent), nullptr);
  EXPECT_EQ(EmuDrvGetText(EmuTextComment), nullptr);
}

TEST_F(DriverInterface, ShortNameTestMatchesTheRunningSetExactly) {
  nEmuActiveDriver = EmuNoDriver;
  EXPECT_FALSE(EmuDrvIsShortName("1941j"));
  Select("1941j");
  struct Case {
    const char* name;
    bool match;
  };
  // Covers a shorter name, a longer one, another letter case, empty and null, so neither a prefix
  // match nor a match ignoring case can pass.
  for (const Case& c : {Case{"1941j", true}, Case{"1941", false}, Case{"1941jj", false}, Case{"1941J", false},
                        Case{"", false}, Case{nullptr, false}}) {
    EXPECT_EQ(EmuDrvIsShortName(c.name), c.match) << (c.name ? c.name : "(null)");
  }
  Select("1941");
  EXPECT_TRUE(EmuDrvIsShortName("1941"));
  EXPECT_FALSE(EmuDrvIsShortName("1941j"));
}

TEST_F(DriverInterface, ArchiveNamesFollowParentChainThenBoardSet) {
  struct Case {
    const char* set;
    std::vector<std::string> names;
  };
  // 1941j gives its own archive, then its parent's, then fails at index 2. Once a board ROM set is
  // reached, it answers each further index tried here. The missing parent of orphan is skipped and
  // takes up no index.
  const Case cases[] = {
      {"1941j", {"1941j.zip", "1941.zip"}},
      {"1941", {"1941.zip"}},
      {"boardgame", {"boardgame.zip", "qsound.zip", "qsound.zip", "qsound.zip"}},
      {"orphan", {"orphan.zip", "qsound.zip", "qsound.zip", "qsound.zip"}},
  };
  for (const auto& c : cases) {
    Select(c.set);
    const uint32_t selected = nEmuActiveDriver;
    std::vector<std::string> got;
    // The limit of four is needed because sets with a board ROM set report no end within these
    // indexes.
    for (int n = 0; n < 4; ++n) {
      char* name = nullptr;
      if (EmuDrvGetZipName(&name, n) != 0) {
        EXPECT_EQ(name, nullptr);
        break;
      }
      got.emplace_back(name);
    }
    EXPECT_EQ(got, c.names) << c.set;
    // Looking up the parent must not leave another set selected.
    EXPECT_EQ(nEmuActiveDriver, selected);
  }
  EXPECT_EQ(EmuDrvDefaultZipName(nullptr, 0), 1);
}

TEST_F(DriverInterface, ArchiveNameStaysValidAfterLaterCalls) {
  Select("1941j");
  char* first = nullptr;
  char* second = nullptr;
  ASSERT_EQ(EmuDrvGetZipName(&first, 0), 0);
  ASSERT_EQ(EmuDrvGetZipName(&second, 1), 0);
  // Three names are held at once across a change of set; a single shared buffer would make them
  // all read as the last one.
  Select("ddonpach");
  char* third = nullptr;
  ASSERT_EQ(EmuDrvGetZipName(&third, 0), 0);
  EXPECT_STREQ(first, "1941j.zip");
  EXPECT_STREQ(second, "1941.zip");
  EXPECT_STREQ(third, "ddonpach.zip");
}

TEST_F(DriverInterface, RecordEnumeratorsCountWithNullRecord) {
  Select("1941j");
  // A null record asks only whether the index exists. The count is the first index that returns
  // non-zero, so the loop depends on the enumerator failing past its end.
  auto count = [](auto enumerate) {
    int n = 0;
    while (enumerate(n) == 0) ++n;
    return n;
  };
  EXPECT_EQ(count([](int i) { return EmuDrvGetRomInfo(nullptr, i); }), 3);
  EXPECT_EQ(count([](int i) { return EmuDrvGetInputInfo(nullptr, i); }), 2);
  EXPECT_EQ(count([](int i) { return EmuDrvGetDipInfo(nullptr, i); }), 4);
  EXPECT_EQ(EmuDrvGetRomInfo(nullptr, -1), 1) << "a negative index counts as past the end";

  EmuRomInfo ri{};
  ASSERT_EQ(EmuDrvGetRomInfo(&ri, 1), 0);
  EXPECT_EQ(ri.nLen, 0x200u);
  EXPECT_EQ(ri.nCrc, 0x9ABCDEF0u);
  EXPECT_EQ(ri.nType, EmuRomGraphics);
  char* name = nullptr;
  ASSERT_EQ(EmuDrvGetRomName(&name, 2, 0), 0);
  EXPECT_STREQ(name, "snd.bin");
  // Each ROM here has a single name, so name index 1 fails just as ROM index 3 does.
  EXPECT_EQ(EmuDrvGetRomName(&name, 2, 1), 1);
  EXPECT_EQ(EmuDrvGetRomName(&name, 3, 0), 1);

  EmuInputInfo ii{};
  ASSERT_EQ(EmuDrvGetInputInfo(&ii, 1), 0);
  EXPECT_STREQ(ii.szInfo, "dip");
  EXPECT_EQ(ii.pVal, &inpDip);

  EmuDipInfo di{};
  ASSERT_EQ(EmuDrvGetDipInfo(&di, 3), 0);
  // The row has mask 0x03 and setting 0x02: 0xF0 with the masked bits cleared stays 0xF0, and
  // adding the setting gives 0xF2.
  EXPECT_EQ(EmuDipApply(0xF0, di), 0xF2);

  Select("vert");
  EXPECT_EQ(EmuDrvGetDipInfo(nullptr, 0), 1) << "a set without DIP switches";
}

TEST_F(DriverInterface, QueriesOfSizeFlagsAndPalette) {
  Select("vert");
  int w = 0, h = 0;
  EXPECT_EQ(EmuDrvGetVisibleSize(&w, &h), 0);
  EXPECT_EQ(w, 224);
  EXPECT_EQ(h, 384);
  EXPECT_EQ(EmuDrvGetFlags(), EmuFlagWorking | EmuFlagVertical);
  EXPECT_EQ(EmuDrvIsWorking(), 1);
  // This set has no palette flag to raise, which is reported as 1; with a flag, the call sets it
  // and returns 0.
  EXPECT_EQ(EmuDrvRecalcPalette(), 1);
  EXPECT_EQ(EmuDrvRedraw(), 1) << "no redraw slot";
  Select("1941");
  EXPECT_EQ(EmuDrvGetHardwareCode() >> 24, EmuHwCapcom);
  recalc = 0;
  EXPECT_EQ(EmuDrvRecalcPalette(), 0);
  EXPECT_EQ(recalc, 1);
  EXPECT_EQ(EmuDefaultColourHook(12, 34, 56), 0xFFFFFFFFu);
}

TEST_F(DriverInterface, FrameRates) {
  // Rates are in hundredths of a hertz. The odd spelling of the system of neoset shows that the
  // system name is matched without regard to case.
  const std::pair<const char*, int> cases[] = {{"ddonpach", 5801}, {"neoset", 5965}, {"1941", 6000}};
  for (const auto& [set, rate] : cases) {
    Select(set);
    EXPECT_EQ(EmuDrvSetFrameRate(), 0);
    EXPECT_EQ(nEmuFrameRate, rate) << set;
    bForce60Hz = 1;
    EXPECT_EQ(EmuDrvSetFrameRate(), 0);
    EXPECT_EQ(nEmuFrameRate, 6000) << set;
    bForce60Hz = 0;
  }
  nEmuActiveDriver = EmuNoDriver;
  // Starting from another rate proves that the call stores 6000 even though it returns failure.
  nEmuFrameRate = 5801;
  EXPECT_EQ(EmuDrvSetFrameRate(), 1);
  EXPECT_EQ(nEmuFrameRate, 6000);
}

int cheatClears = 0, cheatReapplies = 0, cheatFrees = 0;
// The comma expressions bump a counter and then yield 0, the success value.
const CheatServices kCheats{[] { return ++cheatClears, 0; }, [] { return ++cheatReapplies, 0; }, [] { ++cheatFrees; }};

TEST_F(DriverInterface, LifecycleCallsDriverAndCheatServicesInOrder) {
  pCheatServices = &kCheats;
  cheatClears = cheatReapplies = cheatFrees = 0;
  initCalls = exitCalls = frameCalls = redrawCalls = 0;

  Select("ddonpach");
  // Zeroed so that the 2 expected below can only come from the init call.
  nEmuMaxPlayers = 0;
  initResult = 1;
  EXPECT_EQ(EmuDrvInit(), 1) << "the driver's own failure";
  EXPECT_EQ(nEmuMaxPlayers, 2) << "set also when the init failed";
  EXPECT_EQ(nEmuFrameRate, 5801);
  initResult = 0;
  EXPECT_EQ(EmuDrvInit(), 0);
  // Two clears for two inits: the cheats are cleared for the failed one too.
  EXPECT_EQ(cheatClears, 2);
  EmuDrvFrame();
  EmuDrvFrame();
  EXPECT_EQ(frameCalls, 2);
  EXPECT_EQ(cheatReapplies, 2);
  EXPECT_EQ(EmuDrvRedraw(), 0);
  EXPECT_EQ(redrawCalls, 1);
  EXPECT_EQ(EmuDrvExit(), 0);
  EXPECT_EQ(exitCalls, 1);
  EXPECT_EQ(cheatFrees, 1);

  // With no valid driver selected nothing reaches a driver or the cheats.
  for (uint32_t bad : {EmuNoDriver, nEmuDriverCount, nEmuDriverCount + 100}) {
    // Tries the no-driver value, the first index past the list and one well beyond it.
    nEmuActiveDriver = bad;
    // A marker value: an init without a valid driver must leave the rate alone, unlike a direct
    // EmuDrvSetFrameRate call.
    nEmuFrameRate = 1234;
    EXPECT_EQ(EmuDrvInit(), 1);
    EXPECT_EQ(nEmuFrameRate, 1234);
    EXPECT_EQ(EmuDrvFrame(), 1);
    EXPECT_EQ(EmuDrvExit(), 1);
    EXPECT_EQ(EmuDrvRedraw(), 1);
    EXPECT_EQ(EmuDrvGetText(0), nullptr);
    // A junk pointer that is never followed; it shows that failure resets the name to null.
    char* name = reinterpret_cast<char*>(1);
    EXPECT_EQ(EmuDrvGetZipName(&name, 0), 1);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(EmuDrvGetRomInfo(nullptr, 0), 1);
    EXPECT_EQ(EmuDrvGetInputInfo(nullptr, 0), 1);
    EXPECT_EQ(EmuAreaScan(EmuScanVolatile, nullptr), 1);
    int w = -1;
    EXPECT_EQ(EmuDrvGetVisibleSize(&w, &w), 1);
  }
  // The same totals as before the loop, so none of the bad selections got through.
  EXPECT_EQ(initCalls, 2);
  EXPECT_EQ(cheatClears, 2);
  EXPECT_EQ(cheatReapplies, 2);
  pCheatServices = nullptr;
}

TEST_F(DriverInterface, ClearScreenZeroesOnlyTheImageRows) {
  struct Case {
    const char* set;
    int bpp, rows, rowBytes;
  };
  sets.cave.nWidth = 320;
  sets.cave.nHeight = 240;
  // The vertical set is 224 by 384 but is cleared as 224 rows of 384 pixels, 768 bytes at depth 2:
  // the buffer holds the unrotated image.
  const Case cases[] = {{"vert", 2, 224, 768}, {"1941", 2, 224, 768}, {"ddonpach", 4, 240, 1280}};
  for (const auto& c : cases) {
    Select(c.set);
    // Sixteen spare bytes a row and one spare row keep the 0xAA fill, which reveals any write
    // beyond the image.
    const int pitch = c.rowBytes + 16;
    std::vector<uint8_t> fb(static_cast<std::size_t>(pitch) * (c.rows + 1), 0xAA);
    pEmuDraw = fb.data();
    nEmuPitch = pitch;
    nVidBytesPerPixel = c.bpp;
    EXPECT_EQ(EmuClearScreen(), 0);
    for (int y = 0; y <= c.rows; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const bool inside = y < c.rows && x < c.rowBytes;
        ASSERT_EQ(fb[static_cast<std::size_t>(y * pitch + x)], inside ? 0 : 0xAA) << c.set << " row " << y << " byte " << x;
      }
    }
  }
  pEmuDraw = nullptr;
  EXPECT_EQ(EmuClearScreen(), 0) << "no frame buffer: nothing to clear";
  nVidBytesPerPixel = 0;
  nEmuPitch = 0;
}

TEST_F(DriverInterface, ClearScreenKeepsToRowsShorterThanTheImage) {
  sets.cave.nWidth = 320;
  sets.cave.nHeight = 240;
  Select("ddonpach");
  nVidBytesPerPixel = 4;
  for (int pitch : {319 * 4, 10 * 4 + 3, 2}) {
    // Exactly 240 rows of this pitch: a write past them is out of bounds.
    std::vector<uint8_t> fb(static_cast<std::size_t>(pitch) * 240, 0xAA);
    pEmuDraw = fb.data();
    nEmuPitch = pitch;
    EXPECT_EQ(EmuClearScreen(), 0);
    // Only whole pixels are cleared. Pitch 43 holds 10 pixels, so 40 bytes turn to 0 and 3 stay;
    // pitch 2 holds none.
    const int cleared = pitch / 4 * 4;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < pitch; ++x)
        ASSERT_EQ(fb[static_cast<std::size_t>(y * pitch + x)], x < cleared ? 0 : 0xAA) << pitch << " row " << y << " byte " << x;
  }
  pEmuDraw = nullptr;
  nVidBytesPerPixel = 0;
  nEmuPitch = 0;
}

TEST(ByteSwap, SwapsWordsAndLeavesOddByte) {
  uint8_t b[] = {1, 2, 3, 4, 5};
  EmuByteSwap(b, 5);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 5), (std::vector<uint8_t>{2, 1, 4, 3, 5}));
  // Lengths 1, 0 and -4 contain no full pair, so b[0] keeps the 2 from the first swap.
  EmuByteSwap(b, 1);
  EmuByteSwap(b, 0);
  EmuByteSwap(b, -4);
  EXPECT_EQ(b[0], 2);
}

}  // namespace
