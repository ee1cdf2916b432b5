// POSIX TCP sockets for netplay: a listening socket, a connection made with a
// time limit, non-blocking reads and writes, and a wake-up pipe that lets
// another thread interrupt a poll.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/netplay/net_wire.h"

// A file descriptor closed with its owner.
class NetFd {
 public:
  NetFd() = default;
  explicit NetFd(int fd) : fd_(fd) {}
  ~NetFd() { Reset(); }
  NetFd(NetFd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  NetFd& operator=(NetFd&& o) noexcept;
  NetFd(const NetFd&) = delete;
  NetFd& operator=(const NetFd&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Listens on every address at port (0 picks a free one); the port bound goes
// to bound. An invalid descriptor, with the reason in err, on failure.
NetFd NetListen(uint16_t port, uint16_t* bound, std::string* err);
// Connects to host (a name or an address) at port within timeoutMs; the
// socket is left non-blocking.
NetFd NetConnect(const std::string& host, uint16_t port, int timeoutMs, std::string* err);
// Accepts one waiting connection (non-blocking); invalid when none.
NetFd NetAccept(int listenFd);

// Milliseconds of a steady clock.
uint32_t NetNowMs();

// One peer's stream: what was read, cut into messages, and what waits to be
// written.
struct NetStream {
  NetFd fd;
  NetReader reader;
  std::vector<uint8_t> out;
  std::string error;       // why the stream ended
  uint32_t partialSince = 0;

  // Reads what the socket has. False when the peer closed, the socket
  // failed or the stream broke (error says which).
  bool ReadSome();
  // Queues a message; false (and error set) when more than the write limit
  // waits, which means the peer has stopped reading.
  bool Queue(const std::vector<uint8_t>& bytes);
  // Writes what the socket takes now. False when the socket failed.
  bool Flush();
};

// A pipe whose read end wakes a poll when another thread writes to it.
class NetWake {
 public:
  NetWake();
  void Signal();
  void Drain();
  int ReadFd() const { return read_.Get(); }

 private:
  NetFd read_, write_;
};
