// YM2151 (OPM) FM sound chip: 8 channels of 4 operators, an LFO for amplitude
// and phase modulation, noise on the last operator of channel 7, two timers
// that interrupt the sound CPU, CSM key-on and stereo output with a left and a
// right enable per channel. The chip is computed directly at the output rate.
//
//   YM2151Init(chips, clock Hz, rate Hz or 0 for 44,100)  start the module
//   YM2151SetIrqHandler / YM2151SetPortHandler            install callbacks
//   YM2151Write(chip, register, data)                     one register write
//   YM2151ReadStatus(chip)                                bit 0 timer A, bit 1 timer B
//   YM2151Render(chip, {left, right}, count)              count samples per side
//   YM2151Scan(chip, action)                              the chip's state area
//   YM2151Exit()                                          stop and free
//
// Calls naming a chip that is not started are refused: they change nothing and
// return 1 (YM2151ReadStatus returns -1).
//
// Save states: YM2151Scan hands the chip's registers and running state (phases,
// envelopes, LFO, noise, timers, the noise waveform's generator) as one area in
// the volatile pass and rebuilds everything derived from them after a load. A
// board that also replays a register shadow after a load should call
// YM2151Scan after that replay, so the loaded chip continues exactly as saved.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Interface

// 0 on success, -1 when already started (nothing changes), 1 when the records
// cannot be allocated or the chip count or clock is not usable.
int YM2151Init(unsigned nChips, int nClock, unsigned nRate);
void YM2151Exit();
int YM2151Reset(int nChip);
int YM2151Write(int nChip, unsigned nRegister, unsigned nData);
int YM2151ReadStatus(int nChip);
// pBuffers[0] receives the left and pBuffers[1] the right samples; a negative
// count or a missing buffer is refused (1) before anything is stepped.
int YM2151Render(int nChip, int16_t* pBuffers[2], int nCount);
int YM2151SetIrqHandler(int nChip, void (*pHandler)(int nState));
int YM2151SetPortHandler(int nChip, void (*pHandler)(int nPort, int nValue));
// Hands "YM2151[n]" to pEmuAreaHook in a pass with EmuScanVolatile; nothing in
// other passes. With EmuScanWrite it checks the restored values and rebuilds
// phase steps, envelope steps and output routing from them.
int YM2151Scan(int nChip, int nAction);

// ---------------------------------------------------------------------------
// Records and module state (the chip's inner workings, open to tests)

struct YM2151OperatorInfo {
  uint32_t nPhase;       // phase accumulator, 2^26 = one cycle
  uint32_t nPhaseStep;   // phase step per sample without PM
  int32_t nDt1Offset;    // from Dt1Table
  uint32_t nMul2;        // twice MUL; 1 for MUL = 0
  uint32_t nDt1Row;      // DT1 x 32
  uint32_t nDt2Offset;   // frequency-index offset of DT2
  int32_t* pConnect;     // destination of the output (NULL: M1 to all three inputs, C2)
  uint32_t nFbShift;     // M1: FB + 6, or 0 for FB = 0
  int32_t nFbOut0;       // M1: last output
  int32_t nFbOut1;       // M1: output before that
  uint32_t nKc;          // KC, 0-127
  uint32_t nFreqIndex;   // frequency index of KC and KF
  uint32_t nPms;         // M1: PMS
  uint32_t nAms;         // M1: AMS
  uint32_t nAmMask;      // all ones with AMS-EN
  uint32_t nEgState;     // 0 off, 1 release, 2 second decay, 3 first decay, 4 attack
  uint32_t nArStep;      // 0x4000000 = attack in one sample
  uint32_t nTl;          // TL x 8
  int32_t nEgLevel;      // attenuation, 16.16
  uint32_t nD1rStep;
  uint32_t nD1lLevel;    // 16.16
  uint32_t nD2rStep;
  uint32_t nRrStep;
  uint32_t bKeyOn;       // keyed on by register 0x08
  uint32_t nKsShift;     // 5 - KS
  uint32_t nArIndex;     // 0, or 2 AR + 32
  uint32_t nD1rIndex;    // 0, or 2 D1R + 32
  uint32_t nD2rIndex;    // 0, or 2 D2R + 32
  uint32_t nRrIndex;     // 4 RR + 34
  uint32_t nEgStep;      // step of the current decay or release (0 off or in attack)
  uint32_t nEgEnd;       // level that ends it
  uint32_t nSpare;       // keeps the record off 128 bytes, where the sample loop stalls on address aliasing
};

inline constexpr int YM2151FreqTableLen = 11 * 768;

struct YM2151ChipInfo {
  YM2151OperatorInfo Oper[32];  // slot order: M1 0-7, M2 8-15, C1 16-23, C2 24-31
  int32_t nPanMask[8][2];       // left, right: all ones when heard
  uint32_t nLfoPhase;
  uint32_t nLfoCounter;
  uint32_t nLfoCounterStep;
  uint32_t nLfoPeriod;
  uint32_t nLfoFraction;
  uint32_t nLfoPhaseStep;
  uint8_t nLfoWave;
  uint8_t nAmd;
  uint8_t nPmd;
  int32_t nLfoAm;
  int32_t nLfoPm;
  uint8_t nTest;
  uint8_t nCt;
  uint32_t nNoiseReg;    // bit 7 NE, bits 0-4 NFRQ
  uint32_t nNoiseShift;  // 17-bit shift register
  uint32_t nNoisePhase;
  uint32_t nNoiseStep;
  uint32_t nCsmState;    // 0 idle, 2 key on due, 1 key off due
  uint32_t nTimerControl;
  uint32_t nStatus;
  uint32_t nConnection[8];
  uint8_t bTimerARunning;
  uint8_t bTimerBRunning;
  int32_t nTimerACounter;  // 1/65536 of an output sample
  int32_t nTimerBCounter;
  int32_t TimerAPeriods[1024];
  int32_t TimerBPeriods[256];
  uint32_t nTimerAValue;
  uint32_t nTimerBValue;
  uint32_t FreqTable[YM2151FreqTableLen];
  int32_t Dt1Table[8][32];
  uint32_t RateTable[128];
  uint32_t NoiseSteps[32];
  void (*pIrqHandler)(int nState);
  void (*pPortHandler)(int nPort, int nValue);
  uint32_t nClock;
  uint32_t nRate;
  uint32_t nLfoRandom;  // generator of the noise LFO waveform, seeded at reset
};

extern YM2151ChipInfo* pYM2151Chips;
extern unsigned nYM2151Chips;
extern YM2151ChipInfo* pYM2151Cur;
extern int32_t YM2151ChanOut[8];
extern int32_t nYM2151C1In;
extern int32_t nYM2151M2In;
extern int32_t nYM2151C2In;

inline constexpr int YM2151ExpTableLen = 13 * 256 * 2;
extern int32_t YM2151ExpTable[YM2151ExpTableLen + 1];  // and a zero sentinel
extern uint32_t YM2151LogSinTable[1024];
extern uint32_t YM2151D1lTable[16];

extern const uint32_t YM2151Dt2Table[4];
extern const uint8_t YM2151Dt1Base[4][32];
extern const uint16_t YM2151FreqBase[768];

// The seed of the noise LFO generator after a reset.
inline constexpr uint32_t YM2151LfoRandomSeed = 0x2151A3C5;
