/*
 * Puts RGB pictures and possibly cut text into ImGui windows. While a create function is set, a
 * picture becomes a texture that the caller keeps and that is made again once marked dirty; with
 * no such function, or when it gives nothing, the picture is drawn as filled rectangles. For text,
 * the cut is measured before the item is drawn, since drawing moves the cursor, and the tooltip
 * comes after it, since the hover test looks at the last item.
 */
#include "interface/ui/ui_texture.h"

ImTextureID (*pUiTextureCreate)(const uint8_t* rgb, int width, int height) = nullptr;
void (*pUiTextureFree)(ImTextureID texture) = nullptr;

void UiFreeImage(ImTextureID* texture) {
  if (*texture && pUiTextureFree) pUiTextureFree(*texture);
  *texture = nullptr;
}

void UiDrawImage(const uint8_t* rgb, int width, int height, ImTextureID* texture, bool* dirty) {
  const ImVec2 size(static_cast<float>(width), static_cast<float>(height));
  if (pUiTextureCreate) {
    if (*dirty || !*texture) {
      UiFreeImage(texture);
      *texture = pUiTextureCreate(rgb, width, height);
      *dirty = false;
    }
    // A failed creation leaves *texture null, so the next call tries again although *dirty is
    // already false.
    if (*texture) {
      ImGui::Image(*texture, size);
      return;
    }
  }
  // Two-by-two blocks, each the colour of its top-left pixel.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  // An odd last column or row is left out: width 5 gives blocks at x 0 and 2.
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      const uint8_t* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
      const ImVec2 a(at.x + static_cast<float>(x), at.y + static_cast<float>(y));
      list->AddRectFilled(a, ImVec2(a.x + 2.0f, a.y + 2.0f), IM_COL32(p[0], p[1], p[2], 255));
    }
  }
  // Draw-list rectangles take no layout space, so this reserves what Image would have taken.
  ImGui::Dummy(size);
}

bool UiTextCut(const std::string& utf8) {
  return ImGui::CalcTextSize(utf8.c_str(), utf8.c_str() + utf8.size()).x > ImGui::GetContentRegionAvail().x;
}

void UiTipWhenCut(const std::string& utf8, bool cut) {
  // A row's selectable lies over the cell: the text is hovered all the same.
  if (cut && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenOverlapped)) ImGui::SetTooltip("%s", utf8.c_str());
}

void UiCellText(const std::string& utf8) {
  const bool cut = UiTextCut(utf8);
  ImGui::TextUnformatted(utf8.c_str(), utf8.c_str() + utf8.size());
  UiTipWhenCut(utf8, cut);
}
