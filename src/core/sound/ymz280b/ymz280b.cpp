// YMZ280B ADPCM chip: register file, key on/off and loops, the end-of-sample
// interrupt, Yamaha ADPCM decoding and resampling of eight channels to the
// output rate (linear, or 4-point through AudCubicTable).
#include "core/sound/ymz280b/ymz280b.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/sound/aud_mix.h"
#include "core/emu.h"

uint8_t* pYMZ280BSampleRom = nullptr;
uint32_t nYMZ280BSampleRomSize = 0;
int32_t nYMZ280BStatus = 0;
int32_t nYMZ280BRegister = 0;
uint8_t bYMZ280BEnable = 0;
uint8_t bYMZ280BIRQEnable = 0;
int32_t nYMZ280BIRQMask = 0;
int32_t nYMZ280BIRQStatus = 0;
YMZ280BChannel YMZ280BChannelInfo[8];
int32_t nYMZ280BOutputMode = 0;
void (*pYMZ280BIrqCallback)(int nState) = nullptr;
int32_t YMZ280BDeltaTable[16];
const int32_t YMZ280BStepScale[8] = {230, 230, 230, 230, 307, 409, 512, 614};

namespace {

constexpr int kChannels = 8;
constexpr int kHistoryLen = 256;
// Largest step: 256 nibbles per output sample, far from overflow.
constexpr int32_t kMaxStep = 256 * 0x10000;

std::vector<int32_t> gWork;  // left, right mix per output sample
std::array<int32_t, kHistoryLen> gHistory[kChannels];
static_assert(sizeof(gHistory) == 8192, "the histories are an 8 KB state area");

void EvaluateIrq() {
  const int32_t line = (bYMZ280BIRQEnable && (nYMZ280BStatus & nYMZ280BIRQMask)) ? 1 : 0;
  if (line == nYMZ280BIRQStatus) return;
  nYMZ280BIRQStatus = line;
  if (pYMZ280BIrqCallback) pYMZ280BIrqCallback(line);
}

bool GrowWork(int nCount) { return AudGrowMix(gWork, 2 * static_cast<std::size_t>(nCount)); }

void SetVolumes(YMZ280BChannel& c) {
  if (c.nPan < 8) {
    c.nLeftVolume = c.nLevel;
    c.nRightVolume = c.nLevel * c.nPan / 8;
  } else if (c.nPan == 8) {
    c.nLeftVolume = c.nRightVolume = c.nLevel;
  } else {
    c.nLeftVolume = c.nLevel * (15 - c.nPan) / 8;
    c.nRightVolume = c.nLevel;
  }
}

void SetAddressByte(uint32_t& nAddress, int nShift, unsigned nValue) {
  nAddress = (nAddress & ~(0xFFu << nShift)) | (nValue << nShift);
}

void KeyOn(int j, unsigned nValue) {
  YMZ280BChannel& c = YMZ280BChannelInfo[j];
  c.nFrequency = (c.nFrequency & 0xFF) | ((nValue & 1) << 8);
  c.nMode = (nValue >> 5) & 3;
  c.bLoop = (nValue >> 4) & 1;
  if (!(nValue & 0x80)) {
    if (!c.bLoop) c.bPlaying = 0;  // with the loop flag it plays on to its end
    c.bKeyOn = 0;
    return;
  }
  // 16934400 Hz x 2 / 3 per frequency step, in 64 bits.
  c.nStep = nEmuSoundRate > 0
                ? static_cast<int32_t>(std::min<int64_t>(int64_t{11289600} * (c.nFrequency + 1) / nEmuSoundRate, kMaxStep))
                : 0;
  if (c.bKeyOn) return;  // a pitch change without a restart
  c.bPlaying = 1;
  c.bKeyOn = 1;
  c.nAddress = c.nStartAddress;
  c.nPosition = 0;
  c.nStepSize = 127;
  c.nSignal = 0;
  if (nInterpolation >= 3) {
    std::fill_n(gHistory[j].begin(), 4, 0);
    c.nHistoryIndex = 4;
  } else {
    c.nPrevSample = 0;
    c.nCurSample = 0;
  }
}

// Decodes the nibble at the channel's address; the caller advances it.
[[gnu::always_inline]] inline void DecodeNibble(YMZ280BChannel& c, const uint8_t* rom, uint32_t size) {
  const uint32_t byte = c.nAddress >> 1;
  if (byte >= size) {
    c.nSignal = 0;  // past the sample ROM: silence
    return;
  }
  const uint8_t b = rom[byte];
  const int32_t nibble = (c.nAddress & 1) ? (b & 15) : (b >> 4);
  c.nSignal = std::clamp(c.nSignal + YMZ280BDeltaTable[nibble] * c.nStepSize / 8, -32768, 32767);
  c.nStepSize = std::clamp(YMZ280BStepScale[nibble & 7] * c.nStepSize / 256, 127, 24576);
}

constexpr int kRunNibbles = 2048;  // most nibbles one fast run decodes

// One channel's decoder state, held in registers through a run.
struct Decoder {
  uint32_t address;
  int32_t signal;
  // Step sizes stay within 0..24576, so their products with the scales are
  // never negative and the divisions by 256 are shifts.
  uint32_t stepSize;
  int32_t loopSignal;
  uint32_t loopStepSize;
  uint32_t loopStart, loopEnd;

  explicit Decoder(const YMZ280BChannel& c)
      : address(c.nAddress),
        signal(c.nSignal),
        stepSize(static_cast<uint32_t>(c.nStepSize)),
        loopSignal(c.nLoopSignal),
        loopStepSize(static_cast<uint32_t>(c.nLoopStepSize)),
        loopStart(c.nLoopStartAddress),
        loopEnd(c.nLoopEndAddress) {}

  template <bool kLoop>
  void Store(YMZ280BChannel& c) const {
    c.nAddress = address;
    c.nSignal = signal;
    c.nStepSize = static_cast<int32_t>(stepSize);
    if constexpr (kLoop) {
      c.nLoopSignal = loopSignal;
      c.nLoopStepSize = static_cast<int32_t>(loopStepSize);
    }
  }

  // The next nibble's signal, taking the loop back (looping renderer) as the
  // sample by sample path does.
  template <bool kLoop>
  [[gnu::always_inline]] inline int16_t Next(const uint8_t* rom, uint32_t size) {
    if constexpr (kLoop) {
      if (address >= loopEnd) {
        stepSize = loopStepSize;
        signal = loopSignal;
        address = loopStart;
      } else if (address == loopStart) {
        loopStepSize = stepSize;
        loopSignal = signal;
      }
    }
    const uint32_t byte = address >> 1;
    if (byte < size) {
      const uint8_t b = rom[byte];
      const uint32_t nibble = (b >> ((~address & 1) << 2)) & 15;  // high nibble first
      signal = std::clamp(signal + YMZ280BDeltaTable[nibble] * static_cast<int32_t>(stepSize) / 8, -32768, 32767);
      stepSize = std::clamp((static_cast<uint32_t>(YMZ280BStepScale[nibble & 7]) * stepSize) >> 8, 127u, 24576u);
    } else {
      signal = 0;  // past the sample ROM: silence
    }
    address++;
    return static_cast<int16_t>(signal);
  }

  // Decodes n nibbles inside the ROM with no loop address among them.
  void Straight(int16_t* out, int n, const uint8_t* rom) {
    for (int i = 0; i < n; i++) {
      const uint32_t nibble = (rom[address >> 1] >> ((~address & 1) << 2)) & 15;
      signal = std::clamp(signal + YMZ280BDeltaTable[nibble] * static_cast<int32_t>(stepSize) / 8, -32768, 32767);
      stepSize = std::clamp((static_cast<uint32_t>(YMZ280BStepScale[nibble & 7]) * stepSize) >> 8, 127u, 24576u);
      address++;
      out[i] = static_cast<int16_t>(signal);
    }
  }
};

// Decodes count nibbles from the channel's address on into out[0 .. count).
// A plain renderer's caller has found all count nibbles before the end.
// Each nibble that meets a loop address or lies past the ROM goes through
// Next; the stretches between them decode without those tests.
template <bool kLoop>
void DecodeRun(YMZ280BChannel& c, int16_t* out, int count, const uint8_t* rom, uint32_t size) {
  Decoder d(c);
  const uint64_t romNibbles = 2 * static_cast<uint64_t>(size);
  int i = 0;
  while (i < count) {
    out[i++] = d.Next<kLoop>(rom, size);
    // The nibbles from here on that meet no loop address and lie in the ROM.
    uint64_t clear = static_cast<uint64_t>(count - i);
    if constexpr (kLoop) {
      const uint32_t a = d.address;
      clear = std::min<uint64_t>(clear, a < d.loopEnd ? d.loopEnd - a : 0);
      if (d.loopStart >= a) clear = std::min<uint64_t>(clear, d.loopStart - a);
    }
    clear = std::min<uint64_t>(clear, d.address < romNibbles ? romNibbles - d.address : 0);
    d.Straight(out + i, static_cast<int>(clear), rom);
    i += static_cast<int>(clear);
  }
  d.Store<kLoop>(c);
}

// Plans a run of up to nCount samples from the channel's state: m samples
// taking nibbles nibbles, every one of them decoded (none past a plain
// sample's end, at most kRunNibbles). False when not even one sample fits.
template <bool kLoop>
bool PlanRun(const YMZ280BChannel& c, int nCount, int& m, int& nibbles) {
  int64_t cap = kRunNibbles;
  if constexpr (!kLoop) cap = std::min<int64_t>(cap, c.nAddress < c.nEndAddress ? c.nEndAddress - c.nAddress : 0);
  // Positions stay within 0 .. 0xFFFF + kMaxStep, steps within 0 .. kMaxStep.
  const int64_t start = c.nPosition;
  const int64_t step = c.nStep;
  if ((start >> 16) > cap) return false;
  int64_t count = nCount;
  if (step > 0) count = std::min<int64_t>(count, (cap * 0x10000 + 0xFFFF - start) / step + 1);
  m = static_cast<int>(count);
  nibbles = static_cast<int>((start + (count - 1) * step) >> 16);
  return true;
}

constexpr int kGatherChunk = 256;

// The 4-point samples of a run: the four newest values and the weights for
// output sample n sit at 4n, as straight arrays for the weighing loop.
struct CubicGather {
  alignas(16) int16_t nValues[4 * kGatherChunk];
  alignas(16) int16_t nWeights[4 * kGatherChunk];
};

// The linear samples of a run: previous and current value per output sample.
struct LinearGather {
  alignas(16) int16_t nPrev[kGatherChunk];
  alignas(16) int16_t nCur[kGatherChunk];
};

// s x volume / 256, rounded toward zero, for |s| < 2^16 and volumes 0..255:
// the product lies below 2^24, so the float product, its scaling by a power
// of two and the truncating conversion are all exact.
inline int32_t Scale(int32_t s, float volume) {
  return static_cast<int32_t>(static_cast<float>(s) * volume * (1.0f / 256));
}

// Renders up to nCount samples of a run in which every nibble step decodes:
// first the run's nibbles in one go, then the samples from them. Returns how
// many samples it rendered; 0 when the next sample would reach a plain
// sample's end, which the sample by sample path then takes.
//
// Output sample n has taken K(n) = (start + n x step) >> 16 of the run's
// nibbles, so its values are found from K(n) alone: the newest four for
// 4-point, and for linear (while no sample takes more than one nibble) the
// K(n)-th and the one before it.
template <bool kLoop, bool kCubic>
int FastRun(YMZ280BChannel& c, std::array<int32_t, kHistoryLen>& h, int32_t* pMix, int nCount, const uint8_t* rom,
            uint32_t size) {
  int m = 0, nibbles = 0;
  if (!PlanRun<kLoop>(c, nCount, m, nibbles)) return 0;
  const int64_t start = c.nPosition;
  const int64_t step = c.nStep;

  // v[1 ..] are the run's nibbles; v[-3 .. 0] the four newest values before
  // the run (4-point), or v[-1] and v[0] the previous and current sample.
  int16_t buffer[kRunNibbles + 8];
  int16_t* const v = buffer + 4;
  int32_t index = c.nHistoryIndex;
  if constexpr (kCubic) {
    for (int t = 0; t < 4; t++) v[t - 3] = static_cast<int16_t>(h[static_cast<std::size_t>(index - 4 + t)]);
  } else {
    v[-1] = static_cast<int16_t>(c.nPrevSample);
    v[0] = static_cast<int16_t>(c.nCurSample);
  }
  DecodeRun<kLoop>(c, v + 1, nibbles, rom, size);

  // Every position of the run, start + n x step, lies below 2^28.
  const uint32_t first = static_cast<uint32_t>(start);
  const uint32_t inc = static_cast<uint32_t>(step);
  const int32_t left = c.nLeftVolume, right = c.nRightVolume;
  const float fLeft = static_cast<float>(left), fRight = static_cast<float>(right);
  if constexpr (kCubic) {
    // The history the sample by sample path keeps, entry for entry.
    if (step <= 0x10000 && start < 0x20000 && index <= 240) {
      // One nibble a sample at most: each push is followed by the test the
      // sample makes before its output.
      for (int i = 1; i <= nibbles;) {
        const int take = std::min(nibbles + 1 - i, 241 - index);
        std::copy(v + i, v + i + take, h.begin() + index);
        i += take;
        index += take;
        if (index > 240) {
          std::copy(h.begin() + index - 4, h.begin() + index, h.begin());
          index = 4;
        }
      }
    } else {
      uint32_t pos = first;
      int k = 0;
      for (int n = 0; n < m; n++) {
        const int adv = static_cast<int>(pos >> 16);
        pos &= 0xFFFF;
        for (int a = 0; a < adv; a++) {
          if (index >= kHistoryLen) {
            std::copy(h.end() - 4, h.end(), h.begin());
            index = 4;
          }
          h[static_cast<std::size_t>(index++)] = v[++k];
        }
        if (index > 240) {
          std::copy(h.begin() + index - 4, h.begin() + index, h.begin());
          index = 4;
        }
        pos += inc;
      }
    }
    c.nHistoryIndex = index;

    CubicGather g;
    for (int done = 0; done < m; done += kGatherChunk) {
      const int chunk = std::min(kGatherChunk, m - done);
      uint32_t q = first + static_cast<uint32_t>(done) * inc;
      for (int n = 0; n < chunk; n++) {
        std::memcpy(g.nValues + 4 * n, v + (q >> 16) - 3, 4 * sizeof(int16_t));
        std::memcpy(g.nWeights + 4 * n, &AudCubicTable[(q & 0xFFFF) >> 4], sizeof(AudCubicEntry));
        q += inc;
      }
      int32_t* mix = pMix + 2 * done;
      const int16_t* x = g.nValues;
      const int16_t* w = g.nWeights;
      for (int n = 0; n < chunk; n++) {
        const int32_t s =
            (w[4 * n] * x[4 * n] + w[4 * n + 1] * x[4 * n + 1] + w[4 * n + 2] * x[4 * n + 2] + w[4 * n + 3] * x[4 * n + 3]) /
            16384;
        mix[2 * n] += Scale(s, fLeft);
        mix[2 * n + 1] += Scale(s, fRight);
      }
    }
  } else if (step <= 0x10000 && start < 0x20000) {
    // No sample takes more than one nibble: the previous sample is the
    // nibble before the current one.
    LinearGather g;
    for (int done = 0; done < m; done += kGatherChunk) {
      const int chunk = std::min(kGatherChunk, m - done);
      const uint32_t q0 = first + static_cast<uint32_t>(done) * inc;
      uint32_t q = q0;
      for (int n = 0; n < chunk; n++) {
        const int16_t* at = v + (q >> 16);
        g.nPrev[n] = at[-1];
        g.nCur[n] = at[0];
        q += inc;
      }
      int32_t* mix = pMix + 2 * done;
      for (int n = 0; n < chunk; n++) {
        const int32_t prev = g.nPrev[n], cur = g.nCur[n];
        const int32_t f = static_cast<int32_t>(((q0 + static_cast<uint32_t>(n) * inc) & 0xFFFF) >> 1);
        // Both samples lie in 16 bits and f below 0x8000, so the product
        // stays inside 32 bits.
        const int32_t s = prev + (cur - prev) * f / 32768;
        mix[2 * n] += Scale(s, fLeft);
        mix[2 * n + 1] += Scale(s, fRight);
      }
    }
    const int32_t last = static_cast<int32_t>((first + static_cast<uint32_t>(m - 1) * inc) >> 16);
    c.nPrevSample = v[last - 1];
    c.nCurSample = v[last];
  } else {
    uint32_t pos = first;
    int32_t prev = c.nPrevSample, cur = c.nCurSample;
    int k = 0;  // nibbles taken so far
    for (int n = 0; n < m; n++) {
      const uint32_t adv = pos >> 16;
      pos &= 0xFFFF;
      k += static_cast<int>(adv);
      // A sample that stepped takes the newest nibble; the one before it
      // becomes the previous sample.
      const int32_t moved = -static_cast<int32_t>(adv != 0);  // all ones when it stepped
      prev = (cur & moved) | (prev & ~moved);
      cur = (v[k] & moved) | (cur & ~moved);
      // Both samples lie in 16 bits and the position below 0x10000 here, so
      // the product stays inside 32 bits.
      const int32_t s = prev + (cur - prev) * static_cast<int32_t>(pos >> 1) / 32768;
      pMix[2 * n] += s * left / 256;
      pMix[2 * n + 1] += s * right / 256;
      pos += inc;
    }
    c.nPrevSample = prev;
    c.nCurSample = cur;
  }
  c.nPosition = static_cast<int32_t>(((first + static_cast<uint32_t>(m - 1) * inc) & 0xFFFF) + inc);
  return m;
}

// Renders channel j for the whole slice into pMix (left, right pairs): the
// plain renderers play up to the end address, the looping ones between the
// loop addresses; linear or 4-point interpolation. Runs that stay clear of a
// plain sample's end go through FastRun; the rest steps sample by sample.
template <bool kLoop, bool kCubic>
void RenderChannel(int j, int32_t* pMix, int nCount) {
  // A working copy, written back around the interrupt callback and at the end.
  YMZ280BChannel c = YMZ280BChannelInfo[j];
  const uint8_t* rom = pYMZ280BSampleRom;
  const uint32_t size = rom ? nYMZ280BSampleRomSize : 0;
  auto& h = gHistory[j];
  int n = 0;
  while (n < nCount) {
    const int done = FastRun<kLoop, kCubic>(c, h, pMix + 2 * n, nCount - n, rom, size);
    if (done == 0) break;
    n += done;
  }
  // Sample by sample from where a plain sample's end comes near.
  for (; n < nCount; n++) {
    bool stepped = false;
    const int32_t before = c.nCurSample;
    while (c.nPosition > 0xFFFF) {
      if constexpr (kLoop) {
        if (c.nAddress >= c.nLoopEndAddress) {
          c.nStepSize = c.nLoopStepSize;
          c.nSignal = c.nLoopSignal;
          c.nAddress = c.nLoopStartAddress;
        } else if (c.nAddress == c.nLoopStartAddress) {
          c.nLoopStepSize = c.nStepSize;
          c.nLoopSignal = c.nSignal;
        }
        DecodeNibble(c, rom, size);
        c.nAddress++;
        c.nPosition -= 0x10000;
      } else {
        if (c.nAddress < c.nEndAddress) {
          DecodeNibble(c, rom, size);
          c.nAddress++;
          c.nPosition -= 0x10000;
        } else {
          c.bPlaying = 0;
          c.bKeyOn = 0;
          c.nSignal = 0;
          c.nPosition = 0;
          nYMZ280BStatus |= 1 << j;
          YMZ280BChannelInfo[j] = c;
          EvaluateIrq();
          c = YMZ280BChannelInfo[j];
        }
      }
      if constexpr (kCubic) {
        // Compacting here as well keeps any rate ratio inside the history;
        // at up to 16 nibbles per output sample it never fires.
        if (c.nHistoryIndex >= kHistoryLen) {
          std::copy(h.end() - 4, h.end(), h.begin());
          c.nHistoryIndex = 4;
        }
        h[static_cast<std::size_t>(c.nHistoryIndex++)] = c.nSignal;
      }
      stepped = true;
    }

    int32_t s;
    if constexpr (kCubic) {
      if (c.nHistoryIndex > 240) {
        std::copy(h.begin() + c.nHistoryIndex - 4, h.begin() + c.nHistoryIndex, h.begin());
        c.nHistoryIndex = 4;
      }
      const AudCubicEntry& w = AudCubicTable[static_cast<std::size_t>(c.nPosition >> 4)];
      const int32_t* x = h.data() + c.nHistoryIndex - 4;
      s = (w[0] * x[0] + w[1] * x[1] + w[2] * x[2] + w[3] * x[3]) / 16384;
    } else {
      if (stepped) {
        c.nPrevSample = before;
        c.nCurSample = c.nSignal;
      }
      // Both samples lie in 16 bits and the position below 0x10000 here, so
      // the product stays inside 32 bits.
      s = c.nPrevSample + (c.nCurSample - c.nPrevSample) * (c.nPosition >> 1) / 32768;
    }
    pMix[2 * n] += s * c.nLeftVolume / 256;
    pMix[2 * n + 1] += s * c.nRightVolume / 256;
    c.nPosition += c.nStep;
  }
  YMZ280BChannelInfo[j] = c;
}

// Brings restored values into the ranges the chip works in. What the chip
// wrote itself passes unchanged, so this runs after every pass.
void CheckState() {
  nYMZ280BStatus &= 0xFF;
  nYMZ280BRegister &= 0xFF;
  bYMZ280BEnable = bYMZ280BEnable ? 1 : 0;
  bYMZ280BIRQEnable = bYMZ280BIRQEnable ? 1 : 0;
  nYMZ280BIRQMask &= 0xFF;
  nYMZ280BIRQStatus = nYMZ280BIRQStatus ? 1 : 0;
  for (YMZ280BChannel& c : YMZ280BChannelInfo) {
    c.bKeyOn = c.bKeyOn ? 1 : 0;
    c.bPlaying = c.bPlaying ? 1 : 0;
    c.bLoop = c.bLoop ? 1 : 0;
    c.nMode &= 3;
    c.nFrequency &= 0x1FF;
    c.nSignal = std::clamp(c.nSignal, -32768, 32767);
    c.nLoopSignal = std::clamp(c.nLoopSignal, -32768, 32767);
    c.nStep = std::clamp(c.nStep, 0, kMaxStep);
    c.nPosition = std::clamp(c.nPosition, 0, 0xFFFF + kMaxStep);
    c.nStepSize = std::clamp(c.nStepSize, 0, 24576);
    c.nLoopStepSize = std::clamp(c.nLoopStepSize, 0, 24576);
    c.nLevel &= 0xFF;
    c.nLeftVolume &= 0xFF;
    c.nRightVolume &= 0xFF;
    c.nPan &= 15;
    c.nCurSample = std::clamp(c.nCurSample, -32768, 32767);
    c.nPrevSample = std::clamp(c.nPrevSample, -32768, 32767);
    c.nHistoryIndex = std::clamp(c.nHistoryIndex, 4, kHistoryLen);
  }
  // History entries are decoded signals.
  for (auto& h : gHistory) {
    for (int32_t& x : h) x = std::clamp(x, -32768, 32767);
  }
}

}  // namespace

int YMZ280BInit(void (*pIrqCallback)(int nState), int nOutputMode) {
  if (nEmuSoundRate <= 0) return 1;  // no rate to step towards
  std::vector<int32_t>().swap(gWork);
  if (!GrowWork(nEmuSoundRate)) return 1;
  for (int n = 0; n < 16; n++) {
    const int32_t d = 2 * (n & 7) + 1;
    YMZ280BDeltaTable[n] = (n & 8) ? -d : d;
  }
  pYMZ280BIrqCallback = pIrqCallback;
  for (auto& h : gHistory) h.fill(0);
  nYMZ280BOutputMode = nOutputMode;
  if (!pAudCubicTable) AudCubicTableInit();
  YMZ280BReset();
  return 0;
}

int YMZ280BExit() {
  std::vector<int32_t>().swap(gWork);
  pYMZ280BIrqCallback = nullptr;
  return 0;
}

int YMZ280BReset() {
  std::memset(YMZ280BChannelInfo, 0, sizeof(YMZ280BChannelInfo));
  for (YMZ280BChannel& c : YMZ280BChannelInfo) c.nHistoryIndex = 4;
  nYMZ280BIRQMask = 0;
  nYMZ280BIRQStatus = 0;
  nYMZ280BStatus = 0;
  bYMZ280BEnable = 0;
  return 0;
}

int YMZ280BWrite(unsigned nValue) {
  nValue &= 0xFF;
  const int r = nYMZ280BRegister & 0xFF;
  if (r < 0x80) {
    const int j = (r >> 2) & 7;
    YMZ280BChannel& c = YMZ280BChannelInfo[j];
    const int function = r & 0x63;
    switch (function) {
      case 0x00:
        c.nFrequency = (c.nFrequency & 0x100) | static_cast<int32_t>(nValue);
        return 0;
      case 0x01:
        KeyOn(j, nValue);
        return 0;
      case 0x02:
        c.nLevel = static_cast<int32_t>(nValue);
        SetVolumes(c);
        return 0;
      case 0x03:
        c.nPan = static_cast<int32_t>(nValue & 15);
        SetVolumes(c);
        return 0;
      default:
        break;
    }
    // Address bytes: high, middle, low byte of the byte address, stored as
    // nibble addresses.
    static constexpr int kShift[4] = {0, 17, 9, 1};  // indexed by function >> 5
    uint32_t* const address[4] = {&c.nStartAddress, &c.nLoopStartAddress, &c.nLoopEndAddress, &c.nEndAddress};
    SetAddressByte(*address[function & 3], kShift[function >> 5], nValue);
    return 0;
  }
  if (r == 0xFE) {
    nYMZ280BIRQMask = static_cast<int32_t>(nValue);
    EvaluateIrq();
  } else if (r == 0xFF) {
    bYMZ280BIRQEnable = (nValue >> 4) & 1;
    EvaluateIrq();
    if (bYMZ280BEnable && !(nValue & 0x80)) {
      bYMZ280BEnable = 0;
      for (YMZ280BChannel& c : YMZ280BChannelInfo) c.bPlaying = 0;
    } else if (!bYMZ280BEnable && (nValue & 0x80)) {
      bYMZ280BEnable = 1;
      for (YMZ280BChannel& c : YMZ280BChannelInfo) {
        if (c.bKeyOn && c.bLoop) c.bPlaying = 1;
      }
    }
  }
  return 0;
}

unsigned YMZ280BReadStatus() {
  const unsigned status = static_cast<unsigned>(nYMZ280BStatus);
  nYMZ280BStatus = 0;
  if (nYMZ280BIRQStatus == 1) {
    nYMZ280BIRQStatus = 0;
    if (pYMZ280BIrqCallback) pYMZ280BIrqCallback(0);
  }
  return status;
}

// pOut may be null: the channels then advance (and interrupt) without output.
int YMZ280BRender(int16_t* pOut, int nCount) {
  if (nCount <= 0) return 0;
  if (!GrowWork(nCount)) return 0;
  int32_t* mix = gWork.data();
  std::fill_n(mix, 2 * static_cast<std::size_t>(nCount), 0);
  const bool cubic = nInterpolation >= 3;
  for (int j = 0; j < kChannels; j++) {
    const YMZ280BChannel& c = YMZ280BChannelInfo[j];
    if (!c.bPlaying) continue;
    const bool loop = c.bKeyOn && c.bLoop;
    if (cubic) {
      loop ? RenderChannel<true, true>(j, mix, nCount) : RenderChannel<false, true>(j, mix, nCount);
    } else {
      loop ? RenderChannel<true, false>(j, mix, nCount) : RenderChannel<false, false>(j, mix, nCount);
    }
  }
  if (!pOut) return 0;
  auto clip = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  for (int n = 0; n < nCount; n++) {
    const int32_t l = mix[2 * n], r = mix[2 * n + 1];
    switch (nYMZ280BOutputMode) {
      case 1:
        pOut[2 * n] = pOut[2 * n + 1] = clip(l);
        break;
      case 2:
        pOut[2 * n] = pOut[2 * n + 1] = clip(r);
        break;
      case 3:
        pOut[2 * n] = clip(l);
        pOut[2 * n + 1] = clip(r);
        break;
      default:
        return 0;
    }
  }
  return 0;
}

int YMZ280BScan() {
  EmuScanVar(nYMZ280BStatus, "nYMZ280BStatus");
  EmuScanVar(nYMZ280BRegister, "nYMZ280BRegister");
  EmuScanVar(bYMZ280BEnable, "bYMZ280BEnable");
  EmuScanVar(bYMZ280BIRQEnable, "bYMZ280BIRQEnable");
  EmuScanVar(nYMZ280BIRQMask, "nYMZ280BIRQMask");
  EmuScanVar(nYMZ280BIRQStatus, "nYMZ280BIRQStatus");
  for (YMZ280BChannel& c : YMZ280BChannelInfo) EmuScanVar(c, "YMZ280BChannelInfo[j]");
  // Added later: the 4-point mode's histories, so a loaded session resumes
  // exactly.
  EmuScanArea(gHistory, static_cast<int32_t>(sizeof(gHistory)), "YMZ280BHistory");
  CheckState();
  return 0;
}
