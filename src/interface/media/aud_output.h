// The sound output: the wrappers the program calls, each forwarding to one
// operation of the selected back-end, and the SDL back-end, which keeps the
// device's queue nAudSegCount - 1 frame-long segments deep. Whenever playback
// has taken a segment's worth, the pump queues the mixing buffer and calls the
// frame hook, which runs one emulated frame into the mixing buffer: the
// device's clock sets the speed of the emulation.
#pragma once

#include <cstdint>

#include "interface/media/media.h"  // bAudReady, nAudSampleRate, nAudSegSamples, nPaceFrameRate

// Settings.
extern int nAudSegCount;               // segments in the queue (2-64 when opened); default 6
extern int nAudLevel;                  // volume in hundredths of a decibel, 0 = full
extern int nAudPlugin;                 // index into AudPluginList; only 0 is valid
extern int (*pAudFrameHook)(int draw);  // runs one frame into pAudMixBuffer
extern int bAppBassFilter;             // low-pass filter the output

// State of the output.
extern int nAudBufferBytes;     // nAudSegSamples x nAudSegCount x 4
extern int16_t* pAudMixBuffer;  // nAudSegSamples interleaved stereo samples
extern int nAudFillSeg;         // the next segment to write, 0 at each open
extern uint8_t bAudRunning;     // playback has been started and not stopped
extern uint8_t bAudNoDeviceReported;  // the user was told that no device plays (once a run)

struct AudPluginOps {
  int (*pClear)();
  int (*pPump)();
  int (*pOpen)();
  int (*pPlay)();
  int (*pStop)();
  int (*pClose)();
  int (*pApplyVolume)();
};

extern const AudPluginOps AudSdlPlugin;
extern const AudPluginOps* const AudPluginList[1];

// 0 ok, 1 when not open or the buffer cannot be silenced.
int AudClear();
// 0, or 1 when the output is not open.
int AudPump();
// 0 ok, 1 when no device plays (the mixing buffer then still exists as a
// scratch output of the same length, so the emulation runs as with sound).
int AudOpen();
// 0 ok, 1 when not open or playback cannot start.
int AudPlay();
// 0 ok, 1 when not open.
int AudStop();
// Always 0.
int AudClose();
// Non-zero when the volume was set, 0 when it was not (output closed, or no
// valid back-end).
int AudApplyVolume();

// The default frame hook: silence into the mixing buffer; 1 without one.
int AudSdlSilence(int draw);

// Stereo samples per frame at a rate for a frame rate in hundredths of a
// hertz, rounded to the nearest: (rate x 100 + fps / 2) / fps, at least 1.
int AudSegmentSamples(int rate, int fps);
// The rate the emulation's sound runs at, heard or not: nAudSampleRate, or
// the default 22050 Hz when that is below 1.
int AudCoreSampleRate();

// The device under the SDL back-end: a queue of bytes that playback takes in
// order. Tests install their own to control the timing and inject failures.
struct AudQueueOps {
  int (*pOpen)(int rate);                         // 0 ok; the device starts paused
  void (*pClose)();
  uint32_t (*pQueued)();                          // bytes queued and not yet played
  int (*pQueue)(const void* data, uint32_t len);  // 0 ok
  int (*pSilence)();                              // replaces what is queued by as much silence; 0 ok
  void (*pPause)(int pause);
  void (*pSleep)(int ms);
};

extern const AudQueueOps AudSdlQueue;
extern const AudQueueOps* pAudQueue;
