// Stepping and inspection of the open 68000.
#include "cpu/m68000/m68k_debug.h"

#include "cpu/m68000/m68k_core.h"

int M68kStartFlatRam(uint8_t* pRam, uint32_t nSize) {
  // Zero is refused first, since nSize - 1 below would wrap to 0xFFFFFFFF as the last address.
  if (nSize == 0 || M68kInit(1) != 0 || M68kOpen(0) != 0) return 1;
  return M68kMap(pRam, 0, nSize - 1, M68kMapRam);
}

uint32_t M68kGetSr() { return M68000GetSr(); }

void M68kSetSr(uint32_t nSr) {
  // 0xA7 keeps T, S and the three interrupt mask bits: 0xFFFF loads 0xA7 here and 0x1F as the CCR.
  M68kLive.nSrHigh = (nSr >> 8) & 0xA7;
  M68000SetCcr(nSr & 0x1F);
}

uint32_t M68kGetFullPc() { return nM68000FullPc; }

void M68kSetFullPc(uint32_t nPc) {
  nM68000FullPc = nPc;
  M68kLive.nPc = nPc & m68k::kPcMask;
  M68kRebase(M68kLive.nPc);
}

M68kOpcodeKind M68kGetOpcodeKind(uint32_t nOpcode) {
  const M68000Handler h = M68000JumpTable[nOpcode & 0xFFFF];
  if (h == &M68000Illegal) return M68kOpcodeKind::kIllegal;
  // Entries 0xA000 and 0xF000 serve as samples of their handlers, so the table must be built
  // before this comparison means anything.
  if (h == M68000JumpTable[0xA000]) return M68kOpcodeKind::kLineA;
  if (h == M68000JumpTable[0xF000]) return M68kOpcodeKind::kLineF;
  return M68kOpcodeKind::kInstruction;
}
