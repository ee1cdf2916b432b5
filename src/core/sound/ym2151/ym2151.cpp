// YM2151 FM sound chip: tables, register writes, the phase generator,
// operators, feedback and connections, the envelope generator, LFO, noise,
// timers, CSM, output and the chip's state area.
#include "core/sound/ym2151/ym2151.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>
#include <utility>

#include "core/emu.h"

YM2151ChipInfo* pYM2151Chips = nullptr;
unsigned nYM2151Chips = 0;
YM2151ChipInfo* pYM2151Cur = nullptr;
int32_t YM2151ChanOut[8];
int32_t nYM2151C1In;
int32_t nYM2151M2In;
int32_t nYM2151C2In;

int32_t YM2151ExpTable[YM2151ExpTableLen + 1];
uint32_t YM2151LogSinTable[1024];
uint32_t YM2151D1lTable[16];

namespace {

// Compact copies of the two tables for the sample loop. An attenuation of 832
// or more already takes any sum past the exponential table, so the loop
// limits the attenuation to 832 and the copy carries zeros up to the largest
// sum that leaves: the log-sine entry and eight times 832.
constexpr uint32_t kSilentAttenuation = YM2151ExpTableLen / 8;
// Log-sine entries stay below 2 x 8 x log2(1024 / pi) x 32 + 1, about 4277.
constexpr int kLogSinMax = 8191;
constexpr int kExpSampleLen = kLogSinMax + 8 * kSilentAttenuation + 1;
struct {
  uint16_t LogSin[1024];
  int16_t Exp[kExpSampleLen];
} SampleTables;

// The frequency index of key code 0 with KF 0: the first entry of octave 0.
constexpr uint32_t kFreqIndexKc0 = 768;
constexpr int32_t kEgSilent = 0x3FFFFFF;
constexpr uint32_t kAttackInstant = 0x4000000;
constexpr int32_t kTimerUnit = 65536;  // one output sample

enum : uint32_t { EgOff = 0, EgRelease = 1, EgDecay2 = 2, EgDecay1 = 3, EgAttack = 4 };

// Table formulas are evaluated in double precision and truncated toward zero;
// values beyond the target type (only reachable with absurd clock/rate
// ratios) saturate instead of being undefined.
uint32_t TruncU32(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(v);
}

int32_t TruncI32(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t SaturateI32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

YM2151ChipInfo* ChipOrNull(int nChip) {
  if (!pYM2151Chips || nChip < 0 || static_cast<unsigned>(nChip) >= nYM2151Chips) return nullptr;
  return &pYM2151Chips[nChip];
}

// ---------------------------------------------------------------------------
// Tables

void BuildTables() {
  for (int x = 0; x < 256; x++) {
    const double m = std::floor(65536.0 / std::pow(2.0, (x + 1) * 0.03125 * 0.125));
    int32_t n = static_cast<int32_t>(m) >> 4;
    n = (n >> 1) + (n & 1);
    n <<= 2;
    for (int r = 0; r < 13; r++) {
      YM2151ExpTable[2 * x + 512 * r] = n >> r;
      YM2151ExpTable[2 * x + 1 + 512 * r] = -(n >> r);
    }
  }
  YM2151ExpTable[YM2151ExpTableLen] = 0;
  for (int k = 0; k < 1024; k++) {
    const double s = std::sin((2 * k + 1) * std::numbers::pi / 1024.0);
    const double o = 8.0 * std::log(1.0 / std::fabs(s)) / std::log(2.0);
    uint32_t h = static_cast<uint32_t>(o * 32.0 * 2.0);
    h = (h >> 1) + (h & 1);
    YM2151LogSinTable[k] = 2 * h + (s < 0.0 ? 1 : 0);
  }
  for (int e = 0; e < kExpSampleLen; e++) {
    SampleTables.Exp[e] = static_cast<int16_t>(e < YM2151ExpTableLen ? YM2151ExpTable[e] : 0);
  }
  for (int k = 0; k < 1024; k++) SampleTables.LogSin[k] = static_cast<uint16_t>(YM2151LogSinTable[k]);
  for (uint32_t j = 0; j < 15; j++) YM2151D1lTable[j] = 32 * j * 65536;
  YM2151D1lTable[15] = 992u * 65536;
}

void BuildChipTables(YM2151ChipInfo& chip) {
  const double clock = chip.nClock;
  const double rate = chip.nRate;
  const double ratio = clock / 64.0 / rate;

  for (int i = 0; i < 768; i++) {
    const uint32_t base = TruncU32(ratio * YM2151FreqBase[i] * 64.0) & ~63u;
    chip.FreqTable[768 + i] = (base >> 2) & ~63u;
    chip.FreqTable[2 * 768 + i] = (base >> 1) & ~63u;
    for (int o = 2; o < 8; o++) chip.FreqTable[(o + 1) * 768 + i] = base << (o - 2);
  }
  for (int i = 0; i < 768; i++) {
    chip.FreqTable[i] = chip.FreqTable[768];
    chip.FreqTable[9 * 768 + i] = chip.FreqTable[9 * 768 - 1];
    chip.FreqTable[10 * 768 + i] = chip.FreqTable[9 * 768 - 1];
  }

  for (int d = 0; d < 4; d++) {
    for (int k = 0; k < 32; k++) {
      const int32_t v =
          TruncI32(YM2151Dt1Base[d][k] * (clock / 64.0) * std::pow(2.0, -20) * 1024.0 / rate * 65536.0);
      chip.Dt1Table[d][k] = v;
      chip.Dt1Table[d + 4][k] = -v;
    }
  }

  for (int e = 0; e < 128; e++) {
    if (e < 34) {
      chip.RateTable[e] = 0;
    } else if (e < 96) {
      const int r = e - 32;
      const double m = r < 60 ? 1.0 + (r & 3) / 4.0 : 1.0;
      chip.RateTable[e] = TruncU32(clock / rate * m * std::pow(2.0, r >> 2) / 786432.0 * 65536.0);
    } else {
      chip.RateTable[e] = chip.RateTable[95];
    }
  }

  for (int n = 0; n < 1024; n++) chip.TimerAPeriods[n] = TruncI32((1024 - n) * 64.0 / clock * rate * 65536.0);
  for (int n = 0; n < 256; n++) chip.TimerBPeriods[n] = TruncI32((256 - n) * 1024.0 / clock * rate * 65536.0);

  for (int j = 0; j < 32; j++) {
    const int k = j == 31 ? 30 : j;
    const int32_t t = 65536 / (32 * (32 - k));
    chip.NoiseSteps[j] = TruncU32(clock / 64.0 / rate * (t * 64.0));
  }
}

// ---------------------------------------------------------------------------
// Register effects

// The step and end level of the envelope phase an operator is in, so the
// sample loop steps every phase alike: the level grows by nEgStep until it
// reaches nEgEnd, and reaching it calls the phase's own handling. Off never
// ends; the attack "ends" at every step (end 0), which hands each of its
// steps to the attack's own arithmetic.
void SyncEnvelope(YM2151OperatorInfo& op) {
  switch (op.nEgState) {
    case EgDecay1:
      op.nEgStep = op.nD1rStep;
      op.nEgEnd = op.nD1lLevel;
      break;
    case EgDecay2:
      op.nEgStep = op.nD2rStep;
      op.nEgEnd = static_cast<uint32_t>(kEgSilent) + 1;
      break;
    case EgRelease:
      op.nEgStep = op.nRrStep;
      op.nEgEnd = static_cast<uint32_t>(kEgSilent) + 1;
      break;
    case EgAttack:
      op.nEgStep = 0;
      op.nEgEnd = 0;
      break;
    default:
      op.nEgStep = 0;
      op.nEgEnd = 0xFFFFFFFFu;
      break;
  }
}

void SetEnvelopeState(YM2151OperatorInfo& op, uint32_t nState) {
  op.nEgState = nState;
  SyncEnvelope(op);
}

inline uint32_t PhaseStepAt(const YM2151ChipInfo& chip, const YM2151OperatorInfo& op, uint32_t nIndex) {
  return ((static_cast<uint32_t>(op.nDt1Offset) + chip.FreqTable[nIndex]) * op.nMul2) >> 1;
}

void RefreshPhaseStep(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  op.nPhaseStep = PhaseStepAt(chip, op, op.nFreqIndex + op.nDt2Offset);
}

inline uint32_t KeyScaled(const YM2151OperatorInfo& op) { return op.nKc >> op.nKsShift; }

void RefreshAttack(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  const uint32_t i = KeyScaled(op) + op.nArIndex;
  op.nArStep = i > 93 ? kAttackInstant : chip.RateTable[i];
}
void RefreshDecay1(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  op.nD1rStep = chip.RateTable[KeyScaled(op) + op.nD1rIndex];
  SyncEnvelope(op);
}
void RefreshDecay2(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  op.nD2rStep = chip.RateTable[KeyScaled(op) + op.nD2rIndex];
  SyncEnvelope(op);
}
void RefreshRelease(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  op.nRrStep = chip.RateTable[KeyScaled(op) + op.nRrIndex];
  SyncEnvelope(op);
}
void RefreshOperatorRates(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  RefreshAttack(chip, op);
  RefreshDecay1(chip, op);
  RefreshDecay2(chip, op);
  RefreshRelease(chip, op);
}

void RefreshRates(const YM2151ChipInfo& chip, YM2151OperatorInfo* m1) {
  for (int k = 0; k < 4; k++) RefreshOperatorRates(chip, m1[8 * k]);
}

void KeyOnOff(YM2151OperatorInfo* m1, uint32_t nData) {
  // Bits 3-6 key M1, C1, M2, C2; the records of M2 and C1 are 8 and 16 slots on.
  static constexpr int kSlotOffset[4] = {0, 16, 8, 24};
  for (int k = 0; k < 4; k++) {
    YM2151OperatorInfo& op = m1[kSlotOffset[k]];
    if (nData & (0x08u << k)) {
      if (!op.bKeyOn) {
        op.bKeyOn = 1;
        op.nPhase = 0;
        SetEnvelopeState(op, EgAttack);
      }
    } else if (op.bKeyOn) {
      op.bKeyOn = 0;
      if (op.nEgState > EgRelease) SetEnvelopeState(op, EgRelease);
    }
  }
}

void SetConnection(YM2151OperatorInfo* m1, uint32_t nConnection, int c) {
  YM2151OperatorInfo& om1 = m1[0];
  YM2151OperatorInfo& om2 = m1[8];
  YM2151OperatorInfo& oc1 = m1[16];
  int32_t* sum = &YM2151ChanOut[c];
  switch (nConnection & 7) {
    case 0: om1.pConnect = &nYM2151C1In; oc1.pConnect = &nYM2151M2In; om2.pConnect = &nYM2151C2In; break;
    case 1: om1.pConnect = &nYM2151M2In; oc1.pConnect = &nYM2151M2In; om2.pConnect = &nYM2151C2In; break;
    case 2: om1.pConnect = &nYM2151C2In; oc1.pConnect = &nYM2151M2In; om2.pConnect = &nYM2151C2In; break;
    case 3: om1.pConnect = &nYM2151C1In; oc1.pConnect = &nYM2151C2In; om2.pConnect = &nYM2151C2In; break;
    case 4: om1.pConnect = &nYM2151C1In; oc1.pConnect = sum; om2.pConnect = &nYM2151C2In; break;
    case 5: om1.pConnect = nullptr; oc1.pConnect = sum; om2.pConnect = sum; break;
    case 6: om1.pConnect = &nYM2151C1In; oc1.pConnect = sum; om2.pConnect = sum; break;
    default: om1.pConnect = sum; oc1.pConnect = sum; om2.pConnect = sum; break;
  }
  m1[24].pConnect = nullptr;
}

void WriteTimerControl(YM2151ChipInfo& chip, uint32_t nData) {
  chip.nTimerControl = nData;
  if (nData & 0x20) {
    const uint32_t before = chip.nStatus;
    chip.nStatus &= ~2u;
    if (before == 2 && chip.pIrqHandler) chip.pIrqHandler(0);
  }
  if (nData & 0x10) {
    const uint32_t before = chip.nStatus;
    chip.nStatus &= ~1u;
    if (before == 1 && chip.pIrqHandler) chip.pIrqHandler(0);
  }
  if (nData & 0x02) {
    if (!chip.bTimerBRunning) {
      chip.bTimerBRunning = 1;
      chip.nTimerBCounter = chip.TimerBPeriods[chip.nTimerBValue];
    }
  } else {
    chip.bTimerBRunning = 0;
  }
  if (nData & 0x01) {
    if (!chip.bTimerARunning) {
      chip.bTimerARunning = 1;
      chip.nTimerACounter = chip.TimerAPeriods[chip.nTimerAValue];
    }
  } else {
    chip.bTimerARunning = 0;
  }
}

void WriteLfoFrequency(YM2151ChipInfo& chip, uint32_t nLfrq) {
  chip.nLfoCounter = 0;
  chip.nLfoPeriod = 1024u << (18 - (nLfrq >> 4));
  chip.nLfoPhaseStep = 16 + (nLfrq & 15);
}

void WriteKeyCode(YM2151ChipInfo& chip, int c, uint32_t nKc) {
  YM2151OperatorInfo* m1 = &chip.Oper[c];
  if (nKc == m1->nKc) return;
  for (int k = 0; k < 4; k++) {
    YM2151OperatorInfo& op = m1[8 * k];
    op.nKc = nKc;
    op.nFreqIndex = (nKc - (nKc >> 2)) * 64 + 768 + (op.nFreqIndex & 0x3F);
    op.nDt1Offset = chip.Dt1Table[op.nDt1Row / 32][nKc >> 2];
    RefreshPhaseStep(chip, op);
  }
  RefreshRates(chip, m1);
}

void WriteKeyFraction(YM2151ChipInfo& chip, int c, uint32_t nKf) {
  YM2151OperatorInfo* m1 = &chip.Oper[c];
  if (nKf == (m1->nFreqIndex & 0x3F)) return;
  for (int k = 0; k < 4; k++) {
    YM2151OperatorInfo& op = m1[8 * k];
    op.nFreqIndex = (op.nFreqIndex & ~0x3Fu) | nKf;
    RefreshPhaseStep(chip, op);
  }
}

void WriteOperator(YM2151ChipInfo& chip, uint32_t nRegister, uint32_t nData) {
  YM2151OperatorInfo& op = chip.Oper[nRegister & 0x1F];
  switch (nRegister & 0xE0) {
    case 0x40: {
      const uint32_t row = ((nData >> 4) & 7) * 32;
      const uint32_t mul2 = (nData & 15) ? 2 * (nData & 15) : 1;
      const bool rowChanged = row != op.nDt1Row;
      const bool mulChanged = mul2 != op.nMul2;
      op.nDt1Row = row;
      op.nMul2 = mul2;
      if (rowChanged) {
        op.nDt1Offset = chip.Dt1Table[row / 32][op.nKc >> 2];
        RefreshPhaseStep(chip, op);
      } else if (mulChanged) {
        RefreshPhaseStep(chip, op);
      }
      break;
    }
    case 0x60:
      op.nTl = (nData & 0x7F) * 8;
      break;
    case 0x80: {
      const uint32_t ks = 5 - (nData >> 6);
      const uint32_t ar = nData & 0x1F;
      const uint32_t arIndex = ar ? 2 * ar + 32 : 0;
      const bool ksChanged = ks != op.nKsShift;
      const bool arChanged = arIndex != op.nArIndex;
      op.nKsShift = ks;
      op.nArIndex = arIndex;
      if (ksChanged) {
        RefreshOperatorRates(chip, op);
      } else if (arChanged) {
        RefreshAttack(chip, op);
      }
      break;
    }
    case 0xA0: {
      const uint32_t d1r = nData & 0x1F;
      op.nAmMask = (nData & 0x80) ? ~0u : 0u;
      op.nD1rIndex = d1r ? 2 * d1r + 32 : 0;
      RefreshDecay1(chip, op);
      break;
    }
    case 0xC0: {
      const uint32_t dt2 = YM2151Dt2Table[nData >> 6];
      const uint32_t d2r = nData & 0x1F;
      if (dt2 != op.nDt2Offset) {
        op.nDt2Offset = dt2;
        RefreshPhaseStep(chip, op);
      }
      op.nD2rIndex = d2r ? 2 * d2r + 32 : 0;
      RefreshDecay2(chip, op);
      break;
    }
    default:  // 0xE0
      op.nD1lLevel = YM2151D1lTable[nData >> 4];
      op.nRrIndex = 4 * (nData & 15) + 34;
      RefreshRelease(chip, op);
      break;
  }
}

void Write(YM2151ChipInfo& chip, uint32_t r, uint32_t d) {
  if (r >= 0x40) {
    WriteOperator(chip, r, d);
    return;
  }
  const int c = static_cast<int>(r & 7);
  switch (r & 0xF8) {
    case 0x20: {
      YM2151OperatorInfo& m1 = chip.Oper[c];
      const uint32_t fb = (d >> 3) & 7;
      m1.nFbShift = fb ? fb + 6 : 0;
      chip.nPanMask[c][0] = (d & 0x40) ? -1 : 0;
      chip.nPanMask[c][1] = (d & 0x80) ? -1 : 0;
      chip.nConnection[c] = d & 7;
      SetConnection(&m1, d & 7, c);
      return;
    }
    case 0x28:
      WriteKeyCode(chip, c, d & 0x7F);
      return;
    case 0x30:
      WriteKeyFraction(chip, c, d >> 2);
      return;
    case 0x38:
      chip.Oper[c].nPms = (d >> 4) & 7;
      chip.Oper[c].nAms = d & 3;
      return;
    default:
      break;
  }
  switch (r) {
    case 0x01:
      chip.nTest = static_cast<uint8_t>(d);
      if (d & 2) chip.nLfoPhase = 0;
      break;
    case 0x08:
      KeyOnOff(&chip.Oper[d & 7], d);
      break;
    case 0x0F:
      chip.nNoiseReg = d;
      chip.nNoiseStep = chip.NoiseSteps[d & 0x1F];
      break;
    case 0x10:
      chip.nTimerAValue = (chip.nTimerAValue & 3) | (d << 2);
      break;
    case 0x11:
      chip.nTimerAValue = (chip.nTimerAValue & 0x3FC) | (d & 3);
      break;
    case 0x12:
      chip.nTimerBValue = d;
      break;
    case 0x14:
      WriteTimerControl(chip, d);
      break;
    case 0x18:
      WriteLfoFrequency(chip, d);
      break;
    case 0x19:
      if (d & 0x80) {
        chip.nPmd = static_cast<uint8_t>(d & 0x7F);
      } else {
        chip.nAmd = static_cast<uint8_t>(d & 0x7F);
      }
      break;
    case 0x1B:
      chip.nLfoWave = static_cast<uint8_t>(d & 3);
      chip.nCt = static_cast<uint8_t>(d >> 6);
      if (chip.pPortHandler) chip.pPortHandler(0, static_cast<int>(d >> 6));
      break;
    default:
      break;
  }
}

void Reset(YM2151ChipInfo& chip) {
  for (YM2151OperatorInfo& op : chip.Oper) {
    op = YM2151OperatorInfo{};
    op.nEgLevel = kEgSilent;
    SyncEnvelope(op);
    // The index KC 0 and KF 0 give, so that phase modulation before the first
    // key-code write stays inside the lower guard block.
    op.nFreqIndex = kFreqIndexKc0;
  }
  chip.nLfoPhase = 0;
  chip.nLfoWave = 0;
  chip.nAmd = 0;
  chip.nPmd = 0;
  chip.nLfoAm = 0;
  chip.nLfoPm = 0;
  chip.nTest = 0;
  chip.nTimerControl = 0;
  chip.bTimerARunning = 0;
  chip.bTimerBRunning = 0;
  chip.nTimerACounter = 0;
  chip.nTimerBCounter = 0;
  chip.nTimerAValue = 0;
  chip.nTimerBValue = 0;
  chip.nNoiseReg = 0;
  chip.nNoiseShift = 0;
  chip.nNoisePhase = 0;
  chip.nCsmState = 0;
  chip.nStatus = 0;
  chip.nNoiseStep = chip.NoiseSteps[0];
  chip.nLfoRandom = YM2151LfoRandomSeed;

  Write(chip, 0x1B, 0);
  Write(chip, 0x18, 0);
  for (uint32_t r = 0x20; r <= 0xFF; r++) Write(chip, r, 0);
}

// ---------------------------------------------------------------------------
// Rendering

inline uint32_t NextLfoRandom(YM2151ChipInfo& chip) {
  uint32_t x = chip.nLfoRandom;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  chip.nLfoRandom = x;
  return x;
}

// The attack: the step drives a linear counter, and each whole unit that it
// crosses takes one exponential step of the level, I - (I >> 4) - 1 with the
// fraction kept. A step that takes the level below 0 ends it at 0.
void StepAttack(YM2151OperatorInfo& op) {
  const int32_t old = op.nEgLevel;
  const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(old) - op.nArStep);
  const int32_t n = (old >> 16) - static_cast<int32_t>(static_cast<uint32_t>(now) >> 16);
  int32_t level = now;
  if (n > 0) {
    level = now + n * 65536;
    for (int32_t k = 0; k < n && level > 65535; k++) level = level - ((level >> 4) & ~0xFFFF) - 65536;
  }
  if (level <= 65535) {
    if (level < 0) level = 0;
    SetEnvelopeState(op, EgDecay1);
  }
  op.nEgLevel = level;
}

// An attack step, or the end of a decay or of the release: the first decay
// holds at its D1L level and goes on to the second; the second decay and
// the release stop silent.
[[gnu::noinline]] void EnvelopeEvent(YM2151OperatorInfo& op) {
  switch (op.nEgState) {
    case EgAttack:
      StepAttack(op);
      break;
    case EgDecay1:
      op.nEgLevel = static_cast<int32_t>(op.nD1lLevel);
      SetEnvelopeState(op, EgDecay2);
      break;
    default:
      op.nEgLevel = kEgSilent;
      SetEnvelopeState(op, EgOff);
      break;
  }
}

// An operator's running values, held in locals while a channel renders a run
// of samples; they go back to the operator's record when the run ends.
struct OperatorRun {
  uint32_t nStep;    // phase step of the current PM offset
  uint32_t nLevel;   // nEgLevel
  uint32_t nEgStep;
  uint32_t nEgEnd;
  uint32_t nTl;
  uint32_t nAmMask;  // the operator's AMS-EN mask, and none when the channel's AMS is 0
};

// One envelope step: the level grows by the phase's step until it reaches the
// phase's end, where the record takes the phase's own handling. Levels outside
// the attack are never negative, so the decays and the release compare
// unsigned.
inline void StepEnvelope(OperatorRun& r, YM2151OperatorInfo& op) {
  const uint32_t level = r.nLevel + r.nEgStep;
  if (level >= r.nEgEnd) [[unlikely]] {
    op.nEgLevel = static_cast<int32_t>(r.nLevel);
    EnvelopeEvent(op);
    r.nLevel = static_cast<uint32_t>(op.nEgLevel);
    r.nEgStep = op.nEgStep;
    r.nEgEnd = op.nEgEnd;
  } else {
    r.nLevel = level;
  }
}

inline uint32_t Attenuation(const OperatorRun& r, uint32_t am) {
  return r.nTl + static_cast<uint32_t>(static_cast<int32_t>(r.nLevel) >> 16) + (am & r.nAmMask);
}

// Levels below this bound, with the attenuation of TL and AM on top in the
// integer part, still fit 31 bits.
constexpr uint32_t kQuietLevelLimit = 1u << 30;

// How many steps of value + step, up to nMax, stay below end.
inline uint32_t StepsBelow(uint32_t value, uint32_t step, uint32_t end, uint32_t nMax) {
  if (value >= end) return 0;
  if (value + static_cast<uint64_t>(nMax) * step < end) return nMax;
  return (end - value - 1) / step;
}

// How many envelope steps from here on, up to nMax, only add the step, with
// the level staying below kQuietLevelLimit: 0 in the attack (every step is
// its own) and at a phase's end.
inline uint32_t StepsBeforeEvent(const OperatorRun& r, uint32_t nMax) {
  return StepsBelow(r.nLevel, r.nEgStep, std::min(r.nEgEnd, kQuietLevelLimit), nMax);
}

// The frequency-index offset the LFO's PM gives a channel of sensitivity pms.
inline int32_t PmOffset(int32_t nLfoPm, uint32_t pms) {
  if (pms >= 6) return nLfoPm * (1 << (pms - 5));
  if (pms > 0) return nLfoPm >> (6 - pms);
  return 0;
}

// Where M1, C1 and M2 send their output, by connection, as indices of a
// channel's modulation inputs: 0 C1, 1 M2, 2 C2, 3 the channel's sum, and
// for M1 4 = all three inputs. This is the routing that SetConnection gives
// pConnect; the channel renderer is instantiated per connection from it, so
// the routing costs nothing per operator.
struct Route {
  uint8_t m1, c1, m2;
};
constexpr Route kRoutes[8] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 2}, {0, 2, 2},
                              {0, 3, 2}, {4, 3, 3}, {0, 3, 3}, {3, 3, 3}};
enum : uint8_t { InC1 = 0, InM2 = 1, InC2 = 2, InSum = 3, InAll = 4 };

// The longest run of samples rendered channel by channel.
constexpr int kRunLen = 256;
// The shortest stretch worth rendering with held attenuations.
constexpr uint32_t kHeldStretchMin = 16;
// Runs shorter than this render sample by sample on the operators' records:
// finding stretches would cost more than it saves.
constexpr int kShortRun = 12;

// What the channels read of the LFO and the noise generator over a run.
struct RunInputs {
  int32_t Am[kRunLen];     // nLfoAm as the sample's output reads it
  int32_t Pm[kRunLen];     // nLfoPm as the sample's phase advance reads it
  uint32_t Noise[kRunLen]; // bit 16 of the noise shift register at the sample's output
  int32_t LfoHoldsTo[kRunLen];  // the first later sample whose Am or Pm differs, or the run's end
};

// The row of the exponential table of attenuation env (at most
// kSilentAttenuation): an operator's output is the entry its log-sine value
// gives in it.
inline const int16_t* ExpRow(uint32_t env) { return SampleTables.Exp + 8 * env; }

// An operator's output in its exponential-table row, its phase moved by m
// whole entries of the log-sine table. The modulation inputs are the phase
// offsets 2^15 x input (and the feedback 2^FB+6 x the sum of M1's last two
// outputs); with the outputs bounded by 8168 these never wrap, so the table
// index they give is the phase's entry plus the input's top bits,
// m = input >> 1 (and the feedback sum >> (10 - FB)).
inline int32_t RowOutput(const int16_t* row, uint32_t nPhase, int32_t m) {
  return row[SampleTables.LogSin[((nPhase >> 16) + static_cast<uint32_t>(m)) & 1023]];
}

// The noise generator's output at attenuation env: linear in the attenuation.
inline int32_t NoiseOutput(uint32_t env, uint32_t noise) {
  if (env > 1022) return 0;
  const int32_t amp = 2 * static_cast<int32_t>(1023 - env);
  return noise ? amp : -amp;
}

// One sample of a channel's operators and feedback from their phases and the
// exponential-table rows of their attenuations, row(k) for M1, M2, C1, C2;
// returns the inputs C1, M2, C2 and the channel's sum. fbShift takes the
// feedback sum to table entries. With bNoise, C2 is replaced by the noise
// generator's output noiseOut.
template <uint32_t kConnection, bool bNoise, typename RowFn>
inline void ChannelSample(const uint32_t* phase, RowFn row, uint32_t fbShift, int32_t noiseOut, int32_t& fb0,
                          int32_t& fb1, int32_t* v) {
  constexpr Route route = kRoutes[kConnection];
  v[0] = v[1] = v[2] = v[3] = 0;
  // M1: its previous output goes out now; the new one is kept for feedback.
  const int32_t prev = fb0;
  const int32_t fb = prev + fb1;
  fb1 = prev;
  if constexpr (route.m1 == InAll) {
    v[InC1] = v[InM2] = v[InC2] = prev;
  } else {
    v[route.m1] = prev;
  }
  fb0 = RowOutput(row(0), phase[0], fb >> fbShift);
  v[route.c1] += RowOutput(row(2), phase[2], v[InC1] >> 1);
  v[route.m2] += RowOutput(row(1), phase[1], v[InM2] >> 1);
  if constexpr (bNoise) {
    v[InSum] += noiseOut;
  } else {
    v[InSum] += RowOutput(row(3), phase[3], v[InC2] >> 1);
  }
}

// The channels' outputs over a run, summed by the sides they are heard on.
struct RunMix {
  int32_t None[kRunLen];
  int32_t Left[kRunLen];
  int32_t Right[kRunLen];
  int32_t Both[kRunLen];
  int32_t* Sides[4] = {None, Left, Right, Both};  // by left enable | right enable << 1
  RunMix() = default;
  RunMix(const RunMix&) = delete;
  RunMix& operator=(const RunMix&) = delete;
};

// Renders a short run of channel c sample by sample, straight on the
// operators' records (see RenderChannel).
template <uint32_t kConnection, bool bNoise, bool bAdvance>
void RenderChannelShort(YM2151ChipInfo& chip, int c, int n, const RunInputs& in, RunMix& mix) {
  int32_t* const out = mix.Sides[(chip.nPanMask[c][0] ? 1 : 0) | (chip.nPanMask[c][1] ? 2 : 0)];
  YM2151OperatorInfo* rec[4] = {&chip.Oper[c], &chip.Oper[c + 8], &chip.Oper[c + 16], &chip.Oper[c + 24]};
  YM2151OperatorInfo& m1 = *rec[0];
  const uint32_t fbShift = 16 - m1.nFbShift;
  int32_t fb0 = m1.nFbOut0;
  int32_t fb1 = m1.nFbOut1;
  int32_t v[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) {
    uint32_t env[4];
    uint32_t phase[4];
    const uint32_t am = m1.nAms ? static_cast<uint32_t>(in.Am[i]) << (m1.nAms - 1) : 0;
    for (int k = 0; k < 4; k++) {
      YM2151OperatorInfo& r = *rec[k];
      const uint32_t level = static_cast<uint32_t>(r.nEgLevel) + r.nEgStep;
      if (level >= r.nEgEnd) [[unlikely]] {
        EnvelopeEvent(r);
      } else {
        r.nEgLevel = static_cast<int32_t>(level);
      }
      env[k] = r.nTl + static_cast<uint32_t>(r.nEgLevel >> 16) + (am & r.nAmMask);
      phase[k] = r.nPhase;
    }
    const auto row = [&](int k) { return ExpRow(std::min(env[k], kSilentAttenuation)); };
    const int32_t noiseOut = bNoise ? NoiseOutput(env[3], in.Noise[i]) : 0;
    ChannelSample<kConnection, bNoise>(phase, row, fbShift, noiseOut, fb0, fb1, v);
    out[i] += v[InSum];
    if (bAdvance) {
      const int32_t o = PmOffset(in.Pm[i], m1.nPms);
      for (int k = 0; k < 4; k++) {
        YM2151OperatorInfo& r = *rec[k];
        r.nPhase += o ? PhaseStepAt(chip, r, r.nFreqIndex + r.nDt2Offset + static_cast<uint32_t>(o)) : r.nPhaseStep;
      }
    }
  }
  m1.nFbOut0 = fb0;
  m1.nFbOut1 = fb1;
  if (n > 0) {
    YM2151ChanOut[c] = v[InSum];
    nYM2151C1In = v[InC1];
    nYM2151M2In = v[InM2];
    nYM2151C2In = v[InC2];
  }
}

// Renders n samples of channel c in connection kConnection (channel 7's C2
// the noise generator with bNoise), adding its output to the sum of the
// sides it is heard on. No channel reads another's operators, so within a
// run (where no register changes and no CSM key-on happens) each channel
// renders its samples alone. Per sample the envelopes step, the operators
// compute and, with bAdvance, the phases advance by their steps under the
// sample's PM; without it the phases are left for the caller.
//
// The run goes in stretches where the LFO values the channel reads hold, no
// envelope reaches the end of its phase and no operator's attenuation
// crosses kSilentAttenuation: there the attenuation of TL, AM and the level
// is one sum per operator, kept in 16.16 like the level and stepped with it,
// and an operator at or past kSilentAttenuation holds it there (its output
// is 0 throughout) while its level is stepped at the stretch's end. Where
// every attenuation's integer part holds for a while, the stretch ends with
// them and each operator reads a single row of the exponential table; a
// channel silent throughout only advances its phases. Samples where an
// envelope step has its own handling render one at a time, and runs shorter
// than kShortRun go to RenderChannelShort.
template <uint32_t kConnection, bool bNoise, bool bAdvance>
void RenderChannel(YM2151ChipInfo& chip, int c, int n, const RunInputs& in, RunMix& mix) {
  // M1, M2, C1, C2: the records 0, 8, 16 and 24 slots on from the channel's M1.
  YM2151OperatorInfo* rec[4] = {&chip.Oper[c], &chip.Oper[c + 8], &chip.Oper[c + 16], &chip.Oper[c + 24]};
  YM2151OperatorInfo& m1 = *rec[0];
  const uint32_t amOn = m1.nAms ? ~0u : 0u;
  const uint32_t amShift = m1.nAms ? m1.nAms - 1 : 0;
  const uint32_t pms = m1.nPms;
  const bool bPm = bAdvance && pms != 0;
  const uint32_t fbShift = 16 - m1.nFbShift;  // of the feedback sum into table entries
  int32_t* const out = mix.Sides[(chip.nPanMask[c][0] ? 1 : 0) | (chip.nPanMask[c][1] ? 2 : 0)];

  OperatorRun op[4];
  uint32_t phase[4];
  for (int k = 0; k < 4; k++) {
    const YM2151OperatorInfo& r = *rec[k];
    op[k] = {r.nPhaseStep, static_cast<uint32_t>(r.nEgLevel), r.nEgStep, r.nEgEnd, r.nTl, r.nAmMask & amOn};
    phase[k] = r.nPhase;
  }
  const bool bAm = (op[0].nAmMask | op[1].nAmMask | op[2].nAmMask | op[3].nAmMask) != 0;
  int32_t fb0 = m1.nFbOut0;
  int32_t fb1 = m1.nFbOut1;
  int32_t offset = 0;  // the PM offset the phase steps in op[] are for
  int32_t v[4] = {0, 0, 0, 0};

  for (int i = 0; i < n;) {
    // The PM of this sample's advance.
    if (bPm) {
      // A PM offset of 0 runs at the steps the registers gave.
      if (const int32_t o = PmOffset(in.Pm[i], pms); o != offset) {
        offset = o;
        for (int k = 0; k < 4; k++) {
          const YM2151OperatorInfo& r = *rec[k];
          op[k].nStep = o ? PhaseStepAt(chip, r, r.nFreqIndex + r.nDt2Offset + static_cast<uint32_t>(o))
                          : r.nPhaseStep;
        }
      }
    }
    const uint32_t am = static_cast<uint32_t>(in.Am[i]) << amShift;

    // The stretch: samples i to i + len - 1.
    uint32_t len = static_cast<uint32_t>(n - i);
    for (int k = 0; k < 4; k++) len = StepsBeforeEvent(op[k], len);
    if (bAm || bPm) len = std::min(len, static_cast<uint32_t>(in.LfoHoldsTo[i] - i));
    // Attenuation sums, and where they hold at the silent limit.
    constexpr uint32_t kSilentSum = kSilentAttenuation << 16;
    uint32_t sum[4];
    uint32_t sumStep[4];
    for (int k = 0; k < 4; k++) {
      sum[k] = op[k].nLevel + ((op[k].nTl + (am & op[k].nAmMask)) << 16);
      sumStep[k] = op[k].nEgStep;
      if (bNoise && k == 3) continue;  // the noise reads its attenuation in full
      if (sum[k] >= kSilentSum) {
        sum[k] = kSilentSum;
        sumStep[k] = 0;
      } else {
        len = StepsBelow(sum[k], sumStep[k], kSilentSum, len);
      }
    }

    if (len == 0) {
      for (int k = 0; k < 4; k++) StepEnvelope(op[k], *rec[k]);
      uint32_t env[4];
      for (int k = 0; k < 4; k++) env[k] = Attenuation(op[k], am);
      const auto row = [&](int k) { return ExpRow(std::min(env[k], kSilentAttenuation)); };
      const int32_t noiseOut = bNoise ? NoiseOutput(env[3], in.Noise[i]) : 0;
      ChannelSample<kConnection, bNoise>(phase, row, fbShift, noiseOut, fb0, fb1, v);
      out[i] += v[InSum];
      if (bAdvance) {
        for (int k = 0; k < 4; k++) phase[k] += op[k].nStep;
      }
      i++;
      continue;
    }

    // Where the attenuations also hold for long enough, the stretch ends
    // with them.
    uint32_t heldLen = len;
    uint32_t held[4];
    for (int k = 0; k < 4; k++) {
      held[k] = (sum[k] + sumStep[k]) >> 16;
      heldLen = StepsBelow(sum[k], sumStep[k], (held[k] + 1) << 16, heldLen);
    }
    const bool bHeld = heldLen == len || heldLen >= kHeldStretchMin;
    if (bHeld) len = heldLen;

    const uint32_t step[4] = {op[0].nStep, op[1].nStep, op[2].nStep, op[3].nStep};
    const int end = i + static_cast<int>(len);
    // A channel whose operators are all silent through the stretch, with no
    // feedback output left, gives 0 at every sample: only its phases move.
    bool bSilent = fb0 == 0 && fb1 == 0;
    for (int k = 0; k < 4; k++) {
      bSilent &= (bNoise && k == 3) ? sum[k] >= (1023u << 16) : sum[k] == kSilentSum;
    }
    if (bSilent) {
      if (bAdvance) {
        for (int k = 0; k < 4; k++) phase[k] += len * step[k];
      }
      v[0] = v[1] = v[2] = v[3] = 0;
      i = end;
    }
    if (bHeld) {
      // The attenuations hold: each operator reads one row of the table.
      // (The noise's attenuation is read in full, so C2's row is limited here.)
      const int16_t* const rows[4] = {ExpRow(held[0]), ExpRow(held[1]), ExpRow(held[2]),
                                      ExpRow(std::min(held[3], kSilentAttenuation))};
      const auto row = [&](int k) { return rows[k]; };
      for (; i < end; i++) {
        const int32_t noiseOut = bNoise ? NoiseOutput(held[3], in.Noise[i]) : 0;
        ChannelSample<kConnection, bNoise>(phase, row, fbShift, noiseOut, fb0, fb1, v);
        out[i] += v[InSum];
        if (bAdvance) {
          for (int k = 0; k < 4; k++) phase[k] += step[k];
        }
      }
    }
    for (; i < end; i++) {
      for (int k = 0; k < 4; k++) sum[k] += sumStep[k];
      const auto row = [&](int k) { return ExpRow(sum[k] >> 16); };
      const int32_t noiseOut = bNoise ? NoiseOutput(sum[3] >> 16, in.Noise[i]) : 0;
      ChannelSample<kConnection, bNoise>(phase, row, fbShift, noiseOut, fb0, fb1, v);
      out[i] += v[InSum];
      if (bAdvance) {
        for (int k = 0; k < 4; k++) phase[k] += step[k];
      }
    }
    for (int k = 0; k < 4; k++) op[k].nLevel += len * op[k].nEgStep;
  }

  for (int k = 0; k < 4; k++) {
    rec[k]->nPhase = phase[k];
    rec[k]->nEgLevel = static_cast<int32_t>(op[k].nLevel);
  }
  m1.nFbOut0 = fb0;
  m1.nFbOut1 = fb1;
  if (n > 0) {
    YM2151ChanOut[c] = v[InSum];
    nYM2151C1In = v[InC1];
    nYM2151M2In = v[InM2];
    nYM2151C2In = v[InC2];
  }
}

using ChannelFn = void (*)(YM2151ChipInfo&, int, int, const RunInputs&, RunMix&);

template <bool bShort, bool bNoise, bool bAdvance, uint32_t... kConnections>
constexpr std::array<ChannelFn, 8> MakeChannelFns(std::integer_sequence<uint32_t, kConnections...>) {
  if constexpr (bShort) {
    return {&RenderChannelShort<kConnections, bNoise, bAdvance>...};
  } else {
    return {&RenderChannel<kConnections, bNoise, bAdvance>...};
  }
}
template <bool bShort>
constexpr std::array<std::array<std::array<ChannelFn, 8>, 2>, 2> MakeChannelFnTable() {
  constexpr auto kAll = std::make_integer_sequence<uint32_t, 8>{};
  return {{{MakeChannelFns<bShort, false, false>(kAll), MakeChannelFns<bShort, false, true>(kAll)},
           {MakeChannelFns<bShort, true, false>(kAll), MakeChannelFns<bShort, true, true>(kAll)}}};
}
// By a short run, by noise on channel 7, then by advancing the phases.
constexpr std::array<std::array<std::array<ChannelFn, 8>, 2>, 2> kChannelFns[2] = {MakeChannelFnTable<false>(),
                                                                                    MakeChannelFnTable<true>()};

// Renders n samples of all eight channels into left and right.
void RenderChannels(YM2151ChipInfo& chip, int n, bool bAdvance, const RunInputs& in, RunMix& mix, int16_t* left,
                    int16_t* right) {
  for (int32_t* side : mix.Sides) std::fill_n(side, n, 0);
  const auto& fns = kChannelFns[n < kShortRun ? 1 : 0];
  for (int c = 0; c < 7; c++) fns[0][bAdvance][chip.nConnection[c] & 7](chip, c, n, in, mix);
  fns[(chip.nNoiseReg & 0x80) ? 1 : 0][bAdvance][chip.nConnection[7] & 7](chip, 7, n, in, mix);
  for (int i = 0; i < n; i++) {
    left[i] = static_cast<int16_t>(std::clamp(mix.Both[i] + mix.Left[i], -32768, 32767));
    right[i] = static_cast<int16_t>(std::clamp(mix.Both[i] + mix.Right[i], -32768, 32767));
  }
}

void TimerAExpired(YM2151ChipInfo& chip) {
  if (chip.nTimerControl & 0x04) {
    const uint32_t before = chip.nStatus;
    chip.nStatus |= 1;
    if (before == 0 && chip.pIrqHandler) chip.pIrqHandler(1);
  }
  if (chip.nTimerControl & 0x80) chip.nCsmState = 2;
}

void TimerBExpired(YM2151ChipInfo& chip) {
  if (chip.nTimerControl & 0x08) {
    const uint32_t before = chip.nStatus;
    chip.nStatus |= 2;
    if (before == 0 && chip.pIrqHandler) chip.pIrqHandler(1);
  }
}

// Steps a running timer by nElapsed units of 1/65536 sample and reloads it
// once when it runs out. The counter saturates at the 32-bit minimum, so a
// period shorter than the step cannot drift it into overflow however long the
// timer runs or a render call is. Returns true on expiry.
bool StepTimer(int32_t& nCounter, int64_t nElapsed, int32_t nPeriod) {
  int64_t c = static_cast<int64_t>(nCounter) - nElapsed;
  const bool expired = c <= 0;
  if (expired) c += nPeriod;
  nCounter = SaturateI32(c);
  return expired;
}

// One sample's step of the LFO (giving nLfoAm and nLfoPm) and of the noise
// generator.
void StepLfoAndNoise(YM2151ChipInfo& chip) {
  if (chip.nTest & 2) {
    chip.nLfoPhase = 0;
  } else {
    chip.nLfoCounter += chip.nLfoCounterStep;
    if (chip.nLfoCounter >= chip.nLfoPeriod) {
      chip.nLfoCounter -= chip.nLfoPeriod;
      const uint32_t t = chip.nLfoPhaseStep + chip.nLfoFraction;
      chip.nLfoFraction = t & 15;
      chip.nLfoPhase = (chip.nLfoPhase + (t >> 4)) & 255;
    }
  }

  const int32_t p = static_cast<int32_t>(chip.nLfoPhase);
  int32_t am;
  int32_t pm;
  switch (chip.nLfoWave) {
    case 0:
      am = 255 - p;
      pm = p <= 127 ? p : p - 255;
      break;
    case 1:
      am = p <= 127 ? 255 : 0;
      pm = p <= 127 ? 128 : -128;
      break;
    case 2:
      am = p <= 127 ? 255 - 2 * p : 2 * p - 256;
      pm = p <= 63 ? 2 * p : p <= 127 ? 255 - 2 * p : p <= 191 ? 256 - 2 * p : 2 * p - 511;
      break;
    default: {
      const int32_t r = static_cast<int32_t>(NextLfoRandom(chip) & 0xFF);
      am = r;
      pm = r - 128;
      break;
    }
  }
  chip.nLfoAm = (am * chip.nAmd) / 128;
  chip.nLfoPm = (pm * chip.nPmd) / 128;

  const uint32_t t = chip.nNoisePhase + chip.nNoiseStep;
  chip.nNoisePhase = t & 0xFFFF;
  for (uint32_t k = t >> 16; k > 0; k--) {
    const uint32_t b = 1 - ((chip.nNoiseShift ^ (chip.nNoiseShift >> 3)) & 1);
    chip.nNoiseShift = (chip.nNoiseShift >> 1) | (b << 16);
  }
}

// The end of one sample: the LFO and noise step, a due CSM key-on or key-off
// happens, and every phase advances under the new PM.
void AdvanceLfoAndPhases() {
  YM2151ChipInfo& chip = *pYM2151Cur;
  StepLfoAndNoise(chip);

  if (chip.nCsmState == 2) {
    for (YM2151OperatorInfo& op : chip.Oper) {
      if (!op.bKeyOn) {
        op.nPhase = 0;
        SetEnvelopeState(op, EgAttack);
      }
    }
    chip.nCsmState = 1;
  } else if (chip.nCsmState == 1) {
    for (YM2151OperatorInfo& op : chip.Oper) {
      if (!op.bKeyOn && op.nEgState > EgRelease) SetEnvelopeState(op, EgRelease);
    }
    chip.nCsmState = 0;
  }

  for (int c = 0; c < 8; c++) {
    const int32_t offset = PmOffset(chip.nLfoPm, chip.Oper[c].nPms);
    if (offset != 0) {
      for (int k = 0; k < 4; k++) {
        YM2151OperatorInfo& op = chip.Oper[c + 8 * k];
        const int32_t idx = static_cast<int32_t>(op.nFreqIndex + op.nDt2Offset) + offset;
        op.nPhase += PhaseStepAt(chip, op, static_cast<uint32_t>(idx));
      }
    } else {
      for (int k = 0; k < 4; k++) chip.Oper[c + 8 * k].nPhase += chip.Oper[c + 8 * k].nPhaseStep;
    }
  }
}

// How many of the next nMax samples render as one run: none when a CSM key-on
// or key-off is due, and only up to a timer A expiry that may call the
// interrupt handler or starts a CSM key-on, which the caller renders sample
// by sample in the chip's own order. Timer A is stepped over the samples of
// the run; an expiry inside it only sets the status, which nothing reads
// before the run ends.
int RunLength(YM2151ChipInfo& chip, int nMax) {
  if (chip.nCsmState != 0) return 0;
  if (!chip.bTimerARunning) return nMax;
  for (int j = 0; j < nMax; j++) {
    const bool expires = static_cast<int64_t>(chip.nTimerACounter) - kTimerUnit <= 0;
    const bool calls = (chip.nTimerControl & 0x80) ||
                       ((chip.nTimerControl & 0x04) && chip.nStatus == 0 && chip.pIrqHandler);
    if (expires && calls) return j;
    if (StepTimer(chip.nTimerACounter, kTimerUnit, chip.TimerAPeriods[chip.nTimerAValue])) TimerAExpired(chip);
  }
  return nMax;
}

// Steps the LFO and the noise generator over n samples, keeping what each
// sample reads of them.
void GatherRunInputs(YM2151ChipInfo& chip, int n, RunInputs& in) {
  for (int i = 0; i < n; i++) {
    in.Am[i] = chip.nLfoAm;
    in.Noise[i] = chip.nNoiseShift & 0x10000;
    StepLfoAndNoise(chip);
    in.Pm[i] = chip.nLfoPm;
  }
  for (int i = n - 1, to = n; i >= 0; i--) {
    in.LfoHoldsTo[i] = to;
    if (i > 0 && (in.Am[i] != in.Am[i - 1] || in.Pm[i] != in.Pm[i - 1])) to = i;
  }
}

// ---------------------------------------------------------------------------
// Save state

// What a state keeps of one operator: its register fields and running state.
// Phase and envelope steps, DT1 offsets and routing are rebuilt after a load.
struct OperatorState {
  uint32_t nPhase;
  int32_t nEgLevel;
  uint32_t nEgState;
  uint32_t bKeyOn;
  int32_t nFbOut0;
  int32_t nFbOut1;
  uint32_t nMul2;
  uint32_t nDt1Row;
  uint32_t nDt2Offset;
  uint32_t nFbShift;
  uint32_t nKc;
  uint32_t nFreqIndex;
  uint32_t nPms;
  uint32_t nAms;
  uint32_t nAmMask;
  uint32_t nTl;
  uint32_t nD1lLevel;
  uint32_t nKsShift;
  uint32_t nArIndex;
  uint32_t nD1rIndex;
  uint32_t nD2rIndex;
  uint32_t nRrIndex;
};
static_assert(sizeof(OperatorState) == 88);

struct ChipState {
  OperatorState Oper[32];
  int32_t nPanMask[8][2];
  uint32_t nConnection[8];
  uint32_t nLfoPhase;
  uint32_t nLfoCounter;
  uint32_t nLfoPeriod;
  uint32_t nLfoFraction;
  uint32_t nLfoPhaseStep;
  uint32_t nLfoWave;
  uint32_t nAmd;
  uint32_t nPmd;
  int32_t nLfoAm;
  int32_t nLfoPm;
  uint32_t nTest;
  uint32_t nCt;
  uint32_t nNoiseReg;
  uint32_t nNoiseShift;
  uint32_t nNoisePhase;
  uint32_t nCsmState;
  uint32_t nTimerControl;
  uint32_t nStatus;
  uint32_t bTimerARunning;
  uint32_t bTimerBRunning;
  int32_t nTimerACounter;
  int32_t nTimerBCounter;
  uint32_t nTimerAValue;
  uint32_t nTimerBValue;
  uint32_t nLfoRandom;
};
static_assert(sizeof(ChipState) == 32 * 88 + 64 + 32 + 25 * 4);

void SaveState(const YM2151ChipInfo& chip, ChipState& s) {
  std::memset(&s, 0, sizeof(s));
  for (int i = 0; i < 32; i++) {
    const YM2151OperatorInfo& op = chip.Oper[i];
    OperatorState& o = s.Oper[i];
    o.nPhase = op.nPhase;
    o.nEgLevel = op.nEgLevel;
    o.nEgState = op.nEgState;
    o.bKeyOn = op.bKeyOn;
    o.nFbOut0 = op.nFbOut0;
    o.nFbOut1 = op.nFbOut1;
    o.nMul2 = op.nMul2;
    o.nDt1Row = op.nDt1Row;
    o.nDt2Offset = op.nDt2Offset;
    o.nFbShift = op.nFbShift;
    o.nKc = op.nKc;
    o.nFreqIndex = op.nFreqIndex;
    o.nPms = op.nPms;
    o.nAms = op.nAms;
    o.nAmMask = op.nAmMask;
    o.nTl = op.nTl;
    o.nD1lLevel = op.nD1lLevel;
    o.nKsShift = op.nKsShift;
    o.nArIndex = op.nArIndex;
    o.nD1rIndex = op.nD1rIndex;
    o.nD2rIndex = op.nD2rIndex;
    o.nRrIndex = op.nRrIndex;
  }
  std::memcpy(s.nPanMask, chip.nPanMask, sizeof(s.nPanMask));
  std::memcpy(s.nConnection, chip.nConnection, sizeof(s.nConnection));
  s.nLfoPhase = chip.nLfoPhase;
  s.nLfoCounter = chip.nLfoCounter;
  s.nLfoPeriod = chip.nLfoPeriod;
  s.nLfoFraction = chip.nLfoFraction;
  s.nLfoPhaseStep = chip.nLfoPhaseStep;
  s.nLfoWave = chip.nLfoWave;
  s.nAmd = chip.nAmd;
  s.nPmd = chip.nPmd;
  s.nLfoAm = chip.nLfoAm;
  s.nLfoPm = chip.nLfoPm;
  s.nTest = chip.nTest;
  s.nCt = chip.nCt;
  s.nNoiseReg = chip.nNoiseReg;
  s.nNoiseShift = chip.nNoiseShift;
  s.nNoisePhase = chip.nNoisePhase;
  s.nCsmState = chip.nCsmState;
  s.nTimerControl = chip.nTimerControl;
  s.nStatus = chip.nStatus;
  s.bTimerARunning = chip.bTimerARunning;
  s.bTimerBRunning = chip.bTimerBRunning;
  s.nTimerACounter = chip.nTimerACounter;
  s.nTimerBCounter = chip.nTimerBCounter;
  s.nTimerAValue = chip.nTimerAValue;
  s.nTimerBValue = chip.nTimerBValue;
  s.nLfoRandom = chip.nLfoRandom;
}

// A rate index as a register can produce it: 0, or base + step x R for R = 1
// up to the field's maximum (the release has no 0).
uint32_t CheckedRateIndex(uint32_t v, uint32_t base, uint32_t step, uint32_t maxR, bool zeroAllowed) {
  if (zeroAllowed && v < base + step) return 0;
  const uint32_t r = std::min((std::max(v, base) - base) / step, maxR);
  return base + step * r;
}

// Takes a restored state back into the chip, forcing every value into the
// range its register can produce, and rebuilds what derives from it.
void LoadState(YM2151ChipInfo& chip, const ChipState& s) {
  for (int i = 0; i < 32; i++) {
    YM2151OperatorInfo& op = chip.Oper[i];
    const OperatorState& o = s.Oper[i];
    op.nPhase = o.nPhase;
    op.nEgLevel = std::clamp(o.nEgLevel, 0, kEgSilent);
    op.nEgState = std::min<uint32_t>(o.nEgState, EgAttack);
    op.bKeyOn = o.bKeyOn ? 1 : 0;
    op.nFbOut0 = std::clamp(o.nFbOut0, -8192, 8192);
    op.nFbOut1 = std::clamp(o.nFbOut1, -8192, 8192);
    const uint32_t mul = std::min<uint32_t>(o.nMul2 / 2, 15);
    op.nMul2 = mul ? 2 * mul : 1;
    op.nDt1Row = std::min<uint32_t>(o.nDt1Row / 32, 7) * 32;
    op.nDt2Offset = YM2151Dt2Table[0];
    for (uint32_t d : YM2151Dt2Table) {
      if (o.nDt2Offset == d) op.nDt2Offset = d;
    }
    const uint32_t fb = o.nFbShift >= 7 ? std::min<uint32_t>(o.nFbShift, 13) : 0;
    op.nFbShift = fb;
    op.nKc = o.nKc & 0x7F;
    op.nFreqIndex = (op.nKc - (op.nKc >> 2)) * 64 + 768 + (o.nFreqIndex & 0x3F);
    op.nPms = o.nPms & 7;
    op.nAms = o.nAms & 3;
    op.nAmMask = o.nAmMask ? ~0u : 0u;
    op.nTl = std::min<uint32_t>(o.nTl / 8, 127) * 8;
    const uint32_t d1l = std::min<uint32_t>(o.nD1lLevel >> 21, 15);
    op.nD1lLevel = YM2151D1lTable[d1l];
    op.nKsShift = std::clamp<uint32_t>(o.nKsShift, 2, 5);
    op.nArIndex = CheckedRateIndex(o.nArIndex, 32, 2, 31, true);
    op.nD1rIndex = CheckedRateIndex(o.nD1rIndex, 32, 2, 31, true);
    op.nD2rIndex = CheckedRateIndex(o.nD2rIndex, 32, 2, 31, true);
    op.nRrIndex = CheckedRateIndex(o.nRrIndex, 34, 4, 15, false);

    op.nDt1Offset = chip.Dt1Table[op.nDt1Row / 32][op.nKc >> 2];
    RefreshPhaseStep(chip, op);
    RefreshOperatorRates(chip, op);
  }
  for (int c = 0; c < 8; c++) {
    chip.nPanMask[c][0] = s.nPanMask[c][0] ? -1 : 0;
    chip.nPanMask[c][1] = s.nPanMask[c][1] ? -1 : 0;
    chip.nConnection[c] = s.nConnection[c] & 7;
    SetConnection(&chip.Oper[c], chip.nConnection[c], c);
  }

  bool periodOk = false;
  for (uint32_t x = 0; x < 16; x++) periodOk |= s.nLfoPeriod == (1024u << (18 - x));
  chip.nLfoPeriod = periodOk ? s.nLfoPeriod : 1024u << 18;
  chip.nLfoCounter = s.nLfoCounter < chip.nLfoPeriod ? s.nLfoCounter : 0;
  chip.nLfoPhase = s.nLfoPhase & 255;
  chip.nLfoFraction = s.nLfoFraction & 15;
  chip.nLfoPhaseStep = std::clamp<uint32_t>(s.nLfoPhaseStep, 16, 31);
  chip.nLfoWave = static_cast<uint8_t>(s.nLfoWave & 3);
  chip.nAmd = static_cast<uint8_t>(s.nAmd & 0x7F);
  chip.nPmd = static_cast<uint8_t>(s.nPmd & 0x7F);
  chip.nLfoAm = std::clamp(s.nLfoAm, 0, 255);
  chip.nLfoPm = std::clamp(s.nLfoPm, -128, 127);
  chip.nTest = static_cast<uint8_t>(s.nTest & 0xFF);
  chip.nCt = static_cast<uint8_t>(s.nCt & 3);
  chip.nNoiseReg = s.nNoiseReg & 0x9F;
  chip.nNoiseStep = chip.NoiseSteps[chip.nNoiseReg & 0x1F];
  chip.nNoiseShift = s.nNoiseShift & 0x1FFFF;
  chip.nNoisePhase = s.nNoisePhase & 0xFFFF;
  chip.nCsmState = std::min<uint32_t>(s.nCsmState, 2);
  chip.nTimerControl = s.nTimerControl & 0xFF;
  chip.nStatus = s.nStatus & 3;
  chip.bTimerARunning = s.bTimerARunning ? 1 : 0;
  chip.bTimerBRunning = s.bTimerBRunning ? 1 : 0;
  chip.nTimerACounter = s.nTimerACounter;
  chip.nTimerBCounter = s.nTimerBCounter;
  chip.nTimerAValue = s.nTimerAValue & 0x3FF;
  chip.nTimerBValue = s.nTimerBValue & 0xFF;
  chip.nLfoRandom = s.nLfoRandom ? s.nLfoRandom : YM2151LfoRandomSeed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Interface

int YM2151Init(unsigned nChips, int nClock, unsigned nRate) {
  if (pYM2151Chips) return -1;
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
    BuildChipTables(chip);
    chip.nLfoCounterStep = TruncU32(nClock * 0.015625 * 1024.0 / chip.nRate);
    chip.bTimerARunning = 0;
    chip.bTimerBRunning = 0;
    chip.nLfoFraction = 0;
    Reset(chip);
  }
  return 0;
}

void YM2151Exit() {
  delete[] pYM2151Chips;
  pYM2151Chips = nullptr;
  pYM2151Cur = nullptr;
}

int YM2151Reset(int nChip) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  Reset(*chip);
  return 0;
}

int YM2151Write(int nChip, unsigned nRegister, unsigned nData) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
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

int YM2151Render(int nChip, int16_t* pBuffers[2], int nCount) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip || nCount < 0) return 1;
  if (nCount > 0 && (!pBuffers || !pBuffers[0] || !pBuffers[1])) return 1;
  pYM2151Cur = chip;

  if (chip->bTimerBRunning &&
      StepTimer(chip->nTimerBCounter, static_cast<int64_t>(nCount) * kTimerUnit,
                chip->TimerBPeriods[chip->nTimerBValue])) {
    TimerBExpired(*chip);
  }
  if (nCount == 0) return 0;

  int16_t* left = pBuffers[0];
  int16_t* right = pBuffers[1];
  RunInputs in;
  RunMix mix;
  for (int done = 0; done < nCount;) {
    int n = RunLength(*chip, std::min(nCount - done, kRunLen));
    const bool bRun = n > 0;
    if (bRun) {
      GatherRunInputs(*chip, n, in);
    } else {
      // One sample in the chip's own order: the output, timer A (whose
      // handler may write registers), then the LFO, CSM and phases.
      n = 1;
      in.Am[0] = chip->nLfoAm;
      in.Noise[0] = chip->nNoiseShift & 0x10000;
      in.LfoHoldsTo[0] = 1;
    }
    RenderChannels(*chip, n, bRun, in, mix, left + done, right + done);
    if (!bRun) {
      if (chip->bTimerARunning &&
          StepTimer(chip->nTimerACounter, kTimerUnit, chip->TimerAPeriods[chip->nTimerAValue])) {
        TimerAExpired(*chip);
      }
      pYM2151Cur = chip;
      AdvanceLfoAndPhases();
    }
    done += n;
  }
  return 0;
}

int YM2151Scan(int nChip, int nAction) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  if (!(nAction & EmuScanVolatile)) return 0;

  static constexpr const char* kNames[] = {"YM2151[0]", "YM2151[1]", "YM2151[2]", "YM2151[3]"};
  const char* name = nChip < 4 ? kNames[nChip] : "YM2151[n]";
  ChipState s;
  SaveState(*chip, s);
  EmuScanArea(&s, static_cast<int32_t>(sizeof(s)), name);
  if (nAction & EmuScanWrite) LoadState(*chip, s);
  return 0;
}
