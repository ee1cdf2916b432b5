// YM2151 rendering: the phase generator, the operators with feedback and
// connections, the envelope generator, LFO, noise, the timers as they run,
// CSM and the output mix. The channel renderer is instantiated per connection
// here, next to the render call that drives it.
#include <algorithm>
#include <array>
#include <utility>

#include "core/sound/ym2151/ym2151_internal.h"

namespace ym2151 {
namespace {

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
//
// With FB = 0 (fbShift 16) the feedback moves M1's phase by 0 entries or, for
// a negative sum, by -1: bNoFeedback reads both entries and picks one, so
// M1's output does not wait on its last one through two table reads.
template <uint32_t kConnection, bool bNoise, bool bNoFeedback = false, typename RowFn>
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
  if constexpr (bNoFeedback) {
    const int32_t same = RowOutput(row(0), phase[0], 0);
    const int32_t back = RowOutput(row(0), phase[0], -1);
    fb0 = fb < 0 ? back : same;
  } else {
    fb0 = RowOutput(row(0), phase[0], fb >> fbShift);
  }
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
      const auto heldSamples = [&]<bool bNoFeedback>() {
        for (; i < end; i++) {
          const int32_t noiseOut = bNoise ? NoiseOutput(held[3], in.Noise[i]) : 0;
          ChannelSample<kConnection, bNoise, bNoFeedback>(phase, row, fbShift, noiseOut, fb0, fb1, v);
          out[i] += v[InSum];
          if (bAdvance) {
            for (int k = 0; k < 4; k++) phase[k] += step[k];
          }
        }
      };
      if (fbShift == 16) heldSamples.template operator()<true>();
      else heldSamples.template operator()<false>();
    }
    const auto steppedSamples = [&]<bool bNoFeedback>() {
      for (; i < end; i++) {
        for (int k = 0; k < 4; k++) sum[k] += sumStep[k];
        const auto row = [&](int k) { return ExpRow(sum[k] >> 16); };
        const int32_t noiseOut = bNoise ? NoiseOutput(sum[3] >> 16, in.Noise[i]) : 0;
        ChannelSample<kConnection, bNoise, bNoFeedback>(phase, row, fbShift, noiseOut, fb0, fb1, v);
        out[i] += v[InSum];
        if (bAdvance) {
          for (int k = 0; k < 4; k++) phase[k] += step[k];
        }
      }
    };
    if (fbShift == 16) steppedSamples.template operator()<true>();
    else steppedSamples.template operator()<false>();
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

}  // namespace
}  // namespace ym2151

using namespace ym2151;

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
