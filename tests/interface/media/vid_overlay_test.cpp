#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/emu.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_overlay.h"
#include "media_fixture.h"

namespace {

using zvmedia::FakeCanvas;

const VidRect kImage{0, 0, 384, 224};

struct Overlay : ::testing::Test {
  zvmedia::SettingsScope settings;
  FakeCanvas canvas;
  void Start(int mode = 3) { ASSERT_EQ(VidOsdInit(&canvas, mode), 0); }
  // What one paint places and draws.
  std::vector<FakeCanvas::Item> Paint(const VidRect& image = kImage) {
    canvas.items.clear();
    VidOsdDraw(image);
    return canvas.items;
  }
};

TEST_F(Overlay, StatusPriorityAndExpiry) {
  Start();
  nFramesRun = 1000;
  EXPECT_EQ(VidStatusShow("A", 0, 0, 5), 0);
  EXPECT_EQ(VidStatusShow("B", 0, 0, 0), 1);  // lower priority while A shows
  EXPECT_STREQ(szVidStatusText, "A");
  EXPECT_EQ(VidStatusShow("B", 0, 0, 5), 0);  // equal priority replaces
  EXPECT_STREQ(szVidStatusText, "B");
  EXPECT_EQ(nVidStatusExpiry, 1120u);
  EXPECT_EQ(nVidStatusColour, VidStatusDefaultColour);

  // Shown up to its expiry; the draw after it is the last.
  nFramesRun = 1120;
  EXPECT_FALSE(Paint().empty());
  nFramesRun = 1121;
  EXPECT_FALSE(Paint().empty());
  EXPECT_EQ(nVidStatusExpiry, 0u);
  EXPECT_TRUE(Paint().empty());
  // Once expired, any priority may show.
  EXPECT_EQ(VidStatusShow("60.0", 0xDFDFFF, 480, 0), 0);
  EXPECT_EQ(nVidStatusExpiry, 1121u + 480u);
  EXPECT_EQ(nVidStatusColour, 0xDFDFFFu);
  VidStatusHide();
  EXPECT_TRUE(Paint().empty());
}

TEST_F(Overlay, StatusTextIsCutTo31CharactersAndRightAligned) {
  Start();
  const std::string forty(40, 'x');
  EXPECT_EQ(VidStatusShow(forty.c_str(), 0x123456, 0, 0), 0);
  EXPECT_EQ(std::string(szVidStatusText), forty.substr(0, 31));
  const auto& runs = VidStatusRuns();
  ASSERT_EQ(runs.size(), 2u);
  const int width = 31 * 12;
  EXPECT_EQ(runs[0], (VidOsdRun{VidOsdFont::Status, 192 - width, 2, forty.substr(0, 31), 0, false}));  // shadow
  EXPECT_EQ(runs[1], (VidOsdRun{VidOsdFont::Status, 190 - width, 0, forty.substr(0, 31), 0x123456, false}));
}

TEST_F(Overlay, StatusWithoutCanvasIsRecordedAndRefused) {
  ASSERT_EQ(VidOsdInit(nullptr, 3), 1);
  EXPECT_EQ(VidStatusShow("Volume: 100", 0, 0, 5), 1);
  EXPECT_STREQ(szVidStatusText, "Volume: 100");
  EXPECT_EQ(VidStatusShow("lower", 0, 0, 0), 1);
  EXPECT_STREQ(szVidStatusText, "Volume: 100");
  VidOsdDraw(kImage);  // draws nothing, and does not crash
}

TEST_F(Overlay, IconsAndTheStatusBesideThem) {
  Start();
  VidStatusShow("Hi", 0, 0, 0);
  struct Case {
    int paused, netplay, replay, display;
    int icons;         // bits
    VidRect iconDst;   // where the icons go (empty when none)
    VidRect statusDst;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0, {}, {184, 4, 376, 36}},
      {1, 1, 0, 1, 3, {284, 4, 380, 52}, {88, 14, 280, 46}},
      {0, 0, 1, 1, 4, {332, 4, 380, 52}, {136, 14, 328, 46}},
      {1, 0, 2, 1, 9, {284, 4, 380, 52}, {88, 14, 280, 46}},
      {1, 1, 1, 0, 0, {}, {184, 4, 376, 36}},  // icons off: the status stays in the corner
  };
  for (const Case& c : cases) {
    bPaused = c.paused;
    bNetplay = 0;
    nReplayMode = c.replay;
    nVidSDisplayStatus = c.display;
    // The netplay icon is asked for through bNetplay; the chat overlay is not
    // started here, so only the icon logic sees it.
    bNetplay = c.netplay;
    const auto items = Paint();
    EXPECT_EQ(nVidIconBits, c.icons);
    size_t i = 0;
    if (c.icons) {
      ASSERT_GE(items.size(), 1u);
      EXPECT_EQ(items[0].what, "place");
      EXPECT_EQ(items[0].dst, c.iconDst);
      std::vector<int> bits;
      for (const auto& it : items) {
        if (it.what == "icon" && it.rgb == VidIconColour) bits.push_back(it.bit);
      }
      std::vector<int> want;
      for (int b = 0; b < 4; b++) {
        if (c.icons & (1 << b)) want.push_back(b);
      }
      EXPECT_EQ(bits, want);
      while (i < items.size() && items[i].what != "place") i++;
      i++;
      while (i < items.size() && items[i].what != "place") i++;
    }
    ASSERT_LT(i, items.size());
    EXPECT_EQ(items[i].dst, c.statusDst) << c.icons;
  }
}

TEST_F(Overlay, StatusIsCutAtTheImagesLeftEdgeAndDoubled) {
  Start(3 | 32);  // text in an image surface twice as tall
  VidStatusShow("Hi", 0, 0, 0);
  bPaused = 1;
  bNetplay = 1;
  nReplayMode = 2;  // three icons: 144 px
  const VidRect small{0, 0, 300, 200};
  Paint(small);  // a paint takes the icon bits from the shell's flags
  EXPECT_EQ(nVidIconBits, 11);
  VidRect src;
  const VidRect dst = VidStatusDest(small, &src);
  // right 292 - 144 = 148; left 148 - 192 < 0: cut by 44.
  EXPECT_EQ(src, (VidRect{44, 0, 192, 32}));
  EXPECT_EQ(dst, (VidRect{0, 28, 148, 92}));  // vertical coordinates doubled
}

TEST_F(Overlay, ChatQueueKeepsFourLinesAndScrollsOut) {
  bNetplay = 1;
  Start(3);
  EXPECT_EQ(nVidChatFontHeight, 18);
  const char* texts[] = {"one", "two", "three", "four", "five"};
  nFramesRun = 10;
  for (const char* t : texts) VidChatAdd("nick", 0xFF0000, t, 0x00FF00);
  EXPECT_EQ(VidChatLines[0].szText, "two");
  EXPECT_EQ(VidChatLines[3].szText, "five");
  Paint();
  EXPECT_EQ(nVidChatExpiry, 310u);
  int left = 4;
  for (uint32_t frame = 311; left > 0; frame += 301) {
    nFramesRun = frame;
    Paint();  // past the expiry: the oldest line goes
    left--;
    int present = 0;
    for (const VidChatLine& l : VidChatLines) present += l.bNick || l.bText;
    EXPECT_EQ(present, left);
    Paint();  // the next paint lays out the rest and starts a new expiry
  }
  EXPECT_EQ(nVidChatExpiry, 0u);
  nFramesRun += 1000;
  const auto items = Paint();
  for (const auto& it : items) EXPECT_NE(it.what, "text");
}

TEST_F(Overlay, ChatFontHeightsBySizeClass) {
  const int want[] = {36, 30, 24, 18};
  for (int c = 0; c < 4; c++) EXPECT_EQ(VidChatFontHeight(c), want[c]);
  nMinChatFontSize = 10;
  nMaxChatFontSize = 20;
  EXPECT_EQ(VidChatFontHeight(3), 14);
}

TEST_F(Overlay, ChatWrapsAtTheLastBlankOrKeepsEveryCharacter) {
  bNetplay = 1;
  Start(3);
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  };
  // Clip 200 px, nick "ab" is 20 px: 18 characters of text fit.
  const Case cases[] = {
      {"hello world this is long", "hello world this", "is long"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqr", "stuvwxyz"},
      {"abcdefghijklmnopq rest", "abcdefghijklmnopq", "rest"},
      {"abcdefghijklmnopqr stuv", "abcdefghijklmnopqr", "stuv"},  // the blank right at the limit
      {"short", "short", nullptr},
  };
  for (const Case& c : cases) {
    for (VidChatLine& l : VidChatLines) l = VidChatLine{};
    VidChatAdd("ab", 0xFF0000, c.text, 0x00FF00);
    ASSERT_EQ(VidChatRender({0, 0, 200, 108}), 0);
    std::vector<VidOsdRun> text;
    for (const VidOsdRun& r : VidChatRuns()) {
      if (r.font == VidOsdFont::ChatText && r.rgb == 0x00FF00) text.push_back(r);
    }
    ASSERT_EQ(text.size(), c.second ? 2u : 1u) << c.text;
    EXPECT_EQ(text[0].text, c.first);
    EXPECT_EQ(text[0].x, 20);
    EXPECT_EQ(text[0].y, 3 * 18);  // the newest line is row 3
    if (c.second) {
      EXPECT_EQ(text[1].text, c.second);
      EXPECT_EQ(text[1].x, 20);  // under the text, not under the nick
      EXPECT_EQ(text[1].y, 4 * 18);
      EXPECT_EQ(nVidChatWrapRows, 1);
      // Nothing is lost but the blank it broke at.
      const std::string joined = std::string(c.first) + c.second;
      std::string all(c.text);
      std::erase(all, ' ');
      std::string got = joined;
      std::erase(got, ' ');
      EXPECT_EQ(got, all);
    }
  }
}

TEST_F(Overlay, ChatBlockSitsAboveTheEditLine) {
  bNetplay = 1;
  nVidSDisplayStatus = 0;
  Start(3);
  VidChatAdd("n", 0xFFFFFF, "t", 0xFFFFFF);
  auto items = Paint();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].dst, (VidRect{0, 224 - 4 - 72, 384, 224 - 4}));
  bVidChatEditOpen = 1;
  std::strcpy(szVidChatEditText, "hey");
  VidChatAdd("n", 0xFFFFFF, "t2", 0xFFFFFF);
  items = Paint();
  EXPECT_EQ(items[0].dst, (VidRect{0, 224 - 26 - 72, 384, 224 - 26}));
  // The edit line at the bottom: its text, then the caret blank at the end.
  bool sawEdit = false, sawCaret = false;
  for (const auto& it : items) {
    if (it.what == "place" && it.dst == VidRect{0, 198, 384, 224}) sawEdit = true;
    if (sawEdit && it.what == "text" && it.text == "hey") {
      EXPECT_TRUE(it.rgb == 0 || it.rgb == 0xDFDFFF);
    }
    if (sawEdit && it.what == "text" && it.text == " " && it.rgb == 0xFFFFFF) sawCaret = true;
  }
  EXPECT_TRUE(sawEdit);
  EXPECT_TRUE(sawCaret);
  bVidChatEditOpen = 0;
  szVidChatEditText[0] = 0;
}

TEST_F(Overlay, ExitDropsTheStatusAndChat) {
  bNetplay = 1;
  Start(3);
  VidStatusShow("x", 0, 0, 9);
  VidChatAdd("n", 0, "t", 0);
  VidOsdExit();
  EXPECT_EQ(nVidStatusExpiry, 0u);
  for (const VidChatLine& l : VidChatLines) EXPECT_FALSE(l.bNick || l.bText);
  EXPECT_EQ(VidStatusShow("y", 0, 0, 0), 1);  // no canvas now
}

}  // namespace
