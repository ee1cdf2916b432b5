// The scroll1 and scroll3 walkers and scroll2's bands: whole frames against
// the reference rasteriser on random maps, scroll values and row-scroll
// tables, and the edge cases of the map layout, the code tests and the bands.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "boards/cps/render/cps_pal.h"
#include "boards/cps/render/cps_scroll13.h"
#include "boards/cps/render/cps_scroll2.h"
#include "boards/cps/render/cps_tile.h"
#include "cps_layer_ref.h"
#include "cps_render_rig.h"
#include "core/emu.h"
#include "support/cps_gfx_encode.h"

namespace {

using namespace zvtest;

constexpr int kMapAt = 0x10000;   // byte offset of the map in video RAM
constexpr int kRowsAt = 0x20000;  // of the row-scroll table

int TileBytes(int layer) { return layer == 1 ? 64 : layer == 2 ? 128 : 512; }

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nCpsBoardGen = 1;
    ASSERT_EQ(CpsPalAlloc(), 0);
    for (uint32_t i = 0; i < 4096; ++i) pCpsPal[i] = 0xAB000000u | (i * 0x9E3779u & 0xFFFFFFu);
    frame.Install();
    CpsTileSelectTables();
    nCpsPenMaskReg[0] = 0x30;
    nCpsPenMaskReg[1] = 0x32;
    nCpsPenMaskReg[2] = 0x34;
    nCpsPenMaskReg[3] = 0x36;
  }
  void TearDown() override {
    CpsPalFree();
    nCpsBoardGen = 0;
    nCpsTilePass = 0;
    nCpsLineFirst = 0;
    nCpsLineEnd = 224;
    bCpsQuirkKnights = bCpsQuirkMsword = bCpsQuirkMercs = bCpsQuirk3wonders = 0;
    bCpsQuirkVarth = bCpsQuirkForgottn = bCpsQuirkXmcota = bCpsQuirkSsf2t = 0;
    nCpsScroll2CodeMin = nCpsScroll3CodeMin = 0;
    nCpsScroll2CodeMax = nCpsScroll3CodeMax = 0xFFFF;
    for (int& r : nCpsPenMaskReg) r = 0;
    pCpsScroll2Map = nullptr;
    pCpsRowScroll = nullptr;
  }
  uint16_t* Map() { return ram.VideoWords(kMapAt); }
  uint16_t* Rows() { return ram.VideoWords(kRowsAt); }
  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Random pens everywhere; a pool of codes of which some are blank and some
  // blank in their top half; every cell from the pool.
  void RandomScene(int layer) {
    for (std::size_t i = 0; i < gfx.region().size(); i += 4) {
      uint32_t w = 0;
      for (int k = 0; k < 8; ++k) w |= static_cast<uint32_t>(Rand(0, 9) < 3 ? 0 : Rand(1, 15)) << (4 * k);
      std::memcpy(gfx.region().data() + i, &w, 4);
    }
    std::vector<int> pool;
    for (int n = 0; n < 60; ++n) pool.push_back(Rand(0x100, 0x1FFF));
    const int bytes = TileBytes(layer);
    for (int n = 0; n < 10; ++n) {
      uint8_t* t = gfx.region().data() + static_cast<std::size_t>(pool[static_cast<std::size_t>(n)]) * bytes;
      std::memset(t, 0, static_cast<std::size_t>(n < 5 ? bytes : bytes / 2));
    }
    for (int i = 0; i < 0x2000; i += 2) {
      Map()[i] = static_cast<uint16_t>(pool[static_cast<std::size_t>(Rand(0, 59))]);
      Map()[i + 1] = static_cast<uint16_t>(Rand(0, 0x1FF));
    }
    for (int i = 0; i < 4; ++i) ram.SetReg(0, 0x30 + 2 * i, static_cast<uint16_t>(Rand(0, 0xFFFF)));
  }

  void Draw(const LayerView& v) {
    frame.Install();
    nCpsTilePass = v.maskPass;
    nCpsLineFirst = v.first;
    nCpsLineEnd = v.end;
    switch (v.layer) {
      case 1: (v.cps2 ? CpsScroll1DrawCps2 : CpsScroll1DrawCps1)(Map(), v.x, v.y); break;
      case 3: (v.cps2 ? CpsScroll3DrawCps2 : CpsScroll3DrawCps1)(Map(), v.x, v.y); break;
      default:
        pCpsScroll2Map = Map();
        nCpsScroll2X = v.x;
        nCpsScroll2Y = v.y;
        pCpsRowScroll = v.rows;
        nCpsRowScrollOffset = v.rowOffset;
        if (v.cps2) {
          EXPECT_EQ(CpsScroll2PrepareCps2(), 0);
          EXPECT_EQ(CpsScroll2DrawCps2(), 0);
        } else {
          EXPECT_EQ(CpsScroll2PrepareCps1(), 0);
          EXPECT_EQ(CpsScroll2DrawCps1(), 0);
        }
    }
    nCpsTilePass = 0;
  }

  void Compare(const LayerView& v, const std::string& what) {
    CpsFrame want = frame;
    RefLayer(v, want, gfx.region());
    Draw(v);
    ASSERT_EQ(CpsFrame::FirstDifference(frame, want), "") << what;
  }

  LayerView View(int layer, bool cps2 = false) {
    LayerView v;
    v.layer = layer;
    v.cps2 = cps2;
    v.map = Map();
    for (int i = 0; i < 4; ++i) v.masks[i] = CpsLatchWord(0, 0x30 + 2 * i);
    return v;
  }

  std::mt19937 rng{99};
  CpsGfxRig gfx{0x400000};
  CpsRamRig ram;
  CpsFrame frame{4};
};

TEST_F(ScrollTest, Scroll1AndScroll3MatchTheReference) {
  for (int layer : {1, 3}) {
    RandomScene(layer);
    for (int n = 0; n < 12; ++n) {
      const bool cps2 = n >= 6;
      LayerView v = View(layer, cps2);
      v.x = Rand(0, 0xFFFF + 64);
      v.y = Rand(0, 0xFFFF + 16);
      v.maskPass = !cps2 && n % 3 == 2;
      if (cps2) {
        v.first = Rand(0, 200);
        v.end = Rand(v.first + 1, 224);
      }
      frame = CpsFrame(4);
      Compare(v, "layer " + std::to_string(layer) + " case " + std::to_string(n));
    }
  }
}

TEST_F(ScrollTest, Scroll2MatchesTheReference) {
  RandomScene(2);
  for (int n = 0; n < 24; ++n) {
    const bool cps2 = n >= 12;
    LayerView v = View(2, cps2);
    v.x = Rand(0, 1023);
    v.y = Rand(0, 1023);
    v.maskPass = !cps2 && n % 4 == 3;
    if (cps2) {
      v.first = Rand(0, 200);
      v.end = Rand(v.first + 1, 224);
    }
    const int mode = n % 6;
    if (mode > 0) {
      v.rows = Rows();
      v.rowOffset = Rand(0, 0xFFFF);
      for (int i = 0; i < 1024; ++i) {
        int value = 0;
        switch (mode) {
          case 1: value = 77; break;                       // one value: plain bands
          case 2: value = Rand(0, 7); break;               // small jitter
          case 3: value = (i * 37) % 700; break;           // spreads past 512
          case 4: value = (1024 - (i * 500) % 1024) % 1024; break;  // stepping down by 500
          default: value = Rand(0, 0xFFFF); break;         // anything, top bits ignored
        }
        Rows()[i] = static_cast<uint16_t>(value);
      }
    }
    frame = CpsFrame(4);
    Compare(v, "scroll2 case " + std::to_string(n) + " mode " + std::to_string(mode));
  }
}

// One cell with a solid tile, the rest of the map blank: which colour the
// given screen pixel shows.
class CellTest : public ScrollTest {
 protected:
  void Solid(int layer, int code, int pen) {
    const int bytes = TileBytes(layer);
    std::memset(gfx.region().data() + static_cast<std::size_t>(code) * bytes, pen * 0x11, static_cast<std::size_t>(bytes));
  }
  uint32_t Colour(int layer, int pal, int pen) { return pCpsPal[512 * layer + 16 * pal + pen]; }
  void Cell(int byteOffset, int code, int attr) {
    Map()[byteOffset / 2] = static_cast<uint16_t>(code);
    Map()[byteOffset / 2 + 1] = static_cast<uint16_t>(attr);
  }
};

TEST_F(CellTest, MapOffsets) {
  struct Row {
    int layer, cellByte, x, y;
  } rows[] = {
      {1, 128 + 4 + 8192, 8, 33 * 8},        // scroll1 (1, 33)
      {3, 64 + 4 + 2048, 64, 9 * 32},        // scroll3 (2, 9)
      {2, 3 * 64 + 4 + 4096, 48, 17 * 16},   // scroll2 (3, 17)
      {1, 8 * 128 + 2 * 4, 64, 16},          // registers 0: the top left shows scroll1 (8, 2)
  };
  for (const Row& r : rows) {
    std::fill_n(Map(), 0x2000, uint16_t{0});
    Solid(r.layer, 0x300, 5);
    Cell(r.cellByte, 0x300, 3);
    frame = CpsFrame(4);
    LayerView v = View(r.layer);
    v.x = r.x;
    v.y = r.y;
    Draw(v);
    EXPECT_EQ(frame.Pixel(0, 0), Colour(r.layer, 3, 5)) << r.cellByte;
    EXPECT_NE(frame.Pixel(100, 100), Colour(r.layer, 3, 5)) << r.cellByte;
  }
}

TEST_F(CellTest, Scroll1ColumnsAndTheLastColumn) {
  // x = 67: column 8 sits at -3 and is clipped; the 49th (column 56) at 381.
  std::fill_n(Map(), 0x2000, uint16_t{0});
  Solid(1, 0x300, 1);
  Solid(1, 0x301, 2);
  Cell(RefCell(1, 8, 2), 0x300, 0);
  Cell(RefCell(1, 56, 2), 0x301, 0);
  LayerView v = View(1);
  v.x = 67;
  v.y = 16;
  Draw(v);
  EXPECT_EQ(frame.Pixel(0, 0), Colour(1, 0, 1));
  EXPECT_EQ(frame.Pixel(4, 0), Colour(1, 0, 1));
  EXPECT_NE(frame.Pixel(5, 0), Colour(1, 0, 1));
  EXPECT_EQ(frame.Pixel(381, 0), Colour(1, 0, 2));
  EXPECT_EQ(frame.Pixel(383, 7), Colour(1, 0, 2));
  EXPECT_EQ(frame.Pixel(384, 0), 0x5A5A5A5Au);  // nothing past the edge
}

// An 8x8 text tile in an odd map column takes the right half of its graphics
// rows, one in an even column the left half.
TEST_F(CellTest, Scroll1OddColumnsUseTheRightHalf) {
  std::fill_n(Map(), 0x2000, uint16_t{0});
  std::vector<uint8_t> pens(16 * 16, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) pens[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 3 : 9;
  CpsGfxPutTile(gfx.region(), 0x400 * 64, 16, pens);  // rows of code 0x400
  for (int cx = 8; cx < 12; ++cx) Cell(RefCell(1, cx, 2), 0x400, 0);
  LayerView v = View(1);
  v.x = 64;
  v.y = 16;
  Draw(v);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(frame.Pixel(8 * k + 2, 3), Colour(1, 0, k % 2 ? 9 : 3)) << k;
}

TEST_F(CellTest, CodeTests) {
  struct Row {
    int layer;
    bool cps2;
    int32_t* flag;
    int code;
    int drawnAs;  // -1: not drawn
  } rows[] = {
      {1, false, nullptr, 0x0020, -1},
      {1, true, nullptr, 0x0020, 0x0020},
      {1, false, &bCpsQuirkKnights, 0xF020, 0x8820},
      {1, false, &bCpsQuirkMsword, 0xF020, -1},
      {1, false, nullptr, 0xF020, 0xF020},
      {3, false, &bCpsQuirk3wonders, 0x0DFF, 0x1DFF},
      {3, false, &bCpsQuirk3wonders, 0x0E00, 0x0E00},
      {3, false, &bCpsQuirkVarth, 0x5996, -1},
      {3, false, &bCpsQuirkForgottn, 0x1000, -1},
      {3, true, &bCpsQuirkXmcota, 0x5800, 0x1800},
      {3, true, &bCpsQuirkXmcota, 0x57FF, 0x57FF},
      {3, true, &bCpsQuirkSsf2t, 0x55FF, 0x95FF},
      {3, true, &bCpsQuirkSsf2t, 0x5600, 0x5600},
      {2, false, &bCpsQuirkMercs, 0x1E00, -1},
      {2, false, &bCpsQuirkMercs, 0x53FF, -1},
      {2, false, &bCpsQuirkMercs, 0x1DFF, 0x1DFF},
      {2, false, &bCpsQuirkMercs, 0x5400, 0x5400},
      {2, true, &bCpsQuirkMercs, 0x1E00, 0x1E00},
  };
  for (const Row& r : rows) {
    std::fill(gfx.region().begin(), gfx.region().end(), 0);
    std::fill_n(Map(), 0x2000, uint16_t{0});
    // Codes up to 0x9FFF: the graphics region is 4 MB, 32x32 tiles need more.
    CpsGfxRig big(0x1400000);
    const int bytes = TileBytes(r.layer);
    std::memset(big.region().data() + static_cast<std::size_t>(r.code) * bytes, 0x11, static_cast<std::size_t>(bytes));
    if (r.drawnAs >= 0 && r.drawnAs != r.code)
      std::memset(big.region().data() + static_cast<std::size_t>(r.drawnAs) * bytes, 0x22, static_cast<std::size_t>(bytes));
    if (r.flag) *r.flag = 1;
    const int S = r.layer == 1 ? 8 : r.layer == 2 ? 16 : 32;
    Cell(RefCell(r.layer, 4, 2), r.code, 0);
    frame = CpsFrame(4);
    LayerView v = View(r.layer, r.cps2);
    v.x = 4 * S;
    v.y = 2 * S;
    Draw(v);
    const uint32_t want = r.drawnAs < 0 ? 0x5A5A5A5Au : Colour(r.layer, 0, r.drawnAs == r.code ? 1 : 2);
    EXPECT_EQ(frame.Pixel(1, 1), want) << std::hex << r.layer << " " << r.code;
    if (r.flag) *r.flag = 0;
  }
}

// A tile found blank while clipped is not remembered: the same tile whole on
// screen is still drawn.
TEST_F(CellTest, BlankWhileClippedIsNotRemembered) {
  std::fill_n(Map(), 0x2000, uint16_t{0});
  std::vector<uint8_t> pens(16 * 16, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) pens[static_cast<std::size_t>(y * 16 + x)] = 6;
  CpsGfxPutTile(gfx.region(), 0x500 * 64, 16, pens);  // code 0x500: rows 0-3 only
  Cell(RefCell(1, 10, 2), 0x500, 0);                  // first row, half above the top
  Cell(RefCell(1, 10, 3), 0x500, 0);                  // the row below, whole
  LayerView v = View(1);
  v.x = 80;
  v.y = 20;  // s = 4: rows 0-3 of the first row lie above the screen
  Draw(v);
  EXPECT_EQ(frame.Pixel(0, 4), Colour(1, 0, 6));
  EXPECT_EQ(frame.Pixel(0, 0), 0x5A5A5A5Au);
}

TEST_F(CellTest, Cps2SplitLines) {
  // Split 100-150 with y = 16 (s = 0): lines 100-149 only.
  for (int i = 0; i < 0x2000; i += 2) {
    Map()[i] = 0x300;
    Map()[i + 1] = 0;
  }
  Solid(1, 0x300, 1);
  LayerView v = View(1, true);
  v.x = 64;
  v.y = 16;
  v.first = 100;
  v.end = 150;
  Draw(v);
  EXPECT_EQ(frame.Pixel(0, 99), 0x5A5A5A5Au);
  EXPECT_EQ(frame.Pixel(0, 100), Colour(1, 0, 1));
  EXPECT_EQ(frame.Pixel(383, 149), Colour(1, 0, 1));
  EXPECT_EQ(frame.Pixel(0, 150), 0x5A5A5A5Au);
}

TEST(Scroll2Span, RowSpans) {
  std::vector<uint16_t> t(1024, 0);
  pCpsRowScroll = t.data();
  struct Row {
    std::vector<int> values;
    int start, spread;
  } rows[] = {
      {{300, 300, 300}, 300, 0},
      {{1023, 1, 1023, 1}, 1023, 2},
      {{5, 2, 9, 0x8005}, 2, 7},  // the low 10 bits count
      {{0, 524, 24, 548, 48, 572}, 572, 1024},  // stepping down by 500: cut at 1024
  };
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < r.values.size(); ++i) t[(1000 + i) & 1023] = static_cast<uint16_t>(r.values[i]);
    int start = -1, spread = -1;
    CpsScroll2RowSpan(&start, &spread, 1000, 1000 + static_cast<int>(r.values.size()));
    EXPECT_EQ(start, r.start);
    EXPECT_EQ(spread, r.spread);
  }
  int start = -1, spread = -1;
  t[1000] = 33;
  CpsScroll2RowSpan(&start, &spread, 1000, 1000);  // empty: the first value, no spread
  EXPECT_EQ(start, 33);
  EXPECT_EQ(spread, 0);
  pCpsRowScroll = nullptr;
}

TEST_F(ScrollTest, Scroll2Bands) {
  pCpsScroll2Map = Map();
  pCpsRowScroll = Rows();
  nCpsRowScrollOffset = 0;
  // One value on every line: every band plain at x + v.
  std::fill_n(Rows(), 1024, uint16_t{100});
  nCpsScroll2X = 1000;
  nCpsScroll2Y = 0;
  CpsScroll2PrepareCps1();
  for (const CpsBandRecord& b : CpsScroll2Bands) {
    EXPECT_EQ(b.nSpread, 0);
    EXPECT_EQ(b.nStart, (1000 + 100) & 1023);
  }
  // Lines off the screen do not widen a band: with s = 8 band 0 starts at line -8.
  nCpsScroll2Y = 8;
  for (int i = 0; i < 1024; ++i) Rows()[i] = static_cast<uint16_t>(i >= 1016 ? 500 : 100);
  CpsScroll2PrepareCps1();
  EXPECT_EQ(CpsScroll2Bands[0].nSpread, 0);
  EXPECT_EQ(nCpsScroll2BandTop, 8);
  // Stepping down by 500: the spread is cut at 1024 and at most 89 columns are drawn.
  for (int i = 0; i < 1024; ++i) Rows()[i] = static_cast<uint16_t>((1024 - (i * 500) % 1024) % 1024);
  CpsScroll2PrepareCps1();
  for (const CpsBandRecord& b : CpsScroll2Bands) {
    EXPECT_LE(b.nSpread, 1024);
    EXPECT_LE(b.nLastCol - b.nFirstCol, 89);
  }
  // Plain band with start 0x3F8: map column 63 at x = -8, column 0 at x = 8.
  pCpsRowScroll = nullptr;
  nCpsScroll2X = 0x3F8;
  nCpsScroll2Y = 0;
  std::fill_n(Map(), 0x2000, uint16_t{0});
  std::memset(gfx.region().data() + 0x300 * 128, 0x11, 128);
  std::memset(gfx.region().data() + 0x301 * 128, 0x22, 128);
  Map()[RefCell(2, 63, 1) / 2] = 0x300;
  Map()[RefCell(2, 0, 1) / 2] = 0x301;
  CpsScroll2PrepareCps1();
  EXPECT_EQ(CpsScroll2Bands[1].nFirstCol, 63);
  CpsScroll2DrawCps1();
  EXPECT_EQ(frame.Pixel(0, 16), pCpsPal[1024 + 1]);
  EXPECT_EQ(frame.Pixel(7, 31), pCpsPal[1024 + 1]);
  EXPECT_EQ(frame.Pixel(8, 16), pCpsPal[1024 + 2]);
  // No map: nothing prepared or drawn.
  pCpsScroll2Map = nullptr;
  EXPECT_EQ(CpsScroll2PrepareCps1(), 1);
  EXPECT_EQ(CpsScroll2DrawCps1(), 1);
  EXPECT_EQ(CpsScroll2DrawCps2(), 1);
}

TEST_F(ScrollTest, Scroll2BandLinesAtTheEdges) {
  // s = 0: band 0 starts at line 0 and band 14 at line 224; s = 15: band 0
  // shows only its last line, at the top.
  for (int i = 0; i < 0x2000; i += 2) {
    Map()[i] = 0x300;
    Map()[i + 1] = 0x40;  // upside down, so its last row is row 0 of the graphics
  }
  std::vector<uint8_t> pens(16 * 16, 0);
  for (int x = 0; x < 16; ++x) pens[static_cast<std::size_t>(x)] = 4;
  CpsGfxPutTile(gfx.region(), 0x300 * 128, 16, pens);
  pCpsScroll2Map = Map();
  pCpsRowScroll = nullptr;
  nCpsScroll2X = 0;
  for (int y : {0, 15}) {
    frame = CpsFrame(4);
    frame.Install();
    nCpsScroll2Y = y;
    CpsScroll2PrepareCps1();
    CpsScroll2DrawCps1();
    EXPECT_EQ(frame.Pixel(0, y == 0 ? 15 : 0), pCpsPal[1024 + 4]) << y;
    EXPECT_NE(frame.Pixel(0, y == 0 ? 0 : 1), pCpsPal[1024 + 4]) << y;
    EXPECT_EQ(frame.Pixel(0, 224), 0x5A5A5A5Au) << y;
  }
}

}  // namespace
