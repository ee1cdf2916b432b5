// The game-select tree by its rules (board sets, clones below parents,
// filtered parents put back, expanding, families, sorting), the panel's
// texts, the not-working question, and the preview pictures' acceptance.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_fixture.h"
#include "interface/shell/gamesel.h"
#include "interface/shell/png_write.h"
#include "interface/shell/preview.h"
#include "interface/shell/shell_fixture.h"
#include "support/test_drivers.h"

namespace {

// Builds one list entry. A set given a parent also gets the comment "a clone", and leaving out the
// flags makes a working set; passing 0 makes one that is not working.
EmuDriver Set(const char* s, const char* full, const char* parent, uint32_t family, uint32_t flags = EmuFlagWorking) {
  EmuDriver d{};
  d.szShortName = s;
  d.szFullName = full;
  d.szParent = parent;
  d.szSystem = "CPS1";
  d.szComment = parent ? "a clone" : nullptr;
  d.nFlags = flags;
  // The family sits in the top eight bits. The low bits are deliberately non-zero, so family 9
  // becomes 0x09001234 and matching on the whole code would fail.
  d.nHardwareCode = family << 24 | 0x1234;
  return d;
}

// List order: 0 board set, 1 "sf2" parent, 2 clone of sf2, 3 Toaplan
// parent, 4 its clone, 5 Cave parent, 6 a misc set (family 9), 7 a clone of
// a parent the list lacks, 8 a CPS parent named in lower case.
class GameTree : public ::testing::Test {
 protected:
  // A set's position here is its driver number in all the tests below, so a new set belongs at the
  // end. "TRUXTON" differs in case from its parent's short name, and flags 0 makes that clone the
  // one not-working set.
  std::vector<EmuDriver> sets = {
      Set("cpsbios", "CPS board", nullptr, EmuHwCapcom, EmuFlagWorking | EmuFlagBoardSet),
      Set("sf2", "Street Fighter II", nullptr, EmuHwCapcom),
      Set("sf2j", "Street Fighter II (Japan)", "sf2", EmuHwCapcom),
      Set("truxton", "Truxton", nullptr, EmuHwToaplan),
      Set("truxtonj", "Tatsujin", "TRUXTON", EmuHwToaplan, 0),
      Set("donpachi", "DonPachi", nullptr, EmuHwCave),
      Set("other", "Other board", nullptr, 9),
      Set("orphan", "Orphan clone", "gone", EmuHwCapcom),
      Set("aaa", "alpha", nullptr, EmuHwCapcom),
  };
  // Holds pointers into sets, so sets must not grow or be replaced after SetUp.
  std::vector<const EmuDriver*> list;
  // Declared after list and sets, so it is destroyed before them, while the drivers it was given
  // still exist.
  std::unique_ptr<zvtest::DriverListScope> scope;
  // One entry per set, indexed by driver number; a test writes 0 to make that set unusable. The
  // length has to follow that of sets.
  int avail[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

  void SetUp() override {
    for (const EmuDriver& d : sets) list.push_back(&d);
    scope = std::make_unique<zvtest::DriverListScope>(list);
    // An arbitrary set made active, so that tests can check that building the tree, reading the
    // texts or loading a preview leaves the active driver at 5.
    nEmuActiveDriver = 5;
  }
  GameSelFilter Filter() {
    GameSelFilter f;
    f.pAvailable = avail;
    f.bListValid = true;
    return f;
  }
  // "driver>parent-driver" per item in insertion order, "+" when expanded.
  static std::string Shape(const std::vector<GameSelItem>& items) {
    std::string s;
    for (const GameSelItem& it : items) {
      char one[32];
      if (it.bTopLevel) {
        std::snprintf(one, sizeof one, "%u%s ", it.nDriver, it.bExpanded ? "+" : "");
      } else {
        // nParent is an index into items, not a driver number. With sf2 as item 0, its clone has
        // nParent 0 and prints as "2>1".
        std::snprintf(one, sizeof one, "%u>%u ", it.nDriver, items[it.nParent].nDriver);
      }
      s += one;
    }
    return s;
  }
};

TEST_F(GameTree, ParentsThenClonesBelowThemBoardSetsNever) {
  const auto items = GameSelBuildTree(Filter());
  // Parents come first in list order, then clones. Set 7 is handled among the clones, but becomes
  // a top-level item because its parent "gone" is not listed. "4>3" also needs the parent name
  // matched without case.
  EXPECT_EQ(Shape(items), "1 3 5 6 8 2>1 4>3 7 ");
  EXPECT_EQ(items[0].szText, "Street Fighter II");
  EXPECT_EQ(nEmuActiveDriver, 5u);
  // Display: top level sorted by name without case, clones under expanded parents.
  std::vector<uint32_t> shown;
  // The display order holds item indexes, hence the step back to driver numbers. No parent is
  // expanded here; passing true brings in clones 2 and 4 all the same.
  for (int i : GameSelDisplayOrder(items, true)) shown.push_back(items[i].nDriver);
  EXPECT_EQ(shown, (std::vector<uint32_t>{8, 5, 7, 6, 1, 2, 3, 4}));
}

TEST_F(GameTree, AvailableOnlyPutsBackTheUnusableParentOfAUsableClone) {
  avail[1] = 0;  // sf2 unusable, its clone usable
  avail[4] = 0;  // truxton's clone unusable
  GameSelFilter f = Filter();
  f.bAvailableOnly = true;
  const auto items = GameSelBuildTree(f);
  // Set 1 is left out among the parents and added only when its usable clone is reached, so it
  // stands after 8 and just before "2>1". It comes back expanded, which keeps the clone visible.
  EXPECT_EQ(Shape(items), "3 5 6 8 1+ 2>1 7 ");
  EXPECT_FALSE(items[4].bUsable);
  // Without a valid list the filter does not apply.
  f.bListValid = false;
  // Every set returns, but sf2 is still expanded: its zero availability counts for expanding even
  // when the filter is off.
  EXPECT_EQ(Shape(GameSelBuildTree(f)), "1+ 3 5 6 8 2>1 4>3 7 ");
}

TEST_F(GameTree, ExpandsEveryParentOrOnlyUnusableOnes) {
  avail[3] = 0;
  GameSelFilter f = Filter();
  EXPECT_EQ(Shape(GameSelBuildTree(f)), "1 3+ 5 6 8 2>1 4>3 7 ");
  std::vector<uint32_t> shown;
  const auto items = GameSelBuildTree(f);
  for (int i : GameSelDisplayOrder(items)) shown.push_back(items[i].nDriver);
  // Only the unusable parent 3 is expanded, so its clone 4 is shown while clone 2 stays hidden
  // under 1.
  EXPECT_EQ(shown, (std::vector<uint32_t>{8, 5, 7, 6, 1, 3, 4}));
  f.bAutoExpand = true;
  // Auto-expand marks each top-level item, including those without clones and the orphan 7.
  EXPECT_EQ(Shape(GameSelBuildTree(f)), "1+ 3+ 5+ 6+ 8+ 2>1 4>3 7+ ");
}

TEST_F(GameTree, FamilyBitsHideTheirSets) {
  struct Case {
    // A set bit hides its family. 0x76 is 0x02, 0x04, 0x10, 0x20 and 0x40 together, which leaves
    // only the misc set 6.
    int32_t showX;
    const char* shape;
  } cases[] = {
      {0x02, "3 5 6 4>3 "},             // CPS hidden (the orphan clone too)
      {0x10, "1 5 6 8 2>1 7 "},         // Toaplan
      {0x40, "1 3 6 8 2>1 4>3 7 "},     // Cave
      {0x01, "1 3 5 8 2>1 4>3 7 "},     // Misc: family 9
      {0x76, "6 "},
  };
  for (const Case& c : cases) {
    GameSelFilter f = Filter();
    f.nShowX = c.showX;
    EXPECT_EQ(Shape(GameSelBuildTree(f)), c.shape) << c.showX;
  }
  EXPECT_EQ(GameSelFamilyBit(EmuHwCapcom << 24), 0x02);
  EXPECT_EQ(GameSelFamilyBit(EmuHwSega << 24), 0x04);
  EXPECT_EQ(GameSelFamilyBit(EmuHwNeoGeo << 24), 0x20);
  // Family numbers without a bit of their own share the misc bit 0x01, up to the highest value
  // eight bits can hold.
  EXPECT_EQ(GameSelFamilyBit(3u << 24), 0x01);
  EXPECT_EQ(GameSelFamilyBit(0xFFu << 24), 0x01);
}

TEST_F(GameTree, PanelTextsAndTheNotWorkingQuestion) {
  const GameSelInfo info = GameSelGetInfo(2);
  EXPECT_EQ(info.szRomName, "sf2j");
  EXPECT_EQ(info.szParent, "sf2");
  EXPECT_EQ(info.szSystem, "CPS1");
  EXPECT_EQ(info.szComment, "a clone");
  // A set without a parent has a null szParent, which must arrive as an empty text.
  EXPECT_EQ(GameSelGetInfo(1).szParent, "");

  zvshell::FakeShell shell;
  // A working set is accepted at once, without a message box.
  EXPECT_EQ(GameSelAccept(2), 2);
  EXPECT_TRUE(shell.media.boxes.empty());
  shell.media.messageBoxAnswer = 0;
  // Set 4 lacks the working flag, so the question appears, and the answer 0 turns the choice into
  // -1.
  EXPECT_EQ(GameSelAccept(4), -1);
  ASSERT_EQ(shell.media.boxes.size(), 1u);
  EXPECT_EQ(shell.media.boxes[0], "Warning!: This game isn't working.  Load it anyway?");
  shell.media.messageBoxAnswer = 1;
  EXPECT_EQ(GameSelAccept(4), 4);
  EXPECT_EQ(nEmuActiveDriver, 5u);
}

// Preview pictures written by libpng.
struct Png {
  // The defaults describe a picture the reader accepts, so a test names only what it changes.
  int w = 160, h = 120, type = PNG_COLOR_TYPE_RGB, depth = 8;
};

void WritePng(const std::string& path, const Png& p) {
  const std::vector<uint8_t> palette(p.type == PNG_COLOR_TYPE_PALETTE ? 256 * 3 : 0);  // all black
  const int channels = p.type == PNG_COLOR_TYPE_RGB ? 3 : p.type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                        : p.type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  // Bytes per pixel: 16-bit RGBA gives 2 * 4 = 8, 8-bit grey gives 1.
  const int bytes = (p.depth == 16 ? 2 : 1) * channels;
  const auto fill = [&](int y, std::span<uint8_t> row) {
    // Each byte depends on column, channel and row, so swapped channels or shifted rows show up.
    // Row 1, pixel 0 in 8-bit RGB is 1, 41, 81; pixel 2's green there is 2 * 3 + 40 + 1 = 47.
    // Larger sums wrap at 256.
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<uint8_t>(x / bytes * 3 + (x % bytes) * 40 + y);
  };
  // A fatal assertion here leaves only this helper; the calling test goes on.
  ASSERT_EQ(PngWriteFile(path, {p.w, p.h, p.depth, p.type, palette}, fill), PngWritten::Done) << path;
}

// Gives false both for a file that cannot be opened and for a picture that is refused. The file is
// closed here in either case.
bool ReadFile(const std::string& path, PreviewImage* img) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool ok = PreviewRead(f, img);
  std::fclose(f);
  return ok;
}

TEST(Preview, AcceptsOnlyTheTwoSizesInRgbOrRgba) {
  zvshell::HomeScope home;
  struct Case {
    Png png;
    bool taken;
  } cases[] = {
      {{160, 120, PNG_COLOR_TYPE_RGB, 8}, true},
      {{120, 160, PNG_COLOR_TYPE_RGB, 8}, true},
      {{160, 120, PNG_COLOR_TYPE_RGB_ALPHA, 8}, true},
      {{160, 120, PNG_COLOR_TYPE_RGB, 16}, true},
      {{120, 160, PNG_COLOR_TYPE_RGB_ALPHA, 16}, true},
      {{320, 240, PNG_COLOR_TYPE_RGB, 16}, false},
      {{161, 120, PNG_COLOR_TYPE_RGB, 8}, false},
      {{160, 121, PNG_COLOR_TYPE_RGB_ALPHA, 8}, false},
      {{4000, 120, PNG_COLOR_TYPE_RGB, 8}, false},
      {{160, 120, PNG_COLOR_TYPE_PALETTE, 8}, false},
      {{160, 120, PNG_COLOR_TYPE_GRAY, 8}, false},
      {{160, 120, PNG_COLOR_TYPE_GRAY_ALPHA, 16}, false},
  };
  for (const Case& c : cases) {
    const std::string path = home.Path("p.png");
    WritePng(path, c.png);
    PreviewImage img;
    EXPECT_EQ(ReadFile(path, &img), c.taken) << c.png.w << "x" << c.png.h << " type " << c.png.type << " depth "
                                             << c.png.depth;
    if (!c.taken) continue;
    EXPECT_EQ(img.nWidth, c.png.w);
    EXPECT_EQ(img.bVertical, c.png.h > c.png.w);
    // Accepted pictures end up as 8-bit RGB whatever was written: alpha is dropped and 16-bit
    // samples are narrowed. The assertion is fatal because the indexing below relies on this size.
    ASSERT_EQ(img.rgb.size(), 160u * 120 * 3);
    // Row 1's first pixel: red, green, blue of the written row (16-bit ones by their high bytes).
    const size_t at = static_cast<size_t>(img.nWidth) * 3;
    if (c.png.depth == 8) {
      EXPECT_EQ(img.rgb[at + 0], 1);
      EXPECT_EQ(img.rgb[at + 1], 41);
      EXPECT_EQ(img.rgb[at + 2], 81);
    }
  }
}

TEST(Preview, BrokenFilesGiveNoPicture) {
  zvshell::HomeScope home;
  const std::string path = home.Path("p.png");
  WritePng(path, Png{});
  const std::string good = zvshell::ReadFile(path);
  // The PNG signature is 8 bytes, so 7 cuts into it and 8 leaves nothing after it. The last cut
  // removes just the 12-byte IEND chunk: complete image data without its end is still refused.
  for (size_t cut : {size_t{0}, size_t{7}, size_t{8}, size_t{40}, good.size() / 2, good.size() - 12}) {
    zvshell::WriteFile(path, good.substr(0, cut));
    PreviewImage img;
    EXPECT_FALSE(ReadFile(path, &img)) << cut;
  }
  std::string flipped = good;
  flipped[200] = static_cast<char>(flipped[200] ^ 0x55);
  zvshell::WriteFile(path, flipped);
  PreviewImage img;
  EXPECT_FALSE(ReadFile(path, &img));
  zvshell::WriteFile(path, "GIF89a not a png at all");
  EXPECT_FALSE(ReadFile(path, &img));
}

TEST_F(GameTree, ACloneWithoutItsOwnPreviewShowsItsParents) {
  zvshell::HomeScope home;
  PreviewImage img;
  EXPECT_FALSE(PreviewLoadForDriver(4, &img));
  WritePng(home.Path("previews/truxton.png"), Png{120, 160});
  // The clone has no file of its own yet, so the upright picture must be the parent's. Once a wide
  // one exists for the clone, bVertical turning false shows that its own comes first.
  ASSERT_TRUE(PreviewLoadForDriver(4, &img));
  EXPECT_TRUE(img.bVertical);
  WritePng(home.Path("previews/truxtonj.png"), Png{160, 120});
  ASSERT_TRUE(PreviewLoadForDriver(4, &img));
  EXPECT_FALSE(img.bVertical);
  EXPECT_EQ(nEmuActiveDriver, 5u);
}

}  // namespace
