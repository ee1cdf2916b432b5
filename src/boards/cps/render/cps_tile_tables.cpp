// The renderer tables, instantiated from the one renderer template. Every
// table has the same slot layout: bit 0 mirror left-right, bit 1 clip, bit 2
// row scroll, bits 3-4 size code. The plain and pen-mask tables have
// row-scrolled members for 16x16 tiles (scroll2, and its high-priority
// redraw); everything else that is row-scrolled, and size code 2, stays empty.
#include <utility>

#include "boards/cps/render/cps_tile.h"
#include "boards/cps/render/cps_tile_render.h"

namespace {

constexpr bool SlotFilled(int slot, CpsTileFamily family) {
  const int sizeCode = (slot >> 3) & 3;
  const bool rows = (slot & 4) != 0;
  if (sizeCode == 2) return false;
  if (!rows) return true;
  return sizeCode == 1 && family != CpsTileFamily::Prio;
}

template <int Bpp, CpsTileFamily Family, int Slot>
constexpr CpsTileRenderer SlotMember() {
  if constexpr (!SlotFilled(Slot, Family)) {
    return CpsTileRenderNone;
  } else {
    constexpr int size = (Slot & 0x18) + 8;
    return CpsTileRenderMember<size, Bpp, Family, (Slot & 1) != 0, (Slot & 2) != 0, (Slot & 4) != 0>;
  }
}

template <int Bpp, CpsTileFamily Family, int... Slot>
constexpr CpsTileRenderTable MakeTable(std::integer_sequence<int, Slot...>) {
  return {SlotMember<Bpp, Family, Slot>()...};
}

template <int Bpp, CpsTileFamily Family>
constexpr CpsTileRenderTable Table() {
  return MakeTable<Bpp, Family>(std::make_integer_sequence<int, 32>{});
}

}  // namespace

int CpsTileRenderNone() { return 0; }

const std::array<CpsTileRenderTable, 9> CpsTileRenderTables = {
    Table<2, CpsTileFamily::Plain>(), Table<3, CpsTileFamily::Plain>(), Table<4, CpsTileFamily::Plain>(),
    Table<2, CpsTileFamily::Prio>(),  Table<3, CpsTileFamily::Prio>(),  Table<4, CpsTileFamily::Prio>(),
    Table<2, CpsTileFamily::Mask>(),  Table<3, CpsTileFamily::Mask>(),  Table<4, CpsTileFamily::Mask>(),
};
