// The netplay lobby in the real program, in an X server with and without a
// window manager: it stays on screen and answers through a change of focus
// to another X client, and Game > Exit emulator ends the program after it;
// it shows each player's round trip and the input delay the host chooses,
// and a delay set there by hand is the one a player who joined gets.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "interface/netplay/net_session.h"
#include "interface/netplay/net_wire.h"
#include "interface/netplay/net_socket.h"
#include "support/delay_relay.h"
#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

// The interface's colours (Dear ImGui's light style).
constexpr uint32_t kTitle = 0xD1D1D1;   // the focused dialog's title bar
constexpr uint32_t kButton = 0xB0D2FA;
constexpr uint32_t kDimmed = 0x121212;  // the window behind a modal dialog

// The lobby's title bar: its top-left corner and size (18 rows of the title
// colour over the dialog's background), w 0 when there is none.
Place FindLobby(const zvtest::Shot& s) {
  constexpr uint32_t kBackground = 0xFAFAFA;
  constexpr int kHeight = 18;
  for (int y = 0; y + kHeight + 2 < s.h; ++y) {
    for (int x = 0; x + 300 < s.w; ++x) {
      int run = 0;
      while (run < 300 && s.At(x + run, y) == kTitle) ++run;
      if (run < 300) {
        x += run;
        continue;
      }
      // The bar's top row holds no text: its ends are the bar's.
      int top = y;
      while (top > 0 && s.At(x + 150, top - 1) == kTitle) --top;
      int left = x + 150, right = x + 150;
      while (left > 0 && s.At(left - 1, top) == kTitle) --left;
      while (right + 1 < s.w && s.At(right + 1, top) == kTitle) ++right;
      bool bar = s.At(right - 3, top + kHeight) == kBackground && s.At(left + 2, top + kHeight + 2) == kBackground;
      for (int k = 0; k < kHeight && bar; ++k) bar = s.At(right - 3, top + k) == kTitle;
      if (bar) return {left, top, right - left + 1, kHeight};
      x += run;
    }
  }
  return {};
}

// The dialog's "Close": the lowest button at its left edge.
bool FindClose(const zvtest::Shot& s, const Place& title, int* x, int* y) {
  int bottom = title.y + title.h;
  while (bottom + 1 < s.h && s.At(title.x + 2, bottom + 1) != kDimmed) ++bottom;
  for (int row = bottom; row > title.y + title.h; --row) {
    if (s.At(title.x + 12, row) == kButton) {
      *x = title.x + 20;
      *y = row - 8;
      return true;
    }
  }
  return false;
}

// A port nobody listens at now.
uint16_t FreePort() {
  uint16_t port = 0;
  std::string err;
  NetFd probe = NetListen(0, &port, &err);
  return port;
}

bool Listening(uint16_t port) {
  std::string err;
  return NetConnect("127.0.0.1", port, 500, &err).Valid();
}

class NetLobbyWindow : public WmRun {
 protected:
  std::unique_ptr<Program> program;
  Window main = 0;
  Place place;
  Place lobby;

  void TearDown() override {
    program.reset();
    WmRun::TearDown();
  }
  std::string LobbyShot(const char* what) const { return ShotName(std::string("netlobby_") + what); }

  // The program with no game, its lobby opened with F6.
  void OpenLobby(Hands& hands) {
    program = std::make_unique<Program>(ZV_PROGRAM, name, home.Dir(), std::vector<std::string>{});
    main = WaitForWindow(display, "Zorvane v", 10s);
    ASSERT_NE(main, 0u) << "no main window";
    std::this_thread::sleep_for(500ms);
    place = WindowPlace(display, main);
    hands.MoveTo(place.x + place.w / 2, place.y + place.h / 2);
    XSetInputFocus(display, main, RevertToParent, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(300ms);
    hands.Key(XK_F6);
    lobby = FindLobby(ShotWhen(display, LobbyShot("open"), [](const auto& s) { return FindLobby(s).w > 0; }));
    ASSERT_GT(lobby.w, 0) << "no lobby after F6";
  }
  // Finds the lobby again once it has settled (it stays centred as it
  // grows and shrinks): in one place for half a second.
  void Relocate(const char* what) {
    Place last;
    auto since = std::chrono::steady_clock::now();
    ShotWhen(display, LobbyShot(what), [&](const auto& s) {
      const Place now = FindLobby(s);
      if (now.w == 0 || now.x != last.x || now.y != last.y) {
        last = now;
        since = std::chrono::steady_clock::now();
        return false;
      }
      return std::chrono::steady_clock::now() - since >= 500ms;
    });
    ASSERT_GT(last.w, 0) << "no lobby";
    lobby = last;
  }
  // Types the port into its field and hosts there.
  void Host(Hands& hands, uint16_t port) {
    hands.Click(lobby.x + 30, lobby.y + 82);
    hands.Key(XK_a, XK_Control_L);
    hands.Type(std::to_string(port));
    hands.Click(lobby.x + 49, lobby.y + 105);
    EXPECT_TRUE(WaitUntil([&] { return Listening(port); })) << "not hosting at port " << port;
    Relocate("hosting");
  }
  // Closes the lobby and ends the program through Game > Exit emulator.
  void CloseAndExit(Hands& hands) {
    int x = 0, y = 0;
    Relocate("before_close");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FindClose(Screenshot(display, LobbyShot("before_close")), lobby, &x, &y));
    hands.Click(x, y);
    EXPECT_EQ(FindLobby(ShotWhen(display, LobbyShot("closed"), [](const auto& s) { return FindLobby(s).w == 0; })).w, 0)
        << "the lobby did not close";
    hands.Click(place.x + 26, place.y + 9);
    std::this_thread::sleep_for(300ms);
    hands.Key(XK_Up);  // from the top round to the last item, Exit emulator
    std::this_thread::sleep_for(200ms);
    Screenshot(display, LobbyShot("exit_emulator"));
    hands.Key(XK_Return);
    EXPECT_EQ(program->Wait(10s), 0) << "Exit emulator did not end the program";
  }
};

TEST_P(NetLobbyWindow, TheLobbyStaysAndAnswersAfterAnotherClientTookTheFocus) {
  Hands hands(display);
  OpenLobby(hands);
  if (HasFatalFailure()) return;

  // Another X client's window comes up over the program and takes the
  // focus, then goes down again and the focus comes back.
  ::Display* other = XOpenDisplay(name.c_str());
  ASSERT_NE(other, nullptr);
  const Window o = XCreateSimpleWindow(other, DefaultRootWindow(other), place.x + 60, place.y + 80, 320, 200, 0, 0,
                                       0xFF00FF);
  XStoreName(other, o, "Another client");
  XMapRaised(other, o);
  XSync(other, False);
  ASSERT_NE(WaitForWindow(display, "Another client", 5s), 0u);
  XSetInputFocus(other, o, RevertToParent, CurrentTime);
  XSync(other, False);
  std::this_thread::sleep_for(500ms);
  Screenshot(display, LobbyShot("other_client"));
  XLowerWindow(other, o);
  XUnmapWindow(other, o);
  XSync(other, False);
  EXPECT_TRUE(WaitForNoWindow(display, "Another client", 5s));
  XSetInputFocus(display, main, RevertToParent, CurrentTime);
  XFlush(display);

  // The whole dialog again, as wide as it opened.
  const int width = lobby.w;
  const auto back =
      ShotWhen(display, LobbyShot("focus_back"), [&](const auto& s) { return FindLobby(s).w == width; });
  lobby = FindLobby(back);
  ASSERT_EQ(lobby.w, width) << "the lobby is gone after the focus came back";
  // It answers: hosting from it opens the port.
  Host(hands, FreePort());
  XDestroyWindow(other, o);
  XCloseDisplay(other);
  CloseAndExit(hands);
}

TEST_P(NetLobbyWindow, TheHostSeesEveryRoundTripAndTheDelayAndADelaySetByHandGoesToEveryone) {
  Hands hands(display);
  OpenLobby(hands);
  if (HasFatalFailure()) return;
  const uint16_t port = FreePort();
  Host(hands, port);
  // A player 50 ms away joins with the same program.
  DelayRelay link(port, 25);
  link.Run();
  NetClient guest;
  std::string err;
  ASSERT_TRUE(guest.Connect("127.0.0.1", link.Port(), "faraway", WindowTitle(display, main), &err)) << err;
  guest.Run();
  ASSERT_TRUE(WaitUntil([&] { return guest.Players().size() == 2; }));
  // The host's figures, as it tells them to the player who joined, once
  // it has timed a few pings.
  ASSERT_TRUE(WaitUntil([&] { return guest.HostRoundTrip() != NetRoundTripUnknown; }));
  std::this_thread::sleep_for(2s);
  Relocate("round_trips");
  EXPECT_GE(guest.HostRoundTrip(), 50);
  EXPECT_LT(guest.HostRoundTrip(), 65);
  EXPECT_GE(guest.HostDelay(), NetChooseDelay(50, 0));
  EXPECT_LE(guest.HostDelay(), NetChooseDelay(65, 3));

  // The delay set by hand: 7 frames, then "Start game" (chat only).
  hands.Click(lobby.x + 17, lobby.y + 140);
  std::this_thread::sleep_for(300ms);
  hands.Click(lobby.x + 240, lobby.y + 140);
  hands.Key(XK_a, XK_Control_L);
  hands.Type("7");
  std::this_thread::sleep_for(300ms);
  Screenshot(display, LobbyShot("delay_by_hand"));
  ASSERT_TRUE(WaitUntil([&] { return guest.HostDelay() == 7; })) << "the host still says " << guest.HostDelay();
  hands.Click(lobby.x + 405, lobby.y + 180);
  NetClient::Event e;
  ASSERT_TRUE(WaitUntil([&] {
    while (guest.TakeEvent(&e)) {
      if (e.kind == NetClient::Event::Start) return true;
    }
    return false;
  })) << "no game started";
  EXPECT_EQ(e.start.delay, 7);
  EXPECT_EQ(e.start.game, "* Chat only");
  Screenshot(display, LobbyShot("started"));
  guest.Close();
  CloseAndExit(hands);
}

INSTANTIATE_TEST_SUITE_P(Wm, NetLobbyWindow, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const auto& info) { return std::string(XWmName(info.param)); });

}  // namespace
