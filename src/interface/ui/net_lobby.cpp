/*
 * Runs the netplay lobby as a modal popup with a loop of its own. Each turn of NetLobbyRun first
 * polls the network, then has the window's frame runner draw the popup, until bLobbyOpen falls.
 * The widgets edit the file's static fields, and the accessors hand out pointers to the same
 * fields, so a caller can fill them and use the button functions without drawing. The connection's
 * state stays in the net layer and is read again for each frame.
 */
#include "interface/ui/net_lobby.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interface/netplay/net_layer.h"
#include "interface/netplay/net_wire.h"
#include "interface/shell/app_host.h"
#include "interface/shell/net_glue.h"
#include "interface/ui/ui_frame.h"

namespace {

// Both the title and the popup's ID: opening, testing and beginning the popup must use the same
// string.
constexpr const char* kTitle = "Netplay";

bool bLobbyOpen = false;
// Asks the next draw to open the popup, since OpenPopup has to be called inside an interface
// frame.
bool bLobbyPending = false;
char szNick[NetLobbyFieldLen] = "";
char szAddress[NetLobbyFieldLen] = "127.0.0.1";
char szChat[NetMaxChat + 1] = "";
int nPort = NetLobbyDefaultPort;
int nGameChoice = 0;
bool bDelayByHand = false;
int nDelayFrames = 2;
std::string szError;
// The log's line count at the last draw; a different count scrolls the log to its end.
std::size_t nLinesSeen = 0;

// Splits the layer's game list, in which each name ends in a zero byte and an empty name ends the
// list: "a\0b\0\0" gives a and b. The pointers lead into that list and are not copies, so they are
// fetched anew for each use. A null list gives no names.
std::vector<const char*> GameNames() {
  std::vector<const char*> names;
  const char* p = NetLibGetInfos().pGameList;
  while (p && *p) {
    names.push_back(p);
    p += std::strlen(p) + 1;
  }
  return names;
}

// The host's delay for the next game: the frames set by hand, or -1 for the
// one the round trips give.
void TakeDelayChoice() {
  // The input box accepts any number, so the limits are applied here: 100 becomes 60 and -5
  // becomes 0.
  nDelayFrames = std::clamp(nDelayFrames, 0, NetLobbyMaxDelay);
  nNetInputDelay = bDelayByHand ? nDelayFrames : -1;
}

// "52 ms (±3)", or what stands for a round trip not measured yet.
std::string RoundTripText(const NetRoundTrip& t) {
  if (t.samples == 0) return "measuring...";
  char text[48];
  std::snprintf(text, sizeof(text), "%.0f ms (\xC2\xB1%.0f)", t.meanMs, t.deviationMs);
  return text;
}

void DrawPlayers(NetLibState state) {
  // Only the host sees the table and the delay controls; the other states get a plain list of
  // nicks, and a joined player also the figures for the host.
  if (state != NetLibState::Hosting) {
    ImGui::TextUnformatted("Players:");
    for (const std::string& nick : NetLibPlayers()) ImGui::BulletText("%s", nick.c_str());
    if (state == NetLibState::Joined) {
      const int ms = NetLibHostRoundTrip();
      const int delay = NetLibNextDelay();
      // A negative value in either means it is not known yet.
      if (ms < 0 || delay < 0) {
        ImGui::TextUnformatted("Round trip to the host: measuring...");
      } else {
        ImGui::Text("Round trip to the host: %d ms; input delay %d frames (the host's choice)", ms, delay);
      }
    }
    return;
  }
  if (ImGui::BeginTable("players", 2, ImGuiTableFlags_SizingFixedFit)) {
    ImGui::TableSetupColumn("Players", ImGuiTableColumnFlags_WidthFixed, 200.0f);
    ImGui::TableSetupColumn("Round trip", ImGuiTableColumnFlags_WidthFixed, 160.0f);
    ImGui::TableHeadersRow();
    for (const NetRoundTrip& t : NetLibRoundTrips()) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(t.nick.c_str());
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(RoundTripText(t).c_str());
    }
    ImGui::EndTable();
  }
  ImGui::Checkbox("Set the input delay by hand", &bDelayByHand);
  if (bDelayByHand) {
    ImGui::SameLine();
    ImGui::SetNextItemWidth(100.0f);
    ImGui::InputInt("frames", &nDelayFrames);
  }
  // Stored before the next line asks the layer for the delay it shows.
  TakeDelayChoice();
  ImGui::Text("Input delay: %d frames%s", NetLibNextDelay(), bDelayByHand ? "" : " (from the worst round trip)");
}

// Checks nPort while it is still an int: cast to uint16_t first, 65536 would turn into 0 and pass.
// A failure leaves its message in szError.
bool PortOk() {
  if (nPort >= 0 && nPort <= 65535) return true;
  szError = "The port must be from 0 to 65535.";
  return false;
}

}  // namespace

void NetLobbyInstall() { pNetLibLobby = NetLobbyRun; }

// Resets the error and the game choice, but keeps the address, port, chat text and delay settings
// of an earlier visit. The nick is filled in only when empty, from USER or else "Player", so a
// typed one survives.
void NetLobbyOpen() {
  if (!szNick[0]) {
    const char* user = std::getenv("USER");
    std::snprintf(szNick, sizeof(szNick), "%.32s", user && *user ? user : "Player");
  }
  szError.clear();
  nGameChoice = 0;
  bLobbyOpen = true;
  bLobbyPending = true;
}

bool NetLobbyIsOpen() { return bLobbyOpen; }
char* NetLobbyNick() { return szNick; }
char* NetLobbyAddress() { return szAddress; }
int* NetLobbyPort() { return &nPort; }
char* NetLobbyChatField() { return szChat; }
int* NetLobbyGameChoice() { return &nGameChoice; }
bool* NetLobbyDelayByHand() { return &bDelayByHand; }
int* NetLobbyDelayFrames() { return &nDelayFrames; }
const char* NetLobbyError() { return szError.c_str(); }

int NetLobbyHost() {
  if (!PortOk()) return 1;
  std::string err;
  // Nonzero is failure, and the layer's reason goes into the message; success clears any older
  // error.
  if (NetLibHost(static_cast<uint16_t>(nPort), szNick, &err) != 0) {
    szError = "Cannot host: " + err;
    return 1;
  }
  szError.clear();
  return 0;
}

int NetLobbyJoin() {
  if (!PortOk()) return 1;
  std::string err;
  if (NetLibJoin(szAddress, static_cast<uint16_t>(nPort), szNick, &err) != 0) {
    szError = "Cannot join: " + err;
    return 1;
  }
  szError.clear();
  return 0;
}

void NetLobbyLeave() { NetLibLeave(); }

void NetLobbySendChat() {
  // The text is cleared only once it was sent, so a failed send leaves it in the field to try
  // again.
  if (szChat[0] && NetLibChatSend(szChat) == 0) szChat[0] = '\0';
}

int NetLobbyStartGame() {
  const auto names = GameNames();
  // Also catches an empty list, where even choice 0 is out of range.
  if (nGameChoice < 0 || nGameChoice >= static_cast<int>(names.size())) return 1;
  const char* game = names[static_cast<std::size_t>(nGameChoice)];
  // Taken again here because the delay fields can be changed through their pointers without a draw
  // in between.
  TakeDelayChoice();
  return NetLibStartGame(game, NetGameBlockLength(game));
}

// Leaves the session and ends NetLobbyRun's loop; the popup itself is closed by NetLobbyDraw when
// this runs inside it.
void NetLobbyClose() {
  NetLibLeave();
  bLobbyOpen = false;
  bLobbyPending = false;
}

void NetLobbyPoll() {
  if (bLobbyOpen) NetLibPoll();
}

void NetLobbyDraw() {
  if (!bLobbyOpen) return;
  // The popup stays open for as long as the lobby is: should anything have
  // closed it, it opens again rather than leave the lobby's loop running
  // behind nothing.
  if (bLobbyPending || !ImGui::IsPopupOpen(kTitle)) {
    ImGui::OpenPopup(kTitle);
    bLobbyPending = false;
  }
  // Centred as it grows and shrinks with the player list, and never taller
  // than the window: the log gives up what the rest needs.
  const ImGuiViewport* view = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(view->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    return;
  }
  // Read once per frame: a press of Host, Join or Leave below changes the layout from the next
  // frame on.
  const NetLibState state = NetLibGetState();
  ImGui::SetNextItemWidth(200.0f);
  ImGui::InputText("Nick", szNick, NetMaxNick + 1);
  if (state == NetLibState::Idle) {
    ImGui::SetNextItemWidth(200.0f);
    ImGui::InputText("Address", szAddress, sizeof(szAddress));
    ImGui::SetNextItemWidth(120.0f);
    ImGui::InputInt("Port", &nPort);
    if (ImGui::Button("Host a game")) NetLobbyHost();
    ImGui::SameLine();
    if (ImGui::Button("Join")) NetLobbyJoin();
  } else {
    if (state == NetLibState::Hosting) {
      ImGui::Text("Hosting at port %u", static_cast<unsigned>(NetLibPort()));
    } else {
      ImGui::Text("Joined %s at port %d", szAddress, nPort);
    }
    ImGui::SameLine();
    if (ImGui::Button("Leave")) NetLobbyLeave();
  }
  if (!szError.empty()) ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", szError.c_str());
  ImGui::Separator();
  DrawPlayers(state);
  if (state == NetLibState::Hosting) {
    const auto names = GameNames();
    // The list may be shorter than when the choice was made; Combo needs an index inside it.
    if (nGameChoice >= static_cast<int>(names.size())) nGameChoice = 0;
    ImGui::SetNextItemWidth(320.0f);
    if (!names.empty()) {
      ImGui::Combo("Game", &nGameChoice, names.data(), static_cast<int>(names.size()));
      ImGui::SameLine();
      if (ImGui::Button("Start game")) NetLobbyStartGame();
    }
  }
  ImGui::Separator();
  // Height kept free under the log: the chat row, the Close row and the window's padding.
  const float below = 2 * ImGui::GetFrameHeightWithSpacing() + 2 * ImGui::GetStyle().WindowPadding.y;
  const float room = view->Size.y - ImGui::GetCursorPosY() - below;
  // The log takes the room left, from three text lines up to 200 pixels: 150 left gives 150, 500
  // left gives 200.
  ImGui::BeginChild("log", ImVec2(480.0f, std::clamp(room, 3 * ImGui::GetTextLineHeightWithSpacing(), 200.0f)), true);
  const auto& lines = NetLibLobbyLines();
  for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
  // Scrolls only when the count changed, so a user reading older lines is not pulled down every
  // frame.
  if (lines.size() != nLinesSeen) {
    ImGui::SetScrollHereY(1.0f);
    nLinesSeen = lines.size();
  }
  ImGui::EndChild();
  ImGui::SetNextItemWidth(400.0f);
  if (ImGui::InputText("##chat", szChat, sizeof(szChat), ImGuiInputTextFlags_EnterReturnsTrue)) {
    NetLobbySendChat();
    // Enter takes the focus from the field; -1 means the widget just before, so this must directly
    // follow the InputText.
    ImGui::SetKeyboardFocusHere(-1);
  }
  ImGui::SameLine();
  if (ImGui::Button("Send")) NetLobbySendChat();
  if (ImGui::Button("Close")) NetLobbyClose();
  // Close only clears the flags, and ImGui can close the popup only between its begin and end, so
  // it happens here.
  if (!bLobbyOpen) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

int NetLobbyRun() {
  NetLobbyOpen();
  while (bLobbyOpen) {
    NetLobbyPoll();
    if (bNetQuitRequested) {
      // A quit came while a game ran: the program ends after the lobby.
      NetLobbyClose();
      break;
    }
    // The poll may have closed the lobby; no further frame is then drawn.
    if (!bLobbyOpen) break;
    if (!pUiRunFrame) {
      NetLobbyClose();
      break;
    }
    // False means the program is to quit: the request is recorded for netplay too, and closing
    // ends the loop.
    if (!pUiRunFrame(NetLobbyDraw)) {
      bNetQuitRequested = 1;
      NetLobbyClose();
    }
  }
  return 0;
}
