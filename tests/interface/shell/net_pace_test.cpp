// Netplay over a distant link: a host and two clients, each a process of its
// own, the clients reaching the host through a relay that holds every byte
// for half the round trip each way. The host measures the round trips in the
// lobby and chooses the input delay from them; 600 frames paced at 60 Hz
// must then run at full speed on every machine, every frame alike on all.
#include <gtest/gtest.h>

#include "interface/netplay/net_session.h"
#include "net_peers.h"
#include "support/test_drivers.h"

namespace {

class NetPace : public ::testing::TestWithParam<int> {
 protected:
  NetPace() : drivers_({&zvnet::kTwo, &zvnet::kFour}) {}
  zvtest::DriverListScope drivers_;
};

TEST_P(NetPace, TheChosenDelayKeepsEveryMachineAtFullSpeedAndInStep) {
  const int roundTrip = GetParam();
  const auto results = zvnet::RunSession({.roundTripMs = roundTrip, .paced = true});
  const zvnet::PeerResult& host = results[0];
  // The choice follows the rule for the round trip measured, which is the
  // link's own and a little more.
  EXPECT_TRUE(host.automatic);
  EXPECT_GE(host.roundTripMs, roundTrip);
  EXPECT_LT(host.roundTripMs, roundTrip + 15);
  EXPECT_EQ(host.chosen, NetChooseDelay(host.roundTripMs, host.deviationMs));
  EXPECT_GE(host.chosen, NetChooseDelay(roundTrip, 0));
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    const zvnet::PeerResult& r = results[i];
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.ended, 0);
    EXPECT_EQ(r.delay, host.chosen);
    EXPECT_EQ(r.hashes.size(), 600u);
    EXPECT_GE(r.fps, 59.0);
    std::printf("round trip %d ms (measured %.1f, deviation %.1f), delay %d: machine %zu at %.2f frames a second\n",
                roundTrip, host.roundTripMs, host.deviationMs, host.chosen, i, r.fps);
  }
  EXPECT_EQ(results[0].hashes, results[1].hashes);
  EXPECT_EQ(results[0].hashes, results[2].hashes);
}

INSTANTIATE_TEST_SUITE_P(RoundTrips, NetPace, ::testing::Values(50, 100, 200),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

}  // namespace
