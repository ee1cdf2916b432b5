/*
 * Backs the drawing code's global pointers with vectors owned by the rig objects. CpsGfxRig and
 * CpsRamRig publish theirs on construction and null them on destruction, so they must outlive the
 * drawing. CpsFrame is published only by Install, and the same buffer then serves for reading
 * pixels and comparing frames.
 */
#include "cps_render_rig.h"

#include <cstring>
#include <string>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_ram_seams.h"
#include "core/emu.h"

namespace zvtest {

// mem_ is sized from pitch_, so pitch_ has to stay declared before it. At 4 bytes a pixel a line
// is 464 * 4 = 1856 bytes.
CpsFrame::CpsFrame(int bpp, uint8_t fill)
    : bpp_(bpp),
      pitch_((CpsW + 2 * Guard) * bpp),
      mem_(static_cast<std::size_t>(pitch_) * (CpsH + 2 * Guard), fill) {}

void CpsFrame::Install() {
  // Points into mem_, so assigning another frame to this object calls for a new Install.
  pEmuDraw = At(0, 0);
  nEmuPitch = pitch_;
  nVidBytesPerPixel = bpp_;
}

uint8_t* CpsFrame::At(int x, int y) {
  // Guard is added before the cast, so coordinates down to -40 are valid and reach the guard.
  return mem_.data() + static_cast<std::size_t>(y + Guard) * pitch_ + static_cast<std::size_t>(x + Guard) * bpp_;
}

uint32_t CpsFrame::Pixel(int x, int y) {
  // Zeroed because 2 or 3 byte pixels fill only part of the word.
  uint32_t v = 0;
  std::memcpy(&v, At(x, y), static_cast<std::size_t>(bpp_));
  return v;
}

void CpsFrame::Store(int x, int y, uint32_t colour) { std::memcpy(At(x, y), &colour, static_cast<std::size_t>(bpp_)); }

RgbImage CpsFrame::Rgb() {
  RgbImage img;
  img.width = CpsW;
  img.height = CpsH;
  img.rgb.reserve(CpsW * CpsH * 3);
  for (int y = 0; y < CpsH; ++y) {
    for (int x = 0; x < CpsW; ++x) {
      const uint32_t c = Pixel(x, y);
      img.rgb.push_back(static_cast<uint8_t>(c >> 16));
      img.rgb.push_back(static_cast<uint8_t>(c >> 8));
      img.rgb.push_back(static_cast<uint8_t>(c));
    }
  }
  return img;
}

std::string CpsFrame::FirstDifference(CpsFrame& a, CpsFrame& b) {
  if (a.mem_ == b.mem_) return {};
  // Both frames need the same bpp, as a's size and pitch serve for b too.
  for (std::size_t i = 0; i < a.mem_.size(); ++i) {
    if (a.mem_[i] != b.mem_[i]) {
      // Guard hits come out negative or past the visible size: byte 0 gives "-40,-40".
      const long row = static_cast<long>(i / static_cast<std::size_t>(a.pitch_)) - Guard;
      const long col = static_cast<long>((i % static_cast<std::size_t>(a.pitch_)) / static_cast<std::size_t>(a.bpp_)) - Guard;
      return std::to_string(col) + "," + std::to_string(row);
    }
  }
  return {};
}

CpsGfxRig::CpsGfxRig(std::size_t size) : gfx_(size, 0) {
  pCpsGfx = gfx_.data();
  nCpsGfxSize = static_cast<int32_t>(size);
  // Grows to the smallest all-ones value covering the last byte: 0x210000 gives 0x3FFFFF, which
  // reaches past the region.
  uint32_t mask = 0;
  while (mask + 1 < size) mask = mask * 2 + 1;
  nCpsGfxAddrMask = static_cast<int32_t>(mask);
}

CpsGfxRig::~CpsGfxRig() {
  // Clears the globals without restoring those of a rig built earlier.
  pCpsGfx = nullptr;
  nCpsGfxSize = 0;
  nCpsGfxAddrMask = 0;
}

CpsRamRig::CpsRamRig()
    : vram_(0x30000, 0), palSource_(0x2000, 0), prio_(0x2A000, 0), regs_(11 * 0x100, 0), frgs_(11 * 0x10, 0) {
  pCpsVideoRam = vram_.data();
  pCpsPalSource = palSource_.data();
  pCpsPrioBuffer = prio_.data();
  // Each set of latches shares one block, so split 2 has its registers at 0x200.
  for (int i = 0; i < 11; ++i) {
    pCpsRegLatch[i] = regs_.data() + 0x100 * i;
    pCpsFrgLatch[i] = frgs_.data() + 0x10 * i;
  }
}

CpsRamRig::~CpsRamRig() {
  pCpsVideoRam = pCpsPalSource = pCpsPrioBuffer = nullptr;
  for (int i = 0; i < 11; ++i) pCpsRegLatch[i] = pCpsFrgLatch[i] = nullptr;
}

void CpsRamRig::SetReg(int split, int offset, uint16_t word) {
  std::memcpy(regs_.data() + 0x100 * split + offset, &word, 2);
}

void CpsRamRig::SetFrg(int split, int offset, uint8_t byte) { frgs_[static_cast<std::size_t>(0x10 * split + offset)] = byte; }

uint16_t* CpsRamRig::VideoWords(int byteOffset) { return reinterpret_cast<uint16_t*>(vram_.data() + byteOffset); }
uint16_t* CpsRamRig::PalSource() { return reinterpret_cast<uint16_t*>(palSource_.data()); }
uint16_t* CpsRamRig::Prio() { return reinterpret_cast<uint16_t*>(prio_.data()); }

uint32_t CpsHook32(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

uint32_t CpsHook565(int r, int g, int b) {
  // Keeps the top 5, 6 and 5 bits: pure red 255 becomes 0xF800.
  return (static_cast<uint32_t>(r >> 3) << 11) | (static_cast<uint32_t>(g >> 2) << 5) | static_cast<uint32_t>(b >> 3);
}

}  // namespace zvtest
