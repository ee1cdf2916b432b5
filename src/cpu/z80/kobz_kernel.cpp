// Kobz kernel: module state, flag tables, the index prefix steps of the
// dispatch tables, the bus steps and the run loop.
#include "cpu/z80/kobz_prefix.h"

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

}  // namespace

// The DD and FD entries of the unprefixed table; a code that does not use the
// index register runs as its unprefixed entry.
void PrefixDD(Ctx& c) {
  const int op = PrefixIndex<kIX>(c);
  if (op >= 0) RunFromTable(c, 0, static_cast<uint8_t>(op));
}
void PrefixFD(Ctx& c) {
  const int op = PrefixIndex<kIY>(c);
  if (op >= 0) RunFromTable(c, 0, static_cast<uint8_t>(op));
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
