// Kobz kernel: module state, flag tables, the seven dispatch tables built from
// the instruction templates, the prefix steps, the bus steps and the run loop.
#include <utility>

#include "cpu/z80/kobz_cb.h"
#include "cpu/z80/kobz_core.h"
#include "cpu/z80/kobz_ed.h"
#include "cpu/z80/kobz_main.h"

KobzContext KobzRegs{};
uintptr_t pKobzOpcodePages[256];
uintptr_t pKobzOperandPages[256];
uintptr_t pKobzReadPages[256];
uintptr_t pKobzWritePages[256];
int32_t nKobzCyclesLeft = 0;
int32_t nKobzIrqWait = 0;
uint16_t nKobzScratch = 0;
uint8_t nKobzRAdd = 0;

namespace kobz {

bool bKobzBreak = false;
int32_t nKobzBreakBudget = 0;
bool bKobzEiNoTest = false;

namespace {

constexpr std::array<uint8_t, 256> MakeIncFlags() {
  std::array<uint8_t, 256> t{};
  for (unsigned r = 0; r < 256; ++r) {
    t[r] = static_cast<uint8_t>(kFlags.sz53[r] | ((r & 0x0F) == 0 ? FlagH : 0) | (r == 0x80 ? FlagPV : 0));
  }
  return t;
}

constexpr std::array<uint8_t, 256> MakeDecFlags() {
  std::array<uint8_t, 256> t{};
  for (unsigned r = 0; r < 256; ++r) {
    t[r] = static_cast<uint8_t>(kFlags.sz53[r] | ((r & 0x0F) == 0x0F ? FlagH : 0) | (r == 0x7F ? FlagPV : 0) | FlagN);
  }
  return t;
}

// DAA by A + 256 * C + 512 * N + 1024 * H. H follows the chip: after an
// addition it is set when the low nibble exceeds 9; after a subtraction only
// when H was set and the low nibble is below 6.
constexpr std::array<uint16_t, 2048> MakeDaaTable() {
  std::array<uint16_t, 2048> t{};
  for (unsigned i = 0; i < 2048; ++i) {
    const unsigned a = i & 0xFF;
    const bool c = i & 0x100, n = i & 0x200, h = i & 0x400;
    const unsigned lo = a & 0x0F;
    unsigned diff = (h || lo > 9) ? 0x06 : 0;
    if (c || a > 0x99) diff |= 0x60;
    const unsigned r = (n ? a - diff : a + diff) & 0xFF;
    const bool newC = c || a > 0x99;
    const bool newH = n ? (h && lo < 6) : lo > 9;
    const unsigned f = kFlags.sz53p[r] | (newH ? FlagH : 0) | (n ? FlagN : 0) | (newC ? FlagC : 0);
    t[i] = static_cast<uint16_t>(r | (f << 8));
  }
  return t;
}

template <std::size_t... I>
constexpr KobzTable MakeMainTable(std::index_sequence<I...>) {
  return {{&Main<kHL, static_cast<int>(I)>...}};
}

template <int Idx, int Op>
constexpr KobzHandler IndexEntry() {
  if constexpr (UsesIndex(Op)) return &Main<Idx, Op>;
  else return &Main<kHL, Op>;
}
template <int Idx, std::size_t... I>
constexpr KobzTable MakeIndexTable(std::index_sequence<I...>) {
  return {{IndexEntry<Idx, static_cast<int>(I)>()...}};
}

template <std::size_t... I>
constexpr KobzTable MakeCbTable(std::index_sequence<I...>) {
  return {{&Cb<static_cast<int>(I)>...}};
}

template <int Idx, std::size_t... I>
constexpr KobzTable MakeIndexCbTable(std::index_sequence<I...>) {
  return {{&IndexCb<Idx, static_cast<int>(I)>...}};
}

template <int Op>
constexpr KobzHandler EdEntry() {
  if constexpr (EdDefined(Op)) return &Ed<Op>;
  else return &Main<kHL, 0x00>;
}
template <std::size_t... I>
constexpr KobzTable MakeEdTable(std::index_sequence<I...>) {
  return {{EdEntry<static_cast<int>(I)>()...}};
}

constexpr auto kCodes = std::make_index_sequence<256>{};

}  // namespace

// Prefix steps: 4 cycles without a budget test, then the next byte through
// the table of the prefix.
void PrefixCB() {
  Charge(4);
  KobzDispatch[1][FetchOpcode()]();
}

void PrefixED() {
  Charge(4);
  KobzDispatch[2][FetchOpcode()]();
}

// An index prefix followed by another prefix (DD, FD or ED) has nothing to
// modify: it ends as a 4-cycle step and the next prefix is dispatched as an
// instruction of its own, so a run of prefixes never nests and never hides
// operand bytes.
template <int Table>
inline void PrefixIndex() {
  Charge(4);
  const uint8_t op = FetchOpcode();
  if (op == 0xDD || op == 0xFD || op == 0xED) [[unlikely]] {
    // Not taken after all: the next prefix is fetched again as an opcode.
    KobzRegs.nPC = static_cast<uint16_t>(KobzRegs.nPC - 1);
    --nKobzRAdd;
    return;
  }
  KobzDispatch[Table][op]();
}
void PrefixDD() { PrefixIndex<3>(); }
void PrefixFD() { PrefixIndex<4>(); }

// DD CB / FD CB: the fourth byte is an operand byte; PC moves past the whole
// instruction.
template <int Table>
inline void PrefixIndexCb() {
  Charge(4);
  const uint16_t pc = KobzRegs.nPC;
  const uint8_t op = OperandAt(static_cast<uint16_t>(pc + 1));
  KobzRegs.nPC = static_cast<uint16_t>(pc + 2);
  KobzDispatch[Table][op]();
}
void PrefixDDCB() { PrefixIndexCb<5>(); }
void PrefixFDCB() { PrefixIndexCb<6>(); }

// Bus steps: KobzRegs is complete while the board's handler runs, and the
// handler may change it.
uint8_t BusRead(uint16_t nAddress) {
  KobzSyncR();
  return static_cast<uint8_t>(pKobzReadSlot(nAddress));
}
void BusWrite(uint16_t nAddress, uint8_t nValue) {
  KobzSyncR();
  pKobzWriteSlot(nAddress, nValue);
}
uint8_t BusIn(uint16_t nPort) {
  KobzSyncR();
  return static_cast<uint8_t>(pKobzInSlot(nPort));
}
void BusOut(uint16_t nPort, uint8_t nValue) {
  KobzSyncR();
  pKobzOutSlot(nPort, nValue);
}

}  // namespace kobz

const std::array<uint8_t, 256> KobzIncFlags = kobz::MakeIncFlags();
const std::array<uint8_t, 256> KobzDecFlags = kobz::MakeDecFlags();
const std::array<uint16_t, 2048> KobzDaaTable = kobz::MakeDaaTable();

constinit const std::array<KobzTable, 7> KobzDispatch = {
    kobz::MakeMainTable(kobz::kCodes),
    kobz::MakeCbTable(kobz::kCodes),
    kobz::MakeEdTable(kobz::kCodes),
    kobz::MakeIndexTable<kobz::kIX>(kobz::kCodes),
    kobz::MakeIndexTable<kobz::kIY>(kobz::kCodes),
    kobz::MakeIndexCbTable<kobz::kIX>(kobz::kCodes),
    kobz::MakeIndexCbTable<kobz::kIY>(kobz::kCodes),
};

void KobzSyncR() {
  KobzRegs.nR = static_cast<uint8_t>((KobzRegs.nR & 0x80) | ((KobzRegs.nR + nKobzRAdd) & 0x7F));
  nKobzRAdd = 0;
}

void KobzExecute() {
  using namespace kobz;
  for (;;) {
    KobzDispatch[0][FetchOpcode()]();
    if (nKobzCyclesLeft > 0) [[likely]]
      continue;
    if (bKobzBreak) {
      bKobzBreak = false;
      nKobzCyclesLeft = nKobzBreakBudget;
      bKobzEiNoTest = false;
      break;
    }
    if (bKobzEiNoTest) {
      bKobzEiNoTest = false;
      continue;
    }
    break;
  }
  KobzSyncR();
}

uint8_t KobzReadByte(uint16_t nAddress) { return kobz::Read(nAddress); }

void KobzPushAndJump(uint16_t nAddress) {
  KobzSyncR();
  KobzRegs.nR = static_cast<uint8_t>((KobzRegs.nR & 0x80) | ((KobzRegs.nR + 1) & 0x7F));
  kobz::Push(KobzRegs.nPC);
  KobzRegs.nPC = nAddress;
}
