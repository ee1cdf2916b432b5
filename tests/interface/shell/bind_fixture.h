// A test driver's input list and a fake input state for the bindings' tests:
// keys held, joystick axes and the window's focus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/emu.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_host.h"
#include "interface/shell/bind.h"
#include "support/test_drivers.h"

namespace bindtest {

// Replaces the host's input devices and the emulated game's driver with plain variables that a
// test can set. The host functions read the Input that in points to, and the driver's callbacks
// serve list and dips. Use builds a driver over those lists, selects it and runs BindInit, after
// which Rec and Macro reach the records. SetUp and TearDown swap the global host table and player
// controls in and out around each test.
struct Input {
  std::vector<int> held;
  int axis[4][8] = {};
  bool focus = true;
};
inline Input* in = nullptr;

inline int NewFrame() { return 0; }
inline int CodeState(int code) { return std::count(in->held.begin(), in->held.end(), code) ? 1 : 0; }
// A joystick or axis outside the 4 by 8 table reads as 0, the same as one at rest.
inline int AxisValue(int j, int a) { return j >= 0 && j < 4 && a >= 0 && a < 8 ? in->axis[j][a] : 0; }
inline bool Focus() { return in->focus; }

inline AppHostOps MakeOps() {
  AppHostOps ops{};
  ops.pInpNewFrame = NewFrame;
  ops.pInpCodeState = CodeState;
  ops.pInpAxisValue = AxisValue;
  ops.pMainWindowActive = Focus;
  return ops;
}
inline const AppHostOps kOps = MakeOps();

// The driver's input bytes and its list.
inline uint8_t bytes[32];
inline std::vector<EmuInputInfo> list;

// Returning 1 marks the end of the list, and a null out only asks whether the index exists. With
// seven entries, index 6 gives 0 and index 7 gives 1.
inline int InputInfo(EmuInputInfo* out, unsigned index) {
  if (index >= list.size()) return 1;
  if (out) *out = list[index];
  return 0;
}

inline std::vector<EmuDipInfo> dips;

inline int DipInfo(EmuDipInfo* out, unsigned index) {
  if (index >= dips.size()) return 1;
  if (out) *out = dips[index];
  return 0;
}

inline EmuDriver MakeDriver(int players) {
  EmuDriver d{};
  d.szShortName = "bindtest";
  d.szFullName = "Binding test";
  d.nPlayers = players;
  d.pGetInputInfo = InputInfo;
  d.pGetDipInfo = DipInfo;
  return d;
}

class BindFixture : public ::testing::Test {
 protected:
  // May be called again within a test: the old bindings and driver scope go first, since the lines
  // after them overwrite the list and driver they were made from. Set dips and any starting bytes
  // before the call, because BindInit takes the dip constants from them.
  void Use(std::vector<EmuInputInfo> inputs, int players = 2) {
    BindExit();
    scope_.reset();
    list = std::move(inputs);
    driver_ = MakeDriver(players);
    scope_ = std::make_unique<zvtest::DriverListScope>(std::vector<const EmuDriver*>{&driver_});
    ASSERT_TRUE(zvtest::SelectDriver("bindtest"));
    nEmuMaxPlayers = players;
    ASSERT_EQ(BindInit(), 0);
  }
  void SetUp() override {
    std::memset(bytes, 0, sizeof bytes);
    in = &input_;
    bBindReadKeyboard = 0;
    saved_ = pAppHost;
    ops_ = kOps;
    pAppHost = &ops_;
    savedAlways_ = bAlwaysProcessKeyboardInput;
    // With 1 the keyboard depends on the window's focus, so input_.focus decides; with 0 a lost
    // focus would make no difference.
    bAlwaysProcessKeyboardInput = 1;
    for (int i = 0; i < AppPlayerCount; ++i) savedControls_[i] = nPlayerDefaultControls[i];
    const int32_t defaults[AppPlayerCount] = {0, 1, 2, 3};
    std::copy(defaults, defaults + AppPlayerCount, nPlayerDefaultControls);
  }
  void TearDown() override {
    BindExit();
    scope_.reset();
    dips.clear();
    // ops_ is a member of the fixture, so the global pointer must not outlive it.
    pAppHost = saved_;
    bAlwaysProcessKeyboardInput = savedAlways_;
    std::copy(savedControls_, savedControls_ + AppPlayerCount, nPlayerDefaultControls);
    in = nullptr;
  }
  BindRecord& Rec(int i) { return pBindRecords[i]; }
  // Macro records follow the input records in the same array, so macro 0 of a game with eight
  // inputs is record 8.
  BindRecord& Macro(int m) { return pBindRecords[nBindInputs + m]; }

  Input input_;
  EmuDriver driver_{};
  std::unique_ptr<zvtest::DriverListScope> scope_;
  AppHostOps ops_{};  // the host the test runs with: the input devices above
  const AppHostOps* saved_ = nullptr;
  int32_t savedAlways_ = 0;
  int32_t savedControls_[AppPlayerCount] = {};
};

}  // namespace bindtest
