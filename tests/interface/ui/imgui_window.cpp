/*
 * Runs dialog frames either in an SDL window with OpenGL on a virtual X server or, when any step
 * of that setup fails, in a context without a renderer. The constructor settles which, and a null
 * window_ marks the second case from then on. Frame feeds events and the scripted mouse to ImGui,
 * draws, and in a window reads the picture back into lastFrame before the swap. Screenshot writes
 * that stored picture, so it needs a Frame call first.
 */
#include "interface/ui/imgui_window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "interface/ui/headless_imgui.h"
#include "support/png_golden.h"
#include "support/xvfb.h"

namespace zvtest {

namespace {

// The few GL calls the harness makes itself.
constexpr unsigned kColorBufferBit = 0x4000, kRgb = 0x1907, kUnsignedByte = 0x1401, kPackAlignment = 0x0D05;
using ViewportFn = void (*)(int, int, int, int);
using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using PixelStoreFn = void (*)(unsigned, int);
using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);

template <typename F>
F Gl(const char* name) {
  // Looked up anew at each use, which needs a current GL context; the constructor makes one
  // current.
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Shared by all ImGuiWindow objects in the program: it holds the latest windowed frame, rows top
// to bottom.
RgbImage lastFrame;

}  // namespace

ImGuiWindow::ImGuiWindow(int width, int height) : width_(width), height_(height) {
  const char* display = XvfbDisplay(std::to_string(width) + "x" + std::to_string(height) + "x24", &why_);
  if (display) {
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      window_ = SDL_CreateWindow("Zorvane dialogs", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
      gl_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
      if (!gl_) {
        // The error text is copied before the cleanup, because later SDL calls may replace it.
        why_ = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
      }
    } else {
      why_ = SDL_GetError();
    }
  }
  if (window_) {
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    SDL_GL_MakeCurrent(window_, gl_);
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init("#version 330");
  } else {
    HeadlessImGuiContext(width, height);
  }
}

ImGuiWindow::~ImGuiWindow() {
  if (window_) {
    // The backends go first: they use the ImGui context, and the renderer also needs the GL
    // context to delete its objects.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
  if (window_) {
    SDL_GL_DeleteContext(gl_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
}

void ImGuiWindow::Mouse(float x, float y, bool down) {
  mouse_ = true;
  mx_ = x, my_ = y, down_ = down;
}

void ImGuiWindow::Frame(void (*draw)()) {
  const auto pointer = [this] {
    if (!mouse_) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(mx_, my_);
    io.MouseDown[0] = down_;
  };
  if (!window_) {
    pointer();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    return;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Comes after the SDL backend's NewFrame, which may write the mouse state itself, so the
  // scripted pointer wins.
  pointer();
  ImGui::NewFrame();
  draw();
  ImGui::Render();
  Gl<ViewportFn>("glViewport")(0, 0, width_, height_);
  Gl<ClearColorFn>("glClearColor")(0.13f, 0.63f, 0.88f, 1.0f);
  Gl<ClearFn>("glClear")(kColorBufferBit);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The back buffer, before it is shown: rows bottom to top.
  std::vector<uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 3);
  // Rows are packed without padding. With the default alignment of 4, a width of 801 would take
  // 2404 bytes a row instead of 2403 and overrun the buffer.
  Gl<PixelStoreFn>("glPixelStorei")(kPackAlignment, 1);
  Gl<ReadPixelsFn>("glReadPixels")(0, 0, width_, height_, kRgb, kUnsignedByte, rows.data());
  lastFrame.width = width_;
  lastFrame.height = height_;
  lastFrame.rgb.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  for (int y = 0; y < height_; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride), stride,
                lastFrame.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride));
  }
  SDL_GL_SwapWindow(window_);
}

std::string ImGuiWindow::Screenshot(const std::string& path) {
  if (!window_) return "";
  return WritePng(path, lastFrame);
}

}  // namespace zvtest
