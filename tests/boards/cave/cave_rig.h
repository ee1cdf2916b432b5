// Test rig of the Cave video tests: a 320x240 frame buffer at a chosen
// depth, a colour hook that keeps the colour as 0x00RRGGBB, the palette and
// engines started and stopped around each test, and a small random source.
#pragma once

#include <cstdint>
#include <vector>

namespace cavetest {

uint32_t Rgb(int r, int g, int b);

// Starts the palette with the Rgb hook; stops everything at the end.
class VideoRig {
 public:
  explicit VideoRig(int bpp = 4);
  ~VideoRig();
  VideoRig(const VideoRig&) = delete;
  VideoRig& operator=(const VideoRig&) = delete;

  int Bpp() const { return bpp_; }
  std::vector<uint8_t>& Frame() { return frame_; }
  // Fills the frame with a pattern that no palette entry of the tests holds.
  void Clear(uint8_t fill = 0x5A);
  uint32_t PixelAt(int x, int y) const;

 private:
  int bpp_;
  std::vector<uint8_t> frame_;
  uint32_t (*savedHook_)(int, int, int);
  uint8_t savedLayers_, savedSprites_;
  int32_t savedBpp_;
};

// Stores the low bpp bytes of c at pixel (x, y) of a 320-wide frame.
void PutPixel(std::vector<uint8_t>& frame, int bpp, int x, int y, uint32_t c);

struct Random {
  uint32_t s;
  explicit Random(uint32_t seed) : s(seed ? seed : 1) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Fills every converted palette entry with a distinct colour whose four
// bytes are all non-zero.
void FillPalette(Random& rnd);

}  // namespace cavetest
