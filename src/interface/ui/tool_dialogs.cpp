/*
 * Draws the input-mapping window, its three editors and the screenshot window, one pass per
 * interface frame. The state lives in global dialog structures owned by the shell code; each draw
 * function returns at once while its bOpen is clear, and otherwise shows that state and passes
 * clicks on to the Dlg functions. Closing is noted in a local flag and carried out after
 * ImGui::End, so the window is complete before its state goes. UiFilterDialogMessage separately
 * decides from ImGui's focus whether a key event belongs to a dialog or to the main loop.
 */
#include "interface/ui/tool_dialogs.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

#include "interface/media/inp_layer.h"
#include "interface/shell/bind.h"
#include "interface/shell/key_capture.h"
#include "interface/shell/map_inputs.h"
#include "interface/shell/shots.h"
#include "interface/ui/ui_imgui.h"
#include "interface/ui/ui_texture.h"

namespace {

constexpr ImGuiWindowFlags kToolFlags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoCollapse;

// Applies to the next Begin, so it must come just before it. ImGuiCond_Appearing leaves the window
// where the user drags it afterwards.
void Centre() {
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
}

// Red is in the low byte and blue in the third: 0x0000FF gives opaque red, 0xFF0000 opaque blue.
ImU32 RowColour(int bgr) {
  return IM_COL32(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF, 0xFF);
}

// A sel outside the entries, such as -1, shows a blank box. The callback runs on any click on an
// entry, even the one already selected.
void Combo(const char* id, const std::vector<std::string>& entries, int sel, bool enabled, void (*changed)(int)) {
  ImGui::BeginDisabled(!enabled);
  ImGui::SetNextItemWidth(150.0f);
  const char* shown = sel >= 0 && sel < static_cast<int>(entries.size()) ? entries[sel].c_str() : "";
  if (ImGui::BeginCombo(id, shown)) {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      ImGui::PushID(i);
      if (ImGui::Selectable(entries[i].c_str(), i == sel)) changed(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::EndDisabled();
}

void DrawMapInputs() {
  MapInputsDialog& d = MapInputsDlg;
  if (!d.bOpen) return;
  Centre();
  bool open = true;
  if (!ImGui::Begin(MapInputsTitle, &open, kToolFlags)) {
    ImGui::End();
    if (!open) DlgMapInputsClose();
    return;
  }
  ImGui::TextUnformatted("Double-click an input to change it");
  if (d.bHaveCache &&
      ImGui::BeginTable("inputs", 3, ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg,
                        ImVec2(360.0f, 300.0f))) {
    ImGui::TableSetupColumn("Game Input", ImGuiTableColumnFlags_WidthFixed, 144.0f);
    ImGui::TableSetupColumn("Mapped to", ImGuiTableColumnFlags_WidthFixed, 144.0f);
    ImGui::TableSetupColumn("State", ImGuiTableColumnFlags_WidthFixed, 48.0f);
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableHeadersRow();
    bool edit = false;
    for (size_t i = 0; i < d.rows.size(); ++i) {
      MapInputsRow& row = d.rows[i];
      ImGui::TableNextRow();
      // A negative colour means the row keeps the table's own. Otherwise the text turns black
      // until the matching pop at the row's end, which must test the same condition to keep the
      // style stack balanced.
      const int colour = DlgMapInputsRowColour(row.nRecord);
      if (colour >= 0) {
        ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, RowColour(colour));
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 255));
      }
      ImGui::TableSetColumnIndex(0);
      ImGui::PushID(static_cast<int>(i));
      const std::string input = UiText(row.szInput);
      const bool cut = UiTextCut(input);
      if (ImGui::Selectable(input.c_str(), row.bSelected,
                            ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowDoubleClick)) {
        // A plain click clears every row and then selects this one. With Ctrl the others stay and
        // this row toggles: a selected row gives !true || !true, which is false, and an unselected
        // one gives true.
        if (!ImGui::GetIO().KeyCtrl) {
          for (MapInputsRow& other : d.rows) other.bSelected = false;
        }
        row.bSelected = !row.bSelected || !ImGui::GetIO().KeyCtrl;
        // Only noted here; the editor is opened after EndTable, when the loop no longer holds
        // references into d.rows.
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) edit = true;
      }
      UiTipWhenCut(input, cut && ImGui::GetMousePos().x < ImGui::GetItemRectMin().x + 144.0f);
      ImGui::PopID();
      ImGui::TableSetColumnIndex(1);
      UiCellText(UiText(row.szMapped));
      ImGui::TableSetColumnIndex(2);
      UiCellText(UiText(row.szState));
      if (colour >= 0) ImGui::PopStyleColor();
    }
    // A table with ScrollY is a child window of its own, so the focus is asked before EndTable,
    // while that child is current. Delete and Enter thus act only when the list has the focus, not
    // the boxes below it.
    const bool focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows);
    ImGui::EndTable();
    if (edit) DlgMapInputsEdit();
    if (focused && UiImGuiKeyPressed(ImGuiKey_Delete)) DlgMapInputsDeleteSelected();
    if (focused && UiImGuiKeyPressed(ImGuiKey_Enter)) DlgMapInputsEdit();
  }
  ImGui::TextUnformatted("Make selection in all three drop-down boxes, click appropriate button");
  Combo("##player", d.players, d.nPlayer, true, DlgMapInputsPlayerChanged);
  ImGui::SameLine();
  Combo("##device", d.devices, d.nDevice, d.bDeviceEnabled, DlgMapInputsDeviceChanged);
  ImGui::SameLine();
  Combo("##mode", d.modes, d.nMode, d.bModeEnabled, DlgMapInputsModeChanged);
  ImGui::BeginDisabled(!d.bButtonsEnabled);
  if (ImGui::Button("Make default")) {
    DlgMapInputsApply(1);
    DlgMapInputsList(0);
  }
  ImGui::SameLine();
  if (ImGui::Button("Use preset")) {
    DlgMapInputsApply(0);
    DlgMapInputsList(0);
  }
  ImGui::EndDisabled();
  ImGui::SameLine();
  // OK takes the same way out as the title bar's close box.
  if (ImGui::Button("OK")) open = false;
  ImGui::End();
  if (!open) DlgMapInputsClose();
}

// The capture window takes the focus once, when it opens; polls run only
// while it keeps it.
bool bPressKeyShown = false;

// Passes on to the dialog's state whether the window has the focus and whether "Push" is held
// down. Escape does not close this window, unlike the other two editors.
void DrawPressKey() {
  PressKeyDialog& d = PressKeyDlg;
  if (!d.bOpen) {
    // Lets the next opening take the focus again.
    bPressKeyShown = false;
    return;
  }
  Centre();
  bool open = true;
  char id[160];
  // ImGui identifies the window by the part from "###" on, so the title may change while it stays
  // the same window, and UiFilterDialogMessage can find it by "###presskey" alone.
  std::snprintf(id, sizeof id, "%s###presskey",
                d.szTitle.empty() ? "Press a key for..." : UiText(d.szTitle).c_str());
  if (!bPressKeyShown) ImGui::SetNextWindowFocus();
  bPressKeyShown = true;
  if (ImGui::Begin(id, &open, kToolFlags)) {
    d.bActive = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    const float w = 360.0f;
    const std::string text = UiText(d.szText);
    const float tw = ImGui::CalcTextSize(text.c_str()).x;
    // Centres the text in 360 pixels: a text 100 wide moves right by 130, one wider than 360 not
    // at all.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (w - tw) / 2.0f));
    ImGui::TextUnformatted(text.c_str());
    ImGui::Dummy(ImVec2(w, 4.0f));
    ImGui::Button("Push");
    // True for as long as the button is held, where Button's own result would report only the
    // click.
    d.bPushDown = ImGui::IsItemActive();
    ImGui::SameLine();
    if (ImGui::Button("Close")) open = false;
  }
  ImGui::End();
  if (!open) DlgPressKeyClose();
}

void DrawEditConstant() {
  EditConstantDialog& d = EditConstantDlg;
  if (!d.bOpen) return;
  Centre();
  bool open = true;
  char id[160];
  std::snprintf(id, sizeof id, "%s###constant", UiText(d.szTitle).c_str());
  if (ImGui::Begin(id, &open, kToolFlags)) {
    ImGui::SetNextItemWidth(100.0f);
    // Runs on each edit of the text, not on closing; Close and Escape undo nothing here.
    if (ImGui::InputText("##value", d.szEdit, sizeof d.szEdit)) DlgEditConstantChanged(d.szEdit);
    ImGui::SameLine();
    if (ImGui::Button("Close") || UiImGuiEscapeCancels()) open = false;
  }
  ImGui::End();
  if (!open) DlgEditConstantClose();
}

void DrawMacro() {
  MacroDialog& d = MacroDlg;
  if (!d.bOpen) return;
  Centre();
  bool open = true;
  if (ImGui::Begin("Configure Custom Macro", &open, kToolFlags)) {
    ImGui::TextUnformatted("Macro name:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200.0f);
    // ImGui edits UTF-8 while d.szName holds Latin-1, so the field works on its own copy. It is
    // loaded when the window appears, and every edit is written back at once.
    static char name[64];
    if (ImGui::IsWindowAppearing()) std::snprintf(name, sizeof name, "%s", UiText(d.szName).c_str());
    if (ImGui::InputText("##name", name, sizeof name)) UiTextToLatin1(name, d.szName, sizeof d.szName);
    for (int j = 0; j < 4; ++j) {
      ImGui::PushID(j);
      ImGui::Text("Input #%d:", j + 1);
      ImGui::SameLine();
      ImGui::SetNextItemWidth(180.0f);
      const int sel = d.nSel[j];
      // Entry 0 is the blank choice, so a selection of 0 shows an empty box just as one out of
      // range does.
      if (ImGui::BeginCombo("##input", sel > 0 && sel < static_cast<int>(d.entries.size())
                                             ? UiText(d.entries[sel]).c_str() : "")) {
        for (int e = 0; e < static_cast<int>(d.entries.size()); ++e) {
          ImGui::PushID(e);
          if (ImGui::Selectable(e == 0 ? " " : UiText(d.entries[e]).c_str(), e == sel)) d.nSel[j] = e;
          ImGui::PopID();
        }
        ImGui::EndCombo();
      }
      ImGui::SameLine();
      const MacroValueControl c = DlgMacroValueControl(j);
      if (c == MacroValueControl::CheckBox) {
        bool on = true;
        ImGui::Checkbox("##on", &on);
      } else if (c == MacroValueControl::Edit) {
        char value[8] = "";
        ImGui::SetNextItemWidth(50.0f);
        ImGui::InputText("##value", value, sizeof value);
      } else {
        ImGui::Dummy(ImVec2(50.0f, 1.0f));
      }
      ImGui::PopID();
    }
    ImGui::Button("Assign...");
    ImGui::SameLine();
    ImGui::Button("Delete...");
    ImGui::SameLine();
    // OK by itself leaves open set, so DlgMacroCancel does not follow DlgMacroOk.
    if (ImGui::Button("OK")) DlgMacroOk();
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || UiImGuiEscapeCancels()) open = false;
  }
  ImGui::End();
  if (!open) DlgMacroCancel();
}

// The index ties each label to d.boxes and ShotsBoxIds, so all three must keep the same order. The
// first four form the left column.
constexpr const char* kShotsBoxes[12] = {"All Sprites",       "Layer 2",           "Layer 3",
                                         "Layer 4",           "Sprite Priority 1", "Sprite Priority 2",
                                         "Sprite Priority 3", "Sprite Priority 4", "Sprite Priority 5",
                                         "Sprite Priority 6", "Sprite Priority 7", "Sprite Priority 8"};

void DrawShots() {
  ShotsFactoryDialog& d = ShotsDlg;
  if (!d.bOpen) return;
  Centre();
  bool open = true;
  if (ImGui::Begin(ShotsTitle, &open, kToolFlags)) {
    ImGui::TextUnformatted("Show");
    ImGui::BeginChild("show", ImVec2(440.0f, 112.0f), true);
    ImGui::BeginGroup();
    for (int i = 0; i < 4; ++i) {
      // The checkbox changes only this copy; the click goes out as a command, and the next frame
      // shows whatever d.boxes then holds.
      bool on = d.boxes[i];
      if (ImGui::Checkbox(kShotsBoxes[i], &on)) DlgShotsFactoryCommand(ShotsBoxIds[i]);
    }
    ImGui::EndGroup();
    ImGui::SameLine(120.0f);
    for (int col = 0; col < 2; ++col) {
      ImGui::BeginGroup();
      // Column 0 covers boxes 4 to 7, column 1 boxes 8 to 11.
      for (int i = 4 + col * 4; i < 8 + col * 4; ++i) {
        bool on = d.boxes[i];
        if (ImGui::Checkbox(kShotsBoxes[i], &on)) DlgShotsFactoryCommand(ShotsBoxIds[i]);
      }
      ImGui::EndGroup();
      if (col == 0) ImGui::SameLine();
    }
    ImGui::EndChild();
    // One condition for both, so Enter pressed on the focused Capture button sends a single
    // command.
    if (ImGui::Button("Capture") || (ImGui::IsWindowFocused() && UiImGuiKeyPressed(ImGuiKey_Enter))) {
      DlgShotsFactoryCommand(ShotsCapture);
    }
    ImGui::SameLine();
    if (ImGui::Button("Advance Frame")) DlgShotsFactoryCommand(ShotsAdvance);
    ImGui::SameLine();
    if (ImGui::Button("Done")) open = false;
  }
  ImGui::End();
  if (!open) DlgShotsFactoryClose();
}

}  // namespace

int UiDlgMapInputs() {
  return DlgMapInputs();
}

int UiDlgShotsFactory() { return DlgShotsFactory(); }

// Must run between ImGui's NewFrame and Render. The mapping window comes before its editors, so an
// editor it opens is drawn in the same frame.
void UiDrawToolDialogs() {
  DrawMapInputs();
  DrawPressKey();
  DrawEditConstant();
  DrawMacro();
  DrawShots();
}

int UiDestroyGameDialogs() {
  DlgMapInputsClose();
  return 0;
}

// The editors have bOpen flags of their own and are drawn whether or not the mapping window is
// open, so they are closed explicitly as well.
void UiDestroyToolDialogs() {
  DlgMapInputsClose();
  DlgInputEditorsClose();
}

// Events other than keys and text, a null event and a missing ImGui context all go to the loop. So
// do keys while "Shots Factory" has the focus, as it is not in the list below. The titles there
// must match those the dialogs pass to Begin.
int UiFilterDialogMessage(const void* native) {
  const auto* e = static_cast<const SDL_Event*>(native);
  if (!e || (e->type != SDL_KEYDOWN && e->type != SDL_KEYUP && e->type != SDL_TEXTINPUT)) return 1;
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (!g) return 1;
  // The dialogs that take the keyboard while they have the focus, in the
  // order they are offered it; the focus may be in one of their popups.
  constexpr const char* kKeyboardDialogs[] = {MapInputsTitle,          "Edit cheat settings", "Edit DIPswitch settings",
                                              "###presskey", "###constant", "Configure Custom Macro"};
  // A drop-down's popup is its own root window, so the walk goes up through the parents until it
  // reaches the dialog that opened it.
  for (const ImGuiWindow* w = g->NavWindow; w; w = w->ParentWindow) {
    // NavWindow may still point to a window that is no longer drawn; such a window must not keep
    // the keys.
    if (!w->WasActive && !w->Active) continue;
    for (const char* name : kKeyboardDialogs) {
      if (w->RootWindow == ImGui::FindWindowByName(name)) return 0;
    }
  }
  return 1;
}

int UiDlgMapInputsRefresh() { return DlgMapInputsRefresh(); }
int UiDlgPressKeyPoll() { return DlgPressKeyPoll(); }
