/*
 * Points the global video state at a private 320x240 frame for the lifetime of a VideoRig. The
 * constructor saves the old hook, masks and depth before it overwrites them, and the destructor
 * stops the engines, drops the pointers to test data and puts the saved values back. PixelAt and
 * PutPixel use the same address formula, so a drawn frame can be checked against one built by
 * hand.
 */
#include "cave_rig.h"

#include <cstring>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "core/emu.h"

namespace cavetest {

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

VideoRig::VideoRig(int bpp)
    : bpp_(bpp), frame_(static_cast<size_t>(320 * 240 * bpp)), savedHook_(pEmuColourHook),
      savedLayers_(nEmuLayerMask), savedSprites_(nEmuSpriteMask), savedBpp_(nVidBytesPerPixel) {
  pEmuColourHook = Rgb;
  nVidBytesPerPixel = bpp;
  nEmuPitch = 320 * bpp;
  pEmuDraw = frame_.data();
  nEmuLayerMask = 0xFF;
  nEmuSpriteMask = 0xFF;
  CavePaletteStart();
  CaveLayersReset();
  Clear();
}

VideoRig::~VideoRig() {
  CaveSpritesStop();
  CaveLayersStop();
  CavePaletteStop();
  for (auto& p : pCaveTileGfx) p = nullptr;
  for (auto& p : pCaveTileRam) p = nullptr;
  pCaveSpriteGfx = nullptr;
  pCaveSpriteRam = nullptr;
  nCaveSpriteRamBanks = 1;
  nCaveTileBank = 0;
  pEmuDraw = nullptr;
  pEmuColourHook = savedHook_;
  nEmuLayerMask = savedLayers_;
  nEmuSpriteMask = savedSprites_;
  nVidBytesPerPixel = savedBpp_;
}

void VideoRig::Clear(uint8_t fill) { std::memset(frame_.data(), fill, frame_.size()); }

uint32_t VideoRig::PixelAt(int x, int y) const {
  uint32_t v = 0;
  // Copies only bpp_ bytes into a zeroed word, so at depth 3 the 0x5A fill reads back as
  // 0x005A5A5A.
  std::memcpy(&v, frame_.data() + (static_cast<size_t>(y) * 320 + x) * bpp_, bpp_);
  return v;
}

void PutPixel(std::vector<uint8_t>& frame, int bpp, int x, int y, uint32_t c) {
  std::memcpy(frame.data() + (static_cast<size_t>(y) * 320 + x) * bpp, &c, bpp);
}

void FillPalette(Random& rnd) {
  // The OR sets bit 0 of each byte. No byte can then equal the 0x5A fill, whose bit 0 is clear.
  for (int i = 0; i < CavePaletteEntries; ++i) pCavePaletteOut[i] = rnd.Next() | 0x01010101u;
}

}  // namespace cavetest
