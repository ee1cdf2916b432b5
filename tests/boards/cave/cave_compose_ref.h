// A reference compositor for the Cave video tests, written pixel by pixel
// from what the registers mean: each layer's source pixel under a screen
// pixel (flat, row scroll, row select), the topmost of them by tile
// priority, layer priority and layer number, and the topmost sprite in list
// order, which shows above the tiles of lower priority than its band.
#pragma once

#include <cstdint>
#include <vector>

namespace cavetest {

// The cell counts of the four layers' graphics (0 for a layer not started).
struct ComposeInputs {
  int cells[4] = {};
  int lineEffects = 1;
};

// Plain-format sprites of the listed bank, drawn unzoomed.
struct RefSprite {
  int x, y, w, h;  // x and y in the 1024-pixel space
  int band, colour;
  bool flipX, flipY;
  uint32_t code;
};

// Draws the reference picture over frame (which holds the background).
void Compose(const ComposeInputs& in, const std::vector<RefSprite>& sprites, int spriteGfxBytes,
             std::vector<uint8_t>& frame, int bpp);

}  // namespace cavetest
