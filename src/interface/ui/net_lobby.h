// "Netplay": the lobby of our netplay layer. Host a game at a port or join
// one by address and port, see who is there, chat, and (as the host) pick a
// game and start it for everyone. A game started here runs in the main
// loop nested inside the lobby, which comes back when the game ends.
#pragma once

#include <cstdint>

inline constexpr uint16_t NetLobbyDefaultPort = 27886;
inline constexpr int NetLobbyFieldLen = 128;
inline constexpr int NetLobbyMaxDelay = 60;  // frames a host may set by hand

// Makes the layer open this lobby for NetLibSelectServerDialog.
void NetLobbyInstall();
// Runs the lobby through the window's interface frames until it is closed
// (or the program is asked to quit). Returns 0.
int NetLobbyRun();

void NetLobbyOpen();
bool NetLobbyIsOpen();
void NetLobbyDraw();
// One interface frame's worth of network work: what arrived is delivered.
void NetLobbyPoll();

// The fields and buttons.
char* NetLobbyNick();
char* NetLobbyAddress();
int* NetLobbyPort();
char* NetLobbyChatField();
int NetLobbyHost();
int NetLobbyJoin();
void NetLobbyLeave();
void NetLobbySendChat();
// The host's game choice (an index in the game list) and its start.
int* NetLobbyGameChoice();
// The host's input delay: chosen from the round trips, or set by hand (in
// frames) before "Start game".
bool* NetLobbyDelayByHand();
int* NetLobbyDelayFrames();
int NetLobbyStartGame();
void NetLobbyClose();
// The last error shown under the buttons.
const char* NetLobbyError();
