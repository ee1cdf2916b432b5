// The 68000 interface layer: CPUs, memory maps, slices, interrupts, state.
#include <memory>
#include <new>
#include <vector>

#include "core/emu.h"
#include "cpu/m68000/m68k_core.h"

// Keeps the registers, page maps and callbacks of several 68000s and lets one of them run at a
// time. M68kInit allocates and M68kOpen copies a CPU's saved context and callbacks into the live
// ones that the kernel works on; M68kClose copies them back, while the page map is used in place
// through pM68kMap. Cycle accounting is shared between M68kRun, M68kSetIrq and the kernel's
// counter. Memory accesses go through 1 KB page tables first and fall back to the map's handlers
// where a page is null.
M68kContext M68kLive{};
M68kCallbacks M68kLiveCallbacks{M68kIrqAckAutovector, M68kResetInstr};
int nM68kCount = 0;
M68kMemoryMap* pM68kMaps = nullptr;
M68kMemoryMap* pM68kMap = nullptr;
int nM68kActive = 0;
M68kContext* pM68kSaved = nullptr;
int32_t nM68000CyclesLeft = 0;
const uint32_t nM68000PcMask = m68k::kPcMask;
int nM68kRunDone = 0;
int nM68kRunAsked = 0;

// The entries are positional, so their order has to follow the members of M68000Slots. The last
// two places take the data-read functions again, which look in the read pages and not in the fetch
// pages.
const M68000Slots M68000MemSlots = {
    M68kMapReadByte,  M68kMapReadWord,  M68kMapReadLong,  M68kMapWriteByte,
    M68kMapWriteWord, M68kMapWriteLong, M68kRebase,       M68kMapFetchByte,
    M68kMapFetchWord, M68kMapFetchLong, M68kMapReadWord,  M68kMapReadLong,
};

namespace {

std::unique_ptr<M68kMemoryMap[]> pMapStore;
std::unique_ptr<M68kContext[]> pSavedStore;
std::unique_ptr<M68kCallbacks[]> pCallbackStore;

// The instruction stream with no map to fetch from: every fetch takes the
// slow path.
void NoFetchPage() {
  pM68000FetchBase = 0;
  nM68000FetchLo = 0;
  nM68000JumpLo = kM68000NoJumpPage;
  // The kernel compares unsigned values with these limits, and no unsigned value is below 0, so
  // the fast path is refused for every PC.
  nM68000FetchWordLimit = 0;
  nM68000FetchWordEnd = 0;
  nM68000FetchLongEnd = 0;
}

// The raw pointers are views into the three stores and must be cleared with them. A null pM68kMap
// is also what the guarded functions take as no CPU being open.
void FreeAll() {
  pMapStore.reset();
  pSavedStore.reset();
  pCallbackStore.reset();
  pM68kMaps = nullptr;
  pM68kSaved = nullptr;
  pM68kMap = nullptr;
  nM68kCount = 0;
  nM68kActive = 0;
  NoFetchPage();
}

constexpr M68kCallbacks kDefaultCallbacks{M68kIrqAckAutovector, M68kResetInstr};

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and tear-down

int M68kInit(int n) {
  // The old set goes first, so a failed call, including one with a negative n, leaves no CPUs
  // rather than the previous ones.
  FreeAll();
  if (n < 0) return 1;
  // The trailing parentheses value-initialise the arrays, and nothrow turns a failed allocation
  // into a null pointer that is tested below.
  pMapStore.reset(new (std::nothrow) M68kMemoryMap[n]());
  pSavedStore.reset(new (std::nothrow) M68kContext[n]());
  pCallbackStore.reset(new (std::nothrow) M68kCallbacks[n]());
  if (n > 0 && (!pMapStore || !pSavedStore || !pCallbackStore)) {
    FreeAll();
    return 1;
  }
  nM68kCount = n;
  pM68kMaps = pMapStore.get();
  pM68kSaved = pSavedStore.get();
  for (int i = 0; i < n; ++i) {
    M68kMemoryMap& m = pM68kMaps[i];
    // The defaults build on each other: a long access calls the word handler twice and a word
    // access the byte handler twice. A board that installs only byte handlers is therefore served
    // at all three sizes.
    m.pReadByte = M68kDefaultReadByte;
    m.pWriteByte = M68kDefaultWriteByte;
    m.pReadWord = M68kDefaultReadWord;
    m.pWriteWord = M68kDefaultWriteWord;
    m.pReadLong = M68kDefaultReadLong;
    m.pWriteLong = M68kDefaultWriteLong;
    pCallbackStore[i] = kDefaultCallbacks;
  }
  M68000BuildTable();
  return 0;
}

int M68kExit() {
  FreeAll();
  return 0;
}

// Works on the open CPU and takes nLast as inclusive: 0x1000 to 0x17FF is (0x1800 - 0x1000) /
// 0x400 = 2 pages. Bits 1, 2 and 4 of nMode choose the read, write and fetch tables. The tables
// keep pointers into pHost, so the buffer must outlive the mapping. A rejected range returns 1
// before any entry changes.
int M68kMap(void* pHost, uint32_t nFirst, uint32_t nLast, int nMode) {
  // Only whole pages inside the 24-bit space are mapped, so every page entry
  // is backed by a full 1 KB of the caller's buffer.
  if (!pM68kMap || !pHost || nFirst > nLast || nLast > 0xFFFFFF) return 1;
  if (m68k::PageOffset(nFirst) != 0 || m68k::PageOffset(nLast + 1) != 0) return 1;
  const uint32_t first = m68k::PageOf(nFirst);
  const uint32_t count = (nLast + 1 - nFirst) >> M68kPageShift;
  uint8_t* host = static_cast<uint8_t*>(pHost);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* entry = host + static_cast<std::size_t>(i) * M68kPageSize;
    if (nMode & 1) pM68kMap->pReadPages[first + i] = entry;
    if (nMode & 2) pM68kMap->pWritePages[first + i] = entry;
    if (nMode & 4) pM68kMap->pFetchPages[first + i] = entry;
  }
  // The fetch page in use stays until the next jump, which re-derives it
  // from the changed map.
  nM68000JumpLo = kM68000NoJumpPage;
  return 0;
}

// The stack pointer comes from address 0 and the PC from address 4, read from the fetch page when
// there is one and otherwise straight from the long handler, without consulting the read pages.
int M68kReset() {
  if (!pM68kMap) return 1;
  const uint8_t* p = pM68kMap->pFetchPages[0];
  if (p) {
    M68kLive.nA[7] = m68k::HostLong(p);
    M68kLive.nPc = m68k::HostLong(p + 4);
  } else {
    M68kLive.nA[7] = pM68kMap->pReadLong(0);
    M68kLive.nPc = pM68kMap->pReadLong(4);
  }
  // 0x27 is supervisor mode with interrupt mask 7, so only a level 7 interrupt gets through until
  // the program lowers the mask.
  M68kLive.nSrHigh = 0x27;
  m68k::Rebase(M68kLive.nPc);
  return 0;
}

// Works on the saved contexts, not on M68kLive: registers of an open CPU are in the image only
// after M68kClose, and loaded ones take effect at the next M68kOpen.
int M68kScan(int nAction) {
  EmuArea area{};
  area.pData = pM68kSaved;
  area.nLen = nM68kCount * static_cast<int32_t>(sizeof(M68kContext));
  area.nAddress = 0;
  area.szName = "68000";
  if (nAction & EmuScanRead) {
    for (int i = 0; i < nM68kCount; ++i) {
      M68kContext& c = pM68kSaved[i];
      c.nReserved58 = c.nIrqAckSlot = c.nReserved60 = c.nResetInstrSlot = 0;
      // The flag and X words are saved with only the bits they define.
      c.nCcrFlags &= m68k::FlagBits;
      c.nX &= m68k::FlagBits;
    }
  }
  // The CPU type is the board's choice, not the state's.
  std::vector<uint32_t> types;
  // Taken before the hook runs, because the hook may overwrite the whole context, CPU type
  // included.
  if (nAction & EmuScanWrite) {
    for (int i = 0; i < nM68kCount; ++i) types.push_back(pM68kSaved[i].nCpuType);
  }
  if (pEmuAreaHook && area.nLen > 0) pEmuAreaHook(&area);
  if ((nAction & EmuScanWrite) && types.size() == static_cast<std::size_t>(nM68kCount)) {
    // Every register back in the range the CPU itself keeps it in.
    for (int i = 0; i < nM68kCount; ++i) {
      M68kContext& c = pM68kSaved[i];
      c.nCpuType = types[static_cast<std::size_t>(i)];
      // Exception entry adds nVbr to the vector address whatever the CPU type, so a leftover value
      // would move the vector table of a type 0 CPU.
      if (c.nCpuType == 0) c.nVbr = 0;
      c.nSrHigh &= 0xA7;
      c.nCcrFlags &= m68k::FlagBits;
      c.nPc &= m68k::kPcMask;
      c.nSfc &= 7;
      c.nDfc &= 7;
    }
  }
  if (nAction & (EmuScanRead | EmuScanWrite)) {
    for (int i = 0; i < nM68kCount; ++i) {
      M68kContext& c = pM68kSaved[i];
      // A loaded image is not trusted: the slots that hold callbacks live
      // are always 0 in the image, and the callbacks are the defaults.
      c.nReserved58 = c.nIrqAckSlot = c.nReserved60 = c.nResetInstrSlot = 0;
      // Keeps the interrupt level in bits 0-2 and the stopped mark in bit 7.
      c.nPendingIrq &= 0x87;
      pCallbackStore[i] = kDefaultCallbacks;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Running

int M68kOpen(int k) {
  if (k < 0 || k >= nM68kCount) return 1;
  nM68kActive = k;
  pM68kMap = &pM68kMaps[k];
  M68kLive = pM68kSaved[k];
  M68kLiveCallbacks = pCallbackStore[k];
  // The fetch page belongs to the previously open map and has to be derived again from this one.
  M68kRebase(M68kLive.nPc);
  return 0;
}

// Only copies the state back. pM68kMap stays set, so the memory functions go on using this CPU's
// map.
int M68kClose() {
  if (!pM68kMap || nM68kActive < 0 || nM68kActive >= nM68kCount) return 1;
  pM68kSaved[nM68kActive] = M68kLive;
  pCallbackStore[nM68kActive] = M68kLiveCallbacks;
  return 0;
}

// Runs slices until at least nCycles are used and returns the true total. The last instruction may
// overrun: with 100 asked and the counter ending at -6, the result is 106. The body runs once even
// for 0 cycles.
int M68kRun(int nCycles) {
  nM68kRunDone = 0;
  if (!pM68kMap) return 0;
  do {
    nM68kRunAsked = nM68000CyclesLeft = nCycles - nM68kRunDone;
    // Stopped with no level pending: nothing can wake the CPU within this call, so the whole
    // request counts as used.
    if (M68kLive.nPendingIrq == 0x80) {
      nM68kRunDone = nCycles;
    } else {
      M68000Execute();
      nM68kRunDone += nM68kRunAsked - nM68000CyclesLeft;
    }
  } while (nM68kRunDone < nCycles);
  return nM68kRunDone;
}

// A non-zero level ends the running slice, so that M68kRun enters M68000Execute again, which
// checks interrupts first.
void M68kSetIrq(int nLevel) {
  M68kLive.nPendingIrq = static_cast<uint32_t>(nLevel) & 7;
  if (nLevel & 7) {
    // Books the cycles used so far, then sets both counters to the same negative value so that
    // nothing is counted twice. With 100 asked and 60 left, 40 are booked; if the current
    // instruction then charges 8, the counter goes from -1 to -9 and M68kRun adds -1 + 9 = 8,
    // making 48.
    nM68kRunDone += nM68kRunAsked - nM68000CyclesLeft;
    nM68kRunAsked = nM68000CyclesLeft = -1;
  }
}

// During a run, the booked cycles plus what the current slice has used: 48 booked, 52 asked and 30
// left give 70.
int M68kCyclesSoFar() { return nM68kRunDone + nM68kRunAsked - nM68000CyclesLeft; }

void M68kRebase(uint32_t nPc) {
  if (pM68kMap) {
    m68k::Rebase(nPc);
  } else {
    NoFetchPage();
    M68kLive.nPcHigh = nPc >> 16;
  }
}

// ---------------------------------------------------------------------------
// Slow paths of the core's memory functions

// A word or long that the page cannot serve in one host access is served as
// two halves, each through its own page; an unmapped page goes to the board
// handlers.
template <int S, M68000Via V>
uint32_t M68000ReadSlow(uint32_t a) {
  constexpr int H = S / 2;
  // Only the page of the first byte is tested. A long at 0x3FE on a mapped page becomes a word at
  // 0x3FE and one at 0x400, the second looked up on its own page.
  if (m68k::PagesFor<V>()[m68k::PageOf(a)])
    return (m68k::MemRead<H, V>(a) << (8 * H)) | m68k::MemRead<H, V>(a + H);
  // Fetches from unmapped pages come here too and use the same read handlers as data.
  if constexpr (S == 2) return pM68kMap->pReadWord(a) & 0xFFFF;
  else return pM68kMap->pReadLong(a);
}
template <int S>
void M68000WriteSlow(uint32_t a, uint32_t v) {
  constexpr int H = S / 2;
  if (pM68kMap->pWritePages[m68k::PageOf(a)]) {
    m68k::MemWrite<H>(a, v >> (8 * H));
    m68k::MemWrite<H>(a + H, v);
    return;
  }
  if constexpr (S == 2) pM68kMap->pWriteWord(a, v & 0xFFFF);
  else pM68kMap->pWriteLong(a, v);
}
// The templates are defined in this source file, so the sizes used elsewhere must be instantiated
// here. A byte has no halves and needs no slow version.
template uint32_t M68000ReadSlow<2, M68000Via::kRead>(uint32_t);
template uint32_t M68000ReadSlow<4, M68000Via::kRead>(uint32_t);
template uint32_t M68000ReadSlow<2, M68000Via::kFetch>(uint32_t);
template uint32_t M68000ReadSlow<4, M68000Via::kFetch>(uint32_t);
template void M68000WriteSlow<2>(uint32_t, uint32_t);
template void M68000WriteSlow<4>(uint32_t, uint32_t);

uint32_t M68000FetchWordSlow(uint32_t pc) {
  // Straight-line code entered a new page: follow it when it has fetch memory.
  if (!pM68kMap) return 0;
  // An odd PC, or a page without fetch memory, leaves the current fetch page alone and is served
  // as a single access.
  if (pM68kMap->pFetchPages[m68k::PageOf(pc)] && !(pc & 1)) {
    m68k::SetFetchPage(pc);
    return m68k::HostWord(reinterpret_cast<const uint8_t*>(pM68000FetchBase + pc));
  }
  return M68kMapFetchWord(pc);
}
uint32_t M68000FetchLongSlow(uint32_t pc) { return (M68000FetchWordSlow(pc) << 16) | M68000FetchWordSlow(pc + 2); }

// ---------------------------------------------------------------------------
// Memory functions of the open CPU

uint32_t M68kMapReadByte(uint32_t a) { return m68k::MemRead<1>(a); }
uint32_t M68kMapReadWord(uint32_t a) { return m68k::MemRead<2>(a); }
uint32_t M68kMapReadLong(uint32_t a) { return m68k::MemRead<4>(a); }
uint32_t M68kMapFetchByte(uint32_t a) { return m68k::MemRead<1, m68k::Via::kFetch>(a); }
uint32_t M68kMapFetchWord(uint32_t a) { return m68k::MemRead<2, m68k::Via::kFetch>(a); }
uint32_t M68kMapFetchLong(uint32_t a) { return m68k::MemRead<4, m68k::Via::kFetch>(a); }
void M68kMapWriteByte(uint32_t a, uint32_t v) { m68k::MemWrite<1>(a, v); }
void M68kMapWriteWord(uint32_t a, uint32_t v) { m68k::MemWrite<2>(a, v); }
void M68kMapWriteLong(uint32_t a, uint32_t v) { m68k::MemWrite<4>(a, v); }

// The ordinary-call family serves callers outside the core; with no CPU open
// reads give 0 and writes are dropped.
uint32_t M68kReadByte(uint32_t a) { return pM68kMap ? m68k::MemRead<1>(a) : 0; }
uint32_t M68kReadWord(uint32_t a) { return pM68kMap ? m68k::MemRead<2>(a) : 0; }
uint32_t M68kReadLong(uint32_t a) { return pM68kMap ? m68k::MemRead<4>(a) : 0; }
uint32_t M68kFetchByte(uint32_t a) { return pM68kMap ? m68k::MemRead<1, m68k::Via::kFetch>(a) : 0; }
uint32_t M68kFetchWord(uint32_t a) { return pM68kMap ? m68k::MemRead<2, m68k::Via::kFetch>(a) : 0; }
uint32_t M68kFetchLong(uint32_t a) { return pM68kMap ? m68k::MemRead<4, m68k::Via::kFetch>(a) : 0; }
void M68kWriteByte(uint32_t a, uint32_t v) {
  if (pM68kMap) m68k::MemWrite<1>(a, v);
}
void M68kWriteWord(uint32_t a, uint32_t v) {
  if (pM68kMap) m68k::MemWrite<2>(a, v);
}
void M68kWriteLong(uint32_t a, uint32_t v) {
  if (pM68kMap) m68k::MemWrite<4>(a, v);
}

// Writes through the read page, so it also changes memory that is mapped for reading only, where
// an ordinary write would go to the handler.
void M68kPokeByte(uint32_t a, uint32_t v) {
  if (!pM68kMap) return;
  if (uint8_t* p = pM68kMap->pReadPages[m68k::PageOf(a)]) {
    // Host words hold the 68000's bytes swapped, so the byte at an even address sits one higher
    // and the one at an odd address one lower.
    p[m68k::PageOffset(a) ^ 1] = static_cast<uint8_t>(v);
    return;
  }
  pM68kMap->pWriteByte(a, v & 0xFF);
}
void M68kPokeWord(uint32_t a, uint32_t v) {
  if (!pM68kMap) return;
  uint8_t* p = pM68kMap->pReadPages[m68k::PageOf(a)];
  if (p && m68k::WordInPage(a)) {
    m68k::SetHostWord(p + m68k::PageOffset(a), v);
  } else if (p) {
    // The word does not fit one host access, so each byte finds its own page: 0x1234 at 0x3FF puts
    // 0x12 at 0x3FF and 0x34 at 0x400.
    M68kPokeByte(a, v >> 8);
    M68kPokeByte(a + 1, v);
  } else {
    pM68kMap->pWriteWord(a, v & 0xFFFF);
  }
}
void M68kPokeLong(uint32_t a, uint32_t v) {
  if (!pM68kMap) return;
  uint8_t* p = pM68kMap->pReadPages[m68k::PageOf(a)];
  if (p && m68k::LongInPage(a)) {
    m68k::SetHostLong(p + m68k::PageOffset(a), v);
  } else if (p) {
    M68kPokeWord(a, v >> 16);
    M68kPokeWord(a + 2, v);
  } else {
    pM68kMap->pWriteLong(a, v);
  }
}

// ---------------------------------------------------------------------------
// Default handlers and callbacks

uint32_t M68kDefaultReadByte(uint32_t) { return 0; }
void M68kDefaultWriteByte(uint32_t, uint32_t) {}
uint32_t M68kDefaultReadWord(uint32_t a) {
  // Goes through the installed byte handler, which may be the board's; the mask drops whatever it
  // returns above bit 7.
  const uint32_t hi = pM68kMap->pReadByte(a) & 0xFF;
  const uint32_t lo = pM68kMap->pReadByte(a + 1) & 0xFF;
  return (hi << 8) | lo;
}
void M68kDefaultWriteWord(uint32_t a, uint32_t v) {
  pM68kMap->pWriteByte(a, (v >> 8) & 0xFF);
  pM68kMap->pWriteByte(a + 1, v & 0xFF);
}
uint32_t M68kDefaultReadLong(uint32_t a) {
  const uint32_t hi = pM68kMap->pReadWord(a) & 0xFFFF;
  const uint32_t lo = pM68kMap->pReadWord(a + 2) & 0xFFFF;
  return (hi << 16) | lo;
}
void M68kDefaultWriteLong(uint32_t a, uint32_t v) {
  pM68kMap->pWriteWord(a, (v >> 16) & 0xFFFF);
  pM68kMap->pWriteWord(a + 2, v & 0xFFFF);
}

// A negative result makes TakeIrq use vector 24 + level, for example 28 for level 4.
int M68kIrqAckAutovector(int) { return -1; }

int M68kResetInstr() {
  if (pM68kMap && pM68kMap->pResetHook) return pM68kMap->pResetHook();
  return 0;
}
