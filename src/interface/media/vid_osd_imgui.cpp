/*
 * Draws on-screen text and status icons with ImGui's draw lists and SDL's renderer, without ImGui
 * windows or input. A frame runs Begin, then Place followed by Text and Icon calls, then End,
 * which sends everything to the renderer. Shapes are laid out in the source coordinates given to
 * Place, and MapVertices then moves their vertices through the target rectangle to renderer
 * pixels. Place also records where its indices start and its clip rectangle, by which
 * RenderDrawData splits the output. Each canvas has an ImGui context of its own, and the caller's
 * current context is put back after use.
 */
#include "interface/media/vid_osd_imgui.h"

#include <SDL.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "interface/media/latin1_text.h"

const char* szVidOsdFontDir = "/usr/share/fonts/truetype/dejavu";

// The renderer is borrowed, while context and fontTexture are owned and freed by the canvas's
// destructor. The fonts belong to the context's atlas, and several entries may point at the same
// one. list is ImGui's and is set only between Begin and End.
struct VidImGuiCanvas::State {
  SDL_Renderer* renderer = nullptr;
  ImGuiContext* context = nullptr;
  SDL_Texture* fontTexture = nullptr;
  ImFont* fonts[4] = {};  // by VidOsdFont
  // Paint transform and the current placement.
  float ox = 0, oy = 0, sx = 1, sy = 1;
  VidRect src, dst;
  bool placed = false;
  bool inFrame = false;
  ImDrawList* list = nullptr;
  // Each placement's first index in the draw list and its clip on the renderer.
  struct Placement {
    int firstIndex;
    SDL_Rect clip;
  };
  std::vector<Placement> placements;
};

namespace {


// Takes 0xRRGGBB and makes it fully opaque: 0xFF8000 becomes red 255, green 128, blue 0, alpha
// 255.
ImU32 Colour(uint32_t rgb) {
  return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
}

bool Readable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// ImGui's current context is a global, so it is put back on every way out of the scope. Copying is
// barred because a copy would restore it a second time.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* c) : saved_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
  ~ContextScope() { ImGui::SetCurrentContext(saved_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* saved_;
};

// Draws the overlay's draw list: primitives are laid out in each
// placement's local coordinates (so ImGui culls against the placed source),
// and each index range is clipped to its placement's rectangle on the renderer.
void RenderDrawData(const VidImGuiCanvas::State& s, const ImDrawData* data) {
  for (int n = 0; n < data->CmdListsCount; n++) {
    const ImDrawList* list = data->CmdLists[n];
    // The recorded placements index into this list alone, so other lists in the draw data are
    // passed over.
    if (list != s.list) continue;
    const ImDrawVert* vtx = list->VtxBuffer.Data;
    const ImDrawIdx* idx = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      int a = static_cast<int>(cmd.IdxOffset);
      const int end = a + static_cast<int>(cmd.ElemCount);
      // One ImGui command can span several placements, so its index range is cut where they start.
      // With placements starting at 0 and 600, a command over 0..900 is drawn as 0..600 under the
      // first clip and 600..900 under the second.
      for (size_t p = 0; p < s.placements.size() && a < end; p++) {
        const int pEnd = p + 1 < s.placements.size() ? s.placements[p + 1].firstIndex : end;
        const int b = std::min(end, pEnd);
        // This placement ended before the range that is left, so the next one is looked at.
        if (b <= a) continue;
        const SDL_Rect& clip = s.placements[p].clip;
        if (clip.w > 0 && clip.h > 0) {
          SDL_RenderSetClipRect(s.renderer, &clip);
          // The whole vertex buffer is passed because the indices count from its start.
          // cmd.VtxOffset is not added: ImGui keeps it at 0 unless the back-end flag for vertex
          // offsets is set, and Create does not set it.
          SDL_RenderGeometryRaw(s.renderer, cmd.TextureId ? s.fontTexture : nullptr,
                                reinterpret_cast<const float*>(&vtx->pos), sizeof(ImDrawVert),
                                reinterpret_cast<const SDL_Color*>(&vtx->col), sizeof(ImDrawVert),
                                reinterpret_cast<const float*>(&vtx->uv), sizeof(ImDrawVert), list->VtxBuffer.Size,
                                idx + a, b - a, sizeof(ImDrawIdx));
        }
        a = b;
      }
    }
  }
  // Clipping is switched off for whatever is drawn next; an earlier clip rectangle is not brought
  // back.
  SDL_RenderSetClipRect(s.renderer, nullptr);
}

}  // namespace

std::unique_ptr<VidImGuiCanvas> VidImGuiCanvas::Create(SDL_Renderer* renderer, int chatHeight) {
  if (!renderer) {
    SDL_SetError("no renderer for the on-screen text");
    return nullptr;
  }
  const std::string dir = szVidOsdFontDir ? szVidOsdFontDir : "";
  const std::string regular = dir + "/DejaVuSans.ttf", bold = dir + "/DejaVuSans-Bold.ttf";
  // Checked beforehand because ImGui asserts on a font file it cannot open, whereas here the
  // caller gets null and an SDL error naming the path.
  for (const std::string* path : {&regular, &bold}) {
    if (!Readable(*path)) {
      SDL_SetError("on-screen text font not found: %s", path->c_str());
      return nullptr;
    }
  }
  auto state = std::make_unique<State>();
  state->renderer = renderer;
  ImGuiContext* saved = ImGui::GetCurrentContext();
  state->context = ImGui::CreateContext();
  // CreateContext makes the new context current only when none was: set it,
  // so that the fonts go into this context's atlas and not another's.
  ImGui::SetCurrentContext(state->context);
  ImGuiIO& io = ImGui::GetIO();
  // Stops ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  const float h = static_cast<float>(chatHeight > 0 ? chatHeight : 18);
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  state->fonts[static_cast<int>(VidOsdFont::Status)] = io.Fonts->AddFontFromFileTTF(bold.c_str(), 30.0f, &cfg);
  state->fonts[static_cast<int>(VidOsdFont::ChatNick)] = io.Fonts->AddFontFromFileTTF(bold.c_str(), h, &cfg);
  // Up to 20 pixels the chat text shares fonts[1], the bold face, and the regular one is not
  // loaded.
  state->fonts[static_cast<int>(VidOsdFont::ChatText)] =
      h > 20 ? io.Fonts->AddFontFromFileTTF(regular.c_str(), h, &cfg) : state->fonts[1];
  state->fonts[static_cast<int>(VidOsdFont::ChatEdit)] = state->fonts[1];
  unsigned char* pixels = nullptr;
  int tw = 0, th = 0;
  // Builds the atlas, so all fonts must have been added by now. The pixels belong to ImGui.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
  bool ok = pixels && state->fonts[0] && state->fonts[1] && state->fonts[2];
  if (ok) {
    // ABGR8888 names the packed order; on a little-endian machine the bytes lie as R, G, B, A, as
    // ImGui delivers them, with a pitch of 4 bytes a pixel.
    state->fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    ok = state->fontTexture && SDL_UpdateTexture(state->fontTexture, nullptr, pixels, tw * 4) == 0;
    if (ok) {
      SDL_SetTextureBlendMode(state->fontTexture, SDL_BLENDMODE_BLEND);
      // The commands carry this id, and RenderDrawData takes a non-null one as the sign to use the
      // font texture. Filled shapes use it too, through a white spot in the atlas.
      io.Fonts->SetTexID(static_cast<ImTextureID>(state->fontTexture));
    }
  }
  ImGui::SetCurrentContext(saved);
  // The canvas takes over the state before ok is tested, so on failure its destructor frees the
  // context and any texture.
  auto canvas = std::unique_ptr<VidImGuiCanvas>(new VidImGuiCanvas(std::move(state)));
  if (!ok) {
    SDL_SetError("the on-screen text's font texture could not be made");
    return nullptr;
  }
  return canvas;
}

VidImGuiCanvas::VidImGuiCanvas(std::unique_ptr<State> state) : state_(std::move(state)) {}

VidImGuiCanvas::~VidImGuiCanvas() {
  // An open frame is still drawn here, so the renderer must outlive the canvas.
  if (state_->inFrame) End();
  if (state_->fontTexture) SDL_DestroyTexture(state_->fontTexture);
  if (state_->context) ImGui::DestroyContext(state_->context);
}

void VidImGuiCanvas::Begin(float ox, float oy, float sx, float sy) {
  State& s = *state_;
  ContextScope scope(s.context);
  ImGuiIO& io = ImGui::GetIO();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  // The sizes stay 0 when SDL cannot tell the output size; at least 1 is passed on.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
  // ImGui requires a positive time step. Nothing drawn here depends on it, so a fixed one will do.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  s.list = ImGui::GetForegroundDrawList();
  s.ox = ox;
  s.oy = oy;
  s.sx = sx;
  s.sy = sy;
  s.placed = false;
  s.inFrame = true;
  s.placements.clear();
}

void VidImGuiCanvas::End() {
  State& s = *state_;
  if (!s.inFrame) return;
  ContextScope scope(s.context);
  // Takes back the clip rectangle the last Place pushed, so pushes and pops balance before Render.
  if (s.placed) s.list->PopClipRect();
  s.placed = false;
  ImGui::Render();
  RenderDrawData(s, ImGui::GetDrawData());
  s.inFrame = false;
  // The list belongs to the finished frame, and RenderDrawData still needed it for comparison, so
  // it is dropped only now.
  s.list = nullptr;
  s.placements.clear();
}

// Needs no open frame, since the font measures by itself. n counts Latin-1 bytes, of which those
// above 127 take two in UTF-8, so the converted string's own length is used for measuring.
int VidImGuiCanvas::TextWidth(VidOsdFont font, const char* s, int n) {
  ImFont* f = state_->fonts[static_cast<int>(font)];
  if (!f || n <= 0) return 0;
  const std::string text = Latin1ToUtf8(std::string_view(s, static_cast<size_t>(n)));
  const ImVec2 size = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, text.c_str(), text.c_str() + text.size());
  // Rounded up, so a box of this width is not narrower than the text.
  return static_cast<int>(std::ceil(size.x));
}

void VidImGuiCanvas::Place(const VidRect& src, const VidRect& dst) {
  State& s = *state_;
  if (!s.inFrame) return;
  if (s.placed) s.list->PopClipRect();
  s.src = src;
  s.dst = dst;
  // ImGui culls in the local coordinates; the renderer clips to the target.
  s.list->PushClipRect(ImVec2(static_cast<float>(src.left), static_cast<float>(src.top)),
                       ImVec2(static_cast<float>(src.right), static_cast<float>(src.bottom)), false);
  // Each edge is rounded by itself and the size is taken as the difference, so placements that
  // share an edge in dst meet without a gap or overlap.
  const int x0 = static_cast<int>(std::lround(s.ox + dst.left * s.sx));
  const int y0 = static_cast<int>(std::lround(s.oy + dst.top * s.sy));
  const int x1 = static_cast<int>(std::lround(s.ox + dst.right * s.sx));
  const int y1 = static_cast<int>(std::lround(s.oy + dst.bottom * s.sy));
  // The current index count marks the start: whatever is added from here until the next Place
  // falls under this clip.
  s.placements.push_back({s.list->IdxBuffer.Size, SDL_Rect{x0, y0, x1 - x0, y1 - y0}});
  s.placed = true;
}

namespace {

// Moves the vertices from index first on from the placed source's local
// coordinates to the renderer's.
void MapVertices(VidImGuiCanvas::State& s, int first) {
  // An empty source has no scale to derive, so 1 is used and a division by zero is avoided.
  const float kx = s.src.Width() > 0 ? static_cast<float>(s.dst.Width()) / s.src.Width() : 1.0f;
  const float ky = s.src.Height() > 0 ? static_cast<float>(s.dst.Height()) / s.src.Height() : 1.0f;
  for (int i = first; i < s.list->VtxBuffer.Size; i++) {
    ImVec2& p = s.list->VtxBuffer[i].pos;
    // With a source of 0..100 and a target of 50..250, kx is 2 and x = 10 lands at 50 + 20 = 70;
    // the frame's offset and scale are applied after that.
    const float x = s.dst.left + (p.x - s.src.left) * kx;
    const float y = s.dst.top + (p.y - s.src.top) * ky;
    p = ImVec2(s.ox + x * s.sx, s.oy + y * s.sy);
  }
}

}  // namespace

void VidImGuiCanvas::Text(VidOsdFont font, int x, int y, const std::string& text, uint32_t rgb, bool underline) {
  State& s = *state_;
  ImFont* f = s.fonts[static_cast<int>(font)];
  // Text outside a frame, or before the first Place, is dropped, since there is no transform for
  // it.
  if (!s.inFrame || !s.placed || !f) return;
  const std::string u = Latin1ToUtf8(text);
  // Taken before drawing, so MapVertices moves just the new vertices; earlier ones are already in
  // renderer pixels and would be moved twice.
  const int first = s.list->VtxBuffer.Size;
  const ImVec2 at(static_cast<float>(x), static_cast<float>(y));
  s.list->AddText(f, f->FontSize, at, Colour(rgb), u.c_str(), u.c_str() + u.size());
  if (underline) {
    const float w = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0.0f, u.c_str(), u.c_str() + u.size()).x;
    const float base = at.y + f->FontSize - 2.0f;
    // The line fills the last 2 units of the font's height: 16 to 18 for size 18 at y = 0. It is
    // at least half the font size wide, so an underline shows even under empty text.
    s.list->AddRectFilled(ImVec2(at.x, base), ImVec2(at.x + std::max(w, f->FontSize * 0.5f), base + 2.0f), Colour(rgb));
  }
  MapVertices(s, first);
}

void VidImGuiCanvas::Icon(int bit, int x, int y, uint32_t rgb) {
  State& s = *state_;
  if (!s.inFrame || !s.placed) return;
  ImDrawList* dl = s.list;
  const int first = dl->VtxBuffer.Size;
  const ImU32 c = Colour(rgb);
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  // The icons are drawn in a box of 48 x 48 with its top left corner at x, y, which puts the
  // centre at 24.
  const float cx = l + 24.0f, cy = t + 24.0f;
  switch (bit) {
    case 0:  // paused: two bars
      dl->AddRectFilled(ImVec2(l + 10, t + 6), ImVec2(l + 20, t + 42), c);
      dl->AddRectFilled(ImVec2(l + 28, t + 6), ImVec2(l + 38, t + 42), c);
      break;
    case 1:  // netplay: a globe
      dl->AddCircle(ImVec2(cx, cy), 18.0f, c, 32, 4.0f);
      dl->AddLine(ImVec2(cx - 18, cy), ImVec2(cx + 18, cy), c, 3.0f);
      dl->AddLine(ImVec2(cx, cy - 18), ImVec2(cx, cy + 18), c, 3.0f);
      // A quadratic curve goes only half way to its control point, so the 18 units give a bulge of
      // 9, and the two curves read as meridians inside the circle.
      dl->AddBezierQuadratic(ImVec2(cx, cy - 18), ImVec2(cx - 18, cy), ImVec2(cx, cy + 18), c, 3.0f);
      dl->AddBezierQuadratic(ImVec2(cx, cy - 18), ImVec2(cx + 18, cy), ImVec2(cx, cy + 18), c, 3.0f);
      break;
    case 2:  // recording: a filled dot
      dl->AddCircleFilled(ImVec2(cx, cy), 16.0f, c, 32);
      break;
    default:  // replaying: a play triangle
      dl->AddTriangleFilled(ImVec2(l + 12, t + 6), ImVec2(l + 40, cy), ImVec2(l + 12, t + 42), c);
      break;
  }
  // The sizes above are in source units, so the icon scales with the placement just as text does.
  MapVertices(s, first);
}
