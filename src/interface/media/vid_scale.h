// The pixel passes of the software-effects back-end: a plain stretch, Scale2x
// (iscale.h) and the 2xSaI family (SuperEagle, 2xSaI, Super2xSaI), which
// enlarge the image in displayed orientation to twice its size in a surface.
//
// The 2xSaI family works on 16-bit pixels, one source line at a time, in
// steps of four source pixels. A step compares the 4 x 7 pixels it reads
// (source lines y - 1 to y + 2, columns 4k - 1 to 4k + 5, the buffer read as
// one run of bytes, so that a row runs on into the next) with their records
// in the previous-frame buffer and writes nothing when none changed. The
// records are the source shifted down one line and right one pixel: byte o
// of the previous-frame buffer holds byte o - pitch - 2 of the source. The
// enlarged image sits one pixel right of the surface's left edge: column 0
// is never written and the block of the last column loses its right pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int VidPassStretch = 0;
inline constexpr int VidPassScale2x = 1;
inline constexpr int VidPassSuperEagle = 2;
inline constexpr int VidPass2xSaI = 3;
inline constexpr int VidPassSuper2xSaI = 4;

// The zero margins the line scalers read around a source image and a
// previous-frame buffer: a line and 8 pixels before the first line, three
// lines and 8 pixels after the last (room for pixels of up to 4 bytes).
constexpr size_t VidScaleMarginBefore(int pitch) { return static_cast<size_t>(pitch) + 8 * 4; }
constexpr size_t VidScaleMarginAfter(int pitch) { return 3 * static_cast<size_t>(pitch) + 8 * 4; }

// A zero-filled buffer of lines x pitch bytes inside those margins.
class VidScaleBuffer {
 public:
  // false (and nothing held) when the memory cannot be had.
  bool Allocate(int pitch, int lines);
  void Free();
  uint8_t* Data() { return bytes_.empty() ? nullptr : bytes_.data() + before_; }
  const uint8_t* Data() const { return bytes_.empty() ? nullptr : bytes_.data() + before_; }
  int Pitch() const { return pitch_; }
  int Lines() const { return lines_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t before_ = 0;
  int pitch_ = 0, lines_ = 0;
};

// One run of a pass: the source in displayed orientation (w x h pixels with
// its margins), the locked surface (its real size in pixels) and, for the
// 2xSaI family, the previous-frame buffer (pitch srcPitch, margins as above).
struct VidScaleJob {
  const uint8_t* src = nullptr;
  int srcPitch = 0;
  int width = 0, height = 0;
  uint8_t* dst = nullptr;
  int dstPitch = 0;
  int dstWidth = 0, dstHeight = 0;
  int bpp = 2;
  uint8_t* prev = nullptr;
};

// Runs pass 0-4; any other number writes nothing. A pass that cannot run on
// the job (Scale2x at 3 bytes, the 2xSaI family at other than 2 bytes or
// without a previous-frame buffer, any enlarging pass into a surface smaller
// than twice the image) runs the stretch instead.
void VidScaleRun(int pass, const VidScaleJob& job);

// Each source pixel as a 2 x 2 block when the surface holds twice the image,
// else copied 1:1 (as much as fits); 2, 3 or 4 bytes per pixel.
void VidScaleStretch(const VidScaleJob& job);

// The 2xSaI family over a whole image (pass 2, 3 or 4), then the records of
// the image's last line, which no line below it makes.
void VidScaleSaIImage(int pass, const VidScaleJob& job);

// One source line into two destination rows. src and prev are line y of the
// source and of the previous-frame buffer, count is the line's pixels less
// one, dst is destination row 2y plus one pixel.
void VidScaleSuperEagle(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch);
void VidScale2xSaI(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch);
void VidScaleSuper2xSaI(const uint8_t* src, uint8_t* prev, int srcPitch, int count, uint8_t* dst, int dstPitch);

// The colour masks the blends use, for 5-5-5 or 5-6-5 pixels.
struct VidSaIMasks {
  uint16_t colour;      // each component without its lowest bit
  uint16_t low;         // each component's lowest bit
  uint16_t quarter;     // each component without its two lowest bits
  uint16_t quarterLow;  // each component's two lowest bits
};
inline constexpr VidSaIMasks VidSaIMasks555{0x7BDE, 0x0421, 0x739C, 0x0C63};
inline constexpr VidSaIMasks VidSaIMasks565{0xF7DE, 0x0821, 0xE79C, 0x1863};

// 555 or 565 sets the masks and returns 0; any other format returns 1 and
// keeps them. The 5-6-5 masks are in place until the first call.
int VidScaleSaIInit(int format);
VidSaIMasks VidScaleSaIMasksInUse();
