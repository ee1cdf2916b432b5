// Every tile renderer member against a per-pixel reference, at each depth,
// on and across the screen edges; and the line-scroll placement cases.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_tiles.h"
#include "cave_rig.h"
#include "core/emu.h"

namespace {

using namespace cavetest;

// An 8x8 tile stored row by row, one byte per pixel, with 0 as transparent.
struct Cell {
  std::array<uint8_t, 64> px{};
};

Cell RandomCell(Random& rnd) {
  Cell c;
  for (auto& v : c.px) v = rnd.Below(3) == 0 ? 0 : static_cast<uint8_t>(1 + rnd.Below(255));
  return c;
}

void Draw(int bpp, int slot, int x, int y, const Cell& cell, const std::vector<int32_t>& lines) {
  CaveTileArgs.pGfx = cell.px.data();
  CaveTileArgs.pPal = pCavePaletteOut;
  CaveTileArgs.pLineX = lines.data();
  CaveTileArgs.nX = x;
  CaveTileArgs.nY = y;
  const intptr_t row = static_cast<intptr_t>(y) * 320;
  // The line-scroll kind gets the start of the row, since its columns depend on nX and the line
  // values; the other kinds get the address of the tile's own column.
  const intptr_t col = (slot & 3) == CaveTileLines ? 0 : x;
  // Clipped tiles may start above or left of the frame. The sum is done on unsigned integers
  // because a pointer outside the buffer may not be formed by pointer arithmetic.
  CaveTileArgs.pDest = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(pEmuDraw) +
                                                  static_cast<uintptr_t>((row + col) * bpp));
  CaveTileRendererTable[bpp - 2][slot]();
}

// What each kind shows: the source pixel at screen (sx, sy), or -1.
int Expected(int slot, int x, int y, const Cell& cell, const std::vector<int32_t>& lines, int sx, int sy) {
  switch (slot & 3) {
    case CaveTileCell:
      if (sx < x || sx >= x + 8 || sy < y || sy >= y + 8) return -1;
      return cell.px[(sy - y) * 8 + sx - x];
    case CaveTileLines: {
      if (sy < y || sy >= y + 8) return -1;
      // Line values are indexed by screen row, not tile row. With x = 0 and a line value of 7,
      // screen column 0 shows tile column 7, and column 1 gives 8, which is outside the tile.
      const int i = (sx - x + lines[sy]) & 511;  // the cell's 8 columns repeat every 512 pixels
      return i < 8 ? cell.px[(sy - y) * 8 + i] : -1;
    }
    default:
      if (sy != y || sx < x || sx >= x + 8) return -1;
      // This kind draws one row only, the first eight bytes of the cell.
      return cell.px[sx - x];
  }
}

TEST(CaveTileRenderers, EveryMemberMatchesThePerPixelReference) {
  for (int bpp = 2; bpp <= 4; ++bpp) {
    VideoRig rig(bpp);
    Random rnd(77 + bpp);
    FillPalette(rnd);
    // Slots 4 to 6 are the clipping forms of 0 to 2. The plain forms get positions from which the
    // whole 8x8 tile fits: x up to 312, y up to 232.
    for (int slot : {0, 1, 2, 4, 5, 6}) {
      const bool clip = slot >= 4;
      for (int round = 0; round < 40; ++round) {
        const Cell cell = RandomCell(rnd);
        int x, y;
        if (clip) {
          x = rnd.Below(340) - 10;
          y = rnd.Below(260) - 10;
        } else {
          x = rnd.Below(313);
          y = rnd.Below(233);
        }
        // These replace the position chosen above: line-scroll tiles sit on multiples of 8 within
        // the 512-pixel span, and the single-row kind gets a row on the screen even in its
        // clipping form.
        if ((slot & 3) == CaveTileLines) x = 8 * rnd.Below(64);
        if ((slot & 3) == CaveTileLine) y = rnd.Below(240);
        std::vector<int32_t> lines(240);
        for (auto& l : lines) l = static_cast<int32_t>(rnd.Next() & 0xFFFF);
        rig.Clear();
        std::vector<uint8_t> want = rig.Frame();
        for (int sy = 0; sy < 240; ++sy) {
          for (int sx = 0; sx < 320; ++sx) {
            const int v = Expected(slot, x, y, cell, lines, sx, sy);
            // Skips both -1, outside the tile, and 0, transparent.
            if (v > 0) PutPixel(want, bpp, sx, sy, pCavePaletteOut[v]);
          }
        }
        Draw(bpp, slot, x, y, cell, lines);
        ASSERT_EQ(rig.Frame(), want) << "depth " << bpp << " slot " << slot << " at " << x << "," << y;
      }
    }
  }
}

TEST(CaveTileRenderers, LineScrollPlacement) {
  VideoRig rig(4);
  Random rnd(5);
  FillPalette(rnd);
  Cell cell;
  cell.px.fill(7);
  struct Case {
    int place;   // x - line value, mod 512
    int first;   // first screen column drawn, -1 for none
    int count;
  };
  // Place 500 covers columns 500 to 507, all off the screen. Place 505 wraps at 512, so only its
  // last column shows, at 0; 504 ends at 511 and just misses. Place 316 keeps the four columns up
  // to 319.
  for (const Case c : {Case{500, -1, 0}, Case{505, 0, 1}, Case{316, 316, 4}, Case{504, 0, 0}, Case{0, 0, 8}}) {
    rig.Clear();
    // Negating the place gives the line value that puts the tile there: 316 becomes 196, and 316 +
    // 196 = 512 wraps to tile column 0.
    std::vector<int32_t> lines(240, (0 - c.place) & 0x1FF);
    Draw(4, CaveTileLines, 0, 100, cell, lines);
    int drawn = 0, first = -1;
    for (int x = 0; x < 320; ++x) {
      if (rig.PixelAt(x, 100) == pCavePaletteOut[7]) {
        if (first < 0) first = x;
        ++drawn;
      }
    }
    EXPECT_EQ(drawn, c.count) << c.place;
    if (c.count) {
      EXPECT_EQ(first, c.first) << c.place;
    }
  }
}

TEST(CaveTileRenderers, ThreeBytePixelsWriteTheLowBytesLowestFirst) {
  VideoRig rig(3);
  // Four different bytes show both the order and the cut: 0x11, 0x22 and 0x33 are stored, and the
  // top byte 0x44 must not spill into the next pixel.
  pCavePaletteOut[1] = 0x44332211;
  Cell cell;
  cell.px[0] = 1;
  std::vector<int32_t> lines(240);
  Draw(3, CaveTileCell, 10, 10, cell, lines);
  const uint8_t* p = rig.Frame().data() + (10 * 320 + 10) * 3;
  EXPECT_EQ(p[0], 0x11);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x33);
  EXPECT_EQ(p[3], 0x5A);  // the next pixel is untouched
}

}  // namespace
