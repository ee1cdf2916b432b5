// The 96 cell renderers, instantiated from the one template.
#include <utility>

#include "boards/toaplan/gp9001_render.h"

GP9001RenderArgsRecord GP9001RenderArgs{};

namespace {

template <int Set, int Entry>
constexpr GP9001Renderer Member() {
  constexpr bool bTurned = Set >= 3;
  // Sets 0-2 and 3-5 both run through 2, 3 and 4 bytes a pixel: set 5 is turned, with 5 % 3 + 2 =
  // 4.
  constexpr int nBpp = Set % 3 + 2;
  return GP9001RenderCell<bTurned, nBpp, (Entry & 8) != 0, (Entry & 4) != 0, (Entry & 1) != 0, (Entry & 2) != 0>;
}

template <int... I>
constexpr std::array<GP9001Renderer, 96> MakeTable(std::integer_sequence<int, I...>) {
  // The flat index splits into set and entry: 46 gives Member<2, 14>, upright at 4 bytes, opaque
  // (8), clipped (4) and Y-flipped (2).
  return {Member<I / 16, I % 16>()...};
}

}  // namespace

const std::array<GP9001Renderer, 96> GP9001RendererTable = MakeTable(std::make_integer_sequence<int, 96>{});

const GP9001Renderer* const GP9001RendererSets[6] = {
    &GP9001RendererTable[0],  &GP9001RendererTable[16], &GP9001RendererTable[32],
    &GP9001RendererTable[48], &GP9001RendererTable[64], &GP9001RendererTable[80]};
