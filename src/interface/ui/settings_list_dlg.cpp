/*
 * Draws one frame of a settings dialog from the view passed in and returns the one action the user
 * took. The view is not changed here, so a new selection shows only once the caller passes a view
 * that holds it. Each draw also records where the controls landed, under the dialog's title, for
 * SettingsListLastLayout to hand out. The last two functions set and clear the game's pause and
 * share no state with the drawing.
 */
#include "interface/ui/settings_list_dlg.h"

#include <imgui.h>

#include <map>
#include <string>

#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_loop.h"
#include "interface/ui/ui_imgui.h"
#include "interface/ui/ui_texture.h"

namespace {

std::map<std::string, SettingsListLayout> layouts;

// Reads the box of the item submitted last, so it must follow that item's widget call directly.
SettingsListBox LastItem() {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  return {a.x, a.y, b.x, b.y};
}

}  // namespace

SettingsListLayout SettingsListLastLayout(const char* title) {
  const auto it = layouts.find(title ? title : "");
  return it == layouts.end() ? SettingsListLayout{} : it->second;
}

SettingsListInput SettingsListDraw(const SettingsListView& view) {
  SettingsListInput in;
  // szTitle must not be null, as it becomes a std::string key. The reset below drops the last
  // frame's boxes even when the window turns out hidden.
  SettingsListLayout& layout = layouts[view.szTitle];
  layout = SettingsListLayout{};
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  bool open = true;
  // Opaque, as a dialog over the game's picture.
  ImVec4 bg = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  bg.w = 1.0f;
  ImGui::PushStyleColor(ImGuiCol_WindowBg, bg);
  const bool shown = ImGui::Begin(view.szTitle, &open,
                                  ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoCollapse);
  ImGui::PopStyleColor();
  if (!shown) {
    // ImGui needs End even after a Begin that returned false.
    ImGui::End();
    if (!open) in.action = SettingsListAction::Cancel;
    return in;
  }
  ImGui::TextUnformatted(view.szPrompt);
  const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
  const ImVec2 listSize(view.fColumnWidth * 2.0f + 8.0f, rowHeight * 12.0f);
  constexpr ImGuiTableFlags kTable = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY |
                                     ImGuiTableFlags_SizingFixedFit;
  if (ImGui::BeginTable("##settings", 2, kTable, listSize)) {
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn(view.szColumns[0], ImGuiTableColumnFlags_WidthFixed, view.fColumnWidth);
    ImGui::TableSetupColumn(view.szColumns[1], ImGuiTableColumnFlags_WidthFixed, view.fColumnWidth);
    ImGui::TableHeadersRow();
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      // The index as ID keeps rows with equal names apart.
      ImGui::PushID(i);
      // The rows' texts come from cheat files and driver data, in single bytes.
      const std::string name = UiText(view.rows[static_cast<std::size_t>(i)].first);
      const bool cut = UiTextCut(name);
      if (ImGui::Selectable(name.c_str(), i == view.nSelected, ImGuiSelectableFlags_SpanAllColumns)) {
        in = {SettingsListAction::SelectRow, i};
      }
      layout.rows.push_back(LastItem());
      // The selectable spans both columns, so the pointer must also be within the first column's
      // width for the name's tip.
      UiTipWhenCut(name, cut && ImGui::GetMousePos().x < ImGui::GetItemRectMin().x + view.fColumnWidth);
      ImGui::PopID();
      ImGui::TableSetColumnIndex(1);
      UiCellText(UiText(view.rows[static_cast<std::size_t>(i)].second));
    }
    ImGui::EndTable();
  }
  ImGui::SetNextItemWidth(listSize.x);
  const bool hasChoice = view.nChosen >= 0 && view.nChosen < static_cast<int>(view.choices.size());
  const std::string preview = hasChoice ? UiText(view.choices[static_cast<std::size_t>(view.nChosen)]) : "";
  ImVec4 popupBg = ImGui::GetStyleColorVec4(ImGuiCol_PopupBg);
  popupBg.w = 1.0f;
  ImGui::PushStyleColor(ImGuiCol_PopupBg, popupBg);
  const bool comboOpen = ImGui::BeginCombo("##choices", preview.c_str());
  ImGui::PopStyleColor();
  layout.combo = LastItem();
  if (comboOpen) {
    for (int k = 0; k < static_cast<int>(view.choices.size()); ++k) {
      ImGui::PushID(k);
      if (ImGui::Selectable(UiText(view.choices[static_cast<std::size_t>(k)]).c_str(), k == view.nChosen)) {
        in = {SettingsListAction::Choose, k};
      }
      layout.choices.push_back(LastItem());
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  if (ImGui::Button("Defaults")) in = {SettingsListAction::Defaults, -1};
  layout.defaults = LastItem();
  // Right-aligns OK and Cancel with the list. With columns of 150, and spacing and padding of 8,
  // the list is 308 wide and OK starts at 308 - 144 - 8 + 8 = 164; Cancel then ends at 316, the
  // list's right edge.
  ImGui::SameLine(listSize.x - 2.0f * 72.0f - ImGui::GetStyle().ItemSpacing.x + ImGui::GetStyle().WindowPadding.x);
  if (ImGui::Button("OK", ImVec2(72.0f, 0.0f))) in = {SettingsListAction::Ok, -1};
  layout.ok = LastItem();
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(72.0f, 0.0f)) || UiImGuiEscapeCancels()) in = {SettingsListAction::Cancel, -1};
  layout.cancel = LastItem();
  ImGui::End();
  // Tested last, so closing by the title bar overrides any other action of this frame.
  if (!open) in = {SettingsListAction::Cancel, -1};
  return in;
}

void SettingsListPauseOnOpen() {
  if (!bNetplay && bAutoPause) bPaused = 1;
}

// Does not look at bAutoPause, so switching that off while the dialog is open still lets the game
// resume.
void SettingsListResumeOnClose() {
  if (!bUserPaused && bPaused) bPaused = 0;
}
