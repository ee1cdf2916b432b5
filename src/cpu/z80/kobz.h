// Kobz, the Z80 interpreter: its register block, page maps, outward call
// slots, run budget, dispatch and flag tables, and the kernel entry points the
// interface layer (z80.h) drives.
//
// Between runs, and during every call out of the core, KobzRegs holds the whole
// processor state. While instructions run, PC, the budget and R's pending
// advances live in the run loop's locals and are written back to KobzRegs.nPC,
// nKobzCyclesLeft and nKobzRAdd before every call out (and read again after
// it); R's pending advances are folded into KobzRegs.nR before every call out
// and at the end of a run. The other registers are worked on in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Z80 register block: 30 bytes, little-endian, no padding. It is also the
// "Kobz" area of save states, so its layout is a file format. Each pair has its
// low register first, so the word at offset 0 reads A * 256 + F.
struct KobzContext {
  uint8_t nF;      // 0  S Z 5 H 3 P/V N C
  uint8_t nA;      // 1
  uint8_t nC;      // 2  BC as a word at offset 2
  uint8_t nB;      // 3
  uint8_t nE;      // 4  DE at offset 4
  uint8_t nD;      // 5
  uint8_t nL;      // 6  HL at offset 6
  uint8_t nH;      // 7
  uint16_t nIX;    // 8
  uint16_t nIY;    // 10
  uint16_t nPC;    // 12
  uint16_t nSP;    // 14
  uint16_t nAF2;   // 16 AF' (F' at 16, A' at 17)
  uint16_t nBC2;   // 18
  uint16_t nDE2;   // 20
  uint16_t nHL2;   // 22
  uint8_t nR;      // 24 bits 0-6 count, bit 7 as last loaded
  uint8_t nI;      // 25
  uint8_t nIFF1;   // 26 0 or 1
  uint8_t nIFF2;   // 27 0 or 1
  uint16_t nIM;    // 28 interrupt mode in the low byte
};
static_assert(sizeof(KobzContext) == 30, "the Z80 register block is 30 bytes");
static_assert(offsetof(KobzContext, nIX) == 8 && offsetof(KobzContext, nPC) == 12 &&
                  offsetof(KobzContext, nAF2) == 16 && offsetof(KobzContext, nR) == 24 &&
                  offsetof(KobzContext, nIM) == 28,
              "Z80 register block layout");

extern KobzContext KobzRegs;

// Page maps, one entry per 256-byte page (page = address >> 8). An entry holds
// the host address of the mapped buffer minus the Z80 address of its first
// byte, so the host byte of Z80 address a is at entry + a. A read or write
// entry of 0 sends the access to the board's handler. Opcode and operand
// entries are never 0: an unmapped page points at a blank page of zeros.
extern uintptr_t pKobzOpcodePages[256];
extern uintptr_t pKobzOperandPages[256];
extern uintptr_t pKobzReadPages[256];
extern uintptr_t pKobzWritePages[256];

// The core's four calls out (addresses and ports 0-0xFFFF, data 0-0xFF).
extern int (*pKobzReadSlot)(int nAddress);
extern void (*pKobzWriteSlot)(int nAddress, int nValue);
extern int (*pKobzInSlot)(int nPort);
extern void (*pKobzOutSlot)(int nPort, int nValue);

// The budget of the current run: every instruction subtracts its charge and
// the run ends once it is 0 or below.
extern int32_t nKobzCyclesLeft;
// 0 no waiting interrupt; 1 a request was pending when the run started; 2 an EI
// ended the run because of it.
extern int32_t nKobzIrqWait;
// Scratch word of the core; carries nothing between instructions.
extern uint16_t nKobzScratch;
// R advances not yet folded into KobzRegs.nR (only the low 7 bits count).
extern uint8_t nKobzRAdd;

// Flag tables: F for the result of an 8-bit increment or decrement (C
// excluded), and DAA's result (A in the low byte, F in the high byte) by
// A + 256 * C + 512 * N + 1024 * H.
extern const std::array<uint8_t, 256> KobzIncFlags;
extern const std::array<uint8_t, 256> KobzDecFlags;
extern const std::array<uint16_t, 2048> KobzDaaTable;

// The seven dispatch tables: 0 unprefixed, 1 CB, 2 ED, 3 DD, 4 FD, 5 DD CB,
// 6 FD CB.
using KobzHandler = void (*)();
using KobzTable = std::array<KobzHandler, 256>;
extern const std::array<KobzTable, 7> KobzDispatch;

// Runs from KobzRegs until the budget is used up, a HALT, or an EI that finds
// an interrupt waiting; at least one instruction, whatever the budget.
void KobzExecute();
// One data read through the read map or the board's handler; usable between
// runs and from inside a board handler.
uint8_t KobzReadByte(uint16_t nAddress);
// Accepts an interrupt: R + 1, pushes PC (high byte at SP + 1 first) and jumps.
// Charges nothing.
void KobzPushAndJump(uint16_t nAddress);
// Folds the pending R advances into KobzRegs.nR.
void KobzSyncR();
