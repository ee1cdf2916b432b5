/*
 * Builds and tears down the machine and runs it one frame at a time. The start records each stage
 * it reaches in flags, and the stop reads them to release only those parts. Both frame loops run
 * the 68000 towards cycle targets and keep a total of the cycles done, so a slice that runs long
 * shortens the next. On CPS2, CpsRasterNext picks the next split; CpsRasterSplit then raises its
 * interrupt, latches the registers for the band and re-arms the counters.
 */
#include "boards/cps/cps_run.h"

#include <cstring>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_io.h"
#include "boards/cps/cps_mem.h"
#include "boards/cps/cps_sound.h"
#include "boards/cps/cps_video.h"
#include "core/eeprom.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

int32_t nCpsRaster1Line = 262;
int32_t nCpsRaster2Line = 262;
uint8_t bCpsRaster1Repeat = 0;
uint8_t bCpsRaster2Repeat = 0;
int32_t nCpsRasterNextLine = 0;
int32_t nCpsRasterNextCycle = 0;
int32_t nCpsCyclePos = 0;
int32_t nCpsSplitCount = 0;
int32_t nCpsSplitLine[12] = {};

int (*pCpsM68kRun)(int nCycles) = M68kRun;
void (*pCpsM68kSetIrq)(int nLevel) = M68kSetIrq;

namespace {

constexpr int kLines = 262;
constexpr int kMaxSplits = 10;

// What the start got as far as, so the stop releases only that.
bool bCpuMade = false;
bool bEepromMade = false;
bool bInputsMade = false;
bool bVideoMade = false;
enum class Sound { None, Psnd, Qsnd };
Sound eSound = Sound::None;


int32_t Line(int n) { return static_cast<int32_t>(static_cast<int64_t>(n) * nCpsCyclesPerFrame / kLines); }

void RasterRegistersOff() {
  CpsSetRegWord(0x4E, 0x200);
  CpsSetRegWord(0x50, kLines);
  CpsSetRegWord(0x52, kLines);
}

// Entry k needs an allocated copy: only 0 outside CPS2, 0 to 10 on it.
void LatchRegisters(int k) {
  std::memcpy(pCpsRegLatch[k], pCpsReg, CpsRegSize);
  if (pCpsFrg && pCpsFrgLatch[k]) std::memcpy(pCpsFrgLatch[k], pCpsFrg, CpsFrgSize);
}

// Copies n bytes at d of the palette the game keeps in video RAM, when the
// first `need` bytes from its base lie inside video RAM.
void PaletteCopy(int d, int n, int need) {
  // The register holds the base in units of 256 bytes, and the mask aligns it to 0x800: 0x9003
  // gives 0x900000. A refused copy leaves the previous colours in place.
  const uint32_t p = static_cast<uint32_t>(CpsRegWord(0x0A) & 0xFFF8) << 8;
  if (p < 0x900000 || p + static_cast<uint32_t>(need) > 0x930000 || d + n > need) return;
  std::memcpy(pCpsPalSource + d, pCpsVideoRam + (p - 0x900000) + d, static_cast<std::size_t>(n));
}

// Opens and closes the 68000 itself, so the frame loops call it before their own M68kOpen.
void FrameReset() {
  EEPROMReset();
  M68kOpen(0);
  M68kReset();
  M68kClose();
  Z80Reset();
  if (CpsIsCps2()) RasterRegistersOff();
  M68kOpen(0);
  CpsObjBankSelect(0);
  M68kClose();
}

void ArmCounter(uint16_t w, uint8_t& repeat, int32_t& line) {
  if (w & 0x8000) repeat = 1;
  if (repeat || (CpsRegWord(0x4E) & 0x200) == 0) line = w & 0x1FF;
}

// Runs for both counters at each split. A repeating one moves only when it was the one due, 64 to
// 96; a single one is switched off once the split line reaches it.
void Rearm(int32_t l, uint8_t repeat, int32_t& line) {
  if (repeat) {
    if (l == line) line = l + 32;
  } else if (l >= line) {
    line = kLines;
  }
}

}  // namespace

int CpsEngineStart() {
  bCpsQuirkGigawing = bCpsQuirkGigawingPal = (EmuDrvIsShortName("gigawing") || EmuDrvIsShortName("gwingj")) ? 1 : 0;
  if (M68kInit(1) != 0) return 1;
  bCpuMade = true;
  if (CpsMapMemory() != 0 || CpsIoConnect() != 0) return 1;
  // Stays -1 on a board without an EEPROM, which counts neither as made nor as failed.
  int eeprom = -1;
  if (CpsIsCps2() || bCpsEepromPort) {
    eeprom = EEPROMInit(6, 16);
  } else if (bCpsQsndBoard) {
    eeprom = EEPROMInit(7, 8);
  }
  if (eeprom == 0) bEepromMade = true;
  if (eeprom > 0) return 1;
  CpsInputStart();
  bInputsMade = true;
  // Set before the allocations, so the stop still frees the palette when only CpsObjAlloc fails.
  // eSound is likewise set ahead of the board's start.
  bVideoMade = true;
  if (CpsPalAlloc() != 0 || CpsObjAlloc() != 0) return 1;
  if (CpsHasOkiBoard()) {
    eSound = Sound::Psnd;
    if (PsndBoardStart() != 0) return 1;
  } else {
    eSound = Sound::Qsnd;
    if (QsndBoardStart() != 0) return 1;
  }
  EEPROMReset();
  M68kOpen(0);
  // The 68000 takes its stack pointer and start address from address 0, so the program must be
  // loaded and mapped by now.
  M68kReset();
  M68kClose();
  Z80Reset();
  if (CpsIsCps2()) RasterRegistersOff();
  M68kOpen(0);
  CpsObjBankSelect(0);
  M68kClose();
  CpsDrawSelect();
  return 0;
}

int CpsEngineStop() {
  if (bEepromMade) EEPROMExit();
  bEepromMade = false;
  if (eSound == Sound::Psnd) PsndBoardStop();
  if (eSound == Sound::Qsnd) QsndBoardStop();
  eSound = Sound::None;
  if (bVideoMade) {
    CpsObjFree();
    CpsPalFree();
  }
  bVideoMade = false;
  // Points into the RAM block, so it is only dropped here; CpsRamFree releases the memory.
  pCpsPrioBuffer = nullptr;
  if (bInputsMade) CpsInputStop();
  bInputsMade = false;
  CpsRamFree();
  if (bCpuMade) M68kExit();
  bCpuMade = false;
  return 0;
}

int CpsFrameCps1() {
  if (!pCpsRam) return 0;
  if (nCpsResetInput) FrameReset();
  CpsInputMake();
  const int32_t v = Line(236);
  PaletteCopy(0, 0x1000, 0x1000);
  if (pCpsStars) {
    PaletteCopy(0x1000, 0x100, 0x1500);
    PaletteCopy(0x1400, 0x100, 0x1500);
  }
  if (!bCpsQuirkSf2Hack) CpsObjLatch();

  M68kOpen(0);
  int32_t done = 0;
  for (int i = 0; i < 4; ++i) {
    // Targets are quarters of v, less what has run. With v at 1000, a first slice of 254 cycles
    // leaves 246 for the second.
    done += pCpsM68kRun(((v * (i + 1)) >> 2) - done);
    if (bCpsQsndBoard) {
      QsndBoardRun(256 * i, 256 * (i + 1));
    } else {
      PsndBoardRun(256 * i, 256 * (i + 1));
    }
  }
  LatchRegisters(0);
  if (bCpsQuirkSf2Hack) CpsObjLatch();
  if (pEmuDraw) CpsDrawFrame();
  pCpsM68kSetIrq(2);
  pCpsM68kRun(nCpsCyclesPerFrame - v);
  M68kClose();
  return 0;
}

void CpsRasterNext() {
  int32_t l = kLines;
  if (nCpsRaster1Line < l) l = nCpsRaster1Line;
  if (nCpsRaster2Line < l) l = nCpsRaster2Line;
  // With no counter due, the cycle lies beyond every target in the frame, which ends the split
  // loop in CpsFrameCps2.
  if (l > kLines - 1) {
    nCpsRasterNextCycle = nCpsCyclesPerFrame + 1;
    return;
  }
  nCpsRasterNextLine = l;
  nCpsRasterNextCycle = Line(l) + 1;
}

void CpsRasterSplit(int32_t* pnTotal) {
  const int32_t l = nCpsRasterNextLine;
  // A split from screen line 1 on opens a new band; one at or above screen
  // line 0 takes the place of the band already open.
  if (l > 12) {
    nCpsSplitCount += 1;
    nCpsSplitLine[nCpsSplitCount] = l - 12;
  }
  // The interrupt handler gets about one line to write new registers before they are latched
  // below, so the band shows its changes.
  pCpsM68kSetIrq(4);
  const int32_t n = nCpsCyclesPerFrame / kLines;
  nCpsCyclePos += n;
  *pnTotal += pCpsM68kRun(n);

  const int k = nCpsSplitCount;
  if (nCpsSplitLine[k] > 223) {
    // Below the picture: no band.
    nCpsSplitLine[k] = 0;
    if (k > 0) nCpsSplitCount -= 1;
  } else {
    LatchRegisters(k);
  }
  Rearm(l, bCpsRaster1Repeat, nCpsRaster1Line);
  Rearm(l, bCpsRaster2Repeat, nCpsRaster2Line);
  CpsRasterNext();
  if (nCpsRasterNextCycle < nCpsCyclePos) nCpsRasterNextCycle = nCpsCyclePos + 1;
}

int CpsFrameCps2() {
  if (!pCpsRam) return 0;
  if (nCpsResetInput) FrameReset();
  CpsInputMake();

  int32_t total = 0;
  nCpsSplitCount = 0;
  const int32_t v = Line(236);
  std::memset(nCpsSplitLine, 0, sizeof nCpsSplitLine);

  // ArmCounter only switches counters on, so both start each frame switched off.
  bCpsRaster1Repeat = bCpsRaster2Repeat = 0;
  nCpsRaster1Line = nCpsRaster2Line = kLines;
  ArmCounter(CpsRegWord(0x50), bCpsRaster1Repeat, nCpsRaster1Line);
  ArmCounter(CpsRegWord(0x52), bCpsRaster2Repeat, nCpsRaster2Line);

  CpsRasterNext();
  M68kOpen(0);
  if (bCpsQuirkGigawing) {
    PaletteCopy(0, 0x400, 0x1000);
    CpsObjLatch();
  }

  const int32_t t12 = Line(12);
  if (nCpsRasterNextCycle < t12) {
    nCpsCyclePos = nCpsRasterNextCycle;
    total += pCpsM68kRun(nCpsRasterNextCycle - total);
    CpsRasterSplit(&total);
  }
  nCpsCyclePos = t12;
  if (total < t12) total += pCpsM68kRun(t12 - total);
  LatchRegisters(0);
  if (!bCpsQuirkGigawing) CpsObjLatch();

  for (int i = 0; i < 3; ++i) {
    const int32_t target = (v * (i + 1)) >> 2;
    // The limit keeps the split index within the eleven register copies, 0 to 10.
    while (target > nCpsRasterNextCycle && nCpsSplitCount < kMaxSplits) {
      nCpsCyclePos = nCpsRasterNextCycle;
      total += pCpsM68kRun(nCpsRasterNextCycle - total);
      CpsRasterSplit(&total);
    }
    nCpsCyclePos = target;
    total += pCpsM68kRun(target - total);
    QsndBoardRun(256 * i, 256 * (i + 1));
  }
  if (pEmuDraw) CpsDrawFrame();

  const int32_t t250 = Line(250);
  nCpsCyclePos = t250;
  total += pCpsM68kRun(t250 - total);
  // Copied after drawing, so these colours serve the next picture. With bCpsQuirkGigawing the
  // first 0x400 bytes were taken at the start of the frame instead.
  if (!bCpsQuirkGigawing) PaletteCopy(0, 0x400, 0x1000);
  PaletteCopy(0x400, 0xC00, 0x1000);

  pCpsM68kSetIrq(2);
  nCpsCyclePos = nCpsCyclesPerFrame;
  total += pCpsM68kRun(nCpsCyclesPerFrame - total);
  QsndBoardRun(768, 1024);
  M68kClose();
  return 0;
}
