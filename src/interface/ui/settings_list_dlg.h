// The frame shared by the cheat and DIP-switch dialogs: a prompt, a
// two-column list of settings with full-row selection, a drop-down list of
// the selected row's choices, and the buttons "Defaults", OK and Cancel, in a
// modeless window over the main window. Drawing reports what the user did;
// the dialog then acts on it.
#pragma once

#include <string>
#include <vector>

struct SettingsListView {
  const char* szTitle;
  const char* szPrompt;
  const char* szColumns[2];
  float fColumnWidth;
  std::vector<std::pair<std::string, std::string>> rows;
  int nSelected;  // -1 for none
  std::vector<std::string> choices;
  int nChosen;  // -1 for none
};

enum class SettingsListAction { None, SelectRow, Choose, Defaults, Ok, Cancel };

struct SettingsListInput {
  SettingsListAction action = SettingsListAction::None;
  int nIndex = -1;  // the row selected or the choice chosen
};

// Draws the window (centred when it appears); closing it by its title bar
// counts as Cancel.
SettingsListInput SettingsListDraw(const SettingsListView& view);

// Where the last frame drew each control of the dialog titled title, in
// window pixels (empty before its first frame): the rows, the drop-down box,
// the drop-down's entries while it is open, and the three buttons.
struct SettingsListBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
struct SettingsListLayout {
  std::vector<SettingsListBox> rows;
  SettingsListBox combo;
  std::vector<SettingsListBox> choices;
  SettingsListBox defaults, ok, cancel;
};
SettingsListLayout SettingsListLastLayout(const char* title);

// The automatic pause of the game while a settings dialog is open: set on
// opening when bAutoPause is set outside netplay, cleared on closing unless
// the user paused the game.
void SettingsListPauseOnOpen();
void SettingsListResumeOnClose();
