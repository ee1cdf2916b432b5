// Running the test program's set "zvtest": its ROM zip in a data folder, and
// the main window once the game's start has made it anew.
#pragma once

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"

namespace zvtest {

// The set's one ROM: its picture colour 0x20A0E0, then a counting pattern.
inline std::vector<uint8_t> TestSetRom() {
  std::vector<uint8_t> rom(4096);
  rom[0] = 0x20, rom[1] = 0xA0, rom[2] = 0xE0;
  for (std::size_t i = 3; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
  return rom;
}

// roms/zvtest.zip with that ROM.
inline void WriteTestSetZip(const zvshell::HomeScope& home) {
  zvshell::WriteZip(home.Path("roms/zvtest.zip"), {{"zvtest.bin", TestSetRom()}});
}

// The main window of a program started with the set: it is made, then made
// again when the game starts; 0 when none came.
inline Window WaitForGameWindow(::Display* display) {
  using namespace std::chrono_literals;
  if (WaitForWindow(display, "Zorvane v", 10s) == 0) return 0;
  std::this_thread::sleep_for(1500ms);
  return WaitForWindow(display, "Zorvane v", 10s);
}

// A test on an X server of its own (1280 x 1024 at 24 bits) with the window
// manager of its parameter, a fresh data folder, and screenshots beside the
// test output; skipped without Xvfb.
class WmRun : public ::testing::TestWithParam<XWm> {
 protected:
  zvshell::HomeScope home;
  ::Display* display = nullptr;
  std::string name;
  void SetUp() override {
    std::string why;
    const char* x = XDisplay("1280x1024x24", GetParam(), &why);
    if (!x) GTEST_SKIP() << "no X server: " << why;
    name = x;
    display = XOpenDisplay(x);
    if (!display) GTEST_SKIP() << "cannot open display " << x;
    SetShotDir(ZV_UI_SHOT_DIR);
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
  // A screenshot's name with the window manager's.
  std::string ShotName(const std::string& what) const { return what + "_" + XWmName(GetParam()); }
};

}  // namespace zvtest
