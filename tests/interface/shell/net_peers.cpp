#include "net_peers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "interface/media/media_shell.h"
#include "interface/netplay/net_layer.h"
#include "interface/netplay/net_session.h"
#include "interface/shell/net_glue.h"
#include "support/delay_relay.h"
#include "support/output_hash.h"

namespace zvnet {

uint8_t inputBytes[64];
uint64_t machineHash = 0;
int frameCalls = 0;

namespace {

struct InputRow {
  const char* info;
  uint8_t type;
};

// Two players of ten inputs, two shared inputs, three DIP bytes.
constexpr InputRow kTwoPlayers[] = {
    {"p1 coin", 0}, {"p1 start", 0}, {"p1 up", 0}, {"p1 down", 0}, {"p1 left", 0}, {"p1 right", 0},
    {"p1 fire 1", 0}, {"p1 fire 2", 0}, {"p1 fire 3", 0}, {"p1 fire 4", 0},
    {"p2 coin", 0}, {"p2 start", 0}, {"p2 up", 0}, {"p2 down", 0}, {"p2 left", 0}, {"p2 right", 0},
    {"p2 fire 1", 0}, {"p2 fire 2", 0}, {"p2 fire 3", 0}, {"p2 fire 4", 0},
    {"reset", 0}, {"service", 0}, {"dip a", 2}, {"dip b", 2}, {"dip c", 2},
};
// Four players: 1 and 2 with a dial, 3 and 4 with fewer inputs in another order.
constexpr InputRow kFourPlayers[] = {
    {"p1 coin", 0}, {"p1 start", 0}, {"p1 up", 0}, {"p1 down", 0}, {"p1 fire 1", 0}, {"p1 fire 2", 0},
    {"p1 fire 3", 0}, {"p1 dial", 1},
    {"p2 coin", 0}, {"p2 start", 0}, {"p2 up", 0}, {"p2 down", 0}, {"p2 fire 1", 0}, {"p2 fire 2", 0},
    {"p2 fire 3", 0}, {"p2 dial", 1},
    {"p3 coin", 0}, {"p3 start", 0}, {"p3 fire 1", 0}, {"p3 up", 0}, {"p3 down", 0},
    {"p4 coin", 0}, {"p4 start", 0}, {"p4 fire 1", 0}, {"p4 up", 0}, {"p4 down", 0},
    {"service", 0}, {"dip", 2},
};
// One player with too much to send for two: 9 bits (2 bytes), 8 dials, 40 DIP bytes, 1.
InputRow kWideRows[49];
const bool kWideFilled = [] {
  kWideRows[0] = {"p1 fire", 0};
  for (int i = 1; i <= 8; ++i) kWideRows[i] = {"p1 dial", 1};
  for (int i = 9; i < 49; ++i) kWideRows[i] = {"dip", 2};
  return true;
}();

template <const InputRow* Rows, std::size_t N>
int Inputs(EmuInputInfo* out, unsigned index) {
  if (index >= N) return 1;
  if (out) *out = {Rows[index].info, Rows[index].type, &inputBytes[index], Rows[index].info};
  return 0;
}

int Init() {
  std::memset(inputBytes, 0, sizeof(inputBytes));
  machineHash = 0xCBF29CE484222325ull;
  frameCalls = 0;
  return 0;
}
int Exit() { return 0; }
// The machine: every frame folds all its input bytes into its state.
int Frame() {
  for (uint8_t b : inputBytes) machineHash = (machineHash ^ b) * 0x100000001B3ull;
  ++frameCalls;
  return 0;
}

EmuDriver Driver(const char* shortName, const char* fullName, int (*inputs)(EmuInputInfo*, unsigned), int players) {
  return EmuDriver{shortName, fullName, nullptr, "Maker", "CPS1", "1991", nullptr, nullptr, EmuFlagWorking,
                   players, 0, nullptr, nullptr, nullptr, inputs, nullptr, Init, Exit, Frame, nullptr, nullptr,
                   nullptr, 320, 224, 4, 3};
}

}  // namespace

const EmuDriver kTwo = Driver("nettwo", "Net Two Players", Inputs<kTwoPlayers, std::size(kTwoPlayers)>, 2);
const EmuDriver kFour = Driver("netfour", "Net Four Players", Inputs<kFourPlayers, std::size(kFourPlayers)>, 4);
const EmuDriver kWide = Driver("netwide", "Net Wide Inputs", Inputs<kWideRows, std::size(kWideRows)>, 2);


namespace {

// What a peer tells the test, one record at a time through a pipe.
struct Record {
  uint32_t frame;  // or one of the marks below
  uint64_t value;
};
constexpr uint32_t kMarkDropped = 0xFFFFFFF0;  // value: the player reported dropped
constexpr uint32_t kMarkEnded = 0xFFFFFFF1;    // value: 1 when the session's end stopped the frames
constexpr uint32_t kMarkPlayer = 0xFFFFFFF2;   // value: this machine's player number
constexpr uint32_t kMarkDelay = 0xFFFFFFF3;    // value: the game's input delay
constexpr uint32_t kMarkFps = 0xFFFFFFF4;      // value: frames a second (a double's bits)
constexpr uint32_t kMarkRoundTrip = 0xFFFFFFF5;  // the host: the round trip chosen from (bits)
constexpr uint32_t kMarkDeviation = 0xFFFFFFF6;  // the host: its deviation (bits)
constexpr uint32_t kMarkChosen = 0xFFFFFFF7;     // the host: its delay, plus 256 when automatic

constexpr int kPeerRoundTripSamples = 6;  // pings the host waits for before it starts

int childOut = -1;
int childDieAt = -1;  // this peer vanishes before that frame
int childStopAt = 600;
bool childPaced = false;

void Put(uint32_t frame, uint64_t value) {
  const Record r{frame, value};
  [[maybe_unused]] const ssize_t n = write(childOut, &r, sizeof(r));
}

int PeerGame(const char*, int player, int players) {
  using Clock = std::chrono::steady_clock;
  nEmuActiveDriver = 1;
  EmuDrvInit();
  NetFindInputRanges();
  bNetplay = 1;
  nNetPlayers = players;
  Put(kMarkPlayer, static_cast<uint64_t>(player));
  Put(kMarkDelay, static_cast<uint64_t>(NetLibGameDelay()));
  zvtest::Lcg rng{static_cast<uint32_t>(player * 7919)};
  bool ended = false;
  const auto period = std::chrono::nanoseconds(1000000000 / 60);
  Clock::time_point first{}, last{};
  for (int f = 0; f < childStopAt; ++f) {
    if (f == childDieAt) _exit(0);
    // At 60 Hz from the first frame on; a late frame is made up for by the
    // next ones, as the program's pacing does.
    if (childPaced && f > 0) std::this_thread::sleep_until(first + f * period);
    // This machine's player-1 controls and its own DIP setting.
    for (int i = 0; i < 8; ++i) inputBytes[i] = rng.Below(4) == 0;
    inputBytes[7] = static_cast<uint8_t>(rng.Next());
    inputBytes[26] = rng.Below(50) == 0;
    inputBytes[27] = static_cast<uint8_t>(0xF0 | player);
    if (NetExchangeInputs() != 0) {
      ended = true;
      break;
    }
    EmuDrvFrame();
    Put(static_cast<uint32_t>(f), machineHash);
    last = Clock::now();
    if (f == 0) first = last;
  }
  const double seconds = std::chrono::duration<double>(last - first).count();
  Put(kMarkFps, std::bit_cast<uint64_t>(seconds > 0 ? (frameCalls - 1) / seconds : 0.0));
  Put(kMarkEnded, ended);
  EmuDrvExit();
  bNetplay = 0;
  return 0;
}

void PeerDropped(const char*, int player) { Put(kMarkDropped, static_cast<uint64_t>(player)); }

bool Measured() {
  const auto trips = NetLibRoundTrips();
  if (trips.size() < 3) return false;
  for (const auto& t : trips) {
    if (t.samples < kPeerRoundTripSamples) return false;
  }
  return true;
}

// Runs one peer until its game is over; never returns.
[[noreturn]] void RunPeer(int role, uint16_t port, int portOut, const SessionOptions& o) {
  nNetTimeoutMs = 5000;
  NetLibInit();
  const char list[] = "* Chat only\0Net Four Players\0";
  const NetLibInfo info{"Zorvane test", list, PeerGame, nullptr, PeerDropped, nullptr};
  NetLibSetInfos(&info);
  std::string err;
  const std::string nick = "peer" + std::to_string(role);
  const int failed = role == 0 ? NetLibHost(0, nick.c_str(), &err) : NetLibJoin("127.0.0.1", port, nick.c_str(), &err);
  if (failed) _exit(2);
  if (role == 0) {
    const uint16_t bound = NetLibPort();
    [[maybe_unused]] const ssize_t n = write(portOut, &bound, sizeof(bound));
    const uint32_t start = NetNowMs();
    while (NetLibPlayers().size() < 3 || (o.delay < 0 && !Measured())) {
      if (NetNowMs() - start > 15000) _exit(3);
      NetLibPoll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    nNetInputDelay = o.delay;
    NetLibStartGame("Net Four Players", NetGameBlockLength("Net Four Players"));
    // The host's session thread chooses when it starts the game.
    while (NetLibLastChoice().delay < 0) {
      if (NetNowMs() - start > 20000) _exit(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const NetDelayChoice c = NetLibLastChoice();
    Put(kMarkRoundTrip, std::bit_cast<uint64_t>(c.roundTripMs));
    Put(kMarkDeviation, std::bit_cast<uint64_t>(c.deviationMs));
    Put(kMarkChosen, static_cast<uint64_t>(c.delay + (c.automatic ? 256 : 0)));
  }
  const uint32_t start = NetNowMs();
  while (frameCalls == 0 || NetLibInGame()) {
    if (NetNowMs() - start > 40000) _exit(4);
    NetLibPoll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  NetLibShutdown();
  _exit(0);
}

double Double(uint64_t bits) { return std::bit_cast<double>(bits); }

}  // namespace

std::vector<PeerResult> RunSession(const SessionOptions& o) {
  // The clients' links, made before any peer so that their ports go with
  // the fork; their threads start once every peer is forked.
  std::vector<std::unique_ptr<zvtest::DelayRelay>> links;
  if (o.roundTripMs > 0) {
    for (int i = 0; i < 2; ++i) links.push_back(std::make_unique<zvtest::DelayRelay>(0, o.roundTripMs / 2));
  }
  int outs[3][2], portPipe[2];
  EXPECT_EQ(pipe(portPipe), 0);
  pid_t pids[3];
  uint16_t port = 0;
  for (int role = 0; role < 3; ++role) {
    EXPECT_EQ(pipe(outs[role]), 0);
    const uint16_t to = role == 0 || links.empty() ? port : links[static_cast<std::size_t>(role - 1)]->Port();
    pids[role] = fork();
    if (pids[role] == 0) {
      close(outs[role][0]);
      childOut = outs[role][1];
      childDieAt = role == 2 ? o.dieAt : -1;
      childStopAt = role == 0 ? o.stopAt : 600;
      childPaced = o.paced;
      RunPeer(role, to, portPipe[1], o);
    }
    close(outs[role][1]);
    if (role == 0) {
      EXPECT_EQ(read(portPipe[0], &port, sizeof(port)), static_cast<ssize_t>(sizeof(port)));
      for (auto& l : links) l->SetTarget(port);
    }
  }
  close(portPipe[0]);
  close(portPipe[1]);
  for (auto& l : links) l->Run();
  std::vector<PeerResult> results(3);
  for (int role = 0; role < 3; ++role) {
    PeerResult& res = results[static_cast<std::size_t>(role)];
    Record r;
    while (read(outs[role][0], &r, sizeof(r)) == static_cast<ssize_t>(sizeof(r))) {
      switch (r.frame) {
        case kMarkDropped: res.dropped.push_back(r.value); break;
        case kMarkPlayer: res.player = static_cast<int>(r.value); break;
        case kMarkEnded: res.ended = static_cast<int>(r.value); break;
        case kMarkDelay: res.delay = static_cast<int>(r.value); break;
        case kMarkFps: res.fps = Double(r.value); break;
        case kMarkRoundTrip: res.roundTripMs = Double(r.value); break;
        case kMarkDeviation: res.deviationMs = Double(r.value); break;
        case kMarkChosen:
          res.chosen = static_cast<int>(r.value & 255);
          res.automatic = r.value >= 256;
          break;
        default:
          EXPECT_EQ(r.frame, res.hashes.size());
          res.hashes.push_back(r.value);
      }
    }
    close(outs[role][0]);
    int status = 0;
    waitpid(pids[role], &status, 0);
    res.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return results;
}

}  // namespace zvnet
