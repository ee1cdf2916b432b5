/*
 * Creates an ImGui context and fills in by hand what a platform and renderer backend would supply,
 * so frames run without either.
 */
#include "interface/ui/headless_imgui.h"

#include <imgui.h>

namespace zvtest {

void HeadlessImGuiContext(int width, int height) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

}  // namespace zvtest
