/*
 * Keeps the loaded cheats in a linked list and writes their bytes into the emulated 68000s'
 * memory. CheatSelectOption puts back what the previous option replaced, records the bytes now
 * found and stores the new choice; CheatUpdateActiveFlag then works out whether any cheat needs
 * repeating. CheatShellReapply relies on that flag to return early when there is nothing to
 * repeat. Memory is reached through a CpuScope, which opens the entry's CPU and closes it when the
 * operation ends.
 */
#include "interface/shell/cheat_engine.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/cheat.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"

CheatRecord* pCheatList = nullptr;
int32_t bCheatsPermitted = 1;
int32_t bCheatContinuous = 0;

namespace {

constexpr uint32_t kAddressSpaceEnd = 0x1000000;  // the 68000's 24-bit space

const CheatServices kServices = {CheatShellClear, CheatShellReapply, CheatShellFreeList};

// The 68000 the entries of one operation are going to; -1 when none is open.
// The operations run between frames, when the board has no CPU open.
class CpuScope {
 public:
  CpuScope() = default;
  // Closes the CPU on every way out, including the early return in CheatSelectOption.
  ~CpuScope() {
    if (open_ >= 0) M68kClose();
  }
  CpuScope(const CpuScope&) = delete;
  CpuScope& operator=(const CpuScope&) = delete;

  // Makes the entry's CPU the open one; false when the entry names no CPU
  // of this board or an address outside its space.
  bool Reach(const CheatEntry& e) {
    if (e.nCpu < 0 || e.nCpu >= nM68kCount || e.nAddress >= kAddressSpaceEnd) return false;
    if (e.nCpu == open_) return true;
    if (open_ >= 0) M68kClose();
    // Cleared before the next open, so if that fails the destructor does not close a CPU that is
    // no longer open.
    open_ = -1;
    if (M68kOpen(e.nCpu) != 0) return false;
    open_ = e.nCpu;
    return true;
  }

 private:
  int open_ = -1;
};

// Null for an option out of range or never defined; the loops over entries take that as an empty
// list.
CheatEntry* Entries(CheatRecord& c, int option) {
  if (option < 0 || option >= CheatOptionCount || !c.pOption[option]) return nullptr;
  return c.pOption[option]->entries;
}

void WriteValues(CpuScope& cpu, CheatEntry* e) {
  for (; e && e->nAddress; ++e) {
    if (cpu.Reach(*e)) M68kPokeByte(e->nAddress, static_cast<uint32_t>(e->nValue) & 0xFF);
  }
}

void FreeRecord(CheatRecord* c) {
  for (CheatOption*& o : c->pOption) {
    delete o;
    o = nullptr;
  }
  delete c;
}

}  // namespace

void CheatInstallServices() { pCheatServices = &kServices; }


CheatRecord* CheatAt(int n) {
  if (n < 0) return nullptr;
  CheatRecord* c = pCheatList;
  for (; c && n > 0; --n) c = c->pNext;
  return c;
}

int CheatCount() {
  int n = 0;
  for (CheatRecord* c = pCheatList; c; c = c->pNext) ++n;
  return n;
}

CheatRecord* CheatAppend(const char* name) {
  auto* c = new (std::nothrow) CheatRecord;
  if (!c) return nullptr;
  if (name) std::snprintf(c->szName, sizeof c->szName, "%s", name);
  if (!pCheatList) {
    pCheatList = c;
    return c;
  }
  CheatRecord* last = pCheatList;
  while (last->pNext) last = last->pNext;
  last->pNext = c;
  c->pPrev = last;
  return c;
}


int CheatSelectOption(int cheat, int option) {
  if (!bCheatsPermitted || option >= CheatOptionCount) return 1;
  CheatRecord* c = CheatAt(cheat);
  if (!c) return 1;
  if (option == -1) option = c->nDefault;
  // Checked again because the default comes from the cheat file and may be any number.
  if (option < 0 || option >= CheatOptionCount) return 1;
  {
    CpuScope cpu;
    if (c->nType != CheatAction) {
      // A fresh record has nCurrent 0, so choosing option 0 first writes nothing and leaves the
      // state at loaded.
      if (option == c->nCurrent) return 0;
      // Before the first selection nOriginal has not been filled, so there is nothing to put back.
      if (c->nStatus != CheatStateLoaded) {
        for (CheatEntry* e = Entries(*c, c->nCurrent); e && e->nAddress; ++e) {
          if (cpu.Reach(*e)) M68kPokeByte(e->nAddress, static_cast<uint32_t>(e->nOriginal) & 0xFF);
        }
      }
    }
    // This must follow the restore. If an address holds 5, option 1 wrote 9 and option 2 writes 7,
    // the restore brings back 5 and 5 is saved; otherwise 9 would be kept as the original.
    for (CheatEntry* e = Entries(*c, option); e && e->nAddress; ++e) {
      if (!cpu.Reach(*e)) continue;
      e->nOriginal = static_cast<int32_t>(M68kReadByte(e->nAddress) & 0xFF);
      // A continuous cheat's bytes are left to CheatShellReapply.
      if (c->nType != CheatContinuous) M68kPokeByte(e->nAddress, static_cast<uint32_t>(e->nValue) & 0xFF);
    }
    // An action leaves nCurrent alone, so choosing the same option again writes again.
    if (c->nType != CheatAction) {
      c->nCurrent = option;
      if (c->nType == CheatContinuous) c->nStatus = CheatStateContinuous;
      if (c->nType == CheatOneShot) c->nStatus = CheatStateOnce;
    }
  }
  CheatUpdateActiveFlag();
  return 0;
}

int CheatUpdateActiveFlag() {
  bCheatContinuous = 0;
  if (!bCheatsPermitted) return 0;
  for (CheatRecord* c = pCheatList; c; c = c->pNext) {
    const CheatEntry* e = Entries(*c, c->nCurrent);
    // A selected option without entries does not raise the flag.
    if (c->nStatus == CheatStateContinuous && e && e->nAddress) {
      bCheatContinuous = 1;
      break;
    }
  }
  return 0;
}

int CheatShellReapply() {
  if (!bCheatContinuous || !bCheatsPermitted) return 0;
  CpuScope cpu;
  for (CheatRecord* c = pCheatList; c; c = c->pNext) {
    if (c->nStatus == CheatStateContinuous) WriteValues(cpu, Entries(*c, c->nCurrent));
  }
  return 0;
}

void CheatShellFreeList() {
  CheatRecord* c = pCheatList;
  pCheatList = nullptr;
  while (c) {
    CheatRecord* next = c->pNext;
    FreeRecord(c);
    c = next;
  }
}

int CheatShellClear() {
  CheatShellFreeList();
  bCheatContinuous = 0;
  return 0;
}
