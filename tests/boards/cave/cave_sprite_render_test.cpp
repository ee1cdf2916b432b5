// Every sprite renderer member against a per-pixel reference at each depth,
// with and without the id buffer; and the edge cases of the runs, the id
// test and the zoom sampling.
#include <gtest/gtest.h>

#include <vector>

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "cave_rig.h"
#include "core/emu.h"

namespace {

using namespace cavetest;

// Random graphics in which about a third of the pixels are 0, the transparent value, so that gaps
// are tested along with solid runs.
struct Source {
  int w, h;
  std::vector<uint8_t> px;
  Source(Random& rnd, int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_)) {
    for (auto& v : px) v = rnd.Below(3) == 0 ? 0 : static_cast<uint8_t>(1 + rnd.Below(255));
  }
};

// One 16-bit id per screen pixel, all zero at first.
struct Ids {
  std::vector<uint16_t> buf = std::vector<uint16_t>(320 * 240);
};

// Fills in the fields that depend on depth and row, then runs the member. Both pointers name the
// start of row y, because the renderer adds nX itself; the caller must have set the graphics, size
// and zoom fields first. The table starts at depth 2, hence bpp - 2.
void Call(int bpp, int index, int y, Ids& ids) {
  CaveSpriteArgs.pDest = pEmuDraw + static_cast<intptr_t>(y) * 320 * bpp;
  CaveSpriteArgs.pPrio = ids.buf.data() + y * 320;
  CaveSpriteArgs.pPal = pCavePaletteOut;
  CaveSpriteRendererTable[bpp - 2][index]();
}

// The source index a zoomed member samples for destination d, or -1 for an
// enlarged one that leaves d untouched (its source equals the one before).
int Sample(int32_t start, int32_t step, int d, bool up) {
  // Positions are 16.16 fixed point. With start 0x4000 and step 0x8000, destinations 0, 1 and 2
  // fall on sources 0, 0 and 1, so an enlarged member gives 0, -1, 1. Destination 0 has no
  // predecessor and is never skipped.
  const int s = (start + d * step) >> 16;
  if (up && d > 0 && ((start + (d - 1) * step) >> 16) == s) return -1;
  return s;
}

TEST(CaveSpriteRenderers, EveryMemberMatchesThePerPixelReference) {
  for (int bpp = 2; bpp <= 4; ++bpp) {
    VideoRig rig(bpp);
    Random rnd(40 + bpp);
    FillPalette(rnd);
    for (int index = 0; index < 16; ++index) {
      // Bits 2-3 of the index choose the kind: 0 unzoomed, 1 unzoomed with X flip, 2 shrunk, 3
      // enlarged. Bit 0 turns on the id test and bit 1 the id write.
      const int kind = index >> 2;
      const bool test = index & 1, write = index & 2;
      for (int round = 0; round < 12; ++round) {
        const Source src(rnd, 16 * (1 + rnd.Below(8)), 16 * (1 + rnd.Below(6)));
        Ids ids;
        // Gives 0xFF, 0x100 or 0x101: just below, equal to and just above the sprite's own id.
        for (auto& e : ids.buf) e = static_cast<uint16_t>(0x100 + rnd.Below(3) - 1);
        CaveSpriteArgs.nId = 0x100;
        Ids wantIds = ids;
        rig.Clear();
        std::vector<uint8_t> want = rig.Frame();
        const int y = rnd.Below(240 - src.h / 2);
        // The reference for one pixel. A transparent pixel, or one that fails the id test, leaves
        // both the colour and the id as they were; a higher id on screen wins, an equal one does
        // not.
        auto put = [&](int sx, int sy, int v) {
          if (v == 0) return;
          uint16_t& id = wantIds.buf[sy * 320 + sx];
          if (test && id > 0x100) return;
          if (write) id = 0x100;
          PutPixel(want, bpp, sx, sy, pCavePaletteOut[v]);
        };
        if (kind < 2) {
          // The start row can lie low enough for the sprite to cross the bottom edge, so the test
          // cuts the height itself: 96 rows at y = 191 leave 49.
          const int rows = std::min(src.h, 240 - y);
          const int x = rnd.Below(360) - 20 - (rnd.Below(2) ? 0 : src.w / 2);
          // When rows were cut, half the rounds begin up to three rows into the graphics; start +
          // rows never exceeds the source height.
          const int start = rnd.Below(2) * std::min(src.h - rows, 3);
          CaveSpriteArgs.pGfx = src.px.data() + start * src.w;
          // Limits the part off the left edge to 15 columns. The right edge has no such limit, so
          // nX may even lie beyond column 319.
          CaveSpriteArgs.nX = std::max(x, -15);
          CaveSpriteArgs.nWidth = src.w;
          CaveSpriteArgs.nHeight = rows;
          CaveSpriteArgs.nStride = src.w;
          for (int r = 0; r < rows; ++r)
            for (int c = 0; c < src.w; ++c) {
              const int sx = CaveSpriteArgs.nX + c;
              if (sx < 0 || sx > 319) continue;
              put(sx, y + r, src.px[(start + r) * src.w + (kind == 1 ? src.w - 1 - c : c)]);
            }
        } else {
          const bool up = kind == 3;
          const int zx = up ? 0x100 + rnd.Below(0x300) : 0x20 + rnd.Below(0xE0);
          const int zy = up ? 0x100 + rnd.Below(0x300) : 0x20 + rnd.Below(0xE0);
          // Zoom 0x100 is full size. The step is its reciprocal in 16.16: 0x80 gives 0x20000, two
          // source pixels per destination pixel, and 0x200 gives 0x8000, half a pixel.
          const int32_t xstep = 0x1000000 / zx, ystep = 0x1000000 / zy;
          const int dw = std::min(src.w * zx / 256, 320), dh = std::min(src.h * zy / 256, 240 - y);
          // The cap of 319 keeps the argument of Below at 1 or more; a full-width sprite would
          // otherwise cause a division by zero.
          const int x = rnd.Below(320 - std::min(dw, 319));
          CaveSpriteArgs.pGfx = src.px.data();
          CaveSpriteArgs.nX = x;
          CaveSpriteArgs.nWidth = std::min(dw, 320 - x);
          CaveSpriteArgs.nHeight = dh;
          CaveSpriteArgs.nStride = src.w;
          // Starting half a step in samples the middle of each destination pixel, and the last
          // sample still falls inside the source.
          CaveSpriteArgs.nXStart = xstep / 2;
          CaveSpriteArgs.nXStep = xstep;
          CaveSpriteArgs.nYStart = ystep / 2;
          CaveSpriteArgs.nYStep = ystep;
          for (int r = 0; r < CaveSpriteArgs.nHeight; ++r) {
            const int sr = Sample(ystep / 2, ystep, r, up);
            if (sr < 0) continue;
            for (int c = 0; c < CaveSpriteArgs.nWidth; ++c) {
              const int sc = Sample(xstep / 2, xstep, c, up);
              if (sc >= 0) put(x + c, y + r, src.px[sr * src.w + sc]);
            }
          }
        }
        Call(bpp, index, y, ids);
        ASSERT_EQ(rig.Frame(), want) << "depth " << bpp << " member " << index << " round " << round;
        ASSERT_EQ(ids.buf, wantIds.buf) << "depth " << bpp << " member " << index << " round " << round;
      }
    }
  }
}

// The screen columns a one-row unzoomed sprite of solid pixels covers.
std::vector<int> Columns(VideoRig& rig, int index, int x, int width, std::vector<uint8_t> px = {}) {
  Ids ids;
  // Without given pixels the row is solid, so a missing column means clipping and not
  // transparency.
  if (px.empty()) px.assign(static_cast<size_t>(width), 1);
  rig.Clear();
  CaveSpriteArgs.pGfx = px.data();
  CaveSpriteArgs.nX = x;
  CaveSpriteArgs.nWidth = width;
  CaveSpriteArgs.nHeight = 1;
  CaveSpriteArgs.nStride = width;
  Call(4, index, 0, ids);
  std::vector<int> cols;
  // Counts a column as drawn when it differs from the background, which needs a palette filled by
  // FillPalette beforehand.
  for (int c = 0; c < 320; ++c)
    if (rig.PixelAt(c, 0) != 0x5A5A5A5A) cols.push_back(c);
  return cols;
}

TEST(CaveSpriteRenderers, RunsAcrossTheScreenEdges) {
  VideoRig rig(4);
  Random rnd(1);
  FillPalette(rnd);
  // At x = -5 columns 0 to 10 remain, 11 of 16; at x = 310 columns 310 to 319 remain, 10 of 16.
  EXPECT_EQ(Columns(rig, 0, -5, 16).size(), 11u);
  EXPECT_EQ(Columns(rig, 0, -5, 16).front(), 0);
  EXPECT_EQ(Columns(rig, 0, 310, 16).size(), 10u);
  EXPECT_EQ(Columns(rig, 0, 310, 16).back(), 319);
  // Placed at -5, 336 pixels span the whole screen and hang over both edges, so screen column c
  // must show source c + 5. The values avoid 0 to leave no gaps.
  std::vector<uint8_t> wide(336);
  for (int i = 0; i < 336; ++i) wide[i] = static_cast<uint8_t>(1 + i % 200);
  Columns(rig, 0, -5, 336, wide);
  for (int c = 0; c < 320; ++c) ASSERT_EQ(rig.PixelAt(c, 0), pCavePaletteOut[wide[c + 5]]) << c;
}

// Member 3 both tests and writes ids. With sprite id 7, the pixel holding 7 is drawn, the one
// holding 8 keeps its colour and id, and the one holding 6 is drawn and raised to 7.
TEST(CaveSpriteRenderers, TheIdTestDrawsOverAnEqualId) {
  VideoRig rig(4);
  Ids ids;
  ids.buf[5] = 7;
  ids.buf[6] = 8;
  ids.buf[7] = 6;
  std::vector<uint8_t> px(16, 1);
  pCavePaletteOut[1] = 0x123456;
  CaveSpriteArgs.pGfx = px.data();
  CaveSpriteArgs.nX = 0;
  CaveSpriteArgs.nWidth = 16;
  CaveSpriteArgs.nHeight = 1;
  CaveSpriteArgs.nId = 7;
  Call(4, 3, 0, ids);
  EXPECT_EQ(rig.PixelAt(5, 0), 0x123456u);
  EXPECT_NE(rig.PixelAt(6, 0), 0x123456u);
  EXPECT_EQ(ids.buf[6], 8);
  EXPECT_EQ(ids.buf[7], 7);
}

// One row of a zoomed sprite whose source column c has pixel value c + 1.
std::vector<int> ZoomedRow(VideoRig& rig, int index, int32_t start, int32_t step, int width) {
  std::vector<uint8_t> px(64);
  for (int i = 0; i < 64; ++i) px[i] = static_cast<uint8_t>(i + 1);
  // An identity palette makes a drawn pixel read back as c + 1. Taking 1 away gives the source
  // column, and turns the cleared background 0 into -1.
  for (int v = 0; v < 256; ++v) pCavePaletteOut[v] = static_cast<uint32_t>(v);
  rig.Clear(0);
  Ids ids;
  CaveSpriteArgs.pGfx = px.data();
  CaveSpriteArgs.nX = 0;
  CaveSpriteArgs.nWidth = width;
  CaveSpriteArgs.nHeight = 1;
  CaveSpriteArgs.nStride = 64;
  CaveSpriteArgs.nXStart = start;
  CaveSpriteArgs.nXStep = step;
  CaveSpriteArgs.nYStart = 0;
  CaveSpriteArgs.nYStep = 0x10000;
  Call(4, index, 0, ids);
  std::vector<int> cols;
  for (int c = 0; c < width; ++c) cols.push_back(static_cast<int>(rig.PixelAt(c, 0)) - 1);
  return cols;
}

TEST(CaveSpriteRenderers, ZoomSampling) {
  VideoRig rig(4);
  EXPECT_EQ(ZoomedRow(rig, 8, 0x10000, 0x20000, 4), (std::vector<int>{1, 3, 5, 7}));
  // Enlarged: each source column once, at the first destination column
  // that samples it; the columns between are left untouched (-1).
  EXPECT_EQ(ZoomedRow(rig, 12, 0x4000, 0x8000, 6), (std::vector<int>{0, -1, 1, -1, 2, -1}));
  // Steps of about a third: destinations 0 to 2 stay in source 0, destination 3 reaches 0x12AA9
  // and so source 1, and destination 6 reaches 0x22AA8, source 2.
  EXPECT_EQ(ZoomedRow(rig, 12, 0x2AAA, 0x5555, 7), (std::vector<int>{0, -1, -1, 1, -1, -1, 2}));
  // A start past source 0 (a clipped sprite) still draws its first sampled column.
  EXPECT_EQ(ZoomedRow(rig, 12, 0x18000, 0x8000, 4), (std::vector<int>{1, 2, -1, 3}));
  // Flipped: the start near the far edge, stepping back.
  EXPECT_EQ(ZoomedRow(rig, 12, 0x3FC000, -0x8000, 4), (std::vector<int>{63, -1, 62, -1}));
}

}  // namespace
