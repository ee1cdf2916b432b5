// The overlay's canvas on an SDL renderer: text set with Dear ImGui's
// foreground draw list in a TrueType font found at run time, the status icons
// as drawn shapes, and the draw data put on the renderer with
// SDL_RenderGeometry.
#pragma once

#include <memory>

#include "interface/media/vid_overlay.h"

struct SDL_Renderer;

// The folder that holds the overlay's fonts (DejaVuSans.ttf and
// DejaVuSans-Bold.ttf); a different one may be set before a back-end starts.
extern const char* szVidOsdFontDir;

class VidImGuiCanvas final : public VidOsdCanvas {
 public:
  // nullptr, with the reason in SDL_GetError, when a font is missing or the
  // font texture cannot be made.
  static std::unique_ptr<VidImGuiCanvas> Create(SDL_Renderer* renderer, int chatHeight);
  ~VidImGuiCanvas() override;

  // Starts a paint: overlay coordinates (x, y) land on the renderer at
  // (ox + x * sx, oy + y * sy).
  void Begin(float ox, float oy, float sx, float sy);
  // Draws what was placed since Begin onto the renderer.
  void End();

  int TextWidth(VidOsdFont font, const char* s, int n) override;
  void Place(const VidRect& src, const VidRect& dst) override;
  void Text(VidOsdFont font, int x, int y, const std::string& s, uint32_t rgb, bool underline) override;
  void Icon(int bit, int x, int y, uint32_t rgb) override;

  struct State;

 private:
  explicit VidImGuiCanvas(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};
