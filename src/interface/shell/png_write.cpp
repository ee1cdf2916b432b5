/*
 * Stores pictures through libpng, with the caller's callback producing the pixels row by row.
 * PngWriteFile lets SafeWriteFileWith open the stream, PngWrite owns the buffers and libpng
 * structures, and WriteInto makes the calls that may jump out on an error. The RGB helpers are
 * thin layers over that path.
 */
#include "interface/shell/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "interface/shell/safe_file.h"

namespace {

// The bytes of one stored row.
std::size_t RowBytes(const PngFormat& format) {
  int channels = 1;  // grey, palette
  if (format.colourType == PNG_COLOR_TYPE_RGB) channels = 3;
  if (format.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
  if (format.colourType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
  // Rounds up to whole bytes: five 4-bit palette pixels are 20 bits, and (20 + 7) / 8 gives 3
  // bytes.
  return (static_cast<std::size_t>(format.width) * static_cast<std::size_t>(channels * format.bitDepth) + 7) / 8;
}

// The part of the writing that libpng may leave by longjmp: it makes no
// object of its own, and false means libpng failed.
bool WriteInto(png_structp png, png_infop info, std::FILE* f, const PngFormat& format,
               std::span<const png_color> palette, std::span<uint8_t> row, const PngRowFill& fill) {
  // A libpng error in the calls below lands here. The row and palette vectors belong to PngWrite,
  // so they are still destroyed normally.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(format.width), static_cast<png_uint_32>(format.height),
               format.bitDepth, format.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The palette has to be set before png_write_info, which writes it out.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (int y = 0; y < format.height; ++y) {
    fill(y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

// Writes the PNG into an open stream; false when libpng failed.
bool PngWrite(std::FILE* f, const PngFormat& format, const PngRowFill& fill) {
  // Checked before RowBytes, where a negative width would turn into a huge size_t. PngWriteFile
  // reports such a size as LibraryFailed, since the stream was already open.
  if (format.width <= 0 || format.height <= 0) return false;
  std::vector<png_color> palette(format.palette.size() / 3);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {format.palette[i * 3], format.palette[i * 3 + 1], format.palette[i * 3 + 2]};
  }
  std::vector<uint8_t> row(RowBytes(format));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WriteInto(png, info, f, format, palette, row, fill);
  // Reached on success and failure alike; either structure may be null here if its creation
  // failed.
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return written;
}

}  // namespace

PngFormat PngRgb8(int width, int height) {
  PngFormat format;
  format.width = width;
  format.height = height;
  return format;
}

PngWritten PngWriteFile(const std::string& path, const PngFormat& format, const PngRowFill& fill) {
  bool opened = false, written = false;
  const int failed = SafeWriteFileWith(path, [&](std::FILE* f) {
    opened = true;
    written = PngWrite(f, format, fill);
    return written;
  });
  if (!failed) return PngWritten::Done;
  // A file that libpng finished but SafeWriteFileWith still reports as failed counts as NoFile.
  return opened && !written ? PngWritten::LibraryFailed : PngWritten::NoFile;
}

bool PngWriteRgbFile(const std::string& path, const uint32_t* pixels, int w, int h) {
  const auto fill = [&](int y, std::span<uint8_t> row) {
    const uint32_t* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = line[x];
      // 0x123456 is stored as 0x12, 0x34, 0x56; bits above the low 24 are dropped.
      row[static_cast<std::size_t>(3 * x)] = static_cast<uint8_t>(c >> 16);
      row[static_cast<std::size_t>(3 * x + 1)] = static_cast<uint8_t>(c >> 8);
      row[static_cast<std::size_t>(3 * x + 2)] = static_cast<uint8_t>(c);
    }
  };
  return PngWriteFile(path, PngRgb8(w, h), fill) == PngWritten::Done;
}
