// The two ends of a netplay connection. The host runs a NetServer, which
// accepts participants, relays chat, starts games and combines every
// player's input block of a frame into one message for all; each
// participant, the host's own player included, is a NetClient. Each runs its
// sockets on a thread of its own, stopped cooperatively by its owner; the
// owner's thread talks to it through queues.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interface/netplay/net_socket.h"
#include "interface/netplay/net_wire.h"

// How long a peer may keep the other side waiting (a half-sent message, a
// missing hello, a frame's input block) before it is dropped.
extern std::atomic<int> nNetTimeoutMs;

// The host's figures for one participant's round trip, from its last timed
// pings: their mean and their mean deviation from it, in milliseconds.
struct NetRoundTrip {
  int slot = 0;
  std::string nick;
  int samples = 0;  // 0: not measured yet
  double meanMs = 0;
  double deviationMs = 0;
};

// The input delay, in frames, that hides a round trip of roundTripMs with
// deviation deviationMs: the frames the round trip and a margin for jitter
// (four deviations and 5 ms for the machines' own work) take, less the one
// frame the exchange overlaps, and never fewer than 2.
int NetChooseDelay(double roundTripMs, double deviationMs);

// What the host chose for the last game it started.
struct NetDelayChoice {
  int delay = -1;  // -1 before the first game
  bool automatic = false;  // from the round trips (else set by hand)
  double roundTripMs = 0;  // the worst participant's figures it was chosen from
  double deviationMs = 0;
};

class NetServer {
 public:
  NetServer();
  ~NetServer();
  NetServer(const NetServer&) = delete;
  NetServer& operator=(const NetServer&) = delete;

  // Listens at port (0: any free one) for participants of application app.
  // Connections wait in the socket's queue until Run.
  bool Listen(uint16_t port, const std::string& app, std::string* err);
  // Starts accepting, in the order the connections came.
  void Run();
  void Stop();
  uint16_t Port() const { return port_; }

  // Starts game for every participant, numbered in the order they joined,
  // with input blocks of blockLen bytes each and delay frames of input
  // delay (below 0: chosen from the participants' round trips).
  void StartGame(const std::string& game, int delay, int blockLen);
  // Ends the running game for every player.
  void EndGame(const std::string& reason);
  // What happened to peers (garbage, time-outs, drops), oldest first.
  std::vector<std::string> TakeNotes();
  // Every participant's round trip, in joining order.
  std::vector<NetRoundTrip> RoundTrips();
  // The delay the round trips measured so far give.
  int AutoDelay();
  // The delay the host has set by hand (below 0: none), which its pings
  // announce in place of the one the round trips give.
  void SetDelay(int delay) { handDelay_ = delay; }
  NetDelayChoice LastChoice();

 private:
  struct Peer;
  struct Command {
    int kind;  // 0 start, 1 end
    std::string text;
    int delay;
    int blockLen;
  };
  void Loop();
  void Accept();
  void Handle(Peer& p, const NetMessage& m);
  void Drop(Peer& p, const std::string& why);  // closes p's connection
  void LeaveGame(Peer& p, bool left);
  void Broadcast(const std::vector<uint8_t>& bytes);
  void Combine();
  void CheckStalls();
  void DoCommand(const Command& c);
  void Note(const std::string& text);
  void Ping();
  void Pong(Peer& p, const NetPong& m);
  void PublishRoundTrips();

  NetFd listen_;
  uint16_t port_ = 0;
  std::string app_;
  NetWake wake_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> handDelay_{-1};
  std::mutex mutex_;
  std::deque<Command> commands_;
  std::vector<std::string> notes_;
  std::vector<NetRoundTrip> trips_;
  NetDelayChoice choice_;

  // Owned by the thread.
  std::vector<std::unique_ptr<Peer>> peers_;
  bool running_ = false;
  int players_ = 0;
  uint32_t next_ = 0;          // the frame combined next
  uint32_t game_ = 0;          // the running (or last) game's id
  std::size_t blockLen_ = 0;   // every block's length in the running game
  bool fits_ = false;          // every player's block fits in one message
  uint32_t pingStamp_ = 0;
  uint32_t lastAdvance_ = 0;
  Peer* seats_[NetMaxPlayers] = {};
};

class NetClient {
 public:
  struct Event {
    enum Kind { Start, Chat, Drop, End, Closed } kind = Closed;
    NetStart start;
    NetChat chat;
    NetDrop drop;
    std::string text;  // End: the host's reason; Closed: why the connection ended
  };

  NetClient() = default;
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  bool Connect(const std::string& host, uint16_t port, const std::string& nick, const std::string& app,
               std::string* err);
  // Starts the thread (after the host's own server began listening).
  void Run();
  void Close();
  bool Connected() const { return !closed_.load(); }

  void Send(const std::vector<uint8_t>& bytes);
  // The next event, without waiting.
  bool TakeEvent(Event* out);
  // Waits up to waitMs for every player's block of frame: 1 with the blocks
  // in values, 0 when it has not come, -1 when the game ended or the
  // connection closed first.
  int TakeFrame(uint32_t frame, std::vector<uint8_t>* values, int waitMs);
  // The participants the host announced: slot and nick.
  std::map<int, std::string> Players();
  // What the host's last ping said: this participant's round trip in ms
  // (NetRoundTripUnknown before it measured one) and the delay it would
  // choose.
  uint16_t HostRoundTrip();
  int HostDelay();

 private:
  void Loop();
  void Handle(const NetMessage& m);
  void Fail(const std::string& why);

  NetStream stream_;
  NetWake wake_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> closed_{true};
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<uint8_t> outbox_;
  std::deque<Event> events_;
  std::map<uint32_t, std::vector<uint8_t>> frames_;
  uint32_t nextFrame_ = 0;  // the frame the host sends next
  uint32_t game_ = 0;       // the running game's id
  uint16_t hostRoundTrip_ = NetRoundTripUnknown;
  int hostDelay_ = -1;
  bool gameOver_ = false;
  std::map<int, std::string> players_;
};
