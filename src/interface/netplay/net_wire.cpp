/*
 * Turns message structs into length-prefixed bytes and back. A NetEncode overload puts its fields
 * in order through a Writer. On the receiving side NetReader gathers stream bytes and cuts them
 * into NetMessage values, and a NetDecode overload walks the payload with a Reader, where one
 * failure makes the later reads yield zeros or empty values. The encoder and decoder of a type
 * must therefore agree on field order and limits. Decoders fill out as they go, so its contents
 * count only when they return true.
 */
#include "interface/netplay/net_wire.h"

#include <algorithm>

namespace {

// Builds one message in a single buffer whose first four bytes are held back for the length. Done
// moves the buffer away, so a Writer serves for one message.
class Writer {
 public:
  explicit Writer(NetMsgType type) : out_(4, 0) { out_.push_back(static_cast<uint8_t>(type)); }
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  // Shifting gives little-endian order on any machine: 0x01020304 is stored as 04 03 02 01.
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // A text of at most max bytes (longer ones are cut), with its length byte.
  void Text(const std::string& s, std::size_t max) {
    // The limits passed in are at most 255, so n fits the single length byte.
    const std::size_t n = std::min(s.size(), max);
    U8(static_cast<uint8_t>(n));
    Raw(s.data(), n);
  }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  std::vector<uint8_t> Done() {
    // The length counts the type byte but not the prefix: a pong has a body of 1 + 4 = 5 bytes and
    // takes 9 on the wire.
    const auto len = static_cast<uint32_t>(out_.size() - 4);
    for (int i = 0; i < 4; ++i) out_[i] = static_cast<uint8_t>(len >> (8 * i));
    return std::move(out_);
  }

 private:
  std::vector<uint8_t> out_;
};

// Reads fields in order and remembers failure in ok_, so a decoder can read them all and test once
// at the end. It keeps a reference to the payload, so the message must outlive it.
class Reader {
 public:
  Reader(const NetMessage& msg, NetMsgType want, std::string* why)
      : p_(msg.payload), why_(why), ok_(msg.type == want) {
    if (!ok_) Fail("a message of another type");
  }
  bool Ok() const { return ok_; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return p_[pos_++];
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    const auto v = static_cast<uint16_t>(p_[pos_] | p_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::string Text(std::size_t min, std::size_t max, const char* what) {
    // The length byte comes from the peer, so it is held against the field's limits here and
    // against the bytes really left below.
    const std::size_t n = U8();
    if (!ok_) return {};
    if (n < min || n > max) {
      Fail(std::string("a ") + what + " of a wrong length");
      return {};
    }
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(p_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  // What is left of the payload, which must be min to max bytes long.
  std::vector<uint8_t> Rest(std::size_t min, std::size_t max, const char* what) {
    const std::size_t n = p_.size() - std::min(pos_, p_.size());
    if (!ok_) return {};
    if (n < min || n > max) {
      Fail(std::string("a ") + what + " of a wrong length");
      return {};
    }
    std::vector<uint8_t> v(p_.begin() + static_cast<std::ptrdiff_t>(pos_), p_.end());
    pos_ = p_.size();
    return v;
  }
  // Closes a decoder: it catches surplus bytes and also reports the failure of any earlier read.
  bool End() {
    if (ok_ && pos_ != p_.size()) Fail("bytes after the end of a message");
    return ok_;
  }
  void Fail(const std::string& why) {
    // After a failure a reason already written stays, so the first cause is not covered by a later
    // one.
    if (ok_ || why_->empty()) *why_ = why;
    ok_ = false;
  }

 private:
  bool Need(std::size_t n) {
    if (!ok_) return false;
    // pos_ moves only after this check and so never passes the size, which keeps the subtraction
    // from wrapping.
    if (p_.size() - pos_ < n) {
      Fail("a message cut short");
      return false;
    }
    return true;
  }
  const std::vector<uint8_t>& p_;
  std::size_t pos_ = 0;
  std::string* why_;
  bool ok_;
};

std::string Scratch;

// Gives a caller's null why a place to write to, so the code that reports failures needs no null
// test.
std::string* Why(std::string* why) { return why ? why : &Scratch; }

}  // namespace

std::vector<uint8_t> NetEncode(const NetHello& m) {
  Writer w(NetMsgType::Hello);
  w.U8(m.version);
  w.U8(m.slot);
  w.Text(m.nick, NetMaxNick);
  w.Text(m.app, NetMaxAppName);
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetStart& m) {
  Writer w(NetMsgType::Start);
  w.U8(m.player);
  w.U8(m.players);
  w.U8(m.delay);
  w.U8(m.blockLen);
  w.U32(m.id);
  w.Text(m.game, NetMaxGameName);
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetInput& m) {
  Writer w(NetMsgType::Input);
  w.U32(m.game);
  w.U32(m.frame);
  // No length is sent for the values: they run to the end of the body and so must stay the last
  // field. Anything past NetMaxValues is cut silently.
  w.Raw(m.values.data(), std::min(m.values.size(), NetMaxValues));
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetChat& m) {
  Writer w(NetMsgType::Chat);
  w.Text(m.nick, NetMaxNick);
  w.Raw(m.text.data(), std::min(m.text.size(), NetMaxChat));
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetDrop& m) {
  Writer w(NetMsgType::Drop);
  w.U8(m.slot);
  w.U8(m.player);
  w.U8(m.left);
  w.Text(m.nick, NetMaxNick);
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetEnd& m) {
  Writer w(NetMsgType::End);
  w.Raw(m.reason.data(), std::min(m.reason.size(), NetMaxChat));
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetPing& m) {
  Writer w(NetMsgType::Ping);
  w.U32(m.stamp);
  w.U16(m.roundTrip);
  w.U8(m.delay);
  return w.Done();
}

std::vector<uint8_t> NetEncode(const NetPong& m) {
  Writer w(NetMsgType::Pong);
  w.U32(m.stamp);
  return w.Done();
}

// Looks at the first payload byte alone, so it also works on a hello whose other fields would not
// decode.
uint8_t NetHelloVersion(const NetMessage& msg) {
  return msg.type == NetMsgType::Hello && !msg.payload.empty() ? msg.payload[0] : 0;
}

bool NetDecode(const NetMessage& msg, NetHello* out, std::string* why) {
  Reader r(msg, NetMsgType::Hello, Why(why));
  out->version = r.U8();
  out->slot = r.U8();
  out->nick = r.Text(1, NetMaxNick, "nick");
  out->app = r.Text(0, NetMaxAppName, "application name");
  // The Ok tests keep value checks away from fields that were not read, where zeros stand in for
  // real data.
  if (r.Ok() && out->version != NetProtocolVersion) r.Fail("another protocol version");
  if (r.Ok() && out->slot >= NetMaxPlayers) r.Fail("a participant number out of range");
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetStart* out, std::string* why) {
  Reader r(msg, NetMsgType::Start, Why(why));
  out->player = r.U8();
  out->players = r.U8();
  out->delay = r.U8();
  out->blockLen = r.U8();
  out->id = r.U32();
  out->game = r.Text(1, NetMaxGameName, "game name");
  // Players count from 1, so player 2 of 2 passes while player 0 or player 3 of 2 is refused.
  if (r.Ok() && (out->players < 1 || out->players > NetMaxPlayers || out->player < 1 ||
                 out->player > out->players)) {
    r.Fail("a player number out of range");
  }
  if (r.Ok() && (out->blockLen < 1 || out->blockLen > NetMaxValues)) r.Fail("an input block length out of range");
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetInput* out, std::string* why) {
  Reader r(msg, NetMsgType::Input, Why(why));
  out->game = r.U32();
  out->frame = r.U32();
  out->values = r.Rest(1, NetMaxValues, "input block");
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetChat* out, std::string* why) {
  Reader r(msg, NetMsgType::Chat, Why(why));
  out->nick = r.Text(0, NetMaxNick, "nick");
  const auto text = r.Rest(0, NetMaxChat, "chat line");
  out->text.assign(text.begin(), text.end());
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetDrop* out, std::string* why) {
  Reader r(msg, NetMsgType::Drop, Why(why));
  out->slot = r.U8();
  out->player = r.U8();
  out->left = r.U8();
  out->nick = r.Text(0, NetMaxNick, "nick");
  // Slots run from 0 to 7, but player may be 0 to 8, since 0 stands for someone who was in no
  // game.
  if (r.Ok() && (out->slot >= NetMaxPlayers || out->player > NetMaxPlayers || out->left > 1)) {
    r.Fail("a participant number out of range");
  }
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetEnd* out, std::string* why) {
  Reader r(msg, NetMsgType::End, Why(why));
  const auto text = r.Rest(0, NetMaxChat, "reason");
  out->reason.assign(text.begin(), text.end());
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetPing* out, std::string* why) {
  Reader r(msg, NetMsgType::Ping, Why(why));
  out->stamp = r.U32();
  out->roundTrip = r.U16();
  out->delay = r.U8();
  return r.End();
}

bool NetDecode(const NetMessage& msg, NetPong* out, std::string* why) {
  Reader r(msg, NetMsgType::Pong, Why(why));
  out->stamp = r.U32();
  return r.End();
}

// Accepts bytes cut at any point: whole messages go to ready_ and an unfinished one waits in
// buffer_ for the next call. Messages completed before a break in the stream can still be taken
// with Next.
bool NetReader::Feed(const uint8_t* data, std::size_t len, std::string* why) {
  if (broken_) return false;
  buffer_.insert(buffer_.end(), data, data + len);
  std::size_t pos = 0;
  while (buffer_.size() - pos >= 4) {
    uint32_t body = 0;
    for (int i = 0; i < 4; ++i) body |= static_cast<uint32_t>(buffer_[pos + i]) << (8 * i);
    // Checked as soon as the four length bytes are there, so a bad length is not waited for. Zero
    // is refused because a body holds at least its type byte.
    if (body < 1 || body > NetMaxBody) {
      broken_ = true;
      *Why(why) = "a message length of " + std::to_string(body) + " bytes";
      buffer_.clear();
      return false;
    }
    // With just the four length bytes present the type has not arrived; the fallback index merely
    // stays in range, and the size test below ignores the value.
    const uint8_t type = buffer_[pos + 4 < buffer_.size() ? pos + 4 : pos];
    if (buffer_.size() - pos >= 5 && (type < 1 || type > static_cast<uint8_t>(NetMsgType::Pong))) {
      broken_ = true;
      *Why(why) = "a message of unknown type " + std::to_string(type);
      buffer_.clear();
      return false;
    }
    if (buffer_.size() - pos < 4 + body) break;
    NetMessage m;
    m.type = static_cast<NetMsgType>(type);
    // The payload starts after four length bytes and one type byte; with a body of 5 it is bytes 5
    // to 8 of the message.
    m.payload.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                     buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 4 + body));
    ready_.push_back(std::move(m));
    pos += 4 + body;
  }
  // Consumed messages are removed in one go after the loop, since pos and the offsets above count
  // from the old start of the buffer.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
  return true;
}

bool NetReader::Next(NetMessage* out) {
  // Messages already taken keep their places until this point, so callers should call Next until
  // it returns false to free the list.
  if (readyPos_ >= ready_.size()) {
    ready_.clear();
    readyPos_ = 0;
    return false;
  }
  *out = std::move(ready_[readyPos_++]);
  return true;
}
