#include "interface/shell/rom_scan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_paths.h"
#include "interface/shell/app_start.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/safe_file.h"

std::unique_ptr<int[]> pRomAvailable;
uint8_t bRomListValid = 0;
uint8_t bRomRescan = 0;
uint8_t bRomPathsChanged = 0;

namespace {

// The scan's outcome, decided once: whichever of the worker's completion and
// the user's cancel comes first wins.
enum ScanState : int { ScanIdle, ScanRunning, ScanCompleted, ScanCancelled };

std::atomic<int> nScanState{ScanIdle};
std::atomic<bool> bScanCancel{false};
std::atomic<int> nScanProgress{0};
std::atomic<bool> bScanWorkerDone{false};
std::thread hScanThread;
uint32_t nScanSavedDriver = EmuNoDriver;
// The worker's candidate paths, owned by it until RomScanFinish.
std::array<std::string, RomArchiveSlots> szScanPaths;

std::string Header() { return std::string("Zorvane v") + std::string(szVersionText).substr(0, 20) + " ROMs"; }

bool AllocateArray() {
  if (pRomAvailable) return true;
  pRomAvailable.reset(new (std::nothrow) int[nEmuDriverCount + 1]());
  return pRomAvailable != nullptr;
}

void ScanThread() {
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    if (bScanCancel.load(std::memory_order_acquire)) break;
    nEmuActiveDriver = i;
    const int names = RomBuildArchiveList(szScanPaths);
    int usable = 1;
    if (names > 0) usable = RomCheckSet(1) == 0 ? 1 : 0;
    // A check cut short by a cancel says nothing about the set.
    if (!bScanCancel.load(std::memory_order_acquire)) pRomAvailable[i] = usable;
    RomClearArchiveList();
    for (std::string& s : szScanPaths) std::string().swap(s);
    nScanProgress.store(static_cast<int>(i) + 1, std::memory_order_release);
  }
  if (!bScanCancel.load(std::memory_order_acquire)) {
    int expected = ScanRunning;
    nScanState.compare_exchange_strong(expected, ScanCompleted, std::memory_order_acq_rel);
  }
  bScanWorkerDone.store(true, std::memory_order_release);
}

}  // namespace

std::string RomListPath() { return AppHomePath(std::string("cfg/") + szExeBaseName + ".roms.dat"); }

int RomListInit() {
  if (!AllocateArray()) return 1;
  if (RomListRead() != 0 || bRomRescan) {
    if (!AppRunRomScanDialog() && RomScanStart() == 0) {
      RomScanFinish();
    }
  }
  return 1;
}

void RomListFree() { pRomAvailable.reset(); }

int RomListRead() {
  if (!pRomAvailable) return 1;
  std::FILE* f = std::fopen(RomListPath().c_str(), "rb");
  if (!f) return 1;
  // The file is the one line and nothing else: a line end or anything more
  // after the trailer makes it one this program did not write.
  const std::size_t size = nEmuDriverCount + 64;
  std::string line(size, '\0');
  const std::size_t got = std::fread(line.data(), 1, size, f);
  std::fclose(f);
  if (got >= size) return 1;
  line.resize(got);
  if (line.find('\0') != std::string::npos) return 1;
  return RomListParse(line.c_str());
}

int RomListParse(const char* line) {
  if (!line || !pRomAvailable) return 1;
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  const std::string header = Header();
  if (std::strncmp(p, header.c_str(), header.size()) != 0) return 1;
  p += header.size();

  // The count field: eight characters, " 0x%04X ".
  char field[9] = {};
  for (int k = 0; k < 8; ++k) {
    if (!p[k]) return 1;
    field[k] = p[k];
  }
  char* after = nullptr;
  const unsigned long count = std::strtoul(field, &after, 0);
  // Only blanks may follow the number inside its field.
  for (const char* q = after; q && *q; ++q) {
    if (*q != ' ') return 1;
  }
  if (after == field || count != nEmuDriverCount) return 1;
  p += 8;

  // The entries are taken only from a line that is valid to its end: a
  // refused line leaves the array as it was.
  std::vector<int> available(nEmuDriverCount);
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
    if (p[i] != '*' && p[i] != '-') return 1;
    available[i] = p[i] == '*' ? 1 : 0;
  }
  p += nEmuDriverCount;
  // The trailer ends the line: a longer line is not one this program wrote.
  if (std::strcmp(p, " END") != 0) return 1;
  std::copy(available.begin(), available.end(), pRomAvailable.get());
  bRomListValid = 1;
  return 0;
}

int RomListWrite() {
  if (!pRomAvailable) return 1;
  std::string line = Header();
  char count[32];
  std::snprintf(count, sizeof(count), " 0x%04X ", nEmuDriverCount);
  line += count;
  for (uint32_t i = 0; i < nEmuDriverCount; ++i) line += pRomAvailable[i] ? '*' : '-';
  line += " END";
  return SafeWriteFile(RomListPath(), line);
}

int RomPathsApply(const char* const fields[4]) {
  for (int n = 0; n < AppRomPathCount; ++n) {
    const char* text = fields[n];
    if (!text || !*text) continue;
    if (std::strncmp(text, szAppRomPaths[n], AppRomPathLen - 1) == 0) continue;
    // A typed folder is taken from the folder the program was started from.
    std::snprintf(szAppRomPaths[n], AppRomPathLen, "%s", AppUserPath(text).c_str());
    bRomPathsChanged = 1;
  }
  return bRomPathsChanged;
}

int RomPathsRescanNeeded() {
  if (!bRomPathsChanged) return 0;
  bRomRescan = 1;
  if (!AllocateArray()) return 0;
  RomListRead();
  return 1;
}

void RomPathsClosed() {
  if (!RomPathsRescanNeeded()) return;
  if (!AppRunRomScanDialog() && RomScanStart() == 0) {
    RomScanFinish();
  }
}

int RomScanStart() {
  int expected = ScanIdle;
  if (!AllocateArray() || !nScanState.compare_exchange_strong(expected, ScanRunning)) return 1;
  bAvbOnly = 0;
  nScanSavedDriver = nEmuActiveDriver;
  bScanCancel.store(false);
  bScanWorkerDone.store(false);
  nScanProgress.store(0);
  pRomCheckCancel = &bScanCancel;
  try {
    hScanThread = std::thread(ScanThread);
  } catch (const std::system_error&) {
    nScanState.store(ScanCancelled);
    bScanWorkerDone.store(true);
  }
  return 0;
}

int RomScanProgress() { return nScanProgress.load(std::memory_order_acquire); }

bool RomScanWorkerDone() { return bScanWorkerDone.load(std::memory_order_acquire); }

void RomScanCancel() {
  int expected = ScanRunning;
  if (nScanState.compare_exchange_strong(expected, ScanCancelled, std::memory_order_acq_rel)) {
    bScanCancel.store(true, std::memory_order_release);
  }
}

bool RomScanRunning() { return nScanState.load() != ScanIdle; }

int RomScanFinish() {
  if (!RomScanRunning()) return 1;
  if (hScanThread.joinable()) hScanThread.join();
  pRomCheckCancel = nullptr;
  RomCheckDone();
  RomClearArchiveList();
  for (std::string& s : szScanPaths) std::string().swap(s);
  bRomRescan = 0;
  nEmuActiveDriver = nScanSavedDriver;
  const bool completed = nScanState.load() == ScanCompleted;
  nScanState.store(ScanIdle);
  if (completed) {
    bRomListValid = 1;
    bAvbOnly = 1;
    RomListWrite();
    AppMenuSetChecks();
  } else {
    bRomListValid = 0;
  }
  return 1;
}
