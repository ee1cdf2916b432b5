// The default back-end in a real X server: a window shows the test drivers'
// frames, is read back and compared with the expected picture; each case is
// also written as a PNG beside the test binary's output.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/media.h"
#include "interface/media/media_shell.h"
#include "interface/shell/png_write.h"
#include "interface/media/vid_copy.h"
#include "interface/media/vid_default.h"
#include "interface/media/vid_layer.h"
#include "interface/media/vid_modes.h"
#include "interface/media/vid_osd_imgui.h"
#include "interface/media/vid_overlay.h"
#include "media_fixture.h"

#include "support/display_leaks.h"
#include "support/xvfb.h"

namespace {

using zvtest::SystemAllocations;

// An X server of our own for the life of the test process.
class XServer {
 public:
  static bool Start(std::string* why) {
    const char* display = zvtest::XvfbDisplay("1280x1024x24", why);
    if (!display) return false;
    setenv("DISPLAY", display, 1);
    return true;
  }
};

SDL_Window* window = nullptr;
int windowW = 800, windowH = 500;

int ScrnInit() {
  SystemAllocations system;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  window = SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                            SDL_WINDOW_HIDDEN);
  hMainWindow = window;
  return window ? 0 : 1;
}

int ScrnDestroy() {
  SystemAllocations system;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  hMainWindow = nullptr;
  SDL_Quit();
  return 0;
}

int QuietAlert(const char*, int) { return 0; }

const MediaShellHooks shell{ScrnInit, ScrnDestroy, QuietAlert, nullptr, nullptr, nullptr, nullptr};

// The window's picture as 0xRRGGBB values.
std::vector<uint32_t> ReadWindow(int* w, int* h) {
  SDL_Renderer* r = VidDefaultRenderer();
  SDL_GetRendererOutputSize(r, w, h);
  std::vector<uint32_t> px(static_cast<size_t>(*w) * *h);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), *w * 4) != 0) px.clear();
  for (uint32_t& v : px) v &= 0xFFFFFF;
  return px;
}

struct Case {
  const char* name;
  const char* game;
  int winW, winH;
  int scanlines, half;
  VidRect target;  // where the picture goes in the window
  int surfW, surfH;
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!XServer::Start(&why)) GTEST_SKIP() << "no X server for window tests: " << why;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The software renderer keeps the presented picture, so it can be read back.
    SystemAllocations system;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    pMediaShellHooks = &shell;
    rcWorkArea = {0, 0, 1024, 768};  // square display pixels on a 4:3 monitor
  }
  void TearDown() override { MediaStop(1); }

  zvmedia::SettingsScope settings;
};

uint32_t ShownPixel(const Case& c, int sx, int sy, SDL_PixelFormat* fmt, int bpp) {
  int w = 0, h = 0;
  EmuDrvGetVisibleSize(&w, &h);
  const bool rot = c.surfW > w;  // doubled across
  const bool down = c.surfH > h;
  const int x = rot ? sx / 2 : sx, y = down ? sy / 2 : sy;
  const zvmedia::Rgb rgb = zvmedia::PictureColour(x, y, w, h);
  uint32_t p = pEmuColourHook(rgb.r, rgb.g, rgb.b);
  if ((rot && (sx & 1)) || (down && (sy & 1))) p = c.half ? VidHalfPixel(p, bpp, VidHalfMask(nVidColourDepth)) : 0;
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(p, fmt, &r, &g, &b);
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

void RunCase(const Case& c) {
  SCOPED_TRACE(c.name);
  windowW = c.winW;
  windowH = c.winH;
  bVidScanlines = c.scanlines;
  bVidScanHalf = c.half;
  zvmedia::GameScope game(c.game);
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0) << SDL_GetError();
  VidDefaultInfo info{};
  ASSERT_TRUE(VidDefaultInfoGet(&info));
  EXPECT_EQ(info.surfaceWidth, c.surfW);
  EXPECT_EQ(info.surfaceHeight, c.surfH);
  ASSERT_EQ(VidRunFrame(), 0);
  ASSERT_EQ(VidStatusShow("60.0", 0xDFDFFF, 480, 0), 0);
  ASSERT_EQ(VidPresent(0), 0);

  int w = 0, h = 0;
  const std::vector<uint32_t> shot = ReadWindow(&w, &h);
  ASSERT_EQ(w, c.winW);
  ASSERT_FALSE(shot.empty()) << SDL_GetError();
  mkdir(ZV_MEDIA_SHOT_DIR, 0755);
  EXPECT_TRUE(PngWriteRgbFile(std::string(ZV_MEDIA_SHOT_DIR) + "/" + c.name + ".png", shot.data(), w, h));

  SDL_PixelFormat* fmt = SDL_AllocFormat(VidDepthFormat(info.depth));
  // The status box in the image surface's coordinates: text, not picture.
  VidRect image{0, 0, info.width, info.height};
  const VidRect box = VidStatusDest(image, nullptr);
  const VidRect& t = c.target;
  int wrong = 0, statusInk = 0, outsideLit = 0;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t got = shot[static_cast<size_t>(y) * w + x];
      if (x < t.left || x >= t.right || y < t.top || y >= t.bottom) {
        outsideLit += got != 0;
        continue;
      }
      const int sx = static_cast<int>((x - t.left + 0.5) * c.surfW / t.Width());
      const int sy = static_cast<int>((y - t.top + 0.5) * c.surfH / t.Height());
      if (sx >= box.left && sx < box.right && sy >= box.top && sy < box.bottom) {
        const int dr = static_cast<int>((got >> 16) & 0xFF) - 0xDF, dg = static_cast<int>((got >> 8) & 0xFF) - 0xDF;
        const int db = static_cast<int>(got & 0xFF) - 0xFF;
        statusInk += std::abs(dr) < 24 && std::abs(dg) < 24 && std::abs(db) < 24;
        continue;
      }
      // The stretch may land a neighbouring texel at an edge.
      bool match = false;
      for (int dy = -1; dy <= 1 && !match; dy++) {
        for (int dx = -1; dx <= 1 && !match; dx++) {
          const int ux = sx + dx, uy = sy + dy;
          if (ux < 0 || uy < 0 || ux >= c.surfW || uy >= c.surfH) continue;
          match = ShownPixel(c, ux, uy, fmt, info.depth == 15 ? 2 : (info.depth + 7) / 8) == got;
        }
      }
      if (!match && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got;
    }
  }
  SDL_FreeFormat(fmt);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(outsideLit, 0);  // black around the picture
  EXPECT_GT(statusInk, 40);  // the status text shows
  MediaStop(1);
}

TEST_F(Window, HorizontalGame) {
  RunCase({"horizontal", "horz", 800, 500, 0, 0, {67, 0, 733, 500}, 384, 224});
}

TEST_F(Window, HorizontalGameWithHalfScanlines) {
  RunCase({"horizontal-scanlines-half", "horz", 800, 500, 1, 1, {102, 26, 699, 474}, 384, 448});
}

TEST_F(Window, HorizontalGameWithBlackScanlines) {
  RunCase({"horizontal-scanlines-black", "horz", 800, 500, 1, 0, {102, 26, 699, 474}, 384, 448});
}

TEST_F(Window, VerticalGameTurned) {
  RunCase({"vertical", "vert", 1000, 700, 0, 0, {238, 0, 763, 700}, 224, 384});
}

TEST_F(Window, VerticalGameWithVerticalScanlines) {
  RunCase({"vertical-scanlines-half", "vert", 1000, 700, 1, 1, {276, 52, 724, 649}, 448, 384});
}

// Counts the pixels of a window rectangle near a colour.
int Ink(const std::vector<uint32_t>& shot, int w, const VidRect& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; y++) {
    for (int x = r.left; x < r.right; x++) {
      const uint32_t v = shot[static_cast<size_t>(y) * w + x];
      bool near = true;
      for (int shift : {16, 8, 0}) {
        near = near && std::abs(static_cast<int>((v >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) < 24;
      }
      n += near;
    }
  }
  return n;
}

TEST_F(Window, OverlayShowsIconsStatusAndChat) {
  windowW = 597;
  windowH = 448;  // the picture fills the window
  bPaused = 1;
  bNetplay = 1;
  nReplayMode = 1;
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0);
  ASSERT_EQ(VidRunFrame(), 0);
  VidStatusShow("Volume: 100", 0, 0, 5);
  VidChatAdd("Ann", 0xFF7F00, "hello there, ready to play?", 0xFFFFFF);
  VidChatAdd("Bob", 0x00FFFF, "a line long enough that it has to wrap onto a second row here", 0xFFFFFF);
  VidChatAdd(nullptr, 0, "* Cy joined", 0xBFBFBF);
  ASSERT_EQ(VidPresent(0), 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> shot = ReadWindow(&w, &h);
  ASSERT_FALSE(shot.empty());
  mkdir(ZV_MEDIA_SHOT_DIR, 0755);
  EXPECT_TRUE(PngWriteRgbFile(std::string(ZV_MEDIA_SHOT_DIR) + "/overlay.png", shot.data(), w, h));
  // The overlay is laid out on the 384 x 224 image, which fills the window.
  auto shown = [](int l, int t, int r, int b) { return VidRect{l * 597 / 384, t * 2, r * 597 / 384, b * 2}; };
  // Three icons at the top right.
  EXPECT_GT(Ink(shot, w, shown(380 - 144, 4, 380, 52), VidIconColour), 1500);
  // The status moved left of them and down, in its default light yellow.
  EXPECT_GT(Ink(shot, w, shown(376 - 144 - 192, 14, 376 - 144, 46), VidStatusDefaultColour), 100);
  EXPECT_LT(Ink(shot, w, shown(376 - 144, 4, 384, 14), VidStatusDefaultColour), 5);
  // The chat lines along the bottom: nick colours at the left edge.
  EXPECT_GT(Ink(shot, w, shown(0, 100, 40, 220), 0xFF7F00), 50);
  EXPECT_GT(Ink(shot, w, shown(0, 100, 40, 220), 0x00FFFF), 50);
  EXPECT_EQ(nVidChatWrapRows, 1);
}

TEST_F(Window, FullscreenWithTripleBuffering) {
  windowW = 640;
  windowH = 480;
  bVidExclusive = 1;
  bVidTripleBuffer = 1;
  nScreenSize = 2;  // the smallest mode that shows the picture at twice its size
  bDoGamma = 1;     // through the display's gamma ramp where it has one
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0) << SDL_GetError();
  std::vector<uint16_t> ramp(768);
  if (VidGammaRampActive()) {
    ASSERT_EQ(SDL_GetWindowGammaRamp(hMainWindow, ramp.data(), ramp.data() + 256, ramp.data() + 512), 0);
    const int want = static_cast<int>(65535.0 * std::pow(128 / 255.0, 1.25));
    EXPECT_NEAR(ramp[128], want, 256);  // the display may keep fewer bits
    EXPECT_NEAR(ramp[512 + 128], want, 256);
  } else {
    std::printf("The display has no gamma ramp: no hardware gamma\n");
  }
  // The plain converter: the ramp, not the pixels, corrects in fullscreen.
  EXPECT_EQ(pEmuColourHook(128, 128, 128), 0x808080u);
  VidDefaultInfo info{};
  ASSERT_TRUE(VidDefaultInfoGet(&info));
  EXPECT_TRUE(info.backBuffer);
  EXPECT_TRUE(SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_FULLSCREEN);
  ASSERT_EQ(VidRunFrame(), 0);
  VidStatusShow("Fullscreen", 0, 0, 0);
  ASSERT_EQ(VidPresent(0), 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> shot = ReadWindow(&w, &h);
  ASSERT_FALSE(shot.empty());
  mkdir(ZV_MEDIA_SHOT_DIR, 0755);
  EXPECT_TRUE(PngWriteRgbFile(std::string(ZV_MEDIA_SHOT_DIR) + "/fullscreen.png", shot.data(), w, h));
  // The text is set at the display's size: the size class follows the width.
  EXPECT_EQ(info.osdMode, w > 1279 ? 0 : w > 799 ? 1 : w > 639 ? 2 : 3);
  EXPECT_NE(pVidLastFrame, nullptr);
  EXPECT_EQ(VidShutdown(), 0);
  EXPECT_FALSE(SDL_GetWindowFlags(hMainWindow) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(pVidLastFrame, nullptr);  // the kept image went with the back-end
  EXPECT_FALSE(VidGammaRampActive());
}

TEST_F(Window, ScanlinesNeedTwiceTheImagesHeight) {
  windowW = 700;
  windowH = 400;
  bVidScanlines = 1;
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  ASSERT_EQ(VidInit(), 0);
  VidDefaultInfo info{};
  ASSERT_TRUE(VidDefaultInfoGet(&info));
  EXPECT_FALSE(info.scanActive);
  EXPECT_EQ(info.surfaceHeight, 224);
  EXPECT_EQ(info.osdMode, 3);
}

TEST_F(Window, WithoutItsFontTheOverlayIsOffAndVideoGoesOn) {
  const char* saved = szVidOsdFontDir;
  szVidOsdFontDir = "/nonexistent-font-folder";
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  EXPECT_EQ(VidInit(), 0);
  EXPECT_EQ(VidStatusShow("x", 0, 0, 0), 1);  // recorded, not shown
  EXPECT_EQ(VidRunFrame(), 0);
  EXPECT_EQ(VidPresent(0), 0);
  szVidOsdFontDir = saved;
}

TEST_F(Window, AnImageThatCannotBeMadeFailsTheInit) {
  nUseSysMemory = 2;
  zvmedia::GameScope game("horz");
  ASSERT_EQ(MediaStart(), 0);
  EXPECT_EQ(VidInit(), 1);
  EXPECT_FALSE(bVidReady);
  EXPECT_EQ(VidRunFrame(), 1);
  nUseSysMemory = -1;
  EXPECT_EQ(VidInit(), 0);  // and a later init still works
}

// Drivers without a real display never crash the layer: they fail cleanly or
// run, and the program goes on.
TEST(Headless, OffscreenAndDummyDriversNeverCrash) {
  zvmedia::SettingsScope settings;
  pMediaShellHooks = &shell;
  SystemAllocations system;  // the GL stack behind the offscreen window
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_VIDEODRIVER", driver, 1);
    zvmedia::GameScope game("horz");
    windowW = 640;
    windowH = 480;
    const int started = MediaStart();
    const int init = VidInit();
    if (started != 0) {
      EXPECT_EQ(init, 1);  // no window: no video
    }
    if (init == 0) {
      EXPECT_EQ(VidRunFrame(), 0);
      VidStatusShow("ok", 0, 0, 0);
      VidPresent(0);
      VidPresent(2);
    } else {
      EXPECT_EQ(VidRunFrame(), 1);
      EXPECT_EQ(VidPresent(0), 1);
    }
    EXPECT_EQ(MediaStop(1), 0);
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
