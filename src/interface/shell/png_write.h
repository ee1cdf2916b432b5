// Writing PNG files: the snapshots, the headless runner's frames and the
// test pictures all go through this one writer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// How a picture is stored: PNG's bit depth and colour type (0 grey, 2 RGB,
// 3 palette, 4 grey and alpha, 6 RGB and alpha) and, for a palette, its
// entries (3 bytes each, red, green, blue).
struct PngFormat {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colourType = 2;
  std::span<const uint8_t> palette;
};

// 8-bit RGB of that size.
PngFormat PngRgb8(int width, int height);

// Fills stored row y (0 at the top): all of row's bytes, as the format packs
// them.
using PngRowFill = std::function<void(int y, std::span<uint8_t> row)>;

enum class PngWritten { Done, LibraryFailed, NoFile };

// Writes a whole PNG file through SafeWriteFileWith: its folder made when
// missing, and a failure leaves no file (an older one stays as it was).
PngWritten PngWriteFile(const std::string& path, const PngFormat& format, const PngRowFill& fill);

// An 8-bit RGB file of w x h pixels given as 0xRRGGBB, rows top to bottom;
// true when written.
bool PngWriteRgbFile(const std::string& path, const uint32_t* pixels, int w, int h);
