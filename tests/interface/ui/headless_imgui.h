// A Dear ImGui context for dialog tests that draw without a renderer: no
// .ini file, a display of the given size at 60 frames a second and the font
// atlas built, so NewFrame and Render work. The test destroys the context.
#pragma once

namespace zvtest {

void HeadlessImGuiContext(int width = 800, int height = 600);

}  // namespace zvtest
