/*
 * Relays a lockstep game: the server takes one input block per player and frame, joins the blocks
 * in seat order and sends the result to everyone still seated, while the client queues what comes
 * back for its owner. Each end has one thread that uses the sockets while it runs, and owners hand
 * it work through a mutex-guarded queue and a wake signal. A pass of the server's loop runs
 * commands, then accepts, reads, checks time-outs, combines, pings and flushes, and erases dead
 * peers last. Listen or Connect must succeed before Run, which otherwise does nothing.
 */
#include "interface/netplay/net_session.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

std::atomic<int> nNetTimeoutMs{10000};

namespace {

// The longest a loop sleeps without traffic, and so about how late a time-out or a due ping can be
// noticed.
constexpr int kPollMs = 50;
// Limits both the blocks a peer has waiting on the server and the combined frames a client's owner
// has not taken: about 17 seconds at 60 Hz.
constexpr std::size_t kMaxQueuedFrames = 1024;
// Checked for chat and drop events only; a start, an end or a closed connection is queued even
// when the limit is reached.
constexpr std::size_t kMaxEvents = 1024;
// Chat lines a participant may send in one second before he counts as a
// flood (each line goes to every other participant).
constexpr int kMaxChatPerSecond = 16;
// While no game runs the host pings every participant this often, and
// counts a ping unanswered for kPingLostMs as lost.
constexpr int kPingEveryMs = 200;
constexpr int kPingLostMs = 2000;
constexpr std::size_t kRoundTripSamples = 16;
constexpr double kFrameMs = 16.7;  // a frame at 60 Hz, rounded up

// A since of 0 means no timer is running, which is why stamps are stored as NetNowMs() | 1. That
// can put a stamp 1 ms ahead: at 500 it is 501, and the signed difference of -1 counts as not
// elapsed where an unsigned one would be huge. The subtraction also survives the clock's wrap.
bool Elapsed(uint32_t since, uint32_t now) {
  return since != 0 && static_cast<int32_t>(now - since) > nNetTimeoutMs;
}

// Microseconds of the steady clock, for timing round trips.
int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The delay for the worst of the measured round trips (mean plus four
// deviations), 2 frames when none is measured.
int DelayFor(const std::vector<NetRoundTrip>& trips, NetDelayChoice* choice) {
  const NetRoundTrip* worst = nullptr;
  for (const auto& t : trips) {
    if (t.samples == 0) continue;
    // Ranks by mean plus four deviations, not by the mean alone: 40 ms with deviation 15 (100) is
    // worse than 80 ms with deviation 2 (88).
    if (!worst || t.meanMs + 4 * t.deviationMs > worst->meanMs + 4 * worst->deviationMs) worst = &t;
  }
  NetDelayChoice c;
  c.automatic = true;
  if (worst) {
    c.roundTripMs = worst->meanMs;
    c.deviationMs = worst->deviationMs;
  }
  c.delay = NetChooseDelay(c.roundTripMs, c.deviationMs);
  if (choice) *choice = c;
  return c.delay;
}

}  // namespace

int NetChooseDelay(double roundTripMs, double deviationMs) {
  // Example: 80 ms with deviation 5 gives 80 + 20 + 5 = 105 ms, which is 6.29 frames, rounded up
  // to 7, less one: a delay of 6.
  const double ms = (roundTripMs > 0 ? roundTripMs : 0) + 4 * (deviationMs > 0 ? deviationMs : 0) + 5;
  // The 1e-9 keeps an exact multiple from being rounded up by floating-point error: 45.1 ms
  // without deviation makes 50.1 ms, exactly 3 frames, and must give 2, not 3.
  const double frames = std::ceil(std::min(ms, 1e6) / kFrameMs - 1e-9) - 1;
  // The upper bound is what fits the single byte that carries the delay in a start and in a ping.
  return static_cast<int>(std::clamp(frames, 2.0, 255.0));
}

// ---------------------------------------------------------------------------
// The host.

struct NetServer::Peer {
  NetStream s;
  // Index from 0 to NetMaxPlayers - 1, unique among living peers and given out again once its
  // holder is gone. It lasts as long as the connection, unlike the player number, which belongs to
  // one game.
  int slot = -1;
  std::string nick;
  bool hello = false;
  // The socket is closed, but the object stays in peers_ until the end of the loop's pass, so
  // references and indexes held during the pass remain valid.
  bool dead = false;
  bool overflow = false;  // its write queue is full: it stopped reading
  uint32_t since = 0;
  int player = 0;       // 1-based seat in the running game, 0 when none
  uint32_t expect = 0;  // the frame of its next block
  // Blocks not combined yet, the front one being for frame next_. While the peer is seated, expect
  // equals next_ plus the number of blocks here.
  std::deque<std::vector<uint8_t>> blocks;
  uint32_t chatSecond = 0;  // the second its chat lines are counted in
  int chatLines = 0;
  // Round trips: the ping in flight and the last samples, in microseconds.
  uint32_t pingStamp = 0;
  int64_t pingSentUs = 0;  // 0: none in flight
  int64_t lastPingUs = 0;
  std::array<int64_t, kRoundTripSamples> samples{};
  std::size_t sampleCount = 0;
  std::size_t sampleNext = 0;

  std::string Name() const { return hello ? "\"" + nick + "\"" : "a peer"; }
  // Only queues; Loop flushes. A full queue is just flagged, because dropping the peer here would
  // broadcast a notice and so re-enter Send in the middle of a Broadcast.
  void Send(const std::vector<uint8_t>& bytes) {
    if (!dead && !s.Queue(bytes)) overflow = true;
  }
};

NetServer::NetServer() = default;
NetServer::~NetServer() { Stop(); }

bool NetServer::Listen(uint16_t port, const std::string& app, std::string* err) {
  Stop();
  listen_ = NetListen(port, &port_, err);
  app_ = app;
  return listen_.Valid();
}

void NetServer::Run() {
  if (!listen_.Valid() || thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
}

// The thread is joined before peers_ is touched, since it uses them without a lock. The seats are
// raw pointers into peers_ and have to be cleared with them. Listen and the destructor call this
// too, also on a server that never ran.
void NetServer::Stop() {
  stop_ = true;
  wake_.Signal();
  if (thread_.joinable()) thread_.join();
  peers_.clear();
  listen_.Reset();
  running_ = false;
  std::fill(std::begin(seats_), std::end(seats_), nullptr);
}

// Returns before the game starts: the command is carried out on the server's thread in its next
// pass, which is what lets peers and seats go without a lock.
void NetServer::StartGame(const std::string& game, int delay, int blockLen) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({0, game, delay, blockLen});
  }
  wake_.Signal();
}

void NetServer::EndGame(const std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back({1, reason, 0, 0});
  }
  wake_.Signal();
}

std::vector<NetRoundTrip> NetServer::RoundTrips() {
  std::lock_guard lock(mutex_);
  return trips_;
}

// Takes mutex_, which is not recursive, so code that already holds it must call DelayFor directly,
// as DoCommand does.
int NetServer::AutoDelay() {
  std::lock_guard lock(mutex_);
  return DelayFor(trips_, nullptr);
}

NetDelayChoice NetServer::LastChoice() {
  std::lock_guard lock(mutex_);
  return choice_;
}

// Reads the peers without a lock, being on their own thread, and locks only to swap the finished
// list in. Samples of 40000 and 44000 microseconds give a mean of 42 ms and a deviation of 2 ms.
void NetServer::PublishRoundTrips() {
  std::vector<NetRoundTrip> trips;
  for (auto& p : peers_) {
    if (!p->hello || p->dead) continue;
    NetRoundTrip t;
    t.slot = p->slot;
    t.nick = p->nick;
    t.samples = static_cast<int>(p->sampleCount);
    if (p->sampleCount != 0) {
      double sum = 0;
      for (std::size_t i = 0; i < p->sampleCount; ++i) sum += static_cast<double>(p->samples[i]);
      t.meanMs = sum / static_cast<double>(p->sampleCount) / 1000.0;
      double dev = 0;
      for (std::size_t i = 0; i < p->sampleCount; ++i) dev += std::abs(static_cast<double>(p->samples[i]) / 1000.0 - t.meanMs);
      t.deviationMs = dev / static_cast<double>(p->sampleCount);
    }
    trips.push_back(std::move(t));
  }
  std::sort(trips.begin(), trips.end(), [](const NetRoundTrip& a, const NetRoundTrip& b) { return a.slot < b.slot; });
  std::lock_guard lock(mutex_);
  trips_ = std::move(trips);
}

void NetServer::Ping() {
  // No pings during a game, so the figures stay those measured before it, apart from a ping still
  // in flight at the start.
  if (running_) return;
  const int64_t now = NowUs();
  int delay = -1;
  for (auto& p : peers_) {
    if (!p->hello || p->dead) continue;
    // A lost ping adds no sample; clearing it only allows the next one, as a peer has at most one
    // in flight.
    if (p->pingSentUs != 0 && now - p->pingSentUs > kPingLostMs * 1000) p->pingSentUs = 0;
    if (p->pingSentUs != 0 || now - p->lastPingUs < kPingEveryMs * 1000) continue;
    // Worked out at most once per call, and only when some ping is due. AutoDelay locks mutex_, so
    // this has to stay outside the locked block below.
    if (delay < 0) delay = handDelay_ >= 0 ? std::min(handDelay_.load(), 255) : AutoDelay();
    NetPing ping;
    ping.stamp = ++pingStamp_;
    ping.delay = static_cast<uint8_t>(delay);
    {
      std::lock_guard lock(mutex_);
      for (const auto& t : trips_) {
        if (t.slot == p->slot && t.samples != 0) {
          // The cap keeps a very large mean from wrapping in 16 bits. A participant without
          // samples gets NetPing's default value instead.
          ping.roundTrip = static_cast<uint16_t>(std::min(std::lround(t.meanMs), 0xFFFEl));
        }
      }
    }
    p->pingStamp = ping.stamp;
    p->pingSentUs = p->lastPingUs = now;
    p->Send(NetEncode(ping));
  }
}

void NetServer::Pong(Peer& p, const NetPong& m) {
  // An answer to anything but the ping in flight (a late one, or one
  // nobody asked for) says nothing about the round trip.
  if (p.pingSentUs == 0 || m.stamp != p.pingStamp) return;
  // A ring: after kRoundTripSamples answers the oldest sample is overwritten, so the figures
  // follow a changing connection. The time includes any wait before this thread reads the answer.
  p.samples[p.sampleNext] = NowUs() - p.pingSentUs;
  p.sampleNext = (p.sampleNext + 1) % kRoundTripSamples;
  p.sampleCount = std::min(p.sampleCount + 1, kRoundTripSamples);
  p.pingSentUs = 0;
  PublishRoundTrips();
}

std::vector<std::string> NetServer::TakeNotes() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(notes_);
  return out;
}

void NetServer::Note(const std::string& text) {
  std::lock_guard lock(mutex_);
  // When nobody collects the notes, the oldest 256 are kept and later ones are discarded.
  if (notes_.size() < 256) notes_.push_back(text);
}

// The sender of a chat line gets it back as well. Peers that have not said hello are left out, and
// Send skips dead ones.
void NetServer::Broadcast(const std::vector<uint8_t>& bytes) {
  for (auto& p : peers_) {
    if (p->hello) p->Send(bytes);
  }
}

void NetServer::Accept() {
  for (;;) {
    NetFd fd = NetAccept(listen_.Get());
    if (!fd.Valid()) return;
    bool used[NetMaxPlayers] = {};
    for (auto& p : peers_) {
      if (!p->dead) used[p->slot] = true;
    }
    const auto free = std::find(std::begin(used), std::end(used), false);
    if (free == std::end(used)) {
      const auto bytes = NetEncode(NetEnd{"there is no room for another player"});
      // The refused peer never gets a Peer or a queue, so this is a single attempt whose result is
      // ignored. MSG_NOSIGNAL keeps a connection closed at the other end from raising SIGPIPE.
      [[maybe_unused]] const auto n = send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
      Note("a peer was refused: no room for another player");
      continue;
    }
    auto p = std::make_unique<Peer>();
    p->s.fd = std::move(fd);
    p->slot = static_cast<int>(free - std::begin(used));
    p->since = NetNowMs() | 1;
    peers_.push_back(std::move(p));
  }
}

// With left true the connection is going as well; with false the peer only leaves the game and
// stays in the lobby. The notice is built first because the player number is cleared below. An
// emptied seat no longer holds up Combine, which fills its bytes with zeros.
void NetServer::LeaveGame(Peer& p, bool left) {
  NetDrop d{static_cast<uint8_t>(p.slot), static_cast<uint8_t>(p.player), static_cast<uint8_t>(left), p.nick};
  if (p.player != 0) {
    seats_[p.player - 1] = nullptr;
    p.player = 0;
    p.blocks.clear();
  }
  if (p.hello && (left || d.player != 0)) Broadcast(NetEncode(d));
}

// The dead check makes a second Drop in the same pass do nothing, so there is one note and one
// notice per peer. LeaveGame takes the peer out of seats_, which must happen before Loop erases
// the object.
void NetServer::Drop(Peer& p, const std::string& why) {
  if (p.dead) return;
  Note(p.Name() + " " + why + ": connection closed");
  LeaveGame(p, true);
  p.dead = true;
  p.s.fd.Reset();
}

void NetServer::Handle(Peer& p, const NetMessage& m) {
  std::string why;
  if (!p.hello) {
    NetHello h;
    const uint8_t version = NetHelloVersion(m);
    if (m.type == NetMsgType::Hello && version != NetProtocolVersion) {
      // Said in a way every version reads: an end with the reason.
      p.s.Queue(NetEncode(NetEnd{"this host speaks netplay protocol version " + std::to_string(NetProtocolVersion) +
                                 ", yours is version " + std::to_string(version)}));
      // Flushed here because Drop closes the socket at once and anything still queued would be
      // lost.
      p.s.Flush();
      return Drop(p, "speaks netplay protocol version " + std::to_string(version));
    }
    if (!NetDecode(m, &h, &why)) return Drop(p, "sent " + why + " instead of a hello");
    if (h.app != app_) {
      p.s.Queue(NetEncode(NetEnd{"this host runs " + app_}));
      p.s.Flush();
      return Drop(p, "runs " + h.app);
    }
    // Set before the Broadcast below so that the newcomer receives its own hello too, with the
    // slot it was given, after those of the peers already here.
    p.hello = true;
    p.nick = h.nick;
    for (auto& o : peers_) {
      if (o.get() != &p && o->hello && !o->dead) {
        p.Send(NetEncode(NetHello{NetProtocolVersion, static_cast<uint8_t>(o->slot), o->nick, ""}));
      }
    }
    Broadcast(NetEncode(NetHello{NetProtocolVersion, static_cast<uint8_t>(p.slot), p.nick, ""}));
    Note(p.Name() + " joined");
    PublishRoundTrips();
    return;
  }
  switch (m.type) {
    case NetMsgType::Chat: {
      NetChat c;
      if (!NetDecode(m, &c, &why)) return Drop(p, "sent " + why);
      // Counts per clock second, not over a sliding window: 16 lines at the end of one second and
      // 16 at the start of the next pass, while a 17th within one second drops the sender.
      const uint32_t second = NetNowMs() / 1000;
      if (second != p.chatSecond) {
        p.chatSecond = second;
        p.chatLines = 0;
      }
      if (++p.chatLines > kMaxChatPerSecond) return Drop(p, "sent chat lines too fast");
      Broadcast(NetEncode(NetChat{p.nick, c.text}));
      return;
    }
    case NetMsgType::Input: {
      NetInput in;
      if (!NetDecode(m, &in, &why)) return Drop(p, "sent " + why);
      // A block of a game that has ended was sent before its sender saw the
      // end: it counts for nothing.
      if (!running_ || p.player == 0 || in.game != game_) return;
      // Frames must run 0, 1, 2 and so on without a gap or repeat, since Combine matches blocks by
      // their place in the queue and not by a frame number.
      if (in.frame != p.expect) return Drop(p, "sent the frames out of order");
      if (in.values.size() != blockLen_) {
        return Drop(p, "sent an input block of " + std::to_string(in.values.size()) + " bytes where this game's are " +
                           std::to_string(blockLen_));
      }
      // The players' own programs refuse a game whose blocks do not fit
      // together and end it; until then there is nothing to combine.
      if (!fits_) return;
      if (p.blocks.size() >= kMaxQueuedFrames) return Drop(p, "ran too far ahead");
      p.blocks.push_back(std::move(in.values));
      ++p.expect;
      return;
    }
    case NetMsgType::Pong: {
      NetPong pong;
      if (!NetDecode(m, &pong, &why)) return Drop(p, "sent " + why);
      return Pong(p, pong);
    }
    case NetMsgType::End: {
      NetEnd e;
      if (!NetDecode(m, &e, &why)) return Drop(p, "sent " + why);
      // An end from a participant takes only that participant out of the game: the connection
      // stays open and the others play on.
      if (p.player != 0) {
        Note(p.Name() + " left the game");
        LeaveGame(p, false);
      }
      return;
    }
    default: return Drop(p, "sent a message only the host sends");
  }
}

// Sends as many frames as are complete. The first occupied seat without a block stops it, so the
// slowest player sets the pace.
void NetServer::Combine() {
  while (running_ && fits_) {
    bool any = false;
    for (Peer* s : seats_) {
      if (!s) continue;
      if (s->blocks.empty()) return;
      any = true;
    }
    // With every seat empty nothing above would return, and the loop would go on producing zero
    // frames without end.
    if (!any) return;
    NetInput in;
    in.game = game_;
    in.frame = next_;
    // Zeroed at full size so that each player's bytes keep their place when a seat is empty. With
    // 4-byte blocks and 3 players, player 3 is at offset 8 even after player 2 left, whose bytes 4
    // to 7 stay zero.
    in.values.assign(blockLen_ * static_cast<std::size_t>(players_), 0);
    for (int i = 0; i < players_; ++i) {
      if (Peer* s = seats_[i]) {
        std::copy(s->blocks.front().begin(), s->blocks.front().end(), in.values.begin() + i * blockLen_);
        s->blocks.pop_front();
      }
    }
    const auto bytes = NetEncode(in);
    for (Peer* s : seats_) {
      if (s) s->Send(bytes);
    }
    ++next_;
    lastAdvance_ = NetNowMs() | 1;
  }
}

void NetServer::CheckStalls() {
  const uint32_t now = NetNowMs();
  for (auto& p : peers_) {
    if (p->dead) continue;
    if (!p->hello && Elapsed(p->since, now)) Drop(*p, "sent no hello in time");
    if (!p->dead && Elapsed(p->s.partialSince, now)) Drop(*p, "stalled in the middle of a message");
  }
  if (!running_ || !Elapsed(lastAdvance_, now)) return;
  bool someReady = false;
  for (Peer* s : seats_) someReady |= s && !s->blocks.empty();
  // If no player has a block waiting, nobody is being held up, so no one is dropped. Otherwise
  // every seated player without a block is at fault for the delay.
  if (!someReady) return;
  for (Peer* s : seats_) {
    if (s && s->blocks.empty()) Drop(*s, "sent no input in time");
  }
}

void NetServer::DoCommand(const Command& c) {
  if (c.kind == 0) {
    // A start during a game ends that game first, so its players receive the end before the new
    // start.
    if (running_) DoCommand({1, "", 0, 0});
    std::vector<Peer*> order;
    for (auto& p : peers_) {
      if (p->hello && !p->dead) order.push_back(p.get());
    }
    // Player numbers follow the slots without gaps: slots 0, 2 and 3 become players 1, 2 and 3.
    std::sort(order.begin(), order.end(), [](Peer* a, Peer* b) { return a->slot < b->slot; });
    players_ = static_cast<int>(std::min<std::size_t>(order.size(), NetMaxPlayers));
    blockLen_ = static_cast<std::size_t>(std::clamp(c.blockLen, 1, static_cast<int>(NetMaxValues)));
    fits_ = blockLen_ * static_cast<std::size_t>(players_) <= NetMaxValues;
    NetDelayChoice choice;
    if (c.delay < 0) {
      // A drop does not refresh trips_, so it is rebuilt here; otherwise someone who has left
      // could still decide the delay.
      PublishRoundTrips();
      std::lock_guard lock(mutex_);
      DelayFor(trips_, &choice);
    } else {
      choice.delay = std::min(c.delay, 255);
    }
    {
      std::lock_guard lock(mutex_);
      choice_ = choice;
    }
    // The new id is what lets blocks of the previous game that are still on their way be
    // recognised and ignored.
    ++game_;
    std::fill(std::begin(seats_), std::end(seats_), nullptr);
    for (int i = 0; i < players_; ++i) {
      Peer* p = order[i];
      seats_[i] = p;
      p->player = i + 1;
      p->expect = 0;
      p->blocks.clear();
      p->Send(NetEncode(NetStart{static_cast<uint8_t>(i + 1), static_cast<uint8_t>(players_),
                                 static_cast<uint8_t>(choice.delay), static_cast<uint8_t>(blockLen_), game_, c.text}));
    }
    running_ = players_ > 0;
    next_ = 0;
    lastAdvance_ = NetNowMs() | 1;
    return;
  }
  if (!running_) return;
  for (Peer*& s : seats_) {
    if (!s) continue;
    s->Send(NetEncode(NetEnd{c.text}));
    s->player = 0;
    s->blocks.clear();
    s = nullptr;
  }
  running_ = false;
}

void NetServer::Loop() {
  std::vector<pollfd> fds;
  while (!stop_) {
    fds.clear();
    fds.push_back({wake_.ReadFd(), POLLIN, 0});
    fds.push_back({listen_.Get(), POLLIN, 0});
    for (auto& p : peers_) {
      // POLLOUT is asked for only while something is unsent; an idle socket is nearly always
      // writable and would make poll return at once every time.
      fds.push_back({p->s.fd.Get(), static_cast<short>(POLLIN | (p->s.out.empty() ? 0 : POLLOUT)), 0});
    }
    poll(fds.data(), fds.size(), kPollMs);
    if (stop_) break;
    wake_.Drain();
    std::deque<Command> commands;
    {
      std::lock_guard lock(mutex_);
      // Swapped out so that the commands run unlocked: DoCommand takes mutex_ itself and would
      // otherwise deadlock.
      commands.swap(commands_);
    }
    for (const auto& c : commands) DoCommand(c);
    if (fds[1].revents & POLLIN) Accept();
    // Entry i + 2 of fds belongs to peer i, after the wake and listening sockets. This holds
    // because peers_ only grows until the erase at the end; peers accepted in this pass have no
    // entry and are read in the next one.
    for (std::size_t i = 0; i + 2 < fds.size() && i < peers_.size(); ++i) {
      Peer& p = *peers_[i];
      if (p.dead || !(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (!p.s.ReadSome()) {
        // What arrived whole before the failure still counts.
        NetMessage m;
        while (!p.dead && p.s.reader.Next(&m)) Handle(p, m);
        // Tells the causes apart by the wording of NetStream's error, here by its beginning, so
        // these texts must stay in step with it.
        const bool garbage = p.s.error.rfind("a message", 0) == 0;
        const bool closed = p.s.error == "the connection was closed";
        Drop(p, garbage ? "sent " + p.s.error : closed ? "closed the connection" : "lost the connection (" + p.s.error + ")");
        continue;
      }
      NetMessage m;
      while (!p.dead && p.s.reader.Next(&m)) Handle(p, m);
    }
    // Time-outs come before Combine: dropping a stalled player frees its seat, and the frame the
    // others were waiting for goes out in this same pass.
    CheckStalls();
    Combine();
    Ping();
    for (auto& p : peers_) {
      if (p->dead) continue;
      if (p->overflow) {
        Drop(*p, "stopped reading");
      } else if (!p->s.Flush()) {
        Drop(*p, p->s.error);
      }
    }
    // Drops above may have queued notices for the others.
    for (auto& p : peers_) {
      if (!p->dead && !p->s.Flush()) Drop(*p, p->s.error);
    }
    std::erase_if(peers_, [](const std::unique_ptr<Peer>& p) { return p->dead; });
  }
}

// ---------------------------------------------------------------------------
// A participant.

NetClient::~NetClient() { Close(); }

bool NetClient::Connect(const std::string& host, uint16_t port, const std::string& nick, const std::string& app,
                        std::string* err) {
  // Joins an earlier thread first, so the stream can be replaced and the hello queued below
  // without a lock.
  Close();
  stream_ = NetStream{};
  stream_.fd = NetConnect(host, port, nNetTimeoutMs, err);
  if (!stream_.fd.Valid()) return false;
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    frames_.clear();
    players_.clear();
    nextFrame_ = 0;
    game_ = 0;
    gameOver_ = false;
    hostRoundTrip_ = NetRoundTripUnknown;
    hostDelay_ = -1;
  }
  stream_.Queue(NetEncode(NetHello{NetProtocolVersion, 0, nick, app}));
  stream_.Flush();
  closed_ = false;
  return true;
}

void NetClient::Run() {
  if (closed_ || thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
}

// The thread must have ended before stream_ is used here. Because of the join this cannot be
// called from the client's own thread.
void NetClient::Close() {
  stop_ = true;
  wake_.Signal();
  if (thread_.joinable()) thread_.join();
  if (stream_.fd.Valid()) {
    // A last message (leaving a game) goes out before the socket closes.
    {
      std::lock_guard lock(mutex_);
      stream_.out.insert(stream_.out.end(), outbox_.begin(), outbox_.end());
      outbox_.clear();
    }
    stream_.Flush();
    stream_.fd.Reset();
  }
  closed_ = true;
}

// Bytes must be whole encoded messages, as they are simply appended to what is already waiting.
// The client's thread moves them to the stream.
void NetClient::Send(const std::vector<uint8_t>& bytes) {
  {
    std::lock_guard lock(mutex_);
    outbox_.insert(outbox_.end(), bytes.begin(), bytes.end());
  }
  wake_.Signal();
}

bool NetClient::TakeEvent(Event* out) {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return false;
  *out = std::move(events_.front());
  events_.pop_front();
  return true;
}

// A frame that has arrived is handed out even when the game has ended since; -1 comes only once it
// is missing.
int NetClient::TakeFrame(uint32_t frame, std::vector<uint8_t>* values, int waitMs) {
  std::unique_lock lock(mutex_);
  cv_.wait_for(lock, std::chrono::milliseconds(waitMs),
               [&] { return frames_.count(frame) != 0 || gameOver_ || closed_.load(); });
  if (auto it = frames_.find(frame); it != frames_.end()) {
    *values = std::move(it->second);
    // Earlier frames are discarded along with the one taken: holding 5, 6 and 7, taking 6 leaves
    // only 7. Frames must therefore be asked for in rising order.
    frames_.erase(frames_.begin(), std::next(it));
    return 1;
  }
  return gameOver_ || closed_ ? -1 : 0;
}

std::map<int, std::string> NetClient::Players() {
  std::lock_guard lock(mutex_);
  return players_;
}

uint16_t NetClient::HostRoundTrip() {
  std::lock_guard lock(mutex_);
  return hostRoundTrip_;
}

int NetClient::HostDelay() {
  std::lock_guard lock(mutex_);
  return hostDelay_;
}

// Locks mutex_, so the caller must not hold it. Only the first failure is reported. The flags
// change under the lock, so a waiting TakeFrame cannot miss them.
void NetClient::Fail(const std::string& why) {
  if (closed_) return;
  std::lock_guard lock(mutex_);
  Event e;
  e.kind = Event::Closed;
  e.text = why;
  events_.push_back(std::move(e));
  gameOver_ = true;
  closed_ = true;
  stream_.fd.Reset();
  cv_.notify_all();
}

// Cases that finish their work return. The others break, with ok false to fail the connection, or
// with ok true to have the event queued at the end.
void NetClient::Handle(const NetMessage& m) {
  std::string why;
  Event e;
  bool ok = false;
  switch (m.type) {
    case NetMsgType::Hello: {
      NetHello h;
      if (NetHelloVersion(m) != NetProtocolVersion) {
        why = "a hello of netplay protocol version " + std::to_string(NetHelloVersion(m));
        break;
      }
      if (!(ok = NetDecode(m, &h, &why))) break;
      std::lock_guard lock(mutex_);
      players_[h.slot] = h.nick;
      return;
    }
    case NetMsgType::Start:
      if (!(ok = NetDecode(m, &e.start, &why))) break;
      e.kind = Event::Start;
      {
        // Frames, id and event change under one lock. Input that follows the start at once is kept
        // for the new game, even before the owner has taken the event.
        std::lock_guard lock(mutex_);
        frames_.clear();
        nextFrame_ = 0;
        game_ = e.start.id;
        gameOver_ = false;
        events_.push_back(std::move(e));
      }
      return;
    case NetMsgType::Input: {
      NetInput in;
      if (!(ok = NetDecode(m, &in, &why))) break;
      std::lock_guard lock(mutex_);
      if (in.game != game_ || gameOver_) return;  // of a game that has ended
      if (in.frame != nextFrame_) {
        // Breaking out of this block releases the lock before Fail takes it again.
        ok = false;
        why = "the frames out of order";
        break;
      }
      if (frames_.size() >= kMaxQueuedFrames) {
        ok = false;
        why = "too many frames at once";
        break;
      }
      frames_[in.frame] = std::move(in.values);
      ++nextFrame_;
      cv_.notify_all();
      return;
    }
    case NetMsgType::Ping: {
      NetPing ping;
      if (!(ok = NetDecode(m, &ping, &why))) break;
      // Answered at once from this thread, whatever the program is doing.
      stream_.Queue(NetEncode(NetPong{ping.stamp}));
      std::lock_guard lock(mutex_);
      hostRoundTrip_ = ping.roundTrip;
      hostDelay_ = ping.delay;
      return;
    }
    case NetMsgType::Pong: why = "a message only participants send"; break;
    case NetMsgType::Chat:
      if (!(ok = NetDecode(m, &e.chat, &why))) break;
      e.kind = Event::Chat;
      break;
    case NetMsgType::Drop:
      if (!(ok = NetDecode(m, &e.drop, &why))) break;
      e.kind = Event::Drop;
      // A player who only left the game is still connected and keeps the entry in players_.
      if (e.drop.left) {
        std::lock_guard lock(mutex_);
        players_.erase(e.drop.slot);
      }
      break;
    case NetMsgType::End: {
      NetEnd end;
      if (!(ok = NetDecode(m, &end, &why))) break;
      e.kind = Event::End;
      e.text = end.reason;
      std::lock_guard lock(mutex_);
      gameOver_ = true;
      events_.push_back(std::move(e));
      cv_.notify_all();
      return;
    }
  }
  if (!ok) return Fail("the host sent " + why);
  std::unique_lock lock(mutex_);
  if (events_.size() >= kMaxEvents) {
    lock.unlock();
    return Fail("the host sent too much at once");
  }
  events_.push_back(std::move(e));
}

void NetClient::Loop() {
  while (!stop_ && !closed_) {
    pollfd fds[2] = {{wake_.ReadFd(), POLLIN, 0},
                     {stream_.fd.Get(), static_cast<short>(POLLIN | (stream_.out.empty() ? 0 : POLLOUT)), 0}};
    poll(fds, 2, kPollMs);
    if (stop_) break;
    wake_.Drain();
    {
      std::lock_guard lock(mutex_);
      stream_.out.insert(stream_.out.end(), outbox_.begin(), outbox_.end());
      outbox_.clear();
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      // Whole messages that arrived before a failure are handled first, so a reason the host sent
      // just before closing still reaches the owner ahead of the Closed event.
      const bool alive = stream_.ReadSome();
      NetMessage m;
      while (!closed_ && stream_.reader.Next(&m)) Handle(m);
      if (!alive) {
        const bool garbage = stream_.error.rfind("a message", 0) == 0;
        Fail(garbage ? "the host sent " + stream_.error : stream_.error);
        break;
      }
    }
    // Handle may have failed the connection and closed the socket, which must not be flushed then.
    if (closed_) break;
    if (!stream_.Flush()) {
      Fail(stream_.error);
      break;
    }
    if (Elapsed(stream_.partialSince, NetNowMs())) Fail("the host stalled in the middle of a message");
  }
}
