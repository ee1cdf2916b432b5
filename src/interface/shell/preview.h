// Preview pictures of the game-select dialog: "previews/<short name>.png",
// else the parent's, 160 x 120 or 120 x 160 pixels, RGB or RGB with an
// opacity channel, 8 bits per channel (16-bit pictures are taken at 8 bits).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr int PreviewLong = 160;
inline constexpr int PreviewShort = 120;

struct PreviewImage {
  int nWidth = 0, nHeight = 0;
  bool bVertical = false;     // taller than wide
  std::vector<uint8_t> rgb;   // rows top to bottom, 3 bytes a pixel
};

// Reads a picture from an open file; false (out untouched) when it is not a
// PNG of an accepted size and kind, or the library fails on it.
bool PreviewRead(std::FILE* file, PreviewImage* out);
// Opens the preview of a driver (its own, else its parent's) and reads it.
// False when there is none that reads.
bool PreviewLoadForDriver(uint32_t driver, PreviewImage* out);
// The host path of a short name's preview.
std::string PreviewPath(const char* shortName);
