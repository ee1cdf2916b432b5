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

  // Starts game for every participant, numbered in the order they joined.
  void StartGame(const std::string& game, int delay);
  // Ends the running game for every player.
  void EndGame(const std::string& reason);
  // What happened to peers (garbage, time-outs, drops), oldest first.
  std::vector<std::string> TakeNotes();

 private:
  struct Peer;
  struct Command {
    int kind;  // 0 start, 1 end
    std::string text;
    int delay;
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

  NetFd listen_;
  uint16_t port_ = 0;
  std::string app_;
  NetWake wake_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::deque<Command> commands_;
  std::vector<std::string> notes_;

  // Owned by the thread.
  std::vector<std::unique_ptr<Peer>> peers_;
  bool running_ = false;
  int players_ = 0;
  uint32_t next_ = 0;          // the frame combined next
  std::size_t blockLen_ = 0;   // 0 until the first block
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
  bool gameOver_ = false;
  std::map<int, std::string> players_;
};
