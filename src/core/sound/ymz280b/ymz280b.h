// YMZ280B: eight-channel ADPCM player with loops, level, pan and an interrupt
// when a sample ends. One chip.
//
//   set pYMZ280BSampleRom and nYMZ280BSampleRomSize
//   YMZ280BInit(irq callback or null, output mode 1..3)
//   YMZ280BReset()                         with each machine reset
//   nYMZ280BRegister = r; YMZ280BWrite(v)  address and data ports
//   YMZ280BReadStatus()                    status port (clears it)
//   YMZ280BRender(out, n)                  writes n stereo samples
//   YMZ280BScan()                          state areas (690 bytes, then 8192 of
//                                          4-point histories)
//   YMZ280BExit()
//
// The callback is told every change of the interrupt line, from inside
// YMZ280BWrite, YMZ280BReadStatus and YMZ280BRender.
#pragma once

#include <cstdint>

struct YMZ280BChannel {
  uint8_t bKeyOn;    // from a key on until a key off or the sample's end
  uint8_t bPlaying;  // rendered
  uint8_t bLoop;     // register 1 bit 4
  uint8_t nPadding;
  int32_t nMode;         // sample format, register 1 bits 5-6 (kept, not decoded)
  int32_t nFrequency;    // 9-bit frequency number
  int32_t nSignal;       // -32768..32767
  int32_t nLoopSignal;   // nSignal when the loop start was passed
  int32_t nStep;         // per output sample; 65536 = one nibble
  uint32_t nAddress;     // nibble address of the next nibble (byte x 2, +1 low nibble)
  int32_t nPosition;     // within the current nibble, 16 fraction bits
  int32_t nStepSize;     // 127..24576
  int32_t nLoopStepSize; // nStepSize when the loop start was passed
  uint32_t nStartAddress;
  uint32_t nEndAddress;
  uint32_t nLoopStartAddress;
  uint32_t nLoopEndAddress;
  int32_t nLevel;        // 0..255
  int32_t nLeftVolume;   // 0..255
  int32_t nRightVolume;  // 0..255
  int32_t nPan;          // 0..15
  int32_t nCurSample;    // linear mode: newest decoded sample
  int32_t nPrevSample;   // linear mode: the one before
  int32_t nHistoryIndex; // 4-point mode: next free history entry
};
static_assert(sizeof(YMZ280BChannel) == 84);

extern uint8_t* pYMZ280BSampleRom;
// Size in bytes of the sample ROM; nibbles at or past it play as silence.
extern uint32_t nYMZ280BSampleRomSize;
extern int32_t nYMZ280BStatus;
extern int32_t nYMZ280BRegister;
extern uint8_t bYMZ280BEnable;
extern uint8_t bYMZ280BIRQEnable;
extern int32_t nYMZ280BIRQMask;
extern int32_t nYMZ280BIRQStatus;
extern YMZ280BChannel YMZ280BChannelInfo[8];
extern int32_t nYMZ280BOutputMode;
extern void (*pYMZ280BIrqCallback)(int nState);
extern int32_t YMZ280BDeltaTable[16];
extern const int32_t YMZ280BStepScale[8];

// 0 when started; 1 (nothing started) without an output rate or memory.
int YMZ280BInit(void (*pIrqCallback)(int nState), int nOutputMode);
int YMZ280BExit();
int YMZ280BReset();
int YMZ280BWrite(unsigned nValue);
unsigned YMZ280BReadStatus();
int YMZ280BRender(int16_t* pOut, int nCount);
int YMZ280BScan();
