// The configuration of the CPS board engine. A game driver describes its
// board only by storing these variables, in two stages around
// CpsEngineAlloc (cps_block.h):
//
//   before Alloc: nCpsBoardGen, the region sizes, bCpsQsndBoard,
//                 bCpsQuirkSlammast (and any per-game flag)
//   CpsEngineAlloc()   the ROM block, the per-set timing and masks, defaults
//   after Alloc:  the CPS-B layout, the scroll graphics bases,
//                 bCpsFastSoundIrq, pCpsStars on sets with stars
//
// The driver's exit zeroes what its init stored and puts the tile-code
// windows back to 0..0xFFFF.
#pragma once

#include <cstdint>

#include "core/sound/qsound/cps_qsound_seams.h"  // pCpsQsndSamples, nCpsQsndSampleSize

// ---------------------------------------------------------------------------
// Board generation and region sizes (the driver, before Alloc)

// 1 CPS1, 2 CPS2, 3 CPS Changer. CPS1-type boards are those with bit 0 set.
extern int32_t nCpsBoardGen;
// A CPS1 board with the QSound-style sound board (CPS2 boards leave it 0).
extern int32_t bCpsQsndBoard;
extern int32_t nCpsGfxSize;           // graphics, star data included
extern int32_t nCpsProgramSize;       // 68000 program
extern int32_t nCpsOpcodeSize;        // CPS2 decrypted-opcode copy
extern int32_t nCpsSoundProgramSize;  // sound-CPU program
extern int32_t nCpsOkiSampleSize;     // OKIM6295 samples
// nCpsQsndSampleSize (QSound samples) is declared with the chip's seams.

// True for the boards with the CPS1 sound board (sound CPU, YM2151, OKIM6295).
inline bool CpsHasOkiBoard() { return (nCpsBoardGen & 1) != 0 && bCpsQsndBoard == 0; }
inline bool CpsIsCps2() { return nCpsBoardGen == 2; }
// True for the boards whose sound CPU shares RAM with the 68000 (CPS2 and
// the QSound-style CPS1 boards).
inline bool CpsHasSharedSoundRam() { return CpsIsCps2() || bCpsQsndBoard != 0; }

// ---------------------------------------------------------------------------
// Region pointers (written by Alloc, cleared by Free; all inside the ROM block)

extern uint8_t* pCpsGfx;             // the block's start and the graphics region
extern uint8_t* pCpsProgram;         // 68000 program, host 16-bit order
extern uint8_t* pCpsOpcodes;         // CPS2 decrypted opcodes
extern uint8_t* pCpsSoundImage68k;   // the 68000's view of the sound program (bCpsQuirkSlammast)
extern uint8_t* pCpsSoundProgram;    // sound-CPU program
extern uint8_t* pCpsOkiSamples;      // OKIM6295 samples
// pCpsQsndSamples (QSound samples) is declared with the chip's seams.
// Star data, two blocks of 4096 bytes; null on sets without stars. Their
// inits point it at pCpsGfx + 0x400000 after Alloc.
extern uint8_t* pCpsStars;

// ---------------------------------------------------------------------------
// CPS-B register layout and per-layer values (Alloc writes the defaults)

extern int32_t nCpsLayerCtrlReg;         // 0x66
extern int32_t nCpsScrollEnableMask[3];  // 2, 4, 8
extern int32_t nCpsStarEnableMask[2];    // 0, 0
extern int32_t nCpsPenMaskReg[4];        // no default
extern int32_t nCpsMulReg[4];            // 0x40, 0x42, 0x44, 0x46: factor A, factor B, result low, high
extern int32_t nCpsIdReg;                // 0x60
extern int32_t nCpsIdHigh;               // 0
extern int32_t nCpsIdLow;                // 4
extern int32_t nCpsScroll1GfxBase;       // 0, 0x800000 on CPS2
extern int32_t nCpsScroll2GfxBase;
extern int32_t nCpsScroll3GfxBase;
extern int32_t bCpsFastSoundIrq;         // sound IRQ every 122/1024 frame instead of 245

// Tile-code windows: never written by Alloc or Free.
extern int32_t nCpsScroll2CodeMin;  // 0
extern int32_t nCpsScroll2CodeMax;  // 0xFFFF
extern int32_t nCpsScroll3CodeMin;  // 0
extern int32_t nCpsScroll3CodeMax;  // 0xFFFF

// ---------------------------------------------------------------------------
// Per-game flags (0 or 1; set by the inits that need them, cleared by their exits)

extern int32_t bCpsEepromPort;
// True for the boards with a serial EEPROM.
inline bool CpsHasEeprom() { return CpsHasSharedSoundRam() || bCpsEepromPort != 0; }
extern int32_t bCpsQuirkSf2Hack;
extern int32_t bCpsQuirkForgottn;
extern int32_t bCpsQuirkDinoh;
extern int32_t bCpsQuirkGhouls;
extern int32_t bCpsQuirkKnights;
extern int32_t bCpsQuirkMercs;
extern int32_t bCpsQuirkMsword;
extern int32_t bCpsQuirkSf2jc;
extern int32_t bCpsQuirkQad;
extern int32_t bCpsQuirkVarth;
extern int32_t bCpsQuirk3wonders;
extern int32_t bCpsQuirkSsf2t;
extern int32_t bCpsQuirkXmcota;
extern int32_t bCpsQuirkKodb;
extern int32_t bCpsQuirkSlammast;  // must be set before Alloc
// Set by the engine's start from the short name.
extern int32_t bCpsQuirkGigawing;
extern int32_t bCpsQuirkGigawingPal;

// ---------------------------------------------------------------------------
// Values the engine computes or owns

extern int32_t nCpsCyclesPerFrame;  // 68000 cycles per frame
extern int32_t nCpsGfxAddrMask;     // masks every graphics address
extern uint8_t nCpsResetInput;      // the "Reset" input byte
extern uint8_t nCpsDipA;            // DIP switch bytes
extern uint8_t nCpsDipB;
extern uint8_t nCpsDipC;
extern uint8_t bCpsRecalcPalette;   // the next draw converts the whole palette
