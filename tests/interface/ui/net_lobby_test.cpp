// The lobby in an ImGui context with no renderer: hosting, the player list,
// chat, a refused join, and closing when the program is asked to quit.
#include "interface/ui/net_lobby.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <thread>

#include "interface/netplay/net_layer.h"
#include "interface/netplay/net_session.h"
#include "interface/shell/net_glue.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/headless_imgui.h"

namespace {

// Fixture that runs the real lobby functions without a window. The lobby, the net library and the
// hooks are process-wide globals, so SetUp installs them afresh and TearDown puts them back; state
// left behind would leak into the next test.
class NetLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    zvtest::HeadlessImGuiContext();
    // Names are separated by NULs, and the literal's own terminator adds the second NUL that ends
    // the list. Index 0 is "* Chat only" and index 1 is "Some Game".
    const char list[] = "* Chat only\0Some Game\0";
    const NetLibInfo info{"Zorvane test", list, nullptr, nullptr, nullptr, nullptr};
    NetLibSetInfos(&info);
    NetLobbyInstall();
  }
  void TearDown() override {
    // A test may end with the lobby open or already closed, so the close is conditional. The ImGui
    // context goes last, after the lobby and the net library are done.
    if (NetLobbyIsOpen()) NetLobbyClose();
    NetLibShutdown();
    *NetLobbyDelayByHand() = false;
    nNetInputDelay = -1;
    ImGui::DestroyContext();
    pUiRunFrame = nullptr;
    pNetLibLobby = nullptr;
    bNetQuitRequested = 0;
  }
  // Polls before drawing, so the frame shows what has just arrived. NetLobbyDraw must run between
  // NewFrame and Render.
  static void Frame() {
    NetLobbyPoll();
    ImGui::NewFrame();
    NetLobbyDraw();
    ImGui::Render();
  }
  // Tests the condition after each frame, up to 300 times with a 5 ms sleep between, so a failed
  // wait takes at least 1.5 seconds. The sleep gives network traffic time to arrive.
  static bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static bool LogHas(const std::string& part) {
    for (const auto& l : NetLibLobbyLines()) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(NetLobby, HostingShowsThePlayersAndCarriesChat) {
  NetLobbyOpen();
  std::snprintf(NetLobbyNick(), NetLobbyFieldLen, "ann");
  *NetLobbyPort() = 0;
  // Port 0 lets the system pick a free port, which the guest then gets from NetLibPort().
  ASSERT_EQ(NetLobbyHost(), 0) << NetLobbyError();
  EXPECT_EQ(NetLibGetState(), NetLibState::Hosting);
  ASSERT_TRUE(FramesUntil([] { return NetLibPlayers() == std::vector<std::string>{"ann"}; }));

  // Someone joins from another program of the same version.
  NetClient guest;
  std::string err;
  ASSERT_TRUE(guest.Connect("127.0.0.1", NetLibPort(), "bob", "Zorvane test", &err)) << err;
  guest.Run();
  ASSERT_TRUE(FramesUntil([] { return NetLibPlayers().size() == 2; }));
  EXPECT_EQ(NetLibPlayers()[1], "bob");

  std::snprintf(NetLobbyChatField(), NetMaxChat + 1, "hello bob");
  NetLobbySendChat();
  EXPECT_STREQ(NetLobbyChatField(), "");
  EXPECT_TRUE(FramesUntil([] { return LogHas("<ann> hello bob"); }));
  // The name is sent empty, yet the line must show up as bob's.
  guest.Send(NetEncode(NetChat{"", "hi ann"}));
  EXPECT_TRUE(FramesUntil([] { return LogHas("<bob> hi ann"); }));

  // The host's choice goes to everyone, with the delay set by hand.
  *NetLobbyGameChoice() = 1;
  *NetLobbyDelayByHand() = true;
  *NetLobbyDelayFrames() = 7;
  ASSERT_EQ(NetLobbyStartGame(), 0);
  NetClient::Event e;
  // Takes at most one event per frame and drops those before Start; e then holds the Start that
  // the checks below read.
  ASSERT_TRUE(FramesUntil([&] { return guest.TakeEvent(&e) && e.kind == NetClient::Event::Start; }));
  EXPECT_EQ(e.start.game, "Some Game");
  EXPECT_EQ(e.start.player, 2);
  EXPECT_EQ(e.start.delay, 7);
  // No game runs here (no game-start callback): the host says so and ends it.
  EXPECT_TRUE(FramesUntil([] { return LogHas("Some Game is not available here"); }));
  EXPECT_EQ(NetLibGameDelay(), 7);  // the host's own game took it too

  NetLobbyLeave();
  EXPECT_EQ(NetLibGetState(), NetLibState::Idle);
}

TEST_F(NetLobby, AJoinThatFailsSaysWhy) {
  NetLobbyOpen();
  // A port that nobody listens at.
  uint16_t port = 0;
  // Listening on port 0 writes the chosen port into port. The probe's scope ends before the join,
  // so the number is valid but has no listener.
  std::string err;
  { NetFd probe = NetListen(0, &port, &err); }
  std::snprintf(NetLobbyAddress(), NetLobbyFieldLen, "127.0.0.1");
  *NetLobbyPort() = port;
  EXPECT_EQ(NetLobbyJoin(), 1);
  EXPECT_NE(std::string(NetLobbyError()).find("Cannot join: cannot connect to 127.0.0.1"), std::string::npos)
      << NetLobbyError();
  *NetLobbyPort() = 70000;
  // 70000 does not fit 16 bits and would wrap to 4464, so the range must be checked before
  // narrowing.
  EXPECT_EQ(NetLobbyJoin(), 1);
  EXPECT_STREQ(NetLobbyError(), "The port must be from 0 to 65535.");
  EXPECT_EQ(NetLibGetState(), NetLibState::Idle);
  Frame();
}

TEST_F(NetLobby, AQuitWhileTheLobbyIsOpenClosesItAndIsKept) {
  static int frames = 0;
  frames = 0;
  // A lambda that converts to a plain function pointer cannot capture, hence the static counter.
  // It returns true for frames 1 to 4 and false on the fifth, which stands for the quit.
  pUiRunFrame = [](void (*draw)()) {
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    return ++frames < 5;
  };
  EXPECT_EQ(NetLibSelectServerDialog(), 0);
  EXPECT_EQ(frames, 5);
  EXPECT_FALSE(NetLobbyIsOpen());
  EXPECT_EQ(bNetQuitRequested, 1);
}

}  // namespace
