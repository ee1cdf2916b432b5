// OKIM6295 ADPCM voice chip: command decoding, OKI (Dialogic) ADPCM decoding
// of four voices per chip, resampling to the output rate (linear, or 4-point
// through AudCubicTable) and the shared mix that the last chip delivers.
#include "core/sound/okim6295/okim6295.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/sound/aud_cubic.h"
#include "core/sound/aud_mix.h"
#include "core/emu.h"

uint8_t* pOKIM6295SampleRom = nullptr;
uint32_t nOKIM6295SampleRomSize = 0;
uint8_t* OKIM6295SampleInfo[2][4];
uint8_t* OKIM6295SampleData[2][4];
int32_t nOKIM6295Status[2];
OKIM6295ChipInfo OKIM6295[2];

int32_t OKIM6295AttenTable[16];
int32_t OKIM6295DeltaTable[49][16];
const int32_t OKIM6295IndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
int32_t nOKIM6295LastChip = 0;
uint8_t bOKIM6295Add = 0;
int32_t nOKIM6295PrevOut[2];
int32_t nOKIM6295CurOut[2];

namespace {

constexpr int kChips = 2;
constexpr int kVoices = 4;
constexpr int kHistoryLen = 256;
constexpr uint32_t kWindowNibbles = 0x80000;  // 256 KB window, in nibbles
// Largest position step: 256 chip samples per output sample. Keeps the
// position arithmetic far from overflow for any rate or restored state.
constexpr int32_t kMaxStep = 256 * 4096;
constexpr int32_t kMaxVolume = 8192;  // 800 %

using History = std::array<int32_t, kHistoryLen>;
History gHistory[kChips][kVoices];
static_assert(sizeof(gHistory[0]) == 4096, "a chip's histories are a 4 KB state area");
bool gStarted[kChips];

// One mix value per output sample, shared by both chips; chip 0 clears it and
// the last chip delivers it.
std::vector<int32_t> gMix;

bool ValidChip(int nChip) { return nChip >= 0 && nChip < kChips; }

int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

bool GrowMix(int nCount) { return AudGrowMix(gMix, static_cast<std::size_t>(nCount)); }

void BuildTables() {
  for (int s = 0; s < 49; s++) {
    const int32_t st = static_cast<int32_t>(16.0 * std::pow(static_cast<double>(1.1f), s));
    for (int n = 0; n < 16; n++) {
      int32_t d = st >> 3;
      if (n & 1) d += st >> 2;
      if (n & 2) d += st >> 1;
      if (n & 4) d += st;
      OKIM6295DeltaTable[s][n] = (n & 8) ? -d : d;
    }
  }
  for (int i = 0; i < 16; i++) {
    OKIM6295AttenTable[i] =
        static_cast<int32_t>(256.0 / std::pow(static_cast<double>(1.4125376f), i) + 0.5);
  }
}

// Whether the nLen bytes at p + nOffset lie inside the sample ROM. Banks and
// table quarters may point anywhere a board or a ROM shorter than the window
// puts them, so every read is bounded.
bool InsideRom(const uint8_t* p, uint32_t nOffset, uint32_t nLen) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(pOKIM6295SampleRom);
  return base < nOKIM6295SampleRomSize && nOffset <= nOKIM6295SampleRomSize - base &&
         nLen <= nOKIM6295SampleRomSize - base - nOffset;
}

// Within one render the banks stay as they are (boards switch them between
// renders), so before it each voice's nibble count is cut to what it can play
// before its first byte past the sample ROM's end, and what was cut is given
// back after it to the voices that still play. A voice that reaches the end
// of the ROM thus ends there, with no test per read.
struct RomCut {
  int32_t nCut[4] = {};

  explicit RomCut(int nChip) : chip(nChip) {
    uint32_t readable[4];
    for (int b = 0; b < 4; b++) {
      const uintptr_t base = reinterpret_cast<uintptr_t>(OKIM6295SampleData[nChip][b]) -
                             reinterpret_cast<uintptr_t>(pOKIM6295SampleRom);
      readable[b] = base < nOKIM6295SampleRomSize
                        ? static_cast<uint32_t>(std::min<uintptr_t>(0x10000, nOKIM6295SampleRomSize - base))
                        : 0;
    }
    for (int v = 0; v < 4; v++) {
      OKIM6295VoiceInfo& vo = OKIM6295[nChip].Voice[v];
      if (!(nOKIM6295Status[nChip] & (1 << v)) || vo.nRemaining <= 0) continue;
      // Nibbles playable from the voice's address on: an odd one uses the
      // byte already read, then each bank's readable bytes give two each,
      // on into the next bank only while the whole bank is readable. When
      // all four are, the voice never meets the end.
      uint32_t a = vo.nAddress;
      int64_t playable = a & 1;
      a += a & 1;
      bool meetsEnd = false;
      for (int k = 0; k < 4 && playable < vo.nRemaining; k++) {
        const uint32_t b = (a >> 17) & 3;
        const uint32_t offset = (a >> 1) & 0xFFFF;
        meetsEnd = readable[b] < 0x10000;
        if (offset >= readable[b]) break;
        playable += 2 * static_cast<int64_t>(readable[b] - offset);
        a += 2 * (readable[b] - offset);
        if (meetsEnd) break;
      }
      if (meetsEnd && playable < vo.nRemaining) {
        nCut[v] = vo.nRemaining - static_cast<int32_t>(playable);
        vo.nRemaining = static_cast<int32_t>(playable);
      }
    }
  }
  ~RomCut() {
    for (int v = 0; v < 4; v++) {
      if (nCut[v] && (nOKIM6295Status[chip] & (1 << v))) OKIM6295[chip].Voice[v].nRemaining += nCut[v];
    }
  }
  RomCut(const RomCut&) = delete;
  RomCut& operator=(const RomCut&) = delete;

 private:
  int chip;
};

void EndVoice(int nChip, int v) {
  OKIM6295[nChip].Voice[v].nRemaining = -1;
  nOKIM6295Status[nChip] &= ~(1 << v);
}

// Decodes the voice's next nibble; false when the voice has run out, which
// ends it (its status bit is cleared and nothing is decoded). Runs inside a
// RomCut only, which keeps every read inside the sample ROM.
bool StepVoice(int nChip, int v) {
  OKIM6295VoiceInfo& vo = OKIM6295[nChip].Voice[v];
  if (vo.nRemaining <= 0) {
    EndVoice(nChip, v);
    return false;
  }
  vo.nRemaining--;
  int32_t nibble;
  if ((vo.nAddress & 1) == 0) {
    // The address stays inside the chip's four banks whatever the voice
    // record holds.
    const uint8_t* bank = OKIM6295SampleData[nChip][(vo.nAddress >> 17) & 3];
    vo.nSampleByte = bank[(vo.nAddress >> 1) & 0xFFFF];
    nibble = vo.nSampleByte >> 4;
  } else {
    nibble = vo.nSampleByte & 15;
  }
  vo.nSignal = std::clamp(vo.nSignal + OKIM6295DeltaTable[vo.nStepIndex][nibble], -2048, 2047);
  vo.nOutput = vo.nSignal * vo.nAttenuation;
  vo.nStepIndex = std::clamp(vo.nStepIndex + OKIM6295IndexAdjust[nibble & 7], 0, 48);
  vo.nAddress++;
  return true;
}

}  // namespace

// Adds nCount linearly interpolated samples of the chip into pMix.
void OKIM6295RenderLinear(int nChip, int32_t* pMix, int nCount) {
  const RomCut cut(nChip);
  OKIM6295ChipInfo& chip = OKIM6295[nChip];
  int32_t& prev = nOKIM6295PrevOut[nChip];
  int32_t& cur = nOKIM6295CurOut[nChip];
  for (int i = 0; i < nCount; i++) {
    if (chip.nPosition >= 4096) {
      prev = cur;
      int64_t sum = 0;
      while (chip.nPosition >= 4096) {
        // Several chip samples in one output sample: only the last counts.
        sum = 0;
        for (int v = 0; v < kVoices; v++) {
          if ((nOKIM6295Status[nChip] & (1 << v)) && StepVoice(nChip, v)) sum += chip.Voice[v].nOutput;
        }
        chip.nPosition -= 4096;
      }
      cur = static_cast<int32_t>(sum * chip.nVolume / 16384);
    }
    const int64_t delta = static_cast<int64_t>(cur) - prev;
    pMix[i] += static_cast<int32_t>(prev + ((delta * chip.nPosition) >> 12));
    chip.nPosition += chip.nStep;
  }
}

// Adds nCount 4-point interpolated samples of the chip into pMix.
void OKIM6295RenderCubic(int nChip, int32_t* pMix, int nCount) {
  const RomCut cut(nChip);
  OKIM6295ChipInfo& chip = OKIM6295[nChip];
  for (int i = 0; i < nCount; i++) {
    int32_t sum = 0;
    for (int v = 0; v < kVoices; v++) {
      if (!(nOKIM6295Status[nChip] & (1 << v))) continue;
      OKIM6295VoiceInfo& vo = chip.Voice[v];
      History& h = gHistory[nChip][v];
      auto append = [&](int32_t x) {
        // Compacting here as well keeps any chip-to-output rate ratio inside
        // the history; at up to 16 nibbles per output sample it never fires.
        if (vo.nHistoryIndex >= kHistoryLen) {
          std::copy(h.end() - 4, h.end(), h.begin());
          vo.nHistoryIndex = 4;
        }
        h[static_cast<std::size_t>(vo.nHistoryIndex++)] = x;
      };
      int32_t p = chip.nPosition;
      while (p >= 4096) {
        if (!StepVoice(nChip, v)) {
          p &= 4095;
          append(0);
          break;
        }
        append(vo.nOutput / 16);
        p -= 4096;
      }
      if (vo.nHistoryIndex > 240) {
        std::copy(h.begin() + vo.nHistoryIndex - 4, h.begin() + vo.nHistoryIndex, h.begin());
        vo.nHistoryIndex = 4;
      }
      const AudCubicEntry& w = AudCubicTable[static_cast<std::size_t>(p)];
      const int32_t* x = h.data() + vo.nHistoryIndex - 4;
      sum += (w[0] * x[0] + w[1] * x[1] + w[2] * x[2] + w[3] * x[3]) / 16384;
    }
    pMix[i] += static_cast<int32_t>(static_cast<int64_t>(sum) * chip.nVolume / 1024);
    chip.nPosition = (chip.nPosition & 4095) + chip.nStep;
  }
}

int OKIM6295Init(int nChip, int nSampleRate, float fVolume, bool bAdd) {
  if (!ValidChip(nChip) || !pOKIM6295SampleRom || nOKIM6295SampleRomSize == 0) return 1;
  if (!GrowMix(std::max(nEmuSoundRate, 0))) return 1;

  OKIM6295ChipInfo& chip = OKIM6295[nChip];
  bOKIM6295Add = bAdd ? 1 : 0;
  chip.nVolume = Clamp(static_cast<int64_t>(static_cast<double>(fVolume) * 1024 / 100 + 0.5), 0, kMaxVolume);
  chip.nSampleRate = nSampleRate;
  // Without an output rate there is nothing to step towards: the chip stays silent.
  chip.nStep = nEmuSoundRate > 0
                   ? Clamp(static_cast<int64_t>(nSampleRate) * 4096 / nEmuSoundRate, 0, kMaxStep)
                   : 0;
  chip.nPosition = 0;
  nOKIM6295Status[nChip] = 0;
  nOKIM6295PrevOut[nChip] = 0;
  nOKIM6295CurOut[nChip] = 0;
  chip.bCommandPending = 0;

  if (nChip == 0) {
    nOKIM6295LastChip = 0;
  } else if (nChip > nOKIM6295LastChip) {
    nOKIM6295LastChip = nChip;
  }
  BuildTables();

  uint8_t* window = pOKIM6295SampleRom + nChip * 0x100000;
  for (int i = 0; i < kVoices; i++) {
    OKIM6295SampleInfo[nChip][i] = window + i * 0x100;
    OKIM6295SampleData[nChip][i] = window + i * 0x10000;
    gHistory[nChip][i].fill(0);
    chip.Voice[i].nHistoryIndex = 4;
  }
  gStarted[nChip] = true;
  if (!pAudCubicTable) AudCubicTableInit();
  return 0;
}

int OKIM6295Exit(int nChip) {
  if (!ValidChip(nChip)) return 1;
  gStarted[nChip] = false;
  nOKIM6295Status[nChip] = 0;  // nothing may read the banks of a stopped chip
  for (History& h : gHistory[nChip]) h.fill(0);
  // The mix buffer is shared: it goes only when no chip uses it any more.
  if (!gStarted[0] && !gStarted[1]) std::vector<int32_t>().swap(gMix);
  return 0;
}

void OKIM6295Write(int nChip, unsigned char nCommand) {
  if (!ValidChip(nChip)) return;
  OKIM6295ChipInfo& chip = OKIM6295[nChip];
  if (!chip.bCommandPending) {
    if (nCommand & 0x80) {
      chip.nPhrase = (nCommand & 0x7F) * 8;
      chip.bCommandPending = 1;
    } else {
      nOKIM6295Status[nChip] &= ~(nCommand >> 3);
    }
    return;
  }

  chip.bCommandPending = 0;
  if (!gStarted[nChip]) return;  // no phrase table before the chip starts
  const uint8_t* quarter = OKIM6295SampleInfo[nChip][(chip.nPhrase >> 8) & 3];
  if (!InsideRom(quarter, static_cast<uint32_t>(chip.nPhrase & 0xFF), 6)) return;
  const uint8_t* entry = quarter + (chip.nPhrase & 0xFF);
  const uint32_t start = ((entry[0] << 16) | (entry[1] << 8) | entry[2]) * 2u;
  const uint32_t end = ((entry[3] << 16) | (entry[4] << 8) | entry[5]) * 2u;
  // A phrase must end inside the window and must not start after its end.
  if (end >= kWindowNibbles || start > end) return;
  const int32_t atten = OKIM6295AttenTable[nCommand & 15];
  for (int v = 0; v < kVoices; v++) {
    if (!(nCommand & (0x10 << v))) continue;
    OKIM6295VoiceInfo& vo = chip.Voice[v];
    vo.nAttenuation = atten;
    vo.nAddress = start;
    vo.nRemaining = static_cast<int32_t>(end - start);
    vo.nSignal = 0;
    vo.nStepIndex = 0;
    if (nInterpolation >= 3) {
      std::fill_n(gHistory[nChip][v].begin(), 4, 0);
      vo.nHistoryIndex = 4;
    }
    nOKIM6295Status[nChip] |= 1 << v;
  }
}

int OKIM6295Render(int nChip, int16_t* pOut, int nCount) {
  if (!ValidChip(nChip) || nCount <= 0) return 0;
  if (!GrowMix(nCount)) return 0;
  int32_t* mix = gMix.data();
  if (nChip == 0) std::fill_n(mix, nCount, 0);
  if (nInterpolation >= 3) {
    OKIM6295RenderCubic(nChip, mix, nCount);
  } else {
    OKIM6295RenderLinear(nChip, mix, nCount);
  }
  if (nChip != nOKIM6295LastChip || !pOut) return 0;
  auto clip = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  for (int i = 0; i < nCount; i++) {
    if (bOKIM6295Add) {
      pOut[2 * i] = clip(pOut[2 * i] + mix[i]);
      pOut[2 * i + 1] = clip(pOut[2 * i + 1] + mix[i]);
    } else {
      pOut[2 * i] = pOut[2 * i + 1] = clip(mix[i]);
    }
  }
  return 0;
}

namespace {

// Hands one bank pointer as its 32-bit offset from the sample ROM and takes
// the offset back: a restored offset is accepted only when the bank of nLen
// bytes lies inside the sample ROM, otherwise the pointer stays as it was.
void ScanBank(uint8_t*& pBank, uint32_t nLen, const char* szName) {
  uint32_t offset = 0;
  if (pBank && pOKIM6295SampleRom) {
    offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pBank) -
                                   reinterpret_cast<uintptr_t>(pOKIM6295SampleRom));
  }
  EmuScanVar(offset, szName);
  if (pOKIM6295SampleRom && nLen <= nOKIM6295SampleRomSize && offset <= nOKIM6295SampleRomSize - nLen) {
    pBank = pOKIM6295SampleRom + offset;
  }
}

// Brings restored values into the ranges the chip works in. A record that
// the chip itself wrote passes unchanged, so this runs after every pass.
void CheckChip(int nChip) {
  OKIM6295ChipInfo& chip = OKIM6295[nChip];
  chip.nVolume = std::clamp(chip.nVolume, 0, kMaxVolume);
  chip.nStep = std::clamp(chip.nStep, 0, kMaxStep);
  chip.nPosition = std::clamp(chip.nPosition, 0, 4095 + kMaxStep);
  chip.bCommandPending = chip.bCommandPending ? 1 : 0;
  chip.nPhrase &= 0x3F8;
  for (OKIM6295VoiceInfo& vo : chip.Voice) {
    vo.nAttenuation = std::clamp(vo.nAttenuation, 0, 256);
    vo.nSignal = std::clamp(vo.nSignal, -2048, 2047);
    vo.nOutput = std::clamp(vo.nOutput, -2048 * 256, 2047 * 256);
    vo.nStepIndex = std::clamp(vo.nStepIndex, 0, 48);
    vo.nSampleByte &= 0xFF;
    vo.nHistoryIndex = std::clamp(vo.nHistoryIndex, 4, kHistoryLen);
  }
  // History entries are voice outputs / 16.
  for (History& h : gHistory[nChip]) {
    for (int32_t& x : h) x = std::clamp(x, -32768, 32767);
  }
  nOKIM6295Status[nChip] &= gStarted[nChip] ? 0x0F : 0;
  // A linear output is the sum of four voices' outputs at up to 800 %.
  constexpr int32_t kMaxOut = 4 * 2048 * 256 * (kMaxVolume / 1024) / 16;
  nOKIM6295PrevOut[nChip] = std::clamp(nOKIM6295PrevOut[nChip], -kMaxOut, kMaxOut);
  nOKIM6295CurOut[nChip] = std::clamp(nOKIM6295CurOut[nChip], -kMaxOut, kMaxOut);
}

}  // namespace

int OKIM6295Scan(int nChip) {
  if (!ValidChip(nChip)) return 0;
  EmuScanArea(&OKIM6295[nChip], static_cast<int32_t>(sizeof(OKIM6295ChipInfo)), "OKIM6295[nChip]");
  EmuScanArea(&nOKIM6295Status[nChip], 4, "nOKIM6295Status[nChip]");
  for (int i = 0; i < kVoices; i++) {
    ScanBank(OKIM6295SampleInfo[nChip][i], 0x100, "OKIM6295SampleInfo[nChip][i]");
    ScanBank(OKIM6295SampleData[nChip][i], 0x10000, "OKIM6295SampleData[nChip][i]");
  }
  // Added later: the interpolation state, so a loaded session resumes
  // exactly in either mode.
  EmuScanArea(gHistory[nChip], static_cast<int32_t>(sizeof(gHistory[nChip])), "OKIM6295History[nChip]");
  EmuScanArea(&nOKIM6295PrevOut[nChip], 4, "nOKIM6295PrevOut[nChip]");
  EmuScanArea(&nOKIM6295CurOut[nChip], 4, "nOKIM6295CurOut[nChip]");
  CheckChip(nChip);
  return 0;
}
