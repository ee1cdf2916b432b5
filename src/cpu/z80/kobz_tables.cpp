// Kobz's seven dispatch tables, one handler per code, built from the
// instruction templates. The run loop does not go through them: it runs the
// same templates through its own byte switches. An entry for a prefix code
// runs the whole prefixed instruction, as the loop would.
#include <utility>

#include "cpu/z80/kobz_prefix.h"

namespace kobz {
namespace {

// Table entries: each runs one handler on the module state, taking PC, the
// budget and R's advances from it and putting them back.
template <void (*F)(Ctx&)>
void Wrapped() {
  Ctx c = Loaded();
  F(c);
  Spill(c);
}

template <std::size_t... I>
constexpr KobzTable MakeMainTable(std::index_sequence<I...>) {
  return {{&Wrapped<&Main<kHL, static_cast<int>(I)>>...}};
}

template <int Idx, int Op>
constexpr KobzHandler IndexEntry() {
  if constexpr (UsesIndex(Op)) return &Wrapped<&Main<Idx, Op>>;
  else return &Wrapped<&Main<kHL, Op>>;
}
template <int Idx, std::size_t... I>
constexpr KobzTable MakeIndexTable(std::index_sequence<I...>) {
  return {{IndexEntry<Idx, static_cast<int>(I)>()...}};
}

template <std::size_t... I>
constexpr KobzTable MakeCbTable(std::index_sequence<I...>) {
  return {{&Wrapped<&Cb<static_cast<int>(I)>>...}};
}

template <int Idx, std::size_t... I>
constexpr KobzTable MakeIndexCbTable(std::index_sequence<I...>) {
  return {{&Wrapped<&IndexCb<Idx, static_cast<int>(I)>>...}};
}

template <int Op>
constexpr KobzHandler EdEntry() {
  if constexpr (EdDefined(Op)) return &Wrapped<&Ed<Op>>;
  else return &Wrapped<&Main<kHL, 0x00>>;
}
template <std::size_t... I>
constexpr KobzTable MakeEdTable(std::index_sequence<I...>) {
  return {{EdEntry<static_cast<int>(I)>()...}};
}

constexpr auto kCodes = std::make_index_sequence<256>{};

}  // namespace
}  // namespace kobz

constinit const std::array<KobzTable, 7> KobzDispatch = {
    kobz::MakeMainTable(kobz::kCodes),
    kobz::MakeCbTable(kobz::kCodes),
    kobz::MakeEdTable(kobz::kCodes),
    kobz::MakeIndexTable<kobz::kIX>(kobz::kCodes),
    kobz::MakeIndexTable<kobz::kIY>(kobz::kCodes),
    kobz::MakeIndexCbTable<kobz::kIX>(kobz::kCodes),
    kobz::MakeIndexCbTable<kobz::kIY>(kobz::kCodes),
};
