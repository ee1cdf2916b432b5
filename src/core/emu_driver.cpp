// The driver interface: the one door between the front-end and the selected
// driver. Every call acts on the driver whose list index is nEmuActiveDriver;
// a call made while no valid driver is selected fails instead of reading
// outside the list.
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "core/cheat.h"
#include "core/emu.h"
#include "core/frame.h"

// Holds the variables shared with the front-end and forwards its calls to the selected driver's
// function pointers. Active() turns nEmuActiveDriver into a descriptor, and the calls that need a
// driver go through it first. EmuLibInit has to run before a selection can resolve; then come
// EmuDrvInit, the frames, EmuDrvExit and last EmuLibExit. Changing nEmuActiveDriver in between
// redirects the next call at once, as no descriptor is cached.
uint32_t nEmuVersion = 0x29400;
uint32_t nEmuDriverCount = 0;
// As the largest uint32_t, this start value fails the range test in Active() for every possible
// count.
uint32_t nEmuActiveDriver = EmuNoDriver;
uint8_t bForce60Hz = 0;
int32_t nEmuFrameRate = 6000;
uint8_t* pEmuDraw = nullptr;
int32_t nEmuPitch = 0;
int32_t nEmuSoundRate = 0;
int32_t nEmuSoundLen = 0;
int16_t* pEmuSoundOut = nullptr;
int32_t nInterpolation = 1;
uint8_t nEmuLayerMask = 0xFF;
uint8_t nEmuSpriteMask = 0xFF;
uint32_t (*pEmuColourHook)(int r, int g, int b) = EmuDefaultColourHook;
uint32_t nFrameCounter = 0;
uint32_t nFramesRun = 0;
uint32_t nFramesDrawn = 0;
int32_t nVidBytesPerPixel = 0;
int32_t nVidColourDepth = 0;
int32_t nEmuMaxPlayers = 0;

namespace {

// Null when the index is out of range, which covers the time before EmuLibInit while the count is
// 0, and also when the list entry itself is null.
const EmuDriver* Active() {
  if (nEmuActiveDriver >= nEmuDriverCount || !pEmuDriverList) return nullptr;
  return pEmuDriverList[nEmuActiveDriver];
}

// The array order must match the EmuText* indices: 6 is EmuTextParent and picks szParent. The
// index is not checked here; EmuDrvGetText does that.
const char* TextOf(const EmuDriver& d, unsigned index) {
  const char* const texts[] = {d.szShortName, d.szFullName, d.szComment, d.szManufacturer,
                               d.szSystem,    d.szDate,     d.szParent,  d.szBoardRom};
  return texts[index];
}

// Archive names are interned: each distinct name is stored once and stays
// valid for the rest of the program, so a caller may keep the pointer while it
// asks for the next name (the ROM scan thread and the main thread included).
char* InternZipName(const char* base) {
  static std::mutex lock;
  static std::unordered_set<std::string> names;
  std::lock_guard<std::mutex> guard(lock);
  // Growing an unordered_set rehashes but does not move its elements, so pointers handed out
  // earlier stay valid. A repeated name yields the existing element.
  const auto it = names.insert(std::string(base) + ".zip").first;
  // The const is dropped only to fit the char** interface. Callers must not write through the
  // pointer, as the text is the set's key.
  return const_cast<char*>(it->c_str());
}

bool EqualNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b) {
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // signed char can hold.
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  // Equal only if both strings ended together: "cave" against "caves" stops at a terminator and an
  // 's'.
  return *a == *b;
}

// Case-sensitive, first match wins. It reads pEmuDriverList unchecked, so callers must have got a
// driver from Active() first.
const EmuDriver* FindByShortName(const char* name) {
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    const EmuDriver* d = pEmuDriverList[i];
    if (d && d->szShortName && std::strcmp(d->szShortName, name) == 0) return d;
  }
  return nullptr;
}

}  // namespace

int EmuLibInit() {
  nEmuDriverCount = pEmuDriverList ? nEmuDriverListLen : 0;
  return 0;
}

int EmuLibExit() {
  // A count of 0 makes Active() return null, so EmuDrvExit must be called before this or the
  // driver's pExit is not reached.
  nEmuDriverCount = 0;
  return 0;
}

bool EmuDrvSelected() { return Active() != nullptr; }

const char* EmuDrvGetText(unsigned index) {
  const EmuDriver* d = Active();
  if (!d || index > EmuTextBoardRom) return nullptr;
  return TextOf(*d, index);
}

bool EmuDrvIsShortName(const char* name) {
  const EmuDriver* d = Active();
  return d && d->szShortName && name && std::strcmp(d->szShortName, name) == 0;
}

int EmuDrvGetZipName(char** out, int n) {
  const EmuDriver* d = Active();
  if (!d) {
    if (out) *out = nullptr;
    return 1;
  }
  if (d->pGetZipName) return d->pGetZipName(out, static_cast<unsigned>(n));
  return EmuDrvDefaultZipName(out, static_cast<unsigned>(n));
}

// Name n is the set itself at 0, then its ancestors, then the board archive. With one listed
// parent and a board ROM, n = 0, 1 and 2 give the set, the parent and the board.
int EmuDrvDefaultZipName(char** out, unsigned n) {
  if (!out) return 1;
  *out = nullptr;
  const EmuDriver* selected = Active();
  if (!selected) return 1;
  if (n == 0) {
    *out = InternZipName(selected->szShortName);
    return 0;
  }
  const EmuDriver* cur = selected;
  unsigned steps = 0;
  while (steps < n && cur->szParent) {
    const EmuDriver* parent = FindByShortName(cur->szParent);
    // A parent absent from the list ends the walk early, so the board archive moves up into its
    // place.
    if (!parent) break;
    cur = parent;
    ++steps;
  }
  if (steps == n) {
    *out = InternZipName(cur->szShortName);
    return 0;
  }
  if (selected->szBoardRom) {
    *out = InternZipName(selected->szBoardRom);
    return 0;
  }
  return 1;
}

int EmuDrvGetRomInfo(EmuRomInfo* out, int index) {
  const EmuDriver* d = Active();
  if (!d || !d->pGetRomInfo) return 1;
  return d->pGetRomInfo(out, static_cast<unsigned>(index));
}

int EmuDrvGetRomName(char** out, int index, int alias) {
  const EmuDriver* d = Active();
  if (!d || !d->pGetRomName || !out) return 1;
  return d->pGetRomName(out, static_cast<unsigned>(index), alias);
}

int EmuDrvGetInputInfo(EmuInputInfo* out, int index) {
  const EmuDriver* d = Active();
  if (!d || !d->pGetInputInfo) return 1;
  return d->pGetInputInfo(out, static_cast<unsigned>(index));
}

int EmuDrvGetDipInfo(EmuDipInfo* out, int index) {
  const EmuDriver* d = Active();
  if (!d || !d->pGetDipInfo) return 1;
  return d->pGetDipInfo(out, static_cast<unsigned>(index));
}

int EmuDrvGetVisibleSize(int* w, int* h) {
  const EmuDriver* d = Active();
  if (!d) return 1;
  if (w) *w = d->nWidth;
  if (h) *h = d->nHeight;
  return 0;
}

int EmuDrvGetAspect(int* x, int* y) {
  const EmuDriver* d = Active();
  if (!d) return 1;
  if (x) *x = d->nAspectX;
  if (y) *y = d->nAspectY;
  return 0;
}

uint32_t EmuDrvGetHardwareCode() {
  const EmuDriver* d = Active();
  return d ? d->nHardwareCode : 0;
}

uint32_t EmuDrvGetFlags() {
  const EmuDriver* d = Active();
  return d ? d->nFlags : 0;
}

int EmuDrvIsWorking() { return (EmuDrvGetFlags() & EmuFlagWorking) ? 1 : 0; }

int EmuDrvSetFrameRate() {
  // Set ahead of the checks, so a missing driver or bForce60Hz leaves 60.00 Hz and not the
  // previous driver's rate.
  nEmuFrameRate = 6000;
  const EmuDriver* d = Active();
  if (!d) return 1;
  if (bForce60Hz) return 0;
  if (EqualNoCase(d->szSystem, "cave")) {
    nEmuFrameRate = 5801;
  } else if (EqualNoCase(d->szSystem, "neo geo")) {
    nEmuFrameRate = 5965;
  }
  return 0;
}

int EmuDrvInit() {
  const EmuDriver* d = Active();
  if (!d) return 1;
  EmuDrvSetFrameRate();
  CheatClear();
  // A driver without pInit counts as a failed start, whereas EmuDrvExit treats a missing pExit as
  // success.
  const int nRet = d->pInit ? d->pInit() : 1;
  nEmuMaxPlayers = d->nPlayers;
  return nRet;
}

int EmuDrvExit() {
  const EmuDriver* d = Active();
  if (!d) return 1;
  CheatFreeList();
  return d->pExit ? d->pExit() : 0;
}

int EmuDrvFrame() {
  const EmuDriver* d = Active();
  if (!d || !d->pFrame) return 1;
  CheatReapply();
  return d->pFrame();
}

int EmuDrvRedraw() {
  const EmuDriver* d = Active();
  if (!d || !d->pRedraw) return 1;
  return d->pRedraw();
}

int EmuDrvRecalcPalette() {
  const EmuDriver* d = Active();
  if (!d || !d->pbRecalcPalette) return 1;
  *d->pbRecalcPalette = 1;
  return 0;
}

int EmuClearScreen() {
  const EmuDriver* d = Active();
  if (!d || !pEmuDraw || nVidBytesPerPixel <= 0) return 0;
  const bool turned = (d->nFlags & EmuFlagOrientMask) != 0;
  // Either orientation bit swaps the axes: a 384 by 224 driver is then cleared as 384 rows of 224
  // pixels.
  const int32_t rows = turned ? d->nWidth : d->nHeight;
  const int32_t pixels = turned ? d->nHeight : d->nWidth;
  if (rows <= 0 || pixels <= 0) return 0;
  EmuFrameFill(0, pixels, rows);
  return 0;
}

int EmuByteSwap(void* mem, int bytes) {
  auto* p = static_cast<uint8_t*>(mem);
  // With an odd length the last byte stays put: 5 bytes swap as 0-1 and 2-3, leaving byte 4.
  for (int i = 0; i + 1 < bytes; i += 2) std::swap(p[i], p[i + 1]);
  return 0;
}

uint32_t EmuDefaultColourHook(int, int, int) { return 0xFFFFFFFF; }
