/*
 * Checks the copy from an emulated image to a surface: plain, with scanlines along rows or
 * columns, and turned for vertical games. Each test builds an Images, runs VidCopyImage on the job
 * it describes, and compares surface pixels with the values computed for the source. Gaps between
 * copied pixels must hold the halved colour or zero, never the 0xA5 filling.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "interface/media/vid_copy.h"

namespace {

// A packed image of lines x pixels with distinct pixel values, and a surface
// pre-filled with garbage so that any gap the copy leaves shows.
struct Images {
  int bpp, pixels, lines, surfW, surfH;
  std::vector<uint8_t> src, dst;
  Images(int bpp_, int pixels_, int lines_, int surfW_, int surfH_)
      : bpp(bpp_), pixels(pixels_), lines(lines_), surfW(surfW_), surfH(surfH_) {
    src.resize(static_cast<size_t>(bpp * pixels * lines));
    for (int y = 0; y < lines; y++) {
      for (int x = 0; x < pixels; x++) Set(src.data(), bpp * pixels, x, y, Value(x, y));
    }
    dst.assign(static_cast<size_t>(bpp * surfW * surfH), 0xA5);
  }
  uint32_t Value(int x, int y) const {
    const uint32_t v = static_cast<uint32_t>(x * 0x10307 + y * 0x3011 + 0x4321);
    return bpp == 2 ? v & 0xFFFF : bpp == 3 ? v & 0xFFFFFF : v & 0xFFFFFF;
  }
  void Set(uint8_t* p, int pitch, int x, int y, uint32_t v) const { std::memcpy(p + y * pitch + x * bpp, &v, bpp); }
  // Starts from zero so that the bytes above bpp stay clear and the result compares directly with
  // Value.
  uint32_t At(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, dst.data() + y * surfW * bpp + x * bpp, bpp);
    return v;
  }
  // The job points into this object's own vectors, so it is valid only while the Images lives and
  // they are not resized. Depth is passed besides bpp because 15 and 16 bits both take two bytes
  // but need different half masks.
  VidCopyJob Job(bool scan, bool half, bool rot, bool vertical, int depth) {
    VidCopyJob j;
    j.src = src.data();
    j.srcPitch = bpp * pixels;
    j.srcWidth = pixels;
    j.srcLines = lines;
    j.dst = dst.data();
    j.dstPitch = bpp * surfW;
    j.bpp = bpp;
    j.halfMask = VidHalfMask(depth);
    j.scanActive = scan;
    j.scanHalf = half;
    j.rotScan = rot;
    j.vertical = vertical;
    return j;
  }
};

TEST(VidCopy, HalvesEveryComponentWithoutBleeding) {
  struct Case {
    int bpp, depth;
    uint32_t in, want;
  };
  // 0x0821 has only the lowest bit of each component set. A bare shift would give 0x0410, carrying
  // those bits into the top of green and blue; the mask makes it 0.
  const Case cases[] = {
      {2, 16, 0xFFFF, 0x7BEF}, {2, 16, 0x0821, 0x0000}, {2, 15, 0x7FFF, 0x3DEF}, {2, 15, 0x0421, 0x0000},
      {3, 24, 0xFF8001, 0x7F4000}, {4, 32, 0xFFFFFFFF, 0x7F7F7F}, {4, 32, 0x00808080, 0x00404040},
  };
  for (const Case& c : cases) EXPECT_EQ(VidHalfPixel(c.in, c.bpp, VidHalfMask(c.depth)), c.want) << std::hex << c.in;
}

TEST(VidCopy, LinesWithScanlinesFillTheDoubledSurface) {
  for (int bpp : {2, 3, 4}) {
    const int depth = bpp == 2 ? 16 : bpp * 8;
    for (bool half : {true, false}) {
      // Twice the source's 224 lines: line y lands on row 2y and its scanline on row 2y + 1.
      Images im(bpp, 384, 224, 384, 448);
      VidCopyImage(im.Job(true, half, false, false, depth));
      for (int y = 0; y < 224; y++) {
        for (int x = 0; x < 384; x += 7) {
          const uint32_t v = im.Value(x, y);
          ASSERT_EQ(im.At(x, 2 * y), v) << bpp << " " << x << "," << y;
          ASSERT_EQ(im.At(x, 2 * y + 1), half ? VidHalfPixel(v, bpp, VidHalfMask(depth)) : 0u)
              << bpp << " half " << half << " " << x << "," << y;
        }
      }
    }
  }
  // Half is on but scan is off, so it must have no effect. Source and surface share size and
  // pitch, which lets one memcmp cover the whole image.
  Images plain(2, 384, 224, 384, 224);
  VidCopyImage(plain.Job(false, true, false, false, 16));
  EXPECT_EQ(std::memcmp(plain.src.data(), plain.dst.data(), plain.src.size()), 0);
}

TEST(VidCopy, ColumnsPutScanlinesBetweenPixels) {
  for (bool half : {true, false}) {
    // Here the width doubles instead, 240 to 480, and pixel x is followed by its gap at column 2x
    // + 1.
    Images im(2, 240, 320, 480, 320);
    VidCopyImage(im.Job(true, half, true, false, 16));
    for (int y = 0; y < 320; y += 3) {
      for (int x = 0; x < 240; x++) {
        const uint32_t v = im.Value(x, y);
        ASSERT_EQ(im.At(2 * x, y), v);
        ASSERT_EQ(im.At(2 * x + 1, y), half ? VidHalfPixel(v, 2, VidHalfMask(16)) : 0u);
      }
    }
  }
}

TEST(VidCopy, VerticalGamesTurnAQuarterAnticlockwise) {
  // A 224 x 384 shown image: 224 buffer lines of 384 pixels.
  struct Case {
    bool scan, half, rot;
    int surfW, surfH;
  };
  const Case cases[] = {{false, false, false, 224, 384}, {true, true, true, 448, 384}, {true, false, true, 448, 384},
                        {true, true, false, 224, 768},   {true, false, false, 224, 768}};
  for (const Case& c : cases) {
    Images im(4, 384, 224, c.surfW, c.surfH);
    VidCopyImage(im.Job(c.scan, c.half, c.rot, true, 32));
    const int sx = c.scan && c.rot ? 2 : 1, sy = c.scan && !c.rot ? 2 : 1;
    // Top-left is the last pixel of line 0, bottom-left its first.
    EXPECT_EQ(im.At(0, 0), im.Value(383, 0));
    EXPECT_EQ(im.At(0, (384 - 1) * sy), im.Value(0, 0));
    EXPECT_EQ(im.At((224 - 1) * sx, 0), im.Value(383, 223));
    for (int y = 0; y < 384; y += 5) {
      for (int x = 0; x < 224; x += 3) {
        const uint32_t v = im.Value(383 - y, x);
        ASSERT_EQ(im.At(x * sx, y * sy), v) << x << "," << y;
        if (!c.scan) continue;
        const uint32_t gap = c.half ? VidHalfPixel(v, 4, VidHalfMask(32)) : 0;
        ASSERT_EQ(c.rot ? im.At(x * sx + 1, y) : im.At(x, y * sy + 1), gap) << x << "," << y;
      }
    }
  }
}

}  // namespace
