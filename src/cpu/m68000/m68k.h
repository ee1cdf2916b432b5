// The 68000 interface layer: everything a board engine and the cheat engine
// touch of the 68000.
//
//   M68kInit(n)        create n CPUs (maps with default handlers, zeroed contexts)
//   M68kOpen(k)        make CPU k the open one (its registers go live)
//   M68kMap(...)       map 1 KB pages of the open CPU to a host buffer
//   pM68kMap->pRead*   the open CPU's board handlers for unmapped pages
//   M68kReset()        load A7 and PC from the reset vectors
//   M68kRun(n)         run at least n cycles, return the cycles run
//   M68kSetIrq(level)  latch an interrupt request (ends the running slice)
//   M68kClose()        store the live registers back
//   M68kScan(action)   hand the saved contexts to the state code ("68000")
//   M68kExit()         free everything
//
// Memory backed by a host buffer is held in host 16-bit order: a 68000 word
// is one host little-endian 16-bit word, so the 68000 byte at address a is the
// host byte at offset a ^ 1; a long is two such words, high word first.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 8, "the 68000 layer expects a 64-bit host");

// The register block of one 68000. It is stored raw in save states, so its
// layout is a file format: 32 little-endian words. Host pointers never live
// here; the two callbacks are kept beside it (M68kCallbacks).
struct M68kContext {
  uint32_t nD[8];            // 0x00 D0-D7
  uint32_t nA[8];            // 0x20 A0-A7; A7 is the stack pointer of the current mode
  uint32_t nSsp;             // 0x40 supervisor stack pointer while in user mode
  uint32_t nSrHigh;          // 0x44 SR bits 8-15 in the low byte (T, S, mask)
  uint32_t nCcrFlags;        // 0x48 flag image: C bit 0, Z bit 6, N bit 7, V bit 11 (other bits: any value)
  uint32_t nX;               // 0x4C X in bit 0 (other bits: any value)
  uint32_t nPc;              // 0x50 program counter
  uint32_t nPendingIrq;      // 0x54 pending level in bits 0-2, 0x80 while stopped by STOP
  uint32_t nReserved58;      // 0x58 0
  uint32_t nIrqAckSlot;      // 0x5C 0 in a stored image (callback kept in M68kCallbacks)
  uint32_t nReserved60;      // 0x60 0
  uint32_t nResetInstrSlot;  // 0x64 0 in a stored image (callback kept in M68kCallbacks)
  uint32_t nSfc;             // 0x68 68010 source function code
  uint32_t nDfc;             // 0x6C 68010 destination function code
  uint32_t nUsp;             // 0x70 user stack pointer while in supervisor mode
  uint32_t nVbr;             // 0x74 vector base register (68010)
  uint32_t nPcHigh;          // 0x78 PC >> 16 as of the last fetch re-basing
  uint32_t nCpuType;         // 0x7C 0 = 68000, non-zero enables the 68010 instructions
};
static_assert(sizeof(M68kContext) == 128, "the stored 68000 context is 128 bytes");
static_assert(offsetof(M68kContext, nPc) == 0x50 && offsetof(M68kContext, nIrqAckSlot) == 0x5C &&
                  offsetof(M68kContext, nResetInstrSlot) == 0x64 && offsetof(M68kContext, nCpuType) == 0x7C,
              "context layout");

// The two context callbacks of one CPU.
struct M68kCallbacks {
  int (*pIrqAck)(int nLevel);  // vector number for an interrupt, negative for the autovector
  int (*pResetInstr)();        // run by the RESET instruction
};

using M68kReadHandler = uint32_t (*)(uint32_t nAddress);
using M68kWriteHandler = void (*)(uint32_t nAddress, uint32_t nValue);

inline constexpr int M68kPageShift = 10;
inline constexpr uint32_t M68kPageSize = 1u << M68kPageShift;  // 1 KB
inline constexpr int M68kPageCount = 0x1000000 >> M68kPageShift;  // 16,384 pages of the 24-bit space

// The memory map of one 68000. A page entry is the host address of the first
// byte of its page; NULL sends the page's accesses to the handlers, which get
// the full 32-bit address.
struct M68kMemoryMap {
  uint8_t* pReadPages[M68kPageCount];
  uint8_t* pWritePages[M68kPageCount];
  uint8_t* pFetchPages[M68kPageCount];
  M68kReadHandler pReadByte;
  M68kWriteHandler pWriteByte;
  M68kReadHandler pReadWord;
  M68kWriteHandler pWriteWord;
  M68kReadHandler pReadLong;
  M68kWriteHandler pWriteLong;
  int (*pResetHook)();  // board function run by the RESET instruction; NULL for none
};

// The core's memory operations (the slot record). Its one instance,
// M68000MemSlots, holds the M68kMap* functions below.
struct M68000Slots {
  uint32_t (*ReadByte)(uint32_t a);
  uint32_t (*ReadWord)(uint32_t a);
  uint32_t (*ReadLong)(uint32_t a);
  void (*WriteByte)(uint32_t a, uint32_t v);
  void (*WriteWord)(uint32_t a, uint32_t v);
  void (*WriteLong)(uint32_t a, uint32_t v);
  void (*PcChanged)(uint32_t nPc);
  uint32_t (*FetchByte)(uint32_t a);
  uint32_t (*FetchWord)(uint32_t a);
  uint32_t (*FetchLong)(uint32_t a);
  uint32_t (*Reserved1)(uint32_t a);
  uint32_t (*Reserved2)(uint32_t a);
};

// ---------------------------------------------------------------------------
// Module state

extern M68kContext M68kLive;           // registers of the open CPU
extern M68kCallbacks M68kLiveCallbacks;  // callbacks of the open CPU
extern int nM68kCount;
extern M68kMemoryMap* pM68kMaps;
extern M68kMemoryMap* pM68kMap;  // map of the open CPU, NULL until the first M68kOpen
extern int nM68kActive;
extern M68kContext* pM68kSaved;
extern int32_t nM68000CyclesLeft;  // cycles left in the running slice (signed)
extern const uint32_t nM68000PcMask;
extern int nM68kRunDone;
extern int nM68kRunAsked;
extern const M68000Slots M68000MemSlots;

// ---------------------------------------------------------------------------
// Set-up, running, state

int M68kInit(int n);
int M68kExit();
// The map modes of M68kMap: the tables a range enters, in any combination.
inline constexpr int M68kMapRead = 1;
inline constexpr int M68kMapWrite = 2;
inline constexpr int M68kMapFetch = 4;
inline constexpr int M68kMapRom = M68kMapRead | M68kMapFetch;                 // read and run, never written
inline constexpr int M68kMapRam = M68kMapRead | M68kMapWrite | M68kMapFetch;  // every access
static_assert(M68kMapRom == 5 && M68kMapRam == 7);

// Maps [first, last] of the open CPU. first must start a page and last end one,
// both inside 0-0xFFFFFF; otherwise nothing is mapped and 1 is returned.
// mode: the M68kMap* bits above.
int M68kMap(void* pHost, uint32_t nFirst, uint32_t nLast, int nMode);
int M68kReset();
int M68kScan(int nAction);
int M68kOpen(int k);
int M68kClose();
int M68kRun(int nCycles);
void M68kSetIrq(int nLevel);
int M68kCyclesSoFar();
void M68kRebase(uint32_t nPc);

// Memory operations of the open CPU (map slot functions and ordinary calls).
uint32_t M68kMapReadByte(uint32_t a);
uint32_t M68kMapReadWord(uint32_t a);
uint32_t M68kMapReadLong(uint32_t a);
uint32_t M68kMapFetchByte(uint32_t a);
uint32_t M68kMapFetchWord(uint32_t a);
uint32_t M68kMapFetchLong(uint32_t a);
void M68kMapWriteByte(uint32_t a, uint32_t v);
void M68kMapWriteWord(uint32_t a, uint32_t v);
void M68kMapWriteLong(uint32_t a, uint32_t v);

uint32_t M68kReadByte(uint32_t a);
uint32_t M68kReadWord(uint32_t a);
uint32_t M68kReadLong(uint32_t a);
uint32_t M68kFetchByte(uint32_t a);
uint32_t M68kFetchWord(uint32_t a);
uint32_t M68kFetchLong(uint32_t a);
void M68kWriteByte(uint32_t a, uint32_t v);
void M68kWriteWord(uint32_t a, uint32_t v);
void M68kWriteLong(uint32_t a, uint32_t v);
// Writes through the READ table, so read-only pages (ROM) are patched too;
// pages without a read entry go to the write handlers.
void M68kPokeByte(uint32_t a, uint32_t v);
void M68kPokeWord(uint32_t a, uint32_t v);
void M68kPokeLong(uint32_t a, uint32_t v);

// Default board handlers (reads give 0, writes are dropped, words and longs
// are composed from the byte and word handlers of the open map).
uint32_t M68kDefaultReadByte(uint32_t a);
void M68kDefaultWriteByte(uint32_t a, uint32_t v);
uint32_t M68kDefaultReadWord(uint32_t a);
void M68kDefaultWriteWord(uint32_t a, uint32_t v);
uint32_t M68kDefaultReadLong(uint32_t a);
void M68kDefaultWriteLong(uint32_t a, uint32_t v);

// Default context callbacks.
int M68kIrqAckAutovector(int nLevel);
int M68kResetInstr();
