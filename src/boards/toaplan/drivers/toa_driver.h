// What the twelve Toaplan driver files share: the cycle counters of the
// frame, the memory block's start, the composed inputs and the input
// list, the frame loop with its slices, vertical-blank point and interrupt,
// the status bit and scanline word, sound per slice, the redraw and the
// first state areas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "boards/toaplan/gp9001.h"
#include "core/block_layout.h"
#include "core/driver_kit.h"
#include "core/emu.h"

// ---------------------------------------------------------------------------
// Frame counters (68000 first, Z80 second)

extern int32_t nToaCycleCount[2];   // cycles run so far in the frame
extern int32_t nToaCycleTarget[2];  // cycles a frame
extern int32_t nToaCycleSlice;      // cycles asked of the current slice
extern uint8_t* pToaZ80Rom;
extern uint8_t* pToaZ80Ram;
extern int32_t nToaLastScanline;  // line of the last scanline-word read

inline constexpr int32_t ToaMainCycles = 266'666;
inline constexpr int32_t ToaZ80Cycles = 66'666;
inline constexpr int32_t ToaVBlankPoint = 250'382;
inline constexpr int32_t ToaCyclesPerLine = 1017;

// The minimum state version of every board: the state holds what it needs
// to resume (chip state, latches, counters, the GP9001 engine's own state).
inline constexpr int ToaStateMinVersion = 0x29400;

// ---------------------------------------------------------------------------
// Inputs

// The front-end's input bytes of one driver file (only bit 0 counts) and
// the bytes its 68000 reads: 0 player 1, 1 player 2, 2 system, 3-5 DIP
// switches, 6-7 players 3 and 4.
struct ToaInputs {
  uint8_t Joy[4][8];
  uint8_t Button[8];
  uint8_t Reset;
  uint8_t Input[8];
};

// Composes players 1 to nPlayers and the system byte; Up with Down, and Left
// with Right, cancel in a player byte.
void ToaComposeInputs(ToaInputs& in, int nPlayers);

// The names that differ between the files' two-player input lists.
struct ToaInputNames {
  const char* szDiag;
  const char* szDip[3];
};
inline constexpr ToaInputNames ToaDefaultInputNames{"Diagnostics", {"Dip 1", "Dip 2", "Dip 3"}};

// Player p's (1 or 2) rows: coin and start on system buttons 2+p and 4+p,
// then the directions and the first B buttons on the joystick bytes.
template <std::size_t B>
constexpr std::array<EmuInputInfo, B + 6> ToaPlayerInputs(ToaInputs& in, int p) {
  return EmuKitPadPlayer<B + 6>(p, {{EmuKeyCoin, &in.Button[3 + p - 1]}, {EmuKeyStart, &in.Button[5 + p - 1]}},
                                in.Joy[p - 1], EmuKeyUp, EmuKitButton(static_cast<int>(B)));
}

// Player p's rows without a coin (players 3 and 4): the start on joystick
// byte 6, then the directions and two buttons.
constexpr std::array<EmuInputInfo, 7> ToaNoCoinInputs(ToaInputs& in, int p) {
  return EmuKitPadPlayer<7>(p, {{EmuKeyStart, &in.Joy[p - 1][6]}}, in.Joy[p - 1], EmuKeyUp, EmuKeyButton2);
}

// The 23-record list of a two-player file.
constexpr auto ToaTwoPlayerInputs(ToaInputs& in, const ToaInputNames& names) {
  return EmuKitCat(ToaPlayerInputs<3>(in, 1), ToaPlayerInputs<3>(in, 2), EmuKitReset(&in.Reset),
                   EmuKitDiag(names.szDiag, &in.Button[0]), EmuKitDipInput(names.szDip[0], &in.Input[3]),
                   EmuKitDipInput(names.szDip[1], &in.Input[4]), EmuKitDipInput(names.szDip[2], &in.Input[5]));
}

// The 35-record list of the four-player board: two buttons each, players 3
// and 4 without a coin.
constexpr auto ToaFourPlayerInputs(ToaInputs& in) {
  return EmuKitCat(ToaPlayerInputs<2>(in, 1), ToaPlayerInputs<2>(in, 2), ToaNoCoinInputs(in, 3), ToaNoCoinInputs(in, 4),
                   EmuKitReset(&in.Reset), EmuKitService(&in.Button[0]), EmuKitDipInput("Dip 1", &in.Input[3]),
                   EmuKitDipInput("Dip 2", &in.Input[4]), EmuKitDipInput("Dip 3", &in.Input[5]));
}

// ---------------------------------------------------------------------------
// The frame

struct ToaFrameDef {
  int nSlices;
  int nIrqLevel;  // raised at the vertical-blank point; 0 for none
  int32_t nVBlank;
  int nPlayers;
  bool bIdleSkip;   // slices starting in the idle loop count as run
  bool bZ80;        // runs a Z80 (its counters are reset each frame)
  void (*pReset)();
  void (*pZ80Slice)(int i);                 // after 68000 slice i of nSlices
  void (*pSound)(int16_t* pOut, int nLen);  // null: a board without sound
  void (*pAfterSlices)();                   // CPU 0 still open
  void (*pAfterFrame)();                    // before the redraw
  int (*pRedraw)();                         // the file's redraw role
};

// Set once the frame passed its vertical-blank point.
extern uint8_t bToaVBlank;

int ToaRunFrame(const ToaFrameDef& def, ToaInputs& in);

// The Z80's share of a 68000 slice: runs it up to i x 66,666 / nSlices.
void ToaZ80RunTo(int i, int nSlices);

// Sound on a YM2151 at half level with nOkiChips OKIM6295 chips adding.
void ToaYmOkiRender(int16_t* pOut, int nLen, int nOkiChips);

// ---------------------------------------------------------------------------
// The 68000's view of the frame

// The vertical-blank status bit: 1 outside the picture's cycles.
uint32_t ToaVBlankStatus();
// Bit 15 clear on the first read in a new line, set on later ones.
uint32_t ToaScanlineWord();

// GP9001 ports, offsets from the chip's base. Layout A: address +0, data
// +4/+6, register index +8, register data +0xC; layout B: register data +0,
// index +4, data +8/+0xA, address +0xC.
void ToaPortAWrite(int nChip, uint32_t nOffset, uint32_t nValue);
uint32_t ToaPortARead(int nChip, uint32_t nOffset);
void ToaPortBWrite(int nChip, uint32_t nOffset, uint32_t nValue);
uint32_t ToaPortBRead(int nChip, uint32_t nOffset);

// ---------------------------------------------------------------------------
// Redraw and state

// Paints (when ready and there is a frame buffer) and converts the palette.
int ToaRedraw(bool bDrawReady, bool bText);

// The first areas of every board: the RAM stretch and the 68000; false (and
// nothing offered) outside a volatile pass. A load converts the loaded
// palette RAM at once. Each board ends its areas with GP9001Scan.
bool ToaScanBoard(int nAction, int* pnMin, int nMin, uint8_t* pRamStart, uint8_t* pRamEnd, const char* szName);

// ---------------------------------------------------------------------------
// Input ports

// One composed byte at a 68000 word address: a word read of the address, or
// a byte read of the address + 1, returns it.
struct ToaPortByte {
  uint32_t nAddress;
  uint8_t nByte;
};

template <std::size_t N>
bool ToaInputPortRead(const ToaPortByte (&ports)[N], uint32_t a, bool bWord, const uint8_t* pInput, uint32_t& v) {
  for (const ToaPortByte& p : ports) {
    if (a == (bWord ? p.nAddress : p.nAddress + 1)) {
      v = pInput[p.nByte];
      return true;
    }
  }
  return false;
}

// The 68000's 24-bit bus.
inline uint32_t ToaBus(uint32_t a) { return a & 0xFFFFFF; }

// ---------------------------------------------------------------------------
// Init and exit steps

// Sprite offsets (0 keeps the engine default), the layers' X offsets
// -470, -472, -474 (or the defaults), the sprite lag.
void ToaSetOffsets(int32_t nSpriteX, int32_t nSpriteY, bool bLayerX, int32_t nLag);
void ToaSetChip(int nChip, uint8_t* pGfx, uint8_t* pVram, uint8_t* pRegs);
// 0x800 entries from palette RAM into the converted palette.
void ToaStartPalette(uint8_t* pRam, uint8_t* pOut);
// Into the open 68000 map: the four board handlers and the RESET hook.
void ToaInstallHandlers(uint32_t (*pReadByte)(uint32_t), uint32_t (*pReadWord)(uint32_t),
                        void (*pWriteByte)(uint32_t, uint32_t), void (*pWriteWord)(uint32_t, uint32_t),
                        int (*pResetHook)());
void ToaReset68k();
// Forgets every engine pointer into the block about to be freed.
void ToaDropPointers();

// ---------------------------------------------------------------------------
// Sound chips

// The YM2151's register select and data ports (the shadow kept up to date).
void ToaYmSelect(uint32_t nValue);
void ToaYmData(uint32_t nValue);
// The glue's register areas, then the chip's own running state, so a loaded
// chip resumes exactly as saved.
void ToaScanYM2151(int nAction);
// Switches chip to the 256 KB at base: window i at base + i x 0x10000, the
// phrase table (four pieces of 0x100) at the start of base.
void ToaOkiBank(int nChip, uint8_t* pBase);
// Sets windows i and i + 1 of chip from the two nibbles of a bank byte; each
// window brings its own piece of the phrase table (window k + k x 0x100).
void ToaOkiBankPair(int nChip, int i, uint8_t* pSamples, uint32_t nByte);

// ---------------------------------------------------------------------------
// Shared board steps

// Sets the orientation and the first chip's graphics size, lays out the
// block and restarts the scanline word; false when the block cannot be had.
template <typename F>
bool ToaStartBlock(std::unique_ptr<uint8_t[]>& block, F&& layout, bool bRotated, uint32_t nGfxSize) {
  bToaRotated = bRotated ? 1 : 0;
  nGP9001GfxSize[0] = nGfxSize;
  block = EmuBlockMake(layout);
  if (!block) return false;
  nToaLastScanline = 0;
  return true;
}

// Installs the four bus handlers of a board whose byte and word accesses
// share one read and one write body (bWord tells them apart).
template <uint32_t (*Read)(uint32_t, bool), void (*Write)(uint32_t, uint32_t, bool)>
void ToaInstallBus(int (*pResetHook)()) {
  ToaInstallHandlers([](uint32_t a) { return Read(a, false); }, [](uint32_t a) { return Read(a, true); },
                     [](uint32_t a, uint32_t v) { Write(a, v, false); },
                     [](uint32_t a, uint32_t v) { Write(a, v, true); }, pResetHook);
}

// Points the text layer at its graphics and RAM, sets its scroll adjustment
// (ToaTextScrollUnset for the default) and starts it.
void ToaStartText(uint8_t* pGfx, uint8_t* pRam, uint8_t* pSelect, uint8_t* pScroll, int32_t nScroll);

// The YM2151 at nYmClock, and OKIM6295 chip 0 at nOkiRate over the sample ROM.
void ToaStartYmOki(int32_t nYmClock, uint8_t* pSamples, uint32_t nSampleSize, int32_t nOkiRate);

// What a board stops on exit, beyond the palette, the GP9001 engine and the
// 68000 that all of them stop.
struct ToaExitDef {
  int nOkiChips;  // OKIM6295 chips, stopped from the last one down
  bool bYm;       // the YM2151
  bool bText;     // the text layer
  bool bZ80;      // the sound Z80
};

// Stops the parts, forgets the engine pointers and frees the block; 0.
int ToaExitBoard(const ToaExitDef& def, std::unique_ptr<uint8_t[]>& block);

// The end of a board's start: ready to draw, then the board's reset; 0.
int ToaStartDone(uint8_t& bDrawReady, void (*pReset)());

// Points the frame at the sound Z80's ROM and RAM, stores its four handlers
// (null where the board has none) and starts it; the board maps it next.
void ToaZ80Start(uint8_t* pRom, uint8_t* pRam, uint8_t (*pRead)(uint16_t), void (*pWrite)(uint16_t, uint8_t),
                 uint8_t (*pIn)(uint16_t), void (*pOut)(uint16_t, uint8_t));
// A board reset with a sound Z80: the 68000, then the Z80.
void ToaResetWithZ80();
// The 68000's RESET instruction on such a board resets the Z80.
int ToaZ80ResetHook();
// The RESET instruction's hook of a board with nothing to reset.
int ToaNoResetHook();

// A fresh 68000, left open, with the program's nRomSize bytes at 0, work RAM
// at nRamBase (nRamSize bytes) and the 4 KB of palette RAM at nPalBase; the
// board maps the rest, installs its bus and closes it.
void ToaOpen68k(uint8_t* pRom, uint32_t nRomSize, uint8_t* pRam, uint32_t nRamBase, uint32_t nRamSize,
                uint8_t* pPalRam, uint32_t nPalBase);
// Chip 0 on its graphics, VRAM and registers, the offsets (as ToaSetOffsets)
// and the engine started for the one chip.
void ToaStartOneChip(uint8_t* pGfx, uint8_t* pVram, uint8_t* pRegs, int32_t nSpriteX, int32_t nSpriteY, bool bLayerX,
                     int32_t nLag);

// The sound microcontroller of V-Five and Dogyuun, stood in for: its reply
// word (each read flips it with 0x55), the sound buffer at 21E000-21EFFF the
// 68000 writes a byte a word into, and its RAM at 21FC00-21FFFF.
uint32_t ToaMcuReply(uint32_t& nReply, bool bWord);
void ToaMcuBufferWrite(uint8_t* pSndBuf, uint32_t a, uint32_t v);
// Into the open 68000 map: the buffer (read-only) and the RAM.
void ToaMapMcu(uint8_t* pSndBuf, uint8_t* pMcuRam);
