// Stepping and inspection of the Z80 (see z80_debug.h).
#include "cpu/z80/z80_debug.h"

#include "cpu/z80/z80.h"

// Lets tools step the Z80 and read or change its registers in KobzRegs, the block the interface
// layer itself runs on, so a change counts from the next step. A step is a run with a budget of 1,
// which whatever executes overshoots. A pending interrupt that is accepted uses up the step by
// itself: in IM 1 it returns 13 with PC at 0x0038 and nothing run there yet.
int Z80DebugStep() { return Z80Run(1); }

KobzContext Z80DebugGetState() { return KobzRegs; }

void Z80DebugSetState(const KobzContext& state) {
  KobzRegs = state;
  // R's advances are counted outside the block; a leftover count would be added to the R just
  // stored.
  nKobzRAdd = 0;
}

namespace {

uint16_t Pair(uint8_t nHigh, uint8_t nLow) { return Z80DebugPair(nHigh, nLow); }
void SetPair(uint8_t& nHigh, uint8_t& nLow, uint16_t v) {
  nHigh = static_cast<uint8_t>(v >> 8);
  nLow = static_cast<uint8_t>(v);
}

}  // namespace

uint16_t Z80DebugGet(Z80Reg reg) {
  KobzContext& r = KobzRegs;
  switch (reg) {
    case Z80Reg::A: return r.nA;
    case Z80Reg::F: return r.nF;
    case Z80Reg::B: return r.nB;
    case Z80Reg::C: return r.nC;
    case Z80Reg::D: return r.nD;
    case Z80Reg::E: return r.nE;
    case Z80Reg::H: return r.nH;
    case Z80Reg::L: return r.nL;
    case Z80Reg::AF: return Pair(r.nA, r.nF);
    case Z80Reg::BC: return Pair(r.nB, r.nC);
    case Z80Reg::DE: return Pair(r.nD, r.nE);
    case Z80Reg::HL: return Pair(r.nH, r.nL);
    case Z80Reg::IX: return r.nIX;
    case Z80Reg::IY: return r.nIY;
    case Z80Reg::SP: return r.nSP;
    case Z80Reg::PC: return r.nPC;
    case Z80Reg::AF2: return r.nAF2;
    case Z80Reg::BC2: return r.nBC2;
    case Z80Reg::DE2: return r.nDE2;
    case Z80Reg::HL2: return r.nHL2;
    case Z80Reg::I: return r.nI;
    case Z80Reg::R: return r.nR;
    case Z80Reg::IFF1: return r.nIFF1;
    case Z80Reg::IFF2: return r.nIFF2;
    case Z80Reg::IM: return r.nIM;
  }
  return 0;
}

void Z80DebugSet(Z80Reg reg, uint16_t value) {
  KobzContext& r = KobzRegs;
  // Byte registers keep only the low byte: 0x1234 written to A stores 0x34.
  const auto b = static_cast<uint8_t>(value);
  switch (reg) {
    case Z80Reg::A: r.nA = b; break;
    case Z80Reg::F: r.nF = b; break;
    case Z80Reg::B: r.nB = b; break;
    case Z80Reg::C: r.nC = b; break;
    case Z80Reg::D: r.nD = b; break;
    case Z80Reg::E: r.nE = b; break;
    case Z80Reg::H: r.nH = b; break;
    case Z80Reg::L: r.nL = b; break;
    case Z80Reg::AF: SetPair(r.nA, r.nF, value); break;
    case Z80Reg::BC: SetPair(r.nB, r.nC, value); break;
    case Z80Reg::DE: SetPair(r.nD, r.nE, value); break;
    case Z80Reg::HL: SetPair(r.nH, r.nL, value); break;
    case Z80Reg::IX: r.nIX = value; break;
    case Z80Reg::IY: r.nIY = value; break;
    case Z80Reg::SP: r.nSP = value; break;
    case Z80Reg::PC: r.nPC = value; break;
    case Z80Reg::AF2: r.nAF2 = value; break;
    case Z80Reg::BC2: r.nBC2 = value; break;
    case Z80Reg::DE2: r.nDE2 = value; break;
    case Z80Reg::HL2: r.nHL2 = value; break;
    case Z80Reg::I: r.nI = b; break;
    case Z80Reg::R:
      r.nR = b;
      nKobzRAdd = 0;
      break;
    case Z80Reg::IFF1: r.nIFF1 = b; break;
    case Z80Reg::IFF2: r.nIFF2 = b; break;
    case Z80Reg::IM: r.nIM = value; break;
  }
}

// Z80Init runs after the handlers are stored, as it fills the empty ones, and before the mapping,
// as it clears the page tables. pRam is not copied and must outlive its use by the Z80. Registers
// keep their values; Z80Reset sets them afresh.
int Z80DebugMapFlatRam(uint8_t* pRam, uint8_t (*pRead)(uint16_t), void (*pWrite)(uint16_t, uint8_t),
                       uint8_t (*pIn)(uint16_t), void (*pOut)(uint16_t, uint8_t)) {
  pZ80ReadHandler = pRead;
  pZ80WriteHandler = pWrite;
  pZ80InHandler = pIn;
  pZ80OutHandler = pOut;
  const int nRet = Z80Init();
  if (nRet) return nRet;
  // The last address rounds up to a page end: (0xFFFF + 255) >> 8 is 256, so all pages are
  // covered.
  for (int nType = 0; nType < 3; ++nType) Z80Map(0, 0xFFFF, nType, pRam);
  Z80MapDone();
  return 0;
}
