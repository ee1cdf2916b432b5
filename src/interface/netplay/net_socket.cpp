/*
 * Carries netplay bytes over non-blocking TCP sockets. NetListen with NetAccept, or NetConnect
 * alone, gives a NetFd that owns its descriptor and can serve a NetStream. Incoming bytes pass
 * from ReadSome into the stream's NetReader; outgoing ones wait in out after Queue until Flush
 * hands them to the socket, so a Queue with no later Flush sends nothing. A false result from a
 * stream method leaves its reason in error.
 */
#include "interface/netplay/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr std::size_t kWriteLimit = 256 * 1024;

void NonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

void NoDelay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

// Reads errno, so it must run before any other call that could change it.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

NetFd& NetFd::operator=(NetFd&& o) noexcept {
  if (this != &o) {
    Reset(o.fd_);
    o.fd_ = -1;
  }
  return *this;
}

void NetFd::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

uint32_t NetNowMs() {
  using namespace std::chrono;
  // The 32-bit count wraps after about 49.7 days, but the unsigned difference of two readings
  // stays right across one wrap: 5 - 4294967290 gives 11.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

NetFd NetListen(uint16_t port, uint16_t* bound, std::string* err) {
  NetFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) {
    *err = Errno("socket");
    return {};
  }
  const int one = 1;
  setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(fd.Get(), reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    *err = Errno("cannot use that port");
    return {};
  }
  if (listen(fd.Get(), 8) != 0) {
    *err = Errno("listen");
    return {};
  }
  socklen_t len = sizeof(a);
  // With port 0 the system chose the number, so the real one is read back into a.
  getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&a), &len);
  if (bound) *bound = ntohs(a.sin_port);
  NonBlocking(fd.Get());
  return fd;
}

NetFd NetConnect(const std::string& host, uint16_t port, int timeoutMs, std::string* err) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0) {
    *err = "cannot find " + host + ": " + gai_strerror(rc);
    return {};
  }
  NetFd result;
  *err = "cannot connect to " + host;
  for (addrinfo* ai = list; ai && !result.Valid(); ai = ai->ai_next) {
    NetFd fd(socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol));
    if (!fd.Valid()) continue;
    // Must come before connect, which would otherwise block for the system's own time limit;
    // timeoutMs counts afresh for each address tried.
    NonBlocking(fd.Get());
    if (connect(fd.Get(), ai->ai_addr, ai->ai_addrlen) != 0) {
      if (errno != EINPROGRESS) {
        *err = Errno(("cannot connect to " + host).c_str());
        continue;
      }
      pollfd p{fd.Get(), POLLOUT, 0};
      if (poll(&p, 1, timeoutMs) != 1) {
        *err = "no answer from " + host + " in time";
        continue;
      }
      int soErr = 0;
      socklen_t len = sizeof(soErr);
      // A socket also turns writable when the attempt fails, so SO_ERROR has to tell success from
      // failure.
      getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &soErr, &len);
      if (soErr != 0) {
        *err = "cannot connect to " + host + ": " + std::strerror(soErr);
        continue;
      }
    }
    NoDelay(fd.Get());
    result = std::move(fd);
  }
  freeaddrinfo(list);
  if (result.Valid()) err->clear();
  return result;
}

NetFd NetAccept(int listenFd) {
  NetFd fd(accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (fd.Valid()) NoDelay(fd.Get());
  return fd;
}

bool NetStream::ReadSome() {
  uint8_t buf[4096];
  for (;;) {
    const ssize_t n = recv(fd.Get(), buf, sizeof(buf), 0);
    if (n > 0) {
      if (!reader.Feed(buf, static_cast<std::size_t>(n), &error)) return false;
      if (!reader.Partial()) {
        partialSince = 0;
      } else if (partialSince == 0) {
        // Zero means that no message is pending, so the low bit is set to keep a real time from
        // reading as zero; 2000 becomes 2001.
        partialSince = NetNowMs() | 1;
      }
      if (static_cast<std::size_t>(n) < sizeof(buf)) return true;
      continue;
    }
    if (n == 0) {
      error = "the connection was closed";
      return false;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    if (errno == EINTR) continue;
    error = Errno("the connection failed");
    return false;
  }
}

bool NetStream::Queue(const std::vector<uint8_t>& bytes) {
  // A message that does not fit is refused whole, so the peer never gets a part of it.
  if (out.size() + bytes.size() > kWriteLimit) {
    error = "stopped reading";
    return false;
  }
  out.insert(out.end(), bytes.begin(), bytes.end());
  return true;
}

bool NetStream::Flush() {
  std::size_t done = 0;
  while (done < out.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // ends the process by default.
    const ssize_t n = send(fd.Get(), out.data() + done, out.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    error = Errno("the connection failed");
    return false;
  }
  // The unsent tail moves to the front for the next call: of 100 bytes with 60 taken, 40 stay.
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done));
  return true;
}

NetWake::NetWake() {
  int fds[2] = {-1, -1};
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    read_.Reset(fds[0]);
    write_.Reset(fds[1]);
  }
}

void NetWake::Signal() {
  const uint8_t b = 1;
  if (write_.Valid() && write(write_.Get(), &b, 1) < 0) {
    // Full: a wake-up is already pending.
  }
}

void NetWake::Drain() {
  uint8_t buf[64];
  // The loop ends because the read end is non-blocking and fails once empty; signals sent before
  // that merge into one wake-up.
  while (read_.Valid() && read(read_.Get(), buf, sizeof(buf)) > 0) {
  }
}
