#include "boards/cps/cps_state.h"

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_sound.h"
#include "boards/cps/cps_video.h"
#include "core/eeprom.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"

int CpsScanState(int nAction, int* pnMin) {
  if (!pCpsRam) return 1;
  if (pnMin) *pnMin = CpsStateMinVersion;
  if (CpsHasEeprom()) EEPROMScan(nAction);
  if (CpsIsCps2()) EmuScanArea(pCpsRam660, CpsRam660Size, "CpsRam660");
  if (nAction & EmuScanVolatile) {
    const int rw = nAction & (EmuScanRead | EmuScanWrite);
    const int bank = nCpsObjBank;
    CpsScanRam();
    CpsIoScan(nAction);
    if (CpsHasOkiBoard()) {
      PsndBoardScan(rw);
    } else if (CpsHasSharedSoundRam()) {
      QsndBoardScan(rw);
    }
    M68kScan(rw);
    // What the next frame draws from: the palette copy (CPS2 takes it at
    // the end of the frame before) and the latched object lists.
    EmuScanArea(pCpsPalSource, CpsPalSourceSize, "CpsPalSource");
    CpsObjScan(nAction);
    if (nAction & EmuScanWrite) {
      bCpsRecalcPalette = 1;
      CpsObjBankRemap(bank);
    }
  }
  return 0;
}
