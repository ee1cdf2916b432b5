// Every cell renderer against a per-pixel reference: each member of the six
// sets, and the SSSE3 members of the two 4-byte sets where the processor has
// them, at positions inside the picture and along its edges.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "boards/toaplan/gp9001_render.h"
#include "boards/toaplan/gp9001_shuffle.h"
#include "toa_rig.h"

namespace {

using namespace toatest;

// What member entry of a set draws for one cell at (x, y), pixel by pixel.
void Reference(Frame& f, int entry, int x, int y, const uint8_t* gfx, const uint32_t* pal) {
  const bool opaque = entry & 8, clip = entry & 4, flipX = entry & 1, flipY = entry & 2;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const int pen = PenOf(gfx, 0, flipX ? 7 - col : col, flipY ? 7 - row : row);
      if (pen == 0 && !opaque) continue;
      const int gx = x + col, gy = y + row;
      if (clip && (gx < 0 || gx > 319 || gy < 0 || gy > 239)) continue;
      const uint32_t v = AtDepth(pal[pen], f.bpp);
      std::memcpy(f.Data() + f.Offset(gx, gy), &v, static_cast<std::size_t>(f.bpp));
    }
  }
}

// Each member of a set (set numbers as GP9001RendererSets) against the
// reference over one cell's pens.
void CheckSet(const GP9001Renderer* members, int set, const std::vector<uint8_t>& gfx,
              const std::vector<uint32_t>& pal) {
  const int inside[][2] = {{0, 0}, {312, 232}, {1, 1}, {150, 99}, {312, 0}, {0, 232}};
  const int edgeX[] = {-7, -6, -1, 0, 1, 200, 312, 313, 318, 319};
  const int edgeY[] = {-7, -3, 0, 120, 232, 233, 239};
  const int bpp = set % 3 + 2;
  Frame got(bpp, set >= 3), want(bpp, set >= 3);
  std::vector<std::pair<int, int>> clipped;
  for (int x : edgeX) {
    for (int y : edgeY) clipped.emplace_back(x, y);
  }
  for (int entry = 0; entry < 16; ++entry) {
    const bool clip = entry & 4;
    std::vector<std::pair<int, int>> at;
    if (clip) {
      at = clipped;
    } else {
      for (const auto& p : inside) at.emplace_back(p[0], p[1]);
    }
    for (const auto& [x, y] : at) {
      std::fill(got.mem.begin(), got.mem.end(), kGuardByte);
      std::fill(want.mem.begin(), want.mem.end(), kGuardByte);
      got.Install();
      GP9001RenderArgs = {pToaOrigin + x * nToaStepX + y * nToaStepY, gfx.data(), pal.data(), x, y};
      members[entry]();
      Reference(want, entry, x, y, gfx.data(), pal.data());
      ASSERT_TRUE(got.mem == want.mem) << "set " << set << " entry " << entry << " at " << x << "," << y;
      EXPECT_EQ(GP9001RenderArgs.pGfx, gfx.data() + 32);
    }
  }
}

TEST(GP9001Renderers, EveryMemberMatchesThePerPixelReference) {
  std::mt19937 rng(7);
  std::vector<uint8_t> gfx(32);
  uint8_t pens[64];
  for (int i = 0; i < 64; ++i) pens[i] = static_cast<uint8_t>(i % 5 ? rng() % 16 : 0);  // pen 0 in every row
  pens[1] = 0;
  PutCell(gfx.data(), pens);
  std::vector<uint32_t> pal(16);
  RandomPalette(pal, rng);
  for (int set = 0; set < 6; ++set) CheckSet(GP9001RendererSets[set], set, gfx, pal);
}

TEST(GP9001Renderers, ShuffleMembersMatchThePerPixelReference) {
  if (!GP9001ShuffleSupported()) GTEST_SKIP() << "no SSSE3 here";
  std::mt19937 rng(8);
  std::vector<uint8_t> gfx(32);
  std::vector<uint32_t> pal(16);
  // Cells of random pens, one with a row and a column of pen 0 only, one
  // without pen 0, and an empty one.
  for (int kind = 0; kind < 4; ++kind) {
    uint8_t pens[64];
    for (int i = 0; i < 64; ++i) {
      pens[i] = kind == 3 ? 0 : static_cast<uint8_t>(kind == 2 ? rng() % 15 + 1 : rng() % 16);
      if (kind == 1 && (i / 8 == 2 || i % 8 == 5)) pens[i] = 0;
    }
    PutCell(gfx.data(), pens);
    RandomPalette(pal, rng);
    for (int set : {2, 5}) {
      GP9001Renderer members[16];
      std::copy_n(GP9001RendererSets[set], 16, members);
      GP9001ShuffleInto(members, set >= 3);
      CheckSet(members, set, gfx, pal);
    }
  }
}

TEST(GP9001Renderers, EdgeCases) {
  std::vector<uint8_t> gfx(32, 0);
  std::vector<uint32_t> pal(16, 0);
  for (int i = 0; i < 16; ++i) pal[i] = 0x10203000u + i;
  // An empty cell: transparent leaves the frame alone, opaque paints entry 0.
  Frame f(4, false);
  f.Install();
  const std::vector<uint8_t> before = f.mem;
  GP9001RenderArgs = {pToaOrigin, gfx.data(), pal.data(), 0, 0};
  GP9001RendererSets[2][0]();
  EXPECT_TRUE(f.mem == before);
  GP9001RenderArgs = {pToaOrigin, gfx.data(), pal.data(), 0, 0};
  GP9001RendererSets[2][8]();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(f.Pixel(x, y), pal[0]);
  }
  EXPECT_EQ(f.Pixel(8, 0), 0xA5A5A5A5u);

  // Turned, 2 bytes a pixel: game (0, 0) is frame row 319, column 0; pixel 7 of row 0 is row 312.
  uint8_t pens[64] = {};
  pens[0] = 3;
  pens[7] = 5;
  PutCell(gfx.data(), pens);
  Frame t(2, true);
  t.Install();
  ASSERT_EQ(nEmuPitch, 480);
  GP9001RenderArgs = {pToaOrigin, gfx.data(), pal.data(), 0, 0};
  GP9001RendererSets[3][0]();
  uint16_t v;
  std::memcpy(&v, t.Data() + 319 * 480, 2);
  EXPECT_EQ(v, static_cast<uint16_t>(pal[3]));
  std::memcpy(&v, t.Data() + 312 * 480, 2);
  EXPECT_EQ(v, static_cast<uint16_t>(pal[5]));
}

}  // namespace
