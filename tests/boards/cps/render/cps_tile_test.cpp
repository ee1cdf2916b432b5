// The dispatchers and every renderer slot at every depth against a reference
// rasteriser written from the pixel rules, and the dispatchers' edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "boards/cps/cps_config.h"
#include "boards/cps/render/cps_tile.h"
#include "boards/cps/render/cps_tile_shuffle.h"
#include "boards/cps/render/cps_tile_wide.h"
#include "cps_render_rig.h"
#include "core/emu.h"
#include "support/cps_gfx_encode.h"

namespace {

using namespace zvtest;

enum Family { Plain, Prio, Mask };

struct Tile {
  int flags = CpsTile16;  // as nCpsTileFlags
  int flip = 0;
  int x = 0, y = 0;
  uint32_t addr = 0;
  std::array<int16_t, 32> shifts{};
  int entry = 0;  // of CpsTileDispatchTable
  uint32_t penMask = 0xFFFF;
  uint16_t prio = 0;
  int first = 0, end = 224;  // the split, for entry 2
};

Family FamilyOf(int entry) { return entry == 1 ? Mask : entry == 4 ? Prio : Plain; }

const std::array<uint32_t, 16> kPal = [] {
  std::array<uint32_t, 16> p{};
  for (uint32_t i = 0; i < 16; ++i) p[i] = 0xC0000000u | (i * 0x00111111u) | 0x010203u;
  return p;
}();

// What the board draws, from the pixel rules alone.
int Reference(const Tile& t, CpsFrame& f, uint16_t* prio, std::span<const uint8_t> gfx) {
  const int code = (t.flags >> 3) & 3;
  const int size = code * 8 + 8;
  const bool clip = t.flags & 2, rows = t.flags & 4, lines = t.entry == 2;
  const bool mirror = t.flip & 1, upside = t.flip & 2;
  if (clip && !rows) {
    if (t.x <= -size || t.x > 383) return 0;
    if (lines ? (t.y <= t.first - size || t.y >= t.end) : (t.y <= -size || t.y > 223)) return 0;
  }
  const uint32_t a = t.addr & static_cast<uint32_t>(nCpsGfxAddrMask);
  if (a >= gfx.size()) return lines ? 0 : 1;
  const Family fam = FamilyOf(t.entry);
  const bool filled = code != 2 && (!rows || (code == 1 && fam != Prio));
  if (!filled) return 0;
  const std::vector<uint8_t> pens = CpsGfxGetTile(gfx, a, size);
  bool any = false;
  for (int r = 0; r < size; ++r) {
    const int sy = t.y + r;
    if (clip && (lines ? (sy < t.first || sy >= t.end) : (sy < 0 || sy > 223))) continue;
    const int tr = upside ? size - 1 - r : r;
    for (int c = 0; c < size; ++c) any |= pens[static_cast<std::size_t>(tr * size + c)] != 0;
    for (int c = 0; c < size; ++c) {
      const int pen = pens[static_cast<std::size_t>(tr * size + (mirror ? size - 1 - c : c))];
      if (pen == 0) continue;
      const int sx = t.x + c + (rows ? t.shifts[static_cast<std::size_t>(r)] : 0);
      if (clip && (sx < 0 || sx > 383)) continue;
      if (fam == Mask && !((t.penMask >> (pen ^ 15)) & 1)) continue;
      if (fam == Prio) {
        uint16_t& e = prio[sy * 384 + t.x + c];
        if (!(e < t.prio)) continue;
        e = t.prio;
      }
      f.Store(sx, sy, kPal[static_cast<std::size_t>(pen)]);
    }
  }
  return any ? 0 : 1;
}

int Dispatch(const Tile& t) {
  pCpsTilePal = kPal.data();
  nCpsTileFlags = t.flags;
  nCpsTileFlip = t.flip;
  nCpsTileX = t.x;
  nCpsTileY = t.y;
  nCpsTileGfxAddr = static_cast<int32_t>(t.addr);
  pCpsTileRowShift = t.shifts.data();
  nCpsTilePenMask = static_cast<int32_t>(t.penMask);
  nCpsObjPriority = t.prio;
  nCpsLineFirst = t.first;
  nCpsLineEnd = t.end;
  return CpsTileDispatchTable[t.entry]();
}

class TileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rng.seed(1234);
    for (auto& b : gfx.region()) b = static_cast<uint8_t>(rng());
  }
  void Depth(int bpp) {
    frame = CpsFrame(bpp);
    want = CpsFrame(bpp);
    frame.Install();
    CpsTileSelectTables();
  }
  // Draws t both ways; returns the dispatcher's result after checking that
  // frames, priority buffers and results agree.
  int Check(const Tile& t, const char* what) {
    std::vector<uint16_t> prioWant(ram.Prio(), ram.Prio() + (t.entry == 4 ? 384 * 224 : 0));
    want = frame;
    const int expected = Reference(t, want, prioWant.data(), gfx.region());
    frame.Install();
    const int got = Dispatch(t);
    EXPECT_EQ(got, expected) << what;
    EXPECT_EQ(CpsFrame::FirstDifference(frame, want), "") << what;
    if (t.entry == 4) {
      EXPECT_TRUE(std::equal(prioWant.begin(), prioWant.end(), ram.Prio())) << what;
    }
    return got;
  }
  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  std::mt19937 rng;
  CpsGfxRig gfx{0x40000};
  CpsRamRig ram;
  CpsFrame frame{4};
  CpsFrame want{4};
};

// Random tiles, positions, clip windows, flips, shifts, masks and priorities
// through every slot of every table at every depth.
TEST_F(TileTest, EverySlotMatchesTheReference) {
  // Each depth's tables, and at 4 bytes the template's own members too where
  // the processor's vector renderers stand in for them, and the SSSE3 ones
  // where the AVX2 ones stand in for those.
  for (int pass = 0; pass < 5; ++pass) {
    const int bpp = pass < 3 ? pass + 2 : 4;
    Depth(bpp);
    if (pass >= 3) {
      if (!CpsTileShuffleSupported() || (pass == 4 && !CpsTileWideSupported())) break;
      for (int f = 0; f < 3; ++f) CpsTileRenderActive[f] = CpsTileRenderTables[f * 3 + 2];
      if (pass == 4) CpsTileShuffleInto(CpsTileRenderActive[0].data(), CpsTileRenderActive[2].data());
      nCpsTileRenderDepth = 0;  // the next selection takes the tables again
    }
    for (int entry : {0, 1, 2, 3, 4}) {
      for (int slot = 0; slot < 32; ++slot) {
        for (int n = 0; n < 10; ++n) {
          Tile t;
          const int code = (slot >> 3) & 3;
          const int size = code * 8 + 8;
          const bool clip = slot & 2, rows = slot & 4;
          // Bits the dispatcher ignores are set at random.
          t.flags = (slot & 0x1E) | (Rand(0, 1) ? 0x21 : 0);
          t.flip = (slot & 1) | (Rand(0, 1) << 1) | (Rand(0, 1) ? 0x0C : 0);
          t.entry = entry;
          if (entry == 2) {
            t.first = Rand(0, 180);
            t.end = Rand(t.first + 40, 224);
          }
          const int top = entry == 2 ? t.first : 0, bottom = entry == 2 ? t.end : 224;
          if (clip) {
            t.x = Rand(-size - 4, 388);
            t.y = Rand(top - size - 4, bottom + 4);
            if (rows && n == 0) t.y = 500;
            for (auto& s : t.shifts) s = static_cast<int16_t>(Rand(-40, 40));
          } else {
            t.x = Rand(0, 384 - size);
            t.y = Rand(top, bottom - size);
            for (auto& s : t.shifts) s = static_cast<int16_t>(Rand(-t.x, 384 - size - t.x));
          }
          const int unit = size == 8 ? 64 : size == 32 ? 512 : 128;
          t.addr = static_cast<uint32_t>(Rand(0, 0x40000 / unit - 2) * unit + (size == 8 ? Rand(0, 1) * 4 : 0));
          if (Rand(0, 1)) t.addr |= 0x40000u << Rand(0, 4);  // above the mask
          t.penMask = static_cast<uint32_t>(Rand(0, 0xFFFF));
          t.prio = static_cast<uint16_t>(Rand(0, 1) ? Rand(0, 0xFFFF) : 0x8000);
          if (entry == 4 && n % 5 == 0) {
            for (int i = 0; i < 384 * 224; ++i)
              ram.Prio()[i] = static_cast<uint16_t>(Rand(0, 3) == 0 ? 0x8000 : Rand(0, 0xFFFF));
          }
          if (code != 2 && n % 3 == 1) {
            // A tile blank but for one row, which may lie outside the window.
            std::vector<uint8_t> pens(static_cast<std::size_t>(size * size), 0);
            const int row = Rand(0, size - 1);
            for (int c = 0; c < size; ++c) pens[static_cast<std::size_t>(row * size + c)] = static_cast<uint8_t>(Rand(0, 15));
            CpsGfxPutTile(gfx.region(), t.addr & 0x3FFFF, size, pens);
          }
          Check(t, ("pass " + std::to_string(pass) + " bpp " + std::to_string(bpp) + " entry " + std::to_string(entry) + " slot " +
                    std::to_string(slot) + " case " + std::to_string(n))
                       .c_str());
          if (HasFailure()) return;
        }
      }
    }
  }
}

// A 16x16 tile of pen 1 everywhere, for counting what is drawn.
void SolidTile(std::span<uint8_t> region, uint32_t addr, int size, int pen = 1) {
  CpsGfxPutTile(region, addr, size, std::vector<uint8_t>(static_cast<std::size_t>(size * size), static_cast<uint8_t>(pen)));
}

int Drawn(CpsFrame& f, uint32_t colour) {
  int n = 0;
  for (int y = -CpsFrame::Guard; y < CpsH + CpsFrame::Guard; ++y)
    for (int x = -CpsFrame::Guard; x < CpsW + CpsFrame::Guard; ++x) n += f.Pixel(x, y) == colour;
  return n;
}

TEST_F(TileTest, ClippedTilesAtTheEdges) {
  Depth(4);
  SolidTile(gfx.region(), 0x100, 16);
  const uint32_t c = kPal[1];
  struct Row {
    int entry, x, y, first, end, result, drawn, firstLine;
  } rows[] = {
      {0, -16, 0, 0, 224, 0, 0, -1},     // culled
      {0, -15, 0, 0, 224, 0, 16, 0},     // its last column
      {0, 383, 0, 0, 224, 0, 16, 0},     // its first column
      {0, 0, 224, 0, 224, 0, 0, -1},     // culled
      {2, 0, 92, 100, 116, 0, 128, 100}, // rows 8-15 on lines 100-107
      {2, 0, 84, 100, 116, 0, 0, -1},    // culled
      {2, 0, 116, 100, 116, 0, 0, -1},   // culled
  };
  for (const Row& r : rows) {
    frame = CpsFrame(4);
    frame.Install();
    Tile t;
    t.flags = CpsTile16 | CpsTileClip;
    t.entry = r.entry;
    t.x = r.x;
    t.y = r.y;
    t.first = r.first;
    t.end = r.end;
    t.addr = 0x100;
    EXPECT_EQ(Dispatch(t), r.result) << r.x << "," << r.y;
    EXPECT_EQ(Drawn(frame, c), r.drawn) << r.x << "," << r.y;
    if (r.firstLine >= 0) {
      EXPECT_EQ(frame.Pixel(std::max(r.x, 0), r.firstLine), c);
      EXPECT_NE(frame.Pixel(std::max(r.x, 0), r.firstLine - 1), c);
    }
  }
  // A clipped, row-scrolled tile is never culled: far below, nothing is drawn
  // and it is blank, since no row lay inside.
  Tile t;
  t.flags = CpsTile16 | CpsTileClip | CpsTileRows;
  t.y = 500;
  t.addr = 0x100;
  EXPECT_EQ(Dispatch(t), 1);
  EXPECT_EQ(Drawn(frame, c), 0);
}

TEST_F(TileTest, GraphicsAddressesStayInsideTheRegion) {
  // 256 KB of tiles and 8 KB of stars: the mask is 0x7FFFF.
  CpsGfxRig big(0x42000);
  Depth(4);
  const uint32_t size = 0x42000;
  SolidTile(big.region(), size - 512, 32);
  SolidTile(big.region(), size - 60, 8);
  SolidTile(big.region(), 0x2000, 16);
  struct Row {
    int flags;
    uint32_t addr;
    int entry, result;
    bool drawn;
  } rows[] = {
      {CpsTile16, size, 0, 1, false},             // at the end
      {CpsTile16, size, 2, 0, false},             // the same through the line dispatcher
      {CpsTile16, size | 0x1000000, 0, 1, false}, // bits above the mask dropped first
      {CpsTile16, 0x82000, 0, 0, true},           // 0x2000 once masked
      {CpsTile32, size - 512, 0, 0, true},        // the last whole 32x32 tile
      {CpsTile32, size - 256, 0, 1, false},       // would read past the end
      {CpsTile32, size - 256, 2, 0, false},
      {CpsTile16, size - 64, 4, 1, false},
      {CpsTile8, size - 60, 1, 0, true},          // an 8x8 tile's last row ends at the region's end
      {CpsTile8, size - 56, 1, 1, false},
  };
  for (const Row& r : rows) {
    frame = CpsFrame(4);
    frame.Install();
    Tile t;
    t.flags = r.flags;
    t.addr = r.addr;
    t.entry = r.entry;
    t.x = 100;
    t.y = 100;
    t.prio = 0xFFFF;
    EXPECT_EQ(Dispatch(t), r.result) << std::hex << r.addr;
    EXPECT_EQ(Drawn(frame, kPal[1]) > 0, r.drawn) << std::hex << r.addr;
  }
}

TEST_F(TileTest, UpsideDown32x32StartsFromItsLastRow) {
  Depth(4);
  std::vector<uint8_t> pens(32 * 32, 0);
  for (int c = 0; c < 32; ++c) pens[31 * 32 + c] = 7;
  CpsGfxPutTile(gfx.region(), 0x2000, 32, pens);
  Tile t;
  t.flags = CpsTile32;
  t.flip = 2;
  t.addr = 0x2000;
  t.x = 10;
  t.y = 20;
  EXPECT_EQ(Dispatch(t), 0);
  EXPECT_EQ(frame.Pixel(10, 20), kPal[7]);
  EXPECT_EQ(frame.Pixel(41, 20), kPal[7]);
  EXPECT_EQ(Drawn(frame, kPal[7]), 32);
}

TEST_F(TileTest, EmptySlotsDrawNothing) {
  Depth(4);
  SolidTile(gfx.region(), 0x1000, 32);
  struct Row {
    int flags, entry;
  } rows[] = {{0x10, 0}, {0x10 | CpsTileClip, 2}, {CpsTile8 | CpsTileRows, 0}, {CpsTile32 | CpsTileRows, 1},
              {CpsTile16 | CpsTileRows, 4}};
  for (const Row& r : rows) {
    Tile t;
    t.flags = r.flags;
    t.entry = r.entry;
    t.addr = 0x1000;
    t.x = t.y = 50;
    t.prio = 0xFFFF;
    EXPECT_EQ(Dispatch(t), 0) << r.flags;
  }
  EXPECT_EQ(Drawn(frame, kPal[1]), 0);
}

TEST_F(TileTest, PenMasksAndPriorities) {
  Depth(4);
  std::vector<uint8_t> pens(16 * 16);
  for (std::size_t i = 0; i < pens.size(); ++i) pens[i] = static_cast<uint8_t>(1 + i % 15);
  CpsGfxPutTile(gfx.region(), 0x800, 16, pens);
  Tile t;
  t.addr = 0x800;
  t.x = t.y = 40;
  t.entry = 1;
  // Mask 0x8000 lets only stored pen 0 through, which is never drawn; the
  // tile is still not blank.
  t.penMask = 0x8000;
  EXPECT_EQ(Dispatch(t), 0);
  int drawn = 0;
  for (int p = 1; p < 16; ++p) drawn += Drawn(frame, kPal[static_cast<std::size_t>(p)]);
  EXPECT_EQ(drawn, 0);
  // Mask 0x0001: only stored pen 15.
  t.penMask = 0x0001;
  Dispatch(t);
  EXPECT_GT(Drawn(frame, kPal[15]), 0);
  for (int p = 1; p < 15; ++p) EXPECT_EQ(Drawn(frame, kPal[static_cast<std::size_t>(p)]), 0) << p;

  // Two overlapping objects of one priority: the first keeps its pixels; an
  // entry of 0xFFFF is never drawn over.
  frame = CpsFrame(4);
  frame.Install();
  std::fill_n(ram.Prio(), 384 * 224, uint16_t{0});
  ram.Prio()[100 * 384 + 108] = 0xFFFF;
  SolidTile(gfx.region(), 0x1000, 16, 3);
  SolidTile(gfx.region(), 0x1080, 16, 4);
  t = Tile{};
  t.entry = 4;
  t.prio = 5;
  t.addr = 0x1000;
  t.x = t.y = 100;
  Dispatch(t);
  t.addr = 0x1080;
  t.x = 108;
  Dispatch(t);
  EXPECT_EQ(frame.Pixel(100, 100), kPal[3]);
  EXPECT_EQ(frame.Pixel(110, 101), kPal[3]);
  EXPECT_EQ(frame.Pixel(120, 101), kPal[4]);
  EXPECT_EQ(frame.Pixel(108, 100), 0x5A5A5A5Au);
  EXPECT_EQ(ram.Prio()[101 * 384 + 120], 5);
  EXPECT_EQ(ram.Prio()[100 * 384 + 108], 0xFFFF);
}

// The high-priority redraw of a row-scrolled scroll2 band draws its masked pens.
TEST_F(TileTest, PenMaskRowScrolledTilesAreDrawn) {
  Depth(4);
  SolidTile(gfx.region(), 0x800, 16, 9);  // stored pen 9 is the board's pen 6
  Tile t;
  t.flags = CpsTile16 | CpsTileRows;
  t.entry = 1;
  t.addr = 0x800;
  t.x = t.y = 40;
  for (int r = 0; r < 16; ++r) t.shifts[static_cast<std::size_t>(r)] = static_cast<int16_t>(-r);
  t.penMask = 1 << 6;
  EXPECT_EQ(Dispatch(t), 0);
  EXPECT_EQ(frame.Pixel(40, 40), kPal[9]);
  EXPECT_EQ(frame.Pixel(25, 55), kPal[9]);
  EXPECT_EQ(Drawn(frame, kPal[9]), 256);
}

// The vector renderers the 4-byte tables take here.
void FastInto(CpsTileRenderer* plain, CpsTileRenderer* mask) {
  if (CpsTileWideSupported()) CpsTileWideInto(plain, mask);
  else if (CpsTileShuffleSupported()) CpsTileShuffleInto(plain, mask);
}

TEST_F(TileTest, TablesFollowTheDepth) {
  for (int bpp : {2, 3, 4}) {
    nVidBytesPerPixel = bpp;
    CpsTileSelectTables();
    EXPECT_EQ(nCpsTileRenderDepth, bpp);
    std::array<CpsTileRenderTable, 3> expected{};
    for (int f = 0; f < 3; ++f) expected[f] = CpsTileRenderTables[f * 3 + bpp - 2];
    if (bpp == 4) FastInto(expected[0].data(), expected[2].data());
    for (int f = 0; f < 3; ++f) EXPECT_EQ(CpsTileRenderActive[f], expected[f]) << f;
  }
  // The same depth again copies nothing.
  CpsTileRenderActive[0][8] = CpsTileRenderNone;
  CpsTileSelectTables();
  EXPECT_EQ(CpsTileRenderActive[0][8], CpsTileRenderNone);
  // An unsupported depth leaves the tables as they are.
  nVidBytesPerPixel = 1;
  CpsTileSelectTables();
  EXPECT_EQ(CpsTileRenderActive[0][8], CpsTileRenderNone);
  nVidBytesPerPixel = 4;
  CpsTileSelectTables();
  CpsTileRenderTable plain4 = CpsTileRenderTables[2], mask4 = CpsTileRenderTables[8];
  FastInto(plain4.data(), mask4.data());
  EXPECT_EQ(CpsTileRenderActive[0][8], plain4[8]);
  // Slot contents: 16 members in each plain and pen-mask table, 12 in each priority table.
  for (int i = 0; i < 9; ++i) {
    const int members = static_cast<int>(32 - std::count(CpsTileRenderTables[static_cast<std::size_t>(i)].begin(),
                                                        CpsTileRenderTables[static_cast<std::size_t>(i)].end(),
                                                        CpsTileRenderNone));
    EXPECT_EQ(members, i / 3 == 1 ? 12 : 16) << i;
  }
}

}  // namespace
