#include "interface/media/aud_output.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "interface/media/aud_filter.h"
#include "interface/media/media_shell.h"

int nAudSegCount = 6;
int nAudLevel = 0;
int nAudPlugin = 0;
int (*pAudFrameHook)(int draw) = AudSdlSilence;
int bAppBassFilter = 0;

int nAudBufferBytes = 0;
int16_t* pAudMixBuffer = nullptr;
int nAudFillSeg = 0;
uint8_t bAudRunning = 0;
uint8_t bAudNoDeviceReported = 0;

namespace {

constexpr int kMinSegments = 2;   // with one the playing segment is the only one: nothing is ever due
constexpr int kMaxSegments = 64;
constexpr int kDefaultRate = 22050;

std::unique_ptr<int16_t[]> mixBuffer;
std::unique_ptr<int16_t[]> outBuffer;  // one segment with the volume applied
int32_t gain = 65536;                  // volume as a factor, 65536 = 1.0
int segCount = kMinSegments;           // nAudSegCount as the output was opened with
uint64_t chunkBytes = 0;               // what the device takes at once (0: not known)
std::chrono::steady_clock::time_point paceNext;  // when the next paced frame falls due

uint32_t SegBytes() { return static_cast<uint32_t>(nAudSegSamples) * 4; }

void SetGain() {
  const double g = std::pow(10.0, nAudLevel / 2000.0) * 65536.0;
  gain = static_cast<int32_t>(std::clamp(std::lround(g), 0L, 65536L * 256));
}

// Queues the mixing buffer at the current volume.
int QueueSegment() {
  if (gain == 65536) return pAudQueue->pQueue(pAudMixBuffer, SegBytes());
  const int n = nAudSegSamples * 2;
  for (int i = 0; i < n; i++) {
    const int64_t v = (int64_t{pAudMixBuffer[i]} * gain) >> 16;
    outBuffer[i] = static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
  }
  return pAudQueue->pQueue(outBuffer.get(), SegBytes());
}

int AudSdlClear() {
  if (!bAudReady) return 1;
  if (pAudQueue->pSilence() != 0) return 1;
  if (pAudMixBuffer) std::memset(pAudMixBuffer, 0, SegBytes());
  return 0;
}

int FillSegments(uint64_t due);

// How many segments to fill now on a device that takes its samples in
// pieces larger than a segment. Freed segments then come two at a time, and
// the first of each pair would be emulated but never shown: instead frames
// fall due one by one on the clock, a segment's playing time apart, while the
// queue holds enough to play on. The clock is kept to the device's own rate
// by the queue: running low it goes a little faster, running high a little
// slower; a queue that runs short (a stall) is filled at once, drawing only
// the last frame, and a full one waits.
uint64_t PacedSegmentsDue(uint64_t queued, uint64_t seg, uint64_t limit) {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  const auto period = microseconds(int64_t{nAudSegSamples} * 1000000 / std::max(nAudSampleRate, 1));
  if (queued + seg < limit - std::min(limit, chunkBytes)) {
    paceNext = now + period;
    return (limit - queued + seg - 1) / seg;
  }
  if (queued >= limit + chunkBytes || now < paceNext) return 0;
  auto step = period;
  if (queued + chunkBytes < limit) step -= period / 64;
  if (queued > limit) step += period / 64;
  paceNext = now - paceNext > period ? now + step : paceNext + step;
  return 1;
}

int AudSdlPump() {
  if (!bAudReady) return 1;
  // A segment is due while less than count - 1 segments wait in the queue;
  // the one playing counts as waiting until it has been taken whole.
  const uint64_t seg = SegBytes();
  const uint64_t limit = static_cast<uint64_t>(segCount - 1) * seg;
  const uint64_t queued = pAudQueue->pQueued();
  const bool paced = chunkBytes > seg && segCount > 3;
  if (paced) {
    const uint64_t due = PacedSegmentsDue(queued, seg, limit);
    if (due == 0) {
      pAudQueue->pSleep(1);
      return 0;
    }
    return FillSegments(due);
  }
  if (queued >= limit) {
    pAudQueue->pSleep(2);
    return 0;
  }
  return FillSegments((limit - queued + seg - 1) / seg);
}

int FillSegments(uint64_t due) {
  for (uint64_t i = 0; i < due; i++) {
    QueueSegment();  // a refused segment is skipped, not the frame
    const int draw = i + 1 == due;
    if (pAudFrameHook) {
      pAudFrameHook(draw);
    } else {
      AudSdlSilence(draw);
    }
    if (!bAudReady) return 0;  // the hook closed the output
    if (bAppBassFilter) AudFilterApply(pAudMixBuffer, nAudSegSamples);
    nAudFillSeg = (nAudFillSeg + 1) % segCount;
  }
  return 0;
}

int AudSdlClose();

int AudSdlOpen() {
  if (bAudReady) AudSdlClose();
  nAudSegCount = std::clamp(nAudSegCount, kMinSegments, kMaxSegments);
  segCount = nAudSegCount;
  nAudFillSeg = 0;
  // The mixing buffer exists whether a device plays it or not.
  nAudSegSamples = AudSegmentSamples(AudCoreSampleRate(), nPaceFrameRate);
  mixBuffer.reset(new (std::nothrow) int16_t[static_cast<size_t>(nAudSegSamples) * 2]());
  pAudMixBuffer = mixBuffer.get();
  if (!pAudMixBuffer || nAudSampleRate < 1) return 1;
  nAudBufferBytes = static_cast<int>(std::min<int64_t>(int64_t{nAudSegSamples} * nAudSegCount * 4,
                                                       std::numeric_limits<int>::max()));
  outBuffer.reset(new (std::nothrow) int16_t[static_cast<size_t>(nAudSegSamples) * 2]);
  if (!outBuffer) return 1;
  chunkBytes = 0;
  if (pAudQueue->pOpen(nAudSampleRate) != 0) {
    if (!bAudNoDeviceReported) {
      bAudNoDeviceReported = 1;
      MediaAlert("No sound device could be opened: Zorvane runs without sound.", 1);
    }
    return 1;
  }
  bAudReady = 1;
  SetGain();
  AudFilterInit();
  return 0;
}

int AudSdlPlay() {
  if (!bAudReady) return 1;
  AudSdlClear();
  SetGain();
  paceNext = std::chrono::steady_clock::now();
  pAudQueue->pPause(0);
  bAudRunning = 1;
  return 0;
}

int AudSdlStop() {
  bAudRunning = 0;
  if (!bAudReady) return 1;
  pAudQueue->pPause(1);
  return 0;
}

int AudSdlClose() {
  AudFilterExit();
  if (bAudReady) pAudQueue->pClose();
  bAudReady = 0;
  pAudMixBuffer = nullptr;
  mixBuffer.reset();
  outBuffer.reset();
  return 0;
}

int AudSdlApplyVolume() {
  if (!bAudReady) return 0;
  SetGain();
  return 1;
}

// The SDL device in push mode: no callback, the pump queues.
SDL_AudioDeviceID device = 0;

int SdlOpen(int rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // About 20 ms of the device's own buffering, a power of two as devices
  // prefer; the queue holds the rest.
  want.samples = static_cast<Uint16>(std::bit_floor(static_cast<unsigned>(std::clamp(rate / 40, 64, 8192))));
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 1;
  }
  chunkBytes = uint64_t{have.samples} * 4;
  return 0;
}

void SdlClose() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlQueued() { return SDL_GetQueuedAudioSize(device); }

int SdlQueue(const void* data, uint32_t len) { return SDL_QueueAudio(device, data, len) == 0 ? 0 : 1; }

int SdlSilence() {
  // Keeps the queue's length, so that clearing costs no time in the pacing.
  static constexpr uint8_t zeros[4096] = {};
  SDL_LockAudioDevice(device);
  uint32_t n = SDL_GetQueuedAudioSize(device) & ~3u;
  SDL_ClearQueuedAudio(device);
  int result = 0;
  while (n > 0 && result == 0) {
    const uint32_t len = std::min<uint32_t>(n, sizeof zeros);
    result = SDL_QueueAudio(device, zeros, len);
    n -= len;
  }
  SDL_UnlockAudioDevice(device);
  return result == 0 ? 0 : 1;
}

void SdlPause(int pause) { SDL_PauseAudioDevice(device, pause); }

void SdlSleep(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

}  // namespace

const AudPluginOps AudSdlPlugin{AudSdlClear, AudSdlPump, AudSdlOpen, AudSdlPlay,
                                AudSdlStop,  AudSdlClose, AudSdlApplyVolume};
const AudPluginOps* const AudPluginList[1] = {&AudSdlPlugin};

const AudQueueOps AudSdlQueue{SdlOpen, SdlClose, SdlQueued, SdlQueue, SdlSilence, SdlPause, SdlSleep};
const AudQueueOps* pAudQueue = &AudSdlQueue;

namespace {

const AudPluginOps* Plugin() { return nAudPlugin == 0 ? AudPluginList[0] : nullptr; }

}  // namespace

int AudClear() { return Plugin() ? Plugin()->pClear() : 1; }
int AudPump() { return Plugin() ? Plugin()->pPump() : 1; }
int AudOpen() { return Plugin() ? Plugin()->pOpen() : 1; }
int AudPlay() { return Plugin() ? Plugin()->pPlay() : 1; }
int AudStop() { return Plugin() ? Plugin()->pStop() : 1; }
int AudClose() { return Plugin() ? Plugin()->pClose() : 1; }
// No back-end means no volume was set: 0, not the 1 of the other wrappers.
int AudApplyVolume() { return Plugin() ? Plugin()->pApplyVolume() : 0; }

int AudSdlSilence(int) {
  if (!pAudMixBuffer) return 1;
  std::memset(pAudMixBuffer, 0, SegBytes());
  return 0;
}

int AudSegmentSamples(int rate, int fps) {
  if (fps < 1) fps = 6000;
  const int64_t n = (int64_t{rate} * 100 + fps / 2) / fps;
  return static_cast<int>(std::clamp<int64_t>(n, 1, std::numeric_limits<int>::max() / 8));
}

int AudCoreSampleRate() { return nAudSampleRate >= 1 ? nAudSampleRate : kDefaultRate; }
