// Uo Poko: one tile layer of 8-bit pixels.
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

constexpr std::size_t kSampleRomLen = 0x200000;
constexpr uint8_t kEeprom[10] = {0x03, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08};

// The RAM areas are taken last, after the ROM regions, so that one pointer and one length describe
// them. nRamLen is the growth of the layout since the mark in `ram`, so it covers pRam's 0x10000
// bytes and whatever CaveTakeVideoRam adds. UopokoScan passes exactly that span, so a new ROM
// region belongs above the mark and new RAM below it.
void Layout(EmuBlockLayout& l) {
  pRom = l.Take(0x100000);
  pCaveSpriteGfx = l.Take(0x800000);
  pCaveTileGfx[0] = l.Take(0x400000);
  pYMZ280BSampleRom = l.Take(kSampleRomLen);
  const std::size_t ram = l.Size();
  pRam = l.Take(0x10000);
  CaveTakeVideoRam(l, 1, 0x10000);
  nRamLen = l.Size() - ram;
}

void ReadRoms() {
  // The two program ROMs interleave with a step of 2: ROM 0 fills the odd bytes and ROM 1 the even
  // ones.
  EmuLoadRom(pRom + 1, 0, 2);
  EmuLoadRom(pRom, 1, 2);
  EmuLoadRom(pCaveSpriteGfx, 2, 1);
  CaveUnpackLow(pCaveSpriteGfx, 0x400000);
  EmuLoadRom(pCaveTileGfx[0], 3, 1);
  CaveSwapNibbles(pCaveTileGfx[0], 0x200000);
  EmuLoadRom(pYMZ280BSampleRom, 4, 1);
}

constexpr CaveYmzMap kMap = {0x300000, false, 0x600000, false, 0x900000, 0xA00000, 0x700000, 1, 0x800000};

void MapMemory() {
  CaveYmzMapMemory(pRom, pRam, 0x100000, 1,
                   {{pCavePaletteRam, 0x800000, 0x80FFFF, M68kMapRom}},
                   CaveYmzHandlers<kMap>);
}

// The sample length here is the same constant Layout allocates with, so the two cannot drift
// apart.
const CaveYmzBoard kYmz = {Layout, kSampleRomLen, kEeprom, sizeof kEeprom, ReadRoms, MapMemory,
                           {-1, 0, 1, 0x800000, 1, {{0x400000, 8, 0x4000}}},
                           true};

const CavePlainBoard kBoard = {278'016, 265'728, 10, true, UopokoRedraw, CaveYmzReset, CaveYmzRender};

}  // namespace

int UopokoInit() { return CaveYmzInit(kYmz); }

int UopokoExit() { return CaveYmzExit(kYmz); }

int UopokoFrame() { return CavePlainFrame(kBoard); }

int UopokoRedraw() { return CaveRedraw256(); }

int UopokoScan(int nAction, int* pnMin) { return CaveYmzScan(nAction, pnMin, pRam, nRamLen); }
