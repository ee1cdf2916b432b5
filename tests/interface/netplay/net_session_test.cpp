/*
 * Runs a netplay host and its clients over loopback sockets in one process and checks what each
 * side sees when peers play, chat, leave, stall or send bad bytes. The fixture joins three honest
 * clients to a host, and raw peers come in beside them to misbehave. Clients send one input block
 * per frame; the host returns each frame as the blocks of all seats joined in player order, while
 * events tell the clients, and notes the host, who was dropped. Servers and clients work in the
 * background once Run is called, so the helpers poll with a time limit.
 */
#include "interface/netplay/net_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "support/delay_relay.h"
#include "support/output_hash.h"

namespace {

// Asks done before looking at the clock, so even a limit of 0 gives it one try. The unsigned
// difference cast to signed stays right when the millisecond counter wraps: a start of 0xFFFFFFFE
// and a present of 3 make 5. done is called again and again and may have side effects, as
// NextEvent's has when it empties a queue.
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
        // Events of other kinds are taken and lost here, so a test must ask for events in the
        // order they arrive: asking for a Chat first throws away a Drop queued before it. Events
        // behind the match stay queued for the next call. On a time-out out is left as it was.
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
  // Bytes received but not yet handed out as messages. Next fills it; Closed reads the socket
  // without it.
  NetReader reader;
  explicit RawPeer(uint16_t port) {
    std::string err;
    fd = NetConnect("127.0.0.1", port, 2000, &err);
    EXPECT_TRUE(fd.Valid()) << err;
  }
  void Send(const std::vector<uint8_t>& bytes) {
    // MSG_NOSIGNAL makes a write to a closed connection return an error, where SIGPIPE would end
    // the whole test program. A failed check leaves only this function, and the calling test runs
    // on.
    ASSERT_EQ(send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Waits for the next message of a type from the host, skipping others.
  bool Next(NetMsgType type, NetMessage* out, int ms = 3000) {
    const uint32_t start = NetNowMs();
    uint8_t buf[512];
    while (static_cast<int32_t>(NetNowMs() - start) < ms) {
      // Buffered messages come before the socket is asked, because one recv may bring several and
      // those behind a match wait here for the next call. Polling first could sit out the limit
      // with the wanted message already in hand.
      while (reader.Next(out)) {
        if (out->type == type) return true;
      }
      pollfd p{fd.Get(), POLLIN, 0};
      // The short poll brings the loop back to its clock every 20 ms, so a silent host cannot hold
      // the test past ms.
      if (poll(&p, 1, 20) != 1) continue;
      const ssize_t n = recv(fd.Get(), buf, sizeof(buf), 0);
      if (n <= 0 && errno != EAGAIN) return false;
      if (n > 0 && !reader.Feed(buf, static_cast<std::size_t>(n), nullptr)) return false;
    }
    return false;
  }
  // True once the other side has closed the connection (all it sent read).
  bool Closed(int ms = 3000) {
    const uint32_t start = NetNowMs();
    uint8_t buf[512];
    while (static_cast<int32_t>(NetNowMs() - start) < ms) {
      pollfd p{fd.Get(), POLLIN, 0};
      if (poll(&p, 1, 20) != 1) continue;
      // What arrives is thrown away, so a message the test still wants must be fetched with Next
      // before Closed is called. Zero bytes mean an orderly end. An error such as a reset counts
      // as closed too: TCP may reset a connection that is closed with data still unread.
      const ssize_t n = recv(fd.Get(), buf, sizeof(buf), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
    }
    return false;
  }
};

// Three honest clients joined to one host. clients[i] holds slot i and plays as player i + 1, so
// with blocks of 6 bytes its input sits at bytes 6 * i to 6 * i + 5 of every frame.
class NetSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time-out is a global that a test may shorten; TearDown puts it back so that the change
    // does not reach the tests after it.
    savedTimeout_ = nNetTimeoutMs;
    std::string err;
    ASSERT_TRUE(server.Listen(0, "app 1", &err)) << err;
    // The kernel queues connections on a listening socket, so the host's own client can connect
    // before the server runs and is first in line. The tests count on this order of joining for
    // their slots and player numbers.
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
      // Taken notes pile up in notes, so two checks in a row find theirs whichever came first. A
      // note already matched matches again until the test clears the list.
      for (auto& n : server.TakeNotes()) notes.push_back(n);
      for (auto& n : notes) {
        if (n.find(part) != std::string::npos) return true;
      }
      return false;
    });
  }

  // Starts a game with blocks of 6 bytes; its id, as every client heard it.
  uint32_t Start(int delay = 0) {
    server.StartGame("g", delay, 6);
    uint32_t id = 0;
    // Taking the Start from every client's queue also keeps a later search for the next game's
    // Start from finding this one.
    for (auto& c : clients) {
      NetClient::Event e;
      EXPECT_TRUE(NextEvent(c, NetClient::Event::Start, &e));
      EXPECT_EQ(e.start.blockLen, 6);
      id = e.start.id;
    }
    return id;
  }
  // A participant of its own making, joined as nick.
  std::unique_ptr<RawPeer> Join(const std::string& nick) {
    const std::size_t before = clients[0].Players().size();
    auto peer = std::make_unique<RawPeer>(server.Port());
    peer->Send(NetEncode(NetHello{NetProtocolVersion, 0, nick, "app 1"}));
    // Waiting until the host's client lists the newcomer makes sure it has a seat before the test
    // starts a game. Next to the three honest clients it becomes player 4.
    EXPECT_TRUE(WaitFor([&] { return clients[0].Players().size() == before + 1; }));
    return peer;
  }
  // Frames first to last of game, every honest client sending its block;
  // each must take the same blocks: the three honest ones and a zero block
  // for every other seat (a dropped player's).
  void Play(uint32_t game, uint32_t first, uint32_t last, std::size_t players) {
    for (uint32_t f = first; f < last; ++f) {
      // All three blocks go out before any frame is taken, because a frame is complete only when
      // every seat still in the game has sent its block. last itself is not played: 0 to 30 runs
      // frames 0 to 29.
      for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
      std::vector<uint8_t> want;
      for (int p = 1; p <= 3; ++p) {
        const auto b = Block(p, f);
        want.insert(want.end(), b.begin(), b.end());
      }
      // players counts the seats the game started with, not those still connected. With 4 seats a
      // frame has 24 bytes: 18 from the honest clients, then 6 zeros for the dropped player.
      want.resize(6 * players, 0);
      for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> v;
        ASSERT_EQ(clients[i].TakeFrame(f, &v, 3000), 1) << "client " << i << " frame " << f;
        ASSERT_EQ(v, want) << "client " << i << " frame " << f;
      }
    }
  }
  // Every honest client is still there and nobody but who was dropped.
  void ExpectHonestKept(const char* dropped) {
    for (auto& c : clients) EXPECT_TRUE(c.Connected());
    EXPECT_EQ(clients[0].Players().size(), 3u);
    for (auto& n : server.TakeNotes()) notes.push_back(n);
    // Only notes of a closed connection are looked at, and each must name the dropped player. An
    // honest client closed by mistake would show up here under its own nick.
    for (const auto& n : notes) {
      if (n.find("connection closed") != std::string::npos) {
        EXPECT_NE(n.find(dropped), std::string::npos) << n;
      }
    }
  }

  static std::vector<uint8_t> Block(int player, uint32_t frame) {
    // The block depends on player and frame alone, so a sender and a checker work it out
    // separately and agree. Player 2 in frame 5 gets the seed 2000011; the wide step between
    // players keeps their seeds apart for any frame below 1000003.
    zvtest::Lcg rng{static_cast<uint32_t>(player * 1000003 + frame)};
    std::vector<uint8_t> b(6);
    for (auto& v : b) v = static_cast<uint8_t>(rng.Next());
    return b;
  }

  NetServer server;
  // Members are destroyed in reverse order, so the clients go before the server they are connected
  // to.
  NetClient clients[3];
  std::vector<std::string> notes;
  int savedTimeout_ = 0;
};

TEST_F(NetSessionTest, EveryPlayerGetsEveryBlockOfEachFrameInPlayerOrder) {
  EXPECT_EQ(clients[1].Players(), (std::map<int, std::string>{{0, "host"}, {1, "guest1"}, {2, "guest2"}}));
  server.StartGame("Test Game", 2, 6);
  uint64_t hashes[3] = {};
  int frames[3] = {};
  std::thread runs[3];
  for (int i = 0; i < 3; ++i) {
    // Each client plays in its own thread because TakeFrame waits for the others' blocks. A thread
    // writes only its own elements of hashes and frames, and i is copied since the loop goes on
    // changing it.
    runs[i] = std::thread([&, i] {
      NetClient::Event start;
      ASSERT_TRUE(NextEvent(clients[i], NetClient::Event::Start, &start));
      EXPECT_EQ(start.start.game, "Test Game");
      EXPECT_EQ(start.start.player, i + 1);
      EXPECT_EQ(start.start.players, 3);
      EXPECT_EQ(start.start.delay, 2);
      EXPECT_EQ(start.start.blockLen, 6);
      const int player = start.start.player;
      const uint32_t game = start.start.id;
      zvtest::OutputHash h;
      for (uint32_t f = 0; f < 300; ++f) {
        // The delay is only announced to the players: a block sent for frame f comes back in frame
        // f, with no shift by 2.
        clients[i].Send(NetEncode(NetInput{game, f, Block(player, f)}));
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
  // A failed ASSERT in a thread ends only that thread and leaves its hash at 0. The count shows
  // that the first client finished, and the equal hashes then show the same for the other two.
  EXPECT_EQ(frames[0], 300);
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_EQ(hashes[0], hashes[2]);
  server.EndGame("over");
  std::vector<uint8_t> v;
  // Frame 300 was never played. The -1 says that no more frames will come, where 1 means a frame
  // was delivered.
  for (auto& c : clients) EXPECT_EQ(c.TakeFrame(300, &v, 3000), -1);
  NetClient::Event end;
  ASSERT_TRUE(NextEvent(clients[2], NetClient::Event::End, &end));
  EXPECT_EQ(end.text, "over");
}

TEST_F(NetSessionTest, ChatReachesEveryoneWithTheSendersNick) {
  // The nick inside the message is overruled by the one the sender joined with, and the sender
  // hears its own line as well.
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
  // Hello and bad bytes travel in one send, so the peer has joined by the time the fault is found
  // and the note can name it.
  auto withHello = [&](std::vector<uint8_t> bytes) {
    bytes.insert(bytes.begin(), hello.begin(), hello.end());
    return bytes;
  };
  std::vector<uint8_t> flood;
  for (int i = 0; i < 40; ++i) {
    const auto line = NetEncode(NetChat{"", "spam"});
    flood.insert(flood.end(), line.begin(), line.end());
  }
  // A message is a length of four bytes, lowest first, then the type and the contents, with the
  // type counted in the length. Here 130 covers the type 4, an empty nick's length byte and 128
  // bytes of text.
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
      {"a start from a participant", withHello(NetEncode(NetStart{1, 1, 0, 1, 1, "g"})), "only the host sends", true},
      {"a second hello", withHello(hello), "only the host sends", true},
      {"a flood of chat lines", withHello(flood), "\"mallory\" sent chat lines too fast", true},
      {"an oversized length after joining", withHello({0xFF, 0xFF, 0xFF, 0x7F}), "\"mallory\" sent a message length",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases expect the same words, "only the host sends"; without this the first one's note
    // would satisfy the second.
    notes.clear();
    RawPeer peer(server.Port());
    peer.Send(c.bytes);
    EXPECT_TRUE(peer.Closed());
    EXPECT_TRUE(NoteSays(c.note));
    if (c.joined) {
      NetClient::Event drop;
      // Only clients[1]'s queue is read for these drops, so the other clients still hold theirs
      // when the loop ends.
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
  // The limit is shortened before the two peers connect, so their waits fit well within the 3000
  // ms that Closed allows.
  nNetTimeoutMs = 300;
  RawPeer silent(server.Port());
  RawPeer half(server.Port());
  const auto hello = NetEncode(NetHello{NetProtocolVersion, 0, "slow", "app 1"});
  const auto chat = NetEncode(NetChat{"", "cut short"});
  half.Send(hello);
  // Seven bytes hold the whole length field and three bytes more, so the host knows how much is
  // due and waits for a rest that does not come.
  half.Send(std::vector<uint8_t>(chat.begin(), chat.begin() + 7));
  EXPECT_TRUE(silent.Closed());
  EXPECT_TRUE(half.Closed());
  EXPECT_TRUE(NoteSays("sent no hello in time"));
  EXPECT_TRUE(NoteSays("stalled in the middle of a message"));

  // In a game, a player whose block does not come is dropped and the game
  // goes on without him: his block reads as zero.
  const uint32_t game = Start();
  // clients[2] stays connected but sends nothing, which leaves frame 0 open until the time-out
  // drops him.
  for (int i = 0; i < 2; ++i) clients[i].Send(NetEncode(NetInput{game, 0, Block(i + 1, 0)}));
  NetClient::Event drop;
  ASSERT_TRUE(NextEvent(clients[0], NetClient::Event::Drop, &drop));
  EXPECT_EQ(drop.drop.player, 3);
  EXPECT_EQ(drop.drop.nick, "guest2");
  EXPECT_TRUE(NoteSays("\"guest2\" sent no input in time"));
  std::vector<uint8_t> v;
  ASSERT_EQ(clients[1].TakeFrame(0, &v, 3000), 1);
  ASSERT_EQ(v.size(), 18u);
  // The frame keeps its 18 bytes: the dropped player's seat at 12 to 17 is zero, and player 2's
  // block stays at 6 to 11.
  EXPECT_EQ(std::vector<uint8_t>(v.begin() + 12, v.end()), std::vector<uint8_t>(6, 0));
  EXPECT_EQ(std::vector<uint8_t>(v.begin() + 6, v.begin() + 12), Block(2, 0));
}

TEST_F(NetSessionTest, APlayerWhoLeavesMidGameIsReportedAndTheOthersGoOn) {
  const uint32_t game = Start();
  std::vector<uint8_t> v;
  for (uint32_t f = 0; f < 10; ++f) {
    for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
    // Every client takes frame 9 before one leaves, so no frame is half gathered at that moment
    // and the zeros start cleanly at frame 10.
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
    for (int i : {0, 2}) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
    for (int i : {0, 2}) {
      ASSERT_EQ(clients[i].TakeFrame(f, &v, 3000), 1);
      // The seat stays in the frame after its player has gone, so player 3's block does not move
      // up into bytes 6 to 11.
      EXPECT_EQ(std::vector<uint8_t>(v.begin() + 6, v.begin() + 12), std::vector<uint8_t>(6, 0));
    }
  }
  EXPECT_EQ(clients[0].Players().size(), 2u);
}

TEST_F(NetSessionTest, AnInputBlockOfAnotherLengthDropsOnlyItsSender) {
  auto mallory = Join("mallory");
  server.StartGame("g", 0, 6);
  NetMessage m;
  ASSERT_TRUE(mallory->Next(NetMsgType::Start, &m));
  NetStart start;
  ASSERT_TRUE(NetDecode(m, &start, nullptr));
  EXPECT_EQ(start.player, 4);
  EXPECT_EQ(start.blockLen, 6);
  uint32_t game = 0;
  for (auto& c : clients) {
    NetClient::Event e;
    ASSERT_TRUE(NextEvent(c, NetClient::Event::Start, &e));
    EXPECT_EQ(e.start.id, start.id);
    game = e.start.id;
  }
  // Its 1-byte block is the game's first.
  mallory->Send(NetEncode(NetInput{start.id, 0, {0x55}}));
  EXPECT_TRUE(mallory->Closed());
  EXPECT_TRUE(NoteSays("\"mallory\" sent an input block of 1 bytes where this game's are 6"));
  for (auto& c : clients) {
    NetClient::Event drop;
    ASSERT_TRUE(NextEvent(c, NetClient::Event::Drop, &drop));
    EXPECT_EQ(drop.drop.player, 4);
    EXPECT_EQ(drop.drop.nick, "mallory");
  }
  // The game starts over from frame 0, since the refused block completed nothing. The count stays
  // 4 because the seat was dealt at the start, though its player is gone.
  Play(game, 0, 30, 4);
  ExpectHonestKept("mallory");
}

TEST_F(NetSessionTest, BlocksOfAGameThatHasEndedCountForNothingInTheNext) {
  auto mallory = Join("mallory");
  server.StartGame("g", 0, 6);
  NetMessage m;
  NetStart first;
  ASSERT_TRUE(mallory->Next(NetMsgType::Start, &m));
  ASSERT_TRUE(NetDecode(m, &first, nullptr));
  // Ten blocks go out at once, ahead of the honest clients; the host has to keep them until each
  // frame's other blocks arrive.
  for (uint32_t f = 0; f < 10; ++f) mallory->Send(NetEncode(NetInput{first.id, f, Block(4, f)}));
  uint32_t game = 0;
  for (auto& c : clients) {
    NetClient::Event e;
    ASSERT_TRUE(NextEvent(c, NetClient::Event::Start, &e));
    game = e.start.id;
  }
  for (uint32_t f = 0; f < 10; ++f) {
    for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
    for (int i = 0; i < 3; ++i) {
      std::vector<uint8_t> v;
      ASSERT_EQ(clients[i].TakeFrame(f, &v, 3000), 1);
      EXPECT_EQ(std::vector<uint8_t>(v.begin() + 18, v.end()), Block(4, f));
    }
  }
  // The host ends the game and starts the next at once, while the players'
  // next blocks of the old one are still on their way: some sent before
  // they heard of the end, some after the new start.
  server.EndGame("");
  server.StartGame("g", 0, 6);
  for (uint32_t f = 10; f < 13; ++f) {
    for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
  }
  uint32_t next = 0;
  for (auto& c : clients) {
    NetClient::Event e;
    // The search for the new Start passes over the End of the old game, which is still in the
    // queue.
    ASSERT_TRUE(NextEvent(c, NetClient::Event::Start, &e));
    next = e.start.id;
  }
  EXPECT_NE(next, game);
  // If the host went by frame number alone, these blocks would be out of order in a new game that
  // begins at frame 0, and the honest clients would be dropped. ExpectHonestKept at the end would
  // show it.
  for (uint32_t f = 13; f < 16; ++f) {
    for (int i = 0; i < 3; ++i) clients[i].Send(NetEncode(NetInput{game, f, Block(i + 1, f)}));
  }
  NetStart second;
  ASSERT_TRUE(mallory->Next(NetMsgType::Start, &m));
  ASSERT_TRUE(NetDecode(m, &second, nullptr));
  EXPECT_EQ(second.id, next);
  // Stale blocks are no fault; frames of the running game out of order are.
  mallory->Send(NetEncode(NetInput{first.id, 10, Block(4, 10)}));
  // The new game has had no block from this player, so frame 5 comes where frame 0 is due.
  mallory->Send(NetEncode(NetInput{second.id, 5, Block(4, 5)}));
  EXPECT_TRUE(mallory->Closed());
  EXPECT_TRUE(NoteSays("\"mallory\" sent the frames out of order"));
  Play(next, 0, 30, 4);
  ExpectHonestKept("mallory");
}

TEST_F(NetSessionTest, APeerOfAnotherProtocolVersionIsToldWhyAndClosed) {
  // A hello as the first version sent it: version, slot, nick, application.
  RawPeer old(server.Port());
  // The length 8 counts the type 1, version 1, slot 0, the nick's length 3, its three letters and
  // an empty application. The bytes are literal because NetEncode writes the present layout.
  old.Send({8, 0, 0, 0, 1, 1, 0, 3, 'o', 'l', 'd', 0});
  NetMessage m;
  ASSERT_TRUE(old.Next(NetMsgType::End, &m));
  NetEnd end;
  ASSERT_TRUE(NetDecode(m, &end, nullptr));
  // The host's version is spelled out in the text, so raising NetProtocolVersion means changing
  // this line as well.
  EXPECT_EQ(end.reason, "this host speaks netplay protocol version 2, yours is version 1");
  EXPECT_TRUE(old.Closed());
  EXPECT_TRUE(NoteSays("a peer speaks netplay protocol version 1: connection closed"));
  for (auto& c : clients) EXPECT_TRUE(c.Connected());
  EXPECT_EQ(clients[0].Players().size(), 3u);
}

TEST(NetDelayRule, TheDelayCoversTheRoundTripWithAMarginForJitter) {
  struct Case {
    double roundTrip, deviation;
    int frames;
  };
  // The cases sit on both sides of the rule's steps: 45 ms gives 2 frames and 46 gives 3, and at
  // 50 ms a deviation of 2 keeps 3 where 3 makes it 4. The result stays within 2 and 255, even for
  // negative or huge figures.
  const Case cases[] = {
      {0, 0, 2},   {20, 2, 2},  {45, 0, 2},   {46, 0, 3},   {49, 0, 3},    {50, 0, 3},    {50, 2, 3},
      {50, 3, 4},  {68, 0, 4},  {99, 0, 6},   {100, 0, 6},  {100, 5, 7},   {198, 0, 12},  {200, 0, 12},
      {200, 10, 14}, {-5, -1, 2}, {1e9, 0, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NetChooseDelay(c.roundTrip, c.deviation), c.frames) << c.roundTrip << " ms, " << c.deviation;
  }
}

TEST(NetRoundTripTest, TheHostMeasuresEveryRoundTripAndChoosesTheDelayFromTheWorst) {
  NetServer server;
  std::string err;
  ASSERT_TRUE(server.Listen(0, "app 1", &err)) << err;
  // A near and a far participant: round trips of 20 and 80 ms.
  zvtest::DelayRelay nearLink(server.Port(), 10), farLink(server.Port(), 40);
  NetClient own, nearby, distant;
  ASSERT_TRUE(own.Connect("127.0.0.1", server.Port(), "host", "app 1", &err)) << err;
  server.Run();
  own.Run();
  nearLink.Run();
  farLink.Run();
  ASSERT_TRUE(nearby.Connect("127.0.0.1", nearLink.Port(), "near", "app 1", &err)) << err;
  nearby.Run();
  // The near client must be listed before the far one connects, because the checks below read the
  // round trips by position: host, near, far.
  ASSERT_TRUE(WaitFor([&] { return own.Players().size() == 2; }));
  ASSERT_TRUE(distant.Connect("127.0.0.1", farLink.Port(), "far", "app 1", &err)) << err;
  distant.Run();
  std::vector<NetRoundTrip> trips;
  ASSERT_TRUE(WaitFor(
      [&] {
        trips = server.RoundTrips();
        return trips.size() == 3 && std::all_of(trips.begin(), trips.end(), [](auto& t) { return t.samples >= 6; });
      },
      15000));
  EXPECT_EQ(trips[0].nick, "host");
  EXPECT_EQ(trips[1].nick, "near");
  EXPECT_EQ(trips[2].nick, "far");
  EXPECT_LT(trips[0].meanMs, 10);
  // The relays' delays set a floor that no measurement can go under, while the 15 ms above it
  // leave room for a busy machine.
  EXPECT_GE(trips[1].meanMs, 20);
  EXPECT_LT(trips[1].meanMs, 35);
  EXPECT_GE(trips[2].meanMs, 80);
  EXPECT_LT(trips[2].meanMs, 95);
  // Each participant hears its own figure and the delay the host would choose.
  ASSERT_TRUE(WaitFor([&] { return distant.HostRoundTrip() != NetRoundTripUnknown && nearby.HostDelay() >= 2; }));
  EXPECT_GE(distant.HostRoundTrip(), 80);
  EXPECT_LT(distant.HostRoundTrip(), 95);

  // The game starts with the delay the worst round trip gives, on every machine.
  server.StartGame("g", -1, 6);
  int delays[3] = {};
  NetClient* all[3] = {&own, &nearby, &distant};
  for (int i = 0; i < 3; ++i) {
    NetClient::Event e;
    ASSERT_TRUE(NextEvent(*all[i], NetClient::Event::Start, &e));
    delays[i] = e.start.delay;
  }
  const NetDelayChoice choice = server.LastChoice();
  EXPECT_TRUE(choice.automatic);
  EXPECT_GE(choice.roundTripMs, 80);
  EXPECT_LT(choice.roundTripMs, 95);
  // The measured figures differ from run to run, so the expected delay is worked out again from
  // the very figures the host recorded.
  EXPECT_EQ(choice.delay, NetChooseDelay(choice.roundTripMs, choice.deviationMs));
  EXPECT_GE(choice.delay, 5);
  for (int d : delays) EXPECT_EQ(d, choice.delay);

  // A delay set by hand is what the pings announce and the one every
  // machine gets.
  server.EndGame("");
  server.SetDelay(9);
  EXPECT_TRUE(WaitFor([&] { return distant.HostDelay() == 9 && nearby.HostDelay() == 9; }));
  server.StartGame("g", 9, 6);
  for (NetClient* c : all) {
    NetClient::Event e;
    ASSERT_TRUE(NextEvent(*c, NetClient::Event::Start, &e));
    EXPECT_EQ(e.start.delay, 9);
  }
  EXPECT_FALSE(server.LastChoice().automatic);
  EXPECT_EQ(server.LastChoice().delay, 9);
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
    // The client's connect succeeds while the connection is still in the kernel's queue, so
    // accepting it afterwards is in order. The call is repeated until it yields a valid socket.
    host = NetAccept(listener.Get());
    return host.Valid();
  }));
  // The four length bytes alone read as 4294967295. The client must refuse on the length itself,
  // without waiting for a type or contents.
  const std::vector<uint8_t> bad = {0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(send(host.Get(), bad.data(), bad.size(), MSG_NOSIGNAL), 4);
  NetClient::Event e;
  ASSERT_TRUE(NextEvent(client, NetClient::Event::Closed, &e));
  EXPECT_EQ(e.text, "the host sent a message length of 4294967295 bytes");
  EXPECT_FALSE(client.Connected());
  std::vector<uint8_t> v;
  // TakeFrame gives -1 on a lost connection too, even when no game was ever started.
  EXPECT_EQ(client.TakeFrame(0, &v, 10), -1);
}

}  // namespace
