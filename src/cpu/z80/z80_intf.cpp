// Z80 interface layer: page maps, board handlers, run budgets with pending
// interrupts and HALT, IRQ modes 0-2, NMI, reset and the register scan.
#include "cpu/z80/z80.h"

#include <algorithm>

#include "core/emu.h"

uint8_t (*pZ80ReadHandler)(uint16_t) = nullptr;
void (*pZ80WriteHandler)(uint16_t, uint8_t) = nullptr;
uint8_t (*pZ80InHandler)(uint16_t) = nullptr;
void (*pZ80OutHandler)(uint16_t, uint8_t) = nullptr;

int (*pKobzReadSlot)(int) = Z80ForwardRead;
void (*pKobzWriteSlot)(int, int) = Z80ForwardWrite;
int (*pKobzInSlot)(int) = Z80ForwardIn;
void (*pKobzOutSlot)(int, int) = Z80ForwardOut;

int32_t nZ80RunAsked = 0;
int32_t nZ80IrqData = -1;

namespace {

// Fetches from a page that nothing maps read this page of zeros.
alignas(256) const uint8_t kBlankPage[256] = {};

uintptr_t BlankEntry(int nPage) { return reinterpret_cast<uintptr_t>(kBlankPage) - (static_cast<uintptr_t>(nPage) << 8); }

void ClearFetchPages(uintptr_t* pPages) {
  for (int p = 0; p < 256; ++p) pPages[p] = BlankEntry(p);
}

// The maps are usable from program start: fetches read zeros and data
// accesses reach the (default) handlers.
[[maybe_unused]] const bool kMapsReady = [] {
  ClearFetchPages(pKobzOpcodePages);
  ClearFetchPages(pKobzOperandPages);
  return true;
}();

// Page range [first >> 8, (last + 255) >> 8), clipped to the address space.
struct PageRange {
  int nBegin;
  int nEnd;
};
PageRange Pages(int nFirst, int nLast) {
  const int begin = std::clamp(nFirst >> 8, 0, 256);
  const int end = std::clamp((nLast + 255) >> 8, 0, 256);
  return {begin, end};
}

void Fill(uintptr_t* pPages, PageRange r, const void* pHost, int nFirst) {
  const uintptr_t entry = reinterpret_cast<uintptr_t>(pHost) - static_cast<uintptr_t>(static_cast<intptr_t>(nFirst));
  for (int p = r.nBegin; p < r.nEnd; ++p) pPages[p] = entry;
}

uint8_t OpcodeAtPc() {
  const uint16_t pc = KobzRegs.nPC;
  return *reinterpret_cast<const uint8_t*>(pKobzOpcodePages[pc >> 8] + pc);
}

bool Halted() { return OpcodeAtPc() == 0x76; }

void AdvanceR(uint32_t n) {
  KobzRegs.nR = static_cast<uint8_t>((KobzRegs.nR & 0x80) | ((KobzRegs.nR + n) & 0x7F));
}

void Deliver() {
  if (nZ80IrqData < 0) return;
  const int c = Z80TakeIrq(nZ80IrqData);
  if (c > 0) nZ80IrqData = -1;
  nKobzCyclesLeft -= c;
}

}  // namespace

uint8_t Z80DefaultRead(uint16_t) { return 0; }
void Z80DefaultWrite(uint16_t, uint8_t) {}
uint8_t Z80DefaultIn(uint16_t) { return 0; }
void Z80DefaultOut(uint16_t, uint8_t) {}

// The forwarders fall back on the defaults while no board handler is set
// (before Z80Init, or after Z80Exit).
int Z80ForwardRead(int nAddress) {
  const auto h = pZ80ReadHandler ? pZ80ReadHandler : Z80DefaultRead;
  return h(static_cast<uint16_t>(nAddress & 0xFFFF)) & 0xFF;
}
void Z80ForwardWrite(int nAddress, int nValue) {
  const auto h = pZ80WriteHandler ? pZ80WriteHandler : Z80DefaultWrite;
  h(static_cast<uint16_t>(nAddress & 0xFFFF), static_cast<uint8_t>(nValue & 0xFF));
}
int Z80ForwardIn(int nPort) {
  const auto h = pZ80InHandler ? pZ80InHandler : Z80DefaultIn;
  return h(static_cast<uint16_t>(nPort & 0xFFFF)) & 0xFF;
}
void Z80ForwardOut(int nPort, int nValue) {
  const auto h = pZ80OutHandler ? pZ80OutHandler : Z80DefaultOut;
  h(static_cast<uint16_t>(nPort & 0xFFFF), static_cast<uint8_t>(nValue & 0xFF));
}

int Z80Init() {
  if (!pZ80ReadHandler) pZ80ReadHandler = Z80DefaultRead;
  if (!pZ80WriteHandler) pZ80WriteHandler = Z80DefaultWrite;
  if (!pZ80InHandler) pZ80InHandler = Z80DefaultIn;
  if (!pZ80OutHandler) pZ80OutHandler = Z80DefaultOut;
  std::fill(std::begin(pKobzReadPages), std::end(pKobzReadPages), 0);
  std::fill(std::begin(pKobzWritePages), std::end(pKobzWritePages), 0);
  ClearFetchPages(pKobzOpcodePages);
  ClearFetchPages(pKobzOperandPages);
  // A request left asserted by a previous board is not this board's.
  nZ80IrqData = -1;
  return 0;
}

int Z80Map(int nFirst, int nLast, int nType, void* pHost) {
  if (!pHost) return 1;
  const PageRange r = Pages(nFirst, nLast);
  switch (nType) {
    case Z80MapRead:
      Fill(pKobzReadPages, r, pHost, nFirst);
      break;
    case Z80MapWrite:
      Fill(pKobzWritePages, r, pHost, nFirst);
      break;
    case Z80MapFetch:
      Fill(pKobzOpcodePages, r, pHost, nFirst);
      Fill(pKobzOperandPages, r, pHost, nFirst);
      break;
    default:
      break;
  }
  return 0;
}

int Z80MapSplitFetch(int nFirst, int nLast, int nType, void* pOpcodes, void* pOperands) {
  if (nType != Z80MapFetch || !pOpcodes || !pOperands) return 1;
  const PageRange r = Pages(nFirst, nLast);
  Fill(pKobzOpcodePages, r, pOpcodes, nFirst);
  Fill(pKobzOperandPages, r, pOperands, nFirst);
  return 0;
}

int Z80Unmap(int nFirst, int nLast, int nType) {
  const PageRange r = Pages(nFirst, nLast);
  for (int p = r.nBegin; p < r.nEnd; ++p) {
    if (nType == Z80MapRead) pKobzReadPages[p] = 0;
    else if (nType == Z80MapWrite) pKobzWritePages[p] = 0;
    else if (nType == Z80MapFetch) pKobzOpcodePages[p] = BlankEntry(p);
  }
  return 0;
}

int Z80MapDone() { return 0; }

int Z80Exit() {
  pZ80ReadHandler = nullptr;
  pZ80WriteHandler = nullptr;
  pZ80InHandler = nullptr;
  pZ80OutHandler = nullptr;
  return 0;
}

int Z80Run(int nCycles) {
  nZ80RunAsked = nCycles;
  nKobzCyclesLeft = nCycles;
  Z80Execute();
  const int result = nZ80RunAsked - nKobzCyclesLeft;
  nZ80RunAsked = 0;
  nKobzCyclesLeft = 0;
  return result;
}

int Z80SetIrq(int nData) {
  nZ80IrqData = nData;
  return 0;
}

int Z80RaiseNmi() {
  KobzRegs.nIFF1 = 0;
  if (Halted()) KobzRegs.nPC = static_cast<uint16_t>(KobzRegs.nPC + 1);
  KobzPushAndJump(0x0066);
  return 12;
}

int Z80Execute() {
  Deliver();
  if (nKobzCyclesLeft < 0) return 0;
  if (Halted()) {
    // Halted: the budget goes as NOPs would spend it, without entering the core.
    const int32_t n = nKobzCyclesLeft / 4 + 1;
    AdvanceR(static_cast<uint32_t>(n));
    nKobzCyclesLeft -= 4 * n;
    return 0;
  }
  nKobzIrqWait = nZ80IrqData >= 0 ? 1 : 0;
  KobzExecute();
  if (nKobzIrqWait != 2) return 0;
  // An EI ended the run with a request waiting: run exactly the instruction
  // after it, deliver, then run the rest of the budget.
  const int32_t saved = nKobzCyclesLeft;
  nKobzIrqWait = 0;
  nKobzCyclesLeft = 0;
  KobzExecute();
  nKobzCyclesLeft += saved;
  Deliver();
  KobzExecute();
  return 0;
}

int Z80TakeIrq(int nData) {
  if (!KobzRegs.nIFF1) return 0;
  if (Halted()) KobzRegs.nPC = static_cast<uint16_t>(KobzRegs.nPC + 1);
  KobzRegs.nIFF1 = KobzRegs.nIFF2 = 0;
  switch (KobzRegs.nIM & 0xFF) {
    case 0:
      KobzPushAndJump(static_cast<uint16_t>(nData & 0x38));
      return 13;
    case 2: {
      const uint16_t v = static_cast<uint16_t>((KobzRegs.nI << 8) + nData);
      const uint8_t hi = KobzReadByte(static_cast<uint16_t>(v + 1));
      const uint8_t lo = KobzReadByte(v);
      KobzPushAndJump(static_cast<uint16_t>((hi << 8) | lo));
      return 19;
    }
    default:
      KobzPushAndJump(0x0038);
      return 13;
  }
}

int Z80Reset() { return Z80ClearRegisters(); }

int Z80ClearRegisters() {
  KobzRegs = KobzContext{};
  KobzRegs.nF = 0x40;
  KobzRegs.nIX = 0xFFFF;
  KobzRegs.nIY = 0xFFFF;
  nKobzRAdd = 0;
  return 0;
}

int Z80GetPc() { return KobzRegs.nPC; }

// The registers, then the pending request, so that a loaded state resumes
// with the same request. Loaded values are brought back into range.
int Z80Scan(int nAction) {
  EmuScanArea(&KobzRegs, static_cast<int32_t>(sizeof KobzRegs), "Kobz");
  EmuScanVar(nZ80IrqData, "nZ80IrqData");
  if (nAction & EmuScanWrite) {
    KobzRegs.nIFF1 = KobzRegs.nIFF1 ? 1 : 0;
    KobzRegs.nIFF2 = KobzRegs.nIFF2 ? 1 : 0;
    const unsigned im = KobzRegs.nIM & 0xFF;
    KobzRegs.nIM = static_cast<uint16_t>(im <= 2 ? im : 1);
    if (nZ80IrqData < 0 || nZ80IrqData > 0xFF) nZ80IrqData = -1;
    nKobzRAdd = 0;
  }
  return 0;
}
