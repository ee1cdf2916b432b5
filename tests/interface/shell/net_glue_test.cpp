// The netplay glue: the block layout, the unpacking of every player's block,
// the game list, the start of a game from the lobby with its nested loop,
// and whole sessions of a host and two clients (each its own process) on
// 127.0.0.1.
#include "interface/shell/net_glue.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "app_fixture.h"
#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_overlay.h"
#include "interface/netplay/net_layer.h"
#include "interface/netplay/net_session.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"
#include "interface/shell/menu_ids.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/shell_fixture.h"
#include "net_peers.h"
#include "support/output_hash.h"
#include "support/test_drivers.h"

namespace {

using zvnet::frameCalls;
using zvnet::inputBytes;
using zvnet::kFour;
using zvnet::kTwo;
using zvnet::kWide;
using zvnet::machineHash;

class NetGlueTest : public ::testing::Test {
 protected:
  NetGlueTest() : drivers_({&kTwo, &kFour, &kWide}) {}
  void Select(const char* name) {
    ASSERT_TRUE(zvtest::SelectDriver(name));
    ASSERT_EQ(EmuDrvInit(), 0);
    ASSERT_EQ(NetFindInputRanges(), 0);
  }
  // What one machine sends: its player-1 inputs and DIP bytes packed.
  std::vector<uint8_t> Pack() {
    std::vector<uint8_t> block(static_cast<std::size_t>(NetBlockLength()), 0);
    NetPackInputs(block.data());
    return block;
  }
  zvtest::DriverListScope drivers_;
};

TEST_F(NetGlueTest, TwoPlayersWithSharedAndDipInputsMakeASixByteBlock) {
  Select("nettwo");
  EXPECT_EQ(NetRangePlayer[0].nFirst, 0);
  EXPECT_EQ(NetRangePlayer[0].nCount, 10);
  EXPECT_EQ(NetRangePlayer[1].nFirst, 10);
  EXPECT_EQ(NetRangePlayer[1].nCount, 10);
  EXPECT_EQ(NetRangePlayer[2].nCount, 0);
  EXPECT_EQ(NetRangePlayer[3].nCount, 0);
  EXPECT_EQ(NetRangeShared.nFirst, 20);
  EXPECT_EQ(NetRangeShared.nCount, 2);
  EXPECT_EQ(NetRangeDip.nFirst, 22);
  EXPECT_EQ(NetRangeDip.nCount, 3);
  EXPECT_EQ(NetBlockLength(), 6);
  inputBytes[1] = 1;     // p1 start: bit 1
  inputBytes[9] = 1;     // p1 fire 4: bit 9
  inputBytes[12] = 1;    // a player-2 input is never sent
  inputBytes[21] = 5;    // service: bit 11
  inputBytes[22] = 0xA5;
  inputBytes[23] = 0x00;
  inputBytes[24] = 0x3C;
  EXPECT_EQ(Pack(), (std::vector<uint8_t>{0x02, 0x0A, 0xA5, 0x00, 0x3C, 0x01}));
  EmuDrvExit();
}

TEST_F(NetGlueTest, TheHostKnowsAGamesBlockLengthWithoutStartingIt) {
  nEmuActiveDriver = 0;
  Select("nettwo");
  EXPECT_EQ(NetGameBlockLength("Net Four Players"), 5);
  EXPECT_EQ(NetGameBlockLength("Net Wide Inputs"), 51);
  EXPECT_EQ(NetGameBlockLength("Net Two Players"), 6);
  EXPECT_EQ(NetGameBlockLength("* Chat only"), 1);
  // The running game's layout and the active driver are left as they were.
  EXPECT_EQ(nEmuActiveDriver, 0u);
  EXPECT_EQ(NetBlockLength(), 6);
  EXPECT_EQ(NetRangeDip.nFirst, 22);
  EmuDrvExit();
}

TEST_F(NetGlueTest, EveryPlayersBlockDrivesHisInputsAndTheDipBytesAreAnded) {
  Select("nettwo");
  // Player 1's machine: fire 1, DIP 0x0F. Player 2's: up, reset, DIP 0x0E.
  std::memset(inputBytes, 0, sizeof(inputBytes));
  inputBytes[6] = 1;
  inputBytes[22] = 0x0F, inputBytes[23] = 0xFF, inputBytes[24] = 0x80;
  const auto one = Pack();
  std::memset(inputBytes, 0, sizeof(inputBytes));
  inputBytes[2] = 1;
  inputBytes[20] = 1;
  inputBytes[22] = 0x0E, inputBytes[23] = 0xF0, inputBytes[24] = 0x81;
  const auto two = Pack();
  std::vector<uint8_t> values = one;
  values.insert(values.end(), two.begin(), two.end());

  struct Case {
    const char* what;
    int players;
    bool secondSent;  // the host left the second block clear: that player dropped
    uint8_t p2Up, reset, dipA, dipB, dipC;
  };
  const Case cases[] = {
      {"both playing", 2, true, 1, 1, 0x0E, 0xF0, 0x80},
      {"one player of two blocks", 1, true, 0, 0, 0x0F, 0xFF, 0x80},
      {"the second player dropped", 2, false, 0, 0, 0x0F, 0xFF, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> v = values;
    if (!c.secondSent) std::fill(v.begin() + 6, v.end(), 0);
    // The same blocks give the same inputs on either machine, whatever its own were.
    for (uint8_t local : {uint8_t{0x00}, uint8_t{0xFF}}) {
      std::memset(inputBytes, local, sizeof(inputBytes));
      NetUnpackInputs(v.data(), c.players, 6);
      EXPECT_EQ(inputBytes[6], 1);          // player 1's fire 1
      EXPECT_EQ(inputBytes[2], 0);          // player 1's up: not pressed on his machine
      if (c.players == 2) {
        EXPECT_EQ(inputBytes[12], c.p2Up);  // player 2's up, from his player-1 controls
        EXPECT_EQ(inputBytes[13], 0);       // released when he dropped
      }
      EXPECT_EQ(inputBytes[20], c.reset);   // pressed only by player 2, read by both
      EXPECT_EQ(inputBytes[21], 0);
      EXPECT_EQ(inputBytes[22], c.dipA);
      EXPECT_EQ(inputBytes[23], c.dipB);
      EXPECT_EQ(inputBytes[24], c.dipC);
      if (c.players == 1) {
        EXPECT_EQ(inputBytes[13], local);  // absent players' inputs are left alone
      }
    }
  }
  EmuDrvExit();
}

TEST_F(NetGlueTest, PlayersWithOtherInputsTakeTheirsByName) {
  Select("netfour");
  EXPECT_EQ(NetRangePlayer[2].nCount, 5);
  EXPECT_EQ(NetRangePlayer[3].nCount, 5);
  EXPECT_EQ(NetRangeShared.nCount, 1);
  EXPECT_EQ(NetBlockLength(), 5);  // 9 bits, the dial, the DIP byte, the last byte
  std::vector<uint8_t> values;
  for (int player = 0; player < 4; ++player) {
    std::memset(inputBytes, 0, sizeof(inputBytes));
    inputBytes[player] = 1;            // coin, start, up or down
    inputBytes[4 + player % 3] = 1;    // fire 1, 2, 3, 1
    inputBytes[7] = static_cast<uint8_t>(0x40 + player);  // the dial
    inputBytes[27] = static_cast<uint8_t>(0xF0 | (1 << player));
    const auto b = Pack();
    values.insert(values.end(), b.begin(), b.end());
  }
  std::memset(inputBytes, 0, sizeof(inputBytes));
  NetUnpackInputs(values.data(), 4, 5);
  const uint8_t want[28] = {
      1, 0, 0, 0, 1, 0, 0, 0x40,      // player 1
      0, 1, 0, 0, 0, 1, 0, 0x41,      // player 2
      0, 0, 0, 1, 0,                  // player 3: coin, start, fire 1, up, down: up and fire 3 (not his)
      0, 0, 1, 0, 1,                  // player 4: down and fire 1
      0, 0xF0};
  EXPECT_EQ(std::vector<uint8_t>(inputBytes, inputBytes + 28), std::vector<uint8_t>(want, want + 28));
  EmuDrvExit();
}

TEST_F(NetGlueTest, TheGameListHoldsTheAvailableSetsAfterChatOnly) {
  auto saved = std::move(pRomAvailable);
  const uint8_t savedValid = bRomListValid;
  bRomListValid = 0;
  const std::vector<char> chatOnly = NetBuildGameList();
  EXPECT_EQ(std::string(chatOnly.begin(), chatOnly.end()), std::string("* Chat only\0\0", 13));
  pRomAvailable = std::make_unique<int[]>(3);
  pRomAvailable[0] = 1, pRomAvailable[1] = 0, pRomAvailable[2] = 1;
  bRomListValid = 1;
  nEmuActiveDriver = 1;
  const std::vector<char> list = NetBuildGameList();
  EXPECT_EQ(std::string(list.begin(), list.end()), std::string("* Chat only\0Net Two Players\0Net Wide Inputs\0\0", 45));
  EXPECT_EQ(nEmuActiveDriver, 1u);
  pRomAvailable = std::move(saved);
  bRomListValid = savedValid;
  nEmuActiveDriver = EmuNoDriver;
}

// The start of a game from the lobby, with the shell's loop on fake media.
class NetGameStartTest : public NetGlueTest {
 protected:
  NetGameStartTest() {
    host_ = *pAppHost;
    pAppHost = &host_;
    NetInstallGameHook();
    bNetQuitRequested = 0;
    alerts.clear();
    host_.pAlert = [](const char*, const char* text, int) { alerts.push_back(text); };
  }
  ~NetGameStartTest() override {
    bNetQuitRequested = 0;
  }
  // The session goes on whatever the layer says: the exchange installed
  // after netplay's own keeps the game's loop running.
  static void StayInSession() {
    static constexpr AppGameHook kStay = {[](int) {
                                            if (bNetplay) AppSetInputExchange([] { return 0; });
                                          },
                                          nullptr};
    AppAddGameHook(&kStay);
  }
  static inline std::vector<std::string> alerts;
  AppHostOps host_{};  // the fake host with the test's own error box
  zvshell::FakeShell shell_;
};

TEST_F(NetGameStartTest, GamesThatCannotRunHereAreRefused) {
  EXPECT_EQ(NetGameStarted("No Such Game", 1, 2), 1);
  EXPECT_FALSE(bGameLoaded);
  // 2 x 51 bytes do not fit in the 96 a frame may carry.
  EXPECT_EQ(NetGameStarted("Net Wide Inputs", 1, 2), 1);
  EXPECT_FALSE(bGameLoaded);
  EXPECT_FALSE(bNetplay);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("2 players need 102 bytes of inputs a frame, more than the 96"), std::string::npos)
      << alerts[0];
  // Alone it fits.
  EXPECT_EQ(NetBlockLength(), 51);
}

TEST_F(NetGameStartTest, TheSessionsEndEndsTheNestedLoopButAQuitEndsTheProgram) {
  // No game runs in the layer, so the first exchange reports the end: the
  // nested loop ends through its own event, which is not a quit.
  shell_.media.idleLimit = 1000;
  EXPECT_EQ(NetGameStarted("Net Two Players", 2, 2), 0);
  EXPECT_TRUE(shell_.media.Logged("PostQuit"));
  EXPECT_FALSE(bNetplay);
  EXPECT_FALSE(bGameLoaded);
  EXPECT_EQ(bNetQuitRequested, 0);
  EXPECT_EQ(VidChatLines[2].szNick, "*** Starting netplay: ");
  EXPECT_EQ(VidChatLines[2].szText, "Net Two Players");
  EXPECT_EQ(VidChatLines[3].szNick, "*** You are player 2. ");
  EXPECT_EQ(VidChatLines[3].szText, "There are 2 total players.");

  // The user's quit while the game runs (Esc, which quits here) is kept for
  // the program.
  StayInSession();
  const int32_t escQuits = bEscQuits;
  bEscQuits = 1;
  shell_.media.queue.push_back(zvshell::Key(AppKeyEsc));
  EXPECT_EQ(NetGameStarted("Net Two Players", 1, 2), 0);
  EXPECT_EQ(bNetQuitRequested, 1);
  EXPECT_FALSE(bNetplay);
  bEscQuits = escQuits;
  bAppQuitRequested = 0;
}

TEST_F(NetGameStartTest, ExitGameEndsTheGameAndExitEmulatorTheProgram) {
  StayInSession();
  shell_.media.idleLimit = 1000;
  struct Case {
    int (*command)();
    int quit;
  };
  for (const Case& c : {Case{NetEndFromMenu, 0}, Case{NetQuitFromMenu, 1}}) {
    static int (*command)() = nullptr;
    command = c.command;
    host_.pMenuCommand = [](int id) {
      if (id == CmdExitGame) command();
    };
    shell_.media.queue.push_back(zvshell::Key(AppKeyF1 + 6));
    EXPECT_EQ(NetGameStarted("Net Two Players", 1, 2), 0);
    EXPECT_EQ(bNetQuitRequested, c.quit);
    EXPECT_FALSE(bNetplay);
    EXPECT_FALSE(bGameLoaded);
    bNetQuitRequested = 0;
    bAppQuitRequested = 0;
  }
  EXPECT_EQ(NetEndFromMenu(), 1);
}

TEST(NetGlueLoop, NoFastForwardDuringNetplay) {
  zvshell::FakeShell shell;
  for (int netplay : {0, 1}) {
    bNetplay = netplay;
    bFastLatch = 0;
    shell.media.held = {AppKeyF1};
    AppPumpMessages();
    EXPECT_EQ(bFastNow, !netplay) << "held, netplay " << netplay;
    shell.media.held.clear();
    bFastLatch = 1;
    AppPumpMessages();
    EXPECT_EQ(bFastNow, !netplay) << "latched, netplay " << netplay;
  }
  bNetplay = 0;
  bFastLatch = bFastNow = 0;
}

TEST(NetGlueChat, ChatAndDropLinesGoToTheOverlay) {
  zvshell::HostScope host;
  host.ops.pVidChatAdd = [](const char* nick, int nickRgb, const char* text, int textRgb) {
    VidChatAdd(nick, nickRgb, text, textRgb);
  };
  NetChatReceived("ann", "hi there");
  EXPECT_EQ(VidChatLines[3].szNick, "\xAB" "ann\xBB ");
  EXPECT_EQ(VidChatLines[3].nNickColour, 0xBFBFFFu);
  EXPECT_EQ(VidChatLines[3].szText, "hi there");
  EXPECT_EQ(VidChatLines[3].nTextColour, 0x7F7FFFu);
  NetPlayerDropped("bob", 3);
  EXPECT_EQ(VidChatLines[3].szNick, "*** Player 3 \xAB" "bob\xBB dropped from the game.");
  EXPECT_FALSE(VidChatLines[3].bText);
}

// ---------------------------------------------------------------------------
// Whole sessions: a host and two clients, each a process of its own with the
// four-player set, the glue and the layer, 600 frames of scripted inputs.

TEST_F(NetGlueTest, AHostAndTwoClientsRunSixHundredFramesInStep) {
  const auto results = zvnet::RunSession({});
  for (const auto& r : results) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.hashes.size(), 600u);
    EXPECT_EQ(r.ended, 0);
  }
  EXPECT_EQ(results[0].player, 1);
  EXPECT_EQ(results[1].player + results[2].player, 5);
  EXPECT_EQ(results[0].hashes, results[1].hashes);
  EXPECT_EQ(results[0].hashes, results[2].hashes);
}

TEST_F(NetGlueTest, ADelaySetByTheHostIsTheOneEveryMachineUses) {
  const auto results = zvnet::RunSession({.delay = 7});
  EXPECT_EQ(results[0].chosen, 7);
  EXPECT_FALSE(results[0].automatic);
  for (const auto& r : results) {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.delay, 7);
    EXPECT_EQ(r.hashes.size(), 600u);
  }
  EXPECT_EQ(results[0].hashes, results[1].hashes);
  EXPECT_EQ(results[0].hashes, results[2].hashes);
}

TEST_F(NetGlueTest, AClientThatDropsMidGameIsReportedAndTheOthersEndCleanly) {
  const auto results = zvnet::RunSession({.dieAt = 200, .stopAt = 400});
  EXPECT_EQ(results[2].hashes.size(), 200u);
  for (int role : {0, 1}) {
    SCOPED_TRACE(role);
    EXPECT_EQ(results[role].status, 0);
    ASSERT_FALSE(results[role].dropped.empty());
    EXPECT_EQ(results[role].dropped.front(), static_cast<uint64_t>(results[2].player));
  }
  // The host stops after 400 frames; the client then sees the session end.
  EXPECT_EQ(results[0].hashes.size(), 400u);
  EXPECT_EQ(results[0].ended, 0);
  EXPECT_EQ(results[1].ended, 1);
  ASSERT_GE(results[1].hashes.size(), 398u);
  const std::size_t common = std::min(results[0].hashes.size(), results[1].hashes.size());
  EXPECT_EQ(std::vector<uint64_t>(results[0].hashes.begin(), results[0].hashes.begin() + common),
            std::vector<uint64_t>(results[1].hashes.begin(), results[1].hashes.begin() + common));
  EXPECT_EQ(std::vector<uint64_t>(results[0].hashes.begin(), results[0].hashes.begin() + 200), results[2].hashes);
}

}  // namespace
