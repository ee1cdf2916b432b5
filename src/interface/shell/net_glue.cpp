/*
 * Connects the emulator to the netplay library: it offers the list of playable games, runs a game
 * inside the library's start callback and swaps inputs on each exchange. The game hook calls
 * NetFindInputRanges, which splits the driver's inputs into player, shared and DIP ranges and lays
 * out one block of bytes. NetExchangeInputs then packs this machine's inputs into such a block,
 * hands the buffer to the library and unpacks the players' blocks from it. These steps share the
 * ranges, inputs and nBlockLen, so the ranges must be found before an exchange.
 */
#include "interface/shell/net_glue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/netplay/net_layer.h"
#include "interface/netplay/net_wire.h"
#include "interface/shell/app_alert.h"
#include "interface/shell/app_game.h"
#include "interface/shell/app_host.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/cheat_engine.h"
#include "interface/shell/rom_scan.h"

NetInputRange NetRangePlayer[NetPlayerBlocks];
NetInputRange NetRangeShared;
NetInputRange NetRangeDip;
int nNetPlayers = 0;
int nNetPlayer = 0;
int bNetQuitRequested = 0;

namespace {

constexpr int kMaxValues = static_cast<int>(NetMaxValues);

struct GlueInput {
  uint8_t nType = 0;
  uint8_t* pVal = nullptr;
  std::string szInfo;
};
std::vector<GlueInput> inputs;
// Per player block 2-4: for each of its inputs, the player-1 input at the
// same place in the block (matched by name after the player prefix, else by
// position), or -1.
std::vector<int> playerMap[NetPlayerBlocks];
// The byte of each player-1 analog input in the block (-1 for the others).
std::vector<int> analogByte;
int nBitBytes = 0;  // bytes of the bit part
int nBlockLen = 0;
std::vector<uint8_t> exchange;  // players x block length
int bNetLoopEnding = 0;         // the nested loop's end was asked for by netplay

// The prefix must be two lower-case characters; only the text is lowered.
bool StartsWith(const std::string& s, const char* prefix) {
  return s.size() >= 2 && std::tolower(static_cast<unsigned char>(s[0])) == prefix[0] &&
         std::tolower(static_cast<unsigned char>(s[1])) == prefix[1];
}

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

uint8_t Get(int index) {
  const uint8_t* p = inputs[static_cast<std::size_t>(index)].pVal;
  return p ? *p : 0;
}

void Set(int index, uint8_t v) {
  if (uint8_t* p = inputs[static_cast<std::size_t>(index)].pVal) *p = v;
}

// Lowest bit first: bit 10 is bit 2 of byte 1.
bool Bit(const uint8_t* block, int k) { return (block[k >> 3] >> (k & 7)) & 1; }

// The active driver's inputs.
std::vector<GlueInput> ReadInputs(int count) {
  std::vector<GlueInput> out;
  for (int i = 0; i < count; ++i) {
    EmuInputInfo info{};
    if (EmuDrvGetInputInfo(&info, i) != 0) break;
    out.push_back({info.nType, info.pVal, info.szInfo ? info.szInfo : ""});
  }
  return out;
}

struct Ranges {
  NetInputRange player[NetPlayerBlocks];
  NetInputRange shared, dip;
};

// Expects the inputs grouped as p1, p2, p3, p4, shared, DIP, and takes each group as one unbroken
// run. A player missing from the game gets a count of 0. The last range takes everything from the
// first DIP input after the player groups on.
Ranges SplitRanges(const std::vector<GlueInput>& in) {
  Ranges r;
  const int n = static_cast<int>(in.size());
  int i = 0;
  static const char* const kPrefixes[NetPlayerBlocks] = {"p1", "p2", "p3", "p4"};
  for (int p = 0; p < NetPlayerBlocks; ++p) {
    r.player[p].nFirst = i;
    while (i < n && StartsWith(in[static_cast<std::size_t>(i)].szInfo, kPrefixes[p])) ++i;
    r.player[p].nCount = i - r.player[p].nFirst;
  }
  r.shared.nFirst = i;
  while (i < n && in[static_cast<std::size_t>(i)].nType != EmuInputDip) ++i;
  r.shared.nCount = i - r.shared.nFirst;
  r.dip = {i, n - i};
  return r;
}

// The bytes of the bit part, and the bytes of a whole block.
int BitBytes(const Ranges& r) { return (r.player[0].nCount + r.shared.nCount + 7) / 8; }
// Each block is laid out by player 1's inputs: bits for player 1 and the shared inputs, a byte per
// analog input of player 1, the DIP bytes and a closing flag byte. Ten player-1 inputs with one
// analog, three shared and two DIP inputs make (13 + 7) / 8 = 2 bit bytes, and 2 + 1 + 2 + 1 = 6
// in all.
int BlockLength(const std::vector<GlueInput>& in, const Ranges& r) {
  int analog = 0;
  for (int k = 0; k < r.player[0].nCount; ++k) {
    analog += in[static_cast<std::size_t>(r.player[0].nFirst + k)].nType == EmuInputAnalog;
  }
  return BitBytes(r) + analog + r.dip.nCount + 1;
}

int FindDriver(const char* game) {
  // EmuDrvGetText answers for the active driver, so the search moves nEmuActiveDriver and has to
  // put it back.
  const uint32_t saved = nEmuActiveDriver;
  int driver = -1;
  for (uint32_t i = 0; game && i < nEmuDriverCount && driver < 0; ++i) {
    nEmuActiveDriver = i;
    const char* name = EmuDrvGetText(EmuTextFullName);
    if (name && std::strcmp(name, game) == 0) driver = static_cast<int>(i);
  }
  nEmuActiveDriver = saved;
  return driver;
}

constexpr int kMaxInputs = 4096;

void Layout(const Ranges& all) {
  const NetInputRange& p1 = NetRangePlayer[0];
  nBitBytes = BitBytes(all);
  analogByte.assign(static_cast<std::size_t>(p1.nCount), -1);
  int pos = nBitBytes;
  for (int k = 0; k < p1.nCount; ++k) {
    if (inputs[static_cast<std::size_t>(p1.nFirst + k)].nType == EmuInputAnalog) analogByte[k] = pos++;
  }
  nBlockLen = BlockLength(inputs, all);
  for (int n = 1; n < NetPlayerBlocks; ++n) {
    const NetInputRange& r = NetRangePlayer[n];
    playerMap[n].assign(static_cast<std::size_t>(r.nCount), -1);
    for (int j = 0; j < r.nCount; ++j) {
      // substr(2) cannot throw, since SplitRanges puts only inputs whose info text has two
      // characters or more into a player's range.
      const std::string name = Lower(inputs[static_cast<std::size_t>(r.nFirst + j)].szInfo.substr(2));
      // With "p2 fire 1" at place 4 and "p1 fire 1" at place 6 the map gives 6; without a match it
      // gives 4, or -1 if player 1 has no place 4.
      int match = j < p1.nCount ? j : -1;
      for (int k = 0; k < p1.nCount; ++k) {
        if (Lower(inputs[static_cast<std::size_t>(p1.nFirst + k)].szInfo.substr(2)) == name) {
          match = k;
          break;
        }
      }
      playerMap[n][j] = match;
    }
  }
}

void Line(const char* nick, int nickRgb, const char* text, int textRgb) { AppVidChatAdd(nick, nickRgb, text, textRgb); }

}  // namespace

// Each name ends in a NUL, with one more NUL after the last, so "* Chat only" alone is those 11
// characters and two NULs. Only drivers marked available are added, and none while the ROM list is
// not valid.
std::vector<char> NetBuildGameList() {
  std::string list;
  auto add = [&](const char* name) {
    list += name;
    list.push_back('\0');
  };
  add("* Chat only");
  if (bRomListValid && pRomAvailable) {
    const uint32_t saved = nEmuActiveDriver;
    for (uint32_t i = 0; i < nEmuDriverCount; ++i) {
      if (!pRomAvailable[i]) continue;
      nEmuActiveDriver = i;
      if (const char* name = EmuDrvGetText(EmuTextFullName)) add(name);
    }
    nEmuActiveDriver = saved;
  }
  list.push_back('\0');
  return {list.begin(), list.end()};
}

int NetFindInputRanges() {
  inputs = ReadInputs(nBindInputs ? static_cast<int>(nBindInputs) : kMaxInputs);
  const Ranges r = SplitRanges(inputs);
  std::copy(std::begin(r.player), std::end(r.player), std::begin(NetRangePlayer));
  NetRangeShared = r.shared;
  NetRangeDip = r.dip;
  Layout(r);
  return inputs.empty() ? 1 : 0;
}

int NetBlockLength() { return nBlockLen; }

// Measures a game that need not be loaded by making its driver active for the moment. An unknown
// game gives 1, and a block larger than kMaxValues is reported as kMaxValues.
int NetGameBlockLength(const char* game) {
  const int driver = FindDriver(game);
  if (driver < 0) return 1;
  const uint32_t saved = nEmuActiveDriver;
  nEmuActiveDriver = static_cast<uint32_t>(driver);
  const std::vector<GlueInput> in = ReadInputs(kMaxInputs);
  nEmuActiveDriver = saved;
  return std::clamp(BlockLength(in, SplitRanges(in)), 1, kMaxValues);
}

// Bits are only set here and not cleared, so the block must arrive zeroed, as it does from
// NetExchangeInputs. Analog inputs use up a place in the bit part too, left 0, which keeps bit k
// equal to player-1 input k.
void NetPackInputs(uint8_t* block) {
  const NetInputRange& p1 = NetRangePlayer[0];
  int bit = 0;
  for (int k = 0; k < p1.nCount; ++k, ++bit) {
    const int index = p1.nFirst + k;
    if (inputs[static_cast<std::size_t>(index)].nType == EmuInputDigital && Get(index)) {
      block[bit >> 3] |= static_cast<uint8_t>(1 << (bit & 7));
    }
  }
  for (int k = 0; k < NetRangeShared.nCount; ++k, ++bit) {
    if (Get(NetRangeShared.nFirst + k)) block[bit >> 3] |= static_cast<uint8_t>(1 << (bit & 7));
  }
  int pos = nBitBytes;
  for (int k = 0; k < p1.nCount; ++k) {
    if (analogByte[k] >= 0) block[pos++] = Get(p1.nFirst + k);
  }
  for (int k = 0; k < NetRangeDip.nCount; ++k) block[pos++] = Get(NetRangeDip.nFirst + k);
  // The last byte says a player sent the block: the host leaves it clear
  // for a player who has dropped.
  block[pos] = 1;
}

void NetUnpackInputs(const uint8_t* values, int players, int len) {
  const NetInputRange& p1 = NetRangePlayer[0];
  const NetInputRange& shared = NetRangeShared;
  const NetInputRange& dip = NetRangeDip;
  const int dipByte = nBlockLen - 1 - dip.nCount;
  // Player 1's block sets everything it holds (all zero while the input
  // delay lasts, the same on every machine).
  for (int k = 0; k < p1.nCount; ++k) {
    const int index = p1.nFirst + k;
    const uint8_t type = inputs[static_cast<std::size_t>(index)].nType;
    if (type == EmuInputDigital) Set(index, Bit(values, k));
    if (analogByte[k] >= 0) Set(index, values[analogByte[k]]);
  }
  for (int k = 0; k < shared.nCount; ++k) Set(shared.nFirst + k, Bit(values, p1.nCount + k));
  for (int k = 0; k < dip.nCount; ++k) Set(dip.nFirst + k, values[dipByte + k]);
  // Only the players of this game, and only those whose block was sent.
  const int blocks = std::min(players, NetPlayerBlocks);
  for (int n = 1; n < blocks; ++n) {
    const NetInputRange& r = NetRangePlayer[n];
    const uint8_t* block = values + static_cast<std::ptrdiff_t>(n) * len;
    if (r.nCount == 0) continue;
    if (block[len - 1] == 0) {
      // A player who dropped lets go of his controls and leaves the shared
      // inputs and the DIP bytes to the others.
      for (int j = 0; j < r.nCount; ++j) {
        const int index = r.nFirst + j;
        const uint8_t type = inputs[static_cast<std::size_t>(index)].nType;
        if (type == EmuInputDigital || type == EmuInputAnalog) Set(index, 0);
      }
      continue;
    }
    for (int j = 0; j < r.nCount; ++j) {
      const int k = playerMap[n][j];
      if (k < 0) continue;
      const int index = r.nFirst + j;
      const uint8_t type = inputs[static_cast<std::size_t>(index)].nType;
      if (type == EmuInputDigital) {
        Set(index, Bit(block, k));
      } else if (type == EmuInputAnalog && analogByte[k] >= 0) {
        Set(index, block[analogByte[k]]);
      }
    }
    for (int k = 0; k < shared.nCount; ++k) {
      // Shared inputs are combined by OR: one player pressing is enough, and a 0 in a later block
      // does not release what an earlier one pressed.
      if (Bit(block, p1.nCount + k)) Set(shared.nFirst + k, 1);
    }
    // DIP bytes are combined by AND, so a bit stays set only if each block used here has it: 0xFF
    // and 0xFD give 0xFD.
    for (int k = 0; k < dip.nCount; ++k) Set(dip.nFirst + k, Get(dip.nFirst + k) & block[dipByte + k]);
  }
}

void NetEndNestedLoop() {
  // Several paths can end one session; the flag lets only the first post a Quit. NetGameStarted
  // clears it before and after the loop.
  if (bNetLoopEnding) return;
  bNetLoopEnding = 1;
  AppPostMsg(AppMsgType::Quit);
}

int NetExchangeInputs() {
  const int len = nBlockLen;
  const int players = std::max(nNetPlayers, 1);
  // Stops the session before the buffer is used if no layout exists or the blocks of all players
  // exceed what fits.
  if (len < 1 || len * players > kMaxValues) {
    bNetplay = 0;
    NetLibEndGame();
    NetEndNestedLoop();
    return 1;
  }
  exchange.assign(static_cast<std::size_t>(len * players), 0);
  // This machine's block goes first in the buffer whatever its player number; afterwards the block
  // at index n is read as player n + 1's.
  NetPackInputs(exchange.data());
  if (NetLibModifyPlayValues(exchange.data(), len) == -1) {
    bNetplay = 0;
    NetEndNestedLoop();
    return 1;
  }
  NetUnpackInputs(exchange.data(), players, len);
  return 0;
}

int NetGameStarted(const char* game, int player, int players) {
  const int driver = FindDriver(game);
  if (driver < 0) {
    NetLibEndGame();
    return 1;
  }
  // Set before AppStartGame, because the game hook finds the input ranges and installs the
  // exchange only while bNetplay is on.
  bNetplay = 1;
  nNetPlayers = players;
  nNetPlayer = player;
  bPaused = bUserPaused = bFastLatch = bFrameAdvance = 0;
  bCheatsPermitted = 0;  // no cheats in a netplay game
  AppAudStop();
  const int failed = AppStartGame(driver, 0);
  if (failed || !bGameLoaded) {
    bNetplay = 0;
    AppStopGame();
    NetLibEndGame();
    AppMenuSetEnabled();
    return 1;
  }
  if (nBlockLen * std::max(players, 1) > kMaxValues) {
    bNetplay = 0;
    AppStopGame();
    NetLibEndGame();
    char text[160];
    std::snprintf(text, sizeof(text),
                  "Netplay is not possible with this game: %d players need %d bytes of inputs a frame, more "
                  "than the %d that fit.",
                  players, nBlockLen * players, kMaxValues);
    AppAlert(text, 1);
    AppMenuSetEnabled();
    return 1;
  }
  AppAudPlay();
  AppMenuSetEnabled();
  Line("*** Starting netplay: ", 0xFFFFFF, EmuDrvGetText(EmuTextFullName), 0xFFBFBF);
  char you[40], total[48];
  std::snprintf(you, sizeof(you), "*** You are player %i. ", player);
  std::snprintf(total, sizeof(total), "There are %i total players.", players);
  Line(you, 0xFFFFFF, total, 0xFFBFBF);
  bNetLoopEnding = 0;
  AppMainLoop();
  // The user's quit (closing the window, Exit emulator, Esc) is sticky and
  // ends the program after the lobby; the session's end and Exit game only
  // end this loop.
  const bool userQuit = bAppQuitRequested != 0;
  bNetLoopEnding = 0;
  AppStopGame();
  // Still set when neither a failed exchange nor the menu has ended the session, so it is ended
  // here.
  if (bNetplay) {
    bNetplay = 0;
    NetLibEndGame();
  }
  AppChatLineClose();
  AppFitWindow();
  AppUpdateCaption();
  AppMenuSetEnabled();
  bCheatsPermitted = 1;
  // Passed on to NetStartSession, which posts the Quit once the lobby has closed.
  if (userQuit) bNetQuitRequested = 1;
  return 0;
}

void NetChatReceived(const char* nick, const char* text) {
  char who[48];
  std::snprintf(who, sizeof(who), "\xAB%.32s\xBB ", nick ? nick : "");
  Line(who, 0xBFBFFF, text ? text : "", 0x7F7FFF);
}

void NetPlayerDropped(const char* nick, int player) {
  char text[80];
  std::snprintf(text, sizeof(text), "*** Player %1i \xAB%.32s\xBB dropped from the game.", player, nick ? nick : "");
  Line(text, 0xFFFFFF, nullptr, 0);
}

int NetStartSession() {
  AppStopGame();
  AppUpdateCaption();
  AppMenuSetEnabled();
  const std::vector<char> list = NetBuildGameList();
  char app[128];
  std::snprintf(app, sizeof(app), "Zorvane v%.20s", szVersionText);
  // The info holds pointers into app and list, which stay alive until the dialog returns.
  const NetLibInfo info{app, list.data(), NetGameStarted, NetChatReceived, NetPlayerDropped, nullptr};
  NetLibSetInfos(&info);
  bNetQuitRequested = 0;
  NetLibSelectServerDialog();
  if (bNetQuitRequested) {
    // The quit came inside the session: now it ends the program.
    bNetQuitRequested = 0;
    AppPostMsg(AppMsgType::Quit);
  }
  AppMenuSetEnabled();
  return 0;
}


// Ends the session and its loop but not the program. With bNetplay cleared here, NetGameStarted
// does not end the session again after the loop.
int NetEndFromMenu() {
  if (!bNetplay) return 1;
  bNetplay = 0;
  NetLibEndGame();
  AppChatLineClose();
  NetEndNestedLoop();
  return 0;
}

int NetQuitFromMenu() {
  if (bNetplay) {
    bNetplay = 0;
    NetLibEndGame();
    AppChatLineClose();
  }
  // Unlike NetEndFromMenu, this asks the program itself to quit, with or without a session.
  AppRequestQuit();
  return 0;
}

void NetInstallGameHook() {
  // Static, so the address given to AppAddGameHook stays good after this function returns.
  static constexpr AppGameHook kNetplay = {[](int) {
                                             if (!bNetplay) return;
                                             NetFindInputRanges();
                                             AppSetInputExchange(NetExchangeInputs);
                                           },
                                           [] { AppSetInputExchange(nullptr); }};
  AppAddGameHook(&kNetplay);
}

int NetInit() { return NetLibInit(); }
int NetShutdown() { return NetLibShutdown(); }
