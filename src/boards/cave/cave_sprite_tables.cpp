// The sprite renderer table, instantiated from the one renderer template.
#include <utility>

#include "boards/cave/cave_sprite_render.h"
#include "boards/cave/cave_sprites.h"

CaveSpriteRenderArgs CaveSpriteArgs = {};

namespace {

// Slot bits 2-3 choose the kind, bit 0 the id test and bit 1 the id write: slot 14 is Up, writing
// without testing.
template <int Bpp, int Slot>
constexpr CaveSpriteRenderer Member() {
  return CaveSpriteMember<Bpp, static_cast<CaveSpriteKind>(Slot >> 2), (Slot & 1) != 0, (Slot & 2) != 0>;
}

template <int Bpp, int... Slot>
constexpr CaveSpriteRendererRow MakeRow(std::integer_sequence<int, Slot...>) {
  return {Member<Bpp, Slot>()...};
}

template <int Bpp>
constexpr CaveSpriteRendererRow Row() {
  return MakeRow<Bpp>(std::make_integer_sequence<int, 16>{});
}

}  // namespace

// Indexed by bytes per pixel minus 2, then by slot.
const std::array<CaveSpriteRendererRow, 3> CaveSpriteRendererTable = {Row<2>(), Row<3>(), Row<4>()};
