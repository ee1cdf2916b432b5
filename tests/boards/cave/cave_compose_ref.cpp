/*
 * Works out a 320 x 240 picture one pixel at a time. Compose decodes the registers into Layer
 * records, then at each pixel keeps the LayerPixel hit with the highest key and walks the sprite
 * list for the last opaque sprite. Where neither has a pixel nothing is written and the background
 * stays. The registers, offsets, masks, graphics and palette are read from the engine's globals,
 * so they must be set before the call.
 */
#include "cave_compose_ref.h"

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "cave_rig.h"
#include "core/emu.h"

namespace cavetest {

namespace {

struct Layer {
  bool draw = false;
  bool big = false, rows = false, select = false;
  int X = 0, Y = 0, q = 0;
  uint32_t mask = 0;
};

struct Hit {
  int key = -1;  // tile priority x 16 + layer priority x 4 + layer
  uint32_t colour = 0;
};

const uint16_t* Line(int k, int n) { return pCaveTileRam[k] + 0x800 + (n & 0x1FF) * 2; }

Hit LayerPixel(int k, const Layer& l, int cells, int sx, int sy) {
  int xn = l.X, my = (sy + l.Y) & 511;
  uint32_t cell, n;
  if (!l.big) {
    if (l.rows) xn = Line(k, (l.Y & 7) + nCaveRowScrollAdjust + sy)[0] + l.X;
    const int mx = (sx + xn) & 511;
    const uint16_t* e = pCaveTileRam[k] + 0x2000 + ((my >> 3) * 64 + (mx >> 3)) * 2;
    cell = static_cast<uint32_t>(e[0]) << 16 | e[1];
    // Set before the mask, so the bank bit counts only if the layer has enough cells for the mask
    // to keep it.
    if (nCaveTileBank) cell |= 0x40000;
    n = cell & l.mask;
    n = n * 64 + (my & 7) * 8 + (mx & 7);
  } else {
    if (l.select) {
      const uint16_t* e = Line(k, l.Y + nCaveRowScrollAdjust + sy);
      my = e[1] & 511;
      if (l.rows) xn = e[0] + l.X;
    } else if (l.rows) {
      xn = Line(k, (l.Y & 15) + nCaveRowScrollAdjust + sy)[0] + l.X;
    }
    const int mx = (sx + xn) & 511;
    const uint16_t* e = pCaveTileRam[k] + ((my >> 4) * 32 + (mx >> 4)) * 2;
    cell = static_cast<uint32_t>(e[0]) << 16 | e[1];
    // Tile 5 at my 9, mx 3 is cell 5 * 4 + 2 = 22, its bottom-left quarter.
    n = ((cell * 4) & l.mask) + ((my & 15) >= 8 ? 2 : 0) + ((mx & 15) >= 8 ? 1 : 0);
    n = n * 64 + (my & 7) * 8 + (mx & 7);
  }
  Hit h;
  // The mask can let through cells past the end of the graphics; they count as transparent.
  if (n >= static_cast<uint32_t>(cells) * 64) return h;
  const int v = pCaveTileGfx[k][n];
  if (v == 0) return h;
  uint32_t colour = (cell >> 24) & 0x3F;
  if (nCaveTileColourShift[k] == 6) colour &= 15;
  // Priority 2, q 1 and layer 3 give 32 + 4 + 3 = 39. The layer number makes keys differ, so there
  // are no ties.
  h.key = static_cast<int>(cell >> 30) * 16 + l.q * 4 + k;
  h.colour = pCavePaletteOut[nCaveTilePaletteBase[k] + (colour << nCaveTileColourShift[k]) + v];
  return h;
}

}  // namespace

void Compose(const ComposeInputs& in, const std::vector<RefSprite>& sprites, int spriteGfxBytes,
             std::vector<uint8_t>& frame, int bpp) {
  Layer layers[4];
  int adjust = 0;
  for (int k = 0; k < 4; ++k) {
    Layer& l = layers[k];
    const int32_t* reg = CaveTileReg[k];
    const int origin = adjust + k - nCaveXOffset - nCaveXAdjust;
    l.big = (reg[1] & 0x2000) != 0;
    l.draw = in.cells[k] > 0 && (reg[2] & 0x10) == 0 && (nEmuLayerMask & (8 >> k)) != 0;
    if (!l.draw) continue;
    // Added after this layer's own origin is taken, so a drawn 8x8 layer shifts only the layers
    // after it.
    if (!l.big) adjust += 8;
    l.rows = in.lineEffects && (reg[0] & 0x4000) != 0;
    l.select = in.lineEffects && l.big && (reg[1] & 0x4000) != 0;
    l.X = (origin + reg[0] - (l.big ? 18 : 10)) & 0x1FF;
    l.Y = (reg[1] - nCaveYOffset + 18) & 0x1FF;
    l.q = reg[2] & 3;
    l.mask = static_cast<uint32_t>(nCaveTileMask[k]);
  }
  uint32_t gfxMask = 1;
  while (gfxMask < static_cast<uint32_t>(spriteGfxBytes)) gfxMask <<= 1;
  --gfxMask;

  for (int sy = 0; sy < 240; ++sy) {
    for (int sx = 0; sx < 320; ++sx) {
      Hit top;
      for (int k = 0; k < 4; ++k) {
        if (!layers[k].draw) continue;
        const Hit h = LayerPixel(k, layers[k], in.cells[k], sx, sy);
        if (h.key > top.key) top = h;
      }
      // The topmost sprite: the last in the list with a pixel here.
      int band = -1;
      uint32_t spriteColour = 0;
      if (nEmuLayerMask & 1) {
        for (const RefSprite& s : sprites) {
          if ((nEmuSpriteMask & (8 >> s.band)) == 0) continue;
          const int sx10 = (s.x + nCaveXAdjust) & 0x3FF;
          // Positions above 511 are negative: 1020 is -4.
          const int x = sx10 > 511 ? sx10 - 1024 : sx10, y = s.y > 511 ? s.y - 1024 : s.y;
          const int cx = sx - x, cy = sy - y;
          if (cx < 0 || cx >= s.w || cy < 0 || cy >= s.h) continue;
          const uint32_t at = ((s.code << 8) & gfxMask) + static_cast<uint32_t>(
              (s.flipY ? s.h - 1 - cy : cy) * s.w + (s.flipX ? s.w - 1 - cx : cx));
          const int v = at < static_cast<uint32_t>(spriteGfxBytes) ? pCaveSpriteGfx[at] : 0;
          if (v == 0) continue;
          // The top sprite's band decides alone; a covered sprite of a higher band does not show
          // through.
          band = s.band;
          spriteColour = pCavePaletteOut[s.colour * 256 + v];
        }
      }
      // Equal priority covers the sprite: tile priority 2 hides band 2 but not band 3.
      if (top.key >= 0 && (band < 0 || top.key / 16 >= band)) {
        PutPixel(frame, bpp, sx, sy, top.colour);
      } else if (band >= 0) {
        PutPixel(frame, bpp, sx, sy, spriteColour);
      }
    }
  }
}

}  // namespace cavetest
