// The state-area scan: the selected driver, its processors and chips hand
// their state areas one by one to pEmuAreaHook, which measures, saves or
// loads them. The core never learns what the hook does with an area.
#include "core/emu.h"

int (*pEmuAreaHook)(EmuArea* pa) = EmuDefaultAreaHook;

int EmuDefaultAreaHook(EmuArea*) { return 1; }

int EmuAreaScan(int nAction, int* pnMin) {
  if (!EmuDrvSelected()) return 1;
  const EmuDriver* d = pEmuDriverList[nEmuActiveDriver];
  if (!d->pAreaScan) return 1;
  return d->pAreaScan(nAction, pnMin);
}

void EmuScanArea(void* pData, int32_t nLen, const char* szName) {
  EmuArea ba{pData, nLen, 0, szName};
  pEmuAreaHook(&ba);
}
