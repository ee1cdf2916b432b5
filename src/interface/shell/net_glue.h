// The program's side of netplay: what it registers with the netplay layer
// (its name, the game list, the callbacks), the start of a game inside the
// lobby and its nested main loop, and the per-frame exchange that packs the
// local player's inputs into a block and unpacks every player's block into
// the game's inputs. Each participant plays with the game's player-1
// controls; participant n's block drives the game's player-n inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One run of the driver's inputs: its first index and its length.
struct NetInputRange {
  int nFirst = 0;
  int nCount = 0;
};
inline constexpr int NetPlayerBlocks = 4;
extern NetInputRange NetRangePlayer[NetPlayerBlocks];
extern NetInputRange NetRangeShared;
extern NetInputRange NetRangeDip;
// The players of the running netplay game and this machine's number (1-based).
extern int nNetPlayers;
extern int nNetPlayer;

// The game list: "* Chat only", then with a valid availability list the full
// name of every available set in driver order; each name ends with a NUL and
// the list with one more.
std::vector<char> NetBuildGameList();
// Splits the driver's inputs into the player, shared and DIP ranges; 1 when
// the driver has no inputs, else 0.
int NetFindInputRanges();
// Bytes of one player's block for the driver's ranges.
int NetBlockLength();
// Bytes of one player's block in the game of that full name, which the host
// starts every netplay game with (1 for a name no driver has).
int NetGameBlockLength(const char* game);
// Packs the local (player-1) inputs into block, NetBlockLength() bytes,
// which must be clear.
void NetPackInputs(uint8_t* block);
// Unpacks every block of values (players blocks of len bytes, player 1's
// first) into the game's inputs.
void NetUnpackInputs(const uint8_t* values, int players, int len);

// The per-frame exchange; 1 when the session has ended (the frame then does
// not run), else 0.
int NetExchangeInputs();

// The layer's callbacks.
int NetGameStarted(const char* game, int player, int players);
void NetChatReceived(const char* nick, const char* text);
void NetPlayerDropped(const char* nick, int player);

// Entry points of the menu and the chat line.
// "Play via netplay...": stops the game, registers the program and runs the
// lobby until the user closes it. Returns 0.
int NetStartSession();
// "Exit game" during netplay: leaves the game and ends its nested loop; 1
// when no netplay game runs.
int NetEndFromMenu();
// "Exit emulator" during netplay: leaves the game and asks the program to
// end (the nested loop, the lobby and the program's loop all return).
int NetQuitFromMenu();
// Registers netplay with game start and stop: a game started in a session
// has its inputs split into the blocks and the per-frame exchange installed
// until it stops.
void NetInstallGameHook();
// Start-up and shut-down of the layer.
int NetInit();
int NetShutdown();

// A quit asked for while a netplay game ran: the lobby closes and the
// program ends when the session's loops have returned.
extern int bNetQuitRequested;
// Ends the nested main loop of the netplay game (not the program).
void NetEndNestedLoop();
