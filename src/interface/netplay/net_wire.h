// The netplay wire format: length-prefixed messages over TCP. Every message
// is a 32-bit little-endian body length, then the body: one type byte and
// the type's payload. A peer is never trusted: the reader refuses a length
// out of range before it buffers anything, and each decoder checks every
// field of its payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Raised whenever a message changes; a peer of another version is refused
// at its hello, which every version lays out alike.
inline constexpr uint8_t NetProtocolVersion = 2;
inline constexpr std::size_t NetMaxBody = 320;     // longest body of any message
inline constexpr std::size_t NetMaxNick = 32;
inline constexpr std::size_t NetMaxChat = 127;
inline constexpr std::size_t NetMaxGameName = 255;
inline constexpr std::size_t NetMaxAppName = 127;
inline constexpr std::size_t NetMaxValues = 96;    // all players' input blocks of one frame
inline constexpr int NetMaxPlayers = 8;

enum class NetMsgType : uint8_t {
  Hello = 1,  // client: version, nick, application; host: a participant's slot and nick
  Start = 2,  // host: the game begins (name, your player number, player count, delay)
  Input = 3,  // client: its block of a frame; host: every player's block of a frame
  Chat = 4,   // client: a line; host: the line with its sender's nick
  Drop = 5,   // host: a participant left the game or the host
  End = 6,    // client: leaves the game; host: the game ends (with a reason)
  Ping = 7,   // host: a timed probe, with the receiver's round trip so far
  Pong = 8,   // client: the answer to a probe
};

struct NetMessage {
  NetMsgType type = NetMsgType::End;
  std::vector<uint8_t> payload;
};

struct NetHello {
  uint8_t version = NetProtocolVersion;
  uint8_t slot = 0;  // the host's numbering of participants (0 from a client)
  std::string nick;
  std::string app;   // the application's name and version (empty from the host)
};
struct NetStart {
  uint8_t player = 1;  // 1-based
  uint8_t players = 1;
  uint8_t delay = 0;   // frames of input delay
  uint8_t blockLen = 1;  // bytes of every player's input block in this game
  uint32_t id = 0;     // the game's number, which its input messages carry
  std::string game;
};
struct NetInput {
  uint32_t game = 0;  // the id of the game the block belongs to
  uint32_t frame = 0;
  std::vector<uint8_t> values;
};
struct NetChat {
  std::string nick;  // empty from a client
  std::string text;
};
struct NetDrop {
  uint8_t slot = 0;
  uint8_t player = 0;  // 1-based player number in the game, 0 when it was in none
  uint8_t left = 0;    // 1: the participant left the host altogether
  std::string nick;
};
struct NetEnd {
  std::string reason;  // why the host ended the game or closed the connection
};
inline constexpr uint16_t NetRoundTripUnknown = 0xFFFF;
struct NetPing {
  uint32_t stamp = 0;                      // the host's, sent back in the pong
  uint16_t roundTrip = NetRoundTripUnknown;  // the receiver's mean round trip in ms
  uint8_t delay = 0;                       // the input delay the host would choose now
};
struct NetPong {
  uint32_t stamp = 0;
};

// Whole messages, length prefix included.
std::vector<uint8_t> NetEncode(const NetHello& m);
std::vector<uint8_t> NetEncode(const NetStart& m);
std::vector<uint8_t> NetEncode(const NetInput& m);
std::vector<uint8_t> NetEncode(const NetChat& m);
std::vector<uint8_t> NetEncode(const NetDrop& m);
std::vector<uint8_t> NetEncode(const NetEnd& m);
std::vector<uint8_t> NetEncode(const NetPing& m);
std::vector<uint8_t> NetEncode(const NetPong& m);

// Each decoder returns false, with the reason in why, for a payload that
// does not hold exactly what its type allows.
bool NetDecode(const NetMessage& msg, NetHello* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetStart* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetInput* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetChat* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetDrop* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetEnd* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetPing* out, std::string* why);
bool NetDecode(const NetMessage& msg, NetPong* out, std::string* why);
// The protocol version a hello states (0 when the message holds none): told
// apart from the rest of a hello so that a peer of another version hears
// why it is refused.
uint8_t NetHelloVersion(const NetMessage& msg);

// Cuts the byte stream of one connection into messages.
class NetReader {
 public:
  // Appends received bytes. False once the stream is broken (a length out of
  // range or an unknown type); why then says what was wrong and nothing more
  // is read.
  bool Feed(const uint8_t* data, std::size_t len, std::string* why);
  // Takes the next whole message; false when none is complete.
  bool Next(NetMessage* out);
  // Bytes of a message begun but not complete.
  bool Partial() const { return !buffer_.empty(); }

 private:
  std::vector<uint8_t> buffer_;
  std::vector<NetMessage> ready_;
  std::size_t readyPos_ = 0;
  bool broken_ = false;
};
