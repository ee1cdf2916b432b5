/*
 * Relays TCP connections from a loopback port to a target port, holding the bytes of either
 * direction for a fixed time. One thread runs Loop: poll, accept, Read into timestamped chunks,
 * then Write the chunks that are due. A Link joins the two sockets of a connection through two
 * Pipes and goes away when both are done. The destructor sets stop_ and writes to a pipe to wake
 * poll, then joins the thread.
 */
#include "support/delay_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace zvtest {

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
  Clock::time_point due;
  std::vector<uint8_t> bytes;
  std::size_t sent = 0;
};

// One direction of a connection: what was read from one socket, waiting to
// be written to the other.
struct Pipe {
  int from = -1, to = -1;
  std::deque<Chunk> held;
  bool eof = false;   // the reading side has closed
  bool done = false;  // everything read has been passed on, or can no longer be
};

// down uses the same two descriptors as up, swapped, so closing up's pair closes each socket once.
// Links live behind unique_ptr, since a copy would close them again.
struct Link {
  Pipe up, down;  // peer to target, target to peer
  ~Link() {
    close(up.from);
    close(up.to);
  }
};

void NoDelay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int ConnectTo(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    close(fd);
    return -1;
  }
  NoDelay(fd);
  return fd;
}

// Reads what came, marking the side closed when it has.
void Read(Pipe& p, int holdMs) {
  uint8_t buf[4096];
  for (;;) {
    const ssize_t n = recv(p.from, buf, sizeof(buf), 0);
    if (n > 0) {
      p.held.push_back({Clock::now() + std::chrono::milliseconds(holdMs), {buf, buf + n}, 0});
      continue;
    }
    // EAGAIN just means the socket is drained; errors other than it and EINTR count as a close.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) p.eof = true;
    return;
  }
}

// Writes what is due. A side that is gone takes nothing more, but what
// goes the other way still arrives, as on a real link.
void Write(Pipe& p) {
  const auto now = Clock::now();
  while (!p.done && !p.held.empty() && p.held.front().due <= now) {
    Chunk& c = p.held.front();
    const ssize_t n = send(p.to, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      // The receiver is gone: drop what is held and set eof too, so Loop stops asking for input
      // from this source.
      p.held.clear();
      p.eof = p.done = true;
      return;
    }
    c.sent += static_cast<std::size_t>(n);
    // The socket took part of the chunk; sent keeps the place for the next pass.
    if (c.sent < c.bytes.size()) return;
    p.held.pop_front();
  }
  if (p.eof && p.held.empty() && !p.done) {
    // Half-close after the last held byte, so the receiver sees the end of the stream in order.
    shutdown(p.to, SHUT_WR);
    p.done = true;
  }
}

}  // namespace

DelayRelay::DelayRelay(uint16_t target, int oneWayMs) : target_(target), holdMs_(oneWayMs) {
  listen_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
  // back.
  if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(listen_, 16) == 0 &&
      getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port_ = ntohs(a.sin_port);
  }
  fcntl(listen_, F_SETFL, fcntl(listen_, F_GETFL) | O_NONBLOCK);
  if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
}

DelayRelay::~DelayRelay() {
  stop_ = true;
  if (wake_[1] >= 0) {
    [[maybe_unused]] const ssize_t n = write(wake_[1], "x", 1);
  }
  if (thread_.joinable()) thread_.join();
  close(listen_);
  close(wake_[0]);
  close(wake_[1]);
}

void DelayRelay::Run() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
}

void DelayRelay::Loop() {
  std::vector<std::unique_ptr<Link>> links;
  std::vector<pollfd> fds;
  while (!stop_) {
    // Sleep until a socket is ready or the next held chunk falls due.
    int timeout = 50;
    const auto now = Clock::now();
    for (auto& l : links) {
      for (Pipe* p : {&l->up, &l->down}) {
        if (p->held.empty()) continue;
        // Round up: with 12.3 ms left, a wait of 12 would wake poll early and then spin on zero
        // timeouts. Overdue chunks clamp to 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(p->held.front().due - now).count();
        timeout = std::min(timeout, static_cast<int>(std::max<int64_t>(wait, 0)));
      }
    }
    fds.clear();
    fds.push_back({wake_[0], POLLIN, 0});
    fds.push_back({listen_, POLLIN, 0});
    for (auto& l : links) {
      // A side at end of stream stays readable, so asking for POLLIN after eof would wake poll at
      // once on each pass.
      fds.push_back({l->up.from, static_cast<short>(l->up.eof ? 0 : POLLIN), 0});
      fds.push_back({l->down.from, static_cast<short>(l->down.eof ? 0 : POLLIN), 0});
    }
    poll(fds.data(), fds.size(), timeout);
    if (stop_) break;
    if (fds[1].revents & POLLIN) {
      for (;;) {
        const int peer = accept(listen_, nullptr, nullptr);
        if (peer < 0) break;
        NoDelay(peer);
        const int target = ConnectTo(target_);
        if (target < 0) {
          close(peer);
          continue;
        }
        auto l = std::make_unique<Link>();
        l->up.from = l->down.to = peer;
        l->up.to = l->down.from = target;
        links.push_back(std::move(l));
      }
    }
    // fds was built before the accepts, so its size limits this to links that were polled; link k
    // has entries 2k + 2 and 2k + 3.
    for (std::size_t i = 0; i + 2 < fds.size(); i += 2) {
      Link& l = *links[i / 2];
      if (fds[i + 2].revents) Read(l.up, holdMs_);
      if (fds[i + 3].revents) Read(l.down, holdMs_);
    }
    // The predicate does the writing, so due chunks go out for each link on each pass, whatever
    // poll returned.
    std::erase_if(links, [](const std::unique_ptr<Link>& l) {
      Write(l->up);
      Write(l->down);
      return l->up.done && l->down.done;
    });
  }
}

}  // namespace zvtest
