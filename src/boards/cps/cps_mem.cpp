#include "boards/cps/cps_mem.h"

#include <cstring>
#include <memory>

#include "boards/cps/cps_config.h"
#include "boards/cps/cps_sound.h"
#include "boards/cps/cps_video.h"
#include "core/block_layout.h"
#include "core/eeprom.h"
#include "core/emu.h"
#include "cpu/m68000/m68k.h"
#include "cpu/z80/z80.h"

uint8_t* pCpsRam = nullptr;
int32_t nCpsRamSize = 0;
uint8_t* pCpsVideoRam = nullptr;
uint8_t* pCpsWorkRam = nullptr;
uint8_t* pCpsReg = nullptr;
uint8_t* pCpsPalSource = nullptr;
uint8_t* pCpsZRamC0 = nullptr;
uint8_t* pCpsZRamF0 = nullptr;
uint8_t* pCpsRam660 = nullptr;
uint8_t* pCpsRam708 = nullptr;
uint8_t* pCpsFrg = nullptr;
uint8_t* pCpsPrioBuffer = nullptr;
uint8_t* pCpsRegLatch[CpsLatchCount] = {};
uint8_t* pCpsFrgLatch[CpsLatchCount] = {};
int32_t nCpsObjBank = 0;

namespace {

std::unique_ptr<uint8_t[]> ramStore;

constexpr uint32_t kObjWindows[4] = {0x708000, 0x70A000, 0x70C000, 0x70E000};
constexpr uint32_t kObjWindowSize = 0x2000;


// Lays the block out, setting every pointer (to null in a counting pass).
void CpsRamLayout(EmuBlockLayout& l) {
  const auto take = [&l](int32_t size) { return l.Take(static_cast<std::size_t>(size)); };
  const bool cps2 = CpsIsCps2();
  const bool shared = CpsHasSharedSoundRam();
  pCpsVideoRam = take(CpsVideoRamSize);
  pCpsWorkRam = take(CpsWorkRamSize);
  pCpsReg = take(CpsRegSize);
  pCpsPalSource = take(CpsPalSourceSize);
  pCpsZRamC0 = shared ? take(CpsZRamSize) : nullptr;
  pCpsZRamF0 = shared ? take(CpsZRamSize) : nullptr;
  pCpsRam660 = cps2 ? take(CpsRam660Size) : nullptr;
  pCpsRam708 = cps2 ? take(CpsRam708Size) : nullptr;
  pCpsFrg = cps2 ? take(CpsFrgSize) : nullptr;
  pCpsPrioBuffer = cps2 ? take(CpsPrioBufferSize) : nullptr;
  const int latches = cps2 ? CpsLatchCount : 1;
  for (int k = 0; k < CpsLatchCount; ++k) pCpsRegLatch[k] = k < latches ? take(CpsRegSize) : nullptr;
  for (int k = 0; k < CpsLatchCount; ++k) pCpsFrgLatch[k] = k < latches ? take(CpsFrgSize) : nullptr;
}

void ClearPointers() {
  EmuBlockLayout none;
  CpsRamLayout(none);
  for (int k = 0; k < CpsLatchCount; ++k) pCpsRegLatch[k] = pCpsFrgLatch[k] = nullptr;
  pCpsRam = nullptr;
}

// Whole pages only: a region whose length is not a multiple of 1 KB leaves
// its last part page to the handlers, so no page reaches past the region.
void MapRegion(uint8_t* host, uint32_t first, int64_t len, int mode) {
  const int64_t room = 0x1000000 - static_cast<int64_t>(first);
  if (len > room) len = room;
  len &= ~static_cast<int64_t>(M68kPageSize - 1);
  if (!host || len <= 0) return;
  M68kMap(host, first, first + static_cast<uint32_t>(len) - 1, mode);
}

void MapObjBank(int bank) {
  uint8_t* host = pCpsRam708 + (bank ? 0 : 0x8000);
  for (uint32_t w : kObjWindows) M68kMap(host, w, w + kObjWindowSize - 1, M68kMapRam);
}

// The word image of the sound program: byte k of the program goes to host
// byte 2k, 0xFF to 2k + 1, walking down so nothing is overwritten unread.
void SpreadSoundImage() {
  for (int k = 0x7FFF; k >= 0; --k) {
    pCpsSoundImage68k[2 * k] = pCpsSoundImage68k[k];
    pCpsSoundImage68k[2 * k + 1] = 0xFF;
  }
}

}  // namespace

uint16_t CpsRegWord(int r) {
  uint16_t w;
  std::memcpy(&w, pCpsReg + (r & 0xFE), 2);
  return w;
}

void CpsSetRegWord(int r, uint16_t w) { std::memcpy(pCpsReg + (r & 0xFE), &w, 2); }

int CpsMapMemory() {
  EmuBlockLayout count;
  CpsRamLayout(count);
  nCpsRamSize = static_cast<int32_t>(count.Size());
  ramStore = EmuBlockMake(CpsRamLayout);
  if (!ramStore) {
    ClearPointers();
    return 1;
  }
  pCpsRam = ramStore.get();

  if (M68kOpen(0) != 0) {
    CpsRamFree();
    return 1;
  }
  pM68kMap->pResetHook = CpsOnReset68k;

  MapRegion(pCpsProgram, 0, nCpsProgramSize, M68kMapRead);
  if (nCpsOpcodeSize > 0) MapRegion(pCpsOpcodes, 0, nCpsOpcodeSize, M68kMapFetch);
  if (nCpsProgramSize > nCpsOpcodeSize) {
    MapRegion(pCpsProgram + nCpsOpcodeSize, static_cast<uint32_t>(nCpsOpcodeSize), nCpsProgramSize - nCpsOpcodeSize,
              M68kMapFetch);
  }
  // The image needs 64 KB: a sound program of at least 32 KB, twice over.
  if (bCpsQuirkSlammast && pCpsSoundImage68k && nCpsSoundProgramSize >= 0x8000) {
    SpreadSoundImage();
    M68kMap(pCpsSoundImage68k, 0xF00000, 0xF0FFFF, M68kMapRom);
  }
  if (CpsIsCps2()) {
    nCpsObjBank = 0;
    MapObjBank(0);
    M68kMap(pCpsRam660, 0x660000, 0x663FFF, M68kMapRam);
  }
  M68kMap(pCpsVideoRam, 0x900000, 0x92FFFF, M68kMapRam);
  M68kMap(pCpsWorkRam, 0xFF0000, 0xFFFFFF, M68kMapRam);
  M68kClose();
  return 0;
}

int CpsRamFree() {
  ramStore.reset();
  ClearPointers();
  nCpsRamSize = 0;
  return 0;
}

void CpsObjBankSelect(int nBank) {
  if (!CpsIsCps2() || !pCpsRam708) return;
  nBank = nBank ? 1 : 0;
  if (nBank == nCpsObjBank) return;
  nCpsObjBank = nBank;
  MapObjBank(nBank);
}

int CpsOnReset68k() {
  Z80Reset();
  return 0;
}

int CpsScanRam() {
  EmuScanArea(pCpsVideoRam, CpsVideoRamSize, "CpsRam90");
  EmuScanArea(pCpsWorkRam, CpsWorkRamSize, "CpsRamFF");
  EmuScanArea(pCpsReg, CpsRegSize, "CpsReg");
  if (CpsHasSharedSoundRam()) {
    EmuScanArea(pCpsZRamC0, CpsZRamSize, "CpsZRamC0");
    EmuScanArea(pCpsZRamF0, CpsZRamSize, "CpsZRamF0");
  }
  if (CpsIsCps2()) {
    EmuScanArea(pCpsRam708, 0x8000, "CpsRam708");
    EmuScanArea(pCpsFrg, CpsFrgSize, "CpsFrg");
    // Bank 0 and the selector, so a game resumes on the bank it had.
    EmuScanArea(pCpsRam708 + 0x8000, 0x8000, "CpsRam708Bank0");
    EmuScanVar(nCpsObjBank, "nCpsObjBank");
  }
  return 0;
}

void CpsObjBankRemap(int nBankBefore) {
  if (!CpsIsCps2()) return;
  // A stored value other than 0 or 1 means 1.
  const int restored = nCpsObjBank ? 1 : 0;
  nCpsObjBank = nBankBefore;
  if (M68kOpen(0) == 0) {
    nCpsObjBank = restored;
    MapObjBank(restored);
    M68kClose();
  }
}
