#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interface/media/aud_filter.h"
#include "interface/media/aud_output.h"
#include "interface/media/media_shell.h"

namespace {

// A device queue whose playback position the test sets by hand.
struct FakeQueue {
  bool openFails = false;
  bool queueFails = false;
  bool silenceFails = false;
  int opens = 0;
  int openRate = 0;
  bool paused = true;
  uint32_t queued = 0;
  int sleeps = 0;
  int silences = 0;
  std::vector<std::vector<int16_t>> segments;  // what was queued, call by call
} fake;

const AudQueueOps fakeOps{
    [](int rate) {
      fake.opens++;
      fake.openRate = rate;
      return fake.openFails ? 1 : 0;
    },
    [] {},
    [] { return fake.queued; },
    [](const void* data, uint32_t len) {
      if (fake.queueFails) return 1;
      const auto* p = static_cast<const int16_t*>(data);
      fake.segments.emplace_back(p, p + len / 2);
      fake.queued += len;
      return 0;
    },
    [] {
      fake.silences++;
      return fake.silenceFails ? 1 : 0;
    },
    [](int pause) { fake.paused = pause != 0; },
    [](int ms) { fake.sleeps += ms; },
};

std::vector<int> draws;       // the hook's draw arguments, call by call
int16_t hookValue = 0;        // what the hook writes; 0 writes its call number
bool closeOnSecond = false;

int Hook(int draw) {
  draws.push_back(draw);
  const auto v = static_cast<int16_t>(hookValue ? hookValue : static_cast<int>(draws.size()));
  for (int i = 0; i < nAudSegSamples * 2; i++) pAudMixBuffer[i] = v;
  if (closeOnSecond && draws.size() == 2) AudClose();
  return 0;
}

std::vector<std::string> alerts;
const MediaShellHooks shellHooks{nullptr, nullptr,
                                 [](const char* text, int) {
                                   alerts.emplace_back(text);
                                   return 0;
                                 },
                                 nullptr, nullptr, nullptr, nullptr};

constexpr uint32_t kSeg = 368 * 4;  // segment bytes at 22050 Hz and 60 Hz

struct AudOutput : ::testing::Test {
  AudOutput() {
    fake = FakeQueue{};
    draws.clear();
    hookValue = 0;
    closeOnSecond = false;
    alerts.clear();
    pAudQueue = &fakeOps;
    pAudFrameHook = Hook;
    pMediaShellHooks = &shellHooks;
    nAudSampleRate = 22050;
    nPaceFrameRate = 6000;
    nAudSegCount = 6;
  }
  ~AudOutput() override {
    AudClose();
    pAudQueue = &AudSdlQueue;
    pAudFrameHook = AudSdlSilence;
    pMediaShellHooks = nullptr;
    nAudSampleRate = 22050;
    nAudSegCount = 6;
    nAudLevel = 0;
    nAudPlugin = 0;
    nAudFillSeg = 0;
    bAppBassFilter = 0;
    bAudRunning = 0;
  }
};

TEST_F(AudOutput, SegmentsAreOneFrameOfSamples) {
  struct Case {
    int rate, fps, samples;
  } cases[] = {{22050, 6000, 368}, {44100, 6000, 735}, {22050, 5801, 380}, {48000, 5965, 805},
               {1, 6000, 1},  // never an empty segment
               {22050, 0, 368}};
  for (const Case& c : cases) EXPECT_EQ(AudSegmentSamples(c.rate, c.fps), c.samples) << c.rate << " " << c.fps;
  ASSERT_EQ(AudOpen(), 0);
  EXPECT_EQ(fake.openRate, 22050);
  EXPECT_EQ(nAudSegSamples, 368);
  EXPECT_EQ(nAudBufferBytes, 8832);
  EXPECT_TRUE(bAudReady);
}

// Without a device every operation refuses, yet the mixing buffer exists as a
// scratch output of one frame, so that the emulation's sound still runs.
TEST_F(AudOutput, WithoutADeviceEveryOperationRefuses) {
  struct Case {
    int rate;
    bool openFails;
    int opens;
  } cases[] = {{0, false, 0}, {-5, false, 0}, {22050, true, 1}};
  for (const Case& c : cases) {
    fake.opens = 0;
    nAudSampleRate = c.rate;
    fake.openFails = c.openFails;
    EXPECT_EQ(AudOpen(), 1);
    EXPECT_EQ(fake.opens, c.opens);
    EXPECT_FALSE(bAudReady);
    ASSERT_NE(pAudMixBuffer, nullptr);
    EXPECT_EQ(nAudSegSamples, 368);
    EXPECT_EQ(AudClear(), 1);
    EXPECT_EQ(AudPlay(), 1);
    EXPECT_FALSE(bAudRunning);
    EXPECT_EQ(AudStop(), 1);
    EXPECT_EQ(AudPump(), 1);
    EXPECT_EQ(AudApplyVolume(), 0);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(AudClose(), 0);
    EXPECT_EQ(pAudMixBuffer, nullptr);
  }
}

TEST_F(AudOutput, AMissingDeviceIsReportedOnce) {
  bAudNoDeviceReported = 0;
  nAudSampleRate = 0;  // sound switched off is no missing device
  AudOpen();
  EXPECT_TRUE(alerts.empty());
  nAudSampleRate = 22050;
  fake.openFails = true;
  AudOpen();
  AudOpen();
  EXPECT_EQ(alerts, (std::vector<std::string>{"No sound device could be opened: Zorvane runs without sound."}));
  fake.openFails = false;
  EXPECT_EQ(AudOpen(), 0);
  EXPECT_EQ(alerts.size(), 1u);
}

// Each call fills every segment that playback has freed: a copy of the mixing
// buffer, then one frame, only the last of the batch drawn.
TEST_F(AudOutput, PumpFillsEveryFreedSegmentAndDrawsTheLast) {
  ASSERT_EQ(AudOpen(), 0);
  ASSERT_EQ(AudPlay(), 0);
  EXPECT_FALSE(fake.paused);
  ASSERT_EQ(AudPump(), 0);
  EXPECT_EQ(draws, (std::vector<int>{0, 0, 0, 0, 1}));
  ASSERT_EQ(fake.segments.size(), 5u);
  // A segment carries the frame before it: the first the play's silence.
  for (size_t k = 0; k < 5; k++) {
    EXPECT_EQ(fake.segments[k], std::vector<int16_t>(368 * 2, static_cast<int16_t>(k))) << k;
  }
  EXPECT_EQ(nAudFillSeg, 5);
  // From segment 2 with one partly played, segments 2, 3, 4, 5 and 0 are due.
  draws.clear();
  nAudFillSeg = 2;
  fake.queued = 1;
  ASSERT_EQ(AudPump(), 0);
  EXPECT_EQ(draws, (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(nAudFillSeg, 1);

  struct Case {
    uint32_t queued;
    size_t due;
  } cases[] = {{0, 5},          {1, 5},        {kSeg, 4},     {kSeg + 1, 4},
               {4 * kSeg, 1},   {5 * kSeg - 1, 1}, {5 * kSeg, 0}, {9 * kSeg, 0}};
  for (const Case& c : cases) {
    draws.clear();
    fake.sleeps = 0;
    fake.queued = c.queued;
    EXPECT_EQ(AudPump(), 0);
    EXPECT_EQ(draws.size(), c.due) << c.queued;
    if (c.due > 0) {
      EXPECT_EQ(draws.back(), 1);
    }
    EXPECT_EQ(fake.sleeps, c.due ? 0 : 2) << c.queued;  // idle: 2 ms
  }
}

// The filter runs after the frame on the fresh samples, so what is queued is
// filtered and its histories run on from segment to segment.
TEST_F(AudOutput, FilterRunsOnEachFreshFrame) {
  bAppBassFilter = 1;
  hookValue = 1000;
  ASSERT_EQ(AudOpen(), 0);
  ASSERT_EQ(AudPlay(), 0);
  ASSERT_EQ(AudPump(), 0);
  ASSERT_EQ(fake.segments.size(), 5u);
  AudFilter left(14000.0, 44100.0, 0.4, 1.0, 1500.0, 0.3, 1.475);
  std::vector<int16_t> expect(368 * 2 * 2, 1000);
  left.Process(expect.data(), 368 * 2);
  for (size_t i = 0; i < 368 * 2; i++) {
    ASSERT_EQ(fake.segments[1 + i / 368][(i % 368) * 2], expect[i * 2]) << i;
    ASSERT_EQ(fake.segments[1 + i / 368][(i % 368) * 2 + 1], expect[i * 2]) << i;
  }
}

TEST_F(AudOutput, VolumeScalesWhatIsPlayedOnly) {
  hookValue = 10000;
  ASSERT_EQ(AudOpen(), 0);
  ASSERT_EQ(AudPlay(), 0);
  struct Case {
    int level;
    double factor;
  } cases[] = {{0, 1.0}, {-600, std::pow(10.0, -0.3)}, {-4000, 0.01}};
  for (const Case& c : cases) {
    nAudLevel = c.level;
    EXPECT_EQ(AudApplyVolume(), 1);
    fake.segments.clear();
    fake.queued = 0;
    ASSERT_EQ(AudPump(), 0);
    const int16_t played = fake.segments.back()[5];
    EXPECT_NEAR(played, 10000 * c.factor, 1.0) << c.level;
    if (c.level == 0) {
      EXPECT_EQ(played, 10000);
    }
    EXPECT_EQ(pAudMixBuffer[5], 10000);  // the frame's own samples stay as made
  }
  nAudPlugin = 1;  // no such back-end: the volume was not set
  EXPECT_EQ(AudApplyVolume(), 0);
  EXPECT_EQ(AudClear(), 1);
  EXPECT_EQ(AudPump(), 1);
  nAudPlugin = 0;
  AudClose();
  EXPECT_EQ(AudApplyVolume(), 0);
}

TEST_F(AudOutput, SegmentCountIsKeptWithinTwoToSixtyFour) {
  struct Case {
    int asked, used;
    size_t due;  // segments written from an empty queue
  } cases[] = {{1, 2, 1}, {0, 2, 1}, {-7, 2, 1}, {3, 3, 2}, {64, 64, 63}, {1000, 64, 63}};
  for (const Case& c : cases) {
    nAudSegCount = c.asked;
    nAudFillSeg = 70;  // a kept index past the new count
    ASSERT_EQ(AudOpen(), 0);
    EXPECT_EQ(nAudSegCount, c.used);
    EXPECT_EQ(nAudFillSeg, 0);
    ASSERT_EQ(AudPlay(), 0);
    draws.clear();
    fake.queued = 0;
    ASSERT_EQ(AudPump(), 0);
    EXPECT_EQ(draws.size(), c.due) << c.asked;
    EXPECT_EQ(nAudFillSeg, static_cast<int>(c.due % static_cast<size_t>(c.used)));
    nAudSegCount = 0;  // a new setting waits for the next open
    draws.clear();
    fake.queued = 0;
    ASSERT_EQ(AudPump(), 0);
    EXPECT_EQ(draws.size(), c.due) << c.asked;
    AudClose();
  }
}

TEST_F(AudOutput, PlayStopAndClearKeepTheQueue) {
  ASSERT_EQ(AudOpen(), 0);
  EXPECT_TRUE(fake.paused);  // open leaves the device paused
  ASSERT_EQ(AudPlay(), 0);
  EXPECT_TRUE(bAudRunning);
  EXPECT_EQ(fake.silences, 1);  // play starts from silence
  ASSERT_EQ(AudPump(), 0);
  EXPECT_EQ(AudStop(), 0);
  EXPECT_FALSE(bAudRunning);
  EXPECT_TRUE(fake.paused);
  EXPECT_NE(pAudMixBuffer[0], 0);
  EXPECT_EQ(AudClear(), 0);
  EXPECT_EQ(fake.silences, 2);
  EXPECT_EQ(pAudMixBuffer[0], 0);
  fake.silenceFails = true;
  EXPECT_EQ(AudClear(), 1);
  EXPECT_EQ(AudPlay(), 0);  // a failed clear does not stop playback
  EXPECT_FALSE(fake.paused);
  // Closing leaves the running flag alone; the pump then refuses at once.
  AudClose();
  EXPECT_TRUE(bAudRunning);
  EXPECT_EQ(AudPump(), 1);
}

TEST_F(AudOutput, RefusedSegmentsAndClosingHooksKeepThePumpSafe) {
  ASSERT_EQ(AudOpen(), 0);
  ASSERT_EQ(AudPlay(), 0);
  fake.queueFails = true;  // the copy is skipped, not the frame
  ASSERT_EQ(AudPump(), 0);
  EXPECT_EQ(draws.size(), 5u);
  fake.queueFails = false;
  draws.clear();
  closeOnSecond = true;  // a frame that closes the output ends the batch
  ASSERT_EQ(AudPump(), 0);
  EXPECT_EQ(draws.size(), 2u);
  EXPECT_EQ(AudPump(), 1);
}

TEST_F(AudOutput, DefaultHookPlaysSilence) {
  pAudFrameHook = AudSdlSilence;
  ASSERT_EQ(AudOpen(), 0);
  pAudMixBuffer[3] = 99;
  EXPECT_EQ(AudSdlSilence(1), 0);
  EXPECT_EQ(pAudMixBuffer[3], 0);
  AudClose();
  EXPECT_EQ(AudSdlSilence(1), 1);
}

}  // namespace
