// The frame helpers every board draws through: the fill at each depth and
// pitch, and the pixel stores it must agree with.
#include "core/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct FrameGuard {
  ~FrameGuard() {
    pEmuDraw = nullptr;
    nEmuPitch = 0;
    nVidBytesPerPixel = 0;
  }
};

TEST(EmuFrameFill, FillsEachRowAsFarAsThePitchAllowsAtEveryDepth) {
  FrameGuard guard;
  constexpr int kPixels = 20, kRows = 6;
  constexpr uint32_t kColour = 0x89ABCDEFu;
  for (int bpp : {1, 2, 3, 4}) {
    for (int pitch : {kPixels * bpp, kPixels * bpp + 5, 7 * bpp + 1, bpp - 1}) {
      for (uint32_t c : {0u, kColour}) {
        SCOPED_TRACE(testing::Message() << bpp << " bytes a pixel, pitch " << pitch << ", colour " << c);
        // Exactly kRows rows of this pitch: a write past them is out of bounds.
        std::vector<uint8_t> mem(static_cast<std::size_t>(pitch) * kRows + (pitch == 0 ? 1 : 0), 0xA5);
        pEmuDraw = mem.data();
        nEmuPitch = pitch;
        nVidBytesPerPixel = bpp;
        EmuFrameFill(c, kPixels, kRows);
        // A non-zero colour needs a depth with a pixel store; 0 clears at any depth.
        const bool drawn = c == 0 || bpp >= 2;
        const int fit = pitch <= 0 ? 0 : std::min(kPixels, pitch / bpp);
        // What one pixel holds: the store of the same depth.
        uint8_t pixel[4] = {0, 0, 0, 0};
        if (bpp >= 2) EmuPutPixel(pixel, c, bpp);
        for (int y = 0; y < kRows; ++y)
          for (int b = 0; b < pitch; ++b) {
            const bool inside = drawn && b < fit * bpp;
            ASSERT_EQ(mem[static_cast<std::size_t>(y * pitch + b)], inside ? pixel[b % bpp] : 0xA5)
                << "row " << y << " byte " << b;
          }
      }
    }
  }
}

TEST(EmuFrameFits, RowsFitOnlyAPitchAtLeastTheirLength) {
  FrameGuard guard;
  struct Case {
    int bpp, pitch, pixels;
    bool fits;
  };
  const Case cases[] = {{4, 1280, 320, true}, {4, 1284, 320, true}, {4, 1276, 320, false}, {3, 720, 240, true},
                        {2, 639, 320, false}, {0, 1280, 320, false}, {4, 0, 320, false}};
  for (const Case& c : cases) {
    nVidBytesPerPixel = c.bpp;
    nEmuPitch = c.pitch;
    EXPECT_EQ(EmuFrameFits(c.pixels), c.fits) << c.bpp << " " << c.pitch << " " << c.pixels;
  }
}

}  // namespace
