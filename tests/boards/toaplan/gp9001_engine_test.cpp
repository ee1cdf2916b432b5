// The GP9001 engine against a reference compositor written here pixel by
// pixel from the layer maps and sprite RAM, on random video RAM in every
// mode, depth and orientation; then the sprite latch, the port and the edge
// cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "boards/toaplan/gp9001.h"
#include "boards/toaplan/toa_config.h"
#include "toa_rig.h"

namespace {

using namespace toatest;

struct Chip {
  std::vector<uint16_t> vram = std::vector<uint16_t>(0x2000 + 0x100, 0);  // video RAM, then registers
  std::vector<uint8_t> gfx;
  uint16_t* Regs() { return vram.data() + 0x2000; }
};

class GP9001Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    palette.resize(2048);
    RandomPalette(palette, rng);
    pToaPaletteOut = palette.data();
  }
  void TearDown() override {
    GP9001Stop();
    pToaPaletteOut = nullptr;
    bToaRotated = 0;
    for (int c = 0; c < 2; ++c) {
      pGP9001Gfx[c] = nullptr;
      nGP9001GfxSize[c] = 0;
      pGP9001Vram[c] = pGP9001RegFile[c] = nullptr;
    }
  }
  void Attach(int n, int cells) {
    for (int c = 0; c < n; ++c) {
      chip[c].gfx.assign(32u * cells, 0);
      pGP9001Gfx[c] = chip[c].gfx.data();
      nGP9001GfxSize[c] = 32 * cells;
      pGP9001Vram[c] = chip[c].vram.data();
      pGP9001RegFile[c] = chip[c].Regs();
    }
  }
  void Randomise(int n) {
    for (int c = 0; c < n; ++c) {
      RandomGfx(chip[c].gfx, rng);
      const int tiles = static_cast<int>(chip[c].gfx.size() / 128);
      for (int i = 0; i < 0x1800; i += 2) {
        chip[c].vram[i] = static_cast<uint16_t>(rng() & 0xFFFF);  // colour, priority, unused bits
        const uint32_t roll = rng() % 16;
        chip[c].vram[i + 1] = static_cast<uint16_t>(roll == 0 ? 0 : roll == 1 ? tiles + rng() % 100 : rng() % tiles);
      }
      for (int s = 0; s < 256; ++s) {
        uint16_t* w = chip[c].vram.data() + 0x1800 + 4 * s;
        w[0] = static_cast<uint16_t>((rng() % 3 ? 0x8000 : 0) | (rng() & 0x3FFC));
        w[1] = static_cast<uint16_t>(rng() % (chip[c].gfx.size() / 32 + 8));
        w[2] = static_cast<uint16_t>((rng() & 0xFF80) | rng() % 4);
        w[3] = static_cast<uint16_t>((rng() & 0xFF80) | rng() % 4);
      }
      for (int r = 0; r < 8; ++r) chip[c].Regs()[r] = static_cast<uint16_t>(rng());
    }
  }

  std::mt19937 rng{31};
  std::vector<uint32_t> palette;
  Chip chip[2];
};

// ---------------------------------------------------------------------------
// The reference: a 320x240 picture of colours, drawn one pass at a time.

struct Picture {
  std::vector<uint32_t> px = std::vector<uint32_t>(320 * 240, 0);
  void Put(int x, int y, uint32_t c) {
    if (x >= 0 && x < 320 && y >= 0 && y < 240) px[static_cast<std::size_t>(y * 320 + x)] = c;
  }
};

int CellPen(int c, int32_t cell, int col, int row) {
  if (cell < 0 || cell >= nGP9001GfxSize[c] / 32) return 0;
  return PenOf(pGP9001Gfx[c], cell, col, row);
}

void RefTiles(Picture& pic, int c, int prio) {
  const uint16_t* regs = pGP9001RegFile[c];
  for (int l = 0; l < 3; ++l) {
    const int32_t sx = regs[2 * l] + nGP9001LayerOffset[l][0];
    const int32_t sy = regs[2 * l + 1] + nGP9001LayerOffset[l][1];
    const bool raised = nGP9001Mode == 3 && c == 0 && l == 2 && sx != 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int mx = (sx + x) & 511, my = (sy + y) & 511;
        const uint16_t* e = pGP9001Vram[c] + l * 0x800 + (my / 16) * 64 + (mx / 16) * 2;
        if (e[1] == 0 || e[1] > nGP9001MaxTile[c]) continue;
        int p = (e[0] >> 8) & 15;
        if (raised && p == 0) p = 1;
        if (p != prio) continue;
        const int q = (mx & 8 ? 1 : 0) + (my & 8 ? 2 : 0);
        const int32_t cell = nGP9001BankBase[e[1] >> 13] + 4 * (e[1] & 0x1FFF) + q;
        const int pen = CellPen(c, cell, mx & 7, my & 7);
        if (pen) pic.Put(x, y, pToaPaletteOut[(e[0] & 0x7F) * 16 + pen]);
      }
    }
  }
}

void RefSprites(Picture& pic, int c, int prio) {
  const uint16_t* regs = pGP9001RegFile[c];
  for (int n = 0; n < 256; ++n) {
    const uint16_t* s = pGP9001SpriteDraw[c] + 4 * n;
    if (!(s[0] & 0x8000) || ((s[0] >> 8) & 15) != prio) continue;
    const bool fx = s[0] & 0x1000, fy = s[0] & 0x2000;
    const int w = (s[2] & 15) + 1, h = (s[3] & 15) + 1;
    const int32_t first = (s[1] & 0x7FFF) + nGP9001BankBase[(s[0] & 3) * 2 + (s[1] >> 15)];
    int32_t X = ((s[2] >> 7) + regs[6] + nGP9001SpriteXOffset) & 0x1FF;
    int32_t Y = ((s[3] >> 7) + regs[7] + nGP9001SpriteYOffset) & 0x1FF;
    // The sprite's left (top) edge: a flipped one grows left (up) from its position.
    if (fx) {
      X -= 7;
      if (X > 0x1C0) X -= 0x200;
    } else if (X > 0x180) {
      X -= 0x200;
    }
    if (fy) Y -= 7;
    if (Y > 0x180) Y -= 0x200;
    bool done = false;
    for (int r = 0; r < h && !done; ++r) {
      for (int k = 0; k < w; ++k) {
        const int32_t cell = first + r * w + k;
        if (cell > nGP9001MaxCell[c]) {
          done = true;
          break;
        }
        const int cx = fx ? X - 8 * k : X + 8 * k, cy = fy ? Y - 8 * r : Y + 8 * r;
        for (int py = 0; py < 8; ++py) {
          for (int px = 0; px < 8; ++px) {
            const int pen = CellPen(c, cell, fx ? 7 - px : px, fy ? 7 - py : py);
            if (pen) pic.Put(cx + px, cy + py, pToaPaletteOut[((s[0] >> 2) & 0x3F) * 16 + pen]);
          }
        }
      }
    }
  }
}

Picture Reference() {
  Picture pic;
  std::fill(pic.px.begin(), pic.px.end(), pToaPaletteOut[0]);
  // Passes as (key, chip, sprite?, priority), drawn in key order.
  struct Pass {
    int key, chip;
    bool sprite;
    int prio;
  };
  std::vector<Pass> passes;
  if (nGP9001Mode == 1) {
    for (int p = 0; p < 16; ++p) {
      passes.push_back({2 * p, 0, false, p});
      passes.push_back({2 * (p + nGP9001SpriteLag) + 1, 0, true, p});
    }
  } else if (nGP9001Mode == 2) {
    for (int c = 0; c < 2; ++c) {
      for (int p = 0; p < 16; ++p) {
        passes.push_back({(1 - c) * 100 + 2 * p, c, false, p});
        passes.push_back({(1 - c) * 100 + 2 * p + 1, c, true, p});
      }
    }
  } else {
    const int32_t s1 = pGP9001RegFile[1][0] + nGP9001LayerOffset[0][0];
    const int32_t s2 = pGP9001RegFile[1][2] + nGP9001LayerOffset[1][0];
    const int32_t s3 = pGP9001RegFile[0][4] + nGP9001LayerOffset[1][0];
    const int32_t s4 = pGP9001RegFile[1][4] + nGP9001LayerOffset[2][0];
    const bool chip0First = s4 == 0 && ((s1 && s2) || s3 < 0);
    passes.push_back({chip0First ? 0 : 1, 0, false, 0});
    passes.push_back({chip0First ? 1 : 0, 1, false, 0});
    for (int p = 1; p < 16; ++p) {
      passes.push_back({10 * p, 0, false, p});
      if (p <= 3) passes.push_back({10 * p + 1, 1, false, p});
    }
    for (int p = 0; p < 16; ++p) passes.push_back({10 * (p + 1) + 2, 0, true, p});  // one priority behind
    passes.push_back({1000, 1, true, 0});
    for (int p = 1; p < 16; ++p) {
      if (p >= 4) passes.push_back({1000 + 10 * p, 1, false, p});
      passes.push_back({1000 + 10 * p + 1, 1, true, p});
    }
  }
  std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.key < b.key; });
  for (const Pass& p : passes) (p.sprite ? RefSprites : RefTiles)(pic, p.chip, p.prio);
  return pic;
}

void ExpectFrame(Frame& f, const Picture& pic, const char* what) {
  int bad = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint32_t want = AtDepth(pic.px[static_cast<std::size_t>(y * 320 + x)], f.bpp);
      if (f.Pixel(x, y) != want && ++bad <= 3) ADD_FAILURE() << what << ": pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(bad, 0) << what;
  EXPECT_TRUE(f.GuardsIntact()) << what;
}

void Redraw(Frame& f) {
  f.Install();
  ToaScreenFill();
  GP9001Paint();
}

TEST_F(GP9001Engine, MatchesTheReferenceInEveryModeDepthAndOrientation) {
  struct Case {
    int mode, lag;
    int32_t layer2X;  // 0 keeps the default
  } cases[] = {{1, 0, 0}, {1, 3, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 473}};
  for (const Case& k : cases) {
    for (int bpp = 2; bpp <= 4; ++bpp) {
      for (bool turned : {false, true}) {
        const int chips = k.mode == 1 ? 1 : 2;
        Attach(chips, 0x900 + 37);  // not a whole number of tiles
        Randomise(chips);
        nGP9001SpriteLag = k.lag;
        bToaRotated = turned;
        ASSERT_EQ(GP9001Start(k.mode), 0);
        if (k.layer2X) {
          // Chip 0's layer 2 at X sum 0 (priority 0 stays) or not (raised).
          nGP9001LayerOffset[2][0] = -k.layer2X;
          chip[0].Regs()[4] = static_cast<uint16_t>(k.layer2X + (bpp & 1));
          chip[1].Regs()[4] = static_cast<uint16_t>(k.layer2X);
        }
        Frame f(bpp, turned);
        Redraw(f);
        const std::string what = "mode " + std::to_string(k.mode) + " lag " + std::to_string(k.lag) + " bpp " +
                                 std::to_string(bpp) + (turned ? " turned" : "");
        ExpectFrame(f, Reference(), what.c_str());
        GP9001Stop();
      }
    }
  }
}

TEST_F(GP9001Engine, SpritesAreThoseLatchedOneFrameEarlier) {
  Attach(1, 0x100);
  uint8_t pens[64];
  std::fill(std::begin(pens), std::end(pens), 1);
  PutCell(chip[0].gfx.data() + 32 * 5, pens);
  uint16_t* spr = chip[0].vram.data() + 0x1800;
  const auto Place = [&](int x) {
    spr[0] = 0x8000;
    spr[1] = 5;
    spr[2] = static_cast<uint16_t>(x << 7);
    spr[3] = static_cast<uint16_t>(101 << 7);
  };
  Place(100 - 36);
  ASSERT_EQ(GP9001Start(1), 0);  // both halves hold the sprite at x = 100
  Frame f(4, false);
  const auto SpriteAt = [&]() {
    Redraw(f);
    for (int x = 0; x < 320; ++x) {
      if (f.Pixel(x, 100) == palette[1]) return x;
    }
    return -1;
  };
  EXPECT_EQ(SpriteAt(), 100);
  Place(200 - 36);
  EXPECT_EQ(SpriteAt(), 100);  // not latched yet
  GP9001LatchSprites();
  EXPECT_EQ(SpriteAt(), 100);  // latched into the half the next frame draws
  EXPECT_EQ(SpriteAt(), 100);  // a second paint without a latch: the same
  GP9001LatchSprites();
  EXPECT_EQ(SpriteAt(), 200);
  // A state load rewrites sprite RAM, not the buffer: one more frame of the old sprites.
  Place(50 - 36);
  EXPECT_EQ(SpriteAt(), 200);
  GP9001LatchSprites();
  EXPECT_EQ(SpriteAt(), 200);
  GP9001LatchSprites();
  EXPECT_EQ(SpriteAt(), 50);
}

// One cell of solid pen 1 as cell 8 (tile 2's first quarter) and a sprite or tile
// placed by hand; returns where pen 1 lands on row y.
class GP9001Edges : public GP9001Engine {
 protected:
  void SetUp() override {
    GP9001Engine::SetUp();
    Attach(2, 0x100);
    uint8_t pens[64];
    for (int i = 0; i < 64; ++i) pens[i] = static_cast<uint8_t>(i % 8 == 0 ? 2 : 1);  // column 0 in pen 2
    for (int c = 0; c < 2; ++c) {
      for (int cell = 8; cell < 12; ++cell) PutCell(chip[c].gfx.data() + 32 * cell, pens);
    }
  }
  std::vector<int> Columns(int y, uint32_t colour) {
    std::vector<int> xs;
    for (int x = 0; x < 320; ++x) {
      if (frame.Pixel(x, y) == colour) xs.push_back(x);
    }
    return xs;
  }
  Frame frame{4, false};
};

TEST_F(GP9001Edges, LayerScrollMinusOneShowsColumn31AtMinus15) {
  ASSERT_EQ(GP9001Start(1), 0);
  // X sum -1: register = 469 - 1 with the default offset.
  chip[0].Regs()[0] = 468;
  chip[0].Regs()[1] = 495;
  uint16_t* map = chip[0].vram.data();
  map[31 * 2] = 0x0001;  // row 0, column 31, colour 1
  map[31 * 2 + 1] = 2;
  map[0] = 0x0002;  // column 0, colour 2
  map[1] = 2;
  Redraw(frame);
  // Column 31's tile spans -15..0: its cell 1 (pen 2 at x = -7) shows x 0.
  EXPECT_EQ(Columns(0, palette[16 + 1]), (std::vector<int>{0}));
  EXPECT_EQ(Columns(0, palette[32 + 2]), (std::vector<int>{1, 9}));
}

TEST_F(GP9001Edges, SpritePositionsWrapAndFlip) {
  struct Case {
    int x;      // X after the offsets
    int flip;   // word 0 bits 12-13
    int width;  // cells
    std::vector<int> pen2;  // where pen 2 (cell column 0) lands on the row
  } cases[] = {
      {0x181, 0, 1, {}},                 // -127: off to the left
      {0x180, 0, 1, {}},                 // 384: off to the right, not drawn
      {100, 0, 2, {100, 108}},
      {100, 1, 2, {92, 100}},            // mirrored cells at 93-100 and 85-92
      {0x1FC, 0, 1, {}},                 // -4: column 0 is off, the rest shows
      {318, 0, 1, {318}},
  };
  for (const Case& k : cases) {
    std::fill(chip[0].vram.begin(), chip[0].vram.begin() + 0x2000, 0);
    ASSERT_EQ(GP9001Start(1), 0);
    uint16_t* s = chip[0].vram.data() + 0x1800;
    s[0] = static_cast<uint16_t>(0x8000 | k.flip << 12 | 1 << 2);
    s[1] = 8;
    s[2] = static_cast<uint16_t>(((k.x - 36) & 0x1FF) << 7 | (k.width - 1));
    s[3] = static_cast<uint16_t>(51 << 7);
    GP9001LatchSprites();
    GP9001LatchSprites();
    Redraw(frame);
    EXPECT_EQ(Columns(50, palette[16 + 2]), k.pen2) << "x " << k.x << " flip " << k.flip;
    if (k.x == 0x1FC) {
      EXPECT_EQ(Columns(50, palette[16 + 1]), (std::vector<int>{0, 1, 2, 3}));
    }
    GP9001Stop();
  }
}

TEST_F(GP9001Edges, RaisedLayerAndLag) {
  // Mode 3 with chip 1 over chip 0 at priority 0 (chip 1's layer-0 and layer-1
  // X sums non-zero): chip 0's layer-2 tile with priority 0 lies under chip
  // 1's priority-0 tile while its X sum is 0, over it (at priority 1) when not.
  for (int sum : {0, 16}) {
    std::fill(chip[0].vram.begin(), chip[0].vram.end(), 0);
    std::fill(chip[1].vram.begin(), chip[1].vram.end(), 0);
    ASSERT_EQ(GP9001Start(3), 0);
    for (int c = 0; c < 2; ++c) {
      for (int l = 0; l < 3; ++l) {
        chip[c].Regs()[2 * l] = static_cast<uint16_t>(-nGP9001LayerOffset[l][0]);
        chip[c].Regs()[2 * l + 1] = static_cast<uint16_t>(-nGP9001LayerOffset[l][1]);
      }
    }
    chip[0].Regs()[4] = static_cast<uint16_t>(473 + sum);
    chip[1].Regs()[0] = static_cast<uint16_t>(469 + 16);
    chip[1].Regs()[2] = static_cast<uint16_t>(471 + 16);
    uint16_t* map0 = chip[0].vram.data() + 0x1000;  // layer 2
    const int col = sum / 16;
    map0[col * 2] = 0x0003;
    map0[col * 2 + 1] = 2;
    uint16_t* map1 = chip[1].vram.data();  // layer 0, column 1 at x = 0
    map1[2] = 0x0004;
    map1[3] = 2;
    Redraw(frame);
    EXPECT_EQ(frame.Pixel(3, 3), palette[(sum ? 3 : 4) * 16 + 1]) << sum;
    ExpectFrame(frame, Reference(), "raised layer");
    GP9001Stop();
  }
  // Lag 1: the priority-15 sprites follow the priority-15 tiles.
  ASSERT_EQ(GP9001Start(1), 0);
  std::fill(chip[0].vram.begin(), chip[0].vram.end(), 0);
  chip[0].Regs()[0] = 469;
  chip[0].Regs()[1] = 495;
  chip[0].vram[0] = 0x0F03;
  chip[0].vram[1] = 2;
  uint16_t* s = chip[0].vram.data() + 0x1800;
  s[0] = 0x8F00 | 5 << 2;
  s[1] = 8;
  s[2] = static_cast<uint16_t>((0 - 36) & 0x1FF) << 7;
  s[3] = static_cast<uint16_t>(1 << 7);
  GP9001LatchSprites();
  GP9001LatchSprites();
  for (int lag : {0, 1}) {
    nGP9001SpriteLag = lag;
    Redraw(frame);
    EXPECT_EQ(frame.Pixel(3, 3), palette[5 * 16 + 1]);
  }
  s[0] = 0x8E00 | 5 << 2;  // priority 14: under the tile with lag 1, over it with lag 0
  GP9001LatchSprites();
  GP9001LatchSprites();
  for (int lag : {0, 1}) {
    nGP9001SpriteLag = lag;
    Redraw(frame);
    EXPECT_EQ(frame.Pixel(3, 3), palette[(lag ? 5 : 3) * 16 + 1]) << "lag " << lag;
  }
}

TEST_F(GP9001Edges, RowsShorterThanThePictureGetNothing) {
  Attach(1, 0x100);
  Randomise(1);
  ASSERT_EQ(GP9001Start(1), 0);
  for (bool turned : {false, true}) {
    Frame f(4, turned);
    f.Install();
    nEmuPitch -= 4;
    bToaRotated = turned;
    const std::vector<uint8_t> before = f.mem;
    EXPECT_EQ(GP9001Paint(), 0);
    EXPECT_TRUE(f.mem == before) << turned;
  }
}

TEST_F(GP9001Edges, StartRejectsModesOutside1To3) {
  for (int mode : {0, 4, -1}) {
    EXPECT_EQ(GP9001Start(mode), 1);
    EXPECT_EQ(pGP9001TileLists[0], nullptr);
  }
  nGP9001SpriteXOffset = 12;
  ASSERT_EQ(GP9001Start(2), 0);
  EXPECT_EQ(nGP9001SpriteXOffset, 12);
  EXPECT_EQ(nGP9001SpriteYOffset, -1);
  EXPECT_EQ(nGP9001LayerOffset[1][0], -471);
  GP9001Stop();
  EXPECT_EQ(nGP9001SpriteXOffset, 0);
  EXPECT_EQ(nGP9001LayerOffset[1][0], 0);
}

TEST_F(GP9001Edges, GraphicsReadsStayInsideTheRegion) {
  // Bank bases moved by a driver (one negative, one past the end) and sprite
  // codes at the last cells: nothing outside the graphics is read, and
  // nothing is drawn from there.
  Attach(1, 0x42);  // cells 0-0x41: a tile number of 0x10 reaches cells 0x40-0x43
  RandomGfx(chip[0].gfx, rng);
  ASSERT_EQ(GP9001Start(1), 0);
  nGP9001BankBase[1] = -8;
  nGP9001BankBase[2] = 0x40;
  uint16_t* map = chip[0].vram.data();
  map[1] = 0x0010;  // cells 0x40-0x43, half of them past the end
  map[3] = static_cast<uint16_t>(1 << 13 | 0);  // bank 1 at -8: wholly before the start
  map[5] = static_cast<uint16_t>(0);
  uint16_t* s = chip[0].vram.data() + 0x1800;
  for (int n = 0; n < 4; ++n) {
    // Sprite 0 at the last cells, 1 in bank 2 past the end, 2 past the end, 3 in bank 1 before the start.
    s[4 * n] = static_cast<uint16_t>(0x8000 | (n == 1 ? 1 : 0));
    s[4 * n + 1] = static_cast<uint16_t>(n == 0 ? 0x40 : n == 1 ? 0 : n == 2 ? 0x7FFF : 0x8002);
    s[4 * n + 2] = static_cast<uint16_t>((64 + 40 * n) << 7 | 3);
    s[4 * n + 3] = static_cast<uint16_t>(100 << 7 | 3);
  }
  GP9001LatchSprites();
  GP9001LatchSprites();
  Frame f(4, false);
  Redraw(f);
  EXPECT_TRUE(f.GuardsIntact());
  ExpectFrame(f, Reference(), "bounded reads");
}

TEST_F(GP9001Edges, PortRunsWrapAtTheLastWord) {
  uint16_t* regs = chip[0].Regs();
  const std::vector<uint16_t> regsBefore(regs, regs + 0x100);
  GP9001PortSetAddress(0, 0xFFFE);  // masked to 0x1FFE
  EXPECT_EQ(GP9001PortOffset(0), 0x1FFEu);
  for (uint16_t v : {0x1111, 0x2222, 0x3333}) GP9001PortWrite(0, v);
  EXPECT_EQ(chip[0].vram[0x1FFE], 0x1111);
  EXPECT_EQ(chip[0].vram[0x1FFF], 0x2222);
  EXPECT_EQ(chip[0].vram[0], 0x3333);
  EXPECT_EQ(std::vector<uint16_t>(regs, regs + 0x100), regsBefore);  // the register file after it is untouched
  EXPECT_EQ(GP9001PortOffset(0), 1u);
  GP9001PortSetAddress(0, 0x1FFF);
  EXPECT_EQ(GP9001PortRead(0), 0x2222u);
  EXPECT_EQ(GP9001PortReadNext(0), 0x3333u);  // the word after the last is the first
  EXPECT_EQ(GP9001PortOffset(0), 0x1FFFu);  // reads do not advance
  GP9001PortSetRegIndex(0, 0x107);
  GP9001PortWriteReg(0, 0xBEEF);
  EXPECT_EQ(regs[7], 0xBEEF);
  // A port pointer left anywhere (a damaged value) still lands inside video RAM.
  pGP9001VramPort[0] = pGP9001Vram[0] + 0x12345;
  GP9001PortWrite(0, 0x4444);
  EXPECT_EQ(chip[0].vram[0x12345 & 0x1FFF], 0x4444);
}

}  // namespace
