/*
 * Keeps one netplay session, hosted or joined, and carries its events and input between the
 * network objects and the program. NetLibPoll moves client events into a queue and handles them in
 * order; a start event runs the whole game inside that call, through the program's pGameStarted
 * callback. While it runs, NetLibModifyPlayValues exchanges one input block per call and delivers
 * chat and drops from the same queue, leaving the end of the game for the poll loop. All of this
 * shares the single object L, which has no lock here.
 */
#include "interface/netplay/net_layer.h"

#include <cstring>
#include <deque>
#include <memory>

#include "interface/netplay/net_session.h"

// Negative lets the host's server choose the delay; 0 or more is a fixed number of frames.
int nNetInputDelay = -1;
int (*pNetLibLobby)() = nullptr;

namespace {

constexpr std::size_t kMaxLines = 200;
constexpr std::size_t kMaxGameList = 1 << 20;
// Waiting for a frame is cut into slices, so that chat, a closed connection and the timeout are
// looked at in between.
constexpr int kWaitSliceMs = 20;

struct Layer {
  std::unique_ptr<NetServer> server;
  std::unique_ptr<NetClient> client;
  NetLibState state = NetLibState::Idle;
  std::string appName;
  // Strings each ended by a zero, with one more zero ending the list; two zeros are therefore the
  // empty list. L.info.pGameList points in here once NetLibSetInfos has run.
  std::vector<char> gameList{'\0', '\0'};
  NetLibInfo info{};
  std::vector<std::string> lines;
  std::deque<NetClient::Event> pending;
  // The running game.
  bool inGame = false;
  bool ending = false;  // the host ended it or the connection closed
  int players = 0;
  int delay = 0;
  int blockLen = 0;
  uint32_t game = 0;
  // Number of the current input exchange, counted from 0 in each game; it labels the input that is
  // sent.
  uint32_t call = 0;
};
Layer L;

void AddLine(std::string text) {
  if (L.lines.size() >= kMaxLines) L.lines.erase(L.lines.begin());
  L.lines.push_back(std::move(text));
}

void Fetch() {
  if (L.server) {
    for (auto& n : L.server->TakeNotes()) AddLine("*** " + n);
  }
  if (!L.client) return;
  NetClient::Event e;
  while (L.client->TakeEvent(&e)) L.pending.push_back(std::move(e));
}

// Hands one chat line or drop notice to the program.
void Tell(const NetClient::Event& e) {
  // Whatever is not chat is read as a drop notice, so callers must take out Start, End and Closed
  // events first.
  if (e.kind == NetClient::Event::Chat) {
    AddLine("<" + e.chat.nick + "> " + e.chat.text);
    if (L.info.pChatReceived) L.info.pChatReceived(e.chat.nick.c_str(), e.chat.text.c_str());
    return;
  }
  if (e.drop.player != 0) {
    AddLine("*** " + e.drop.nick + " (player " + std::to_string(e.drop.player) + ") dropped from the game");
    if (L.inGame && L.info.pPlayerDropped) L.info.pPlayerDropped(e.drop.nick.c_str(), e.drop.player);
  } else if (e.drop.left) {
    AddLine("*** " + e.drop.nick + " left");
  }
}

// The client object stays, but the state turns Idle. A running game learns of it through L.ending.
void Closed(const std::string& why) {
  AddLine("*** " + why);
  L.ending = true;
  // Without its connection the host's own player cannot go on either.
  if (L.server) {
    L.server->Stop();
    L.server.reset();
  }
  L.state = NetLibState::Idle;
}

// Delivers what came during a game: chat and drops at once; the end (and
// anything after it, such as the next game's start) is left for the lobby.
void DrainInGame() {
  Fetch();
  while (!L.pending.empty()) {
    const NetClient::Event& e = L.pending.front();
    // The event stays at the front of the queue, so later drains stop here again and NetLibPoll
    // finds it once the game has returned.
    if (e.kind == NetClient::Event::End || e.kind == NetClient::Event::Start) {
      L.ending = true;
      return;
    }
    if (e.kind == NetClient::Event::Closed) {
      // The text belongs to the event at the front, so it must be used before the pop.
      Closed(e.text);
      L.pending.pop_front();
      return;
    }
    Tell(e);
    L.pending.pop_front();
  }
}

void RunGame(const NetStart& s) {
  L.inGame = true;
  L.ending = false;
  L.players = s.players;
  L.delay = s.delay;
  L.blockLen = s.blockLen;
  L.game = s.id;
  L.call = 0;
  AddLine("*** Starting " + s.game + ": you are player " + std::to_string(s.player) + " of " +
          std::to_string(s.players) + ", input delay " + std::to_string(s.delay) + " frames");
  // The callback runs with L.inGame set, which NetLibModifyPlayValues requires. Without a callback
  // the game counts as unknown.
  const int unknown = L.info.pGameStarted ? L.info.pGameStarted(s.game.c_str(), s.player, s.players) : 1;
  if (unknown) AddLine("*** " + s.game + " is not available here");
  // Still in the game means nothing else has ended it, so the others are told. After a lost
  // connection L.inGame is already false and nothing is sent.
  if (L.inGame) NetLibEndGame();
}

}  // namespace

int NetLibInit() {
  L.lines.clear();
  return 0;
}

int NetLibShutdown() {
  NetLibLeave();
  L.pending.clear();
  return 0;
}

// Keeps its own copies of the name and the list and points L.info at them, so the caller's strings
// need not outlive the call. A null info leaves an empty name and an empty list.
int NetLibSetInfos(const NetLibInfo* info) {
  L.info = info ? *info : NetLibInfo{};
  L.appName = info && info->szAppName ? info->szAppName : "";
  L.gameList.clear();
  if (info && info->pGameList) {
    const char* p = info->pGameList;
    std::size_t n = 0;
    while (n + 1 < kMaxGameList && (p[n] != '\0' || p[n + 1] != '\0')) ++n;
    // Takes the last string with its zero; the closing zero follows below. For "ab", "cd" the scan
    // stops at n = 5, six bytes are copied and the list ends up seven long.
    L.gameList.assign(p, p + n + 1);
  }
  L.gameList.push_back('\0');
  // Only a missing list is still one byte long here.
  if (L.gameList.size() < 2) L.gameList.push_back('\0');
  L.info.szAppName = L.appName.c_str();
  L.info.pGameList = L.gameList.data();
  return 0;
}

const NetLibInfo& NetLibGetInfos() { return L.info; }

int NetLibSelectServerDialog() { return pNetLibLobby ? pNetLibLobby() : 0; }

// Any earlier session is left first. The new objects are moved into L only after both have
// started, so a failure destroys them and leaves the state Idle.
int NetLibHost(uint16_t port, const char* nick, std::string* err) {
  NetLibLeave();
  auto server = std::make_unique<NetServer>();
  if (!server->Listen(port, L.appName, err)) return 1;
  auto client = std::make_unique<NetClient>();
  // The host's own player joins first, before anyone else is accepted.
  if (!client->Connect("127.0.0.1", server->Port(), nick ? nick : "", L.appName, err)) return 1;
  server->Run();
  client->Run();
  L.server = std::move(server);
  L.client = std::move(client);
  L.state = NetLibState::Hosting;
  AddLine("*** Hosting at port " + std::to_string(L.server->Port()));
  return 0;
}

int NetLibJoin(const char* host, uint16_t port, const char* nick, std::string* err) {
  NetLibLeave();
  auto client = std::make_unique<NetClient>();
  if (!client->Connect(host ? host : "", port, nick ? nick : "", L.appName, err)) return 1;
  client->Run();
  L.client = std::move(client);
  L.state = NetLibState::Joined;
  AddLine(std::string("*** Joined ") + (host ? host : "") + " at port " + std::to_string(port));
  return 0;
}

void NetLibLeave() {
  // The game is ended first, while there is still a connection to send the notice over.
  if (L.inGame) NetLibEndGame();
  if (L.client) L.client->Close();
  if (L.server) L.server->Stop();
  // Picks up the server's last notes as lobby lines; client events gathered with them are dropped
  // below.
  Fetch();
  L.client.reset();
  L.server.reset();
  L.pending.clear();
  L.state = NetLibState::Idle;
}

// Only asks the server. The host's own game begins like a joined player's, when NetLibPoll takes
// the Start event from its client.
int NetLibStartGame(const char* game, int blockLen) {
  if (L.state != NetLibState::Hosting || !L.server || !game || !*game) return 1;
  if (blockLen < 1 || blockLen > static_cast<int>(NetMaxValues)) return 1;
  L.server->StartGame(game, nNetInputDelay, blockLen);
  return 0;
}

std::vector<NetRoundTrip> NetLibRoundTrips() { return L.server ? L.server->RoundTrips() : std::vector<NetRoundTrip>{}; }

int NetLibNextDelay() {
  if (L.state == NetLibState::Hosting && L.server) return nNetInputDelay >= 0 ? nNetInputDelay : L.server->AutoDelay();
  return L.client ? L.client->HostDelay() : -1;
}

int NetLibHostRoundTrip() {
  const uint16_t ms = L.client ? L.client->HostRoundTrip() : NetRoundTripUnknown;
  return ms == NetRoundTripUnknown ? -1 : ms;
}

int NetLibGameDelay() { return L.delay; }

NetDelayChoice NetLibLastChoice() { return L.server ? L.server->LastChoice() : NetDelayChoice{}; }

int NetLibPoll() {
  if (L.server) L.server->SetDelay(nNetInputDelay);
  Fetch();
  while (!L.pending.empty()) {
    // Moved out and popped before it is handled, because RunGame lasts a whole game, during which
    // DrainInGame works on this same queue.
    NetClient::Event e = std::move(L.pending.front());
    L.pending.pop_front();
    switch (e.kind) {
      case NetClient::Event::Start: RunGame(e.start); break;
      case NetClient::Event::End:
        AddLine(e.text.empty() ? "*** The game ended" : "*** " + e.text);
        break;
      case NetClient::Event::Closed: Closed(e.text); break;
      default: Tell(e); break;
    }
    // Fetched again so that events which came in while this one was handled are dealt with in the
    // same poll.
    Fetch();
  }
  return 0;
}

NetLibState NetLibGetState() { return L.state; }
uint16_t NetLibPort() { return L.server ? L.server->Port() : 0; }
bool NetLibInGame() { return L.inGame; }
const std::vector<std::string>& NetLibLobbyLines() { return L.lines; }

std::vector<std::string> NetLibPlayers() {
  std::vector<std::string> out;
  if (!L.client) return out;
  for (auto& [slot, nick] : L.client->Players()) out.push_back(nick);
  return out;
}

// On entry values holds this player's len bytes; on return it holds len bytes for each player, so
// it needs room for all of them. Returns that total, 0 while the delay fills, or -1 when the game
// is over. With 2 players, 4 bytes and delay 3, calls 0 to 2 return 0 with 8 zero bytes; call 3
// sends input 3, takes frame 0 and returns 8.
int NetLibModifyPlayValues(void* values, int len) {
  if (!L.inGame || !L.client) return -1;
  const int total = len * L.players;
  if (len < 1 || total > static_cast<int>(NetMaxValues)) {
    AddLine("*** The input blocks do not fit: " + std::to_string(len) + " bytes for " + std::to_string(L.players) +
            " players");
    NetLibEndGame();
    return -1;
  }
  if (len != L.blockLen) {
    AddLine("*** This game's input blocks are " + std::to_string(len) + " bytes here but " +
            std::to_string(L.blockLen) + " at the host");
    NetLibEndGame();
    return -1;
  }
  auto* bytes = static_cast<uint8_t*>(values);
  NetInput in;
  in.game = L.game;
  in.frame = L.call;
  in.values.assign(bytes, bytes + len);
  // Sent before any waiting: with a delay of 0 the frame awaited below has the same number as this
  // input.
  L.client->Send(NetEncode(in));
  if (L.call < static_cast<uint32_t>(L.delay)) {
    std::memset(values, 0, static_cast<std::size_t>(total));
    ++L.call;
    DrainInGame();
    return 0;
  }
  const uint32_t frame = L.call - static_cast<uint32_t>(L.delay);
  const uint32_t start = NetNowMs();
  std::vector<uint8_t> got;
  for (;;) {
    const int r = L.client->TakeFrame(frame, &got, kWaitSliceMs);
    // A frame that has arrived is used even if L.ending is set, so the game plays on through what
    // was delivered.
    if (r == 1) break;
    DrainInGame();
    if (r < 0 || (L.ending && r != 1)) {
      // Cleared directly instead of through NetLibEndGame, so no end notice goes out for a game
      // that is already over.
      L.inGame = false;
      return -1;
    }
    // The unsigned subtraction stays right when the millisecond clock wraps: from 4294967290 to 10
    // it gives 16.
    if (static_cast<int32_t>(NetNowMs() - start) > nNetTimeoutMs) {
      AddLine("*** No input from the other players in " + std::to_string(nNetTimeoutMs / 1000) + " seconds");
      NetLibEndGame();
      return -1;
    }
  }
  if (got.size() != static_cast<std::size_t>(total)) {
    AddLine("*** The host sent input blocks of another length");
    NetLibEndGame();
    return -1;
  }
  std::memcpy(values, got.data(), got.size());
  ++L.call;
  DrainInGame();
  return total;
}

int NetLibChatSend(const char* text) {
  if (!L.client || !L.client->Connected() || !text) return 1;
  NetChat c;
  // Longer text is cut to NetMaxChat bytes. No lobby line is added here; lines come from chat
  // events.
  c.text.assign(text, strnlen(text, NetMaxChat));
  L.client->Send(NetEncode(c));
  return 0;
}

int NetLibEndGame() {
  if (!L.inGame) return 0;
  // Cleared before anything is sent, so a second call does nothing. The host ends the game through
  // its server, a joined player by a message to the host.
  L.inGame = false;
  if (L.state == NetLibState::Hosting && L.server) {
    L.server->EndGame("");
  } else if (L.client) {
    L.client->Send(NetEncode(NetEnd{}));
  }
  return 0;
}
