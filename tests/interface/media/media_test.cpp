#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "media_fixture.h"

namespace {

std::vector<std::string> order;
int scrnResult = 0;
bool audioOpens = true;
std::string alertText;
int alertWarning = -1;

int ScrnInit() {
  order.push_back("ScrnInit");
  return scrnResult;
}
int ScrnDestroy() { return order.push_back("ScrnDestroy"), 0; }
int Alert(const char* text, int warning) {
  alertText = text;
  alertWarning = warning;
  return 0;
}
int BindInit() { return order.push_back("BindDeviceInit"), 0; }
int BindExit() { return order.push_back("BindDeviceExit"), 0; }
void Dialogs() { order.push_back("Dialogs"); }
int InpOpen() { return order.push_back("InpOpen"), 0; }
int InpClose() { return order.push_back("InpClose"), 0; }
int AudOpen() {
  order.push_back("AudOpen:" + std::to_string(nPaceFrameRate));
  bAudReady = audioOpens;
  nAudSegSamples = (nAudSampleRate * 100 + nPaceFrameRate / 2) / nPaceFrameRate;
  return audioOpens ? 0 : 1;
}
int AudClose() {
  bAudReady = 0;
  return order.push_back("AudClose"), 0;
}

const MediaShellHooks shell{ScrnInit, ScrnDestroy, Alert, BindInit, BindExit, Dialogs, nullptr};
const MediaDeviceHooks devices{InpOpen, InpClose, AudOpen, AudClose};

// A back-end that only records its exit, to see where video goes down.
int FakeInit() { return 0; }
int FakeExit() { return order.push_back("VidExit"), 0; }
int FakeFrame(bool) { return 0; }
int FakePaint(int) { return 0; }
int FakeScale(VidRect*, int, int) { return 0; }
const VidBlitterOps fakeOps{FakeInit, FakeExit, FakeFrame, FakePaint, FakeScale, "fake"};
const VidBlitterOps* const fakeList[3] = {&fakeOps, &fakeOps, &fakeOps};

struct Media : ::testing::Test {
  zvmedia::SettingsScope settings;
  Media() {
    order.clear();
    scrnResult = 0;
    audioOpens = true;
    alertText.clear();
    pMediaShellHooks = &shell;
    pMediaDeviceHooks = &devices;
    pVidBlitterList = fakeList;
    nAudSampleRate = 44100;
    nEmuSoundLen = 123;
  }
  ~Media() override {
    nEmuFrameRate = 6000;
    nEmuSoundRate = 0;
    nEmuSoundLen = 0;
    nStartShowCmd = ShowCmdNormal;
    nAudSampleRate = 22050;
  }
};

TEST_F(Media, StartOpensInOrderAndHandsTheCoreItsSound) {
  nEmuFrameRate = 5801;
  nStartShowCmd = ShowCmdMaximized;
  int dummy = 0;
  pEmuSoundOut = reinterpret_cast<int16_t*>(&dummy);
  EXPECT_EQ(MediaStart(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"ScrnInit", "InpOpen", "BindDeviceInit", "AudOpen:5801"}));
  EXPECT_EQ(nStartShowCmd, ShowCmdNormal);  // later starts show the window normally
  EXPECT_EQ(nPaceFrameRate, 5801);
  EXPECT_EQ(nEmuSoundRate, 44100);
  EXPECT_EQ(nEmuSoundLen, (44100 * 100 + 5801 / 2) / 5801);
  EXPECT_EQ(pEmuSoundOut, nullptr);
}

// Without a device the sound is dropped, not the machine's sound chips: the
// core runs at the configured rate (or the default one when that is not
// usable) exactly as it would with sound.
TEST_F(Media, StartWithoutAudioStillGivesTheCoreItsSound) {
  audioOpens = false;
  EXPECT_EQ(MediaStart(), 0);
  EXPECT_EQ(nEmuSoundRate, 44100);
  EXPECT_EQ(nEmuSoundLen, 735);
  pMediaDeviceHooks = nullptr;  // no audio or input module at all
  nAudSampleRate = 0;
  EXPECT_EQ(MediaStart(), 0);
  EXPECT_EQ(nEmuSoundRate, 22050);
  EXPECT_EQ(nEmuSoundLen, 368);
}

TEST_F(Media, StartFailsWhenTheWindowCannotBeMade) {
  scrnResult = 1;
  EXPECT_EQ(MediaStart(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"ScrnInit"}));
  EXPECT_EQ(alertText, "ScrnInit Failed");
  EXPECT_EQ(alertWarning, 0);
  pMediaShellHooks = nullptr;  // no shell to make one
  EXPECT_EQ(MediaStart(), 1);
}

TEST_F(Media, StopClosesVideoAudioInputWindowInOrder) {
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0);
  order.clear();
  EXPECT_EQ(MediaStop(1), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"Dialogs", "VidExit", "AudClose", "BindDeviceExit", "InpClose",
                                             "ScrnDestroy"}));
  EXPECT_EQ(nEmuSoundRate, 44100);  // the running game keeps its rate
  EXPECT_EQ(pEmuSoundOut, nullptr);
  EXPECT_FALSE(bVidReady);
  bGameLoaded = 0;
  order.clear();
  EXPECT_EQ(MediaStop(1), 0);  // twice is harmless
  EXPECT_EQ(MediaStop(0), 0);  // and without the window
  EXPECT_EQ(std::count(order.begin(), order.end(), "ScrnDestroy"), 1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "VidExit"), 0);
  EXPECT_EQ(nEmuSoundRate, 0);  // no game: nothing runs at a rate
}

}  // namespace
