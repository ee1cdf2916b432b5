// The boards with one YMZ280B on the 68000 bus.
#include "boards/cave/drivers/cave_ymz_board.h"

#include "core/eeprom.h"
#include "cpu/m68000/m68k.h"

#include <vector>

// The RAM pointers are read as the list is built, so the layout must have run first. Window k
// starts at 0x500000 + k * 0x100000 and spans 32 KB: k = 1 gives 0x600000-0x607FFF.
void CaveYmzMapMemory(uint8_t* rom, uint8_t* ram, uint32_t ramAt, int tileWindows,
                      std::initializer_list<CaveRegion> more, const CaveHandlers& handlers) {
  std::vector<CaveRegion> regions = {{rom, 0x000000, 0x0FFFFF, M68kMapRom},
                                     {ram, ramAt, ramAt + 0xFFFF, 7},
                                     {pCaveSpriteRam, 0x400000, 0x40FFFF, M68kMapRam}};
  for (int k = 0; k < tileWindows; ++k) {
    const uint32_t at = 0x500000 + static_cast<uint32_t>(k) * 0x100000;
    regions.push_back({pCaveTileRam[k], at, at + 0x7FFF, 7});
  }
  regions.insert(regions.end(), more.begin(), more.end());
  CaveMainCpuSetUp(regions, handlers);
}

int CaveYmzInit(const CaveYmzBoard& board) {
  bCaveVBlank = 0;
  // The layout gives pReadRoms and pMapMemory the pointers they use, so it comes first; when it
  // fails, nothing below has been started.
  if (!CaveBlockSetUp(board.pLayout)) return 1;
  nYMZ280BSampleRomSize = board.nSampleRomSize;

  EEPROMInit(6, 16);
  if (board.pEepromImage) EEPROMFill(board.pEepromImage, 0, static_cast<int>(board.nEepromImageLen));
  board.pReadRoms();
  board.pMapMemory();
  CaveVideoStart(board.Video);

  YMZ280BInit(CaveSoundIrq, 3);
  // The reset reaches the 68000, the EEPROM and the sound chip, so it waits until all of them are
  // set up.
  CaveYmzReset();
  return 0;
}

int CaveYmzExit(const CaveYmzBoard& board) {
  YMZ280BExit();
  EEPROMExit();
  CaveVideoStop();
  CaveMainStop();
  if (board.bSoundResetOnExit) YMZ280BReset();
  return 0;
}

int CaveYmzScan(int nAction, int* pnMin, uint8_t* pRam, std::size_t nRamLen) {
  if (!CaveBlock()) return 0;
  if (nAction & EmuScanVolatile) {
    CaveScanMain(nAction, pnMin, CaveStateMinVersion, pRam, nRamLen);
    YMZ280BScan();
    CaveScanBoard(nAction, bCaveVBlank, "bVBlank");
  }
  // Outside the volatile branch, so the EEPROM also takes part in a scan that leaves out the RAM.
  EEPROMScan(nAction);
  return 0;
}

void CaveYmzReset() {
  CaveMainCpuReset();
  EEPROMReset();
  YMZ280BReset();
  CaveCausesReset();
}

void CaveYmzRender(int16_t* out, int count) { YMZ280BRender(out, count); }
