// QSound sample chip. The mixer's arithmetic has the exact widths of a packed
// 16/32-bit implementation: samples scaled to 16 bits, weight products summed
// in pairs into 32 bits, a 14-bit shift with 16-bit saturation, 32-bit
// wrapping accumulators and an 8-bit shift with saturation at the output.
#include "core/sound/qsound/qsound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/sound/aud_mix.h"
#include "core/sound/qsound/cps_qsound_seams.h"
#include "core/emu.h"

QSoundChannel QChan[16];
int32_t nQSoundRate = 0;
int32_t nQSoundMixLen = -1;

namespace {

constexpr uint32_t kBankSize = 0x10000;
// Largest position step: 4096 samples per output sample, far from overflow.
constexpr int32_t kMaxStep = 0x1000000;
// Positions that differ by a multiple of 2^28 read the same sample of the
// 64 KB bank. Past its end a channel whose loop is shorter than one step
// climbs without bound; from kWrapAbove on its position is taken back by
// 2^28, which keeps it above every end limit (and any loop length below it)
// and plays exactly what the unbounded position would.
constexpr int32_t kWrapSpan = 1 << 28;
constexpr int32_t kWrapAbove = 3 * kWrapSpan;

std::vector<int32_t> gMix;  // left, right accumulator per output sample

uint32_t RegionSize() {
  return pCpsQsndSamples && nCpsQsndSampleSize > 0 ? static_cast<uint32_t>(nCpsQsndSampleSize) : 0;
}

// Start of bank n in the region; a bank that does not lie wholly inside the
// region plays from the region's start.
uint32_t BankStart(uint32_t nBank) {
  const uint64_t start = static_cast<uint64_t>(nBank & 0xFF) * kBankSize;
  return start + kBankSize <= RegionSize() ? static_cast<uint32_t>(start) : 0;
}

int32_t StepFor(uint32_t nPitch) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(nPitch) * 24100 / nQSoundRate, 0, kMaxStep));
}

int32_t Saturate16(int32_t v) { return std::clamp(v, -32768, 32767); }

// Reads a sample byte; bytes outside the region read as 0.
int32_t Sample(int64_t j) {
  if (j < 0 || j >= static_cast<int64_t>(RegionSize())) return 0;
  return static_cast<int8_t>(pCpsQsndSamples[j]);
}

}  // namespace

int QSoundReset() {
  std::memset(QChan, 0, sizeof(QChan));
  for (QSoundChannel& c : QChan) c.pBank = 0;
  return 0;
}

int QSoundExit() {
  std::vector<int32_t>().swap(gMix);
  nQSoundMixLen = -1;
  return 0;
}

int QSoundWrite(int nRegister, unsigned nValue) {
  nValue &= 0xFFFF;
  if (nRegister < 0 || nRegister > 143) return 0;
  if (nRegister >= 128) {
    QSoundChannel& c = QChan[nRegister - 128];
    const int32_t p = std::clamp(static_cast<int32_t>(nValue) - 272, 0, 32);
    c.nPanLeft = 40 - p;
    c.nPanRight = p + 8;
    return 0;
  }
  const int k = nRegister >> 3;
  QSoundChannel& c = QChan[k];
  switch (nRegister & 7) {
    case 0: {
      // The bank register of channel k belongs to the next channel.
      QSoundChannel& next = QChan[(k + 1) & 15];
      next.nBank = static_cast<uint16_t>(nValue);
      next.pBank = BankStart(nValue);
      break;
    }
    case 1:
      c.nStart = static_cast<int32_t>(nValue) * 4096;
      break;
    case 2:
      if (nValue == 0) {
        c.bKeyOn = 0;
        break;
      }
      c.nPitch = static_cast<uint16_t>(nValue);
      if (nQSoundRate > 0) c.nStep = StepFor(nValue);
      if (!c.bKeyOn) {
        c.bKeyOn = 1;
        c.bKeyEvent = 1;
        c.nPosition = c.nStart;
      }
      break;
    case 4:
      c.nLoop = static_cast<int32_t>(nValue) * 4096;
      break;
    case 5:
      c.nEnd = static_cast<int32_t>(nValue) * 4096;
      break;
    case 6:
      c.nVolume = static_cast<int32_t>(nValue);
      if (nValue == 0) c.bKeyOn = 0;
      break;
    default:
      break;
  }
  return 0;
}

namespace {

constexpr int kChunk = 256;

// One chunk of a run, gathered: each sample's four bytes and its four weights
// side by side, so that weighing and mixing run as one straight loop.
struct Gathered {
  alignas(16) int8_t nBytes[4 * kChunk];
  alignas(16) int16_t nWeights[4 * kChunk];
};

// Weighs the gathered samples and adds each value times the two volumes into
// the accumulators (32-bit products, wrapping 32-bit sums). The channels'
// volumes fit 16 bits and take the narrower products.
//
// The four samples scaled by 256, weighted, summed in pairs and shifted right
// by 14 equal the weighted sum of the bytes shifted right by 6: no sum here
// comes near 32 bits.
template <typename Volume>
void WeighAndAccumulate(int32_t* pMix, const Gathered& g, int n, Volume nLeftVolume, Volume nRightVolume) {
  const int8_t* x = g.nBytes;
  const int16_t* w = g.nWeights;
  for (int k = 0; k < n; k++) {
    const int32_t sum = x[4 * k] * w[4 * k] + x[4 * k + 1] * w[4 * k + 1] + x[4 * k + 2] * w[4 * k + 2] +
                        x[4 * k + 3] * w[4 * k + 3];
    const int16_t v = static_cast<int16_t>(Saturate16(sum >> 6));
    pMix[2 * k] = static_cast<int32_t>(static_cast<uint32_t>(pMix[2 * k]) + static_cast<uint32_t>(v * nLeftVolume));
    pMix[2 * k + 1] =
        static_cast<int32_t>(static_cast<uint32_t>(pMix[2 * k + 1]) + static_cast<uint32_t>(v * nRightVolume));
  }
}

bool Fits16(int32_t x) { return x >= -32768 && x <= 32767; }

// Mixes n samples from pos on with no end test: the caller has found them all
// below the end limit. With kChecked each sample byte is tested against the
// region (reads outside give 0); without, the caller has found every byte
// the run reads inside it.
template <bool kChecked>
int32_t MixRun(int32_t* pMix, int n, uint32_t nBankStart, int32_t pos, int32_t nLeftVolume, int32_t nRightVolume,
               int32_t nStep) {
  const uint8_t* rom = pCpsQsndSamples;
  Gathered g;
  for (int done = 0; done < n; done += kChunk) {
    const int m = std::min(kChunk, n - done);
    if constexpr (kChecked) {
      for (int k = 0; k < m; k++) {
        const uint32_t i = (static_cast<uint32_t>(pos) >> 12) & 0xFFFF;
        const int64_t j = static_cast<int64_t>(nBankStart) + i - 1;
        for (int t = 0; t < 4; t++) g.nBytes[4 * k + t] = static_cast<int8_t>(Sample(j + t));
        std::memcpy(g.nWeights + 4 * k, &AudCubicTable[pos & 0xFFF], sizeof(AudCubicEntry));
        pos += nStep;
      }
    } else {
      // Positions count from the first byte this chunk reads (sample i - 1).
      const uint32_t i0 = static_cast<uint32_t>(pos) >> 12;
      const uint8_t* base = rom + nBankStart + i0 - 1;
      uint32_t rel = static_cast<uint32_t>(pos) - (i0 << 12);
      for (int k = 0; k < m; k++) {
        std::memcpy(g.nBytes + 4 * k, base + (rel >> 12), 4);
        std::memcpy(g.nWeights + 4 * k, &AudCubicTable[rel & 0xFFF], sizeof(AudCubicEntry));
        rel += static_cast<uint32_t>(nStep);
      }
      pos = static_cast<int32_t>(rel + (i0 << 12));
    }
    if (Fits16(nLeftVolume) && Fits16(nRightVolume)) {
      WeighAndAccumulate<int16_t>(pMix + 2 * done, g, m, static_cast<int16_t>(nLeftVolume),
                                  static_cast<int16_t>(nRightVolume));
    } else {
      WeighAndAccumulate<int32_t>(pMix + 2 * done, g, m, nLeftVolume, nRightVolume);
    }
  }
  return pos;
}

}  // namespace

int QSoundMixChannel(int32_t* pMix, int nCount, uint32_t nBankStart, int32_t nEndLimit, int32_t* pnPosition,
                     int32_t nLeftVolume, int32_t nRightVolume, int32_t nLoop, int32_t nStep) {
  const uint32_t size = RegionSize();
  int32_t pos = *pnPosition;
  int n = 0;
  while (n < nCount) {
    int run;
    if (pos >= nEndLimit) {
      if (nLoop > 4096) {
        pos = (pos - nLoop) & ~0xFFF;
        if (pos >= kWrapAbove) pos -= kWrapSpan;
        run = 1;  // this sample plays whatever the new position
      } else if (nLoop == 0) {
        *pnPosition = 0;
        return 0;
      } else {
        *pnPosition = (pos - 4096) & ~0xFFF;
        return 1;
      }
    } else {
      // The samples up to the end limit form one run.
      run = nCount - n;
      if (nStep > 0) {
        const int64_t left = (static_cast<int64_t>(nEndLimit) - pos + nStep - 1) / nStep;
        if (left < run) run = static_cast<int>(left);
      }
    }
    // Positions within 0 .. 2^28 keep the sample index rising through the
    // run, so its first and last samples bound the bytes it reads.
    const int64_t last = pos + static_cast<int64_t>(run - 1) * nStep;
    const int64_t first = static_cast<int64_t>(nBankStart) + (pos >> 12) - 1;
    const bool inside = pos >= 0 && last < (int64_t{1} << 28) && first >= 0 &&
                        static_cast<int64_t>(nBankStart) + (last >> 12) + 2 < static_cast<int64_t>(size);
    pos = inside ? MixRun<false>(pMix + 2 * n, run, nBankStart, pos, nLeftVolume, nRightVolume, nStep)
                 : MixRun<true>(pMix + 2 * n, run, nBankStart, pos, nLeftVolume, nRightVolume, nStep);
    n += run;
  }
  *pnPosition = pos;
  return 1;
}

void QSoundClipOut(const int32_t* pMix, int16_t* pOut, int nCount) {
  for (int n = 0; n < 2 * nCount; n++) pOut[n] = static_cast<int16_t>(Saturate16(pMix[n] >> 8));
}

// pOut may be null: the channels then advance without output.
int QSoundRender(int16_t* pOut, int nCount) {
  if (nCount <= 0) return 0;
  if (nCount > nQSoundMixLen) {
    // A longer slice replaces the buffer by one of its own size.
    std::vector<int32_t>().swap(gMix);
    nQSoundMixLen = -1;
    if (!AudGrowMix(gMix, 2 * static_cast<std::size_t>(nCount))) {
      if (pOut) std::fill_n(pOut, 2 * static_cast<std::size_t>(nCount), int16_t{0});  // silence, channels untouched
      return 0;
    }
    nQSoundMixLen = nCount;
  }
  if (!pAudCubicTable) AudCubicTableInit();
  int32_t* mix = gMix.data();
  std::fill_n(mix, 2 * static_cast<std::size_t>(nCount), 0);
  for (QSoundChannel& c : QChan) {
    if (!c.bKeyOn) continue;
    const int32_t left = c.nVolume * c.nPanLeft / 640;
    const int32_t right = c.nVolume * c.nPanRight / 640;
    c.bKeyOn = static_cast<uint8_t>(QSoundMixChannel(mix, nCount, c.pBank, c.nEnd - 4096, &c.nPosition, left,
                                                     right, c.nLoop & ~0xFFF, c.nStep));
  }
  if (pOut) QSoundClipOut(mix, pOut, nCount);
  return 0;
}

int QSoundScan(int nAction) {
  EmuScanArea(QChan, static_cast<int32_t>(sizeof(QChan)), "QChan");
  if (!(nAction & EmuScanWrite)) return 0;
  // Restored values are brought into the ranges that register writes give,
  // and what derives from them is rebuilt for the present ROM and rate.
  constexpr int32_t kMaxAddress = 0xFFFF * 4096;
  for (QSoundChannel& c : QChan) {
    c.bKeyOn = c.bKeyOn ? 1 : 0;
    c.nStart = std::clamp(c.nStart, 0, kMaxAddress);
    c.nEnd = std::clamp(c.nEnd, 0, kMaxAddress);
    c.nLoop = std::clamp(c.nLoop, 0, kMaxAddress);
    c.nPosition = std::clamp(c.nPosition, -kMaxAddress - 4096, kWrapAbove + kMaxStep);
    c.nVolume = std::clamp(c.nVolume, 0, 0xFFFF);
    c.nPanLeft = std::clamp(c.nPanLeft, 0, 40);
    c.nPanRight = std::clamp(c.nPanRight, 0, 40);
    c.pBank = BankStart(c.nBank);
    c.nStep = nQSoundRate > 0 ? StepFor(c.nPitch) : std::clamp(c.nStep, 0, kMaxStep);
  }
  return 0;
}
