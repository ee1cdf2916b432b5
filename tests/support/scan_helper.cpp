/*
 * Runs a scan with a hook of its own in pEmuAreaHook, which sees each area the scan hands over.
 * The hooks are plain functions, so they share their target and position through the file's
 * globals, set before the passes. Load walks the buffer in the order Save filled it, so a scan
 * must hand over the same areas in the same order both times.
 */
#include "support/scan_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zvtest {
namespace {

ScanMeasure* gMeasure = nullptr;
std::vector<uint8_t>* gOut = nullptr;
const std::vector<uint8_t>* gIn = nullptr;
std::size_t gInPos = 0;
bool gOverrun = false;

int MeasureHook(EmuArea* pa) {
  gMeasure->nBytes += static_cast<std::size_t>(pa->nLen);
  gMeasure->names.emplace_back(pa->szName ? pa->szName : "");
  return 0;
}

int SaveHook(EmuArea* pa) {
  const auto* p = static_cast<const uint8_t*>(pa->pData);
  gOut->insert(gOut->end(), p, p + pa->nLen);
  return 0;
}

int LoadHook(EmuArea* pa) {
  const auto n = static_cast<std::size_t>(pa->nLen);
  // Too little left: the area stays as it was and the scan goes on. With 10 bytes saved, areas of
  // 8 and 4 fail at the second, as 8 + 4 > 10.
  if (gInPos + n > gIn->size()) {
    gOverrun = true;
    return 0;
  }
  std::memcpy(pa->pData, gIn->data() + gInPos, n);
  gInPos += n;
  return 0;
}

template <typename F>
void ForPasses(int passes, F&& f) {
  if (passes & EmuScanNonVolatile) f(EmuScanNonVolatile);
  if (passes & EmuScanVolatile) f(EmuScanVolatile);
}

}  // namespace

ScanMeasure Measure(const ScanFn& scan, int passes) {
  ScanMeasure m;
  gMeasure = &m;
  pEmuAreaHook = MeasureHook;
  ForPasses(passes, [&](int pass) {
    // Reset for each pass, so a pass that stores nothing keeps the value of the one before.
    int nMin = -1;
    scan(pass, &nMin);
    if (nMin != -1) m.nMin = nMin;
  });
  gMeasure = nullptr;
  return m;
}

std::vector<uint8_t> Save(const ScanFn& scan, int passes) {
  std::vector<uint8_t> out;
  gOut = &out;
  pEmuAreaHook = SaveHook;
  // Read here means out of the scanned state, into the buffer.
  ForPasses(passes, [&](int pass) { scan(pass | EmuScanRead, nullptr); });
  gOut = nullptr;
  return out;
}

bool Load(const ScanFn& scan, int passes, const std::vector<uint8_t>& bytes) {
  gIn = &bytes;
  gInPos = 0;
  gOverrun = false;
  pEmuAreaHook = LoadHook;
  ForPasses(passes, [&](int pass) { scan(pass | EmuScanWrite, nullptr); });
  gIn = nullptr;
  EXPECT_FALSE(gOverrun) << "the load pass asked for more bytes than were saved";
  EXPECT_EQ(gInPos, bytes.size()) << "the load pass took fewer bytes than were saved";
  return !gOverrun && gInPos == bytes.size();
}

std::string TestDataDir() {
  if (const char* env = std::getenv("ZV_TESTDATA_DIR"); env && *env && std::filesystem::is_directory(env)) {
    return env;
  }
  if (std::filesystem::is_directory(ZV_TESTDATA_DIR)) return ZV_TESTDATA_DIR;
  return "";
}

}  // namespace zvtest
