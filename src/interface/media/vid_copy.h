// The copies that move the core's packed image into a back-end's surface
// memory: straight, with black or half-intensity scanlines (horizontal or
// vertical) and turned a quarter for vertical games. Scanline gaps are
// written black on every copy, so nothing drawn there earlier remains.
#pragma once

#include <cstdint>

struct VidCopyJob {
  const uint8_t* src = nullptr;  // the image buffer
  int srcPitch = 0;              // bytes per image-buffer line
  int srcWidth = 0;              // pixels per image-buffer line
  int srcLines = 0;              // image-buffer lines
  uint8_t* dst = nullptr;        // the surface
  int dstPitch = 0;              // bytes per surface line
  int bpp = 2;                   // bytes per pixel: 2, 3 or 4
  uint32_t halfMask = 0xF7DEF7DE;
  bool scanActive = false;  // the surface is doubled in the scanline direction
  bool scanHalf = false;    // scanlines at half intensity instead of black
  bool rotScan = false;     // scanlines run vertically
  bool vertical = false;    // the buffer holds the image unturned (a vertical game)
};

// The mask that clears the lowest bit of every colour component of a pixel
// pair before it is halved.
constexpr uint32_t VidHalfMask(int depth) {
  return depth == 15 ? 0xFBDEFBDE : depth == 16 ? 0xF7DEF7DE : 0xFEFEFEFE;
}

// A pixel at half intensity.
uint32_t VidHalfPixel(uint32_t p, int bpp, uint32_t halfMask);

// Picks the copy for the job: turned for vertical games, columns for
// vertical scanlines, lines otherwise.
void VidCopyImage(const VidCopyJob& job);

void VidCopyLines(const VidCopyJob& job, bool second, bool half);
void VidCopyColumns(const VidCopyJob& job);
void VidCopyTurned(const VidCopyJob& job);
