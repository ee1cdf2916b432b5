// YM2151 save state: the chip's registers and running state as one area, and
// the checked restore that rebuilds what derives from them.
#include <algorithm>
#include <cstring>

#include "core/emu.h"
#include "core/sound/ym2151/ym2151_internal.h"

namespace ym2151 {
namespace {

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
// Twenty-two fields of four bytes each, so there is no padding. A changed size here means the
// layout of the saved area has changed too.
static_assert(sizeof(OperatorState) == 88);

// The whole area handed to the scan in one piece. Narrower chip fields such as nLfoWave and nAmd
// are widened to 32 bits here, so every member is four bytes and the struct has no gaps.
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

// Copies field by field instead of taking the chip struct whole, so derived values such as
// nDt1Offset and nNoiseStep stay out of the state.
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
  // With base 32 and step 2, an input of 33 gives 0, 45 gives 44 and 200 gives the top value 94.
  // The max with base below keeps the unsigned subtraction from wrapping when v is smaller than
  // base.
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
    // The field holds twice the multiple, with 1 standing for one half. A stored 7 becomes 6, and
    // 0 or 1 becomes 1, so the result is never 0.
    const uint32_t mul = std::min<uint32_t>(o.nMul2 / 2, 15);
    op.nMul2 = mul ? 2 * mul : 1;
    // A row is kept as its start in steps of 32, from 0 to 224; a stored 75 is rounded down to 64.
    op.nDt1Row = std::min<uint32_t>(o.nDt1Row / 32, 7) * 32;
    // Only an exact table entry is accepted; anything else falls back to the first one.
    op.nDt2Offset = YM2151Dt2Table[0];
    for (uint32_t d : YM2151Dt2Table) {
      if (o.nDt2Offset == d) op.nDt2Offset = d;
    }
    // Valid values are 0 and 7 to 13: a stored 3 becomes 0 and a stored 20 becomes 13.
    const uint32_t fb = o.nFbShift >= 7 ? std::min<uint32_t>(o.nFbShift, 13) : 0;
    op.nFbShift = fb;
    op.nKc = o.nKc & 0x7F;
    // The index is rebuilt from the checked nKc so that the two cannot disagree. Only the low six
    // bits come from the state, which works because 768 and the key code part are multiples of 64.
    // For nKc 74 this is (74 - 18) * 64 + 768 = 4352 plus those bits.
    op.nFreqIndex = (op.nKc - (op.nKc >> 2)) * 64 + 768 + (o.nFreqIndex & 0x3F);
    op.nPms = o.nPms & 7;
    op.nAms = o.nAms & 3;
    op.nAmMask = o.nAmMask ? ~0u : 0u;
    op.nTl = std::min<uint32_t>(o.nTl / 8, 127) * 8;
    // The bits from 21 up select the table entry, capped at 15, and the entry then replaces the
    // stored level.
    const uint32_t d1l = std::min<uint32_t>(o.nD1lLevel >> 21, 15);
    op.nD1lLevel = YM2151D1lTable[d1l];
    op.nKsShift = std::clamp<uint32_t>(o.nKsShift, 2, 5);
    op.nArIndex = CheckedRateIndex(o.nArIndex, 32, 2, 31, true);
    op.nD1rIndex = CheckedRateIndex(o.nD1rIndex, 32, 2, 31, true);
    op.nD2rIndex = CheckedRateIndex(o.nD2rIndex, 32, 2, 31, true);
    // Release starts at 34 and moves in steps of 4, so the result lies between 34 and 94 and a
    // stored 0 becomes 34.
    op.nRrIndex = CheckedRateIndex(o.nRrIndex, 34, 4, 15, false);

    // Must follow the checks on nDt1Row and nKc, which limit the row to 0..7 and the column to
    // 0..31.
    op.nDt1Offset = chip.Dt1Table[op.nDt1Row / 32][op.nKc >> 2];
    RefreshPhaseStep(chip, op);
    RefreshOperatorRates(chip, op);
  }
  for (int c = 0; c < 8; c++) {
    // Any nonzero value becomes all ones, so the mask either passes a sample whole or blocks it.
    chip.nPanMask[c][0] = s.nPanMask[c][0] ? -1 : 0;
    chip.nPanMask[c][1] = s.nPanMask[c][1] ? -1 : 0;
    chip.nConnection[c] = s.nConnection[c] & 7;
    // Routing is not part of the state; it is set up again from the masked connection number.
    SetConnection(&chip.Oper[c], chip.nConnection[c], c);
  }

  // Only the sixteen periods from 1024 << 3 to 1024 << 18 are accepted, and any other value is
  // replaced by the longest.
  bool periodOk = false;
  for (uint32_t x = 0; x < 16; x++) periodOk |= s.nLfoPeriod == (1024u << (18 - x));
  chip.nLfoPeriod = periodOk ? s.nLfoPeriod : 1024u << 18;
  // Compared with the period just settled, so the period has to be restored first.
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
  // Derived from the low five bits of the noise register, so it is looked up after that register
  // has been masked.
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
}  // namespace ym2151

using namespace ym2151;

// Returns 1 when there is no such chip, and 0 without touching anything when volatile state is not
// asked for.
int YM2151Scan(int nChip, int nAction) {
  YM2151ChipInfo* chip = ChipOrNull(nChip);
  if (!chip) return 1;
  if (!(nAction & EmuScanVolatile)) return 0;

  static constexpr const char* kNames[] = {"YM2151[0]", "YM2151[1]", "YM2151[2]", "YM2151[3]"};
  const char* name = nChip < 4 ? kNames[nChip] : "YM2151[n]";
  ChipState s;
  // Filled on loads as well, so the area holds the chip's current values before the scan sees it.
  SaveState(*chip, s);
  EmuScanArea(&s, static_cast<int32_t>(sizeof(s)), name);
  if (nAction & EmuScanWrite) LoadState(*chip, s);
  return 0;
}
