// YM2151 FM sound chip: the module's records, start and stop, and the calls
// that reach one chip. Tables, register writes, rendering and the state area
// live in the files beside this one.
#include "core/sound/ym2151/ym2151.h"

#include <cstring>
#include <new>

#include "core/sound/ym2151/ym2151_internal.h"

YM2151ChipInfo* pYM2151Chips = nullptr;
unsigned nYM2151Chips = 0;
YM2151ChipInfo* pYM2151Cur = nullptr;
int32_t YM2151ChanOut[8];
int32_t nYM2151C1In;
int32_t nYM2151M2In;
int32_t nYM2151C2In;

using namespace ym2151;

int YM2151Init(unsigned nChips, int nClock, unsigned nRate) {
  if (pYM2151Chips) return -1;
  // The count may be stored ahead of the checks because ChipOrNull tests pYM2151Chips first, so
  // calls stay refused while there are no records.
  nYM2151Chips = nChips;
  if (nChips == 0 || nClock <= 0) return 1;
  auto* chips = new (std::nothrow) YM2151ChipInfo[nChips];
  if (!chips) return 1;
  std::memset(static_cast<void*>(chips), 0, sizeof(YM2151ChipInfo) * nChips);
  pYM2151Chips = chips;

  BuildTables();
  for (unsigned i = 0; i < nChips; i++) {
    YM2151ChipInfo& chip = chips[i];
    chip.nClock = static_cast<uint32_t>(nClock);
    chip.nRate = nRate ? nRate : 44100;
    chip.pIrqHandler = nullptr;
    chip.pPortHandler = nullptr;
    // Must come before Reset, whose register writes look up the rate, frequency and noise tables
    // built here.
    BuildChipTables(chip);
    // A 64th of the clock, in units of 1/1024 per output sample. With 3,579,545 Hz and 44,100 Hz:
    // 55,930.39 x 1024 / 44,100 = 1298.7, truncated to 1298.
    chip.nLfoCounterStep = TruncU32(nClock * 0.015625 * 1024.0 / chip.nRate);
    chip.bTimerARunning = 0;
    chip.bTimerBRunning = 0;
    chip.nLfoFraction = 0;
    Reset(chip);
  }
  return 0;
}

// Harmless when nothing is started. The null pointer makes ChipOrNull refuse later calls and lets
// YM2151Init run again.
void YM2151Exit() {
  delete[] pYM2151Chips;
  pYM2151Chips = nullptr;
  pYM2151Cur = nullptr;
}

// Clock, rate, tables and both handlers survive; an installed port handler is called with 0 on the
// way.
int YM2151Reset(int nChip) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  Reset(*chip);
  return 0;
}

int YM2151Write(int nChip, unsigned nRegister, unsigned nData) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  // Write indexes tables with the upper bits of the data, so both values must fit a byte.
  Write(*chip, nRegister & 0xFF, nData & 0xFF);
  return 0;
}

int YM2151ReadStatus(int nChip) {
  const YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return -1;
  return static_cast<int>(chip->nStatus);
}

int YM2151SetIrqHandler(int nChip, void (*pHandler)(int nState)) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  chip->pIrqHandler = pHandler;
  return 0;
}

int YM2151SetPortHandler(int nChip, void (*pHandler)(int nPort, int nValue)) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  chip->pPortHandler = pHandler;
  return 0;
}
