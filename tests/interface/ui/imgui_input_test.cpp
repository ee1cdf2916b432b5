// The interface's input from SDL events: a key or button pressed and
// released between two interface frames (a slow output, a quick hand) is
// still seen by the next frame, and released in the one after; presses
// typed between two frames come one a frame, in order; a button is
// pressed where its release was, whatever moves follow before a frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <vector>

#include "interface/ui/ui_imgui.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

void Frame() {
  UiImGuiNewFrame(320, 240);
}

void EndFrame() { UiImGuiRender(nullptr); }

TEST(ImGuiInput, APressReleasedBeforeTheNextFrameStillCounts) {
  UiImGuiInit();
  Frame();
  EndFrame();
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
  Frame();
  EXPECT_TRUE(ImGui::IsKeyPressed(SDL_SCANCODE_RETURN, false));
  EndFrame();
  Frame();
  EXPECT_FALSE(ImGui::IsKeyDown(SDL_SCANCODE_RETURN));
  EndFrame();
  UiImGuiEvent(Button(SDL_MOUSEBUTTONDOWN, 40, 30));
  UiImGuiEvent(Button(SDL_MOUSEBUTTONUP, 40, 30));
  Frame();
  EXPECT_TRUE(ImGui::IsMouseClicked(ImGuiMouseButton_Left));
  EndFrame();
  Frame();
  EXPECT_TRUE(ImGui::IsMouseReleased(ImGuiMouseButton_Left));
  EndFrame();
  Frame();  // the pointer moves on only after the frame that saw the release
  EndFrame();
  // A click on a button quickly followed by a move away still presses it.
  int pressed = 0;
  const auto drawButton = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("w", nullptr, ImGuiWindowFlags_NoDecoration);
    if (ImGui::Button("OK", ImVec2(100, 40))) ++pressed;
    ImGui::End();
  };
  for (int i = 0; i < 3; ++i) {  // a new window shows from its second frame
    Frame();
    drawButton();
    EndFrame();
  }
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300, move.motion.y = 200;
  UiImGuiEvent(Button(SDL_MOUSEBUTTONDOWN, 30, 20));
  UiImGuiEvent(Button(SDL_MOUSEBUTTONUP, 30, 20));
  UiImGuiEvent(move);
  for (int i = 0; i < 3; ++i) {
    Frame();
    drawButton();
    EndFrame();
  }
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(ImGui::GetIO().MousePos.x, 300.0f);
  // Two keys typed between two frames come one frame apart, in order.
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_DOWN));
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
  Frame();
  EXPECT_TRUE(ImGui::IsKeyPressed(SDL_SCANCODE_DOWN, false));
  EXPECT_FALSE(ImGui::IsKeyDown(SDL_SCANCODE_RETURN));
  EndFrame();
  Frame();
  EXPECT_FALSE(ImGui::IsKeyDown(SDL_SCANCODE_DOWN));
  EXPECT_TRUE(ImGui::IsKeyPressed(SDL_SCANCODE_RETURN, false));
  EndFrame();
  Frame();
  EXPECT_FALSE(ImGui::IsKeyDown(SDL_SCANCODE_RETURN));
  EndFrame();
  // Ctrl+A typed and let go between two frames: the frame that sees the A
  // sees Ctrl held with it, the next one Ctrl let go.
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LCTRL));
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_A, KMOD_LCTRL));
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_LCTRL));
  bool ctrlA = false;
  for (int i = 0; i < 3; ++i) {
    Frame();
    ctrlA = ctrlA || (ImGui::IsKeyPressed(SDL_SCANCODE_A, false) && ImGui::GetIO().KeyCtrl);
    EndFrame();
  }
  EXPECT_TRUE(ctrlA) << "A came without its Ctrl";
  EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
  // A key held across frames is released at once when it goes up.
  UiImGuiEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  Frame();
  EXPECT_TRUE(ImGui::IsKeyDown(SDL_SCANCODE_A));
  EndFrame();
  UiImGuiEvent(Key(SDL_KEYUP, SDL_SCANCODE_A));
  Frame();
  EXPECT_FALSE(ImGui::IsKeyDown(SDL_SCANCODE_A));
  EndFrame();
  UiImGuiExit();
}

// The pointer's events between interface frames, each batch followed by a
// frame that draws one button over (0,0)-(100,40): a click on it counts once
// however the press, the release and a move away (or out of the window)
// fall between the frames, and a press dragged off the button before its
// release counts not.
TEST(ImGuiInput, AClickOnAButtonCountsWhereverTheFramesFall) {
  SDL_Event away{};
  away.type = SDL_MOUSEMOTION;
  away.motion.x = 300, away.motion.y = 200;
  const SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, 30, 20), up = Button(SDL_MOUSEBUTTONUP, 30, 20);
  const SDL_Event upAway = Button(SDL_MOUSEBUTTONUP, 300, 200);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  const struct {
    const char* name;
    std::vector<std::vector<SDL_Event>> batches;
    int pressed;
  } cases[] = {
      {"all in one frame", {{down, up, away}}, 1},
      {"release and move in the next", {{down}, {up, away}}, 1},
      {"one frame each", {{down}, {up}, {away}}, 1},
      {"release and out of the window in the next", {{down}, {up, leave}}, 1},
      {"release, move and a click elsewhere", {{down}, {up, away, Button(SDL_MOUSEBUTTONDOWN, 300, 200)}}, 1},
      {"dragged off, then released", {{down}, {away, upAway}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiImGuiInit();
    int pressed = 0;
    const auto frame = [&] {
      Frame();
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::Begin("w", nullptr, ImGuiWindowFlags_NoDecoration);
      if (ImGui::Button("OK", ImVec2(100, 40))) ++pressed;
      ImGui::End();
      EndFrame();
    };
    for (int i = 0; i < 3; ++i) frame();  // a new window shows from its second frame
    for (const auto& batch : c.batches) {
      for (const SDL_Event& e : batch) UiImGuiEvent(e);
      frame();
    }
    UiImGuiEvent(upAway);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(ImGui::GetIO().MousePos.x, 300.0f) << "the pointer stays behind";
    UiImGuiExit();
  }
}

// The dialogs' named keys (Esc closes, Delete removes a mapping, Enter edits
// or captures) are read through the context's key map: each is seen from its
// own key, and not from the letter key whose scancode equals the name's
// number in the key enumeration.
TEST(ImGuiInput, NamedKeysAreReadFromTheirOwnKeys) {
  struct Case {
    int key;
    SDL_Scancode own, other;
  };
  const Case cases[] = {{ImGuiKey_Escape, SDL_SCANCODE_ESCAPE, static_cast<SDL_Scancode>(ImGuiKey_Escape)},
                        {ImGuiKey_Delete, SDL_SCANCODE_DELETE, static_cast<SDL_Scancode>(ImGuiKey_Delete)},
                        {ImGuiKey_Enter, SDL_SCANCODE_RETURN, static_cast<SDL_Scancode>(ImGuiKey_Enter)}};
  UiImGuiInit();
  for (const Case& c : cases) {
    for (const SDL_Scancode code : {c.own, c.other}) {
      Frame();
      EndFrame();
      UiImGuiEvent(Key(SDL_KEYDOWN, code));
      Frame();
      EXPECT_EQ(UiImGuiKeyPressed(c.key, false), code == c.own) << "key " << c.key << ", scancode " << code;
      EndFrame();
      UiImGuiEvent(Key(SDL_KEYUP, code));
      Frame();
      EndFrame();
    }
  }
  UiImGuiExit();
}

}  // namespace
