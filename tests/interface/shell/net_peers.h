// The netplay test sets and whole sessions of a host and two clients, each
// a process of its own with the glue and the layer, for the glue's tests
// and the paced tests over a delaying link.
#pragma once

#include <cstdint>
#include <vector>

#include "core/emu.h"

namespace zvnet {

// The test sets' input bytes and what their frames made of them.
extern uint8_t inputBytes[64];
extern uint64_t machineHash;
extern int frameCalls;

// Two players of ten inputs, two shared inputs and three DIP bytes (blocks
// of 6 bytes); four players, 1 and 2 with a dial, 3 and 4 with fewer
// inputs in another order (5 bytes); one player with 51 bytes to send.
extern const EmuDriver kTwo, kFour, kWide;

struct SessionOptions {
  int dieAt = -1;      // the second client vanishes before that frame
  int stopAt = 600;    // the host stops after that many frames
  int roundTripMs = 0;  // each client's link to the host, through a delaying relay (0: direct)
  bool paced = false;  // every machine runs its frames at 60 Hz, catching up when late
  int delay = -1;      // the host's input delay set by hand (below 0: chosen from the round trips)
};

struct PeerResult {
  std::vector<uint64_t> hashes;  // the machine's state after each frame
  std::vector<uint64_t> dropped;
  int ended = -1;
  int player = 0;
  int delay = -1;      // the input delay the game ran with
  double fps = 0;      // frames a second from the first frame to the last
  int status = -1;
  // The host: the round trip, its deviation and the delay it chose.
  double roundTripMs = 0, deviationMs = 0;
  int chosen = -1;
  bool automatic = false;
};

// Runs the host and two clients with the four-player set; the results of
// the host, then of the clients.
std::vector<PeerResult> RunSession(const SessionOptions& options);

}  // namespace zvnet
