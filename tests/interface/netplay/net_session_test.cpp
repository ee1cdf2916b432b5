#include "interface/netplay/net_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "support/output_hash.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  const uint32_t start = NetNowMs();
  while (!done()) {
    if (static_cast<int32_t>(NetNowMs() - start) > ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Waits for the next event of a kind, skipping others; false on time-out.
bool NextEvent(NetClient& c, NetClient::Event::Kind kind, NetClient::Event* out, int ms = 3000) {
  NetClient::Event e;
  return WaitFor(
      [&] {
        while (c.TakeEvent(&e)) {
          if (e.kind == kind) {
            if (out) *out = e;
            return true;
          }
        }
        return false;
      },
      ms);
}

// A peer that speaks raw bytes, to play a hostile participant.
struct RawPeer {
  NetFd fd;
  explicit RawPeer(uint16_t port) {
    std::string err;
    fd = NetConnect("127.0.0.1", port, 2000, &err);
    EXPECT_TRUE(fd.Valid()) << err;
  }
  void Send(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // True once the other side has closed the connection (all it sent read).
  bool Closed(int ms = 3000) {
    const uint32_t start = NetNowMs();
    uint8_t buf[512];
    while (static_cast<int32_t>(NetNowMs() - start) < ms) {
      pollfd p{fd.Get(), POLLIN, 0};
      if (poll(&p, 1, 20) != 1) continue;
      const ssize_t n = recv(fd.Get(), buf, sizeof(buf), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
    }
    return false;
  }
};

class NetSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTimeout_ = nNetTimeoutMs;
    std::string err;
    ASSERT_TRUE(server.Listen(0, "app 1", &err)) << err;
    ASSERT_TRUE(clients[0].Connect("127.0.0.1", server.Port(), "host", "app 1", &err)) << err;
    server.Run();
    clients[0].Run();
    for (int i = 1; i < 3; ++i) {
      ASSERT_TRUE(clients[i].Connect("localhost", server.Port(), "guest" + std::to_string(i), "app 1", &err)) << err;
      clients[i].Run();
    }
    ASSERT_TRUE(WaitFor([&] { return clients[0].Players().size() == 3 && clients[2].Players().size() == 3; }));
  }
  void TearDown() override { nNetTimeoutMs = savedTimeout_; }

  bool NoteSays(const std::string& part) {
    return WaitFor([&] {
      for (auto& n : server.TakeNotes()) notes.push_back(n);
      for (auto& n : notes) {
        if (n.find(part) != std::string::npos) return true;
      }
      return false;
    });
  }

  static std::vector<uint8_t> Block(int player, uint32_t frame) {
    zvtest::Lcg rng{static_cast<uint32_t>(player * 1000003 + frame)};
    std::vector<uint8_t> b(6);
    for (auto& v : b) v = static_cast<uint8_t>(rng.Next());
    return b;
  }

  NetServer server;
  NetClient clients[3];
  std::vector<std::string> notes;
  int savedTimeout_ = 0;
};

TEST_F(NetSessionTest, EveryPlayerGetsEveryBlockOfEachFrameInPlayerOrder) {
  EXPECT_EQ(clients[1].Players(), (std::map<int, std::string>{{0, "host"}, {1, "guest1"}, {2, "guest2"}}));
  server.StartGame("Test Game", 2);
  uint64_t hashes[3] = {};
  int frames[3] = {};
  std::thread runs[3];
  for (int i = 0; i < 3; ++i) {
    runs[i] = std::thread([&, i] {
      NetClient::Event start;
      ASSERT_TRUE(NextEvent(clients[i], NetClient::Event::Start, &start));
      EXPECT_EQ(start.start.game, "Test Game");
      EXPECT_EQ(start.start.player, i + 1);
      EXPECT_EQ(start.start.players, 3);
      EXPECT_EQ(start.start.delay, 2);
      const int player = start.start.player;
      zvtest::OutputHash h;
      for (uint32_t f = 0; f < 300; ++f) {
        clients[i].Send(NetEncode(NetInput{f, Block(player, f)}));
        std::vector<uint8_t> v;
        ASSERT_EQ(clients[i].TakeFrame(f, &v, 5000), 1) << "frame " << f;
        std::vector<uint8_t> want;
        for (int p = 1; p <= 3; ++p) {
          const auto b = Block(p, f);
          want.insert(want.end(), b.begin(), b.end());
        }
        ASSERT_EQ(v, want) << "frame " << f;
        h.Bytes(v.data(), v.size());
        ++frames[i];
      }
      hashes[i] = h.h;
    });
  }
  for (auto& t : runs) t.join();
  EXPECT_EQ(frames[0], 300);
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_EQ(hashes[0], hashes[2]);
  server.EndGame("over");
  std::vector<uint8_t> v;
  for (auto& c : clients) EXPECT_EQ(c.TakeFrame(300, &v, 3000), -1);
  NetClient::Event end;
  ASSERT_TRUE(NextEvent(clients[2], NetClient::Event::End, &end));
  EXPECT_EQ(end.text, "over");
}

TEST_F(NetSessionTest, ChatReachesEveryoneWithTheSendersNick) {
  clients[1].Send(NetEncode(NetChat{"ignored", "hello all"}));
  for (auto& c : clients) {
    NetClient::Event e;
    ASSERT_TRUE(NextEvent(c, NetClient::Event::Chat, &e));
    EXPECT_EQ(e.chat.nick, "guest1");
    EXPECT_EQ(e.chat.text, "hello all");
  }
}

TEST_F(NetSessionTest, APeerSendingGarbageIsClosedAloneWithAMessage) {
  const auto hello = NetEncode(NetHello{NetProtocolVersion, 0, "mallory", "app 1"});
  auto withHello = [&](std::vector<uint8_t> bytes) {
    bytes.insert(bytes.begin(), hello.begin(), hello.end());
    return bytes;
  };
  std::vector<uint8_t> flood;
  for (int i = 0; i < 40; ++i) {
    const auto line = NetEncode(NetChat{"", "spam"});
    flood.insert(flood.end(), line.begin(), line.end());
  }
  std::vector<uint8_t> longChat = {130, 0, 0, 0, 4, 0};
  longChat.insert(longChat.end(), 128, 'x');
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* note;
    bool joined;  // the others saw it join, so they see it leave
  };
  const Case cases[] = {
      {"an oversized length", {0x00, 0x00, 0x10, 0x00, 1}, "a peer sent a message length of 1048576 bytes", false},
      {"an unknown type", {2, 0, 0, 0, 0x42, 0}, "a peer sent a message of unknown type 66", false},
      {"a hello of another program", NetEncode(NetHello{NetProtocolVersion, 0, "old", "app 0"}), "runs app 0", false},
      {"a chat line of 128 bytes", withHello(longChat), "\"mallory\" sent a chat line of a wrong length", true},
      {"a start from a participant", withHello(NetEncode(NetStart{1, 1, 0, "g"})), "only the host sends", true},
      {"a second hello", withHello(hello), "only the host sends", true},
      {"a flood of chat lines", withHello(flood), "\"mallory\" sent chat lines too fast", true},
      {"an oversized length after joining", withHello({0xFF, 0xFF, 0xFF, 0x7F}), "\"mallory\" sent a message length",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notes.clear();
    RawPeer peer(server.Port());
    peer.Send(c.bytes);
    EXPECT_TRUE(peer.Closed());
    EXPECT_TRUE(NoteSays(c.note));
    if (c.joined) {
      NetClient::Event drop;
      ASSERT_TRUE(NextEvent(clients[1], NetClient::Event::Drop, &drop));
      EXPECT_EQ(drop.drop.nick, "mallory");
      EXPECT_EQ(drop.drop.left, 1);
    }
    // Nothing else changed: the three still talk.
    for (auto& cl : clients) EXPECT_TRUE(cl.Connected());
    EXPECT_EQ(clients[0].Players().size(), 3u);
  }
  // (The flood's first lines went out before it counted as one.)
  clients[2].Send(NetEncode(NetChat{"", "still here"}));
  NetClient::Event e;
  do {
    ASSERT_TRUE(NextEvent(clients[0], NetClient::Event::Chat, &e));
  } while (e.chat.text == "spam");
  EXPECT_EQ(e.chat.text, "still here");
}

TEST_F(NetSessionTest, PeersThatStallAreDropped) {
  nNetTimeoutMs = 300;
  RawPeer silent(server.Port());
  RawPeer half(server.Port());
  const auto hello = NetEncode(NetHello{NetProtocolVersion, 0, "slow", "app 1"});
  const auto chat = NetEncode(NetChat{"", "cut short"});
  half.Send(hello);
  half.Send(std::vector<uint8_t>(chat.begin(), chat.begin() + 7));
  EXPECT_TRUE(silent.Closed());
  EXPECT_TRUE(half.Closed());
  EXPECT_TRUE(NoteSays("sent no hello in time"));
  EXPECT_TRUE(NoteSays("stalled in the middle of a message"));

  // In a game, a player whose block does not come is dropped and the game
  // goes on without him: his block reads as zero.
  server.StartGame("g", 0);
  for (auto& c : clients) ASSERT_TRUE(NextEvent(c, NetClient::Event::Start, nullptr));
  for (int i = 0; i < 2; ++i) clients[i].Send(NetEncode(NetInput{0, Block(i + 1, 0)}));
  NetClient::Event drop;
  ASSERT_TRUE(NextEvent(clients[0], NetClient::Event::Drop, &drop));
  EXPECT_EQ(drop.drop.player, 3);
  EXPECT_EQ(drop.drop.nick, "guest2");
  EXPECT_TRUE(NoteSays("\"guest2\" sent no input in time"));
  std::vector<uint8_t> v;
  ASSERT_EQ(clients[1].TakeFrame(0, &v, 3000), 1);
  ASSERT_EQ(v.size(), 18u);
  EXPECT_EQ(std::vector<uint8_t>(v.begin() + 12, v.end()), std::vector<uint8_t>(6, 0));
  EXPECT_EQ(std::vector<uint8_t>(v.begin() + 6, v.begin() + 12), Block(2, 0));
}

TEST_F(NetSessionTest, APlayerWhoLeavesMidGameIsReportedAndTheOthersGoOn) {
  server.StartGame("g", 0);
  for (auto& c : clients) ASSERT_TRUE(NextEvent(c, NetClient::Event::Start, nullptr));
  std::vector<uint8_t> v;
  for (uint32_t f = 0; f < 10; ++f) {
    for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{f, Block(i + 1, f)}));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(clients[i].TakeFrame(f, &v, 3000), 1);
  }
  clients[1].Close();
  for (int i : {0, 2}) {
    NetClient::Event drop;
    ASSERT_TRUE(NextEvent(clients[i], NetClient::Event::Drop, &drop));
    EXPECT_EQ(drop.drop.player, 2);
    EXPECT_EQ(drop.drop.nick, "guest1");
  }
  for (uint32_t f = 10; f < 20; ++f) {
    for (int i : {0, 2}) clients[i].Send(NetEncode(NetInput{f, Block(i + 1, f)}));
    for (int i : {0, 2}) {
      ASSERT_EQ(clients[i].TakeFrame(f, &v, 3000), 1);
      EXPECT_EQ(std::vector<uint8_t>(v.begin() + 6, v.begin() + 12), std::vector<uint8_t>(6, 0));
    }
  }
  EXPECT_EQ(clients[0].Players().size(), 2u);
}

TEST(NetClientTest, AHostSendingGarbageEndsTheConnectionWithAMessage) {
  uint16_t port = 0;
  std::string err;
  NetFd listener = NetListen(0, &port, &err);
  ASSERT_TRUE(listener.Valid()) << err;
  NetClient client;
  ASSERT_TRUE(client.Connect("127.0.0.1", port, "me", "app", &err)) << err;
  client.Run();
  NetFd host;
  ASSERT_TRUE(WaitFor([&] {
    host = NetAccept(listener.Get());
    return host.Valid();
  }));
  const std::vector<uint8_t> bad = {0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(send(host.Get(), bad.data(), bad.size(), MSG_NOSIGNAL), 4);
  NetClient::Event e;
  ASSERT_TRUE(NextEvent(client, NetClient::Event::Closed, &e));
  EXPECT_EQ(e.text, "the host sent a message length of 4294967295 bytes");
  EXPECT_FALSE(client.Connected());
  std::vector<uint8_t> v;
  EXPECT_EQ(client.TakeFrame(0, &v, 10), -1);
}

}  // namespace
