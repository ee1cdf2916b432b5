// YM2151 register writes: the operator, channel and global registers, key
// on and off, the timers' control, and the reset that clears them all.
#include "core/sound/ym2151/ym2151_internal.h"

namespace ym2151 {

namespace {

// Gives 0-31, since KC is at most 127 and the shift at least 2 once KS is written. KC 76 with KS 3
// shifts by 2 and gives 19.
inline uint32_t KeyScaled(const YM2151OperatorInfo& op) { return op.nKc >> op.nKsShift; }

void RefreshAttack(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  const uint32_t i = KeyScaled(op) + op.nArIndex;
  // AR 31 has index 94 and is instant at any key code; AR 30 has 92 and needs a key scale of 2 or
  // more. No SyncEnvelope here, because the attack's synced step and end are 0 whatever nArStep
  // holds.
  op.nArStep = i > 93 ? kAttackInstant : chip.RateTable[i];
}
// The largest index is 94 + 31 = 125, inside the 128 rates. SyncEnvelope follows because an
// operator already in this phase runs on the copy in nEgStep, which would otherwise keep the old
// rate.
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

void RefreshRates(const YM2151ChipInfo& chip, YM2151OperatorInfo* m1) {
  for (int k = 0; k < 4; k++) RefreshOperatorRates(chip, m1[8 * k]);
}

void KeyOnOff(YM2151OperatorInfo* m1, uint32_t nData) {
  // Bits 3-6 key M1, C1, M2, C2; the records of M2 and C1 are 8 and 16 slots on.
  static constexpr int kSlotOffset[4] = {0, 16, 8, 24};
  // Data 0x7A keys all four operators of channel 2; a following 0x0A leaves M1 on and releases the
  // other three.
  for (int k = 0; k < 4; k++) {
    YM2151OperatorInfo& op = m1[kSlotOffset[k]];
    if (nData & (0x08u << k)) {
      // Only a change from off to on restarts the phase and the attack. The envelope level is left
      // alone, so the attack sets out from wherever the last note had got to.
      if (!op.bKeyOn) {
        op.bKeyOn = 1;
        op.nPhase = 0;
        SetEnvelopeState(op, EgAttack);
      }
    } else if (op.bKeyOn) {
      op.bKeyOn = 0;
      // An operator that is off or already releasing stays as it is.
      if (op.nEgState > EgRelease) SetEnvelopeState(op, EgRelease);
    }
  }
}

void WriteTimerControl(YM2151ChipInfo& chip, uint32_t nData) {
  chip.nTimerControl = nData;
  if (nData & 0x20) {
    const uint32_t before = chip.nStatus;
    chip.nStatus &= ~2u;
    // The handler hears 0 only when the last flag goes. With both flags set, data 0x30 takes the
    // status from 3 to 1 without a call, then from 1 to 0 with one call.
    if (before == 2 && chip.pIrqHandler) chip.pIrqHandler(0);
  }
  if (nData & 0x10) {
    const uint32_t before = chip.nStatus;
    chip.nStatus &= ~1u;
    if (before == 1 && chip.pIrqHandler) chip.pIrqHandler(0);
  }
  if (nData & 0x02) {
    // The period is loaded only when the timer starts; setting the bit again on a running timer
    // leaves its count alone.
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
  // The upper four bits halve the period at each step and the lower four set a phase step of
  // 16-31. For 0xC5 the period is 1024 << 6 = 65,536 and the step 21.
  chip.nLfoPeriod = 1024u << (18 - (nLfrq >> 4));
  chip.nLfoPhaseStep = 16 + (nLfrq & 15);
}

void WriteKeyCode(YM2151ChipInfo& chip, int c, uint32_t nKc) {
  YM2151OperatorInfo* m1 = &chip.Oper[c];
  // M1 can stand for the whole channel because KC is written to all four operators together.
  if (nKc == m1->nKc) return;
  for (int k = 0; k < 4; k++) {
    YM2151OperatorInfo& op = m1[8 * k];
    op.nKc = nKc;
    // Key codes come in groups of four with three notes each, so a quarter is taken out: codes 3
    // and 4 both give 3. KC 74 gives (74 - 18) x 64 + 768 = 4352. The low six bits are free for
    // KF, which is kept.
    op.nFreqIndex = (nKc - (nKc >> 2)) * 64 + 768 + (op.nFreqIndex & 0x3F);
    op.nDt1Offset = chip.Dt1Table[op.nDt1Row / 32][nKc >> 2];
    RefreshPhaseStep(chip, op);
  }
  // Key scaling depends on KC, so the envelope rates change with it; KF has no such effect.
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
  // The low five register bits match the slot order of Oper, so they index it directly.
  YM2151OperatorInfo& op = chip.Oper[nRegister & 0x1F];
  switch (nRegister & 0xE0) {
    case 0x40: {
      const uint32_t row = ((nData >> 4) & 7) * 32;
      // MUL is held doubled so that MUL 0 can mean one half; PhaseStepAt halves the product again.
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
      // KS enters all four rates, AR the attack alone. Both new values are stored first because
      // the refresh reads them.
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
      // Stored before RefreshRelease, whose SyncEnvelope also hands the new end level to an
      // operator in its first decay.
      op.nD1lLevel = YM2151D1lTable[nData >> 4];
      op.nRrIndex = 4 * (nData & 15) + 34;
      RefreshRelease(chip, op);
      break;
  }
}

}  // namespace

void RefreshPhaseStep(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  // DT2 moves the table index, whereas DT1 is added to the frequency read there.
  op.nPhaseStep = PhaseStepAt(chip, op, op.nFreqIndex + op.nDt2Offset);
}

void RefreshOperatorRates(const YM2151ChipInfo& chip, YM2151OperatorInfo& op) {
  RefreshAttack(chip, op);
  RefreshDecay1(chip, op);
  RefreshDecay2(chip, op);
  RefreshRelease(chip, op);
}

// The pointers lead to module variables shared by the chips, not into the chip's record.
// Connection 0 is the chain M1, C1, M2, C2; connection 4 is two pairs, M1 into C1 and M2 into C2.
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
      // All ones or zero, so a mask can pass or silence a side without a branch.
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
      // Timer A's ten bits arrive in two writes: 0xFA here and 2 in register 0x11 give 250 x 4 + 2
      // = 1002. A running count is not touched.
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
      // Called at every write, even when the two bits have not changed.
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
    // Needed because the cleared record has end level 0, which the silent level would already have
    // reached; the off state sets an end that is never reached.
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
  // Zero writes rebuild the derived values: pan masks, connections, phase steps and rates. The
  // cleared nMul2 and nKsShift differ from what data 0 gives (1 and 5), so the change tests in
  // WriteOperator do not skip the refresh.
  for (uint32_t r = 0x20; r <= 0xFF; r++) Write(chip, r, 0);
}

}  // namespace ym2151
