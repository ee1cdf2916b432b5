// QSound: 16-channel player of signed 8-bit samples from the CPS QSound
// sample region (pCpsQsndSamples), 4-point interpolated to the output rate.
//
//   nQSoundRate = output rate; QSoundReset()    board start
//   QSoundWrite(register, 16-bit value)         sound processor writes
//   QSoundRender(out, n)                        writes n stereo samples
//   QSoundScan(action)                          "QChan", 832 bytes
//   QSoundReset(); nQSoundRate = 0; QSoundExit() board stop
#pragma once

#include <cstdint>

struct QSoundChannel {
  uint8_t bKeyOn;
  uint8_t nSpare0[3];
  int32_t nStart;     // within the bank, samples x 4096
  int32_t nEnd;       // samples x 4096
  int32_t nPosition;  // samples x 4096 (12 fraction bits)
  int32_t nLoop;      // loop length, samples x 4096; 0 = no loop
  int32_t nVolume;    // 0..65535
  uint16_t nBank;     // bank register as written; low byte = bank number
  uint8_t nSpare1[2];
  // Where the channel's bank starts, as a byte offset into the sample region.
  // Rebuilt from nBank after a load.
  uint32_t pBank;
  uint16_t nPitch;  // last non-zero pitch written
  uint8_t nSpare2[2];
  int32_t nStep;      // per output sample: nPitch x 24100 / nQSoundRate
  int32_t nPanLeft;   // 8..40 (0 after a reset)
  int32_t nPanRight;  // 8..40 (0 after a reset)
  uint8_t bKeyEvent;  // set at every key-on
  uint8_t nSpare3[3];
};
static_assert(sizeof(QSoundChannel) == 52);

extern QSoundChannel QChan[16];
extern int32_t nQSoundRate;    // output rate the steps are computed for; 0 = none
extern int32_t nQSoundMixLen;  // stereo pairs in the mix buffer; -1 when there is none

int QSoundReset();
int QSoundExit();
int QSoundWrite(int nRegister, unsigned nValue);
int QSoundRender(int16_t* pOut, int nCount);
int QSoundScan(int nAction);

// The two steps of a render: mixing one channel into the stereo accumulators
// (returns 1 while the channel goes on playing, 0 when it ended) and clipping
// the accumulators into the output.
int QSoundMixChannel(int32_t* pMix, int nCount, uint32_t nBankStart, int32_t nEndLimit, int32_t* pnPosition,
                     int32_t nLeftVolume, int32_t nRightVolume, int32_t nLoop, int32_t nStep);
void QSoundClipOut(const int32_t* pMix, int16_t* pOut, int nCount);
