// The tile renderer table, instantiated from the one renderer template.
#include "boards/cave/cave_tile_render.h"
#include "boards/cave/cave_tiles.h"

CaveTileRenderArgs CaveTileArgs = {};

namespace {

void CaveTileNone() {}

template <int Bpp>
constexpr CaveTileRendererRow Row() {
  // The index is the kind plus 4 for clipping: clipped line scroll is 1 + 4 = 5, CaveTileLines
  // with Clip true. Slots 3 and 7 hold an empty routine rather than null, so any index 0-7 can be
  // called.
  return {CaveTileMember<Bpp, CaveTileKind::Cell, false>,  CaveTileMember<Bpp, CaveTileKind::Lines, false>,
          CaveTileMember<Bpp, CaveTileKind::Line, false>,  CaveTileNone,
          CaveTileMember<Bpp, CaveTileKind::Cell, true>,   CaveTileMember<Bpp, CaveTileKind::Lines, true>,
          CaveTileMember<Bpp, CaveTileKind::Line, true>,   CaveTileNone};
}

}  // namespace

const std::array<CaveTileRendererRow, 3> CaveTileRendererTable = {Row<2>(), Row<3>(), Row<4>()};
