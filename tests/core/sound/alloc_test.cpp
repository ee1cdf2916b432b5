// Allocation failures of the sample chips' buffers. The test binary's global
// operator new fails on request for large blocks, which only those buffers
// ask for here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "core/sound/qsound/cps_qsound_seams.h"
#include "core/emu.h"
#include "core/sound/okim6295/okim6295.h"
#include "core/sound/qsound/qsound.h"
#include "core/sound/ymz280b/ymz280b.h"

namespace {
bool gFailLarge = false;
constexpr std::size_t kLarge = 64 * 1024;
}  // namespace

void* operator new(std::size_t n) {
  if (gFailLarge && n >= kLarge) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct FailLarge {
  FailLarge() { gFailLarge = true; }
  ~FailLarge() { gFailLarge = false; }
};

TEST(SampleChipAllocation, FailedBuffersFailTheStartOrGiveSilence) {
  std::vector<uint8_t> rom(0x100000, 0x77);
  nEmuSoundRate = 44100;

  // OKIM6295: the start fails when its mix buffer cannot be had.
  pOKIM6295SampleRom = rom.data();
  nOKIM6295SampleRomSize = static_cast<uint32_t>(rom.size());
  {
    FailLarge fail;
    EXPECT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 1);
  }
  EXPECT_EQ(OKIM6295Init(0, 8000, 100.0f, false), 0);
  OKIM6295Exit(0);
  pOKIM6295SampleRom = nullptr;

  // YMZ280B: likewise with its work buffer.
  pYMZ280BSampleRom = rom.data();
  nYMZ280BSampleRomSize = static_cast<uint32_t>(rom.size());
  {
    FailLarge fail;
    EXPECT_EQ(YMZ280BInit(nullptr, 3), 1);
  }
  EXPECT_EQ(YMZ280BInit(nullptr, 3), 0);
  YMZ280BExit();
  pYMZ280BSampleRom = nullptr;

  // QSound: a render whose mix buffer cannot be had writes silence and
  // leaves the channels where they were.
  pCpsQsndSamples = rom.data();
  nCpsQsndSampleSize = static_cast<int32_t>(rom.size());
  nQSoundRate = 44100;
  QSoundReset();
  QSoundExit();
  QSoundWrite(1, 0);
  QSoundWrite(5, 0x8000);
  QSoundWrite(6, 0xFFFF);
  QSoundWrite(128, 288);
  QSoundWrite(2, 0x1000);
  std::vector<int16_t> out(2 * 10000, 123);
  {
    FailLarge fail;
    QSoundRender(out.data(), 10000);
  }
  EXPECT_EQ(out, std::vector<int16_t>(out.size(), 0));
  EXPECT_EQ(QChan[0].nPosition, 0);
  EXPECT_EQ(nQSoundMixLen, -1);
  QSoundRender(out.data(), 10000);
  EXPECT_NE(QChan[0].nPosition, 0);
  QSoundReset();
  nQSoundRate = 0;
  QSoundExit();
  pCpsQsndSamples = nullptr;
  nCpsQsndSampleSize = 0;
}

}  // namespace
