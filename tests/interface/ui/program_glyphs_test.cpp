// Texts from driver data and cheat files keep their single-byte (Latin-1)
// characters; the dialogs show them as the letters they are. The test set's
// DIP list and a cheat file name "?é?ü?×?" (in Latin-1): in a monospaced
// font every "?" cell is alike, and each letter between them differs from
// "?" only when it was converted (a raw byte is drawn as "?").
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "interface/shell/shell_fixture.h"
#include "support/x_program.h"
#include "test_set_run.h"

namespace {

using namespace std::chrono_literals;
using namespace zvtest;

constexpr int kCellW = 7, kCellH = 13;  // the interface font's glyph cells

bool SameBlock(const Shot& s, int x0, int y0, int x1, int y1) {
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 0; x < kCellW; ++x) {
      if (s.At(x0 + x, y0 + y) != s.At(x1 + x, y1 + y)) return false;
    }
  }
  return true;
}

bool Inked(const Shot& s, int x0, int y0) {
  for (int y = 0; y < kCellH; ++y) {
    for (int x = 1; x < kCellW; ++x) {
      if (s.At(x0 + x, y0 + y) != s.At(x0, y0)) return true;
    }
  }
  return false;
}

// The text "?c?c?c?" (four equal cells at every other place) somewhere on
// the screen: 1 when the three cells between are three different glyphs
// unlike "?", 0 when they are drawn as "?" too, -1 when no such text shows.
int QuestionPattern(const Shot& s) {
  int found = -1;
  for (int y = 0; y + kCellH < s.h; ++y) {
    for (int x = 0; x + 7 * kCellW < s.w; ++x) {
      // A quick test on one pixel row before the whole cells.
      bool rowSame = true;
      for (int k = 1; k < 4 && rowSame; ++k) {
        for (int i = 0; i < kCellW && rowSame; ++i) rowSame = s.At(x + i, y + 6) == s.At(x + 2 * k * kCellW + i, y + 6);
      }
      if (!rowSame || !Inked(s, x, y)) continue;
      bool cells = true;
      for (int k = 1; k < 4 && cells; ++k) cells = SameBlock(s, x, y, x + 2 * k * kCellW, y);
      if (!cells) continue;
      const int a = x + kCellW, b = x + 3 * kCellW, c = x + 5 * kCellW;
      const bool letters = !SameBlock(s, x, y, a, y) && !SameBlock(s, x, y, b, y) && !SameBlock(s, x, y, c, y) &&
                           !SameBlock(s, a, y, b, y) && !SameBlock(s, b, y, c, y) && !SameBlock(s, a, y, c, y);
      if (letters) return 1;
      // Seven equal cells: the letters came out as "?".
      if (SameBlock(s, x, y, a, y)) found = 0;
    }
  }
  return found;
}

using Glyphs = WmRun;

TEST_P(Glyphs, CheatAndDipTextsShowTheirLetters) {
  WriteTestSetZip(home);
  zvshell::WriteFile(home.Path("cheat/zvtest.ini"),
                     "cheat \"Glyphs\"\n"
                     "0 \"?\xE9?\xFC?\xD7?\"\n"
                     "1 \"On\", 0, 0x000010, 1\n");
  // A menu's items are 17 pixels apart below the bar, a separator adds 4.
  const auto itemY = [](int item, int separators) { return 34 + 17 * item + 4 * separators; };
  struct Step {
    const char* what;
    int titleX;  // the menu's title, from the window's left
    int itemY;   // the item's middle, from the window's top
  } steps[] = {{"dips", 26, itemY(4, 1)},     // Game > Set dipswitches...
               {"cheats", 171, itemY(7, 1)}};  // Misc > Enable cheats...
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    Program program(ZV_TEST_PROGRAM, name, home.Dir(), {"zvtest", "-w"});
    const Window w = WaitForGameWindow(display);
    ASSERT_NE(w, 0u) << "no main window";
    const Place p = WindowPlace(display, w);
    Hands hands(display);
    hands.Click(p.x + st.titleX, p.y + 9);  // the title, in the 19-pixel bar
    std::this_thread::sleep_for(400ms);
    Screenshot(display, ShotName(std::string("glyphs_menu_") + st.what));
    hands.Click(p.x + st.titleX + 20, p.y + st.itemY);
    // The dialog pauses the game; the pointer's motion brings the picture.
    int nudge = 0;
    const Shot s = ShotWhen(display, ShotName(std::string("glyphs_") + st.what), [&](const Shot& s) {
      if (QuestionPattern(s) == 1) return true;
      hands.MoveTo(p.x + 10 + (++nudge % 2), p.y + p.h - 10);
      return false;
    });
    EXPECT_EQ(QuestionPattern(s), 1) << "see " << ShotName(std::string("glyphs_") + st.what) << ".png";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Wm, Glyphs, ::testing::Values(XWm::Bare, XWm::Openbox),
                         [](const auto& info) { return std::string(XWmName(info.param)); });

}  // namespace
