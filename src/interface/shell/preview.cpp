/*
 * Finds a driver's preview picture on disk and decodes it with libpng into tightly packed RGB.
 * PreviewLoadForDriver works out the candidate names and opens the first file that exists, then
 * PreviewRead checks the signature and sets up the buffers, and ReadInto does the decoding under
 * setjmp. The driver lookup works by changing the global nEmuActiveDriver for a while and putting
 * it back.
 */
#include "interface/shell/preview.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <strings.h>

#include "core/emu.h"
#include "interface/shell/app_paths.h"

namespace {

// The reader and its info, freed on every way out.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Reader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

// Serves as both error and warning handler. A warning is dropped here; after an error libpng does
// not resume the read but jumps back to the setjmp in ReadInto.
void Quiet(png_structp, png_const_charp) {}

bool Accepted(int w, int h) {
  return (w == PreviewLong && h == PreviewShort) || (w == PreviewShort && h == PreviewLong);
}

// The whole read under the library's long jump; no object with a destructor
// lives in this frame across it.
bool ReadInto(png_structp png, png_infop info, std::FILE* file, PreviewImage* img, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // PreviewRead has already consumed the eight signature bytes, so libpng must not expect them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  if (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) return false;
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_RGB_ALPHA) png_set_strip_alpha(png);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  // Has to follow the transform settings, so that the row size and depth queried below describe
  // the converted rows.
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  // This also bounds the writes below: rows holds 160 pointers and the pixel buffer 160 x 120 x 3
  // = 57,600 bytes, enough for either orientation.
  if (!Accepted(w, h)) return false;
  // After the transforms a row must be exactly three bytes a pixel.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 3 || png_get_bit_depth(png, info) != 8) return false;
  img->nWidth = w;
  img->nHeight = h;
  for (int y = 0; y < h; ++y) rows[y] = img->rgb.data() + static_cast<size_t>(y) * w * 3;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool PreviewRead(std::FILE* file, PreviewImage* out) {
  if (!file || !out) return false;
  png_byte sig[8];
  if (std::fread(sig, 1, 8, file) != 8 || png_sig_cmp(sig, 0, 8) != 0) return false;
  Reader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Quiet, Quiet);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) return false;
  // Decoding goes into a local image, which is moved to out only after success.
  PreviewImage img;
  img.rgb.assign(static_cast<size_t>(PreviewLong) * PreviewShort * 3, 0);
  png_bytep rows[PreviewLong];
  if (!ReadInto(r.png, r.info, file, &img, rows)) return false;
  img.bVertical = img.nHeight >= img.nWidth;
  *out = std::move(img);
  return true;
}

std::string PreviewPath(const char* shortName) {
  return AppHomePath(std::string("previews/") + (shortName ? shortName : "") + ".png");
}

bool PreviewLoadForDriver(uint32_t driver, PreviewImage* out) {
  const uint32_t saved = nEmuActiveDriver;
  // EmuDrvGetText is asked about the active driver, so the global is switched here and restored
  // before the first return.
  nEmuActiveDriver = driver;
  std::string own, parent;
  if (EmuDrvSelected()) {
    if (const char* s = EmuDrvGetText(EmuTextShortName)) own = s;
    if (const char* p = EmuDrvGetText(EmuTextParent)) parent = p;
  }
  // The parent's file by its own short name where the clone's text spells
  // it in other case (names of files are matched without case elsewhere).
  std::string parentName = parent;
  for (uint32_t d = 0; !parent.empty() && d < nEmuDriverCount; ++d) {
    nEmuActiveDriver = d;
    const char* s = EmuDrvGetText(EmuTextShortName);
    if (s && strcasecmp(s, parent.c_str()) == 0) {
      parentName = s;
      break;
    }
  }
  nEmuActiveDriver = saved;
  if (own.empty()) return false;
  std::FILE* f = std::fopen(PreviewPath(own.c_str()).c_str(), "rb");
  // The parent is tried only when the earlier file cannot be opened. A file that opens but does
  // not decode ends the search with false.
  if (!f && !parent.empty()) f = std::fopen(PreviewPath(parent.c_str()).c_str(), "rb");
  if (!f && parentName != parent) f = std::fopen(PreviewPath(parentName.c_str()).c_str(), "rb");
  if (!f) return false;
  const bool ok = PreviewRead(f, out);
  std::fclose(f);
  return ok;
}
