/*
 * Doubles an image in both directions while keeping diagonal edges sharp. VidScale2xImage picks
 * the 16-bit or 32-bit line routine and hands it three neighbouring source lines; Line walks the
 * pixels and Block writes the four results of each. Source and destination must not overlap, since
 * source lines are read again for the next line.
 */
#include "interface/media/iscale.h"

#include <cstddef>
#include <cstring>

namespace {

template <typename T>
T Px(const uint8_t* p, int x) {
  // Copying through memcpy lets a row start at an address not aligned for T.
  T v;
  std::memcpy(&v, p + static_cast<ptrdiff_t>(x) * static_cast<ptrdiff_t>(sizeof(T)), sizeof(T));
  return v;
}

template <typename T>
void Put(uint8_t* p, int x, T v) {
  std::memcpy(p + static_cast<ptrdiff_t>(x) * static_cast<ptrdiff_t>(sizeof(T)), &v, sizeof(T));
}

template <typename T>
inline void Block(T b, T d, T e, T f, T h, uint8_t* top, uint8_t* bottom, int x) {
  // With B = D = 7 and E = F = H = 3, the top-left pixel becomes 7 and the other three stay 3.
  Put<T>(top, 2 * x, (d == b && d != h && d != f) ? d : e);
  Put<T>(top, 2 * x + 1, (f == b && f != h && f != d) ? f : e);
  Put<T>(bottom, 2 * x, (d == h && d != b && d != f) ? d : e);
  Put<T>(bottom, 2 * x + 1, (f == h && f != b && f != d) ? f : e);
}

template <typename T>
void Line(const uint8_t* above, const uint8_t* line, const uint8_t* below, int count, uint8_t* top, uint8_t* bottom) {
  if (count <= 0) return;
  // A single pixel is both ends of its line; the general path would read line[1], beyond it.
  if (count == 1) {
    Block<T>(Px<T>(above, 0), 0, Px<T>(line, 0), 0, Px<T>(below, 0), top, bottom, 0);
    return;
  }
  Block<T>(Px<T>(above, 0), 0, Px<T>(line, 0), Px<T>(line, 1), Px<T>(below, 0), top, bottom, 0);
  // The straight middle of the line, free of edge tests.
  for (int x = 1; x < count - 1; x++) {
    Block<T>(Px<T>(above, x), Px<T>(line, x - 1), Px<T>(line, x), Px<T>(line, x + 1), Px<T>(below, x), top, bottom, x);
  }
  const int last = count - 1;
  Block<T>(Px<T>(above, last), Px<T>(line, last - 1), Px<T>(line, last), 0, Px<T>(below, last), top, bottom, last);
}

}  // namespace

void VidScale2xLine16(const uint8_t* above, const uint8_t* line, const uint8_t* below, int count, uint8_t* top,
                      uint8_t* bottom) {
  Line<uint16_t>(above, line, below, count, top, bottom);
}

void VidScale2xLine32(const uint8_t* above, const uint8_t* line, const uint8_t* below, int count, uint8_t* top,
                      uint8_t* bottom) {
  Line<uint32_t>(above, line, below, count, top, bottom);
}

void VidScale2xImage(const VidScaleJob& job) {
  auto* line = job.bpp == 2 ? VidScale2xLine16 : VidScale2xLine32;
  const ptrdiff_t p = job.srcPitch, q = job.dstPitch;
  for (int y = 0; y < job.height; y++) {
    const uint8_t* here = job.src + y * p;
    // The first and last lines stand in for their missing neighbours, so no read leaves the image.
    const uint8_t* above = y > 0 ? here - p : here;
    const uint8_t* below = y < job.height - 1 ? here + p : here;
    uint8_t* top = job.dst + 2 * y * q;
    line(above, here, below, job.width, top, top + q);
  }
}
