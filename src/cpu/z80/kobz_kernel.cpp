// Kobz kernel: module state, flag tables, the seven dispatch tables built from
// the instruction templates, the prefix steps, the bus steps and the run loop.
#include <utility>

#include "cpu/z80/kobz_cb.h"
#include "cpu/z80/kobz_core.h"
#include "cpu/z80/kobz_ed.h"
#include "cpu/z80/kobz_main.h"
#include "cpu/z80/kobz_switch.h"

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

// Runs the table entry of one code with the module state complete.
[[gnu::always_inline]] inline void RunFromTable(Ctx& c, int nTable, uint8_t nOp) {
  Spill(c);
  KobzDispatch[nTable][nOp]();
  Reload(c);
}

// An index prefix: 4 cycles without a budget test, then the next byte. The
// codes that use the index register run here; any other code is returned, to
// be run as the unprefixed instruction it is. An index prefix followed by
// another prefix (DD, FD or ED) has nothing to modify: it ends as a 4-cycle
// step, the next prefix's fetch undone, and the next prefix is dispatched as an
// instruction of its own, so a run of prefixes never nests and never hides
// operand bytes. Returns -1 when nothing is left to run.
template <int Idx>
struct IndexStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] int operator()() const {
    if constexpr (Op == 0xDD || Op == 0xFD || Op == 0xED) {
      c.pc = static_cast<uint16_t>(c.pc - 1);
      --c.radd;
      return -1;
    } else if constexpr (UsesIndex(Op)) {
      Main<Idx, Op>(c);
      return -1;
    } else {
      return Op;
    }
  }
};
template <int Idx>
[[gnu::always_inline]] inline int PrefixIndex(Ctx& c) {
  Charge(c, 4);
  return Switch256<int>(FetchOpcode(c), IndexStep<Idx>{c});
}

// One instruction from its first opcode byte (already fetched). An index
// prefix over a code that does not use the index register hands the code back
// to run unprefixed.
struct MainStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] int operator()() const {
    if constexpr (Op == 0xDD) {
      return PrefixIndex<kIX>(c);
    } else if constexpr (Op == 0xFD) {
      return PrefixIndex<kIY>(c);
    } else {
      Main<kHL, Op>(c);
      return -1;
    }
  }
};
[[gnu::always_inline]] inline void RunInstruction(Ctx& c, int nOp) {
  do {
    nOp = Switch256<int>(static_cast<unsigned>(nOp), MainStep{c});
  } while (nOp >= 0);
}

struct EdStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    if constexpr (EdDefined(Op)) Ed<Op>(c);
    else Main<kHL, 0x00>(c);
  }
};

template <int Idx>
struct IndexCbStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    IndexCb<Idx, Op>(c);
  }
};

struct CbStep {
  Ctx& c;
  template <int Op>
  [[gnu::always_inline]] void operator()() const {
    Cb<Op>(c);
  }
};

}  // namespace

// Prefix steps: 4 cycles without a budget test, then the next byte through
// the instructions of the prefix.
[[gnu::always_inline]] inline void PrefixCB(Ctx& c) {
  Charge(c, 4);
  Switch256<void>(FetchOpcode(c), CbStep{c});
}

[[gnu::always_inline]] inline void PrefixED(Ctx& c) {
  Charge(c, 4);
  Switch256<void>(FetchOpcode(c), EdStep{c});
}

void PrefixDD(Ctx& c) {
  const int op = PrefixIndex<kIX>(c);
  if (op >= 0) RunFromTable(c, 0, static_cast<uint8_t>(op));
}
void PrefixFD(Ctx& c) {
  const int op = PrefixIndex<kIY>(c);
  if (op >= 0) RunFromTable(c, 0, static_cast<uint8_t>(op));
}

// DD CB / FD CB: the fourth byte is an operand byte; PC moves past the whole
// instruction.
template <int Idx>
[[gnu::always_inline]] inline void PrefixIndexCb(Ctx& c) {
  Charge(c, 4);
  const uint16_t pc = c.pc;
  const uint8_t op = OperandAt(static_cast<uint16_t>(pc + 1));
  c.pc = static_cast<uint16_t>(pc + 2);
  Switch256<void>(op, IndexCbStep<Idx>{c});
}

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

// PC, the budget and R's advances stay in the loop's locals (see Ctx); the
// tests after the budget runs out follow the instruction that spent it.
void KobzExecute() {
  using namespace kobz;
  Ctx c = Loaded();
  for (;;) {
    RunInstruction(c, FetchOpcode(c));
    if (c.cycles > 0) [[likely]]
      continue;
    if (bKobzBreak) {
      bKobzBreak = false;
      c.cycles = nKobzBreakBudget;
      bKobzEiNoTest = false;
      break;
    }
    if (bKobzEiNoTest) {
      bKobzEiNoTest = false;
      continue;
    }
    break;
  }
  Spill(c);
  KobzSyncR();
}

uint8_t KobzReadByte(uint16_t nAddress) {
  kobz::Ctx c = kobz::Loaded();
  const uint8_t v = kobz::Read(c, nAddress);
  kobz::Spill(c);
  return v;
}

void KobzPushAndJump(uint16_t nAddress) {
  KobzSyncR();
  KobzRegs.nR = static_cast<uint8_t>((KobzRegs.nR & 0x80) | ((KobzRegs.nR + 1) & 0x7F));
  kobz::Ctx c = kobz::Loaded();
  kobz::Push(c, c.pc);
  c.pc = nAddress;
  kobz::Spill(c);
}
