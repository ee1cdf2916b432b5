// A key pressed on the X server reaches the game in the frame that reads it:
// the shell starts a test game with the real media layer in an X server of
// the test's own, the server's test extension presses the "5" key (the
// default P1 Coin key) on the game's window, and the next frame step hands
// the driver a 1 in its coin byte; releasing the key gives 0 in the frame
// after.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/shell_fixture.h"
#include "interface/ui/app_media_sdl.h"
#include "support/display_leaks.h"
#include "support/test_drivers.h"
#include "support/xvfb.h"

// Last: Xlib defines words as macros that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The game: its inputs, and the coin byte each frame saw.
uint8_t coin = 0, start = 0, up = 0;
std::vector<int> seen;

const EmuInputInfo kInputs[] = {
    {"P1 Coin", EmuInputDigital, &coin, "p1 coin"},
    {"P1 Start", EmuInputDigital, &start, "p1 start"},
    {"P1 Up", EmuInputDigital, &up, "p1 up"},
};

int InputInfo(EmuInputInfo* out, unsigned index) {
  if (index >= std::size(kInputs)) return 1;
  if (out) *out = kInputs[index];
  return 0;
}
int Init() { return 0; }
int Exit() { return 0; }
int Frame() {
  seen.push_back(coin);
  return 0;
}
int Redraw() { return 0; }
uint8_t recalc = 0;

EmuDriver MakeDriver() {
  EmuDriver d{};
  d.szShortName = "keytest";
  d.szFullName = "Key test";
  d.szSystem = "Test";
  d.nPlayers = 1;
  d.pGetInputInfo = InputInfo;
  d.pInit = Init;
  d.pExit = Exit;
  d.pFrame = Frame;
  d.pRedraw = Redraw;
  d.pbRecalcPalette = &recalc;
  d.nWidth = 320, d.nHeight = 224, d.nAspectX = 4, d.nAspectY = 3;
  return d;
}

// Pumps SDL until cond holds or the time is up.
template <typename Cond>
bool Until(Cond cond) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    SDL_PumpEvents();
    if (cond()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(KeyFrame, AKeyPressReachesTheDriverInTheSameFrame) {
  std::string why;
  const char* display = zvtest::XvfbDisplay("1024x768x24", &why);
  if (!display) GTEST_SKIP() << why;
  setenv("DISPLAY", display, 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  zvshell::HomeScope home;
  Display* x = nullptr;
  {
    zvtest::SystemAllocations system;  // what the window system keeps while it starts
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    x = XOpenDisplay(display);
  }
  ASSERT_NE(x, nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  ASSERT_TRUE(XTestQueryExtension(x, &event, &error, &major, &minor)) << "the X server has no test extension";
  {
    const EmuDriver driver = MakeDriver();
    zvtest::DriverListScope list({&driver});
    UiInstallMediaLayer();
    seen.clear();
    ASSERT_EQ(AppStartGame(0, 0), 0);
    ASSERT_NE(hMainWindow, nullptr);
    SDL_ShowWindow(hMainWindow);
    SDL_RaiseWindow(hMainWindow);
    SDL_SetWindowInputFocus(hMainWindow);
    ASSERT_TRUE(Until([] { return SDL_GetKeyboardFocus() == hMainWindow; })) << "the window never got the focus";

    const KeyCode five = XKeysymToKeycode(x, XK_5);
    AppStepFrame(0, 0);
    XTestFakeKeyEvent(x, five, True, 0);
    XSync(x, False);
    AppStepFrame(0, 0);
    XTestFakeKeyEvent(x, five, False, 0);
    XSync(x, False);
    AppStepFrame(0, 0);
    AppStepFrame(0, 0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 0}));
    AppStopGame();
    AppMediaStop(1);
  }
  zvtest::SystemAllocations system;
  XCloseDisplay(x);
  SDL_Quit();
}

}  // namespace
