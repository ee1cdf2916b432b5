// The audio output on SDL's own drivers: "dummy" plays in real time into
// nothing, "disk" writes what it plays to a file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "support/test_drivers.h"

namespace {

using Clock = std::chrono::steady_clock;

// The test driver's tone: a 441 Hz sine on the left, its cosine on the
// right, so no stereo sample of it is silent.
int64_t toneSample = 0;
int16_t ToneLeft(int64_t n) { return static_cast<int16_t>(std::lround(8000 * std::sin(2 * M_PI * n / 50.0))); }
int16_t ToneRight(int64_t n) { return static_cast<int16_t>(std::lround(8000 * std::cos(2 * M_PI * n / 50.0))); }

int ToneInit() { return 0; }
int ToneExit() { return 0; }
int ToneFrame() {
  if (!pEmuSoundOut) return 0;
  for (int i = 0; i < nEmuSoundLen; i++, toneSample++) {
    pEmuSoundOut[i * 2] = ToneLeft(toneSample);
    pEmuSoundOut[i * 2 + 1] = ToneRight(toneSample);
  }
  return 0;
}
uint8_t recalc = 0;
const EmuDriver toneDriver{"tone",  "Tone",   "", "Test",   "Test",    "2026",   nullptr,  nullptr, EmuFlagWorking,
                           1,       0,        nullptr, nullptr, nullptr, nullptr,  nullptr,  ToneInit, ToneExit,
                           ToneFrame, nullptr, nullptr, &recalc, 320,     240,      4,        3};

int frames = 0;
Clock::time_point lastFrameTime;

// What the shell's per-segment hook does: one frame into the mixing buffer.
int SegmentHook(int) {
  pEmuSoundOut = pAudMixBuffer;
  EmuDrvFrame();
  pEmuSoundOut = nullptr;
  frames++;
  lastFrameTime = Clock::now();
  return 0;
}

int NoWindow() { return 0; }
const MediaShellHooks shell{NoWindow, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

struct AudDevice : ::testing::Test {
  zvtest::DriverListScope list{{&toneDriver}};
  AudDevice() {
    zvtest::SelectDriver("tone");
    EmuDrvInit();
    pMediaShellHooks = &shell;
    pMediaDeviceHooks = &MediaSdlDevices;
    pAudFrameHook = SegmentHook;
    nAudSampleRate = 22050;
    nAudSegCount = 6;
    toneSample = 0;
    frames = 0;
  }
  ~AudDevice() override {
    MediaStop(1);
    EmuDrvExit();
    pMediaShellHooks = nullptr;
    pMediaDeviceHooks = nullptr;
    pAudFrameHook = AudSdlSilence;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  // Pumps as the shell's idle step does, for the given time.
  static void PumpFor(std::chrono::milliseconds d) {
    const Clock::time_point end = Clock::now() + d;
    while (Clock::now() < end) AudPump();
  }
};

TEST_F(AudDevice, DummyDevicePacesFramesAtTheSampleRate) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_TRUE(bAudReady) << SDL_GetError();
  ASSERT_EQ(nEmuSoundRate, 22050);
  ASSERT_EQ(nEmuSoundLen, 368);
  ASSERT_EQ(AudPlay(), 0);
  const double expected = 22050.0 / 368;
  // The device takes its samples in chunks of about 20 ms, so a frame's time
  // is known to that; three seconds make the rate good to well under 1 %. A
  // machine busy enough to delay the device's thread gets two more tries.
  std::vector<double> measured;
  for (int attempt = 0; attempt < 3; attempt++) {
    PumpFor(std::chrono::milliseconds(300));
    const int f0 = frames;
    const Clock::time_point t0 = lastFrameTime;
    PumpFor(std::chrono::milliseconds(3000));
    const double seconds = std::chrono::duration<double>(lastFrameTime - t0).count();
    measured.push_back((frames - f0) / seconds);
    if (std::abs(measured.back() / expected - 1) < 0.02) break;
  }
  EXPECT_LT(std::abs(measured.back() / expected - 1), 0.02)
      << "expected " << expected << " frames per second, measured " << ::testing::PrintToString(measured);
}

// With no device the game still runs its sound at the configured rate into a
// scratch buffer; only the output is dropped, and the user is told once.
TEST_F(AudDevice, WithoutADeviceTheCoreKeepsItsRateAndAScratchOutput) {
  std::vector<std::string> alerts;
  static std::vector<std::string>* seen = nullptr;
  seen = &alerts;
  static const MediaShellHooks reporting{NoWindow, nullptr,
                                         [](const char* text, int warning) {
                                           seen->push_back(std::string(warning ? "warning: " : "error: ") + text);
                                           return 0;
                                         },
                                         nullptr, nullptr, nullptr, nullptr};
  pMediaShellHooks = &reporting;
  bAudNoDeviceReported = 0;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  for (int start = 0; start < 2; start++) {
    ASSERT_EQ(MediaStart(), 0);
    EXPECT_FALSE(bAudReady);
    EXPECT_EQ(nEmuSoundRate, 22050);
    EXPECT_EQ(nEmuSoundLen, 368);
    ASSERT_NE(pAudMixBuffer, nullptr);
    EXPECT_EQ(AudPlay(), 1);
    EXPECT_EQ(AudPump(), 1);
    // The shell's no-sound step: the frame mixes into the scratch buffer.
    const int64_t first = toneSample;
    SegmentHook(1);
    EXPECT_EQ(pAudMixBuffer[2], ToneLeft(first + 1));
    MediaStop(1);
  }
  EXPECT_EQ(alerts, (std::vector<std::string>{"warning: No sound device could be opened: Zorvane runs without sound."}));
}

TEST_F(AudDevice, DiskDeviceWritesTheDriversTone) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zv_aud_disk_" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_TRUE(bAudReady) << SDL_GetError();
  ASSERT_EQ(AudPlay(), 0);
  PumpFor(std::chrono::milliseconds(600));
  MediaStop(1);
  ASSERT_GE(frames, 20);

  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  std::vector<int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  // Silence before the first frame (and wherever the device ran dry) is not
  // the tone's; the rest is the tone, sample for sample from its start.
  int64_t n = 0;
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    if (s[i] == 0 && s[i + 1] == 0) continue;
    ASSERT_EQ(s[i], ToneLeft(n)) << "sample " << n;
    ASSERT_EQ(s[i + 1], ToneRight(n)) << "sample " << n;
    n++;
  }
  EXPECT_GE(n, 368 * 10);
  EXPECT_LE(n, toneSample);
}

}  // namespace
