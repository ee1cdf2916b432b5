/*
 * Copies a picture to a surface of the same pixel size, optionally turned and with black or
 * half-bright scanlines. VidCopyImage chooses the path: turned pictures, gaps between columns, or
 * plain lines. With scanlines on, the surface needs twice the room in the direction of the gaps.
 */
#include "interface/media/vid_copy.h"

#include <cstddef>
#include <cstring>

namespace {

uint32_t Load(const uint8_t* p, int bpp) {
  // Cleared first because a 2 or 3 byte pixel does not fill the whole value.
  uint32_t v = 0;
  std::memcpy(&v, p, static_cast<size_t>(bpp));
  return v;
}

void Store(uint8_t* p, uint32_t v, int bpp) { std::memcpy(p, &v, static_cast<size_t>(bpp)); }

}  // namespace

uint32_t VidHalfPixel(uint32_t p, int bpp, uint32_t halfMask) {
  switch (bpp) {
    case 2: return (p & (halfMask & 0xFFFF)) >> 1;
    // Clearing the lowest bit of each channel keeps it from shifting into the next: 0xFF8001
    // becomes 0xFE8000, then 0x7F4000.
    case 3: return (p & 0xFEFEFE) >> 1;
    default: return (p & 0xFEFEFE) >> 1;
  }
}

void VidCopyLines(const VidCopyJob& job, bool second, bool half) {
  const int step = job.scanActive ? 2 * job.dstPitch : job.dstPitch;
  // With scanlines the first pass fills rows 0, 2, 4 and the second rows 1, 3, 5.
  uint8_t* dst = job.dst + (job.scanActive && second ? job.dstPitch : 0);
  const int lineBytes = job.srcWidth * job.bpp;
  const uint8_t* src = job.src;
  for (int y = 0; y < job.srcLines; y++, src += job.srcPitch, dst += step) {
    if (!half) {
      std::memcpy(dst, src, static_cast<size_t>(lineBytes));
      continue;
    }
    for (int x = 0; x < lineBytes; x += job.bpp) {
      Store(dst + x, VidHalfPixel(Load(src + x, job.bpp), job.bpp, job.halfMask), job.bpp);
    }
  }
  // Black scanlines: the lines between the image's are cleared.
  if (job.scanActive && !second && !job.scanHalf) {
    uint8_t* gap = job.dst + job.dstPitch;
    for (int y = 0; y < job.srcLines; y++, gap += step) std::memset(gap, 0, static_cast<size_t>(lineBytes));
  }
}

void VidCopyColumns(const VidCopyJob& job) {
  const int b = job.bpp;
  const uint8_t* src = job.src;
  uint8_t* dst = job.dst;
  for (int y = 0; y < job.srcLines; y++, src += job.srcPitch, dst += job.dstPitch) {
    for (int x = 0; x < job.srcWidth; x++) {
      const uint32_t p = Load(src + x * b, b);
      Store(dst + 2 * x * b, p, b);
      Store(dst + (2 * x + 1) * b, job.scanHalf ? VidHalfPixel(p, b, job.halfMask) : 0, b);
    }
  }
}

void VidCopyTurned(const VidCopyJob& job) {
  // The buffer holds srcLines lines (the shown width) of srcWidth pixels (the
  // shown height); shown pixel (x, y) is line x, pixel srcWidth - 1 - y.
  const int b = job.bpp;
  // With srcWidth 320, shown row 0 reads pixel 319 of each buffer line and row 319 reads pixel 0.
  const int shownW = job.srcLines, shownH = job.srcWidth;
  const bool across = job.scanActive && job.rotScan;  // gaps between pixels
  const bool down = job.scanActive && !job.rotScan;   // gaps between lines
  const int xStep = across ? 2 * b : b;
  const int yStep = down ? 2 * job.dstPitch : job.dstPitch;
  for (int y = 0; y < shownH; y++) {
    uint8_t* row = job.dst + static_cast<std::ptrdiff_t>(y) * yStep;
    const int srcX = (shownH - 1 - y) * b;
    for (int x = 0; x < shownW; x++) {
      const uint32_t p = Load(job.src + static_cast<std::ptrdiff_t>(x) * job.srcPitch + srcX, b);
      uint8_t* d = row + x * xStep;
      Store(d, p, b);
      if (job.scanActive) {
        const uint32_t gap = job.scanHalf ? VidHalfPixel(p, b, job.halfMask) : 0;
        // The gap goes right of the pixel or below it, into space the doubled step leaves free.
        Store(across ? d + b : d + job.dstPitch, gap, b);
      }
    }
  }
}

void VidCopyImage(const VidCopyJob& job) {
  // Tested first because VidCopyTurned handles both gap directions itself.
  if (job.vertical) {
    VidCopyTurned(job);
  } else if (job.scanActive && job.rotScan) {
    VidCopyColumns(job);
  } else {
    VidCopyLines(job, false, false);
    // The half-bright lines need a second pass; black ones were already cleared by the first.
    if (job.scanActive && job.scanHalf) VidCopyLines(job, true, true);
  }
}
