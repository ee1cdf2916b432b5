#include "interface/ui/settings_list_dlg.h"

#include <imgui.h>

#include "interface/media/media_shell.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_loop.h"

SettingsListInput SettingsListDraw(const SettingsListView& view) {
  SettingsListInput in;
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
      ImGui::PushID(i);
      if (ImGui::Selectable(view.rows[static_cast<std::size_t>(i)].first.c_str(), i == view.nSelected,
                            ImGuiSelectableFlags_SpanAllColumns)) {
        in = {SettingsListAction::SelectRow, i};
      }
      ImGui::PopID();
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted(view.rows[static_cast<std::size_t>(i)].second.c_str());
    }
    ImGui::EndTable();
  }
  ImGui::SetNextItemWidth(listSize.x);
  const bool hasChoice = view.nChosen >= 0 && view.nChosen < static_cast<int>(view.choices.size());
  const char* preview = hasChoice ? view.choices[static_cast<std::size_t>(view.nChosen)].c_str() : "";
  if (ImGui::BeginCombo("##choices", preview)) {
    for (int k = 0; k < static_cast<int>(view.choices.size()); ++k) {
      ImGui::PushID(k);
      if (ImGui::Selectable(view.choices[static_cast<std::size_t>(k)].c_str(), k == view.nChosen)) {
        in = {SettingsListAction::Choose, k};
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  if (ImGui::Button("Defaults")) in = {SettingsListAction::Defaults, -1};
  ImGui::SameLine(listSize.x - 2.0f * 72.0f - ImGui::GetStyle().ItemSpacing.x + ImGui::GetStyle().WindowPadding.x);
  if (ImGui::Button("OK", ImVec2(72.0f, 0.0f))) in = {SettingsListAction::Ok, -1};
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(72.0f, 0.0f))) in = {SettingsListAction::Cancel, -1};
  ImGui::End();
  if (!open) in = {SettingsListAction::Cancel, -1};
  return in;
}

void SettingsListPauseOnOpen() {
  if (!bNetplay && bAutoPause) bPaused = 1;
}

void SettingsListResumeOnClose() {
  if (!bUserPaused && bPaused) bPaused = 0;
}
