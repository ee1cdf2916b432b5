// The netplay layer as the program calls it: the program registers its
// name, its game list and three callbacks, opens the lobby (a dialog that
// the window layer installs), and while a game runs exchanges every player's
// input block once a frame, sends chat lines and ends the game. A host runs
// the relay and plays through it like any other participant. Every call is
// made on the main thread; the callbacks come on it too, from inside the
// lobby (a game's start) or inside the exchange (chat, drops).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/netplay/net_session.h"

struct NetLibInfo {
  const char* szAppName;   // "Zorvane v..."
  const char* pGameList;   // names, each ended by a NUL, the list by one more NUL
  // A game begins: its name, this machine's player number (1-based) and the
  // number of players. Runs the game until it ends; 0, or 1 when the game is
  // not known here.
  int (*pGameStarted)(const char* game, int player, int players);
  void (*pChatReceived)(const char* nick, const char* text);
  void (*pPlayerDropped)(const char* nick, int player);
  void* pReserved;
};

// Frames of input delay in every game this machine hosts (the first blocks
// of a game come back as zero for that many frames, and every input takes
// effect that many frames late on every machine); below 0 the host chooses
// it at each start from the participants' measured round trips.
extern int nNetInputDelay;

int NetLibInit();
int NetLibShutdown();
// Keeps a copy of the record and of its texts.
int NetLibSetInfos(const NetLibInfo* info);
// Opens the lobby and returns when the user closes it (at once when no
// lobby is installed).
int NetLibSelectServerDialog();
extern int (*pNetLibLobby)();

// Sends this frame's block (len bytes) and waits for every player's block of
// the frame, which it writes into values, player 1's first, each len bytes:
// values must hold len times the number of players. Returns the bytes
// written (0 while the input delay lasts, the blocks then being zero), or -1
// when the game has ended.
int NetLibModifyPlayValues(void* values, int len);
int NetLibChatSend(const char* text);
// Leaves the running game; the host's end ends it for every player.
int NetLibEndGame();

// The lobby's calls.
// Hosts at port (0: any free one) and joins as nick. 0, or 1 with err set.
int NetLibHost(uint16_t port, const char* nick, std::string* err);
int NetLibJoin(const char* host, uint16_t port, const char* nick, std::string* err);
// Leaves the host (and stops hosting).
void NetLibLeave();
// The host starts game for everyone connected, every player's input block
// being blockLen bytes (1 to 96). 1 when not hosting.
int NetLibStartGame(const char* game, int blockLen);
// Delivers what arrived: chat, drops, notices and a game's start (which
// runs the game before it returns). Returns 0.
int NetLibPoll();

enum class NetLibState : uint8_t { Idle, Hosting, Joined };
NetLibState NetLibGetState();
uint16_t NetLibPort();                     // the port hosted at
std::vector<std::string> NetLibPlayers();  // the participants' nicks, in joining order
const std::vector<std::string>& NetLibLobbyLines();  // chat and notices, oldest first
bool NetLibInGame();
// The host: every participant's round trip, in joining order (empty on a
// participant that only joined).
std::vector<NetRoundTrip> NetLibRoundTrips();
// The delay the next game would start with: the host's own choice (the
// override or the one the round trips give); on a participant what the host
// last said, -1 before it said anything.
int NetLibNextDelay();
// A participant's round trip to the host in ms as the host measured it, -1
// when not known.
int NetLibHostRoundTrip();
// The running (or last) game's input delay, as every machine uses it.
int NetLibGameDelay();
// The host: how it chose the delay of the last game it started.
NetDelayChoice NetLibLastChoice();
// The registered record (its texts owned by the layer).
const NetLibInfo& NetLibGetInfos();
