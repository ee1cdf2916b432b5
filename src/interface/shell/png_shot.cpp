#include "interface/shell/png_shot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <ctime>


#include "core/emu.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_start.h"
#include "interface/shell/safe_file.h"

void ShotConvert16(uint16_t p, int depth, uint8_t bgr[3]) {
  const auto five = [](uint32_t c) { return static_cast<uint8_t>((c << 3) | (c >> 2)); };
  bgr[0] = five(p & 0x1F);
  if (depth == 15) {
    bgr[1] = five((p >> 5) & 0x1F);
    bgr[2] = five((p >> 10) & 0x1F);
  } else {
    const uint32_t g = (p >> 5) & 0x3F;
    bgr[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    bgr[2] = five((p >> 11) & 0x1F);
  }
}

std::string ShotFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[300];
  const char* s = EmuDrvSelected() ? EmuDrvGetText(EmuTextShortName) : nullptr;
  std::snprintf(name, sizeof(name), "%s%s-%.2d%.2d%.2d.png", "sshots/", s ? s : "", local.tm_hour, local.tm_min,
                local.tm_sec);
  return name;
}

namespace {

// Writes the PNG into an open file; false when libpng failed.
bool WritePng(std::FILE* f, const uint8_t* image, int w, int h, int bpp) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<uint8_t> converted;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  const uint8_t* pixels = image;
  int rowBytes = w * bpp;
  if (bpp == 2) {
    converted.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
      const uint16_t p = static_cast<uint16_t>(image[i * 2] | (image[i * 2 + 1] << 8));
      ShotConvert16(p, nVidColourDepth, &converted[i * 3]);
    }
    pixels = converted.data();
    rowBytes = w * 3;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (bpp == 4) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
  rows.resize(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int ShotSave() {
  if (!pVidLastFrame || !EmuDrvSelected()) return 3;
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  if (EmuDrvGetFlags() & EmuFlagVertical) std::swap(w, h);
  if (w <= 0 || h <= 0) return 3;
  const int bpp = nVidBytesPerPixel;
  if (bpp < 2 || bpp > 4) return 1;

  // 2 when the PNG library failed, 3 when the file could not be made.
  bool opened = false, written = false;
  const int failed = SafeWriteFileWith(AppHomePath(ShotFileName()), [&](std::FILE* f) {
    opened = true;
    written = WritePng(f, pVidLastFrame, w, h, bpp);
    return written;
  });
  if (failed) return opened && !written ? 2 : 3;
  return 0;
}
