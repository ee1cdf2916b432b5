// The YM2151's inner seams: what the register, renderer, state and interface
// files of the chip share. Only the files of this folder include it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/sound/ym2151/ym2151.h"

namespace ym2151 {

// Compact copies of the two tables for the sample loop. An attenuation of 832
// or more already takes any sum past the exponential table, so the loop
// limits the attenuation to 832 and the copy carries zeros up to the largest
// sum that leaves: the log-sine entry and eight times 832.
inline constexpr uint32_t kSilentAttenuation = YM2151ExpTableLen / 8;
// Log-sine entries stay below 2 x 8 x log2(1024 / pi) x 32 + 1, about 4277.
inline constexpr int kLogSinMax = 8191;
inline constexpr int kExpSampleLen = kLogSinMax + 8 * kSilentAttenuation + 1;
struct SampleTableSet {
  uint16_t LogSin[1024];
  int16_t Exp[kExpSampleLen];
};
extern SampleTableSet SampleTables;

// The frequency index of key code 0 with KF 0: the first entry of octave 0.
inline constexpr uint32_t kFreqIndexKc0 = 768;
inline constexpr int32_t kEgSilent = 0x3FFFFFF;
inline constexpr uint32_t kAttackInstant = 0x4000000;
inline constexpr int32_t kTimerUnit = 65536;  // one output sample

enum : uint32_t { EgOff = 0, EgRelease = 1, EgDecay2 = 2, EgDecay1 = 3, EgAttack = 4 };

// Table formulas are evaluated in double precision and truncated toward zero;
// values beyond the target type (only reachable with absurd clock/rate
// ratios) saturate instead of being undefined.
inline uint32_t TruncU32(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(v);
}

inline int32_t TruncI32(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int32_t SaturateI32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline YM2151ChipInfo* ChipOrNull(int nChip) {
  if (!pYM2151Chips || nChip < 0 || static_cast<unsigned>(nChip) >= nYM2151Chips) return nullptr;
  return &pYM2151Chips[nChip];
}

// The step and end level of the envelope phase an operator is in, so the
// sample loop steps every phase alike: the level grows by nEgStep until it
// reaches nEgEnd, and reaching it calls the phase's own handling. Off never
// ends; the attack "ends" at every step (end 0), which hands each of its
// steps to the attack's own arithmetic.
inline void SyncEnvelope(YM2151OperatorInfo& op) {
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

inline void SetEnvelopeState(YM2151OperatorInfo& op, uint32_t nState) {
  op.nEgState = nState;
  SyncEnvelope(op);
}

inline uint32_t PhaseStepAt(const YM2151ChipInfo& chip, const YM2151OperatorInfo& op, uint32_t nIndex) {
  return ((static_cast<uint32_t>(op.nDt1Offset) + chip.FreqTable[nIndex]) * op.nMul2) >> 1;
}

// Tables (ym2151_tables.cpp): the chip-independent tables, built once per
// start, and the tables that depend on a chip's clock and output rate.
void BuildTables();
void BuildChipTables(YM2151ChipInfo& chip);

// Register writes and reset (ym2151_registers.cpp).
void RefreshPhaseStep(const YM2151ChipInfo& chip, YM2151OperatorInfo& op);
void RefreshOperatorRates(const YM2151ChipInfo& chip, YM2151OperatorInfo& op);
void SetConnection(YM2151OperatorInfo* m1, uint32_t nConnection, int c);
void Write(YM2151ChipInfo& chip, uint32_t r, uint32_t d);
void Reset(YM2151ChipInfo& chip);

}  // namespace ym2151
