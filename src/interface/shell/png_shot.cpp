/*
 * Turns the last drawn frame into a PNG under the data folder. The save takes its size from the
 * active driver and hands the PNG writer a callback that converts one row at a time out of
 * pVidLastFrame. The pixel helper serves 2-byte images, while deeper ones are copied byte by byte.
 */
#include "interface/shell/png_shot.h"

#include <cstdio>
#include <ctime>
#include <span>

#include "core/emu.h"
#include "core/frame.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/png_write.h"

void ShotConvert16(uint16_t p, int depth, uint8_t bgr[3]) {
  const auto five = [](uint32_t c) { return static_cast<uint8_t>(EmuExpand5(c)); };
  bgr[0] = five(p);
  if (depth == 15) {
    bgr[1] = five(p >> 5);
    bgr[2] = five(p >> 10);
  } else {
    // Six-bit green repeats its top two bits at the bottom, so 32 becomes 128 | 2 = 130 and 63
    // becomes 255.
    const uint32_t g = (p >> 5) & 0x3F;
    bgr[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    bgr[2] = five(p >> 11);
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

int ShotSave() {
  if (!pVidLastFrame || !EmuDrvSelected()) return 3;
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  // The swap must come before fill is used, because w is also the stride of the kept image.
  if (EmuDrvGetFlags() & EmuFlagVertical) std::swap(w, h);
  if (w <= 0 || h <= 0) return 3;
  const int bpp = nVidBytesPerPixel;
  if (bpp < 2 || bpp > 4) return 1;

  // Stored as 8-bit RGB: the kept image holds 0x00RRGGBB lowest byte first
  // (blue first), or 2-byte pixels of the colour depth.
  const auto fill = [&](int y, std::span<uint8_t> row) {
    const uint8_t* line = pVidLastFrame + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * bpp;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = line + static_cast<std::size_t>(x) * bpp;
      uint8_t bgr[3];
      if (bpp == 2) {
        ShotConvert16(static_cast<uint16_t>(p[0] | (p[1] << 8)), nVidColourDepth, bgr);
        // Pointing p at the converted bytes lets the store below serve all depths; a fourth byte
        // is ignored.
        p = bgr;
      }
      uint8_t* out = &row[static_cast<std::size_t>(x) * 3];
      out[0] = p[2], out[1] = p[1], out[2] = p[0];
    }
  };
  switch (PngWriteFile(AppHomePath(ShotFileName()), PngRgb8(w, h), fill)) {
    case PngWritten::Done: return 0;
    case PngWritten::LibraryFailed: return 2;
    case PngWritten::NoFile: break;
  }
  return 3;
}
