// A TCP relay on 127.0.0.1 that holds every byte for a fixed time in each
// direction before passing it on: the link of a distant peer, for netplay
// tests. Its listening socket is made at construction and its thread only
// at Run, so that a test may fork peers first.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace zvtest {

class DelayRelay {
 public:
  // Forwards each connection it accepts to 127.0.0.1:target, every byte
  // held oneWayMs each way (a round trip of twice that).
  DelayRelay(uint16_t target, int oneWayMs);
  ~DelayRelay();
  DelayRelay(const DelayRelay&) = delete;
  DelayRelay& operator=(const DelayRelay&) = delete;

  uint16_t Port() const { return port_; }
  // The port to forward to, when it is known only after construction.
  void SetTarget(uint16_t target) { target_ = target; }
  void Run();

 private:
  void Loop();

  int listen_ = -1;
  uint16_t port_ = 0;
  uint16_t target_ = 0;
  int holdMs_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zvtest
