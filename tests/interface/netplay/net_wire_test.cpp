/*
 * Checks the netplay wire format from struct to bytes and back. NetEncode turns a struct into
 * bytes, a NetReader cuts the byte stream into NetMessage values, and NetDecode turns one of those
 * into a struct or refuses it with a reason. On the wire a message is a four-byte length, low byte
 * first, then a type byte and the payload. The tests go from whole messages to payloads outside
 * their limits, broken framing, streams cut at odd places and random damage.
 */
#include "interface/netplay/net_wire.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/output_hash.h"

namespace {

// The bytes must hold exactly one message, so the second Next has to fail. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the caller
// still gets a message to decode.
NetMessage Parse(const std::vector<uint8_t>& bytes) {
  NetReader r;
  std::string why;
  EXPECT_TRUE(r.Feed(bytes.data(), bytes.size(), &why)) << why;
  NetMessage m;
  EXPECT_TRUE(r.Next(&m));
  EXPECT_FALSE(r.Next(&m));
  return m;
}

// A message of the given type with a hand-made payload.
std::vector<uint8_t> Raw(NetMsgType type, const std::vector<uint8_t>& payload) {
  // The length counts the type byte too: a payload of 4 bytes gives 5, sent as 05 00 00 00 before
  // the type.
  const auto len = static_cast<uint32_t>(payload.size() + 1);
  std::vector<uint8_t> out = {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len >> 16),
                              static_cast<uint8_t>(len >> 24), static_cast<uint8_t>(type)};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

TEST(NetWire, EveryMessageComesBackAsSent) {
  NetHello h{NetProtocolVersion, 3, "ann", "Zorvane v2.94.0"};
  NetHello h2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(h)), &h2, nullptr));
  EXPECT_EQ(h2.slot, 3);
  EXPECT_EQ(h2.nick, "ann");
  EXPECT_EQ(h2.app, "Zorvane v2.94.0");

  // The small numbers all differ, so a decoder that mixed up two of these fields would fail the
  // comparison.
  NetStart s{2, 3, 4, 17, 0xCAFE0001, "Street Fighter II"}, s2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(s)), &s2, nullptr));
  EXPECT_EQ(std::tie(s2.player, s2.players, s2.delay, s2.blockLen, s2.id, s2.game),
            std::tie(s.player, s.players, s.delay, s.blockLen, s.id, s.game));

  // 96 bytes is the longest block accepted, as the table below refuses 97. The frame number has
  // four different bytes, so a wrong byte order shows.
  NetInput in{0xCAFE0001, 0x12345678, std::vector<uint8_t>(96, 0xA5)}, in2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(in)), &in2, nullptr));
  EXPECT_EQ(in2.game, in.game);
  EXPECT_EQ(in2.frame, in.frame);
  EXPECT_EQ(in2.values, in.values);

  // 127 bytes of text must pass uncut; 128 are refused by the decoder.
  NetChat c{"bob", std::string(127, 'x')}, c2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(c)), &c2, nullptr));
  EXPECT_EQ(c2.nick, "bob");
  EXPECT_EQ(c2.text, c.text);

  NetDrop d{5, 2, 1, "eve"}, d2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(d)), &d2, nullptr));
  EXPECT_EQ(std::tie(d2.slot, d2.player, d2.left, d2.nick), std::tie(d.slot, d.player, d.left, d.nick));

  NetEnd e{"bye"}, e2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(e)), &e2, nullptr));
  EXPECT_EQ(e2.reason, "bye");

  NetPing p{0x01020304, 52, 3}, p2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(p)), &p2, nullptr));
  EXPECT_EQ(std::tie(p2.stamp, p2.roundTrip, p2.delay), std::tie(p.stamp, p.roundTrip, p.delay));
  NetPong q{0x01020304}, q2;
  ASSERT_TRUE(NetDecode(Parse(NetEncode(q)), &q2, nullptr));
  EXPECT_EQ(q2.stamp, q.stamp);

  // The sender cuts what does not fit: a 200-byte chat line goes out as 127.
  NetChat longLine{"", std::string(200, 'y')}, cut;
  // The cut has to happen in NetEncode, because NetDecode refuses an overlong text outright
  // instead of shortening it.
  ASSERT_TRUE(NetDecode(Parse(NetEncode(longLine)), &cut, nullptr));
  EXPECT_EQ(cut.text.size(), NetMaxChat);
}

// Every row is a correctly framed message, so Parse succeeds and the refusal has to come from
// NetDecode.
TEST(NetWire, PayloadsOutsideTheirLimitsAreRefused) {
  struct Case {
    const char* what;
    NetMsgType type;
    std::vector<uint8_t> payload;
  };
  // The round brackets matter: they pick the vector constructor that takes a count and a value,
  // where braces would make a vector of two bytes.
  auto text = [](std::size_t n, char c) { return std::vector<uint8_t>(n, static_cast<uint8_t>(c)); };
  auto join = [](std::vector<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Names carry a length byte, while input bytes and chat text run to the end of the message. So
  // {2, 0, 1}, 'a', {0} is version 2, participant 0, a nick of one byte and an empty app name. The
  // version is written out here: if NetProtocolVersion changes, the 2 in the Hello rows must
  // follow, or they are refused for their version and no longer test their own limit.
  const Case cases[] = {
      {"hello of another version", NetMsgType::Hello, join({{9, 0, 1}, text(1, 'a'), {0}})},
      {"hello of the first version", NetMsgType::Hello, join({{1, 0, 1}, text(1, 'a'), {0}})},
      {"hello without a nick", NetMsgType::Hello, {2, 0, 0, 0}},
      {"nick of 33 bytes", NetMsgType::Hello, join({{2, 0, 33}, text(33, 'a'), {0}})},
      {"nick longer than the message", NetMsgType::Hello, {2, 0, 20, 'a'}},
      {"participant 8", NetMsgType::Hello, join({{2, 8, 1}, text(1, 'a'), {0}})},
      {"bytes after a hello", NetMsgType::Hello, join({{2, 0, 1}, text(1, 'a'), {0, 7}})},
      {"player 0", NetMsgType::Start, join({{0, 2, 0, 6, 1, 0, 0, 0, 1}, text(1, 'g')})},
      {"player above the count", NetMsgType::Start, join({{3, 2, 0, 6, 1, 0, 0, 0, 1}, text(1, 'g')})},
      {"nine players", NetMsgType::Start, join({{1, 9, 0, 6, 1, 0, 0, 0, 1}, text(1, 'g')})},
      {"start without a game", NetMsgType::Start, {1, 1, 0, 6, 1, 0, 0, 0, 0}},
      {"blocks of no bytes", NetMsgType::Start, join({{1, 1, 0, 0, 1, 0, 0, 0, 1}, text(1, 'g')})},
      {"blocks of 97 bytes", NetMsgType::Start, join({{1, 1, 0, 97, 1, 0, 0, 0, 1}, text(1, 'g')})},
      {"a start of the first version", NetMsgType::Start, join({{1, 1, 0, 1}, text(1, 'g')})},
      {"input without bytes", NetMsgType::Input, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"input of 97 bytes", NetMsgType::Input, join({{1, 0, 0, 0, 0, 0, 0, 0}, text(97, 1)})},
      {"input cut in its frame number", NetMsgType::Input, {1, 0, 0, 0, 0, 0}},
      {"ping cut short", NetMsgType::Ping, {1, 0, 0, 0, 52, 0}},
      {"bytes after a ping", NetMsgType::Ping, {1, 0, 0, 0, 52, 0, 3, 0}},
      {"pong cut short", NetMsgType::Pong, {1, 0, 0}},
      {"chat of 128 bytes", NetMsgType::Chat, join({{0}, text(128, 'c')})},
      {"chat nick past the end", NetMsgType::Chat, {5, 'a'}},
      {"drop of participant 9", NetMsgType::Drop, {9, 0, 0, 0}},
      {"drop flag 2", NetMsgType::Drop, {1, 0, 2, 0}},
      {"end reason of 128 bytes", NetMsgType::End, text(128, 'r')},
  };
  for (const Case& c : cases) {
    const NetMessage m = Parse(Raw(c.type, c.payload));
    std::string why;
    // Starts as true so that a row whose type has no case below fails the test instead of passing
    // unnoticed.
    bool ok = true;
    switch (c.type) {
      case NetMsgType::Hello: { NetHello v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Start: { NetStart v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Input: { NetInput v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Chat: { NetChat v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Drop: { NetDrop v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::End: { NetEnd v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Ping: { NetPing v; ok = NetDecode(m, &v, &why); break; }
      case NetMsgType::Pong: { NetPong v; ok = NetDecode(m, &v, &why); break; }
    }
    EXPECT_FALSE(ok) << c.what;
    // A refusal must also say why; the string is new for each row, so an earlier reason cannot
    // stand in.
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // A message decoded as another type is refused too.
  NetStart s;
  // This also takes the refusing path with no place to put the reason.
  EXPECT_FALSE(NetDecode(Parse(NetEncode(NetEnd{})), &s, nullptr));
}

// The first three rows hold only the length, so Feed has to judge it without waiting for a body.
// 0x41, 0x01 reads as 0x0141, which is 321.
TEST(NetWire, ReaderRefusesBadLengthsAndTypesBeforeBuffering) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, "a message length of 0 bytes"},
      {{0x41, 0x01, 0, 0}, "a message length of 321 bytes"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "a message length of 4294967295 bytes"},
      {{1, 0, 0, 0, 0}, "a message of unknown type 0"},
      {{3, 0, 0, 0, 9, 1, 2}, "a message of unknown type 9"},
  };
  for (const Case& c : cases) {
    NetReader r;
    std::string why;
    EXPECT_FALSE(r.Feed(c.bytes.data(), c.bytes.size(), &why));
    EXPECT_EQ(why, c.why);
    // Nothing more is read from a broken stream.
    const auto good = NetEncode(NetEnd{});
    // These bytes are valid on their own, so only the reader's memory of the earlier error can
    // make it refuse them.
    EXPECT_FALSE(r.Feed(good.data(), good.size(), &why));
    NetMessage m;
    EXPECT_FALSE(r.Next(&m));
  }
  // Whole messages before the bad length still come out.
  std::vector<uint8_t> stream = NetEncode(NetChat{"", "hi"});
  stream.insert(stream.end(), {0xFF, 0xFF, 0, 0});
  NetReader r;
  std::string why;
  // Feed reports failure although a complete chat message came first. A caller that wants such
  // messages must go on calling Next after a failed Feed.
  EXPECT_FALSE(r.Feed(stream.data(), stream.size(), &why));
  NetMessage m;
  ASSERT_TRUE(r.Next(&m));
  EXPECT_EQ(m.type, NetMsgType::Chat);
}

TEST(NetWire, MessagesSplitAnywhereAreReassembled) {
  std::vector<uint8_t> stream;
  for (uint32_t f = 0; f < 20; ++f) {
    // The blocks grow from 1 to 7 bytes and start over, so message ends do not keep in step with
    // the chunk sizes below. Frame 9 carries 3 bytes and takes 16 on the wire: 4 of length, 1 of
    // type, 8 of game and frame, 3 of input.
    const auto m = NetEncode(NetInput{3, f, std::vector<uint8_t>(f % 7 + 1, static_cast<uint8_t>(f))});
    stream.insert(stream.end(), m.begin(), m.end());
  }
  // Chunks of 1 byte split every length field, while one of 64 bytes holds several messages, the
  // longest being 20 bytes.
  for (std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{64}}) {
    NetReader r;
    uint32_t next = 0;
    for (std::size_t pos = 0; pos < stream.size(); pos += step) {
      std::string why;
      ASSERT_TRUE(r.Feed(stream.data() + pos, std::min(step, stream.size() - pos), &why)) << why;
      NetMessage m;
      // One Feed may complete no message, one or several, so Next is called until it has none. The
      // counter lives across chunks and thus catches a lost, repeated or reordered message.
      while (r.Next(&m)) {
        NetInput in;
        ASSERT_TRUE(NetDecode(m, &in, nullptr));
        EXPECT_EQ(in.frame, next);
        EXPECT_EQ(in.values.size(), next % 7 + 1);
        ++next;
      }
    }
    EXPECT_EQ(next, 20u) << "step " << step;
    // Once the last message is out, no bytes of an unfinished one may be left.
    EXPECT_FALSE(r.Partial());
  }
}

// Random damage to a valid stream: the reader and every decoder either take
// a message or refuse it; none reads past what it was given (ASan watches).
TEST(NetWire, DamagedStreamsNeverBreakTheReader) {
  std::vector<uint8_t> base;
  for (const auto& m : {NetEncode(NetHello{NetProtocolVersion, 0, "ann", "app"}),
                        NetEncode(NetStart{1, 2, 2, 3, 1, "game"}), NetEncode(NetInput{1, 7, {1, 2, 3}}),
                        NetEncode(NetChat{"x", "hello"}), NetEncode(NetDrop{1, 2, 0, "bob"}), NetEncode(NetEnd{"r"}),
                        NetEncode(NetPing{5, 40, 3}), NetEncode(NetPong{5})}) {
    base.insert(base.end(), m.begin(), m.end());
  }
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  zvtest::Lcg rng{12345};
  int refused = 0, taken = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> s = base;
    const int changes = 1 + static_cast<int>(rng.Below(4));
    for (int i = 0; i < changes; ++i) {
      // Overwrites, removes or inserts one byte. The size is read again for each change, since the
      // last two alter it.
      switch (rng.Below(3)) {
        case 0: s[rng.Below(static_cast<uint32_t>(s.size()))] = static_cast<uint8_t>(rng.Next()); break;
        case 1: s.erase(s.begin() + rng.Below(static_cast<uint32_t>(s.size()))); break;
        default: s.insert(s.begin() + rng.Below(static_cast<uint32_t>(s.size())), static_cast<uint8_t>(rng.Next()));
      }
    }
    NetReader r;
    std::string why;
    // The result is ignored on purpose: either answer is fine here, and messages ahead of the
    // damage still have to be drained.
    r.Feed(s.data(), s.size(), &why);
    NetMessage m;
    while (r.Next(&m)) {
      std::string w;
      NetHello a; NetStart b; NetInput c; NetChat d; NetDrop e; NetEnd f; NetPing g; NetPong h;
      // The decoders are tried in turn up to the first that accepts, so a message counts as
      // refused only when all eight turn it down.
      const bool ok = NetDecode(m, &a, &w) || NetDecode(m, &b, &w) || NetDecode(m, &c, &w) ||
                      NetDecode(m, &d, &w) || NetDecode(m, &e, &w) || NetDecode(m, &f, &w) ||
                      NetDecode(m, &g, &w) || NetDecode(m, &h, &w);
      (ok ? taken : refused)++;
      EXPECT_LE(m.payload.size(), NetMaxBody);
    }
  }
  // Both outcomes must occur over the rounds; otherwise the damage was too weak or too heavy to
  // exercise both paths.
  EXPECT_GT(refused, 0);
  EXPECT_GT(taken, 0);
}

}  // namespace
