#include "interface/ui/ui_imgui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <bitset>
#include <cfloat>
#include <deque>

namespace {

constexpr float kFontSize = 13.0f;
ImGuiContext* context = nullptr;
SDL_Renderer* fontRenderer = nullptr;
SDL_Texture* fontTexture = nullptr;
Uint64 lastFrame = 0;
bool inFrame = false;  // between UiImGuiNewFrame and UiImGuiRender

// Presses no frame has seen yet, and those of them already released: the
// release waits for the next frame, so that a key or button pressed and
// released between two frames (a slow output, a quick hand) still counts.
constexpr int kKeys = 512;
std::bitset<kKeys> keyFresh, keyLate;
std::bitset<3> buttonFresh, buttonLate;
// While a release waits, and in the frame that then sees it, the pointer
// stays where the button went up; its moves since come after that frame. A
// button is pressed by its release over it, so a release of a press that a
// frame saw holds the pointer as well, until the next frame has seen it.
bool moveHold = false, moveLate = false, releaseHold = false;
ImVec2 latePos;

// An event that must wait (Waits below), and every event after it, wait for
// the next frame in their order: each frame sees one press more at most, so
// that a quick Down then Enter chooses the item Down went to.
constexpr std::size_t kMaxQueued = 512;
std::deque<SDL_Event> queued;

int ButtonIndex(const SDL_Event& e) {
  return e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
}

// A press or a button's release that no frame has seen yet: a press now
// would hide it.
bool InputUnseen() { return keyFresh.any() || buttonFresh.any() || releaseHold; }

// A press, or the release of a key or button that a frame has seen down,
// waits while the frame to come has an input of its own: Ctrl let go after
// the A of a quick Ctrl+A goes up in the frame after the A's.
bool Waits(const SDL_Event& e) {
  if (!InputUnseen()) return false;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN: return true;
    case SDL_KEYUP: {
      const int code = e.key.keysym.scancode;
      return code < 0 || code >= kKeys || !keyFresh.test(static_cast<std::size_t>(code));
    }
    case SDL_MOUSEBUTTONUP: return !buttonFresh.test(static_cast<std::size_t>(ButtonIndex(e)));
    default: return false;
  }
}

void Feed(const SDL_Event& e);

// Key or button i goes down or up; the release of a press no frame has seen
// waits for the next frame.
template <std::size_t N>
void Press(bool* down, std::bitset<N>& fresh, std::bitset<N>& late, std::size_t i, bool pressed) {
  if (pressed) {
    down[i] = true;
    fresh.set(i);
    late.reset(i);
  } else if (fresh.test(i)) {
    late.set(i);
  } else {
    down[i] = false;
  }
}

// The releases that waited for the frame just begun.
template <std::size_t N>
void Release(bool* down, const std::bitset<N>& late) {
  for (std::size_t i = 0; i < N; ++i) {
    if (late.test(i)) down[i] = false;
  }
}

void MoveTo(ImGuiIO& io, float x, float y) {
  if (buttonLate.any() || moveHold || releaseHold) {
    latePos = ImVec2(x, y);
    moveLate = true;
  } else {
    io.MousePos = ImVec2(x, y);
  }
}

void FreeFont() {
  if (fontTexture) SDL_DestroyTexture(fontTexture);
  fontTexture = nullptr;
  fontRenderer = nullptr;
}

bool MakeFont(SDL_Renderer* renderer) {
  if (fontRenderer == renderer && fontTexture) return true;
  FreeFont();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!fontTexture) return false;
  SDL_UpdateTexture(fontTexture, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(fontTexture, SDL_BLENDMODE_BLEND);
  fontRenderer = renderer;
  ImGui::GetIO().Fonts->SetTexID(static_cast<ImTextureID>(fontTexture));
  return true;
}

void Draw(SDL_Renderer* renderer, const ImDrawData* data) {
  SDL_Rect savedClip;
  const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetClipRect(renderer, &savedClip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vtx = list->VtxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.TextureId),
                            reinterpret_cast<const float*>(&vtx->pos), sizeof(ImDrawVert),
                            reinterpret_cast<const SDL_Color*>(&vtx->col), sizeof(ImDrawVert),
                            reinterpret_cast<const float*>(&vtx->uv), sizeof(ImDrawVert), list->VtxBuffer.Size,
                            list->IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  SDL_RenderSetClipRect(renderer, clipped ? &savedClip : nullptr);
}

}  // namespace

void UiImGuiInit() {
  if (context) {
    ImGui::SetCurrentContext(context);
    return;
  }
  IMGUI_CHECKVERSION();
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.BackendPlatformName = "zorvane-sdl";
  io.BackendRendererName = "zorvane-sdlrenderer";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  const struct {
    int key;
    SDL_Scancode code;
  } keys[] = {
      {ImGuiKey_Tab, SDL_SCANCODE_TAB},         {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
      {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},   {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
      {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
      {ImGuiKey_End, SDL_SCANCODE_END},          {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
      {ImGuiKey_Delete, SDL_SCANCODE_DELETE},    {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
      {ImGuiKey_Space, SDL_SCANCODE_SPACE},      {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
      {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},    {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
      {ImGuiKey_A, SDL_SCANCODE_A},              {ImGuiKey_C, SDL_SCANCODE_C},
      {ImGuiKey_V, SDL_SCANCODE_V},              {ImGuiKey_X, SDL_SCANCODE_X},
      {ImGuiKey_Y, SDL_SCANCODE_Y},              {ImGuiKey_Z, SDL_SCANCODE_Z},
  };
  for (const auto& k : keys) io.KeyMap[k.key] = k.code;
  // The default font covers the single-byte texts of the menus (Latin-1).
  ImFontConfig config;
  config.SizePixels = kFontSize;
  io.Fonts->AddFontDefault(&config);
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.PopupRounding = 0;
}

void UiImGuiExit() {
  queued.clear();
  keyFresh.reset(), keyLate.reset(), buttonFresh.reset(), buttonLate.reset();
  moveHold = moveLate = releaseHold = false;
  if (!context) return;
  ImGui::SetCurrentContext(context);
  FreeFont();
  ImGui::DestroyContext(context);
  context = nullptr;
}

void UiImGuiEvent(const SDL_Event& e) {
  if (!context) return;
  ImGui::SetCurrentContext(context);
  if (!queued.empty() || Waits(e)) {
    if (queued.size() >= kMaxQueued) queued.pop_front();
    queued.push_back(e);
    return;
  }
  Feed(e);
}

namespace {

void Feed(const SDL_Event& e) {
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION: MoveTo(io, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MoveTo(io, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const auto i = static_cast<std::size_t>(ButtonIndex(e));
      if (e.type == SDL_MOUSEBUTTONUP && io.MouseDown[i] && !buttonFresh.test(i)) releaseHold = true;
      Press(io.MouseDown, buttonFresh, buttonLate, i, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: io.MouseWheel += static_cast<float>(e.wheel.y); break;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(e.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      static_assert(IM_ARRAYSIZE(io.KeysDown) == kKeys);
      const int code = e.key.keysym.scancode;
      if (code >= 0 && code < kKeys) Press(io.KeysDown, keyFresh, keyLate, static_cast<std::size_t>(code), e.type == SDL_KEYDOWN);
      // The modifiers as they stood at this key, not as they stand now: a
      // Ctrl+A that waited for its frame has its Ctrl released since.
      const auto mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
      io.KeyShift = (mod & KMOD_SHIFT) != 0;
      io.KeyCtrl = (mod & KMOD_CTRL) != 0;
      break;
    }
    case SDL_WINDOWEVENT:
      // Leaving the window is a move as well: a release that waits keeps the
      // pointer where the button went up.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) MoveTo(io, -FLT_MAX, -FLT_MAX);
      break;
    default: break;
  }
}

}  // namespace

void UiImGuiNewFrame(int w, int h) {
  UiImGuiInit();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = lastFrame ? static_cast<double>(now - lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency()) : 0;
  io.DeltaTime = dt > 0 ? static_cast<float>(dt) : 1.0f / 60.0f;
  lastFrame = now;
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int fw = 0, fh = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &fw, &fh);
  }
  // The events that waited, up to the next one this frame cannot take.
  while (!queued.empty() && !Waits(queued.front())) {
    const SDL_Event e = queued.front();
    queued.pop_front();
    Feed(e);
  }
  // Alt is the menu bar's own key (menu_bar.cpp), never the interface's.
  io.KeyAlt = false;
  // Enter chooses the highlighted item, as Space does.
  io.NavInputs[ImGuiNavInput_Activate] =
      io.KeysDown[SDL_SCANCODE_RETURN] || io.KeysDown[SDL_SCANCODE_KP_ENTER] ? 1.0f : 0.0f;
  ImGui::NewFrame();
  // This frame saw the presses: the releases that waited for it come now.
  if (moveHold) {
    if (moveLate) io.MousePos = latePos;
    moveHold = moveLate = false;
  }
  Release(io.KeysDown, keyLate);
  Release(io.MouseDown, buttonLate);
  moveHold = buttonLate.any() || releaseHold;
  releaseHold = false;
  keyFresh.reset(), keyLate.reset(), buttonFresh.reset(), buttonLate.reset();
  inFrame = true;
}

bool UiImGuiInFrame() { return inFrame; }

void UiImGuiRender(SDL_Renderer* renderer) {
  ImGui::SetCurrentContext(context);
  ImGui::Render();
  inFrame = false;
  if (!renderer || !MakeFont(renderer)) return;
  Draw(renderer, ImGui::GetDrawData());
}

void UiImGuiForgetRenderer(SDL_Renderer* renderer) {
  if (renderer && renderer == fontRenderer) FreeFont();
}

int UiImGuiBarHeight() {
  UiImGuiInit();
  return static_cast<int>(kFontSize + ImGui::GetStyle().FramePadding.y * 2.0f);
}

bool UiImGuiWantsKeyboard() {
  if (!context) return false;
  ImGui::SetCurrentContext(context);
  return ImGui::GetIO().WantCaptureKeyboard;
}

bool UiImGuiKeyPressed(int key, bool repeat) {
  const int code = ImGui::GetKeyIndex(key);
  return code >= 0 && ImGui::IsKeyPressed(code, repeat);
}

bool UiImGuiEscapeCancels() {
  return ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && UiImGuiKeyPressed(ImGuiKey_Escape, false);
}

bool UiImGuiWantsMouse() {
  if (!context) return false;
  ImGui::SetCurrentContext(context);
  return ImGui::GetIO().WantCaptureMouse;
}

bool UiImGuiWindowShown() {
  if (!context) return false;
  for (const ImGuiWindow* w : context->Windows) {
    if (w->WasActive && !w->Hidden && !w->IsFallbackWindow) return true;
  }
  return false;
}
