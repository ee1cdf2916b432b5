// Golden frames: 68000 test programs (tests/fixtures/cps/cps_scenes.s and
// cps_compose.s) set
// the video registers, the palette and the maps of one scene in video RAM;
// the test latches the registers and copies the palette as the frame loop
// does, draws one scroll layer and compares the frame with its PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/cps_run.h"
#include "boards/cps/render/cps_draw.h"
#include "boards/cps/render/cps_obj.h"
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

// Object tiles 0x300-0x3FF: a diamond in stored pen 1 + (code AND 1) with a
// pen-4 outline and a pen-3 mark in its top-left quarter, so flips show.
void MakeObjectTiles(std::span<uint8_t> gfx) {
  for (int code = 0x300; code < 0x400; ++code) {
    std::vector<uint8_t> pens(16 * 16, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
        uint8_t p = 0;
        if (d <= 15) p = static_cast<uint8_t>(1 + (code & 1));
        if (d >= 12 && d <= 15) p = 4;
        if (x >= 3 && x <= 5 && y >= 4 && y <= 6) p = 3;
        pens[static_cast<std::size_t>(y * 16 + x)] = p;
      }
    }
    CpsGfxPutTile(gfx, static_cast<std::size_t>(code) * 128, 16, pens);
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
    M68kMap(program.data(), 0, 0x7FF, M68kMapRom);
    M68kMap(io.data(), 0x800000, 0x8003FF, M68kMapRead | M68kMapWrite);
    M68kMap(pCpsVideoRam, 0x900000, 0x92FFFF, M68kMapRam);
    M68kMap(work.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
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

// The whole composition: the compose program on CPS1 or CPS2 with the
// engine's object latch, composer and draw hooks.
class ComposeTest : public GoldenTest {
 protected:
  void SetUp() override {
    GoldenTest::SetUp();
    MakeObjectTiles(gfx.region());
    saved_ = {nCpsLayerCtrlReg, nCpsScrollEnableMask[0], nCpsScrollEnableMask[1], nCpsScrollEnableMask[2],
              nCpsStarEnableMask[0], nCpsStarEnableMask[1], nCpsPenMaskReg[0], nCpsPenMaskReg[1],
              nCpsPenMaskReg[2], nCpsPenMaskReg[3]};
    nCpsLayerCtrlReg = 0x66;
    nCpsScrollEnableMask[0] = 2;
    nCpsScrollEnableMask[1] = 4;
    nCpsScrollEnableMask[2] = 8;
    nCpsStarEnableMask[0] = nCpsStarEnableMask[1] = 0;
    for (int i = 0; i < 4; ++i) nCpsPenMaskReg[i] = 0x68 + 2 * i;
  }
  void TearDown() override {
    CpsObjFree();
    CpsDrawHooks = {};
    pCpsRam = pCpsReg = pCpsRam708 = nullptr;
    pEmuDraw = nullptr;
    std::memset(nCpsSplitLine, 0, sizeof nCpsSplitLine);
    nCpsLayerCtrlReg = saved_[0];
    for (int i = 0; i < 3; ++i) nCpsScrollEnableMask[i] = saved_[1 + i];
    for (int i = 0; i < 2; ++i) nCpsStarEnableMask[i] = saved_[4 + i];
    for (int i = 0; i < 4; ++i) nCpsPenMaskReg[i] = saved_[6 + i];
    GoldenTest::TearDown();
  }

  // Runs the program for board 1 or 2; false when it was not built.
  bool RunCompose(int board) {
    std::vector<uint8_t> program = ReadFixture("cps_compose.swap");
    if (program.empty()) return false;
    program.resize(0x1000);
    std::vector<uint8_t> work(0x10000, 0), frg(0x400, 0), objects(0x2000, 0);
    const uint16_t n = static_cast<uint16_t>(board);
    std::memcpy(work.data(), &n, 2);
    EXPECT_EQ(M68kInit(1), 0);
    M68kOpen(0);
    M68kMap(program.data(), 0, 0xFFF, M68kMapRom);
    M68kMap(frg.data(), 0x400000, 0x4003FF, M68kMapRead | M68kMapWrite);
    M68kMap(objects.data(), 0x708000, 0x709FFF, M68kMapRead | M68kMapWrite);
    M68kMap(io_.data(), 0x800000, 0x8003FF, M68kMapRead | M68kMapWrite);
    M68kMap(pCpsVideoRam, 0x900000, 0x92FFFF, M68kMapRam);
    M68kMap(work.data(), 0xFF0000, 0xFFFFFF, M68kMapRam);
    M68kReset();
    M68kRun(4000000);
    M68kClose();
    M68kExit();

    nCpsBoardGen = board;
    pCpsRam = pCpsVideoRam;
    pCpsReg = io_.data() + 0x100;
    std::memcpy(pCpsRegLatch[0], pCpsReg, 0x100);
    // The CpsFrg block keeps 68000 byte order; object RAM bank 1 is latched.
    for (int i = 0; i < 16; ++i) pCpsFrgLatch[0][i] = frg[static_cast<std::size_t>(i ^ 1)];
    std::memcpy(objRam_.data(), objects.data(), objects.size());
    pCpsRam708 = objRam_.data();
    std::memcpy(pCpsPalSource, pCpsVideoRam + 0x14000, 0x1000);
    EXPECT_EQ(CpsPalAlloc(), 0);
    EXPECT_EQ(CpsObjAlloc(), 0);
    CpsDrawSelect();
    // The list drawn is the one latched one latch earlier.
    EXPECT_EQ(CpsObjLatch(), 0);
    EXPECT_EQ(CpsObjLatch(), 0);
    EXPECT_EQ(CpsObjBuffers[0].nCount, 12);
    frame.Install();
    return true;
  }

  std::vector<uint8_t> io_ = std::vector<uint8_t>(0x400, 0);
  std::vector<uint8_t> objRam_ = std::vector<uint8_t>(0x10000, 0);
  std::array<int32_t, 10> saved_{};
};

TEST_F(ComposeTest, Cps1AllLayersObjectsAndTheHighPriorityPass) {
  if (!RunCompose(1)) GTEST_SKIP() << "the 68000 test programs were not built";
  CpsDrawFrame();
  Expect("compose_cps1");
}

TEST_F(ComposeTest, Cps2LevelsAgainstLayersWithARasterSplit) {
  if (!RunCompose(2)) GTEST_SKIP() << "the 68000 test programs were not built";
  // A second band from line 120 on, with scroll2 40 pixels further and
  // scroll1 raised to level 7 (above every object).
  nCpsSplitLine[1] = 120;
  std::memcpy(pCpsRegLatch[1], pCpsRegLatch[0], 0x100);
  std::memcpy(pCpsFrgLatch[1], pCpsFrgLatch[0], 0x10);
  ram.SetReg(1, 0x10, static_cast<uint16_t>(CpsLatchWord(0, 0x10) + 40));
  pCpsFrgLatch[1][5] = 0x70;
  CpsDrawFrame();
  Expect("compose_cps2");
}

// A redraw after the game has gone on (maps rewritten, frame counter moved,
// a full conversion asked for) gives the frame's image, byte for byte, and
// leaves the palette state as the frame left it.
void ExpectRedrawOfTheFrame(CpsFrame& frame) {
  CpsFrame drawn{4, 0};
  drawn.Install();
  CpsDrawFrame();
  const std::vector<uint8_t> image = drawn.bytes();
  const std::vector<uint32_t> colours(pCpsPal, pCpsPal + 4096);
  const std::vector<uint16_t> shadow(pCpsPalShadow, pCpsPalShadow + 4096);
  uint32_t seed = 12345;
  for (int i = 0; i < 0x14000; ++i) {  // everything below the palette
    seed = seed * 1103515245u + 12345u;
    pCpsVideoRam[i] = static_cast<uint8_t>(seed >> 16);
  }
  const uint32_t counter = nFrameCounter;
  nFrameCounter += 17;
  bCpsRecalcPalette = 1;
  CpsFrame again{4, 0};
  again.Install();
  CpsRedrawFrame();
  EXPECT_EQ(CpsFrame::FirstDifference(drawn, again), "");
  EXPECT_EQ(nFrameCounter, counter + 17);
  EXPECT_EQ(bCpsRecalcPalette, 0);
  EXPECT_TRUE(std::equal(colours.begin(), colours.end(), pCpsPal));
  EXPECT_TRUE(std::equal(shadow.begin(), shadow.end(), pCpsPalShadow));
  nFrameCounter = counter;
  frame.Install();
}

TEST_F(ComposeTest, Cps1RedrawGivesTheFramesImage) {
  if (!RunCompose(1)) GTEST_SKIP() << "the 68000 test programs were not built";
  nFrameCounter = 5;
  ExpectRedrawOfTheFrame(frame);
}

TEST_F(ComposeTest, Cps2RedrawGivesTheFramesImageAlsoWithTheDelayedObjectPalette) {
  for (int delayed = 0; delayed < 2; ++delayed) {
    bCpsQuirkGigawingPal = delayed;
    if (!RunCompose(2)) GTEST_SKIP() << "the 68000 test programs were not built";
    nCpsSplitLine[1] = 100;
    std::memcpy(pCpsRegLatch[1], pCpsRegLatch[0], 0x100);
    std::memcpy(pCpsFrgLatch[1], pCpsFrgLatch[0], 0x10);
    for (uint32_t counter : {6u, 7u}) {
      // Change an object colour first met this frame: with the delay it
      // reaches the objects one frame later, and a redraw must not bring it on.
      reinterpret_cast<uint16_t*>(pCpsPalSource)[14] ^= 0x0F0F;
      nFrameCounter = counter;
      ExpectRedrawOfTheFrame(frame);
    }
    CpsPalFree();
    CpsObjFree();
  }
  bCpsQuirkGigawingPal = 0;
}

// Whatever the registers, lists and split lines hold, a draw and a redraw
// write nothing outside the frame buffer's visible area.
TEST_F(ComposeTest, NothingDrawnOutsideTheFrameWhateverTheRegistersHold) {
  for (int board : {1, 2}) {
    if (!RunCompose(board)) GTEST_SKIP() << "the 68000 test programs were not built";
    uint32_t seed = 99u + static_cast<uint32_t>(board);
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<uint16_t>(seed >> 8);
    };
    for (int round = 0; round < 12; ++round) {
      for (int s = 0; s < CpsLatchCount; ++s) {
        for (int o = 0; o < 0x100; o += 2) {
          uint16_t w = next();
          if ((o <= 0x08 && o >= 0x02) && (w & 1)) w = static_cast<uint16_t>(0x9000 + w % 0x300);
          std::memcpy(pCpsRegLatch[s] + o, &w, 2);
        }
        for (int b = 0; b < 16; ++b) pCpsFrgLatch[s][b] = static_cast<uint8_t>(next());
        nCpsSplitLine[s] = round % 3 == 0 ? 0 : static_cast<int16_t>(next());
      }
      std::memcpy(pCpsReg, pCpsRegLatch[0], 0x100);
      uint16_t* list = reinterpret_cast<uint16_t*>(board == 1 ? pCpsVideoRam : objRam_.data());
      for (int i = 0; i < 0x2000; ++i) list[i] = next();
      if (board == 1) {
        const uint16_t base = static_cast<uint16_t>(0x9000 + next() % 0x300);
        std::memcpy(pCpsReg, &base, 2);
      }
      CpsObjLatch();
      for (int bpp : {2, 3, 4}) {
        CpsFrame guarded{bpp, 0x5A};
        guarded.Install();
        const std::vector<uint8_t> before = guarded.bytes();
        if (bpp == 3) CpsRedrawFrame(); else CpsDrawFrame();
        const int g = CpsFrame::Guard;
        int outside = 0;
        for (int y = 0; y < CpsH + 2 * g; ++y)
          for (int x = 0; x < (CpsW + 2 * g) * bpp; ++x) {
            const bool inside = y >= g && y < g + CpsH && x >= g * bpp && x < (g + CpsW) * bpp;
            const std::size_t at = static_cast<std::size_t>(y * guarded.pitch() + x);
            if (!inside && guarded.bytes()[at] != before[at]) ++outside;
          }
        ASSERT_EQ(outside, 0) << "board " << board << ", round " << round << ", " << bpp << " bytes a pixel";
      }
    }
    CpsPalFree();
    CpsObjFree();
  }
}

TEST_F(ComposeTest, RowsShorterThanThePictureGetNothing) {
  for (int board : {1, 2}) {
    // On the CPS2 board the redraw takes its delayed-palette path.
    bCpsQuirkGigawingPal = board == 2;
    if (!RunCompose(board)) GTEST_SKIP() << "the 68000 test programs were not built";
    for (int pitch : {CpsW * 4 - 4, 100 * 4 + 1}) {
      SCOPED_TRACE(pitch);
      // Exactly the picture's rows of this pitch: a write past them is out of bounds.
      std::vector<uint8_t> mem(static_cast<std::size_t>(pitch) * CpsH, 0x5A);
      pEmuDraw = mem.data();
      nEmuPitch = pitch;
      nVidBytesPerPixel = 4;
      CpsDrawFrame();
      CpsRedrawFrame();
      EXPECT_TRUE(std::all_of(mem.begin(), mem.end(), [](uint8_t b) { return b == 0x5A; })) << "board " << board;
    }
    frame.Install();
    CpsPalFree();
    CpsObjFree();
  }
  bCpsQuirkGigawingPal = 0;
}

}  // namespace
