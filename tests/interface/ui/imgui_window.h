// Dear ImGui frames for dialog tests: in an SDL window with an OpenGL 3.3
// context on an X server of the test's own (Xvfb, Mesa's software GL), with
// screenshots of the window written as PNG files; or, without an X server,
// in a context with no renderer, so the dialogs' behaviour is still tested.
#pragma once

#include <string>

struct SDL_Window;

namespace zvtest {

class ImGuiWindow {
 public:
  ImGuiWindow(int width, int height);
  ~ImGuiWindow();
  ImGuiWindow(const ImGuiWindow&) = delete;
  ImGuiWindow& operator=(const ImGuiWindow&) = delete;

  // True when frames are drawn in a window; why() says why they are not.
  bool Windowed() const { return window_ != nullptr; }
  const std::string& Why() const { return why_; }
  // One interface frame: events, NewFrame, draw, Render (and, in a window,
  // the picture drawn and kept for Screenshot).
  void Frame(void (*draw)());
  // The mouse as the following frames see it: the pointer at (x, y) in
  // window pixels, the left button held or not.
  void Mouse(float x, float y, bool down);
  // Writes the last frame as path (PNG); an empty string when written (or
  // when there is no window), else what went wrong.
  std::string Screenshot(const std::string& path);

 private:
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  int width_, height_;
  std::string why_;
  bool mouse_ = false, down_ = false;
  float mx_ = 0, my_ = 0;
};

}  // namespace zvtest
