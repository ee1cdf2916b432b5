// OKIM6295: four-voice ADPCM sample player, up to two chips.
//
//   set pOKIM6295SampleRom and nOKIM6295SampleRomSize
//   OKIM6295Init(0, rate, volume %, add)   (then chip 1 on two-chip boards)
//   OKIM6295Write(chip, byte)              command port
//   nOKIM6295Status[chip] & 0xFF           status port (bit v: voice v plays)
//   OKIM6295Render(0, out, n); OKIM6295Render(1, out, n)   per slice
//   OKIM6295Scan(chip)                     state areas (188 bytes per chip, then
//                                          4104 of interpolation state)
//   OKIM6295Exit(chip)
//
// Each chip addresses a 256 KB window as four 64 KB sample banks and four
// 256-byte quarters of its phrase table; boards switch banks by rewriting
// OKIM6295SampleData / OKIM6295SampleInfo with pointers into the sample ROM.
#pragma once

#include <cstdint>

struct OKIM6295VoiceInfo {
  int32_t nOutput;       // last decoded signal x nAttenuation
  int32_t nAttenuation;  // multiplier from OKIM6295AttenTable
  uint32_t nAddress;     // nibble address of the next nibble (byte x 2, +1 low nibble)
  int32_t nRemaining;    // nibbles left; -1 once the voice has ended
  int32_t nSignal;       // -2048..2047
  int32_t nStepIndex;    // 0..48
  int32_t nSampleByte;   // byte last read; its low nibble plays next at odd addresses
  int32_t nHistoryIndex; // next free history entry (4-point mode)
};
static_assert(sizeof(OKIM6295VoiceInfo) == 32);

struct OKIM6295ChipInfo {
  int32_t nVolume;      // 1024 = 100 %
  int32_t nSampleRate;  // Hz
  int32_t nStep;        // per output sample; 4096 = one chip sample
  int32_t nPosition;    // 12 fraction bits
  OKIM6295VoiceInfo Voice[4];
  uint8_t bCommandPending;  // a phrase byte came, the voice byte is awaited
  uint8_t nPadding[3];
  int32_t nPhrase;  // pending phrase x 8: bits 8-9 table quarter, 0-7 offset in it
};
static_assert(sizeof(OKIM6295ChipInfo) == 152);

extern uint8_t* pOKIM6295SampleRom;
// Size in bytes of the region at pOKIM6295SampleRom; OKIM6295Init refuses 0.
// Every read of the phrase table and the samples is bounded by it (a voice
// that reaches the end ends there, a phrase entry past it starts nothing),
// and bank offsets restored from a state are accepted only when the bank lies
// wholly inside it.
extern uint32_t nOKIM6295SampleRomSize;
extern uint8_t* OKIM6295SampleInfo[2][4];
extern uint8_t* OKIM6295SampleData[2][4];
extern int32_t nOKIM6295Status[2];
extern OKIM6295ChipInfo OKIM6295[2];

extern int32_t OKIM6295AttenTable[16];
extern int32_t OKIM6295DeltaTable[49][16];
extern const int32_t OKIM6295IndexAdjust[8];
extern int32_t nOKIM6295LastChip;
extern uint8_t bOKIM6295Add;
// Per chip, the previous and the current output of the linear mode; 0 at start.
extern int32_t nOKIM6295PrevOut[2];
extern int32_t nOKIM6295CurOut[2];

// 0 when started; 1 for a bad chip number, no sample ROM (or size) or no memory.
int OKIM6295Init(int nChip, int nSampleRate, float fVolume, bool bAdd);
int OKIM6295Exit(int nChip);
void OKIM6295Write(int nChip, unsigned char nCommand);
int OKIM6295Render(int nChip, int16_t* pOut, int nCount);
int OKIM6295Scan(int nChip);

// The two renderers behind OKIM6295Render: each adds nCount mono samples of
// the chip's voices into pMix, linearly or 4-point interpolated.
void OKIM6295RenderLinear(int nChip, int32_t* pMix, int nCount);
void OKIM6295RenderCubic(int nChip, int32_t* pMix, int nCount);
