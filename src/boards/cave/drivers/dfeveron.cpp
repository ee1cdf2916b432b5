// Dangun Feveron: two tile layers, 16-colour drawing and a work area seen
// through two windows.
#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_ymz_board.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {

// Describes one board to the shared Cave code and leaves the running to it. Init hands kYmz to
// CaveYmzInit, which gets the memory layout, ROM loader and mapping as callbacks; each frame goes
// through CavePlainFrame with the timing and callbacks in kBoard. Layout sets the pointers that
// the loader and the mapping use, so it has to come first, and it leaves nRamLen for the state
// scan.
uint8_t* pRom;
uint8_t* pRam;
uint8_t* pWork;
std::size_t nRamLen;

constexpr uint8_t kEeprom[12] = {0x0C, 0x00, 0x11, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x11};

void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x1000000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pCaveTileGfx[1] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(0x400000);
  // RAM taken from here on counts towards nRamLen, which lets the scan treat these areas as one
  // run starting at pRam; ROM areas must stay above this line.
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  pWork = l.Take(0x1000);
  CaveTakeVideoRam(l, 2, 0x1000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  EmuLoadRom(pCaveSpriteGfx, 2, 1);
  EmuLoadRom(pCaveSpriteGfx + 0x400000, 3, 1);
  CaveUnpackLow(pCaveSpriteGfx, 0x800000);
  EmuLoadRom(pCaveTileGfx[0], 4, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pCaveTileGfx[1], 5, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 6, 1);
}

constexpr CaveYmzMap kMap = {0x300000, false, 0x800000, false, 0xB00000, 0xC00000, 0x900000, 2, 0};

void MapMemory() {
  // A byte written at 0x710C10 is read back at 0x710010, since offset 0x10 of pWork lies behind
  // both.
  CaveYmzMapMemory(pRom, pRam, 0x100000, 2,
                   {{pCavePaletteRam, 0x708000, 0x708FFF, M68kMapRam},
                    // Both windows start at the work area's first byte.
                    {pWork, 0x710000, 0x710BFF, M68kMapRom},
                    {pWork, 0x710C00, 0x710FFF, M68kMapRam}},
                   CaveYmzHandlers<kMap>);
}

const CaveYmzBoard kYmz = {Layout, 0x400000, kEeprom, sizeof kEeprom, ReadRoms, MapMemory,
                           {0, 0, 1, 0x1000000, 2, {{0x400000, 8, 0x4000}, {0x400000, 8, 0x4000}}},
                           false};

const CavePlainBoard kBoard = {284'572, 271'995, 10, true, DfeveronRedraw, CaveYmzReset, CaveYmzRender};

}  // namespace

int DfeveronInit() { return CaveYmzInit(kYmz); }

int DfeveronExit() { return CaveYmzExit(kYmz); }

int DfeveronFrame() { return CavePlainFrame(kBoard); }

int DfeveronRedraw() { return CaveRedraw16(); }

int DfeveronScan(int nAction, int* pnMin) { return CaveYmzScan(nAction, pnMin, pRam, nRamLen); }
