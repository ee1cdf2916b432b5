#include "interface/ui/menu_bar.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <atomic>
#include <map>

#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_loop.h"
#include "interface/shell/bind.h"
#include "interface/ui/menu_items.h"
#include "interface/ui/ui_texture.h"
#include "interface/ui/menu_rules.h"
#include "interface/ui/menu_table.h"
#include "interface/ui/ui_imgui.h"

uint8_t bMenuEnabled = 1;
bool bMenuDropped = false;
bool bMenuBarHot = false;

namespace {

constexpr int kSubIds[] = {MenuSubBlitterOptions, MenuSubStretch, MenuSubWindowSize, MenuSubResolution,
                           MenuSubBitDepth};

bool built = false;
std::map<int, bool> enabled;  // by command or submenu id
std::map<int, bool> ticks;
std::map<int, std::string> labels;
std::atomic<bool> checksDue{false};
int chosen = 0;
bool popupPending = false;
ImVec2 popupAt;
int dropPending = -2;  // -2 none, -1 close, else the index to open
bool altArmed = false;  // Alt is down alone: its release moves the keyboard to the bar
int nMenuHot = 0;        // the hot title while the bar has the keyboard
int nMenuCurrent = -1;   // the open drop-down, -1 when none
int nMenuDepth = 0;      // popups open in it (1: the drop-down alone)
int nDepthNow = 0;
bool barDropped = false;  // the open drop-down is one of the bar's

// The bar takes keys in a window that shows it, and in full screen, where
// it is drawn over the picture while in use.
bool BarKeys() { return built && (bMenuEnabled || bVidExclusive); }

void RefreshChecks() {
  if (!checksDue.exchange(false)) return;
  const MenuView v = MenuViewNow();
  ticks.clear();
  for (int id : MenuAllCommands()) ticks[id] = MenuTicked(id, v);
  for (const MenuCommand& c : MenuCommands()) {
    if (c.label) labels[c.id] = c.label(v);
  }
}

// A text for display: no "&" marks, the shortcut after the tab apart, and
// single-byte characters as UTF-8.
void Split(const std::string& text, std::string* label, std::string* shortcut) {
  std::string parts[2];
  std::string* out = &parts[0];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') {
      out = &parts[1];
    } else if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out->push_back('&'), ++i;
    } else {
      out->push_back(c);
    }
  }
  *label = UiText(parts[0]);
  *shortcut = UiText(parts[1]);
}

void DrawEntries(std::span<const MenuEntry> menu);

// Draws the submenu starting at menu[i]; returns the index after its End.
std::size_t DrawSubmenu(std::span<const MenuEntry> menu, std::size_t i) {
  std::size_t end = i + 1;
  for (int depth = 1; end < menu.size(); ++end) {
    if (menu[end].kind == MenuKind::Submenu) ++depth;
    if (menu[end].kind == MenuKind::End && --depth == 0) break;
  }
  const MenuEntry& sub = menu[i];
  std::string label, shortcut;
  Split(sub.text, &label, &shortcut);
  const bool on = sub.id == MenuSubPlain || MenuItemEnabled(sub.id);
  ImGui::PushID(static_cast<int>(i));
  if (ImGui::BeginMenu(label.c_str(), on)) {
    ++nDepthNow;
    if (sub.id == MenuSubBlitterOptions) {
      DrawEntries(MenuOptionMenu(nVidSelect));
    } else {
      DrawEntries(menu.subspan(i + 1, end - i - 1));
    }
    ImGui::EndMenu();
  }
  ImGui::PopID();
  return end + 1;
}

void DrawEntries(std::span<const MenuEntry> menu) {
  for (std::size_t i = 0; i < menu.size();) {
    const MenuEntry& e = menu[i];
    if (e.kind == MenuKind::Separator) {
      ImGui::Separator();
      ++i;
    } else if (e.kind == MenuKind::Submenu) {
      i = DrawSubmenu(menu, i);
    } else if (e.kind == MenuKind::Item) {
      std::string label, shortcut;
      Split(MenuItemCurrentLabel(e.id), &label, &shortcut);
      ImGui::PushID(e.id);
      if (ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(), MenuItemChecked(e.id),
                          MenuItemEnabled(e.id))) {
        chosen = e.id;
      }
      ImGui::PopID();
      ++i;
    } else {
      ++i;
    }
  }
}

// The five popups as menus of the bar or of the popup menu; returns the
// index of the one open, or -1.
int DrawPopups(bool bar) {
  int open = -1;
  for (int p = 0; p < MenuPopupCount; ++p) {
    std::string label, shortcut;
    Split(MenuPopupTitle(p), &label, &shortcut);
    if (bar && dropPending == p) ImGui::OpenPopup(label.c_str());
    const bool dropped = ImGui::BeginMenu(label.c_str());
    if (bar && !dropped && bMenuBarHot && nMenuHot == p) {
      ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                                IM_COL32(66, 150, 250, 110));
    }
    if (dropped) {
      open = p;
      nDepthNow = 1;
      DrawEntries(MenuPopup(p));
      ImGui::EndMenu();
    }
  }
  return open;
}

bool IsAltKey(const SDL_Event& e) {
  return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
         (e.key.keysym.scancode == SDL_SCANCODE_LALT || e.key.keysym.scancode == SDL_SCANCODE_RALT);
}

}  // namespace

void MenuBuild() {
  enabled.clear();
  for (int id : MenuAllCommands()) enabled[id] = MenuEnabledAtBuild(id);
  for (int id : kSubIds) enabled[id] = true;
  built = true;
  bMenuDropped = bMenuBarHot = false;
  chosen = 0;
  MenuSetEnabled();
  MenuSetChecks();
}

void MenuFree() {
  built = false;
  barDropped = false;
  bMenuDropped = bMenuBarHot = false;
  popupPending = false;
  dropPending = -2;
}

bool MenuBuilt() { return built; }

void MenuSetEnabled() {
  if (!built) return;
  if (!bGameLoaded) bUserPaused = 0;
  const MenuView v = MenuViewNow();
  for (auto& [id, on] : enabled) {
    switch (MenuEnableRule(id, v)) {
      case MenuEnable::Enable: on = true; break;
      case MenuEnable::Grey: on = false; break;
      case MenuEnable::Keep: break;
    }
  }
}

void MenuSetChecks() { checksDue = true; }

bool MenuItemEnabled(int id) {
  const auto it = enabled.find(id);
  return it != enabled.end() && it->second;
}

bool MenuItemChecked(int id) {
  RefreshChecks();
  const auto it = ticks.find(id);
  return it != ticks.end() && it->second;
}

std::string MenuItemCurrentLabel(int id) {
  RefreshChecks();
  const auto it = labels.find(id);
  if (it != labels.end()) return it->second;
  // An option item by the option menu shown, that of the selected output.
  const char* text = MenuItemText(id, nVidSelect);
  return text ? text : "";
}

void MenuDraw(bool bar) {
  if (!built) return;
  RefreshChecks();
  int open = -1;
  nDepthNow = 0;
  // Closing or switching the menu closes the menu's own popups only: a
  // modal dialog under it (the netplay lobby, a file picker) stays open.
  if (dropPending != -2) ImGui::ClosePopupsExceptModals();
  if (bar && ImGui::BeginMainMenuBar()) {
    open = DrawPopups(true);
    ImGui::EndMainMenuBar();
  }
  barDropped = open >= 0;
  if (popupPending) {
    ImGui::SetNextWindowPos(popupAt);
    ImGui::OpenPopup("##scrnpopup");
    popupPending = false;
  }
  if (ImGui::BeginPopup("##scrnpopup")) {
    const int inner = DrawPopups(false);
    open = inner >= 0 ? inner : MenuPopupCount;
    ImGui::EndPopup();
  }
  dropPending = -2;
  bMenuDropped = open >= 0;
  if (bMenuDropped) bMenuBarHot = false;
  nMenuCurrent = open;
  nMenuDepth = nDepthNow;
}

bool MenuBarInUse() { return built && (bMenuBarHot || barDropped || dropPending >= 0); }

void MenuOpenPopup(int x, int y) {
  popupPending = true;
  popupAt = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

void MenuDropDown(int index) { dropPending = index < 0 ? -1 : index; }

int MenuTakeCommand() {
  const int id = chosen;
  chosen = 0;
  return id;
}

int MenuKeyboard(const void* native) {
  if (!BarKeys() || !native) return 0;
  const auto& e = *static_cast<const SDL_Event*>(native);
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return 0;
  // Alt belongs to the game while it runs with Alt bound to one of its inputs.
  if (IsAltKey(e) && bGameLoaded && !bPaused && bBindAltMapped) return 0;
  return bMenuDropped || bMenuBarHot;
}

bool MenuKeyEvent(const SDL_Event& e) {
  if (!BarKeys() || (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP)) return false;
  const bool altForGame = bGameLoaded && !bPaused && bBindAltMapped;
  if (IsAltKey(e)) {
    if (altForGame) return false;
    if (e.type == SDL_KEYDOWN) {
      if (e.key.repeat) return true;
      altArmed = !bMenuDropped;
      if (bMenuDropped) MenuDropDown(-1);  // Alt closes an open menu, and its release does nothing
    } else {
      if (altArmed) {
        bMenuBarHot = !bMenuBarHot;
        nMenuHot = 0;
      }
      altArmed = false;
    }
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  altArmed = false;  // Alt with another key is no menu key
  const SDL_Scancode key = e.key.keysym.scancode;
  if (bMenuDropped) {
    // Esc in the drop-down alone closes it and leaves its title hot.
    if (key == SDL_SCANCODE_ESCAPE && nMenuDepth <= 1 && nMenuCurrent >= 0 && nMenuCurrent < MenuPopupCount) {
      nMenuHot = nMenuCurrent;
      bMenuBarHot = true;
      MenuDropDown(-1);
      return true;
    }
    return false;  // the open menu moves itself
  }
  if (!bMenuBarHot) return false;
  switch (key) {
    case SDL_SCANCODE_ESCAPE: bMenuBarHot = false; return true;
    case SDL_SCANCODE_LEFT: nMenuHot = (nMenuHot + MenuPopupCount - 1) % MenuPopupCount; return true;
    case SDL_SCANCODE_RIGHT: nMenuHot = (nMenuHot + 1) % MenuPopupCount; return true;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      bMenuBarHot = false;
      MenuDropDown(nMenuHot);
      return true;
    default:
      // Any other key leaves the bar's keyboard mode and goes on to the
      // program (F5, F9 and the other shortcuts keep working).
      bMenuBarHot = false;
      return false;
  }
}

int MenuHotIndex() { return bMenuBarHot ? nMenuHot : -1; }
