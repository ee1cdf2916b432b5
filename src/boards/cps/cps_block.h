// The CPS ROM block: one zeroed allocation holding every ROM region of the
// running set, laid out by CpsEngineAlloc from the configuration of
// cps_config.h, and the plane table the graphics loaders share.
//
//   region                 size                          pointer
//   graphics               nCpsGfxSize                   pCpsGfx (the block's start)
//   68000 program          nCpsProgramSize               pCpsProgram
//   CPS2 opcodes           nCpsOpcodeSize                pCpsOpcodes
//   68000 sound image      2 x nCpsSoundProgramSize      pCpsSoundImage68k (bCpsQuirkSlammast only)
//   sound program          nCpsSoundProgramSize          pCpsSoundProgram
//   QSound samples         nCpsQsndSampleSize            pCpsQsndSamples
//   OKIM6295 samples       nCpsOkiSampleSize, at least   pCpsOkiSamples
//                          CpsOkiWindowSize on boards
//                          with the OKIM6295
//
// A region of size 0 has the address of the next one.
#pragma once

#include <cstdint>
#include <memory>

// The OKIM6295 addresses a 256 KB window; its region never holds less.
inline constexpr int32_t CpsOkiWindowSize = 0x40000;

// The sound CPU's program until a sound ROM replaces it: load 0x77 into A,
// store it at 0xCFFF, restart at 0.
inline constexpr uint8_t CpsSoundStub[6] = {0x3E, 0x77, 0x32, 0xFF, 0xCF, 0xC7};

// Entry b spreads the bits of the inverted byte 255 - b one per 4-bit pixel:
// bit k becomes bit 4k. Shifted left by p it is byte b as plane p of eight
// pixels. Built by the first Alloc of the run.
extern uint32_t CpsPlaneTable[256];
extern int32_t bCpsPlaneTableBuilt;

// 0, or 1 when the block cannot be allocated (or a region size is negative);
// then no new block exists and the layout defaults are not written.
int CpsEngineAlloc();
// Frees the block and clears the region pointers, the layout defaults, the
// masks and the cycle count. Without a block it does nothing. Always 0.
int CpsEngineFree();

// Loads ROM nIndex of the running driver into a buffer of its own: 0 with the
// buffer and its length in the outputs; 1 when the ROM has no length, is not
// one the driver loads, cannot be allocated or fails to load, with the
// outputs untouched.
int CpsRomLoadAlloc(std::unique_ptr<uint8_t[]>* ppBuf, int* pnLen, int nIndex);

// The length of the graphics region as allocated (0 without a block); the
// loaders write nothing outside [pCpsGfx, pCpsGfx + CpsGfxRegionSize()).
int32_t CpsGfxRegionSize();
