// ESP Ra.De.: three tile layers of 8-bit pixels and zoomed sprites.
#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_ymz_board.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {

// Supplies the layout, ROM loading, mapping and timing that the shared YMZ code needs for a board
// with 8-bit graphics. Layout places everything in one block, ReadRoms then fills and converts the
// graphics there, and MapMemory shows the block to the 68000. Redraw uses the 256-colour path, and
// Scan saves the run that Layout measured from pRam onwards.
uint8_t* pRom;
uint8_t* pRam;
std::size_t nRamLen;

constexpr std::size_t kSampleRomLen = 0x400000;

void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x1000000);
  pCaveTileGfx[0] = l.Take(0x800000);
  pCaveTileGfx[1] = l.Take(0x800000);
  pCaveTileGfx[2] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(kSampleRomLen);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  CaveTakeVideoRam(l, 3, 0x10000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  CaveLoadInterleaved(pCaveSpriteGfx, 2, 3);
  CaveLoadInterleaved(pCaveSpriteGfx + 0x800000, 4, 5);
  // Works on the sprite data in place, so it has to follow the loads it converts.
  CaveSpritePairMerge(pCaveSpriteGfx, 0x800000);
  EmuLoadRom(pCaveTileGfx[0], 6, 1);
  EmuLoadRom(pCaveTileGfx[0] + 0x400000, 7, 1);
  CaveSwapNibbles(pCaveTileGfx[0], 0x400000);
  EmuLoadRom(pCaveTileGfx[1], 8, 1);
  EmuLoadRom(pCaveTileGfx[1] + 0x400000, 9, 1);
  CaveSwapNibbles(pCaveTileGfx[1], 0x400000);
  EmuLoadRom(pCaveTileGfx[2], 10, 1);
  CaveSwapNibbles(pCaveTileGfx[2], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 11, 1);
}

// Ends with the palette's base, 0xC00000: the palette is mapped read-only below, so its writes go
// through the handlers. dfeveron.cpp maps its palette as writable RAM and gives 0 here.
constexpr CaveYmzMap kMap = {0x300000, false, 0x800000, false, 0xD00000, 0xE00000, 0x900000, 3, 0xC00000};

void MapMemory() {
  CaveYmzMapMemory(pRom, pRam, 0x100000, 3,
                   {{pCavePaletteRam, 0xC00000, 0xC0FFFF, M68kMapRom}},
                   CaveYmzHandlers<kMap>);
}

// Graphics lengths repeat those in Layout and must change with them.
const CaveYmzBoard kYmz = {Layout, kSampleRomLen, nullptr, 0, ReadRoms, MapMemory,
                           {0, 0, 1, 0x1000000, 3, {{0x800000, 8, 0x4000}, {0x800000, 8, 0x4000}, {0x400000, 8, 0x4000}}},
                           true};

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, EspradeRedraw, CaveYmzReset, CaveYmzRender};

}  // namespace

int EspradeInit() { return CaveYmzInit(kYmz); }

int EspradeExit() { return CaveYmzExit(kYmz); }

int EspradeFrame() { return CavePlainFrame(kBoard); }

int EspradeRedraw() { return CaveRedraw256(); }

int EspradeScan(int nAction, int* pnMin) { return CaveYmzScan(nAction, pnMin, pRam, nRamLen); }
