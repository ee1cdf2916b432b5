/*
 * Writes, reads and compares 8-bit RGB pictures as PNG files. CompareGolden is the entry for
 * tests: it reads the golden with ReadPng, checks the size, then the pixels, and puts its evidence
 * into outDir with WritePng. Errors travel as strings, an empty one meaning success, so a caller
 * can hand the text straight to a failing check.
 */
#include "support/png_golden.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "interface/shell/png_write.h"

namespace zvtest {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string WritePng(const std::string& path, const RgbImage& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  // Hands row y to the writer. rgb must hold width * height * 3 bytes: row 2 of an image 4 pixels
  // wide starts at byte 24.
  const auto fill = [&](int y, std::span<uint8_t> row) {
    std::copy_n(image.rgb.data() + static_cast<std::size_t>(y) * stride, stride, row.data());
  };
  switch (PngWriteFile(path, PngRgb8(image.width, image.height), fill)) {
    case PngWritten::Done: return {};
    case PngWritten::LibraryFailed: return "libpng failed writing " + path;
    case PngWritten::NoFile: break;
  }
  return "cannot create " + path;
}

std::string ReadPng(const std::string& path, RgbImage& image) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return "cannot open " + path;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "libpng could not start";
  }
  // libpng reports an error by jumping back here, where setjmp then returns non-zero, so this must
  // stand before the first read call. The file is closed by its File owner on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "libpng failed reading " + path;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // Bring 16-bit, alpha, palette and grey files to one layout of three bytes a pixel. The update
  // call must follow, so that the row size checked below is that of the converted layout.
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_palette_to_rgb(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(image.width) * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "unexpected pixel format in " + path;
  }
  image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
  for (int y = 0; y < image.height; ++y)
    png_read_row(png, image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3,
                 nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

std::string CompareGolden(const std::string& goldenDir, const std::string& outDir, const std::string& name,
                          const RgbImage& image) {
  const std::string golden = goldenDir + "/" + name + ".png";
  // Any value of the variable counts, even an empty one, and nothing is compared then.
  if (std::getenv("ZV_UPDATE_GOLDEN")) return WritePng(golden, image);
  RgbImage want;
  if (std::string err = ReadPng(golden, want); !err.empty()) {
    // The frame is kept even without a readable golden, so that it can be looked at; the test gets
    // the read error.
    WritePng(outDir + "/" + name + ".png", image);
    return err;
  }
  // Equal sizes let the loop below index both pictures with one offset.
  if (want.width != image.width || want.height != image.height) {
    WritePng(outDir + "/" + name + ".png", image);
    return name + ": golden is " + std::to_string(want.width) + "x" + std::to_string(want.height) +
           ", frame is " + std::to_string(image.width) + "x" + std::to_string(image.height);
  }
  RgbImage diff = want;
  long differing = 0;
  for (std::size_t p = 0; p < want.rgb.size(); p += 3) {
    const bool same = want.rgb[p] == image.rgb[p] && want.rgb[p + 1] == image.rgb[p + 1] &&
                      want.rgb[p + 2] == image.rgb[p + 2];
    if (same) {
      // A quarter of the golden's value, so 200 becomes 50 and the red stands out.
      for (int c = 0; c < 3; ++c) diff.rgb[p + c] = static_cast<uint8_t>(want.rgb[p + c] / 4);
    } else {
      ++differing;
      diff.rgb[p] = 255;
      diff.rgb[p + 1] = 0;
      diff.rgb[p + 2] = 0;
    }
  }
  if (differing == 0) return {};
  WritePng(outDir + "/" + name + ".png", image);
  WritePng(outDir + "/" + name + ".diff.png", diff);
  return name + ": " + std::to_string(differing) + " pixels differ; see " + outDir + "/" + name + ".diff.png";
}

}  // namespace zvtest
