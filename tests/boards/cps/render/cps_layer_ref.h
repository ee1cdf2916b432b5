// A reference rasteriser of the three scroll layers, pixel by pixel from the
// map layout, the tile formats and the scroll rules, for comparing whole
// frames drawn by the walkers and the scroll2 bands.
#pragma once

#include <cstdint>
#include <span>

#include "cps_render_rig.h"

namespace zvtest {

struct LayerView {
  int layer = 1;            // 1, 2 or 3
  bool cps2 = false;        // code tests differ
  const uint16_t* map = nullptr;
  int x = 0, y = 0;         // the walker's scroll values (scroll2: nCpsScroll2X, Y)
  const uint16_t* rows = nullptr;  // scroll2 row-scroll table, or null
  int rowOffset = 0;
  int first = 0, end = 224; // lines drawn
  bool maskPass = false;    // the high-priority pass: pens through the class's mask
  uint16_t masks[4] = {};
};

// Byte offset of cell (cx, ry) in the layer's map.
int RefCell(int layer, int cx, int ry);
// Draws the view into f with the colours of pCpsPal.
void RefLayer(const LayerView& v, CpsFrame& f, std::span<const uint8_t> gfx);

}  // namespace zvtest
