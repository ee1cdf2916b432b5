// Stepping and inspection of the Z80 for tools, tests and benchmarks: one
// instruction at a time, every register by name or the whole register block,
// and a 64 KB flat-RAM set-up. Boards drive the Z80 through z80.h only.
//
// Step:    Z80DebugStep() runs one instruction (an EI takes the instruction
//          after it along, as no interrupt can come between them) and returns
//          the cycles it charged.
// Inspect: Z80DebugGetState()/Z80DebugSetState() for the whole block;
//          Z80DebugGet()/Z80DebugSet() for one register or pair. Pairs come and
//          go as host-order words (high register in bits 8-15), whatever the
//          block's byte order.
#pragma once

#include <cstdint>

#include "cpu/z80/kobz.h"

enum class Z80Reg {
  A, F, B, C, D, E, H, L,
  AF, BC, DE, HL, IX, IY, SP, PC,
  AF2, BC2, DE2, HL2,
  I, R, IFF1, IFF2, IM,
};

int Z80DebugStep();

KobzContext Z80DebugGetState();
void Z80DebugSetState(const KobzContext& state);
// Registers are masked to their width (8 bits, 16 bits for pairs and IM).
uint16_t Z80DebugGet(Z80Reg reg);
void Z80DebugSet(Z80Reg reg, uint16_t value);

// Host-order word of a register pair given as its high and low register.
constexpr uint16_t Z80DebugPair(uint8_t nHigh, uint8_t nLow) { return static_cast<uint16_t>(nHigh << 8 | nLow); }

// Stores the four handlers (empty ones get the defaults), starts the Z80 with
// all 64 KB of pRam mapped for reads, writes and fetches, and ends the map.
// Returns Z80Init's result (0 on success). Z80Exit() stops it as usual.
int Z80DebugMapFlatRam(uint8_t* pRam, uint8_t (*pRead)(uint16_t) = nullptr,
                       void (*pWrite)(uint16_t, uint8_t) = nullptr, uint8_t (*pIn)(uint16_t) = nullptr,
                       void (*pOut)(uint16_t, uint8_t) = nullptr);
