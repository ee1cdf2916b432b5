// DoDonpachi: the YMZ280B board with three tile layers and the form-A
// interrupt causes.
#include <vector>

#include "boards/cave/cave_layers.h"
#include "boards/cave/cave_pal.h"
#include "boards/cave/cave_sprites.h"
#include "boards/cave/cave_config.h"
#include "boards/cave/drivers/cave_files.h"
#include "boards/cave/drivers/cave_ymz_board.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {

uint8_t* pRom;
uint8_t* pRam;
std::size_t nRamLen;

// All the RAM is taken last and in one run, so pRam and nRamLen describe it to CaveYmzScan as a
// single area: 0x10000 bytes of work RAM plus what CaveTakeVideoRam adds. A ROM area taken after
// pRam would end up in the saved state.
void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x1000000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pCaveTileGfx[1] = l.Take(0x400000);
  pCaveTileGfx[2] = l.Take(0x200000);
  pYMZ280BSampleRom = l.Take(0x400000);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  CaveTakeVideoRam(l, 3, 0x10000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  // Images 0 and 1 interleave: the first fills the odd addresses, the second the even ones.
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  for (int i = 0; i < 4; ++i) EmuLoadRom(pCaveSpriteGfx + i * 0x200000, 2 + i, 1);
  // Swapped while still packed: four images 0x200000 apart fill 0x800000 bytes, and unpacking
  // spreads them over the 0x1000000 that Layout took.
  EmuByteSwap(pCaveSpriteGfx, 0x800000);
  CaveUnpackHigh(pCaveSpriteGfx, 0x800000);
  EmuLoadRom(pCaveTileGfx[0], 6, 1);
  CaveUnpackHigh(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pCaveTileGfx[1], 7, 1);
  CaveUnpackHigh(pCaveTileGfx[1], 0x200000);
  std::vector<uint8_t> temp(0x200000);
  EmuLoadRom(temp.data(), 8, 1);
  CaveSwapNibbles(temp.data(), 0x100000);
  std::copy(temp.begin(), temp.end(), pCaveTileGfx[2]);
  EmuLoadRom(pYMZ280BSampleRom, 9, 1);
  EmuLoadRom(pYMZ280BSampleRom + 0x200000, 10, 1);
}

// By CaveYmzMap's field order the sound data and status stand at 0x300003, and layer 2's registers
// at 0x900000 + 2 * 0x100000 = 0xB00000.
constexpr CaveYmzMap kMap = {0x300000, true, 0x800000, true, 0xD00000, 0xE00000, 0x900000, 3, 0xC00000};

// Only two tile windows come from the shared map, as layer 2 brings its own regions. The palette
// is mapped like ROM, so writes go to the handlers, which pass them to the palette store.
void MapMemory() {
  // Layer 2's window shows the same 16 KB four times.
  CaveYmzMapMemory(pRom, pRam, 0x100000, 2,
                   {{pCaveTileRam[2] + 0x2000, 0x700000, 0x703FFF, M68kMapRam},
                    {pCaveTileRam[2] + 0x2000, 0x704000, 0x707FFF, M68kMapRam},
                    {pCaveTileRam[2] + 0x2000, 0x708000, 0x70BFFF, M68kMapRam},
                    {pCaveTileRam[2] + 0x2000, 0x70C000, 0x70FFFF, M68kMapRam},
                    {pCavePaletteRam, 0xC00000, 0xC0FFFF, M68kMapRom}},
                   CaveYmzHandlers<kMap>);
}

// The graphics and sample sizes repeat those in Layout and have to change with them.
const CaveYmzBoard kYmz = {Layout, 0x400000, nullptr, 0, ReadRoms, MapMemory,
                           {-1, 0, 0, 0x1000000, 3, {{0x400000, 8, 0x4000}, {0x400000, 8, 0x4000}, {0x200000, 8, 0x4000}}},
                           true};

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, DdonpachRedraw, CaveYmzReset, CaveYmzRender};

}  // namespace

int DdonpachInit() { return CaveYmzInit(kYmz); }

int DdonpachExit() { return CaveYmzExit(kYmz); }

int DdonpachFrame() { return CavePlainFrame(kBoard); }

int DdonpachRedraw() { return CaveRedraw256(); }

int DdonpachScan(int nAction, int* pnMin) { return CaveYmzScan(nAction, pnMin, pRam, nRamLen); }
