// What the CPS sound boards share about the frame's sound: the rate their
// chips run at and the samples a frame holds. The chips run whether or not
// sound is heard, so that what the sound CPU reads back from them (timers,
// busy bits) never depends on the audio setting.
#pragma once

#include <cstdint>

#include "core/emu.h"
#include "cpu/z80/z80.h"

// The chips' output rate when sound is off.
inline constexpr int32_t CpsSilentRate = 44100;

inline int32_t CpsSoundChipRate() { return nEmuSoundRate > 0 ? nEmuSoundRate : CpsSilentRate; }

// Stereo samples of the frame being made: nEmuSoundLen once the front-end
// has set it, else a frame's worth at the chips' rate.
inline int32_t CpsSoundFrameLen(int32_t nChipRate) {
  if (nEmuSoundLen > 0) return nEmuSoundLen;
  const int64_t fr = nEmuFrameRate > 0 ? nEmuFrameRate : 6000;
  return static_cast<int32_t>((int64_t{nChipRate} * 100 + fr / 2) / fr);
}

// The output buffer of this frame, or null when there is none (also while
// the front-end has not given a length for it).
inline int16_t* CpsSoundOut() { return nEmuSoundLen > 0 ? pEmuSoundOut : nullptr; }

// Runs the sound CPU over the frame from nStart to nEnd (1/1024 of a frame):
// runPiece(a, b) runs the CPU and its chips from a to b, and every period
// the CPU takes its periodic interrupt. irqNext counts down to the next
// interrupt from one call to the next.
template <class RunPiece>
void CpsSoundRunWithIrqs(int nStart, int nEnd, int period, int& irqNext, RunPiece runPiece) {
  int pos = nStart;
  int next = nStart + irqNext;
  while (next < nEnd) {
    if (next > pos) runPiece(pos, next);
    Z80SetIrq(0xFF);
    Z80Run(0);
    Z80SetIrq(-1);
    irqNext = period;
    pos = next;
    next = pos + period;
  }
  if (nEnd > pos) runPiece(pos, nEnd);
  irqNext -= nEnd - pos;
}
