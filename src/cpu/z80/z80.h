// The Z80 interface layer: the only way a board drives its sound Z80.
//
// Start:  store the four handlers, Z80Init(), one Z80Map() per region and
//         access type (Z80MapRead, Z80MapWrite, Z80MapFetch), Z80Unmap()
//         of handler regions, Z80MapDone(). Reset: Z80Reset(). Scan: Z80Scan().
//         Stop: Z80Exit().
// Frame:  Z80Run(cycles) slices; Z80SetIrq(data byte, or -1 to withdraw) and
//         Z80RaiseNmi() for interrupts.
//
// There is one Z80; all its state is module-level. Handlers may call back into
// this layer (reset, NMI, remapping, even a nested Z80Run) while the Z80 runs.
#pragma once

#include <cstdint>

#include "cpu/z80/kobz.h"

// The board's handlers, stored before Z80Init (which fills any left empty with
// the defaults): data reads and writes of pages whose map entry is empty (and
// the IM 2 vector on such a page), and every port access.
extern uint8_t (*pZ80ReadHandler)(uint16_t nAddress);
extern void (*pZ80WriteHandler)(uint16_t nAddress, uint8_t nValue);
extern uint8_t (*pZ80InHandler)(uint16_t nPort);
extern void (*pZ80OutHandler)(uint16_t nPort, uint8_t nValue);

// Cycles asked of the current run (0 between runs).
extern int32_t nZ80RunAsked;
// The pending maskable interrupt request: the data-bus byte 0-255, or -1.
extern int32_t nZ80IrqData;

// The map types of Z80Map, Z80MapSplitFetch and Z80Unmap: one table each.
inline constexpr int Z80MapRead = 0;
inline constexpr int Z80MapWrite = 1;
inline constexpr int Z80MapFetch = 2;  // opcode and operand fetch
// Every type (RAM), and the two of a ROM, for mapping a region in each.
inline constexpr int Z80MapEveryType[] = {Z80MapRead, Z80MapWrite, Z80MapFetch};
inline constexpr int Z80MapRomTypes[] = {Z80MapRead, Z80MapFetch};

int Z80Init();
int Z80Map(int nFirst, int nLast, int nType, void* pHost);
int Z80MapSplitFetch(int nFirst, int nLast, int nType, void* pOpcodes, void* pOperands);
int Z80Unmap(int nFirst, int nLast, int nType);
int Z80MapDone();
int Z80Exit();

int Z80Run(int nCycles);
int Z80SetIrq(int nData);
int Z80RaiseNmi();
int Z80Execute();
int Z80TakeIrq(int nData);
int Z80Reset();
int Z80ClearRegisters();
int Z80GetPc();
int Z80Scan(int nAction);

// The core's call slots hold these; each masks its address and data.
int Z80ForwardRead(int nAddress);
void Z80ForwardWrite(int nAddress, int nValue);
int Z80ForwardIn(int nPort);
void Z80ForwardOut(int nPort, int nValue);

// Defaults for handlers a board leaves empty: reads and inputs give 0, writes
// and outputs vanish.
uint8_t Z80DefaultRead(uint16_t nAddress);
void Z80DefaultWrite(uint16_t nAddress, uint8_t nValue);
uint8_t Z80DefaultIn(uint16_t nPort);
void Z80DefaultOut(uint16_t nPort, uint8_t nValue);
