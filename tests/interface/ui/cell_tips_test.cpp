// A text cut by its table column shows whole in a tooltip while the pointer
// is over it; one that fits shows none.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "imgui_window.h"
#include "support/display_leaks.h"
#include "interface/ui/ui_texture.h"

namespace {

std::string gCell;

void DrawTable() {
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowSize(ImVec2(300, 200));
  ImGui::Begin("cells", nullptr, ImGuiWindowFlags_NoDecoration);
  if (ImGui::BeginTable("t", 2, ImGuiTableFlags_Borders)) {
    ImGui::TableSetupColumn("Game Input", ImGuiTableColumnFlags_WidthFixed, 90.0f);
    ImGui::TableSetupColumn("Mapped to", ImGuiTableColumnFlags_WidthFixed, 90.0f);
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    // A row's selectable over both cells, as the dialogs draw their rows.
    ImGui::Selectable("P1 Down", false, ImGuiSelectableFlags_SpanAllColumns);
    ImGui::TableSetColumnIndex(1);
    UiCellText(gCell);
    ImGui::EndTable();
  }
  ImGui::End();
}

bool TooltipShows() {
  ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  return tip && tip->Active;
}

TEST(CellTips, ACutTextShowsWholeInATooltip) {
  // What the window system allocates while it starts and stops is not ours.
  zvtest::SystemAllocations system;
  zvtest::ImGuiWindow window(400, 240);
  struct Case {
    const char* text;
    bool tip;
  } cases[] = {{"Joy 0 Down (Y positive)", true}, {"Down Arrow", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gCell = UiText(c.text);
    // Over the second cell (the first column is 90 pixels wide).
    window.Mouse(10 + 8 + 90 + 30, 10 + 8 + 6, false);
    for (int i = 0; i < 4; ++i) window.Frame(DrawTable);
    ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    EXPECT_EQ(tip && tip->Active, c.tip);
    if (c.tip) window.Screenshot(std::string(ZV_UI_SHOT_DIR) + "/cell_tip.png");
    // Away from the cell: no tooltip.
    window.Mouse(390, 230, false);
    for (int i = 0; i < 3; ++i) window.Frame(DrawTable);
    EXPECT_FALSE(TooltipShows());
  }
}

}  // namespace
