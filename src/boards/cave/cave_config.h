// The Cave board's settings and services its driver files share: the input
// bytes and words, the three interrupt causes and their two read-back forms,
// the EEPROM pins, the memory block, the ROM decoding steps, the frame of the
// boards whose sound chips sit on the 68000 bus, and the sound buffer the
// chips render into whether or not sound is heard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/block_layout.h"
#include "core/driver_kit.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"

// Input bytes written by the front-end (bit 0 = pressed): byte i of row r
// becomes bit i of word r of CaveDrvInput.
extern uint8_t CaveInputRow[2][16];
extern uint8_t bCaveReset;
extern uint16_t CaveDrvInput[2];

// 1 = no request, 0 = request pending.
extern uint8_t nCaveVideoIRQ;
extern uint8_t nCaveSoundIRQ;
extern uint8_t nCaveUnknownIRQ;
extern uint8_t bCaveVBlank;

// Player p's coin and start, then its directions and three buttons on the
// seven bytes from pad on.
constexpr std::array<EmuInputInfo, 9> CavePlayer(int p, uint8_t* coin, uint8_t* start, uint8_t* pad) {
  return EmuKitPadPlayer<9>(p, {{EmuKeyCoin, coin}, {EmuKeyStart, start}}, pad, EmuKeyUp, EmuKeyButton3);
}

// The 21 inputs of every file; guwange's bytes feed other bits.
inline constexpr auto CaveInputs = EmuKitCat(
    CavePlayer(1, &CaveInputRow[0][8], &CaveInputRow[0][7], &CaveInputRow[0][0]),
    CavePlayer(2, &CaveInputRow[1][8], &CaveInputRow[1][7], &CaveInputRow[1][0]), EmuKitReset(&bCaveReset),
    EmuKitDiag("Diagnostics", &CaveInputRow[0][9]), EmuKitService(&CaveInputRow[1][9]));
inline constexpr auto CaveGuwangeInputs = EmuKitCat(
    CavePlayer(1, &CaveInputRow[1][0], &CaveInputRow[0][0], &CaveInputRow[0][1]),
    CavePlayer(2, &CaveInputRow[1][1], &CaveInputRow[0][8], &CaveInputRow[0][9]), EmuKitReset(&bCaveReset),
    EmuKitDiag("Diagnostics", &CaveInputRow[1][2]), EmuKitService(&CaveInputRow[1][3]));
static_assert(CaveInputs.size() == 21 && CaveGuwangeInputs.size() == 21);

// Level 1 while any cause is pending.
void CaveIrqUpdate();
// The cause registers at base + offset (offset 0-7); word reads pass the
// even offset. Form A acknowledges the video cause at offsets 0-1, form B
// the video cause at 4-5 and the unknown cause at 6-7.
uint32_t CaveCausesFormA(uint32_t offset);
uint32_t CaveCausesFormB(uint32_t offset);
// The YMZ280B's interrupt line (1 raised, 0 dropped).
void CaveSoundIrq(int state);

// Builds CaveDrvInput from rowLen bytes of each row; with cancel set, Up
// with Down and Left with Right read as neither.
void CaveComposeInputs(int rowLen, bool cancel);
// ddonpach's input reads (word 0 and word 1 with the EEPROM bit in bit 11);
// offset 0-3 from the first input address.
uint32_t CaveReadInputsByte(uint32_t offset);
uint32_t CaveReadInputsWord(uint32_t offset);
// EEPROM pins from a byte: clock 0x04, chip select 0x02, data 0x08.
void CaveEepromPins(uint32_t b);

// A word write to the screen offsets (base, base + 2) or the sprite bank
// (base + 8); false when a is none of them.
bool CaveVideoRegWrite(uint32_t base, uint32_t a, uint32_t v);
// A word write to layer registers at base + k * 0x100000 (offsets 0, 2, 4)
// for layers 0 to layers - 1; false when a is none of them.
bool CaveTileRegWrite(uint32_t base, int layers, uint32_t a, uint32_t v);

// The driver's one memory block, zeroed; NULL without one.
uint8_t* CaveBlock();

// The video RAM the plain boards lay out after their work RAM: 32 KB of
// tile RAM for each of the layers, 64 KB of sprite RAM and the palette.
void CaveTakeVideoRam(EmuBlockLayout& l, int layers, std::size_t paletteBytes);

// ROM decoding steps. Unpacking runs from the end backwards, so the packed
// bytes may lie in the first half of their own region.
void CaveUnpackHigh(uint8_t* buf, std::size_t packedBytes);
void CaveUnpackLow(uint8_t* buf, std::size_t packedBytes);
// Two 4-bit planes per byte pair give two 8-bit pixels.
void CaveSwapNibbles(uint8_t* buf, std::size_t pairs);
// The sprite pair merge of esprade and guwange.
void CaveSpritePairMerge(uint8_t* buf, std::size_t pairs);
// Two ROMs byte-interleaved from dest: ROM a at even bytes, ROM b at odd.
void CaveLoadInterleaved(uint8_t* dest, int romA, int romB);

// Where the chips render this frame's samples: the front-end's buffer, or a
// scratch buffer when there is none (the chips run all the same).
int16_t* CaveSoundTarget();
// Stereo samples of the frame: nEmuSoundLen, or a frame at 44.1 kHz.
int CaveSoundLen();

// The frame of the boards with their sound chips on the 68000 bus.
struct CavePlainBoard {
  int32_t nCycles;        // 68000 cycles a frame
  int32_t nVBlankCycles;  // the vertical-blank point
  int nRowLen;            // input bytes a row
  bool bCancelOpposite;
  int (*pRedraw)();
  void (*pReset)();
  void (*pRender)(int16_t* out, int count);
};
int CavePlainFrame(const CavePlainBoard& board);
// The 68000 slices of a frame for slice s (1-4): runs to the vertical-blank
// point when this slice passes it (drawing and raising the video cause),
// then to the slice's end. nDone counts the frame's cycles.
void CaveRunSlice(int s, int32_t nCycles, int32_t nVBlankCycles, int32_t& nDone, int (*pRedraw)(),
                  uint8_t& bVBlank);

// The three causes and the vertical-blank flag as state areas; loaded
// values are made 0 or 1.
void CaveScanCauses(int nAction, uint8_t& vblank, const char* vblankName);

// Makes the block with layout (core/block_layout.h); NULL when it could not
// be had.
uint8_t* CaveBlockSetUp(void (*layout)(EmuBlockLayout& l));

// One range of the 68000's map: host buffer, first and last address, mode
// (M68kMapRom, M68kMapRam or other M68kMap* bits).
struct CaveRegion {
  void* pHost;
  uint32_t nFirst;
  uint32_t nLast;
  int nMode;
};
// The board handlers for what the map leaves unmapped.
struct CaveHandlers {
  uint32_t (*pReadByte)(uint32_t a);
  uint32_t (*pReadWord)(uint32_t a);
  void (*pWriteByte)(uint32_t a, uint32_t v);
  void (*pWriteWord)(uint32_t a, uint32_t v);
};
// Creates the one 68000, maps the regions in order and sets the handlers
// (and the RESET hook, when there is one).
void CaveMainCpuSetUp(std::span<const CaveRegion> regions, const CaveHandlers& handlers,
                      int (*pResetHook)() = nullptr);
inline void CaveMainCpuSetUp(std::initializer_list<CaveRegion> regions, const CaveHandlers& handlers,
                             int (*pResetHook)() = nullptr) {
  CaveMainCpuSetUp(std::span<const CaveRegion>(regions.begin(), regions.size()), handlers, pResetHook);
}

// The video engine's start-up values: the adjustments, the sprite flags and
// graphics size, and each tile layer's graphics size, colour shift and
// palette base.
struct CaveLayerSetup {
  int nGraphicsBytes;
  int nColourShift;
  int nPaletteBase;
};
struct CaveVideoSetup {
  int nRowScrollAdjust;
  int nXAdjust;
  unsigned nSpriteFlags;
  int nSpriteBytes;
  int nLayers;
  CaveLayerSetup Layers[3];
};
// Starts palette, sprites (with four sprite RAM banks) and the layers.
void CaveVideoStart(const CaveVideoSetup& video);
// Stops layers, sprites and palette and goes back to one sprite RAM bank.
void CaveVideoStop();
// Frees the 68000 and the block.
void CaveMainStop();

// Resets the 68000.
void CaveMainCpuReset();
// No cause pending.
void CaveCausesReset();

// The start of the volatile state: the minimum version, the RAM area and
// the 68000.
void CaveScanMain(int nAction, int* pnMin, int nMinVersion, uint8_t* pRam, std::size_t nRamLen);
// The end of the volatile state: the causes and the vertical-blank flag, the
// video engine, the palette and the composed inputs.
void CaveScanBoard(int nAction, uint8_t& vblank, const char* vblankName);

// The drawing of the plain boards: the palette synced in blocks of 256
// colours over a filled screen, or in blocks of 16 over a cleared one, then
// the layers with their line effects.
int CaveRedraw256();
int CaveRedraw16();

// The minimum state version of the Cave boards.
inline constexpr int CaveStateMinVersion = 0x20902;
