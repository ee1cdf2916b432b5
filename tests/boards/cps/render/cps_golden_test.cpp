// Golden frames: a 68000 test program (tests/fixtures/cps/cps_scenes.s) sets
// the video registers, the palette and the maps of one scene in video RAM;
// the test latches the registers and copies the palette as the frame loop
// does, draws one scroll layer and compares the frame with its PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_scroll13.h"
#include "boards/cps/render/cps_scroll2.h"
#include "boards/cps/render/cps_tile.h"
#include "cpu/m68000/m68k.h"
#include "cps_render_rig.h"
#include "core/emu.h"
#include "support/cps_gfx_encode.h"
#include "support/fixtures.h"

namespace {

using namespace zvtest;

// 5 x 7 glyphs of the characters the scenes write.
struct Glyph {
  char c;
  const char* rows[7];
};
constexpr Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {';', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", " #   "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
};

// The graphics of the scenes, in the converted format. Scroll1 code c holds
// its glyph twice: in the left half of its rows in stored pen 1 (the even
// columns' half) and in the right half in stored pen 2 (the odd columns'),
// each with a shadow in pen 3. Scroll2 tiles 0x100-0x103 and scroll3 tiles
// 0x80-0x81 are asymmetric so that every flip shows.
void MakeGraphics(std::span<uint8_t> gfx) {
  for (const Glyph& g : kFont) {
    std::vector<uint8_t> pens(16 * 16, 0);  // rows 0-7 of a 16-wide tile: both halves
    for (int half = 0; half < 2; ++half) {
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
          if (g.rows[y][x] != '#') continue;
          const int px = half * 8 + x + 1;
          pens[static_cast<std::size_t>(y * 16 + px)] = static_cast<uint8_t>(half + 1);
          auto& shadow = pens[static_cast<std::size_t>((y + 1) * 16 + px + 1)];
          if (shadow == 0) shadow = 3;
        }
      }
    }
    // The 16x16 helper writes 16 rows; only the first 8 belong to this code.
    std::vector<uint8_t> tile(pens);
    const std::size_t at = static_cast<std::size_t>(g.c) * 64;
    std::vector<uint8_t> keep(gfx.begin() + static_cast<long>(at + 64), gfx.begin() + static_cast<long>(at + 128));
    CpsGfxPutTile(gfx, at, 16, tile);
    std::copy(keep.begin(), keep.end(), gfx.begin() + static_cast<long>(at + 64));
  }
  for (int k = 0; k < 4; ++k) {
    std::vector<uint8_t> pens(16 * 16, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        uint8_t p = k % 2 ? 0 : 3;                                   // background or transparent
        if (k % 2 && (x + y) % 6 == 0) p = 4;                        // diagonal hatching
        if (x == 0 || y == 0 || x == 15 || y == 15) p = 1;           // border
        if ((y >= 2 && y <= 3 && x >= 2 && x <= 9) || (x >= 2 && x <= 3 && y >= 2 && y <= 6)) p = 2;  // corner mark
        if (k >= 2 && x >= 10 && x <= 12 && y >= 10 && y <= 12) p = 4;
        pens[static_cast<std::size_t>(y * 16 + x)] = p;
      }
    }
    CpsGfxPutTile(gfx, static_cast<std::size_t>(0x100 + k) * 128, 16, pens);
  }
  for (int k = 0; k < 2; ++k) {
    std::vector<uint8_t> pens(32 * 32, 0);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        uint8_t p = k ? ((x / 4 + y / 4) % 2 ? 4 : 0) : 3;
        if (x == 0 || y == 0 || x == 31 || y == 31) p = 1;
        const bool stem = x >= 6 && x <= 10 && y >= 5 && y <= 26;
        const bool top = y >= 5 && y <= 9 && x >= 6 && x <= 25;
        const bool mid = y >= 14 && y <= 17 && x >= 6 && x <= 19;
        if (stem || top || mid) p = 2;
        pens[static_cast<std::size_t>(y * 32 + x)] = p;
      }
    }
    CpsGfxPutTile(gfx, static_cast<std::size_t>(0x80 + k) * 512, 32, pens);
  }
}

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nCpsBoardGen = 1;
    pEmuColourHook = CpsHook32;
    MakeGraphics(gfx.region());
  }
  void TearDown() override {
    CpsPalFree();
    nCpsBoardGen = 0;
    pEmuColourHook = EmuDefaultColourHook;
    pCpsScroll2Map = nullptr;
    pCpsRowScroll = nullptr;
  }

  // Runs scene n of the program; false when the program was not built.
  bool RunScene(int scene) {
    std::vector<uint8_t> program = ReadFixture("cps_scenes.swap");
    if (program.empty()) return false;
    program.resize(0x800);
    std::vector<uint8_t> work(0x10000, 0), io(0x400, 0);
    const uint16_t n = static_cast<uint16_t>(scene);
    std::memcpy(work.data(), &n, 2);
    EXPECT_EQ(M68kInit(1), 0);
    M68kOpen(0);
    M68kMap(program.data(), 0, 0x7FF, 1 | 4);
    M68kMap(io.data(), 0x800000, 0x8003FF, 1 | 2);
    M68kMap(pCpsVideoRam, 0x900000, 0x92FFFF, 1 | 2 | 4);
    M68kMap(work.data(), 0xFF0000, 0xFFFFFF, 1 | 2 | 4);
    M68kReset();
    M68kRun(2000000);
    M68kClose();
    M68kExit();
    // What the frame loop does: latch the registers, copy the palette.
    std::memcpy(pCpsRegLatch[0], io.data() + 0x100, 0x100);
    const uint32_t palette = (CpsLatchWord(0, 0x0A) & 0xFFF8u) << 8;
    EXPECT_EQ(palette, 0x914000u);
    std::memcpy(pCpsPalSource, pCpsVideoRam + (palette - 0x900000), 0x1000);
    EXPECT_EQ(CpsPalAlloc(), 0);
    CpsPalRefresh(reinterpret_cast<const uint16_t*>(pCpsPalSource), 1);
    frame.Install();
    CpsTileSelectTables();
    return true;
  }

  const uint16_t* Map(int reg) {
    const int w = CpsLatchWord(0, reg);
    return reinterpret_cast<const uint16_t*>(pCpsVideoRam + ((w - 0x9000) & 0xFFC0) * 256);
  }

  void Expect(const std::string& name) {
    const std::string err = CompareGolden(ZV_GOLDEN_DIR, ZV_GOLDEN_OUT, name, frame.Rgb());
    EXPECT_EQ(err, "");
  }

  CpsRamRig ram;
  CpsGfxRig gfx{0x20000};
  CpsFrame frame{4, 0};
};

TEST_F(GoldenTest, Scroll1TextAcrossEvenAndOddColumns) {
  if (!RunScene(1)) GTEST_SKIP() << "the 68000 test programs were not built";
  CpsScroll1DrawCps1(Map(0x02), CpsLatchWord(0, 0x0C) + 64, CpsLatchWord(0, 0x0E) + 16);
  Expect("scroll1_text");
}

TEST_F(GoldenTest, Scroll2FlipsAndEdges) {
  if (!RunScene(2)) GTEST_SKIP() << "the 68000 test programs were not built";
  pCpsScroll2Map = Map(0x04);
  nCpsScroll2X = (CpsLatchWord(0, 0x10) + 64) & 0x3FF;
  nCpsScroll2Y = (CpsLatchWord(0, 0x12) + 16) & 0x3FF;
  CpsScroll2PrepareCps1();
  CpsScroll2DrawCps1();
  Expect("scroll2_flips");
}

TEST_F(GoldenTest, Scroll2RowScrollFromATable) {
  if (!RunScene(3)) GTEST_SKIP() << "the 68000 test programs were not built";
  ASSERT_EQ(CpsLatchWord(0, 0x22) & 1, 1);
  pCpsScroll2Map = Map(0x04);
  nCpsScroll2X = (CpsLatchWord(0, 0x10) + 64) & 0x3FF;
  nCpsScroll2Y = (CpsLatchWord(0, 0x12) + 16) & 0x3FF;
  pCpsRowScroll = reinterpret_cast<const uint16_t*>(pCpsVideoRam + ((CpsLatchWord(0, 0x08) - 0x9000) & 0xFFF8) * 256);
  nCpsRowScrollOffset = CpsLatchWord(0, 0x20) + 16;
  CpsScroll2PrepareCps1();
  CpsScroll2DrawCps1();
  Expect("scroll2_rows");
}

TEST_F(GoldenTest, Scroll3FlipsAndEdges) {
  if (!RunScene(4)) GTEST_SKIP() << "the 68000 test programs were not built";
  CpsScroll3DrawCps1(Map(0x06), CpsLatchWord(0, 0x14) + 64, CpsLatchWord(0, 0x16) + 16);
  Expect("scroll3_flips");
}

}  // namespace
